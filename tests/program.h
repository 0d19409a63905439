// Test helpers for the window tests: the program as the application builds it, with a clock
// the test sets, and the resident memory of the test process.
#pragma once

#include <unistd.h>
#include <QFile>
#include <QImage>
#include <QString>
#include <utility>

#include "app/project.h"
#include "tests/fakeclock.h"

namespace rudizer {

struct TestProgram {
    explicit TestProgram(QDateTime now = QDateTime(QDate(2002, 8, 20), QTime(22, 36)))
        : clock(std::move(now)), project(clock) {}

    Form1& main() { return project.MainWindow(); }

    // The three digit fields as they read, "00:00:00".
    QString Shown() {
        return main().Label("Label1").Caption() + ':' + main().Label("Label2").Caption() + ':' +
               main().Label("Label3").Caption();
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

// The resident memory of this process in KiB, -1 where it cannot be read.
inline long ResidentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace rudizer
