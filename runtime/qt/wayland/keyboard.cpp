/*
 * Works on Wayland only: one function unlinks an owned window from its owner at the native level,
 * the other repeats an activation request from the event loop.
 */
#include "runtime/qt/wayland/keyboard.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace rudizer::wayland {

void KeepKeyboardForOwner(QWidget& window) {
    if (window.parentWidget() == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    // Asking for the id creates the native window; before that windowHandle() may be null and the
    // unlinking would be skipped.
    window.winId();
    if (QWindow* native = window.windowHandle()) {
        native->setTransientParent(nullptr);
    }
}

void ActivateAgainOnceInputIsHandled(QWidget& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
        // By the time this runs the window may be gone, hidden or already active, and then nothing
        // is asked.
        if (target && target->isVisible() && !target->isActiveWindow()) {
            target->activateWindow();
        }
    });
}

}  // namespace rudizer::wayland
