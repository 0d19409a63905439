#include "runtime/qt/drawn_frame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

QRect DrawnFrame::TitleBar(const QWidget& window) const {
    return QRect(margins_.left(), 0, window.width() - margins_.left() - margins_.right(),
                 margins_.top());
}

QRect DrawnFrame::IconBox(const QWidget& window) const {
    const QRect bar = TitleBar(window);
    const int side = std::min(16, bar.height());
    return QRect(bar.left() + 4, bar.top() + (bar.height() - side) / 2, side, side);
}

QRect DrawnFrame::CloseBox(const QWidget& window) const {
    const QRect bar = TitleBar(window);
    const int side = std::max(8, bar.height() - 10);
    return QRect(bar.right() - 3 - side, bar.top() + (bar.height() - side) / 2, side, side);
}

void DrawnFrame::Paint(QPainter& painter, const QWidget& window) const {
    // The colours of the toolkit's own frame around the main window, so that the two match.
    const QPalette& palette = window.palette();
    const QColor ink = window.isActiveWindow()
                           ? palette.color(QPalette::Active, QPalette::WindowText)
                           : palette.color(QPalette::Disabled, QPalette::WindowText);
    painter.fillRect(window.rect(), palette.color(QPalette::Active, QPalette::Base));
    painter.setPen(palette.color(QPalette::Active, QPalette::Mid));
    painter.drawRect(window.rect().adjusted(0, 0, -1, -1));

    const QRect icon = IconBox(window);
    window.windowIcon().paint(&painter, icon);

    const QRect close = CloseBox(window);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(close.topLeft() + QPoint(2, 2), close.bottomRight() - QPoint(2, 2));
    painter.drawLine(close.topRight() + QPoint(-2, 2), close.bottomLeft() + QPoint(2, -2));

    painter.setFont(window.font());
    const QRect text(icon.right() + 6, 0, close.left() - 6 - (icon.right() + 6), margins_.top());
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(window.windowTitle(), Qt::ElideRight, text.width()));
}

}  // namespace rudizer
