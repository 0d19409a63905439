#include "runtime/qt/x11.h"

#include <QGuiApplication>

namespace rudizer {

xcb_connection_t* X11Connection() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        return x11->connection();
    }
    return nullptr;
}

void SendPendingRequests() {
    if (xcb_connection_t* c = X11Connection()) {
        xcb_flush(c);
    }
}

bool IsKeyPress(const void* event) {
    return (static_cast<const xcb_generic_event_t*>(event)->response_type & 0x7F) == XCB_KEY_PRESS;
}

}  // namespace rudizer
