// Preloaded into a test program: the Wayland connection's closing, the last step of the
// toolkit's teardown, never returns, as the toolkit's teardown can hang for good.
#include <unistd.h>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display* /*display*/) {
    for (;;) {
        pause();
    }
}
