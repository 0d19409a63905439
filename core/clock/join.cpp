/*
 * Builds the line in one string, wrapping only the time text in isolate marks when either text
 * holds right-to-left characters.
 */
#include "join.h"

#include "core/base/text.h"

namespace rudizer {

std::string JoinDateTimeLine(std::string_view dateText, std::string_view timeText) {
    const bool isolate = HoldsRightToLeft(dateText) || HoldsRightToLeft(timeText);
    std::string line;
    // Room for both marks is reserved even when they are left out.
    line.reserve(dateText.size() + kDateTimeSeparator.size() + timeText.size() +
                 kFirstStrongIsolate.size() + kPopDirectionalIsolate.size());
    line.append(dateText).append(kDateTimeSeparator);
    if (isolate) {
        line.append(kFirstStrongIsolate).append(timeText).append(kPopDirectionalIsolate);
    } else {
        line.append(timeText);
    }
    return line;
}

}  // namespace rudizer
