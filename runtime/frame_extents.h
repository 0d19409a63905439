// The frame a window manager will put around a window that is not yet shown, so that a window
// can be placed by its outer edges before it is first seen. The question is put when the window
// is created and its answer read only when the window is placed, so that the window manager
// answers while the program gets on with building its window.
#pragma once

#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;

namespace rudizer {

class FrameExtentsRequest {
public:
    // Creates the window's native window and, where the window manager supports the request,
    // asks it which frame it will give the window.
    explicit FrameExtentsRequest(QWidget& window);

    // The answer in device-independent pixels, waiting a bounded time for it; nullopt where
    // nothing was asked (no window manager, another platform) or no answer came.
    std::optional<QMargins> Answer();

private:
    QWidget& window_;
    void* connection_ = nullptr;  // the toolkit's X connection, where the request was sent
    std::uint32_t id_ = 0;
    std::uint32_t extentsAtom_ = 0;
};

}  // namespace rudizer
