#include "runtime/qt/x11/placement.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <tuple>
#include <utility>

#include "core/base/centre.h"
#include "runtime/qt/x11/x11.h"

namespace rudizer::x11 {

namespace {

using namespace std::chrono_literals;

// How long a window shown before its frame was known is watched for its framing. A window
// manager frames a window within milliseconds, or as soon as it runs again where the machine kept
// it from running. Past this, the server is no longer read at each move and exposure: with no
// window manager the window is never framed.
constexpr auto kFramingBound = 30s;

placing::Frame ToFrame(const QMargins& m) {
    return {m.left(), m.top(), m.right(), m.bottom()};
}

QMargins ToMargins(const placing::Frame& f) {
    return QMargins(f.left, f.top, f.right, f.bottom);
}

std::optional<QMargins> ToMargins(const std::optional<placing::Frame>& f) {
    return f ? std::optional<QMargins>(ToMargins(*f)) : std::nullopt;
}

std::optional<placing::Frame> ToFrame(const std::optional<QMargins>& m) {
    return m ? std::optional<placing::Frame>(ToFrame(*m)) : std::nullopt;
}

// The window's screen in device pixels; none known where 0.
std::pair<long long, long long> ScreenSize(const QWidget& window, qreal ratio) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return {0, 0};
    }
    const QSizeF size = QSizeF(screen->geometry().size()) * ratio;
    return {static_cast<long long>(size.width()), static_cast<long long>(size.height())};
}

// The frame the toolkit has learnt for the shown window, in device-independent pixels, where it
// is believable (core/base/centre.h); else none.
QMargins ToolkitFrame(const QWidget& window) {
    const QMargins frame = window.windowHandle()->frameMargins();
    const auto [width, height] = ScreenSize(window, 1);
    if (width > 0 && !BelievableFrame({frame.left(), frame.top(), frame.right(), frame.bottom()},
                                      width, height)) {
        return QMargins();
    }
    return frame;
}

// The frame of the last window the owner had, where it had one.
std::optional<QMargins> OwnersLastFrame(const std::function<Placement*()>& owner) {
    const Placement* placement = owner ? owner() : nullptr;
    return placement != nullptr ? placement->OwnedFrame() : std::nullopt;
}

const FrameExtents* OwnersExtents(const std::function<Placement*()>& owner) {
    const Placement* placement = owner ? owner() : nullptr;
    return placement != nullptr ? &placement->Extents() : nullptr;
}

}  // namespace

// The one route by which the placement learns what happens to its window.
class Placement::Route final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Route(Placement& placement) : placement_(placement) {
        placement_.window_.installEventFilter(this);
        WatchNativeWindow();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override {
        if (type != "xcb_generic_event_t" || !placement_.NativeEvent(message)) {
            return false;
        }
        *result = 0;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &placement_.window_) {
            if (type == QEvent::Show) {
                WatchNativeWindow();
            }
            if (type == QEvent::Show || type == QEvent::Move || type == QEvent::WindowActivate) {
                placement_.Moved();
            }
        } else if (type == QEvent::Expose || type == QEvent::Move) {
            // The window manager frames the window before it shows it: the first exposure of the
            // native window finds the frame.
            placement_.Moved();
        }
        return false;
    }

private:
    void WatchNativeWindow() {
        if (QWindow* native = placement_.window_.windowHandle()) {
            native->installEventFilter(this);
        }
    }

    Placement& placement_;
};

// A window manager asked for a frame works it out, and only then frames the window as it is
// shown: a frame known from the owner's last window spares it that. The questions about the
// window manager are asked for the owner alone.
Placement::Placement(QWidget& window, std::function<Placement*()> owner)
    : window_(window),
      extents_(window, OwnersExtents(owner), !OwnersLastFrame(owner)),
      owner_(std::move(owner)) {
    framingBound_.setSingleShot(true);
    QObject::connect(&framingBound_, &QTimer::timeout, &later_,
                     [this] { Apply(placing::FramingOver{}); });
    route_ = std::make_unique<Route>(*this);
}

QMargins Placement::FrameMargins() {
    if (window_.isVisible() && window_.windowHandle() != nullptr) {
        return ToolkitFrame(window_);
    }
    return ToMargins(placing::AtScale(ToFrame(DeviceFrameMargins()), window_.devicePixelRatioF()));
}

QMargins Placement::DeviceFrameMargins() {
    // Decided once, so that every size and place worked out before the window is shown reckons
    // with the same frame. The window manager asked when the window was made has mostly answered
    // by now; where it has not, the frame counts as none until it does (Learnt).
    if (!state_.expected) {
        // Not asked, the window manager states a frame only once it has framed the window.
        placing::Decide decide;
        std::tie(decide.screenWidth, decide.screenHeight) =
            ScreenSize(window_, window_.devicePixelRatioF());
        if (extents_.Asked() || window_.isVisible()) {
            decide.stated = ToFrame(extents_.StatedNow());
        }
        if (!decide.stated && extents_.Stated()) {
            decide.ownersLast = ToFrame(OwnersLastFrame(owner_));
        }
        Apply(decide);
    }
    return ToMargins(*state_.expected);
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
    DeviceFrameMargins();
    Apply(placing::Place{edge == Qt::Horizontal, devicePosition});
}

void Placement::Show(std::function<void()> shown) {
    DeviceFrameMargins();
    shown_ = std::move(shown);
    Apply(placing::Show{extents_.Asked()});
}

