// Where a top-level window goes on an X desktop, whose window manager frames it: the window is
// placed by its outer edges before it is first seen, so that it is never seen at another place.
// Where the frame is known, or the window manager tells it when asked, the window is placed by it
// and shown; where it is not, the window is shown at once, centred by its own edges, and the
// window manager is asked to keep that centre as it frames it. On any other platform the window
// is shown at once.
//
// The window owns one and has it show the window. The placement learns of the window's native
// events, and of its showing, moving, activation and exposure, by one route of its own: filters
// on the window, its native window and the toolkit's native events.
#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/qt/x11/frame_extents.h"
#include "runtime/qt/x11/placing/placing.h"

class QWidget;

namespace rudizer::x11 {

class Placement {
public:
    // Asks the window manager for the window's frame (FrameExtents). owner gives the placement of
    // the window's owner, where it has one and it still exists: the frame the window manager
    // stated for the last window it owned is taken for the next one's until that one's is stated,
    // as a window manager frames windows of one kind alike.
    explicit Placement(QWidget& window, std::function<Placement*()> owner = {});
    ~Placement();
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    // The frame around the window's content: the toolkit's once the window is shown, before that
    // the one the window manager has said it will draw, or none where it had not said by the
    // first time this was asked. In pixels at the scale.
    QMargins FrameMargins();

    // The outer width or height, frame included, in pixels. Before the window is shown it is
    // worked out in device pixels, as the frame is given, and so need not be a whole number of
    // pixels at the scale.
    double OuterExtent(Qt::Orientation edge);

    // The window's outer left or top edge was placed before it was shown, at devicePosition in
    // device pixels, not rounded (placing::Place).
    void PlacedBeforeShown(Qt::Orientation edge, double devicePosition);

    // Shows the window as the toolkit does, then calls shown: at once where the frame is known or
    // cannot be asked for, otherwise once the window manager has answered with the event loop
    // running, or has not within a bound. A second call while one waits replaces its shown.
    void Show(std::function<void()> shown);
    bool ShowPending() const { return static_cast<bool>(shown_); }
    void CancelShow();

    // The frame the window manager stated for the last window this one owned, in device pixels.
    std::optional<QMargins> OwnedFrame() const { return ownedFrame_; }
    const FrameExtents& Extents() const { return extents_; }

private:
    class Route;

    // The window's native event; true where the toolkit must not see it.
    bool NativeEvent(const void* event);
    // The window was shown, moved, exposed or activated: where it was shown before its frame was
    // known, it takes its place once framed.
    void Moved();
    // The frame the window manager said it will draw, in device pixels; see FrameMargins.
    QMargins DeviceFrameMargins();
    // Reads the shown window from the server (placing::Seen); statedNow: the frame the window
    // manager states, where it was just read.
    void TakePlaceOnceFramed(std::optional<QMargins> statedNow = std::nullopt);
    // The frame stated serves the owner's next window.
    void TellOwner(std::optional<QMargins> stated);
    // Steps the placing's state by the event and carries out its actions, in order.
    void Apply(const placing::Event& event);

    QWidget& window_;
    FrameExtents extents_;
    placing::State state_;
    std::function<void()> shown_;
    std::function<Placement*()> owner_;
    std::optional<QMargins> ownedFrame_;  // the frame of the last window this one owned, device px
    QTimer framingBound_;
    bool finishQueued_ = false;
    bool reparented_ = false;  // given a parent other than the root window, as a frame  // a
                               // reading of the frame stated is to be finished soon
    QObject later_;  // the context of work put off to the event loop, dropped with the placement
    std::unique_ptr<Route> route_;  // last, so that it is the first to go
};

}  // namespace rudizer::x11
