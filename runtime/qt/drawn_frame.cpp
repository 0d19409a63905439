#include "runtime/qt/drawn_frame.h"

#include <QGuiApplication>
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

// The parts lie where the toolkit's frame puts its own: the icon 22 pixels square, 5 pixels in
// from the border; the close box 18 pixels square, 8 pixels in from the right edge, centred in
// the title bar.
QRect DrawnFrame::TitleBar(const QWidget& window) const {
    return QRect(margins_.left(), 0, window.width() - margins_.left() - margins_.right(),
                 margins_.top());
}

QRect DrawnFrame::IconBox(const QWidget&) const {
    return QRect(margins_.left() + kSpacing, 4, kIconSide, kIconSide);
}

QRect DrawnFrame::CloseBox(const QWidget& window) const {
    return QRect(window.width() - kCloseSide - kCloseRightMargin, (margins_.top() - kCloseSide) / 2,
                 kCloseSide, kCloseSide);
}

void DrawnFrame::Paint(QPainter& painter, const QWidget& window) const {
    // The toolkit's own frame around the main window, drawn the same way so that the two match:
    // the window's colour over the whole frame, its corners rounded, and only the ink greyed
    // while the window is inactive.
    const QPalette palette;
    const QColor ink = window.isActiveWindow()
                           ? palette.color(QPalette::Active, QPalette::WindowText)
                           : palette.color(QPalette::Disabled, QPalette::WindowText);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(window.rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(outline, palette.color(QPalette::Active, QPalette::Window));

    const QRect icon = IconBox(window);
    const QPixmap picture = window.windowIcon().pixmap(QSize(128, 128));
    if (!picture.isNull()) {
        painter.drawPixmap(
            icon, picture.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    // The title is centred over the whole title bar, at the size of the toolkit's frame, between
    // the icon and the close box.
    QStaticText title(window.windowTitle());
    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::NoWrap);
    title.setTextOption(option);
    title.prepare();
    const QSizeF size = title.size();
    const int width = window.width();
    painter.save();
    painter.setClipRect(QRect(QPoint(icon.right() + 1 + kSpacing, 0),
                              QPoint(CloseBox(window).left() - kSpacing, margins_.top() - 1)));
    painter.setPen(ink);
    QFont font = painter.font();
    font.setPixelSize(kTitlePixels);
    painter.setFont(font);
    painter.drawStaticText(QPoint(static_cast<int>((width - size.width()) / 2),
                                  static_cast<int>((margins_.top() - size.height()) / 2)),
                           title);
    painter.restore();

    const QRectF close = CloseBox(window);
    const qreal cross = close.height() / 2.3;
    const QRectF glyph(close.center() - QPointF(cross / 2, cross / 2), QSizeF(cross, cross));
    QPen pen(ink);
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawLine(glyph.topLeft(), glyph.bottomRight());
    painter.drawLine(glyph.bottomLeft(), glyph.topRight());
}

}  // namespace rudizer
