// Test helpers for the window tests: the program as the application builds it, with a clock
// the test sets, and a label's ink as drawn.
#pragma once

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintDevice>
#include <QString>
#include <QWidget>
#include <utility>

#include "app/project.h"
#include "bench/memory.h"
#include "runtime/qt/window.h"
#include "tests/fakeclock.h"

namespace rudizer {

struct TestProgram {
    explicit TestProgram(QDateTime now = QDateTime(QDate(2002, 8, 20), QTime(22, 36)))
        : clock(std::move(now)), project(clock) {}

    Form1& main() { return project.MainWindow(); }

    // The three digit fields as they read, "00:00:00".
    QString Shown() {
        return QString::fromStdString(main().Label1.Caption() + ':' + main().Label2.Caption() +
                                      ':' + main().Label3.Caption());
    }

    FakeClock clock;
    Project project;
};

// What a widget really shows, in device pixels, as far as it lies inside its window: the
// window's backing store once the repaints asked for so far have been made. QWidget::grab() would
// paint the widget afresh and so show a change that was never asked to be repainted.
inline QImage Painted(QWidget& widget) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QWidget* window = widget.window();
    QBackingStore* store = window->backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) {
        qFatal("the window's backing store is not an image");
    }
    const qreal scale = window->devicePixelRatioF();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    const QImage& shown = *static_cast<const QImage*>(device);
    // What lies outside the window is not shown.
    return shown.copy(QRect(at * scale, widget.size() * scale) & shown.rect());
}

// The first and last columns, in device pixels, in which a label's first line of text has ink;
// right is -1 where it has none.
inline std::pair<int, int> InkColumns(FormLabel& label) {
    const QImage image = Painted(label);
    const int rows = qMin(int(label.LineHeight() * label.devicePixelRatioF()), image.height());
    int left = image.width(), right = -1;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != label.BackColor()) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

}  // namespace rudizer
