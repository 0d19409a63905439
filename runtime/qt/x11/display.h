// Which of the toolkit's window systems the program can really use, found before the toolkit
// starts: the toolkit itself ends the process with an abort, and a core dump, where it cannot
// open the one it tries. X11 is preferred where a display answers, Xwayland included, because
// only there can a window place itself; a Wayland-only session runs natively on Wayland, where
// the compositor places the windows.
#pragma once

#include <optional>
#include <string>

namespace rudizer {

struct DisplayChoice {
    std::string platform;                // the platform to ask the toolkit for; empty: its own
    std::optional<std::string> problem;  // why no display can be opened, in a few words
};

// Reads the environment only (QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR).
// pluginDir is the toolkit's folder of platform plugins, to tell whether the Wayland one is
// installed.
DisplayChoice ChooseDisplay(const std::string& pluginDir);

}  // namespace rudizer
