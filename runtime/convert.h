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

}  // namespace rudizer
