#include "text.h"

namespace rudizer {

namespace {

// The code point that starts at text[i], and i moved past it; a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) {
        return static_cast<unsigned char>(text[at]);
    };
    const unsigned char lead = byte(i);
    int length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 1;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1F;
    }
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return value;
}

bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) ||    // Hebrew to Arabic Extended-A
           c == 0x200F ||                     // right-to-left mark
           c == 0x202B || c == 0x202E ||      // right-to-left embedding and override
           c == 0x2067 ||                     // right-to-left isolate
           (c >= 0xFB1D && c <= 0xFDFF) ||    // Hebrew and Arabic presentation forms
           (c >= 0xFE70 && c <= 0xFEFF) ||    // Arabic presentation forms B
           (c >= 0x10800 && c <= 0x10FFF) ||  // old right-to-left scripts
           (c >= 0x1E800 && c <= 0x1EFFF);    // Mende Kikakui, Adlam, Arabic mathematics
}

}  // namespace

bool HoldsRightToLeft(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (IsRightToLeft(NextCodePoint(text, i))) {
            return true;
        }
    }
    return false;
}

std::string Str(Integer n) {
    // Widen first so that the magnitude of the most negative value does not overflow.
    const int value = n;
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
