// A plain Win32 program with nothing of Rudizer's: a main window with one menu item, "&About",
// which opens a pop-up owned by it, as Rudizer's About window is. It writes one line to standard
// output for each thing that tells whether Alt reached it:
//   "alt down" or "alt down repeat" as a press of Alt arrives, "alt up" as its release does,
//   "menu" as the menu bar takes the keyboard, "opened" and "closed" for the pop-up.
// tests/e2e/windows_alt_after_close.sh drives it with keys as a user would.
#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT kAboutItem = 1;
constexpr wchar_t kOwnerClass[] = L"PlainOwner";
constexpr wchar_t kOwnedClass[] = L"PlainOwned";

void Say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// Alt as it reaches the window with the keyboard, whichever of the two that is.
void SayAlt(UINT message, WPARAM w, LPARAM l) {
    if (w != VK_MENU) {
        return;
    }
    if (message == WM_SYSKEYDOWN || message == WM_KEYDOWN) {
        Say((HIWORD(l) & KF_REPEAT) != 0 ? "alt down repeat" : "alt down");
    } else if (message == WM_SYSKEYUP || message == WM_KEYUP) {
        Say("alt up");
    }
}

LRESULT CALLBACK Owned(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    SayAlt(message, w, l);
    if (message == WM_DESTROY) {
        Say("closed");
    }
    return DefWindowProcW(hwnd, message, w, l);
}

LRESULT CALLBACK Owner(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    SayAlt(message, w, l);
    switch (message) {
        case WM_ENTERMENULOOP:
            Say("menu");
            break;
        case WM_COMMAND:
            if (LOWORD(w) == kAboutItem &&
                CreateWindowExW(0, kOwnedClass, L"Plain owned",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 200, 200, 300, 150,
                                hwnd, nullptr, GetModuleHandleW(nullptr), nullptr) != nullptr) {
                Say("opened");
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

bool Register(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

int main() {
    if (!Register(kOwnerClass, Owner) || !Register(kOwnedClass, Owned)) {
        Say("FAIL: the window classes could not be registered");
        return 1;
    }
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, kAboutItem, L"&About");
    HWND owner =
        CreateWindowExW(0, kOwnerClass, L"Plain owner",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100,
                        100, 400, 200, nullptr, bar, GetModuleHandleW(nullptr), nullptr);
    if (owner == nullptr) {
        Say("FAIL: no window can be made here");
        return 1;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
