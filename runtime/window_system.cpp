/*
 * Pushes the X connection's buffered requests out on demand; built without the xcb headers, or run
 * on another platform, it gets a null connection and sends nothing.
 */
#include "window_system.h"

#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#define RUDIZER_HAVE_XCB 1
#include <xcb/xcb.h>
#endif

namespace rudizer {

xcb_connection_t* X11Connection() {
#ifdef RUDIZER_HAVE_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        return x11->connection();
    }
#endif
    return nullptr;
}

void SendPendingRequests() {
#ifdef RUDIZER_HAVE_XCB
    if (xcb_connection_t* c = X11Connection()) {
        xcb_flush(c);
    }
#endif
}

}  // namespace rudizer
