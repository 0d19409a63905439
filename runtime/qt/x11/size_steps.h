// The size steps the toolkit asks an X window manager to keep at any scale but 1, made to reach
// the size the window asks for.
#pragma once

class QWidget;

namespace rudizer::x11 {

// At any scale but 1 the toolkit asks the window manager to size a window in steps of one pixel
// at the scale, rounded (two device pixels at 1.5 and at 2), from a base size of -1 at the scale.
// A window manager that keeps to the steps (openbox) then takes a width of 393 device pixels,
// 262 at 1.5, down to 392; one that takes the base size for unsigned (fluxbox) makes the window
// 65534 pixels wide at 2. A base size of the window's own remainder lets the steps reach the size
// the window asks for, in each direction.
void KeepSizeAtScale(QWidget& window);

}  // namespace rudizer::x11
