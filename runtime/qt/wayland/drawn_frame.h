// The frame a fixed window draws for itself where the toolkit would draw one of its own: on a
// Wayland compositor that leaves decorations to its clients. The toolkit's frame there always
// offers minimise and maximise boxes, which a window that cannot be resized must not show. This
// one looks as the toolkit's does, in its colours, corners, sizes and font, and holds the window's
// icon with the window menu, the title and a close box, within a border as wide as the toolkit's.
// It says where its parts lie and paints them; the window it belongs to lays its content inside
// it, and a DrawnFrameActions installed on the window paints it and acts on the clicks.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QtGlobal>

class QMenu;
class QPainter;
class QWidget;

namespace rudizer {

class DrawnFrame {
public:
    // The frame a fixed window that belongs to owner draws, if the toolkit frames owner itself.
    static bool WantedBeside(const QWidget* owner);

    explicit DrawnFrame(QMargins margins) : margins_(margins) {}
    // As wide as the toolkit's frame around owner.
    static DrawnFrame Like(const QWidget& owner);

    QMargins Margins() const { return margins_; }
    QRect TitleBar(const QWidget& window) const;
    QRect IconBox(const QWidget& window) const;
    QRect CloseBox(const QWidget& window) const;

    void Paint(QPainter& painter, const QWidget& window) const;

private:
    QRectF DeviceIconBox(const QWidget& window) const;
    QRectF DeviceCloseBox(const QWidget& window) const;
    static QRect ToLogical(const QWidget& window, const QRectF& device);

    // In device pixels, as the toolkit's frame has them.
    static constexpr int kSpacing = 5;
    static constexpr int kIconSide = 22;
    static constexpr int kCloseSide = 18;
    static constexpr int kCloseRightMargin = 8;
    static constexpr int kTitlePixels = 14;
    static constexpr qreal kCornerRadius = 3;

    QMargins margins_;
};

// The drawn frame at work on its window, as the toolkit's frame would be: painted under the
// window's content, repainted as the window becomes active or inactive, the close box closing the
// window on release, the icon opening the window menu, and the rest of the title bar moving the
// window. It belongs to the window, which it watches through an event filter.
class DrawnFrameActions final : public QObject {
public:
    DrawnFrameActions(QWidget& window, DrawnFrame frame);
    const DrawnFrame& Frame() const { return frame_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Pressed(const QPoint& at);
    bool Released(const QPoint& at);

    QWidget& window_;
    DrawnFrame frame_;
    bool closePressed_ = false;
    QMenu* windowMenu_ = nullptr;  // made at its first opening; the window's
};

}  // namespace rudizer
