/*
 * Paints the client area, back colour first and picture over it; the fill must cover everything
 * because the opaque attribute stops the toolkit clearing beforehand.
 */
#include "runtime/qt/client.h"

#include <QPainter>

namespace rudizer {

FormClient::FormClient(QColor back, QPixmap picture, QWidget* parent)
    : QWidget(parent), back_(back), picture_(std::move(picture)) {
    setObjectName(QStringLiteral("client"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    if (!picture_.isNull()) {
        // Sized in device-independent pixels: 200 pixels at ratio 2 cover 100.
        painter.drawPixmap(QRect(QPoint(0, 0), picture_.deviceIndependentSize().toSize()),
                           picture_);
    }
}

}  // namespace rudizer
