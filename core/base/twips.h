// Twips to pixels: device-independent ones at 96 dots per inch unless another density is given.
// Edges are rounded, not positions and sizes apart, so that controls that meet in twips still
// meet in pixels.
#pragma once

#include <cmath>

namespace rudizer {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch

// The nearest whole pixel to a position in twips; a half pixel rounds towards +infinity.
inline int TwipsToPixels(double twips, double dpi = 96.0) {
    return static_cast<int>(std::floor(twips * dpi / kTwipsPerInch + 0.5));
}

inline double PixelsToTwips(double pixels, double dpi = 96.0) {
    return pixels * kTwipsPerInch / dpi;
}

struct PixelRect {
    int x, y, width, height;
};

inline PixelRect TwipsRectToPixels(double left, double top, double width, double height,
                                   double dpi = 96.0) {
    const int x = TwipsToPixels(left, dpi);
    const int y = TwipsToPixels(top, dpi);
    return {x, y, TwipsToPixels(left + width, dpi) - x, TwipsToPixels(top + height, dpi) - y};
}

}  // namespace rudizer
