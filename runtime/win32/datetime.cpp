#include "runtime/datetime.h"

#include "runtime/win32/win32.h"

namespace rudizer {

namespace {

// Day zero of the runtime's date values, which a bare time of day stands on.
constexpr SYSTEMTIME kDayZero{1899, 12, 6, 30, 0, 0, 0, 0};

// The user's short time format made a 12-hour clock of hours and minutes, whatever clock the
// user prefers: the user's separator and AM or PM text, the latter where the user's format puts
// it, or, where it has none, on the side the user's settings give.
std::wstring MediumTimePicture() {
    wchar_t user[80] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTTIME, user, 80) == 0) {
        return L"h:mm tt";
    }
    std::wstring picture;
    bool designator = false;
    const std::wstring shortTime(user);
    for (std::size_t i = 0; i < shortTime.size();) {
        const wchar_t c = shortTime[i];
        std::size_t run = i;
        while (run < shortTime.size() && shortTime[run] == c) {
            ++run;
        }
        if (c == L'\'') {  // a quoted literal, kept as it is
            const std::size_t close = shortTime.find(L'\'', i + 1);
            const std::size_t end = close == std::wstring::npos ? shortTime.size() : close + 1;
            picture += shortTime.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == L'H' || c == L'h') {
            picture += L'h';
        } else if (c == L't') {
            picture += L"tt";
            designator = true;
        } else if (c == L's') {
            // No seconds, nor the separator before them.
            while (!picture.empty() && picture.back() != L'm') {
                picture.pop_back();
            }
        } else {
            picture += shortTime.substr(i, run - i);
        }
        i = run;
    }
    if (!designator) {
        wchar_t side[4] = {};
        const bool before =
            GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITIMEMARKPOSN, side, 4) != 0 &&
            side[0] == L'1';
        picture = before ? L"tt " + picture : picture + L" tt";
    }
    return picture;
}

std::string Formatted(const SYSTEMTIME& value, NamedFormat name) {
    wchar_t text[128] = {};
    switch (name) {
        case NamedFormat::LongDate:
            GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &value, nullptr, text, 128,
                            nullptr);
            break;
        case NamedFormat::MediumTime:
            GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &value, MediumTimePicture().c_str(), text,
                            128);
            break;
    }
    // A locale without AM and PM texts leaves a space where they would stand.
    std::wstring formatted(text);
    while (!formatted.empty() && formatted.back() == L' ') {
        formatted.pop_back();
    }
    while (!formatted.empty() && formatted.front() == L' ') {
        formatted.erase(formatted.begin());
    }
    return Narrow(formatted);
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
