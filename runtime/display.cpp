/*
 * Settles the platform first and then tries the display; for both, a command-line value wins over
 * the environment variable. A platform other than xcb ends the check early. Otherwise a missing
 * display name or a failed trial connection gives the reason returned.
 */
#include "display.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define RUDIZER_HAVE_XCB 1
#endif

namespace rudizer {

namespace {

std::string_view Argument(int argc, char** argv, std::string_view name) {
    // Stops one short of the end, so a name in last place, with no value after it, counts as
    // absent.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) {
            return argv[i + 1];
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> DisplayProblem(int argc, char** argv) {
    std::string_view platform = Argument(argc, argv, "-platform");
    if (platform.empty()) {
        const char* env = std::getenv("QT_QPA_PLATFORM");
        platform = env != nullptr ? env : "";
    }
    if (!platform.empty() && platform.substr(0, 3) != "xcb") {
        return std::nullopt;
    }
    std::string_view display = Argument(argc, argv, "-display");
    if (display.empty()) {
        const char* env = std::getenv("DISPLAY");
        display = env != nullptr ? env : "";
    }
    if (display.empty()) {
        // Wayland is a way out only while no platform was named; with xcb asked for, an empty
        // display is a failure.
        if (platform.empty() && std::getenv("WAYLAND_DISPLAY") != nullptr) {
            return std::nullopt;
        }
        return std::string("DISPLAY is not set");
    }
#ifdef RUDIZER_HAVE_XCB
    const std::string name(display);
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    // xcb_connect returns an object even when it fails, and that object must be released too.
    xcb_disconnect(connection);
    if (failed) {
        return "cannot connect to X display " + name;
    }
#endif
    return std::nullopt;
}

}  // namespace rudizer
