#include "runtime/qt/x11/frame_extents.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/qt/x11/placing/placing.h"
#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

namespace {

using namespace std::chrono_literals;

// How long the answer may take. A window manager that answers at all does so within
// milliseconds, or as soon as it runs again where the machine kept it from running, which on a
// loaded machine can take seconds. Past this the window is shown without its frame known rather
// than not at all. Nothing waits meanwhile: the bound only holds the window back.
constexpr auto kAnswerBound = 3s;

xcb_window_t Root(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, const char* name) {
    return xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t Atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                      std::uint32_t length) {
    return xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, length);
}

Reply<xcb_get_property_reply_t> Answer(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, cookie, nullptr));
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t window,
                                         xcb_atom_t property, std::uint32_t length = 16) {
    return Answer(c, AskProperty(c, window, property, length));
}

// Whether a list of atoms or windows (a property of 32-bit values) holds the value.
bool Holds(const xcb_get_property_reply_t* list, std::uint32_t value) {
    if (list == nullptr || list->format != 32) {
        return false;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(list));
    const int count = xcb_get_property_value_length(list) / 4;
    for (int i = 0; i < count; ++i) {
        if (values[i] == value) {
            return true;
        }
    }
    return false;
}

constexpr std::uint32_t kListLength = 4096;

// The one window a property names; nullopt where it names none.
std::optional<xcb_window_t> Named(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply) != 4) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
}

// What the running window manager announces of itself (placing::Recognise tells what follows):
// the root window names a check window, which must exist and name itself, since a window manager
// that has ended, or crashed, leaves its announcement on the root window, and what it said it
// supports is then believed of no one. The questions are asked two at a time, so that they cost
// two round trips.
placing::Manager RunningWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check,
                                      xcb_atom_t supported, xcb_atom_t name, xcb_atom_t extents,
                                      xcb_atom_t request) {
    const auto checkCookie = AskProperty(c, root, check, 1);
    const auto supportedCookie = AskProperty(c, root, supported, kListLength);
    const std::optional<xcb_window_t> window = Named(Answer(c, checkCookie).get());
    const Reply<xcb_get_property_reply_t> supports = Answer(c, supportedCookie);
    if (!window) {
        return {};
    }
    const auto ownCheckCookie = AskProperty(c, *window, check, 1);
    const auto nameCookie = AskProperty(c, *window, name, 8);
    const Reply<xcb_get_property_reply_t> named = Answer(c, nameCookie);
    placing::Announcement announcement;
    announcement.checkWindowNamesItself = Named(Answer(c, ownCheckCookie).get()) == window;
    if (named && named->format == 8) {
        announcement.name =
            std::string_view(static_cast<const char*>(xcb_get_property_value(named.get())),
                             static_cast<std::size_t>(xcb_get_property_value_length(named.get())));
    }
    announcement.supportsFrameExtents = extents != XCB_ATOM_NONE && Holds(supports.get(), extents);
    announcement.supportsFrameRequest = request != XCB_ATOM_NONE && Holds(supports.get(), request);
    return placing::Recognise(announcement);
}

}  // namespace

FrameExtents::FrameExtents(QWidget& window, const FrameExtents* like, bool ask) : window_(&window) {
    bound_.setSingleShot(true);
    QObject::connect(&bound_, &QTimer::timeout, [this] { Finish(std::nullopt); });
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
    }
    if (like != nullptr) {
        // What the window manager is was learnt for the other window: nothing is asked of the
        // server about it again.
        manager_ = like->manager_;
        extentsAtom_ = like->extentsAtom_;
        requestAtom_ = like->requestAtom_;
    } else {
        // The names are asked for together, so that they cost one round trip.
        const auto checkCookie = AskAtom(c, "_NET_SUPPORTING_WM_CHECK");
        const auto supportedCookie = AskAtom(c, "_NET_SUPPORTED");
        const auto requestCookie = AskAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
        const auto extentsCookie = AskAtom(c, "_NET_FRAME_EXTENTS");
        const auto nameCookie = AskAtom(c, "_NET_WM_NAME");
        const xcb_atom_t check = Atom(c, checkCookie);
        const xcb_atom_t supported = Atom(c, supportedCookie);
        requestAtom_ = Atom(c, requestCookie);
        extentsAtom_ = Atom(c, extentsCookie);
        const xcb_atom_t name = Atom(c, nameCookie);
        manager_ =
            RunningWindowManager(c, Root(c), check, supported, name, extentsAtom_, requestAtom_);
    }
    if (!manager_.statesFrames) {
        return;
    }
    connection_ = c;
    id_ = static_cast<xcb_window_t>(window.winId());
    if (!manager_.answersBeforeFraming || !ask) {
        return;  // it states the frame only once it has framed the window
    }
    requested_ = true;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id_;
    event.type = requestAtom_;
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

namespace {

// The frame a _NET_FRAME_EXTENTS property holds: left, right, top, bottom, in device pixels,
// each read as signed; none where the property is not four 32-bit values. Whether the frame is
// believable is the placing's to say (placing::Believed).
std::optional<QMargins> Extents(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply) != 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const int32_t*>(xcb_get_property_value(reply));
    return QMargins(v[0], v[2], v[1], v[3]);
}

}  // namespace

FrameExtents::~FrameExtents() {
    if (reading_) {
        xcb_discard_reply(static_cast<xcb_connection_t*>(connection_), *reading_);
    }
}

std::optional<QMargins> FrameExtents::StatedNow() const {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    return Extents(Property(static_cast<xcb_connection_t*>(connection_), id_, extentsAtom_).get());
}

void FrameExtents::StartReading() {
    if (connection_ == nullptr) {
        return;
    }
    auto* c = static_cast<xcb_connection_t*>(connection_);
    if (reading_) {
        xcb_discard_reply(c, *reading_);
    }
    reading_ = AskProperty(c, id_, extentsAtom_, 16).sequence;
    xcb_flush(c);
}

std::optional<QMargins> FrameExtents::FinishReading() {
    if (!reading_) {
        return StatedNow();
    }
    xcb_get_property_cookie_t cookie{*reading_};
    reading_.reset();
    return Extents(
        ::rudizer::x11::Answer(static_cast<xcb_connection_t*>(connection_), cookie).get());
}

void FrameExtents::Learn(std::function<void(std::optional<QMargins>)> done) {
    done_ = std::move(done);
    if (!requested_) {
        Finish(std::nullopt);
        return;
    }
    // The window manager answers by setting the property, mostly within a few milliseconds.
    if (const std::optional<QMargins> stated = StatedNow()) {
        Finish(stated);
        return;
    }
    answering_ = true;
    bound_.start(kAnswerBound);
}

void FrameExtents::Finish(std::optional<QMargins> frame) {
    answering_ = false;
    bound_.stop();
    if (!done_) {
        return;
    }
    // Called from the event loop, not from inside the toolkit's handling of an X event.
    QMetaObject::invokeMethod(
        window_, [done = std::move(done_), frame] { done(frame); }, Qt::QueuedConnection);
    done_ = nullptr;
}

bool FrameExtents::IsStatement(const void* event) const {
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

void FrameExtents::Handle(const void* event) {
    if (answering_ && IsStatement(event)) {
        if (const std::optional<QMargins> stated = StatedNow()) {
            Finish(stated);
        }
    }
}

bool FrameExtents::IsConfigureNotice(const void* event) const {
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    return connection_ != nullptr && (e->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY &&
           static_cast<const xcb_configure_notify_event_t*>(event)->window == id_;
}

}  // namespace rudizer::x11
