// The runtime's dates, times and named formats in the toolkit's types, for the tests that set a
// locale of their own and a clock from the toolkit's date-time values.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include "runtime/datetime.h"

namespace rudizer {

QDate ToQDate(const CalendarDate& date);
QTime ToQTime(const TimeOfDay& time);
LocalDateTime ToLocalDateTime(const QDateTime& value);

QString Format(const QDate& date, NamedFormat name, const QLocale& locale);
QString Format(const QTime& time, NamedFormat name, const QLocale& locale);

}  // namespace rudizer
