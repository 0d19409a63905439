#include "runtime/qt/wayland/keyboard.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace rudizer::wayland {

void KeepKeyboardForOwner(QWidget& window) {
    if (window.parentWidget() == nullptr ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    window.winId();
    if (QWindow* native = window.windowHandle()) {
        native->setTransientParent(nullptr);
    }
}

}  // namespace rudizer::wayland
