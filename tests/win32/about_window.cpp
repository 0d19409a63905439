// The About window as the Windows runtime shows it. Wider than the screen, as at 192 dots per inch
// on a 1024x768 screen, it keeps its declared size and overhangs both edges of the primary monitor
// alike, as the centring gives, rather than being cut to the screen's width. Minimised, and chosen
// again, it comes back in its normal state. Run in a prefix set to 192 dots per inch. Prints each
// failure; the status says whether any.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/win32/driver.h"

using namespace rudizer;

namespace {

// Handles messages until the test has held for half a second, for twenty seconds at most. Under
// Wine a window is minimised and restored at once, and again as the window manager reports that it
// has done so, which a busy one does late: a state that holds has come through both.
bool Holds(bool (*test)(HWND), HWND window) {
    int held = 0;
    for (int i = 0; i < 2000 && held < 50; ++i) {
        Pump();
        held = test(window) ? held + 1 : 0;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return held >= 50;
}

bool Minimised(HWND window) {
    return IsIconic(window) != FALSE;
}

bool Restored(HWND window) {
    return !IsIconic(window) && IsWindowVisible(window);
}

}  // namespace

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
    ShowWindow(about, SW_MINIMIZE);
    if (!Holds(Minimised, about)) {
        std::printf("FAIL: the About window could not be minimised\n");
        ++failed;
    }
    program.project().MainWindow().Aboutmenu.Click.Raise();
    if (!Holds(Restored, about)) {
        std::printf("FAIL: the minimised About window, chosen again, is still minimised\n");
        ++failed;
    }
    if (failed == 0) {
        std::printf(
            "PASS: the About window, %ld pixels wide at %d dots per inch, overhangs both edges by "
            "%ld, and comes back from minimised\n",
            wanted, dpi, overLeft);
    }
    return failed == 0 ? 0 : 1;
}
