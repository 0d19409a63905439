// Prints what the installer's open dialog shows: one line for each visible control, its text
// with the mnemonic's ampersand left out. A test reads it to know which dialog the user sees.
// Ends with status 1 where no dialog titled "Rudizer Setup" is shown.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    wchar_t text[1024] = {};
    GetWindowTextW(control, text, 1024);
    std::wstring shown;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (*c == L'&' && c[1] != L'&') {
            continue;
        }
        shown += *c == L'\r' || *c == L'\n' ? L' ' : *c;
    }
    if (!shown.empty()) {
        char utf8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, shown.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%s\n", utf8);
    }
    return TRUE;
}

}  // namespace

int main() {
    HWND dialog = nullptr;
    while ((dialog = FindWindowExW(nullptr, dialog, nullptr, L"Rudizer Setup")) != nullptr) {
        if (IsWindowVisible(dialog)) {
            EnumChildWindows(dialog, PrintControl, 0);
            return 0;
        }
    }
    std::printf("no dialog titled Rudizer Setup is shown\n");
    return 1;
}
