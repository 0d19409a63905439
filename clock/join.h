// The joining of the date-and-time line: the date text, four spaces, the time text. It works on
// texts that someone else has read from a clock and formatted; it reads no clock itself.
#pragma once

#include <string>
#include <string_view>

namespace rudizer {

inline constexpr std::string_view kDateTimeSeparator = "    ";

std::string JoinDateTimeLine(std::string_view dateText, std::string_view timeText);

}  // namespace rudizer
