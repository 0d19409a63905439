/*
 * Formats a clock's date and time as Qt strings and joins them as UTF-8.
 */
#include "datetimeline.h"

#include "clock/join.h"
#include "runtime/datetime.h"

namespace rudizer {

QString DateTimeLine(const Clock& clock, const QLocale& locale) {
    const QString dateText = Format(Date(clock), NamedFormat::LongDate, locale);
    const QString timeText = Format(Time(clock), NamedFormat::MediumTime, locale);
    // The join decodes UTF-8 to find right-to-left text, and toStdString supplies it.
    return QString::fromStdString(JoinDateTimeLine(dateText.toStdString(), timeText.toStdString()));
}

}  // namespace rudizer
