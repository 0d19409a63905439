// The plain-text half of the runtime library: the Integer type that flags and counts use, the
// number-to-text conversion Str and the space trimming Trim. It knows nothing of windows, clocks
// or locales; those live in the toolkit half of the runtime (datetime.h, form.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rudizer {

// A 16-bit signed count or flag. A flag is -1 for true and 0 for false.
using Integer = std::int16_t;
inline constexpr Integer kTrue = -1;
inline constexpr Integer kFalse = 0;

// The decimal text of n with a leading space for zero and positive numbers and a leading minus
// sign for negative ones; never any leading zeros.
std::string Str(Integer n);

// The text without its leading and trailing space characters; other white space stays.
std::string Trim(std::string_view text);

}  // namespace rudizer
