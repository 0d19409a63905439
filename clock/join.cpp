#include "join.h"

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

std::string JoinDateTimeLine(std::string_view dateText, std::string_view timeText) {
    const bool isolate = HoldsRightToLeft(dateText) || HoldsRightToLeft(timeText);
    std::string line;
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
