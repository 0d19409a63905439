/*
 * Builds text for the windows without any toolkit call. BreakLines fills each line greedily: it
 * adds a word at a time and lets the caller's measure judge the whole line so far, so the result
 * depends on that font's widths alone.
 */
#include "text.h"

namespace rudizer {

std::string Str(Integer n) {
    // Widen first so that the magnitude of the most negative value does not overflow.
    const int value = n;
    // The sign is added separately below, so -5 gives "-5" and 5 gives " 5".
    std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    bool started = false;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t space = text.find(' ', from);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        const std::string_view word = text.substr(from, end - from);
        // Steps past the space; after the last word this is size + 1, which ends the loop. Empty
        // text still gives one empty line.
        from = end + 1;
        if (!started) {
            line = word;
            started = true;
            continue;
        }
        // Two spaces in a row yield an empty word here, so "a  b" grows to "a " and then back to
        // "a  b".
        std::string candidate = line;
        candidate += ' ';
        candidate += word;
        if (measure(candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        lines.push_back(line);
        line = word;
    }
    if (started) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace rudizer
