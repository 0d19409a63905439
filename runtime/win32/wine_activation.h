// Two things Wine 8 does otherwise than Windows as a window becomes active, each mended here and
// only under Wine; under Windows nothing is done.
//
// Wine 8 hands the activation of a window that is already mapped on to no X window manager: a
// shown window that the program makes active comes to the front but stays inactive, and the
// keyboard stays with the window that had it. A window the X window manager maps anew it does
// activate, so under Wine a shown window to be made active is hidden and shown again first.
//
// Wine's default window procedure counts the presses of Alt in one flag for the whole program,
// which each press turns over and only a release, a mouse press or another key clears. Where the
// X window manager closes a window on Alt+F4 (openbox, mutter and kwin take the keys
// themselves), the window saw the press of Alt but sees neither F4 nor the release, and the next
// tap of Alt in the window that becomes active turns the flag back and does not open the menu
// bar: "Alt, then A" took two taps. A window becoming active ends any tap of Alt begun before, as
// a press of the mouse does.
#pragma once

#include "runtime/win32/win32.h"

namespace rudizer {

// Whether the program runs under Wine is asked once, as a window is made.
class WineActivation {
public:
    WineActivation();

    // Before the window is made active: under Wine, maps a shown window anew where it is not
    // already the active one.
    void Remap(HWND window) const;

    // As the window becomes active: under Wine, ends a tap of Alt that another window saw begin.
    void ForgetAltTap(HWND window) const;

private:
    bool underWine_;
};

}  // namespace rudizer
