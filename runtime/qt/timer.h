// A window's timer. Ticks that fell due while the event loop was held up come in a burst when
// it runs again, one right after the other; they are merged into the first, which comes late, so
// that no missed tick is made up. Tick is never raised twice within a twentieth of an interval,
// which ticks on time never come within. What a tick does is left to its handler.
#pragma once

#include <QTimer>
#include <chrono>

namespace rudizer {

class FormTimer final : public QTimer {
    Q_OBJECT

public:
    explicit FormTimer(QObject* parent);

signals:
    void Tick();

private:
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace rudizer
