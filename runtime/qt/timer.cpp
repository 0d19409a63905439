/*
 * Raises Tick on a timeout unless the last Tick was under a twentieth of the interval ago, 50 ms
 * for 1000 ms.
 */
#include "runtime/qt/timer.h"

namespace rudizer {

FormTimer::FormTimer(QObject* parent) : QTimer(parent) {
    connect(this, &QTimer::timeout, this, [this] {
        const auto now = std::chrono::steady_clock::now();
        if (last_ != std::chrono::steady_clock::time_point{} &&
            now - last_ < std::chrono::milliseconds(interval()) / 20) {
            return;
        }
        last_ = now;
        emit Tick();
    });
}

}  // namespace rudizer
