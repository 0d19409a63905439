#include "text.h"

namespace rudizer {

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

}  // namespace rudizer