void Placement::CancelShow() {
    shown_ = nullptr;
    Apply(placing::CancelShow{});
}

bool Placement::NativeEvent(const void* event) {
    if (IsReparentOf(event, window_)) {
        reparented_ = true;
    } else if (IsMapOf(event, window_) && !reparented_) {
        Apply(placing::MappedUnframed{});
    }
    extents_.Handle(event);
    if (placing::HidesConfigureNotices(state_) && extents_.IsConfigureNotice(event)) {
        return true;
    }
    if (extents_.IsStatement(event)) {
        // The frame is read from the server now. While the window takes its place, it is taken
        // once the events at hand are handled: the window is exposed and drawn meanwhile rather
        // than after a round trip. Once placed, what the window manager states serves only the
        // owner's next window, and is taken as this one goes (~Placement): nothing waits for it.
        extents_.StartReading();
        if (!finishQueued_ && (placing::WatchesFraming(state_) || state_.byOwnersLast)) {
            finishQueued_ = true;
            QMetaObject::invokeMethod(
                &later_,
                [this] {
                    finishQueued_ = false;
                    const std::optional<QMargins> stated = extents_.FinishReading();
                    if (placing::WatchesFraming(state_)) {
                        TakePlaceOnceFramed(stated);
                    }
                    if (stated) {
                        Apply(placing::Stated{ToFrame(*stated)});
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return false;
}

Placement::~Placement() {
    // A window closed before its frame was read still leaves the frame to its owner's next one.
    if (extents_.Reading()) {
        TellOwner(ToMargins(placing::Believed(state_, ToFrame(extents_.FinishReading()))));
    }
}

void Placement::Moved() {
    if (placing::WatchesFraming(state_)) {
        TakePlaceOnceFramed();
    }
}

void Placement::TakePlaceOnceFramed(std::optional<QMargins> statedNow) {
    if (!window_.isVisible() || window_.windowHandle() == nullptr) {
        return;
    }
    placing::Seen seen;
    // Asked in this order, each only where the one before allows: each is a round trip.
    seen.viewable = Viewable(window_);
    if (!seen.viewable) {
        return Apply(seen);
    }
    // The frame the window manager states, where it states frames: what the toolkit works out
    // before that, from the frame window, can differ from it (fluxbox). In device pixels.
    const qreal ratio = window_.devicePixelRatioF();
    if (!extents_.Stated()) {
        const QMargins frame = ToolkitFrame(window_);
        seen.frame = placing::Frame{qRound(frame.left() * ratio), qRound(frame.top() * ratio),
                                    qRound(frame.right() * ratio), qRound(frame.bottom() * ratio)};
    } else {
        seen.frame = ToFrame(statedNow ? statedNow : extents_.StatedNow());
    }
    if (!seen.frame || seen.frame->IsNull()) {
        return Apply(seen);
    }
    // Where the window manager put the window, which the toolkit may not have learnt yet.
    if (const std::optional<QPoint> client = DevicePosition(window_)) {
        seen.client = placing::Point{client->x(), client->y()};
        seen.toolkitAgrees =
            (window_.geometry().topLeft() * ratio - *client).manhattanLength() <= 2;
    }
    Apply(seen);
}

void Placement::TellOwner(std::optional<QMargins> stated) {
    if (!stated || !owner_) {
        return;
    }
    if (Placement* owner = owner_()) {
        owner->ownedFrame_ = stated;
    }
}

void Placement::Apply(const placing::Event& event) {
    placing::Result result = placing::Step(state_, event);
    state_ = result.state;
    const qreal ratio = window_.devicePixelRatioF();
    for (const placing::Action& action : result.actions) {
        if (const auto* move = std::get_if<placing::MoveNative>(&action)) {
            MoveInDevicePixels(window_, move->left, move->top);
        } else if (const auto* client = std::get_if<placing::MoveClient>(&action)) {
            QRect geometry = window_.geometry();
            if (client->left) {
                geometry.moveLeft(placing::ToScale(*client->left, ratio));
            }
            if (client->top) {
                geometry.moveTop(placing::ToScale(*client->top, ratio));
            }
            window_.setGeometry(geometry);
        } else if (const auto* by = std::get_if<placing::MoveBy>(&action)) {
            // Moved by its client area: the toolkit moving it by its corner may take the frame
            // for none.
            window_.setGeometry(window_.geometry().translated(
                QPoint(placing::ToScale(by->dx, ratio), placing::ToScale(by->dy, ratio))));
        } else if (const auto* map = std::get_if<placing::Map>(&action)) {
            if (map->keepCentre) {
                ShowCentredInFrame(window_);  // placed by its own edges, for want of the frame
                framingBound_.start(kFramingBound);
            } else {
                window_.QWidget::setVisible(true);
            }
        } else if (std::holds_alternative<placing::AwaitFrame>(action)) {
            extents_.Learn(
                [this](std::optional<QMargins> frame) { Apply(placing::Learnt{ToFrame(frame)}); });
        } else if (std::holds_alternative<placing::Shown>(action)) {
            if (std::function<void()> shown = std::move(shown_)) {
                shown_ = nullptr;
                shown();
            }
        } else if (const auto* tell = std::get_if<placing::TellOwner>(&action)) {
            TellOwner(ToMargins(tell->frame));
        }
    }
}

}  // namespace rudizer::x11
