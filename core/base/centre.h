// Centring a window on the screen. The arithmetic and the order of the reads and writes are
// here; reading the screen and the window and moving the window are left to an implementation of
// CentringTarget (the forms adapter, or a test's recorder).
#pragma once

namespace rudizer {

// All values in twips. Window sizes and positions are single-precision as they pass to and from
// the windowing layer; the screen size is a plain number.
class CentringTarget {
public:
    virtual ~CentringTarget() = default;
    virtual double ScreenWidth() = 0;
    virtual double ScreenHeight() = 0;
    virtual float Width() = 0;   // outer width: frame, title bar and menu bar included
    virtual float Height() = 0;  // outer height
    virtual void SetLeft(float left) = 0;
    virtual void SetTop(float top) = 0;
};

// Half the difference, in double precision, then the nearest float. Not clamped: a window larger
// than the screen gets a negative edge and overhangs both sides alike.
inline float CentredEdge(double screenExtent, float windowExtent) {
    return static_cast<float>((screenExtent - static_cast<double>(windowExtent)) / 2.0);
}

// The horizontal placement is finished before the vertical one starts, and the screen is read
// anew for each axis.
inline void CentreOnScreen(CentringTarget& w) {
    const double screenWidth = w.ScreenWidth();
    const float width = w.Width();
    w.SetLeft(CentredEdge(screenWidth, width));
    const double screenHeight = w.ScreenHeight();
    const float height = w.Height();
    w.SetTop(CentredEdge(screenHeight, height));
}

}  // namespace rudizer
