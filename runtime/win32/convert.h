// The conversions from the units the layouts are declared in to Windows': twips to pixels at a
// window's dots per inch, 0x00BBGGRR values and system colours to COLORREFs, font descriptions
// to fonts, a line's direction to DrawText's flags. Nothing else in the Windows runtime converts.
#pragma once

#include "core/base/layout.h"
#include "core/base/text.h"
#include "runtime/win32/win32.h"

namespace rudizer {

// A control's rectangle at the window's dots per inch, rounded as twips.h rounds.
RECT TwipsRectToDevice(Twips left, Twips top, Twips width, Twips height, UINT dpi);

// A length or place in twips as whole pixels at the dots per inch, rounded as twips round; pixels
// as twips; and a length in pixels at 96 dots per inch (a picture's) at the dots per inch.
int ToPixel(double twips, UINT dpi);
double ToTwips(double pixels, UINT dpi);
int Scaled(int pixelsAt96, UINT dpi);

COLORREF ToColorRef(Colour colour);

// The flags DrawText draws a line in that direction with.
UINT ToDrawTextFlags(LineDirection direction);

// The caller owns the font and deletes it with DeleteObject.
HFONT MakeFont(const FontDesc& desc, UINT dpi);

}  // namespace rudizer
