// Resident memory of the real main window after 100 and after 100000 driven ticks of both
// timers, with the window drawn every 100 ticks. Prints both figures in KiB and their difference.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "app/project.h"
#include "bench/memory.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"

using namespace rudizer;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareToolkit(app, kProject);
    const SystemClock clock;
    Project project(clock);
    project.Start();
    Form1& form = project.MainWindow();
    Native(form.Timer1).stop();
    Native(form.Timer2).stop();
    form.Command1_Click();
    long after100 = 0;
    for (int i = 1; i <= 100000; ++i) {
        form.Timer1_Timer();
        form.Timer2_Timer();
        if (i % 100 == 0) {
            QCoreApplication::processEvents();
        }
        if (i == 100) {
            after100 = ResidentKiB();
        }
    }
    const long after100000 = ResidentKiB();
    std::printf("rss_after_100_kib=%ld rss_after_100000_kib=%ld growth_kib=%ld count=%d:%d:%d\n",
                after100, after100000, after100000 - after100, form.Counter().Hours,
                form.Counter().Minutes, form.Counter().Seconds);
    return 0;
}
