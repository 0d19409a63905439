#include "runtime/qt/wayland/drawn_frame.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>
#include <QWindow>

namespace rudizer {

bool DrawnFrame::WantedBeside(const QWidget* owner) {
    if (owner == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return false;
    }
    // Frame margins on Wayland are the toolkit's own decoration: a compositor that draws frames
    // leaves the toolkit none.
    const QWindow* window = owner->windowHandle();
    return window != nullptr && !window->frameMargins().isNull();
}

DrawnFrame DrawnFrame::Like(const QWidget& owner) {
    return DrawnFrame(owner.windowHandle()->frameMargins());
}

// The toolkit's frame is drawn in device pixels whatever the scale: its icon 22 pixels square, 5
// pixels in from the border, its close box 18 pixels square, 8 pixels in from the right edge and
// centred in the title bar, its title 14 pixels high. The parts here lie where its own would.
QRect DrawnFrame::TitleBar(const QWidget& window) const {
    return QRect(margins_.left(), 0, window.width() - margins_.left() - margins_.right(),
                 margins_.top());
}

QRect DrawnFrame::IconBox(const QWidget& window) const {
    return ToLogical(window, DeviceIconBox(window));
}

QRect DrawnFrame::CloseBox(const QWidget& window) const {
    return ToLogical(window, DeviceCloseBox(window));
}

QRectF DrawnFrame::DeviceIconBox(const QWidget& window) const {
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(margins_.left() * ratio + kSpacing, 4, kIconSide, kIconSide);
}

QRectF DrawnFrame::DeviceCloseBox(const QWidget& window) const {
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(window.width() * ratio - kCloseSide - kCloseRightMargin,
                  (margins_.top() * ratio - kCloseSide) / 2, kCloseSide, kCloseSide);
}

QRect DrawnFrame::ToLogical(const QWidget& window, const QRectF& device) {
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
}

void DrawnFrame::Paint(QPainter& painter, const QWidget& window) const {
    // The toolkit's own frame around the main window, drawn the same way so that the two match:
    // the window's colour over the whole frame, its corners rounded, and only the ink greyed
    // while the window is inactive.
    const QPalette palette;
    const QColor ink = window.isActiveWindow()
                           ? palette.color(QPalette::Active, QPalette::WindowText)
                           : palette.color(QPalette::Disabled, QPalette::WindowText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qreal ratio = window.devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const QSizeF surface = QSizeF(window.size()) * ratio;
    const qreal barHeight = margins_.top() * ratio;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(), surface), kCornerRadius, kCornerRadius);
    painter.fillPath(outline, palette.color(QPalette::Active, QPalette::Window));

    const QRectF icon = DeviceIconBox(window);
    const QPixmap picture = window.windowIcon().pixmap(QSize(128, 128));
    if (!picture.isNull()) {
        painter.drawPixmap(
            icon,
            picture.scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            QRectF(0, 0, kIconSide, kIconSide));
    }

    // The title is centred over the whole title bar, between the icon and the close box. The
    // toolkit centres its title by its size in the title's own font from its frame's second
    // painting on, as soon as the window has been made active once; only its first painting
    // measures the title in the application's font, which puts it a pixel or so lower.
    const QRectF close = DeviceCloseBox(window);
    QFont font = painter.font();
    font.setPixelSize(kTitlePixels);
    QStaticText title(window.windowTitle());
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    title.setTextOption(option);
    title.prepare(QTransform(), font);
    const QSizeF size = title.size();
    painter.save();
    painter.setClipRect(
        QRectF(QPointF(icon.right() + kSpacing, 0), QPointF(close.left() - kSpacing, barHeight)));
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawStaticText(QPoint(static_cast<int>((surface.width() - size.width()) / 2),
                                  static_cast<int>((barHeight - size.height()) / 2)),
                           title);
    painter.restore();

    const qreal cross = close.height() / 2.3;
    const QRectF glyph(close.center() - QPointF(cross / 2, cross / 2), QSizeF(cross, cross));
    QPen pen(ink);
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawLine(glyph.topLeft(), glyph.bottomRight());
    painter.drawLine(glyph.bottomLeft(), glyph.topRight());
    painter.restore();
}

DrawnFrameActions::DrawnFrameActions(QWidget& window, DrawnFrame frame)
    : QObject(&window), window_(window), frame_(frame) {
    window.installEventFilter(this);
}

bool DrawnFrameActions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Paint: {
            // Painted before the window's own painting and its children's, which lie inside it.
            QPainter painter(&window_);
            frame_.Paint(painter, window_);
            return false;
        }
        case QEvent::ActivationChange:
            window_.update(QRegion(window_.rect()) -
                           QRegion(window_.rect().marginsRemoved(frame_.Margins())));
            return false;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            return press->button() == Qt::LeftButton && Pressed(press->position().toPoint());
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            return release->button() == Qt::LeftButton && Released(release->position().toPoint());
        }
        default:
            return false;
    }
}

bool DrawnFrameActions::Pressed(const QPoint& at) {
    closePressed_ = frame_.CloseBox(window_).contains(at);
    if (closePressed_) {
        return true;
    }
    if (frame_.IconBox(window_).contains(at)) {
        if (windowMenu_ == nullptr) {
            windowMenu_ = new QMenu(&window_);
            windowMenu_->addAction(QObject::tr("Close"), &window_, &QWidget::close);
        }
        windowMenu_->popup(window_.mapToGlobal(QPoint(0, frame_.Margins().top())));
        return true;
    }
    if (frame_.TitleBar(window_).contains(at) && window_.windowHandle() != nullptr) {
        window_.windowHandle()->startSystemMove();
    }
    return true;
}

bool DrawnFrameActions::Released(const QPoint& at) {
    if (!closePressed_) {
        return false;
    }
    closePressed_ = false;
    if (frame_.CloseBox(window_).contains(at)) {
        window_.close();
    }
    return true;
}

}  // namespace rudizer
