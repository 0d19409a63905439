// Where a top-level window goes on an X desktop, whose window manager frames it: the window is
// placed by its outer edges before it is first seen, so that it is never seen at another place.
// Where the frame is known, or the window manager tells it when asked, the window is placed by it
// and shown; where it is not, the window is shown at once, centred by its own edges, and the
// window manager is asked to keep that centre as it frames it. On any other platform the window
// is shown at once.
//
// The window owns one, and hands it its native events and its showing, moving and exposure.
#pragma once

#include <QMargins>
#include <QObject>
#include <functional>
#include <optional>

#include "runtime/qt/x11/frame_extents.h"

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
    // device pixels, not rounded. Where the frame is known, the window is put there to the device
    // pixel. Where it is not, the window is put there by its own edges and keeps the centre of
    // that place: the window manager keeps it as it frames the window, or the window moves once
    // framed to the placed edge less half the frame.
    void PlacedBeforeShown(Qt::Orientation edge, double devicePosition);

    // Shows the window as the toolkit does, then calls shown: at once where the frame is known or
    // cannot be asked for, otherwise once the window manager has answered with the event loop
    // running, or has not within a bound. A second call while one waits replaces its shown.
    void Show(std::function<void()> shown);
    bool ShowPending() const { return static_cast<bool>(shown_); }
    void CancelShow() { shown_ = nullptr; }

    // The frame the window manager stated for the last window this one owned, in device pixels.
    std::optional<QMargins> OwnedFrame() const { return ownedFrame_; }
    const FrameExtents& Extents() const { return extents_; }

    // The window's native event; true where the toolkit must not see it.
    bool NativeEvent(const void* event);
    // The window was shown, moved, exposed or activated: where it was shown before its frame was
    // known, it takes its place once framed.
    void Moved();

private:
    // The frame the window manager said it will draw, in device pixels; see FrameMargins.
    QMargins DeviceFrameMargins();
    void Learnt(std::optional<QMargins> frame);
    // Maps the window, then calls shown.
    void Map(std::function<void()> shown);
    // statedNow: the frame the window manager states, where it was just read.
    void TakePlaceOnceFramed(std::optional<QMargins> statedNow = std::nullopt);
    // The window manager has stated the window's frame, in device pixels (nullopt: not after
    // all): it serves the owner's next window, and a window placed by its owner's last window's
    // frame keeps its centre in its own.
    void FrameStated(std::optional<QMargins> stated);
    // The frame stated serves the owner's next window.
    void TellOwner(std::optional<QMargins> stated);
    // Forgets the edges placed while the frame was unknown, once the window is placed in its frame.
    void ForgetPlacedEdges();

    QWidget& window_;
    FrameExtents extents_;
    std::optional<QMargins> expectedFrame_;  // in device pixels
    bool frameKnown_ = false;                // the frame was known before the window was shown
    // Asked for while the frame was unknown: the outer edges in device pixels.
    std::optional<double> devicePlacedLeft_;
    std::optional<double> devicePlacedTop_;
    // The client area's edges in device pixels, as placed.
    std::optional<int> deviceLeft_;
    std::optional<int> deviceTop_;
    std::function<void()> shown_;
    std::function<Placement*()> owner_;
    bool framedAsOwnersLast_ = false;     // placed by the frame of the owner's last window
    std::optional<QMargins> ownedFrame_;  // the frame of the last window this one owned, device px
    QObject later_;  // the context of work put off to the event loop, dropped with the placement
};

}  // namespace rudizer::x11
