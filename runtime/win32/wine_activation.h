// Wine 8 hands the activation of a window that is already mapped on to no X window manager: a
// shown window that the program makes active comes to the front but stays inactive, and the
// keyboard stays with the window that had it. A window the X window manager maps anew it does
// activate, so under Wine a shown window to be made active is hidden and shown again first.
// Windows activates a shown window as asked, and there nothing is done.
#pragma once

#include "runtime/win32/win32.h"

namespace rudizer {

// Before the window is made active: under Wine, maps a shown window anew where it is not
// already the active one.
void RemapForActivationUnderWine(HWND window);

}  // namespace rudizer
