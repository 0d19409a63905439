#include "runtime/qt/x11/placement.h"

#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>

#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

namespace {

// The frame the toolkit has learnt for the shown window, in device-independent pixels, where it
// is believable; else none.
QMargins ToolkitFrame(const QWidget& window) {
    return Believed(window.windowHandle()->frameMargins(), window, 1).value_or(QMargins());
}

// A frame in device pixels as whole pixels at the scale: at 1.5 a frame of one device pixel is one.
QMargins AtScale(const QMargins& device, qreal ratio) {
    const auto px = [ratio](int value) {
        return static_cast<int>(value / ratio + 0.5);
    };
    return QMargins(px(device.left()), px(device.top()), px(device.right()), px(device.bottom()));
}

// The outer edge of a window placed at position with no frame, moved so that a frame of the
// given sum keeps its centre. A half pixel goes to the right and down, as twips round to pixels.
int KeepingCentre(double position, int frameSum) {
    return static_cast<int>(std::floor(position - frameSum / 2.0 + 0.5));
}

}  // namespace

namespace {

// The frame of the last window the owner had, where it had one.
std::optional<QMargins> OwnersLastFrame(const std::function<Placement*()>& owner) {
    const Placement* placement = owner ? owner() : nullptr;
    return placement != nullptr ? placement->OwnedFrame() : std::nullopt;
}

// The owner's frame extents, where the frame of the last window it had is known.
const FrameExtents* OwnersExtents(const std::function<Placement*()>& owner) {
    const Placement* placement = owner ? owner() : nullptr;
    return placement != nullptr && placement->OwnedFrame() ? &placement->Extents() : nullptr;
}

}  // namespace

// A window manager asked for a frame works it out, and only then frames the window as it is
// shown: a frame known from the owner's last window spares it that, and the questions about the
// window manager are not asked again.
Placement::Placement(QWidget& window, std::function<Placement*()> owner)
    : window_(window), extents_(window, OwnersExtents(owner)), owner_(std::move(owner)) {}

QMargins Placement::FrameMargins() {
    if (window_.isVisible() && window_.windowHandle() != nullptr) {
        return ToolkitFrame(window_);
    }
    return AtScale(DeviceFrameMargins(), window_.devicePixelRatioF());
}

QMargins Placement::DeviceFrameMargins() {
    // Decided once, so that every size and place worked out before the window is shown reckons
    // with the same frame. The window manager asked when the window was made has mostly answered
    // by now; where it has not, the frame counts as none until it does (Learnt).
    if (!expectedFrame_) {
        // Not asked, the window manager states a frame only once it has framed the window.
        std::optional<QMargins> answer =
            extents_.Asked() || window_.isVisible() ? extents_.StatedNow() : std::nullopt;
        if (!answer && extents_.Stated()) {
            answer = OwnersLastFrame(owner_);
            framedAsOwnersLast_ = answer.has_value();
        }
        frameKnown_ = answer.has_value();
        expectedFrame_ = answer.value_or(QMargins());
    }
    return *expectedFrame_;
}

double Placement::OuterExtent(Qt::Orientation edge) {
    const bool across = edge == Qt::Horizontal;
    if (window_.isVisible() && window_.windowHandle() != nullptr) {
        const QMargins frame = ToolkitFrame(window_);
        return across ? window_.width() + frame.left() + frame.right()
                      : window_.height() + frame.top() + frame.bottom();
    }
    // The toolkit gives the native window its size at the scale, rounded.
    const qreal ratio = window_.devicePixelRatioF();
    const QMargins frame = DeviceFrameMargins();
    const int device = across ? qRound(window_.width() * ratio) + frame.left() + frame.right()
                              : qRound(window_.height() * ratio) + frame.top() + frame.bottom();
    return device / ratio;
}

