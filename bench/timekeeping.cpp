// When the counted ticks of the real main window arrive, against the monotonic clock:
//   timekeeping <seconds> [<stall at second>]
// starts the program's own windows, presses START, and records every tick that counts, as the
// toolkit delivers it, for the given time. With a stall second, the event loop is held up for
// 3.5 s at that point of the run. Prints one line a tick ("tick k, ms since the first, deviation
// from first + (k-1) s, seconds shown") and a summary.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/project.h"
#include "runtime/qt/application.h"
#include "runtime/qt/window.h"

using namespace rudizer;

namespace {

struct Tick {
    double ms;  // since the first counted tick
    int shown;  // the count in seconds after the tick
};

int Seconds(const CounterState& s) {
    return s.Hours * 3600 + s.Minutes * 60 + s.Seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrepareToolkit(app, kProject);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
    const double stallAt = argc > 2 ? std::atof(argv[2]) : -1;
    const SystemClock clock;
    Project project(clock);
    project.Start();
    Form1& form = project.MainWindow();

    using Steady = std::chrono::steady_clock;
    Steady::time_point first{};
    std::vector<Tick> ticks;
    std::vector<double> apartMs;  // how far the date-and-time refresh falls from the tick
    Steady::time_point lastTick{};
    QObject::connect(&Native(form.Timer1), &FormTimer::Tick, &Native(form), [&] {
        if (form.Counter().Running != kTrue) {
            return;
        }
        const auto now = Steady::now();
        if (ticks.empty()) {
            first = now;
        }
        lastTick = now;
        ticks.push_back({std::chrono::duration<double, std::milli>(now - first).count(),
                         Seconds(form.Counter())});
        if (ticks.back().ms >= seconds * 1000) {
            QCoreApplication::quit();
        }
    });
    QObject::connect(&Native(form.Timer2), &FormTimer::Tick, &Native(form), [&] {
        if (!ticks.empty()) {
            apartMs.push_back(
                std::chrono::duration<double, std::milli>(Steady::now() - lastTick).count());
        }
    });
    QTimer::singleShot(1500, &Native(form), [&] { Native(form.Command1).click(); });
    if (stallAt >= 0) {
        QTimer::singleShot(int(1500 + stallAt * 1000 + 500), &Native(form),
                           [] { std::this_thread::sleep_for(std::chrono::milliseconds(3500)); });
    }
    QApplication::exec();

    // A tick on time lies within a quarter second of its whole second; one further off came late
    // after a stall. Lost seconds are the whole seconds the run lasted less the ticks counted.
    double worst = 0, earliest = 0;
    int late = 0, bursts = 0;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const double deviation = ticks[k].ms - std::round(ticks[k].ms / 1000.0) * 1000.0;
        if (std::abs(deviation) < 250) {
            worst = std::max(worst, std::abs(deviation));
            earliest = std::min(earliest, deviation);
        } else {
            ++late;
        }
        if (k > 0 && ticks[k].ms - ticks[k - 1].ms < 50) {
            ++bursts;
        }
        std::printf("tick %zu %.3f %+.3f %d\n", k + 1, ticks[k].ms, deviation, ticks[k].shown);
    }
    const long elapsed = ticks.empty() ? 0 : std::lround(std::floor(ticks.back().ms / 1000.0)) + 1;
    const bool countsEachTickOnce =
        !ticks.empty() && ticks.back().shown - ticks.front().shown == int(ticks.size()) - 1;
    double apart = 0;
    for (double a : apartMs) {
        apart = std::max(apart, a);
    }
    std::printf(
        "summary ticks=%zu on_time_worst_ms=%.3f on_time_earliest_ms=%.3f late_ticks=%d "
        "bursts=%d seconds_lost=%ld each_tick_counted_once=%s refresh_after_tick_max_ms=%.3f\n",
        ticks.size(), worst, earliest, late, bursts, elapsed - long(ticks.size()),
        countsEachTickOnce ? "yes" : "no", apart);
    return 0;
}
