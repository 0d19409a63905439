// The keyboard back to a window's owner on a Wayland compositor that would keep it from it.
#pragma once

class QWidget;

namespace rudizer::wayland {

// A window a Wayland compositor takes for another's child is the one it makes active whenever the
// other is clicked (weston does), so that the owner of a modeless window could never have the
// keyboard back. An owned window is therefore no child of its owner there; it stays the owner's
// in the program, and closes with it. Does nothing on any other platform, or for a window that
// belongs to none.
void KeepKeyboardForOwner(QWidget& window);

// A window made active as a key is handled asks a Wayland compositor once more, from the event
// loop, once the key has been handled. The compositor carries out activations in the order it is
// asked, and the toolkit may ask for the window that had the keyboard before, as it finishes
// with the key: mutter then kept the main window active after Alt, then A opened the About
// window. Does nothing on any other platform.
void ActivateAgainOnceInputIsHandled(QWidget& window);

}  // namespace rudizer::wayland