void Placement::PlacedBeforeShown(Qt::Orientation edge, double devicePosition) {
    const QMargins frame = DeviceFrameMargins();
    const bool across = edge == Qt::Horizontal;
    if (frameKnown_) {
        // The toolkit places a window in whole pixels at the scale, and sends both edges each
        // time it is placed: the edges placed before to the device pixel are sent again after it.
        (across ? deviceLeft_ : deviceTop_) =
            KeepingCentre(devicePosition, 0) + (across ? frame.left() : frame.top());
        return;
    }
    (across ? devicePlacedLeft_ : devicePlacedTop_) = devicePosition;
    // Shown before its frame is known, it is centred by its own edges to the device pixel. Its
    // native window takes that place and its size at once: the window manager, answering the
    // request for the frame, may tell it where it stands, and the toolkit would take the size
    // the native window had then for the window's.
    (across ? deviceLeft_ : deviceTop_) = KeepingCentre(devicePosition, 0);
    MoveInDevicePixels(window_, deviceLeft_, deviceTop_);
}

void Placement::Show(std::function<void()> shown) {
    if (shown_) {
        shown_ = std::move(shown);  // the answer is still awaited
        return;
    }
    DeviceFrameMargins();
    if (frameKnown_ || !extents_.Asked() || (!devicePlacedLeft_ && !devicePlacedTop_)) {
        Map(std::move(shown));
        return;
    }
    shown_ = std::move(shown);
    extents_.Learn([this](std::optional<QMargins> frame) { Learnt(frame); });
}

void Placement::Map(std::function<void()> shown) {
    // Both edges as placed, right before the window is mapped: a window whose frame is known
    // sends them only here.
    if (deviceLeft_ || deviceTop_) {
        MoveInDevicePixels(window_, deviceLeft_, deviceTop_);
    }
    if (devicePlacedLeft_ || devicePlacedTop_) {
        // Placed by its own edges, for want of the frame.
        ShowCentredInFrame(window_);
    } else {
        window_.QWidget::setVisible(true);
    }
    shown();
}

void Placement::Learnt(std::optional<QMargins> frame) {
    if (frame) {
        FrameStated(frame);
        // Placed with no frame, the window keeps the centre of that place in its frame.
        if (devicePlacedLeft_) {
            deviceLeft_ =
                KeepingCentre(*devicePlacedLeft_, frame->left() + frame->right()) + frame->left();
        }
        if (devicePlacedTop_) {
            deviceTop_ =
                KeepingCentre(*devicePlacedTop_, frame->top() + frame->bottom()) + frame->top();
        }
        const qreal ratio = window_.devicePixelRatioF();
        QRect geometry = window_.geometry();
        if (deviceLeft_) {
            geometry.moveLeft(qRound(*deviceLeft_ / ratio));
        }
        if (deviceTop_) {
            geometry.moveTop(qRound(*deviceTop_ / ratio));
        }
        window_.setGeometry(geometry);
        ForgetPlacedEdges();
    }
    // Not learnt in time: shown centred by its own edges, and moved where the window manager
    // does not keep that centre (TakePlaceOnceFramed).
    if (std::function<void()> shown = std::move(shown_)) {
        shown_ = nullptr;
        Map(std::move(shown));
    }
}

bool Placement::NativeEvent(const void* event) {
    if (extents_.Handle(event)) {
        return true;
    }
    if (extents_.IsStatement(event)) {
        // The frame is read from the server now and taken once the events at hand are handled:
        // the window is exposed and drawn meanwhile rather than after a round trip.
        const bool waiting = extents_.Reading();
        extents_.StartReading();
        if (!waiting) {
            QMetaObject::invokeMethod(
                &later_,
                [this] {
                    const std::optional<QMargins> stated = extents_.FinishReading();
                    if (devicePlacedLeft_ || devicePlacedTop_) {
                        TakePlaceOnceFramed(stated);
                    }
                    FrameStated(stated);
                },
                Qt::QueuedConnection);
        }
    }
    return false;
}

Placement::~Placement() {
    // A window closed before its frame was read still leaves the frame to its owner's next one.
    if (extents_.Reading()) {
        TellOwner(extents_.FinishReading());
    }
}

void Placement::Moved() {
    TakePlaceOnceFramed();
}

