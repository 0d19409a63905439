// What makes the program start quickly, each measured by `scripts/rudizer bench startup` against
// a bare window of the toolkit (the figures are in docs/PERFORMANCE.md):
// - fontconfig reads its configuration and caches on a thread of its own while the toolkit
//   connects to the display;
// - the program keeps one malloc arena, so that what that thread allocates does not keep a second
//   arena resident;
// - the window manager is asked for a window's frame when the window is created
//   (x11::FrameExtents), and answers while the window is built;
// - the first frame is drawn off screen while the window manager maps the window.
#pragma once

#include <thread>

class QWidget;

namespace rudizer {

class FontSetUp {
public:
    // Starts fontconfig on a thread; where no thread can be had, on this one.
    FontSetUp();
    ~FontSetUp() { Wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    // Returns once fontconfig is ready; before the first font is asked for.
    void Wait();
    // Whether fontconfig found any font at all; once it is ready.
    bool AnyFont();

private:
    std::thread thread_;
};

// Sends the window's mapping to the X server and draws the window once off screen: the font
// engines, glyphs and text layouts its first frame needs are then ready when it is exposed.
void DrawFirstFrameAhead(QWidget& window);

}  // namespace rudizer
