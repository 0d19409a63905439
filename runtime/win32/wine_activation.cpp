#include "runtime/win32/wine_activation.h"

namespace rudizer {

namespace {

// Wine's ntdll exports its version; Windows' does not.
bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

WineActivation::WineActivation() : underWine_(UnderWine()) {}

void WineActivation::Remap(HWND window) const {
    if (underWine_ && IsWindowVisible(window) && !IsIconic(window) &&
        GetForegroundWindow() != window) {
        ShowWindow(window, SW_HIDE);
        ShowWindow(window, SW_SHOW);
    }
}

void WineActivation::ForgetAltTap(HWND window) const {
    if (underWine_) {
        // Handed to the default procedure alone: the window's own handlers see no press.
        DefWindowProcW(window, WM_LBUTTONDOWN, 0, 0);
    }
}

}  // namespace rudizer
