#include "runtime/qt/x11/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <xcb/xcb.h>

namespace rudizer {

namespace {

constexpr int kLeastColourDepth = 15;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// An empty text where the X display answers, otherwise what is wrong.
std::string XProblem() {
    const std::string display = Env("DISPLAY");
    if (display.empty()) {
        return "DISPLAY is not set";
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "cannot connect to X display " + display;
    }
    // The toolkit draws into the screen's own visual and has no image format for fewer than 15
    // bits a pixel: on an 8-bit screen every window would stay black.
    int depth = 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
        if (i == screenNumber) {
            depth = screens.data->root_depth;
            break;
        }
    }
    xcb_disconnect(connection);
    if (depth < kLeastColourDepth) {
        return "X display " + display + " has " + std::to_string(depth) +
               "-bit colour, and Rudizer draws on " + std::to_string(kLeastColourDepth) +
               " bits or more";
    }
    return {};
}

// An empty text where a Wayland compositor answers on its socket, otherwise what is wrong.
std::string WaylandProblem(const std::string& pluginDir) {
    const std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty()) {
        return "WAYLAND_DISPLAY is not set";
    }
    const std::string path = name.front() == '/' ? name : Env("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return "the Wayland socket's path is too long";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!answered) {
        return "cannot connect to Wayland display " + name;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(pluginDir + "/platforms/libqwayland-generic.so", ignored)) {
        return "the toolkit's Wayland plugin is missing (Debian's qt6-wayland)";
    }
    return {};
}

// Every platform a list such as "wayland;xcb" names is one the program runs on: X11, Wayland,
// or the offscreen one the tests use. The toolkit has others (a framebuffer, a VNC server
// listening on the network) that abort without a device or that the program has no use for.
bool OnlyKnownPlatforms(std::string_view asked) {
    while (!asked.empty()) {
        const std::string_view entry = asked.substr(0, asked.find(';'));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name != "xcb" && name != "offscreen" && name.rfind("wayland", 0) != 0) {
            return false;
        }
        asked.remove_prefix(std::min(asked.size(), entry.size() + 1));
    }
    return true;
}

}  // namespace

DisplayChoice ChooseDisplay(const std::string& pluginDir) {
    const std::string asked = Env("QT_QPA_PLATFORM");
    if (!OnlyKnownPlatforms(asked)) {
        return {"", "QT_QPA_PLATFORM asks for " + asked +
                        ", and Rudizer runs on xcb (X11) or wayland only"};
    }
    if (asked.rfind("xcb", 0) == 0) {
        const std::string x = XProblem();
        return {"", x.empty() ? std::nullopt : std::optional(x)};
    }
    if (asked.rfind("wayland", 0) == 0) {
        const std::string wayland = WaylandProblem(pluginDir);
        return {"", wayland.empty() ? std::nullopt : std::optional(wayland)};
    }
    if (!asked.empty()) {
        return {};  // the offscreen platform, which needs no display
    }
    const std::string x = XProblem();
    if (x.empty()) {
        return {"xcb", std::nullopt};
    }
    if (Env("WAYLAND_DISPLAY").empty()) {
        return {"", x};
    }
    const std::string wayland = WaylandProblem(pluginDir);
    if (wayland.empty()) {
        return {"wayland", std::nullopt};
    }
    return {"", x + ", and " + wayland};
}

}  // namespace rudizer
