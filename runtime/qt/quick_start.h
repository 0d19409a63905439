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
#include <vector>

class QWidget;

namespace rudizer {

class FormLabel;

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

// Work done while the window manager maps a window just shown, rather than once it is exposed:
// its mapping is sent to the X server at once, then, where drawWhole, the window is drawn once
// off screen, so that the font engines, glyphs and text layouts its first frame needs are ready;
// otherwise the labels break their captions into lines.
void WhileMapped(QWidget& window, bool drawWhole, const std::vector<FormLabel*>& labels);

}  // namespace rudizer
