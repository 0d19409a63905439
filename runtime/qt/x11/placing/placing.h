// Where a top-level window goes on an X desktop, decided without the X server: plain values in,
// a new state and the actions to carry out, in order, out. The X side (runtime/qt/x11/placement.*)
// reads the server, hands what it learnt to Step as an event, and carries out the actions.
//
// A window is placed by its outer edges before it is first seen, so that it is never seen at
// another place. Where the frame the window manager will draw is known, the window is placed by
// it and shown; where the window manager answers a request for it, the window is held back until
// it has answered or a bound has passed; where neither, the window is shown at once, centred by
// its own edges, and takes its place once framed. All places and frames are in device pixels.
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace rudizer::x11::placing {

struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Frame&) const = default;
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// What a running window manager does that the placement depends on. One row of a table for each
// window manager that differs from what the conventions (EWMH) lead one to expect.
struct Manager {
    bool statesFrames = false;          // it sets _NET_FRAME_EXTENTS on the windows it frames
    bool answersBeforeFraming = false;  // it answers _NET_REQUEST_FRAME_EXTENTS for a hidden window
};

// What the X server says of the window manager: whether the root window names a check window
// that names itself (one that has ended leaves a stale one), its name there, and whether its
// list of what it supports holds the frame property and the frame request.
struct Announcement {
    bool checkWindowNamesItself = false;
    std::string_view name;
    bool supportsFrameExtents = false;
    bool supportsFrameRequest = false;
};

Manager Recognise(const Announcement& announcement);

enum class Phase {
    Unshown,        // made, not asked to show, or asked and called off
    AwaitingFrame,  // asked to show, held back until the window manager answers or the bound passes
    Framing,  // shown centred by its own edges, its frame unknown; takes its place once framed
    Placed,   // where it stays
};

struct State {
    Phase phase = Phase::Unshown;
    // The frame every size and place worked out before the window is shown reckons with, decided
    // once: none (null) where it was not known by then.
    std::optional<Frame> expected;
    bool frameKnown = false;    // the frame was known when it was decided
    bool byOwnersLast = false;  // that frame was the one stated for the owner's last window
    // The outer edges asked for while the frame is unknown, not rounded.
    std::optional<double> placedLeft, placedTop;
    // The client area's edges, as placed.
    std::optional<int> left, top;
    long long screenWidth = 0, screenHeight = 0;  // the window's screen, as decided
};

// The frame is decided: stated is what the window manager has stated for this window by now,
// ownersLast the frame it stated for the last window the owner had; the screen's size is what
// every frame stated later is believed by (Believed).
struct Decide {
    std::optional<Frame> stated;
    std::optional<Frame> ownersLast;
    long long screenWidth = 0, screenHeight = 0;  // none known where 0
};
// The window's outer left (across) or top edge is to be at position.
struct Place {
    bool across = true;
    double position = 0;
};
// The window is to be shown; asked: the window manager was asked for the window's frame, and
// answers before it frames the window.
struct Show {
    bool asked = false;
};
// Showing is called off.
struct CancelShow {};
// The wait for the window manager's answer is over: the frame it answered, or none in time.
struct Learnt {
    std::optional<Frame> frame;
};
// The shown window as the X server has it now: whether it is viewable, the frame stated (or, where
// the window manager states none, the toolkit's), where its client area is, and whether the
// toolkit has been told that place.
struct Seen {
    bool viewable = false;
    std::optional<Frame> frame;
    std::optional<Point> client;
    bool toolkitAgrees = false;
};
// The window manager has stated the window's frame.
struct Stated {
    Frame frame;
};
// The bound on framing has passed: a window still not framed by then has no window manager, or
// one that will not frame it, and stays where it is, the server no longer read for it.
struct FramingOver {};
// The window was mapped, and nothing had given it a parent first: no window manager frames it
// (one that does reparents a window before it maps it), and it stays where it is.
struct MappedUnframed {};
using Event = std::variant<Decide, Place, Show, CancelShow, Learnt, Seen, Stated, FramingOver,
                           MappedUnframed>;

// Moves the native window's edges, the toolkit not told.
struct MoveNative {
    std::optional<int> left, top;
    bool operator==(const MoveNative&) const = default;
};
// Moves the window's client area through the toolkit.
struct MoveClient {
    std::optional<int> left, top;
    bool operator==(const MoveClient&) const = default;
};
// Moves the window's client area by so much, through the toolkit.
struct MoveBy {
    int dx = 0, dy = 0;
    bool operator==(const MoveBy&) const = default;
};
// Maps the window; centred, with the window manager asked to keep its centre as it frames it,
// and then the bound on framing started (FramingOver).
struct Map {
    bool keepCentre = false;
    bool operator==(const Map&) const = default;
};
// Asks to be told (Learnt) once the window manager has answered, or the bound has passed.
struct AwaitFrame {
    bool operator==(const AwaitFrame&) const = default;
};
// The window is shown: the caller of showing is told.
struct Shown {
    bool operator==(const Shown&) const = default;
};
// The frame serves the owner's next window.
struct TellOwner {
    Frame frame;
    bool operator==(const TellOwner&) const = default;
};
using Action = std::variant<MoveNative, MoveClient, MoveBy, Map, AwaitFrame, Shown, TellOwner>;

struct Result {
    State state;
    std::vector<Action> actions;
};

// Decide comes before any Place or Show, and once only; a later one changes nothing.
Result Step(State state, const Event& event);

// Whether a place and size the window manager tells the hidden window is kept from the toolkit:
// while the window is held back for the answer (openbox tells one as it answers), the toolkit
// would take that place, and its own first size, for the window's.
inline bool HidesConfigureNotices(const State& state) {
    return state.phase == Phase::AwaitingFrame;
}

// Whether the X side reads the server (Seen) as the window is moved, exposed or activated.
inline bool WatchesFraming(const State& state) {
    return state.phase == Phase::Framing;
}

// A frame as a window manager stated it, where it is believable on the window's screen: each side
// at least zero and at most a quarter of the screen in its direction (core/base/centre.h). A
// frame not believed counts as none, and the window is placed as with no frame known. Every frame
// an event brings is believed by this first.
std::optional<Frame> Believed(const State& state, const std::optional<Frame>& frame);

// A frame in device pixels as whole pixels at the scale: at 1.5 a frame of one device pixel is one.
Frame AtScale(const Frame& device, double ratio);

// A place in device pixels as the toolkit's whole pixels at the scale.
int ToScale(int device, double ratio);

}  // namespace rudizer::x11::placing