void Placement::TakePlaceOnceFramed(std::optional<QMargins> statedNow) {
    if ((!devicePlacedLeft_ && !devicePlacedTop_) || !window_.isVisible() ||
        window_.windowHandle() == nullptr) {
        return;
    }
    // A window manager shows the window once it has framed and placed it: before that, the window
    // may stand in a frame not yet in its place (kwin's).
    if (!Viewable(window_)) {
        return;
    }
    // The frame the window manager states, where it states frames: what the toolkit works out
    // before that, from the frame window, can differ from it (fluxbox). In device pixels.
    const qreal ratio = window_.devicePixelRatioF();
    std::optional<QMargins> stated;
    if (!extents_.Stated()) {
        const QMargins frame = ToolkitFrame(window_);
        stated = QMargins(qRound(frame.left() * ratio), qRound(frame.top() * ratio),
                          qRound(frame.right() * ratio), qRound(frame.bottom() * ratio));
    } else {
        stated = statedNow ? statedNow : extents_.StatedNow();
    }
    // Where the window manager put the window, which the toolkit may not have learnt yet.
    const std::optional<QPoint> client = DevicePosition(window_);
    if (!stated || stated->isNull() || !client) {
        return;  // not framed yet
    }
    // The X server may have a window framed by kwin at the screen's corner for a moment, before
    // kwin puts the frame in its place and only then tells the window its place: until the
    // toolkit has the place the server gives, the window has not been put in it.
    if ((window_.geometry().topLeft() * ratio - *client).manhattanLength() > 2) {
        return;
    }
    const QMargins frame = *stated;
    const QPoint now = *client - QPoint(frame.left(), frame.top());
    const int across = frame.left() + frame.right();
    const int down = frame.top() + frame.bottom();
    // A window manager that kept the centre rounds the half pixels its own way: a pixel off the
    // centre is left where it is, rather than seen moving.
    const auto kept = [](std::optional<double> placed, int frameSum, int now) {
        return !placed || std::abs(now - (*placed - frameSum / 2.0)) <= 1.0;
    };
    const auto edge = [](std::optional<double> placed, int frameSum, int now) {
        return placed ? KeepingCentre(*placed, frameSum) : now;
    };
    const bool centred =
        kept(devicePlacedLeft_, across, now.x()) && kept(devicePlacedTop_, down, now.y());
    const QPoint outer(edge(devicePlacedLeft_, across, now.x()),
                       edge(devicePlacedTop_, down, now.y()));
    ForgetPlacedEdges();
    if (centred) {
        return;
    }
    // The client area is placed, not the frame: some window managers (fluxbox) would otherwise
    // put a window they are still framing at the frame's place.
    const QPoint target = outer + QPoint(frame.left(), frame.top());
    window_.setGeometry(
        QRect(QPoint(qRound(target.x() / ratio), qRound(target.y() / ratio)), window_.size()));
}

void Placement::TellOwner(std::optional<QMargins> stated) {
    if (!stated || !owner_) {
        return;
    }
    if (Placement* owner = owner_()) {
        owner->ownedFrame_ = stated;
    }
}

void Placement::FrameStated(std::optional<QMargins> stated) {
    if (!stated) {
        return;
    }
    TellOwner(stated);
    if (!framedAsOwnersLast_) {
        return;
    }
    framedAsOwnersLast_ = false;
    // Another frame than the last one (the desktop's theme changed meanwhile): the client area
    // moves by half of what the frame grew by on one side more than on the other.
    const QMargins assumed = *expectedFrame_;
    const int dx = (stated->left() - assumed.left() - stated->right() + assumed.right()) / 2;
    const int dy = (stated->top() - assumed.top() - stated->bottom() + assumed.bottom()) / 2;
    if (dx != 0 || dy != 0) {
        const qreal ratio = window_.devicePixelRatioF();
        // Moved by its client area: the toolkit moving it by its corner may take the frame for
        // none.
        window_.setGeometry(
            window_.geometry().translated(QPoint(qRound(dx / ratio), qRound(dy / ratio))));
    }
}

void Placement::ForgetPlacedEdges() {
    devicePlacedLeft_.reset();
    devicePlacedTop_.reset();
}

}  // namespace rudizer::x11
