// The clock and the named date and time formats of the runtime library. A Clock can be replaced
// in tests; SystemClock reads the local time of the machine. Format writes a value in the user's
// locale, as the runtime in use knows it; the values themselves are plain numbers.
#pragma once

#include <string>

namespace rudizer {

struct CalendarDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

struct TimeOfDay {
    int hour;    // 0 to 23
    int minute;  // 0 to 59
    int second;  // 0 to 59
    bool operator==(const TimeOfDay&) const = default;
};

struct LocalDateTime {
    CalendarDate date;
    TimeOfDay time;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    LocalDateTime Now() const override;
};

// The current date without a time of day, and the current time of day without a date. Each reads
// the clock once.
inline CalendarDate Date(const Clock& clock) {
    return clock.Now().date;
}
inline TimeOfDay Time(const Clock& clock) {
    return clock.Now().time;
}

enum class NamedFormat {
    LongDate,    // the locale's long date, weekday and month written out
    MediumTime,  // hours and minutes on a 12-hour clock with the locale's AM or PM text
};

// UTF-8 text in the user's locale. A date value stands for midnight of that day; a time value
// stands for that time on day zero.
std::string Format(const CalendarDate& date, NamedFormat name);
std::string Format(const TimeOfDay& time, NamedFormat name);

}  // namespace rudizer
