// The date-and-time line as the main window shows it: it reads the date and then the time of day
// from a clock, formats them in the user's locale and joins them. Writing it to a label is left
// to the window.
#pragma once

#include <QLocale>
#include <QString>

namespace rudizer {

class Clock;

QString DateTimeLine(const Clock& clock, const QLocale& locale = QLocale());

}  // namespace rudizer
