// The frame a window manager will put around a window that is not yet shown, so that a window
// can be placed by its outer edges before it is first seen.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace rudizer {

// Asks the window manager, where it supports the request, which frame it will give the window,
// in device-independent pixels. No answer (no window manager, another platform) gives nullopt.
std::optional<QMargins> RequestFrameExtents(QWidget& window);

}  // namespace rudizer
