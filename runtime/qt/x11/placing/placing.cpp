#include "runtime/qt/x11/placing/placing.h"

#include "core/base/centre.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace rudizer::x11::placing {

namespace {

// The outer edge of a window placed at position with no frame, moved so that a frame of the
// given sum keeps its centre. A half pixel goes to the right and down, as twips round to pixels.
int KeepingCentre(double position, int frameSum) {
    return static_cast<int>(std::floor(position - frameSum / 2.0 + 0.5));
}

bool PlacedWithoutFrame(const State& s) {
    return s.placedLeft.has_value() || s.placedTop.has_value();
}

void ForgetPlacedEdges(State& s) {
    s.placedLeft.reset();
    s.placedTop.reset();
}

// Both edges as placed, right before the window is mapped (a window whose frame is known sends
// them only here); then the mapping, centred where it was placed by its own edges.
void MapNow(State& s, std::vector<Action>& actions) {
    if (s.left || s.top) {
        actions.push_back(MoveNative{s.left, s.top});
    }
    actions.push_back(Map{PlacedWithoutFrame(s)});
    actions.push_back(Shown{});
    s.phase = PlacedWithoutFrame(s) ? Phase::Framing : Phase::Placed;
}

// The frame serves the owner's next window; a window placed by its owner's last window's frame
// keeps its centre in its own. Another frame than the last one (the desktop's theme changed
// meanwhile) moves the client area by half of what it grew by on one side more than the other.
void FrameStated(State& s, const Frame& stated, std::vector<Action>& actions) {
    actions.push_back(TellOwner{stated});
    if (!s.byOwnersLast) {
        return;
    }
    s.byOwnersLast = false;
    const Frame assumed = s.expected.value_or(Frame{});
    const int dx = (stated.left - assumed.left - stated.right + assumed.right) / 2;
    const int dy = (stated.top - assumed.top - stated.bottom + assumed.bottom) / 2;
    if (dx != 0 || dy != 0) {
        actions.push_back(MoveBy{dx, dy});
    }
}

void On(State& s, const Decide& e, std::vector<Action>&) {
    if (s.expected) {
        return;
    }
    s.screenWidth = e.screenWidth;
    s.screenHeight = e.screenHeight;
    const std::optional<Frame> stated = Believed(s, e.stated);
    const std::optional<Frame> ownersLast = Believed(s, e.ownersLast);
    const std::optional<Frame> answer = stated ? stated : ownersLast;
    s.byOwnersLast = !stated && ownersLast;
    s.frameKnown = answer.has_value();
    s.expected = answer.value_or(Frame{});
}

void On(State& s, const Place& e, std::vector<Action>& actions) {
    const Frame frame = s.expected.value_or(Frame{});
    std::optional<int>& edge = e.across ? s.left : s.top;
    if (s.frameKnown) {
        // The toolkit places a window in whole pixels at the scale, and sends both edges each
        // time it is placed: the edges placed before to the device pixel are sent again after it.
        edge = KeepingCentre(e.position, 0) + (e.across ? frame.left : frame.top);
        return;
    }
    (e.across ? s.placedLeft : s.placedTop) = e.position;
    // Shown before its frame is known, it is centred by its own edges to the device pixel. Its
    // native window takes that place at once: the window manager, answering the request for the
    // frame, may tell it where it stands, and the toolkit would take that for the window's.
    edge = KeepingCentre(e.position, 0);
    actions.push_back(MoveNative{s.left, s.top});
}

void On(State& s, const Show& e, std::vector<Action>& actions) {
    if (s.phase == Phase::AwaitingFrame) {
        return;  // the answer is still awaited
    }
    if (!e.asked || !PlacedWithoutFrame(s)) {
        MapNow(s, actions);
        return;
    }
    // Placed with its frame unknown, and the window manager asked for it.
    s.phase = Phase::AwaitingFrame;
    actions.push_back(AwaitFrame{});
}

void On(State& s, const CancelShow&, std::vector<Action>&) {
    if (s.phase == Phase::AwaitingFrame) {
        s.phase = Phase::Unshown;
    }
}

void On(State& s, const Learnt& e, std::vector<Action>& actions) {
    if (const std::optional<Frame> frame = Believed(s, e.frame)) {
        FrameStated(s, *frame, actions);
        // Placed with no frame, the window keeps the centre of that place in its frame.
        const Frame& f = *frame;
        if (s.placedLeft) {
            s.left = KeepingCentre(*s.placedLeft, f.left + f.right) + f.left;
        }
        if (s.placedTop) {
            s.top = KeepingCentre(*s.placedTop, f.top + f.bottom) + f.top;
        }
        if (s.left || s.top) {
            actions.push_back(MoveClient{s.left, s.top});
        }
        ForgetPlacedEdges(s);
        if (s.phase == Phase::Framing) {
            s.phase = Phase::Placed;
        }
    }
    // Not learnt in time: shown centred by its own edges, and moved once framed where the window
    // manager does not keep that centre (Seen).
    if (s.phase == Phase::AwaitingFrame) {
        MapNow(s, actions);
    }
}

void On(State& s, const Seen& e, std::vector<Action>& actions) {
    if (s.phase != Phase::Framing) {
        return;
    }
    // A window manager shows the window once it has framed and placed it: before that, the window
    // may stand in a frame not yet in its place (kwin's), or at the screen's corner, the toolkit
    // not yet told the place the server gives.
    const std::optional<Frame> believed = Believed(s, e.frame);
    if (!e.viewable || !believed || believed->IsNull() || !e.client || !e.toolkitAgrees) {
        return;
    }
    const Frame& frame = *believed;
    const Point now{e.client->x - frame.left, e.client->y - frame.top};
    const int across = frame.left + frame.right;
    const int down = frame.top + frame.bottom;
    // A window manager that kept the centre rounds the half pixels its own way: a pixel off the
    // centre is left where it is, rather than seen moving.
    const auto kept = [](std::optional<double> placed, int frameSum, int now) {
        return !placed || std::abs(now - (*placed - frameSum / 2.0)) <= 1.0;
    };
    const auto edge = [](std::optional<double> placed, int frameSum, int now) {
        return placed ? KeepingCentre(*placed, frameSum) : now;
    };
    const bool centred = kept(s.placedLeft, across, now.x) && kept(s.placedTop, down, now.y);
    const Point outer{edge(s.placedLeft, across, now.x), edge(s.placedTop, down, now.y)};
    ForgetPlacedEdges(s);
    s.phase = Phase::Placed;
    if (!centred) {
        // The client area is placed, not the frame: some window managers (fluxbox) would
        // otherwise put a window they are still framing at the frame's place.
        actions.push_back(MoveClient{outer.x + frame.left, outer.y + frame.top});
    }
}

void On(State& s, const Stated& e, std::vector<Action>& actions) {
    if (const std::optional<Frame> frame = Believed(s, e.frame)) {
        FrameStated(s, *frame, actions);
    }
}

void StopWatchingFraming(State& s) {
    if (s.phase == Phase::Framing) {
        ForgetPlacedEdges(s);
        s.phase = Phase::Placed;
    }
}

void On(State& s, const FramingOver&, std::vector<Action>&) {
    StopWatchingFraming(s);
}

void On(State& s, const MappedUnframed&, std::vector<Action>&) {
    StopWatchingFraming(s);
}

}  // namespace

