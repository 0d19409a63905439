/*
 * Turns dates and times into text in a locale's style, and converts between the runtime's plain
 * date and time structs and the toolkit's types. The public Format overloads widen a bare date or
 * time to a full QDateTime, so one private Format can choose the style for both. Those taking
 * runtime values use the default QLocale and return UTF-8.
 */
#include "runtime/qt/datetime.h"

#include <QDateTime>

#include "runtime/qt/convert.h"

namespace rudizer {

namespace {

// Day zero of the runtime's date values, which a bare time of day stands on.
constexpr int kDayZeroYear = 1899;
constexpr int kDayZeroMonth = 12;
constexpr int kDayZeroDay = 30;

// Hours and minutes on a 12-hour clock whatever clock the locale prefers, keeping the locale's
// own separator between them, its own AM and PM texts and, where its short time shows one, the
// side its AM/PM text stands on.
QString MediumTime(const QTime& time, const QLocale& locale) {
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    const auto isHour = [](QChar c) {
        return c == QLatin1Char('H') || c == QLatin1Char('h');
    };
    qsizetype hour = 0;
    while (hour < shortFormat.size() && !isHour(shortFormat[hour])) {
        ++hour;
    }
    qsizetype i = hour;
    while (i < shortFormat.size() && isHour(shortFormat[i])) {
        ++i;
    }
    QString separator;
    // Quotes are dropped but the text inside them is kept, so "HH:mm" gives ":" and "HH'h'mm"
    // gives "h".
    for (; i < shortFormat.size() && shortFormat[i] != QLatin1Char('m'); ++i) {
        if (shortFormat[i] != QLatin1Char('\'')) {
            separator += shortFormat[i];
        }
    }
    // With no hour field or no minute field after it, what was collected is not a separator.
    if (separator.isEmpty() || i == shortFormat.size()) {
        separator = QStringLiteral(":");
    }
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString minutes = locale.toString(time.minute());
    if (time.minute() < 10) {
        minutes.prepend(locale.zeroDigit());
    }
    const QString clock = locale.toString(hour12) + separator + minutes;
    const QString designator = time.hour() < 12 ? locale.amText() : locale.pmText();
    // In "h:mm AP" the marker is at 5 and the hour at 0, so the text goes last; a format without a
    // marker gives -1 and does the same.
    const qsizetype designatorAt = shortFormat.indexOf(QLatin1Char('a'), 0, Qt::CaseInsensitive);
    if (designatorAt >= 0 && designatorAt < hour) {
        return designator + QLatin1Char(' ') + clock;
    }
    return clock + QLatin1Char(' ') + designator;
}

QString Format(const QDateTime& value, NamedFormat name, const QLocale& locale) {
    switch (name) {
        case NamedFormat::LongDate:
            return locale.toString(value.date(), QLocale::LongFormat);
        case NamedFormat::MediumTime:
            return MediumTime(value.time(), locale);
    }
    // A name without a case above yields a null string.
    return {};
}

}  // namespace

QDate ToQDate(const CalendarDate& d) {
    return QDate(d.year, d.month, d.day);
}

QTime ToQTime(const TimeOfDay& t) {
    return QTime(t.hour, t.minute, t.second);
}

LocalDateTime ToLocalDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    // Milliseconds are dropped.
    return {{d.year(), d.month(), d.day()}, {t.hour(), t.minute(), t.second()}};
}

LocalDateTime SystemClock::Now() const {
    return ToLocalDateTime(QDateTime::currentDateTime());
}

QString Format(const QDate& date, NamedFormat name, const QLocale& locale) {
    // Asked for a time, a bare date shows midnight, as hour 12 with the AM text.
    return Format(QDateTime(date, QTime(0, 0)), name, locale);
}

QString Format(const QTime& time, NamedFormat name, const QLocale& locale) {
    return Format(QDateTime(QDate(kDayZeroYear, kDayZeroMonth, kDayZeroDay), time), name, locale);
}

std::string Format(const CalendarDate& date, NamedFormat name) {
    return Format(ToQDate(date), name, QLocale()).toStdString();
}

std::string Format(const TimeOfDay& time, NamedFormat name) {
    return Format(ToQTime(time), name, QLocale()).toStdString();
}

}  // namespace rudizer
