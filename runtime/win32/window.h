// What the Windows runtime's message loop needs of its windows, and how the program ends where
// none can be made.
#pragma once

#include "runtime/win32/win32.h"

namespace rudizer {

// Where a window or a control cannot be made, the program cannot run: says so, on standard error
// where there is one and in a message box where there is none, and ends with status 1.
[[noreturn]] void FailToStart(const wchar_t* what);

// Tab and Shift+Tab move the focus among a window's enabled buttons in their declared tab order;
// true where msg was such a key for one of the runtime's windows and has been handled.
bool HandleTabKey(const MSG& msg);

}  // namespace rudizer