namespace {

// What a window manager does otherwise than its announcement leads one to expect, by the name it
// announces: one row for each.
struct Difference {
    std::string_view name;
    bool answersBeforeFraming;
};
constexpr Difference kDifferences[] = {
    // fluxbox lists the frame request among what it supports, but answers it only for a window
    // it has framed already: the frame of a window not yet shown is learnt from it as from a
    // window manager that lists no request.
    {"Fluxbox", false},
};

}  // namespace

Manager Recognise(const Announcement& a) {
    Manager manager;
    manager.statesFrames = a.checkWindowNamesItself && a.supportsFrameExtents;
    manager.answersBeforeFraming = manager.statesFrames && a.supportsFrameRequest;
    for (const Difference& difference : kDifferences) {
        if (difference.name == a.name) {
            manager.answersBeforeFraming &= difference.answersBeforeFraming;
        }
    }
    return manager;
}

Result Step(State state, const Event& event) {
    std::vector<Action> actions;
    std::visit([&](const auto& e) { On(state, e, actions); }, event);
    return {state, std::move(actions)};
}

std::optional<Frame> Believed(const State& state, const std::optional<Frame>& frame) {
    if (!frame || state.screenWidth <= 0 || state.screenHeight <= 0) {
        return frame;
    }
    const FrameSides sides{frame->left, frame->top, frame->right, frame->bottom};
    if (!BelievableFrame(sides, state.screenWidth, state.screenHeight)) {
        return std::nullopt;
    }
    return frame;
}

Frame AtScale(const Frame& device, double ratio) {
    const auto px = [ratio](int value) {
        return static_cast<int>(value / ratio + 0.5);
    };
    return {px(device.left), px(device.top), px(device.right), px(device.bottom)};
}

int ToScale(int device, double ratio) {
    return static_cast<int>(std::lround(device / ratio));
}

}  // namespace rudizer::x11::placing
