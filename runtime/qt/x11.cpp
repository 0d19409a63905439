#include "runtime/qt/x11.h"

#include <xcb/randr.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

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

std::optional<QSize> MonitorSizeAt(QPoint corner) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return std::nullopt;
    }
    // A request of an extension the server lacks would close the connection; the toolkit has
    // asked for this one already, so asking whether it is there costs no round trip.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr == nullptr || randr->present == 0) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // A server older than the extension's monitors answers with an error, which is taken here
    // rather than left for the toolkit to report.
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(&std::free)> reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), &error), &std::free);
    std::free(error);
    if (!reply) {
        return std::nullopt;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        if (it.data->x == corner.x() && it.data->y == corner.y()) {
            return QSize(it.data->width, it.data->height);
        }
    }
    return std::nullopt;
}

bool MoveInDevicePixels(QWidget& window, std::optional<int> left, std::optional<int> top) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return false;
    }
    // The toolkit sends a hidden window's place to the X server only when it shows it, and then
    // in its own pixels. Sent now, it leaves the toolkit nothing to send then, and the device
    // pixels, sent after it, stay.
    if (QWindow* native = window.windowHandle()) {
        native->setGeometry(window.geometry());
    }
    std::uint16_t mask = 0;
    std::uint32_t values[2];
    int count = 0;
    if (left) {
        mask |= XCB_CONFIG_WINDOW_X;
        values[count++] = static_cast<std::uint32_t>(*left);
    }
    if (top) {
        mask |= XCB_CONFIG_WINDOW_Y;
        values[count++] = static_cast<std::uint32_t>(*top);
    }
    xcb_configure_window(c, static_cast<xcb_window_t>(window.winId()), mask, values);
    return true;
}

}  // namespace rudizer
