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
                                    const std::function<int(std::string_view)>& measure,
                                    const EstimateWidth& estimate) {
    // Measuring each longer candidate lays the line out again and again; an estimate decides
    // wherever it stands clear of the width.
    const auto fits = [&](std::size_t from, std::size_t to) {
        if (estimate) {
            const double estimated = estimate(from, to);
            if (estimated <= width - kEstimateSlack) {
                return true;
            }
            if (estimated > width + kEstimateSlack) {
                return false;
            }
        }
        return measure(text.substr(from, to - from)) <= width;
    };
    std::vector<std::string> lines;
    bool started = false;
    std::size_t lineFrom = 0;  // the current line is the text from here to lineTo
    std::size_t lineTo = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t space = text.find(' ', from);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        const std::size_t wordFrom = from;
        from = end + 1;
        if (!started) {
            lineFrom = wordFrom;
            lineTo = end;
            started = true;
            continue;
        }
        // The line, the one space after it and the word are the text from the line's start to
        // the word's end.
        if (fits(lineFrom, end)) {
            lineTo = end;
            continue;
        }
        std::string_view line = text.substr(lineFrom, lineTo - lineFrom);
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        lineFrom = wordFrom;
        lineTo = end;
    }
    if (started) {
        lines.emplace_back(text.substr(lineFrom, lineTo - lineFrom));
    }
    return lines;
}

}  // namespace rudizer
