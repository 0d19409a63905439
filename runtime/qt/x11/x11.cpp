#include "runtime/qt/x11/x11.h"

#include <dlfcn.h>
#include <xcb/randr.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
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

namespace {

// A notice of the given type about the window itself, sent to the window: its parent's
// substructure notices of the same event are not counted again.
template <class Notice>
bool IsOwnNotice(const void* event, std::uint8_t type, QWidget& window) {
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    if ((e->response_type & 0x7F) != type || window.windowHandle() == nullptr) {
        return false;
    }
    const auto* notice = static_cast<const Notice*>(event);
    return notice->window == static_cast<xcb_window_t>(window.winId()) &&
           notice->event == notice->window;
}

}  // namespace

bool IsMapOf(const void* event, QWidget& window) {
    return IsOwnNotice<xcb_map_notify_event_t>(event, XCB_MAP_NOTIFY, window);
}

bool IsReparentOf(const void* event, QWidget& window) {
    return IsOwnNotice<xcb_reparent_notify_event_t>(event, XCB_REPARENT_NOTIFY, window);
}

bool Viewable(const QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<QPoint> DevicePosition(const QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Reply<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return QPoint(reply->dst_x, reply->dst_y);
}

namespace {

// The calls of the X server's extension for monitors, from the library the toolkit has loaded for
// itself. Linked to the program, the library would lengthen every symbol lookup of its start-up
// (by half a million instructions), though it is asked only at a scale other than 1.
class RandR {
public:
    RandR() : library_(dlopen("libxcb-randr.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
        if (library_ != nullptr) {
            id = static_cast<xcb_extension_t*>(dlsym(library_, "xcb_randr_id"));
            getMonitors = Symbol<decltype(&xcb_randr_get_monitors)>("xcb_randr_get_monitors");
            reply = Symbol<decltype(&xcb_randr_get_monitors_reply)>("xcb_randr_get_monitors_reply");
            monitors = Symbol<decltype(&xcb_randr_get_monitors_monitors_iterator)>(
                "xcb_randr_get_monitors_monitors_iterator");
            next = Symbol<decltype(&xcb_randr_monitor_info_next)>("xcb_randr_monitor_info_next");
        }
    }
    ~RandR() {
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    RandR(const RandR&) = delete;
    RandR& operator=(const RandR&) = delete;

    bool Loaded() const {
        return id != nullptr && getMonitors != nullptr && reply != nullptr && monitors != nullptr &&
               next != nullptr;
    }

    xcb_extension_t* id = nullptr;
    decltype(&xcb_randr_get_monitors) getMonitors = nullptr;
    decltype(&xcb_randr_get_monitors_reply) reply = nullptr;
    decltype(&xcb_randr_get_monitors_monitors_iterator) monitors = nullptr;
    decltype(&xcb_randr_monitor_info_next) next = nullptr;

private:
    template <class F>
    F Symbol(const char* name) {
        return reinterpret_cast<F>(dlsym(library_, name));
    }

    void* library_;
};

}  // namespace

std::optional<QSize> MonitorSizeAt(QPoint corner) {
    xcb_connection_t* c = X11Connection();
    const RandR randr;
    if (c == nullptr || !randr.Loaded()) {
        return std::nullopt;
    }
    // A request of an extension the server lacks would close the connection; the toolkit has
    // asked for this one already, so asking whether it is there costs no round trip.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, randr.id);
    if (extension == nullptr || extension->present == 0) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // A server older than the extension's monitors answers with an error, which is taken here
    // rather than left for the toolkit to report.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_randr_get_monitors_reply_t> reply(
        randr.reply(c, randr.getMonitors(c, root, 1), &error));
    std::free(error);
    if (!reply) {
        return std::nullopt;
    }
    for (auto it = randr.monitors(reply.get()); it.rem > 0; randr.next(&it)) {
        if (it.data->x == corner.x() && it.data->y == corner.y()) {
            return QSize(it.data->width, it.data->height);
        }
    }
    return std::nullopt;
}

void MoveInDevicePixels(QWidget& window, std::optional<int> left, std::optional<int> top) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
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
}

void FillUndrawn(QWidget& window, QRgb colour) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());  // made now, where it was not
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth < 24 || window.windowHandle()->format().hasAlpha()) {
        return;
    }
    const std::uint32_t pixel = colour & 0xFFFFFFU;
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &pixel);
}

void ShowCentredInFrame(QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        window.QWidget::setVisible(true);
        return;
    }
    // The toolkit writes the window's size hints, with a gravity that keeps the window's own
    // corner where it was placed, right before it maps the window, and the window manager reads
    // them as it frames the window. The server serves no one else from before the toolkit writes
    // them until they have been rewritten, so that the window manager reads the centre gravity.
    xcb_grab_server(c);
    window.QWidget::setVisible(true);
    const auto id = static_cast<xcb_window_t>(window.winId());
    // WM_NORMAL_HINTS: flags, four obsolete fields, the least and the greatest size, the size
    // steps, the least and the greatest aspect, the base size, then the gravity.
    constexpr std::uint32_t kFields = 18;
    constexpr std::uint32_t kGravityGiven = 1U << 9U;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kFields);
    const Reply<xcb_get_property_reply_t> hints(xcb_get_property_reply(c, cookie, nullptr));
    std::uint32_t fields[kFields];
    if (hints && hints->format == 32 &&
        xcb_get_property_value_length(hints.get()) == static_cast<int>(sizeof fields)) {
        std::memcpy(fields, xcb_get_property_value(hints.get()), sizeof fields);
        fields[0] |= kGravityGiven;
        fields[kFields - 1] = XCB_GRAVITY_CENTER;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, kFields, fields);
    }
    xcb_ungrab_server(c);
    xcb_flush(c);
}

}  // namespace rudizer
