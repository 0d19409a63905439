#include "runtime/qt/quick_start.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "runtime/qt/x11.h"

namespace rudizer {

FontSetUp::FontSetUp() {
    // One malloc arena for the program: what fontconfig allocates on this thread stays for the
    // program's life, and in an arena of its own it would keep some 100 KiB more resident than
    // in the main one, for a thread that lives a few milliseconds. The toolkit's own threads
    // allocate little and rarely.
    mallopt(M_ARENA_MAX, 1);
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had (a process limit, too little memory): the work is done here.
        FcInit();
    }
}

void FontSetUp::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

namespace {

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t Atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t supported, xcb_atom_t atom) {
    const auto cookie = xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == atom) {
            return true;
        }
    }
    return false;
}

}  // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window) : window_(window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The three names are asked for together, so that they cost one round trip.
    const auto supportedCookie = AskAtom(c, "_NET_SUPPORTED");
    const auto requestCookie = AskAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = AskAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom(c, supportedCookie);
    const xcb_atom_t request = Atom(c, requestCookie);
    const xcb_atom_t extents = Atom(c, extentsCookie);
    if (extents == XCB_ATOM_NONE || !Supported(c, root, supported, extents)) {
        return;  // the window manager states no frames
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    connection_ = c;
    id_ = id;
    extentsAtom_ = extents;
    if (request == XCB_ATOM_NONE || !Supported(c, root, supported, request)) {
        return;  // it states them only once it has framed the window
    }

    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

bool FrameExtentsRequest::IsAnswer(const void* event) const {
    if (connection_ == nullptr) {
        return false;
    }
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* p = static_cast<const xcb_property_notify_event_t*>(event);
    return p->window == id_ && p->atom == extentsAtom_;
}

std::optional<QMargins> FrameExtentsRequest::Answer() {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // The window manager answers by setting a property, usually within a few milliseconds, while
    // the window is being built. Nothing waits for a late or a missing answer: the window then
    // takes its place once it is framed (FormWindow).
    const auto cookie = xcb_get_property(c, 0, id_, extentsAtom_, XCB_ATOM_CARDINAL, 0, 4);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window_.devicePixelRatioF();
    const auto px = [ratio](uint32_t value) {
        return static_cast<int>(static_cast<qreal>(value) / ratio + 0.5);
    };
    // The property lists left, right, top, bottom.
    return QMargins(px(v[0]), px(v[2]), px(v[1]), px(v[3]));
}

void DrawFirstFrameAhead(QWidget& window) {
    SendPendingRequests();
    const qreal ratio = window.devicePixelRatioF();
    QImage scratch(window.size() * ratio, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    window.render(&scratch);
}

}  // namespace rudizer
