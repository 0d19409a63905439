// What makes the program start quickly, each measured by `scripts/rudizer bench startup` against
// a bare window of the toolkit (the figures are in docs/PERFORMANCE.md):
// - fontconfig reads its configuration and caches on a thread of its own while the toolkit
//   connects to the display;
// - the program keeps one malloc arena, so that what that thread allocates does not keep a second
//   arena resident;
// - the window manager is asked for a window's frame when the window is created, and its answer
//   read only when the window is placed, without waiting for it; only where it has not answered
//   by then is the window framed once unseen to learn the frame;
// - the first frame is drawn off screen while the window manager maps the window.
#pragma once

#include <QMargins>
#include <chrono>
#include <cstdint>
#include <optional>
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

private:
    std::thread thread_;
};

// The frame a window manager will put around a window that is not yet shown, so that a window
// can be placed by its outer edges before it is first seen.
class FrameExtentsRequest {
public:
    // Creates the window's native window and, where the window manager supports the request,
    // asks it which frame it will give the window.
    explicit FrameExtentsRequest(QWidget& window);

    // Whether the window manager states the frames it draws (_NET_FRAME_EXTENTS), in answer to
    // the request or once it has framed the window.
    bool Stated() const { return connection_ != nullptr; }

    // The frame it states, in device pixels; nullopt where it states none (no window manager,
    // another platform) or has not within the patience given.
    std::optional<QMargins> Answer(std::chrono::milliseconds patience = {});

    // Where the window manager was not asked or has not answered: maps the window in a state it
    // frames but does not show (iconic), reads the frame it then states, and withdraws the
    // window again, so that the window can be placed and mapped where it stays. Waits up to the
    // patience given for each step; nullopt where no frame was stated in time.
    std::optional<QMargins> FramedUnseen(std::chrono::milliseconds patience);

    // Whether a native event of the window is the window manager stating its frame.
    bool IsAnswer(const void* event) const;

private:
    void* connection_ = nullptr;  // the toolkit's X connection, where frames are stated
    std::uint32_t id_ = 0;
    std::uint32_t extentsAtom_ = 0;
};

// Sends the window's mapping to the X server and draws the window once off screen: the font
// engines, glyphs and text layouts its first frame needs are then ready when it is exposed.
void DrawFirstFrameAhead(QWidget& window);

}  // namespace rudizer
