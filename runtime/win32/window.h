// The Windows runtime's window class, and what its message loop needs of it.
#pragma once

#include "runtime/win32/win32.h"

namespace rudizer {

// Once, before the first window is made.
void RegisterFormClass(HINSTANCE instance);

// Tab and Shift+Tab move the focus among a window's enabled buttons in their declared tab order;
// true where msg was such a key for one of the runtime's windows and has been handled.
bool HandleTabKey(const MSG& msg);

}  // namespace rudizer
