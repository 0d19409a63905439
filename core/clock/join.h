// The joining of the date-and-time line: the date text, four spaces, the time text. It works on
// texts that someone else has read from a clock and formatted; it reads no clock itself.
#pragma once

#include <string>
#include <string_view>

namespace rudizer {

inline constexpr std::string_view kDateTimeSeparator = "    ";

// The time of day in a line that holds right-to-left text stands between a first-strong isolate
// (U+2068) and its closing pop (U+2069): the bidirectional algorithm then keeps "11:51 AM"
// together as one piece, where it would otherwise carry the digits over to the date's side and
// leave the designator at the far end. Lines of left-to-right text stay as they are.
inline constexpr std::string_view kFirstStrongIsolate = "\u2068";
inline constexpr std::string_view kPopDirectionalIsolate = "\u2069";

std::string JoinDateTimeLine(std::string_view dateText, std::string_view timeText);

}  // namespace rudizer
