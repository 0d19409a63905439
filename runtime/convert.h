// The conversions from the units the layouts are declared in to the toolkit's: twips to pixels,
// 0x00BBGGRR values and system colours to QColors, font descriptions to QFonts. Nothing else in
// the program converts; the window, the label and the buttons take what these give them.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

#include "runtime/layout.h"

namespace rudizer {

QString ToQString(std::string_view text);
QColor ToColor(Colour colour);
QFont ToFont(const FontDesc& desc);
QRect ToPixels(Twips left, Twips top, Twips width, Twips height);

// Where a label sets its lines of a font: the baseline below a line's top, and the distance from
// one line's top to the next, in whole pixels. A stand-in face is set on the lines of the face it
// stands in for, so that its text sits where the named face's would.
struct LineMetrics {
    int ascent;
    int height;
};
// font is the one ToFont made of desc, which the control already holds.
LineMetrics ToLineMetrics(const FontDesc& desc, const QFont& font);

}  // namespace rudizer
