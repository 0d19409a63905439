// Twips to device-independent pixels at 96 dots per inch. Edges are rounded, not positions and
// sizes apart, so that controls that meet in twips still meet in pixels.
#pragma once

#include <cmath>

namespace rudizer {

inline constexpr double kTwipsPerPixel = 15.0;

// The nearest whole pixel to a position in twips; a half pixel rounds towards +infinity.
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5));
}

inline double PixelsToTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

struct PixelRect {
    int x, y, width, height;
};

inline PixelRect TwipsRectToPixels(double left, double top, double width, double height) {
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    return {x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y};
}

}  // namespace rudizer
