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
#include <thread>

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

// Whether a window manager runs: the root window names a check window that exists and names
// itself. A window manager that has ended, or crashed, leaves its announcement on the root window,
// and what it said it supports is then believed of no one.
bool WindowManagerRuns(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check) {
    const auto window = [c, check](xcb_window_t of) -> std::optional<xcb_window_t> {
        const auto cookie = xcb_get_property(c, 0, of, check, XCB_ATOM_WINDOW, 0, 1);
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) {
            return std::nullopt;  // none named, or the window named is gone
        }
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    };
    const std::optional<xcb_window_t> named = window(root);
    return check != XCB_ATOM_NONE && named && window(*named) == named;
}

}  // namespace

FrameExtentsRequest::FrameExtentsRequest(QWidget& window) {
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The four names are asked for together, so that they cost one round trip.
    const auto checkCookie = AskAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto supportedCookie = AskAtom(c, "_NET_SUPPORTED");
    const auto requestCookie = AskAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = AskAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t check = Atom(c, checkCookie);
    const xcb_atom_t supported = Atom(c, supportedCookie);
    const xcb_atom_t request = Atom(c, requestCookie);
    const xcb_atom_t extents = Atom(c, extentsCookie);
    if (extents == XCB_ATOM_NONE || !WindowManagerRuns(c, root, check) ||
        !Supported(c, root, supported, extents)) {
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

namespace {

// Asks until done() says so or the deadline has passed. The toolkit's own thread reads the
// events, so what is waited for is asked for again each time.
template <class Done>
void Until(std::chrono::steady_clock::time_point deadline, Done done) {
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t property) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
}

// _NET_FRAME_EXTENTS as the window has it now: left, right, top, bottom, in device pixels.
Reply<xcb_get_property_reply_t> Extents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom) {
    Reply<xcb_get_property_reply_t> reply = Property(c, window, atom);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return nullptr;
    }
    return reply;
}

std::optional<QMargins> ToMargins(xcb_get_property_reply_t* extents) {
    if (extents == nullptr) {
        return std::nullopt;
    }
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(extents));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

}  // namespace

std::optional<QMargins> FrameExtentsRequest::Answer(std::chrono::milliseconds patience) {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    // The window manager answers by setting a property, usually within a few milliseconds, and
    // mostly while the window is being built.
    auto* c = static_cast<xcb_connection_t*>(connection_);
    Reply<xcb_get_property_reply_t> extents;
    Until(std::chrono::steady_clock::now() + patience,
          [&] { return (extents = Extents(c, id_, extentsAtom_)) != nullptr; });
    return ToMargins(extents.get());
}

std::optional<QMargins> FrameExtentsRequest::FramedUnseen(std::chrono::milliseconds patience) {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto wmStateCookie = AskAtom(c, "WM_STATE");
    const auto hintsCookie =
        xcb_get_property(c, 0, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    const xcb_atom_t wmState = Atom(c, wmStateCookie);
    Reply<xcb_get_property_reply_t> hints(xcb_get_property_reply(c, hintsCookie, nullptr));

    // WM_HINTS: flags, input, initial state, then six fields the window manager reads only where
    // the flags name them.
    constexpr std::uint32_t kStateHint = 1U << 1U;
    constexpr std::uint32_t kIconicState = 3;
    std::uint32_t original[9] = {};
    const bool hadHints = hints && hints->format == 32 &&
                          xcb_get_property_value_length(hints.get()) == sizeof original;
    if (hadHints) {
        std::memcpy(original, xcb_get_property_value(hints.get()), sizeof original);
    }
    std::uint32_t iconic[9];
    std::memcpy(iconic, original, sizeof original);
    iconic[0] |= kStateHint;
    iconic[2] = kIconicState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        iconic);
    xcb_map_window(c, id_);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    const auto parentIsRoot = [c, root, this] {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, id_), nullptr));
        return !tree || tree->parent == root;
    };
    const auto marked = [c, wmState, this](std::uint32_t state) {
        Reply<xcb_get_property_reply_t> reply = Property(c, id_, wmState);
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
               *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == state;
    };
    // The window manager has taken the window once it has marked it iconic and stated its
    // frame. A frame stated before that is its answer to the request, come late: withdrawn
    // then, the window would reach the window manager after the toolkit has mapped it again.
    Reply<xcb_get_property_reply_t> extents;
    Until(start + patience, [&] {
        extents = Extents(c, id_, extentsAtom_);
        return extents != nullptr && marked(kIconicState);
    });
    const bool framed = !parentIsRoot();

    // Withdrawn again, as the window manager's conventions have a client withdraw a window: the
    // window is unmapped and the window manager told so. It then forgets the window, and frames
    // it anew, where it is asked to, when the toolkit maps it.
    xcb_unmap_window(c, id_);
    xcb_unmap_notify_event_t withdrawn{};
    withdrawn.response_type = XCB_UNMAP_NOTIFY;
    withdrawn.event = root;
    withdrawn.window = id_;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&withdrawn));
    if (hadHints) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                            9, original);
    } else {
        xcb_delete_property(c, id_, XCB_ATOM_WM_HINTS);
    }
    xcb_flush(c);
    // The window is placed and mapped again only once the window manager has let it go: placed
    // inside the frame, it would be put elsewhere. One that framed it hands it back to the root
    // window, which tells, since not every one marks it withdrawn (fluxbox leaves it marked
    // iconic); one that did not frame it marks it withdrawn.
    Until(std::chrono::steady_clock::now() + patience,
          [&] { return framed ? parentIsRoot() : !marked(kIconicState); });
    return ToMargins(extents.get());
}

void DrawFirstFrameAhead(QWidget& window) {
    SendPendingRequests();
    const qreal ratio = window.devicePixelRatioF();
    QImage scratch(window.size() * ratio, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(ratio);
    window.render(&scratch);
}

}  // namespace rudizer
