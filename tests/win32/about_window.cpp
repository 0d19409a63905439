// The About window as the Windows runtime shows it. Wider than the screen, as at 192 dots per inch
// on a 1024x768 screen, it keeps its declared size and overhangs both edges of the primary monitor
// alike, as the centring gives, rather than being cut to the screen's width. Run in a prefix set to
// 192 dots per inch. Prints each failure; the status says whether any.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/win32/driver.h"

using namespace rudizer;

namespace {}  // namespace

int main(int argc, char** argv) {
    RunningProgram program(argc, argv);
    if (!program.Started()) {
        return 1;
    }
    program.project().MainWindow().Aboutmenu.Click.Raise();
    Pump();
    HWND about = FindWindowW(nullptr, L"About Rudizer");
    if (about == nullptr) {
        std::printf("FAIL: no About window\n");
        return 1;
    }
    HDC screenDc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screenDc, LOGPIXELSX);
    ReleaseDC(nullptr, screenDc);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    RECT client{0, 0, MulDiv(8235, dpi, 1440), MulDiv(3285, dpi, 1440)};
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongW(about, GWL_STYLE)), FALSE, 0);
    const long wanted = client.right - client.left;
    RECT outer{};
    GetWindowRect(about, &outer);
    int failed = 0;
    if (wanted <= screen) {
        std::printf(
            "FAIL: at %d dots per inch the About window (%ld) is not wider than the screen (%d)\n",
            dpi, wanted, screen);
        ++failed;
    }
    if (outer.right - outer.left != wanted) {
        std::printf("FAIL: the About window is %ld pixels wide, not %ld\n",
                    outer.right - outer.left, wanted);
        ++failed;
    }
    const long overLeft = -outer.left;
    const long overRight = outer.right - screen;
    if (std::labs(overLeft - overRight) > 1) {
        std::printf("FAIL: it overhangs the left edge by %ld pixels and the right by %ld\n",
                    overLeft, overRight);
        ++failed;
    }
    if (failed == 0) {
        std::printf(
            "PASS: the About window, %ld pixels wide at %d dots per inch, overhangs both edges by "
            "%ld\n",
            wanted, dpi, overLeft);
    }
    return failed == 0 ? 0 : 1;
}
