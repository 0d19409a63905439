// The keyboard an X server gives a window without the toolkit knowing. Focus that only follows
// the pointer (as where it has fallen back to the pointer's window) is not reported to the
// toolkit as focus: it then takes no window for active and matches no shortcut, so Alt+A would do
// nothing while Space and Tab work.
#pragma once

class QWidget;

namespace rudizer::x11 {

// One of the window's native events: where it is a key pressed while the toolkit takes another
// window, or none, for the active one, the window is made the active one before the toolkit
// handles the key, and asks for the focus it has in fact.
void TakeUnreportedFocus(QWidget& window, const void* event);

}  // namespace rudizer::x11
