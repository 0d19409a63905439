// Test helpers for the window tests: the program as the application builds it, with a clock
// the test sets, and a label's ink as drawn.
#pragma once

#include <QImage>
#include <QString>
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

// The first and last columns, in device pixels, in which a label's first line of text has ink;
// right is -1 where it has none.
inline std::pair<int, int> InkColumns(FormLabel& label) {
    const QImage image = label.grab().toImage();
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
