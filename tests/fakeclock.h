#pragma once

#include "runtime/datetime.h"

namespace rudizer {

// A clock that shows what the test sets.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2002, 8, 20), QTime(22, 36)))
        : now_(std::move(now)) {}
    QDateTime Now() const override { return now_; }
    void Set(QDateTime now) { now_ = std::move(now); }

private:
    QDateTime now_;
};

}  // namespace rudizer
