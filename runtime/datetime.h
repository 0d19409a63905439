// The clock and the named date and time formats of the runtime library. A Clock can be replaced
// in tests; SystemClock reads the local time of the machine.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

namespace rudizer {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// The current date without a time of day, and the current time of day without a date. Each reads
// the clock once.
QDate Date(const Clock& clock);
QTime Time(const Clock& clock);

enum class NamedFormat {
    LongDate,    // the locale's long date, weekday and month written out
    MediumTime,  // hours and minutes on a 12-hour clock with the locale's AM or PM text
};

// A date value stands for midnight of that day; a time value stands for that time on day zero.
QString Format(const QDate& date, NamedFormat name, const QLocale& locale = QLocale());
QString Format(const QTime& time, NamedFormat name, const QLocale& locale = QLocale());

}  // namespace rudizer
