#include "runtime/qt/x11/frame_extents.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

namespace {

using namespace std::chrono_literals;

// How long each step may take. A window manager that answers at all does so within milliseconds,
// or as soon as it runs again where the machine kept it from running, which on a loaded machine
// can take seconds; framing takes it two turns. Past these the window is shown without its frame
// known rather than not at all. Nothing waits meanwhile: the bounds only hold the window back.
constexpr auto kAnswerBound = 3s;
constexpr auto kFramingBound = 5s;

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

Reply<xcb_get_property_reply_t> List(xcb_connection_t* c, xcb_window_t window,
                                     xcb_atom_t property) {
    return Property(c, window, property, kListLength);
}

// The one window a property names; nullopt where it names none.
std::optional<xcb_window_t> Named(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply) != 4) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
}

// What the running window manager says of itself.
struct WindowManager {
    Reply<xcb_get_property_reply_t> supports;  // the requests and properties it supports
    bool answersFrameRequests = true;
};

// The window manager that runs, if one does: the root window names a check window that exists
// and names itself. A window manager that has ended, or crashed, leaves its announcement on the
// root window, and what it said it supports is then believed of no one. The questions are asked
// two at a time, so that they cost two round trips.
std::optional<WindowManager> RunningWindowManager(xcb_connection_t* c, xcb_window_t root,
                                                  xcb_atom_t check, xcb_atom_t supported,
                                                  xcb_atom_t name) {
    const auto checkCookie = AskProperty(c, root, check, 1);
    const auto supportedCookie = AskProperty(c, root, supported, kListLength);
    const std::optional<xcb_window_t> window = Named(Answer(c, checkCookie).get());
    Reply<xcb_get_property_reply_t> supports = Answer(c, supportedCookie);
    if (!window) {
        return std::nullopt;
    }
    const auto ownCheckCookie = AskProperty(c, *window, check, 1);
    const auto nameCookie = AskProperty(c, *window, name, 8);
    const Reply<xcb_get_property_reply_t> named = Answer(c, nameCookie);
    if (Named(Answer(c, ownCheckCookie).get()) != window) {
        return std::nullopt;  // the window named is gone, or is another's
    }
    WindowManager manager{std::move(supports)};
    // fluxbox lists the frame request among what it supports, but answers it only for a window
    // it has framed already: the frame of a window not yet shown is learnt from it as from a
    // window manager that lists no request.
    if (named && named->format == 8) {
        const std::string_view text(
            static_cast<const char*>(xcb_get_property_value(named.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(named.get())));
        manager.answersFrameRequests = text != "Fluxbox";
    }
    return manager;
}

}  // namespace

