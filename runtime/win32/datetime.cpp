#include "runtime/datetime.h"

#include "runtime/win32/win32.h"

namespace rudizer {

namespace {

// Day zero of the runtime's date values, which a bare time of day stands on.
constexpr SYSTEMTIME kDayZero{1899, 12, 6, 30, 0, 0, 0, 0};

std::string Formatted(const SYSTEMTIME& value, NamedFormat name) {
    wchar_t text[128] = {};
    switch (name) {
        case NamedFormat::LongDate:
            GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &value, nullptr, text, 128,
                            nullptr);
            break;
        case NamedFormat::MediumTime:
            // Hours and minutes on a 12-hour clock with the locale's AM or PM text, whatever
            // clock the locale prefers.
            GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &value, L"h:mm tt", text, 128);
            break;
    }
    return Narrow(text);
}

}  // namespace

LocalDateTime SystemClock::Now() const {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {{now.wYear, now.wMonth, now.wDay}, {now.wHour, now.wMinute, now.wSecond}};
}

std::string Format(const CalendarDate& date, NamedFormat name) {
    SYSTEMTIME value = kDayZero;
    value.wYear = static_cast<WORD>(date.year);
    value.wMonth = static_cast<WORD>(date.month);
    value.wDay = static_cast<WORD>(date.day);
    // The weekday follows from the date.
    FILETIME file;
    if (SystemTimeToFileTime(&value, &file)) {
        FileTimeToSystemTime(&file, &value);
    }
    return Formatted(value, name);
}

std::string Format(const TimeOfDay& time, NamedFormat name) {
    SYSTEMTIME value = kDayZero;
    value.wHour = static_cast<WORD>(time.hour);
    value.wMinute = static_cast<WORD>(time.minute);
    value.wSecond = static_cast<WORD>(time.second);
    return Formatted(value, name);
}

}  // namespace rudizer
