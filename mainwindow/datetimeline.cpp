/*
 * Makes the line from two clock readings, the date's first, each formatted before JoinDateTimeLine
 * puts them together.
 */
#include "mainwindow/datetimeline.h"

#include "core/clock/join.h"
#include "runtime/datetime.h"

namespace rudizer {

std::string DateTimeLine(const Clock& clock) {
    const std::string dateText = Format(Date(clock), NamedFormat::LongDate);
    const std::string timeText = Format(Time(clock), NamedFormat::MediumTime);
    return JoinDateTimeLine(dateText, timeText);
}

}  // namespace rudizer
