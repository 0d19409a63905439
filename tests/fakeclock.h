// A clock that shows what the test sets, in the toolkit's date-time values.
#pragma once

#include <QDateTime>

#include "runtime/qt/datetime.h"

namespace rudizer {

class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2002, 8, 20), QTime(22, 36)))
        : now_(std::move(now)) {}
    LocalDateTime Now() const override { return ToLocalDateTime(now_); }
    void Set(QDateTime now) { now_ = std::move(now); }

private:
    QDateTime now_;
};

}  // namespace rudizer
