// The main window moved between monitors of other dots per inch, as Windows tells a window that
// asks for each monitor's: WM_DPICHANGED sent to it in this process, from 96 to 144 dots per inch
// and back. The window takes the suggested rectangle, and its client area and buttons take the
// twips of the layout at the new scale; the window's own painting, all of it again, leaves the
// buttons as they drew themselves. Prints each failure; the status says whether any.
#include <windows.h>

#include <cstdio>

#include "tests/win32/driver.h"

using namespace rudizer;

namespace {

int failed = 0;

void Check(bool ok, const char* what, long got, long wanted) {
    if (!ok) {
        ++failed;
        std::printf("FAIL: %s is %ld, not %ld\n", what, got, wanted);
    }
}

// The client area and the START button's width once the window is told of the dots per inch.
void MoveTo(HWND window, UINT dpi) {
    const long width = MulDiv(3930, static_cast<int>(dpi), 1440);
    const long height = MulDiv(1830, static_cast<int>(dpi), 1440);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), TRUE, 0);
    RECT now;
    GetWindowRect(window, &now);
    RECT suggested{now.left, now.top, now.left + outer.right - outer.left,
                   now.top + outer.bottom - outer.top};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT client;
    GetClientRect(window, &client);
    GetWindowRect(window, &now);
    Check(now.right - now.left == suggested.right - suggested.left, "the window's width",
          now.right - now.left, suggested.right - suggested.left);
    Check(client.right == width, "the client area's width", client.right, width);
    Check(client.bottom == height, "the client area's height", client.bottom, height);
    HWND start = FindWindowExW(window, nullptr, L"BUTTON", L"START");
    RECT button{};
    GetWindowRect(start, &button);
    const long buttonWidth = MulDiv(1320, static_cast<int>(dpi), 1440);
    Check(start != nullptr && button.right - button.left == buttonWidth, "START's width",
          button.right - button.left, buttonWidth);
}

// The window painted again alone, its buttons not: START must still show its face, not the
// window's black drawn over it.
void PaintedAround(HWND window) {
    HWND start = FindWindowExW(window, nullptr, L"BUTTON", L"START");
    RECT face{};
    GetWindowRect(start, &face);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&face), 2);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    // Not clipped to the window's own area, so that the buttons' pixels are read too.
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    long black = 0, all = 0;
    for (int y = face.top + 4; y < face.bottom - 4; y += 2) {
        for (int x = face.left + 4; x < face.right - 4; x += 2) {
            black += GetPixel(dc, x, y) == RGB(0, 0, 0) ? 1 : 0;
            ++all;
        }
    }
    ReleaseDC(window, dc);
    Check(all > 0 && black * 2 < all, "the count of START's pixels painted black over", black, 0);
}

}  // namespace

int main(int argc, char** argv) {
    RunningProgram program(argc, argv);
    if (!program.Started()) {
        return 1;
    }
    HWND window = FindWindowW(nullptr, L"VIZUZAZ Software's Rudizer");
    if (window == nullptr) {
        std::printf("FAIL: no main window\n");
        return 1;
    }
    PaintedAround(window);
    MoveTo(window, 144);
    PaintedAround(window);
    MoveTo(window, 96);
    std::printf("%s\n",
                failed == 0
                    ? "PASS: the window rescales from 96 to 144 dots per inch and back, and "
                      "paints around its buttons"
                    : "FAIL");
    return failed == 0 ? 0 : 1;
}
