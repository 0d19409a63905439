#include "runtime/qt/x11/unreported_focus.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

void TakeUnreportedFocus(QWidget& window, const void* event) {
    if (!IsKeyPress(event) || QApplication::activeWindow() == &window ||
        QApplication::activePopupWidget() != nullptr) {
        return;
    }
    // Later Qt releases deprecate this call, but offer nothing else that does it at once.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
    if (window.windowHandle() != nullptr) {
        window.windowHandle()->requestActivate();
    }
}

}  // namespace rudizer::x11