FrameExtents::FrameExtents(QWidget& window, bool ask) : window_(&window) {
    bound_.setSingleShot(true);
    QObject::connect(&bound_, &QTimer::timeout, [this] {
        switch (step_) {
            case Step::Iconic:
                Withdraw();  // not framed in time; what it stated by now is taken
                break;
            case Step::Answer:
            case Step::Release:
                Finish(learnt_);
                break;
            case Step::Idle:
                break;
        }
    });
    xcb_connection_t* c = X11Connection();
    if (c == nullptr) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The names are asked for together, so that they cost one round trip.
    const auto checkCookie = AskAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto supportedCookie = AskAtom(c, "_NET_SUPPORTED");
    const auto requestCookie = AskAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const auto extentsCookie = AskAtom(c, "_NET_FRAME_EXTENTS");
    const auto wmStateCookie = AskAtom(c, "WM_STATE");
    const auto netWmStateCookie = AskAtom(c, "_NET_WM_STATE");
    const auto nameCookie = AskAtom(c, "_NET_WM_NAME");
    const auto clientListCookie = AskAtom(c, "_NET_CLIENT_LIST");
    const auto skipTaskbarCookie = AskAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const auto skipPagerCookie = AskAtom(c, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t check = Atom(c, checkCookie);
    const xcb_atom_t supported = Atom(c, supportedCookie);
    const xcb_atom_t request = Atom(c, requestCookie);
    const xcb_atom_t extents = Atom(c, extentsCookie);
    wmStateAtom_ = Atom(c, wmStateCookie);
    netWmStateAtom_ = Atom(c, netWmStateCookie);
    clientListAtom_ = Atom(c, clientListCookie);
    skipAtoms_[0] = Atom(c, skipTaskbarCookie);
    skipAtoms_[1] = Atom(c, skipPagerCookie);
    const xcb_atom_t name = Atom(c, nameCookie);
    const std::optional<WindowManager> manager =
        RunningWindowManager(c, root, check, supported, name);
    if (extents == XCB_ATOM_NONE || !manager || !Holds(manager->supports.get(), extents)) {
        return;  // the window manager states no frames
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    connection_ = c;
    id_ = id;
    root_ = root;
    extentsAtom_ = extents;
    if (request == XCB_ATOM_NONE || !Holds(manager->supports.get(), request) ||
        !manager->answersFrameRequests) {
        return;  // it states them only once it has framed the window
    }
    if (!ask) {
        return;
    }
    requested_ = true;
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

std::optional<QMargins> FrameExtents::StatedNow() const {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    // Left, right, top, bottom, in device pixels.
    Reply<xcb_get_property_reply_t> reply =
        Property(static_cast<xcb_connection_t*>(connection_), id_, extentsAtom_);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

void FrameExtents::Learn(std::function<void(std::optional<QMargins>)> done) {
    done_ = std::move(done);
    learnt_.reset();
    if (connection_ == nullptr) {
        Finish(std::nullopt);
        return;
    }
    if (requested_) {
        // The window manager answers by setting the property, mostly within a few milliseconds.
        learnt_ = StatedNow();
        if (learnt_) {
            Finish(learnt_);
            return;
        }
        Begin(Step::Answer);
        return;
    }
    MapIconic();
}

void FrameExtents::Begin(Step step) {
    step_ = step;
    bound_.start(step == Step::Answer ? kAnswerBound : kFramingBound);
}

void FrameExtents::Finish(std::optional<QMargins> frame) {
    if (step_ == Step::Iconic || step_ == Step::Release) {
        // Left out of taskbars until the window manager has forgotten the window.
        xcb_delete_property(static_cast<xcb_connection_t*>(connection_), id_, netWmStateAtom_);
        KeepSize();
    }
    step_ = Step::Idle;
    bound_.stop();
    Watch(false);
    if (!done_) {
        return;
    }
    // Called from the event loop, not from inside the toolkit's handling of an X event.
    QMetaObject::invokeMethod(
        window_, [done = std::move(done_), frame] { done(frame); }, Qt::QueuedConnection);
    done_ = nullptr;
}

// A window manager that has let the window go may give it back the size it was made with (kwin
// does), and tell the toolkit so afterwards, which would take that size for the window's. The
// window gets its own size again, and what was told before that is kept from the toolkit.
void FrameExtents::KeepSize() {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const qreal ratio = window_->devicePixelRatioF();
    const std::uint32_t size[] = {static_cast<std::uint32_t>(qRound(window_->width() * ratio)),
                                  static_cast<std::uint32_t>(qRound(window_->height() * ratio))};
    staleBefore_ = static_cast<std::uint16_t>(
        xcb_configure_window(c, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size)
            .sequence);
    keepingSize_ = true;
    xcb_flush(c);
}

bool FrameExtents::ParentIsRoot() const {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, id_), nullptr));
    return !tree || tree->parent == root_;
}

// The window manager has let the window go. One that framed it hands it back to the root window,
// which tells, since not every one marks it withdrawn (fluxbox leaves it marked iconic), and not
// every one's handing back reaches the window as an event (kwin's does not); one that did not
// frame it marks it withdrawn.
bool FrameExtents::Released() const {
    return framed_ ? unmapped_ && ParentIsRoot() && !Listed() : !MarkedIconic();
}

// Whether the window manager still lists the window among those it manages. One that has handed
// the window back to the root window may not yet have forgotten it (fluxbox, on a loaded
// machine): it would then take the window's next place for a request of its own window, refuse
// it, and show the window where it had it.
bool FrameExtents::Listed() const {
    return Holds(List(static_cast<xcb_connection_t*>(connection_), root_, clientListAtom_).get(),
                 id_);
}

FrameExtents::~FrameExtents() {
    Watch(false);
}

void FrameExtents::Watch(bool watching) {
    if (watching == watching_ || QCoreApplication::instance() == nullptr) {
        return;
    }
    watching_ = watching;
    if (watching) {
        // The root window's property changes, added to what the toolkit listens to there.
        auto* c = static_cast<xcb_connection_t*>(connection_);
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr));
        if (attributes && (attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE) == 0) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    } else {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool FrameExtents::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || step_ != Step::Release) {
        return false;
    }
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
    if (p->window == root_ && p->atom == clientListAtom_ && Released()) {
        Finish(learnt_);
    }
    return false;
}

bool FrameExtents::MarkedIconic() const {
    constexpr std::uint32_t kIconicState = 3;
    Reply<xcb_get_property_reply_t> reply =
        Property(static_cast<xcb_connection_t*>(connection_), id_, wmStateAtom_);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
           *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
}

