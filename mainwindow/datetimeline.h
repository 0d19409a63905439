// The date-and-time line as the main window shows it: it reads the date and then the time of day
// from a clock, formats them in the user's locale and joins them. Writing it to a label is left
// to the window.
#pragma once

#include <string>

namespace rudizer {

class Clock;

// UTF-8 text.
std::string DateTimeLine(const Clock& clock);

}  // namespace rudizer
