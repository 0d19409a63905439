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

// A window frame as a window manager states it, each side in device pixels, read as signed.
struct FrameSides {
    long long left, top, right, bottom;
};

// A stated frame is believed only where each side is at least zero and at most a quarter of the
// screen in its direction. No window manager draws a border or title bar that deep, and a window
// placed by such a frame would stand off the screen; the window is then placed as with no frame
// known.
inline bool BelievableFrame(const FrameSides& frame, long long screenWidth,
                            long long screenHeight) {
    const auto side = [](long long depth, long long extent) {
        return depth >= 0 && 4 * depth <= extent;
    };
    return side(frame.left, screenWidth) && side(frame.right, screenWidth) &&
           side(frame.top, screenHeight) && side(frame.bottom, screenHeight);
}

}  // namespace rudizer
