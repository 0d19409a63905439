#include "window_system.h"

#include <QGuiApplication>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#define RUDIZER_HAVE_XCB 1
#include <xcb/xcb.h>
#endif

namespace rudizer {

void SendPendingRequests() {
#ifdef RUDIZER_HAVE_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (x11->connection() != nullptr) {
            xcb_flush(x11->connection());
        }
    }
#endif
}

}  // namespace rudizer
