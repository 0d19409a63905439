#include "join.h"

namespace rudizer {

std::string JoinDateTimeLine(std::string_view dateText, std::string_view timeText) {
    std::string line;
    line.reserve(dateText.size() + kDateTimeSeparator.size() + timeText.size());
    line.append(dateText).append(kDateTimeSeparator).append(timeText);
    return line;
}

}  // namespace rudizer
