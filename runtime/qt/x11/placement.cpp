#include "runtime/qt/x11/placement.h"

#include <QWidget>
#include <QWindow>
#include <cmath>

#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

namespace {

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

}  // namespace

// A window manager asked for a frame works it out, and only then frames the window as it is
// shown: a frame known from the owner's last window spares it that.
Placement::Placement(QWidget& window, std::function<Placement*()> owner)
    : window_(window), extents_(window, !OwnersLastFrame(owner)), owner_(std::move(owner)) {}

QMargins Placement::FrameMargins() {
    if (window_.isVisible() && window_.windowHandle() != nullptr) {
        return window_.windowHandle()->frameMargins();
    }
    return AtScale(DeviceFrameMargins(), window_.devicePixelRatioF());
}

QMargins Placement::DeviceFrameMargins() {
    // Decided once, so that every size and place worked out before the window is shown reckons
    // with the same frame. The window manager asked when the window was made has mostly answered
    // by now; where it has not, the frame counts as none until it does (Learnt).
    if (!expectedFrame_) {
        std::optional<QMargins> answer = extents_.StatedNow();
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
        const QMargins frame = window_.windowHandle()->frameMargins();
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

void Placement::PlacedBeforeShown(Qt::Orientation edge, double position, double devicePosition) {
    const QMargins frame = DeviceFrameMargins();
    const bool across = edge == Qt::Horizontal;
    if (frameKnown_) {
        // The toolkit places a window in whole pixels at the scale, and sends both edges each
        // time it is placed: the edges placed before to the device pixel are sent again after it.
        (across ? deviceLeft_ : deviceTop_) =
            KeepingCentre(devicePosition, 0) + (across ? frame.left() : frame.top());
        MoveInDevicePixels(window_, deviceLeft_, deviceTop_);
        return;
    }
    (across ? placedLeft_ : placedTop_) = position;
    (across ? devicePlacedLeft_ : devicePlacedTop_) = devicePosition;
}

void Placement::Show(std::function<void()> show) {
    if (show_) {
        show_ = std::move(show);  // the frame is still being learnt
        return;
    }
    DeviceFrameMargins();
    if (frameKnown_ || !extents_.Stated() || (!placedLeft_ && !placedTop_)) {
        show();
        return;
    }
    show_ = std::move(show);
    extents_.Learn([this](std::optional<QMargins> frame) { Learnt(frame); });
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
        MoveInDevicePixels(window_, deviceLeft_, deviceTop_);
        ForgetPlacedEdges();
    }
    // Not learnt in time: shown where placed, and moved once framed (TakePlaceOnceFramed).
    if (std::function<void()> show = std::move(show_)) {
        show_ = nullptr;
        show();
    }
}

bool Placement::NativeEvent(const void* event) {
    if (extents_.Handle(event)) {
        return true;
    }
    if (extents_.IsStatement(event)) {
        if (placedLeft_ || placedTop_) {
            TakePlaceOnceFramed();
        }
        FrameStated(extents_.StatedNow());
    }
    return false;
}

void Placement::Moved() {
    TakePlaceOnceFramed();
}

void Placement::TakePlaceOnceFramed() {
    if ((!placedLeft_ && !placedTop_) || !window_.isVisible() ||
        window_.windowHandle() == nullptr) {
        return;
    }
    // The frame the window manager states, where it states frames: what the toolkit works out
    // before that, from the frame window, can differ from it (fluxbox).
    std::optional<QMargins> stated;
    if (!extents_.Stated()) {
        stated = window_.windowHandle()->frameMargins();
    } else if (const std::optional<QMargins> device = extents_.StatedNow()) {
        stated = AtScale(*device, window_.devicePixelRatioF());
    }
    if (!stated || stated->isNull()) {
        return;  // not framed yet
    }
    const QMargins frame = *stated;
    const auto edge = [](std::optional<double> placed, int frameSum, int now) {
        return placed ? KeepingCentre(*placed, frameSum) : now;
    };
    const QPoint now = window_.frameGeometry().topLeft();
    const QPoint outer(edge(placedLeft_, frame.left() + frame.right(), now.x()),
                       edge(placedTop_, frame.top() + frame.bottom(), now.y()));
    // The client area is placed, not the frame: some window managers (fluxbox) would otherwise
    // put a window they are still framing at the frame's place.
    window_.setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), window_.size()));
    ForgetPlacedEdges();
}

void Placement::FrameStated(std::optional<QMargins> stated) {
    if (!stated) {
        return;
    }
    if (owner_) {
        if (Placement* owner = owner_()) {
            owner->ownedFrame_ = stated;
        }
    }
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
        window_.move(window_.pos() + QPoint(qRound(dx / ratio), qRound(dy / ratio)));
    }
}

void Placement::ForgetPlacedEdges() {
    placedLeft_.reset();
    placedTop_.reset();
    devicePlacedLeft_.reset();
    devicePlacedTop_.reset();
}

}  // namespace rudizer::x11