// The window is mapped in a state the window manager frames but does not show (iconic), so that
// it states the frame it gives the window.
void FrameExtents::MapIconic() {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // The toolkit gives a hidden window its size only when it shows it: the window manager is to
    // frame the window at its own size, not the one it was made with.
    if (QWindow* native = window_->windowHandle()) {
        native->setGeometry(window_->geometry());
    }
    Reply<xcb_get_property_reply_t> hints(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr));
    // WM_HINTS: flags, input, initial state, then six fields the window manager reads only where
    // the flags name them.
    constexpr std::uint32_t kStateHint = 1U << 1U;
    constexpr std::uint32_t kIconicState = 3;
    hadHints_ =
        hints && hints->format == 32 && xcb_get_property_value_length(hints.get()) == sizeof hints_;
    if (hadHints_) {
        std::memcpy(hints_, xcb_get_property_value(hints.get()), sizeof hints_);
    }
    std::uint32_t iconic[9];
    std::memcpy(iconic, hints_, sizeof hints_);
    iconic[0] |= kStateHint;
    iconic[2] = kIconicState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        iconic);
    // Nor does a taskbar or pager show it meanwhile: its button would come and go. The toolkit has
    // stated no other state of the hidden window, and states its own as it shows it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, netWmStateAtom_, XCB_ATOM_ATOM, 32, 2,
                        skipAtoms_);
    xcb_map_window(c, id_);
    xcb_flush(c);
    Begin(Step::Iconic);
}

// Withdrawn again, as the window manager's conventions have a client withdraw a window: the
// window is unmapped and the window manager told so. It then forgets the window, and frames it
// anew, where it is asked to, when the toolkit maps it.
void FrameExtents::Withdraw() {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    learnt_ = StatedNow();
    framed_ = !ParentIsRoot();
    unmapped_ = false;
    xcb_unmap_window(c, id_);
    xcb_unmap_notify_event_t withdrawn{};
    withdrawn.response_type = XCB_UNMAP_NOTIFY;
    withdrawn.event = root_;
    withdrawn.window = id_;
    xcb_send_event(c, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&withdrawn));
    if (hadHints_) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                            9, hints_);
    } else {
        xcb_delete_property(c, id_, XCB_ATOM_WM_HINTS);
    }
    xcb_flush(c);
    Watch(true);
    Begin(Step::Release);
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

bool FrameExtents::Handle(const void* event) {
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    const std::uint8_t type = e->response_type & 0x7F;
    if (keepingSize_ && type == XCB_CONFIGURE_NOTIFY &&
        static_cast<const xcb_configure_notify_event_t*>(event)->window == id_) {
        // Told before the window had its own size again (KeepSize).
        if (static_cast<std::int16_t>(static_cast<std::uint16_t>(e->sequence - staleBefore_)) < 0) {
            return true;
        }
        keepingSize_ = false;
    }
    if (step_ == Step::Idle) {
        return false;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* p = static_cast<const xcb_property_notify_event_t*>(event);
        if (p->window != id_) {
            return false;
        }
        const bool state = p->atom == wmStateAtom_ || p->atom == netWmStateAtom_;
        if (step_ == Step::Answer) {
            if (p->atom == extentsAtom_ && (learnt_ = StatedNow())) {
                Finish(learnt_);
            }
            return false;
        }
        // The window manager has taken the window once it has marked it iconic and stated its
        // frame. A frame stated before that is its answer to a request, come late: withdrawn
        // then, the window would reach the window manager after the toolkit has mapped it again.
        if (step_ == Step::Iconic && (p->atom == extentsAtom_ || p->atom == wmStateAtom_) &&
            StatedNow() && MarkedIconic()) {
            Withdraw();
        } else if (step_ == Step::Release && Released()) {
            Finish(learnt_);
        }
        // The toolkit would take the iconic state for the window's own, and show it minimised.
        return state;
    }
    // The window manager may tell the hidden window where it would stand (openbox does, as it
    // answers): the toolkit would take that place and its own first size for the window's.
    if (type == XCB_CONFIGURE_NOTIFY) {
        return static_cast<const xcb_configure_notify_event_t*>(event)->window == id_;
    }
    if (step_ == Step::Answer) {
        return false;
    }
    switch (type) {
        case XCB_REPARENT_NOTIFY:
            if (static_cast<const xcb_reparent_notify_event_t*>(event)->window != id_) {
                return false;
            }
            if (step_ == Step::Release && Released()) {
                Finish(learnt_);
            }
            return true;
        case XCB_MAP_NOTIFY:
            return static_cast<const xcb_map_notify_event_t*>(event)->window == id_;
        case XCB_EXPOSE:
            // A window manager may show the iconic window for a moment (kwin does).
            return static_cast<const xcb_expose_event_t*>(event)->window == id_;
        case XCB_UNMAP_NOTIFY:
            if (static_cast<const xcb_unmap_notify_event_t*>(event)->window != id_) {
                return false;
            }
            // Until the server has unmapped the window, the window manager has not had the
            // withdrawal, and what it shows of the window is no answer to it: a loaded fluxbox
            // was seen with the window's parent the root window, still marked iconic, then.
            if (step_ == Step::Release) {
                unmapped_ = true;
                if (Released()) {
                    Finish(learnt_);
                }
            }
            return true;
        default:
            return false;
    }
}

}  // namespace rudizer::x11
