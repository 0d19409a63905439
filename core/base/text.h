// The core's plain text: the Integer type that flags and counts use, the number-to-text
// conversion Str, the space trimming Trim, the finding of right-to-left text, the direction
// labels lay out their lines in and the breaking of a label's text into lines. It knows nothing
// of windows, clocks or locales; those live in the runtime layer (runtime/datetime.h,
// runtime/form.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The direction in which every label lays out each of its lines, whatever scripts the line
// holds: left to right, as the program has always drawn on Windows. A date line in a
// right-to-left locale then shows the date at the left and the time of day at the right, and each
// right-to-left run within the line still reads right to left. Each runtime maps it onto its
// toolkit's text drawing.
enum class LineDirection { LeftToRight, RightToLeft };
inline constexpr LineDirection kLineDirection = LineDirection::LeftToRight;

// Whether UTF-8 text holds a letter or mark of a right-to-left script (Hebrew, Arabic, Syriac,
// Thaana, N'Ko and the like) or a right-to-left control character.
bool HoldsRightToLeft(std::string_view text);

// A cheap width of the bytes from and to of a text, within kEstimateSlack pixels of what measuring
// them alone gives: for example read off the text laid out once as a whole, which differs from
// the part laid out alone only where the part's ends meet the rest.
using EstimateWidth = std::function<double(std::size_t from, std::size_t to)>;
inline constexpr double kEstimateSlack = 1.5;

// The lines a label shows UTF-8 text in, within width as measure gives widths: broken at single
// spaces, so that a run of spaces keeps its width inside a line; a word with no space to break at
// stays whole on its line; the spaces at a break belong to neither line. Where estimate is given,
// only a line whose estimate is within its slack of the width is measured.
std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure,
                                    const EstimateWidth& estimate = {});

}  // namespace rudizer
