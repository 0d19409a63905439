#include "runtime/qt/surroundings.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>

namespace rudizer {

bool IsSaneScaleFactor(std::string_view text) {
    // Plain decimal only, as the toolkit reads it: no spaces, no hexadecimal.
    double factor = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, factor);
    return error == std::errc() && stop == end && std::isfinite(factor) && factor >= 0.25 &&
           factor <= 8.0;
}

std::optional<std::string> DropInsaneScaleFactor() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    if (factor == nullptr || IsSaneScaleFactor(factor)) {
        return std::nullopt;
    }
    std::string warning = std::string("QT_SCALE_FACTOR=") + factor +
                          " is left out: a scale factor is a number from 0.25 to 8";
    unsetenv("QT_SCALE_FACTOR");
    return warning;
}

void NoSessionBusLaunch() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return;
    }
    // A session bus started with the desktop's user session listens here, and the library looks
    // here first.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (runtimeDir != nullptr && stat((std::string(runtimeDir) + "/bus").c_str(), &bus) == 0 &&
        S_ISSOCK(bus.st_mode)) {
        return;
    }
    // An address that names no socket: connecting fails at once, and nothing is launched.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 1);
}

void IgnoreBrokenPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

namespace {

// Raises the soft limit of resource to least where the hard limit allows; false where the limit
// stays below least. have is the limit that stays.
bool RaiseTo(int resource, rlim_t least, rlim_t& have) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) {
        return true;  // nothing known, nothing to say
    }
    have = limit.rlim_cur;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= least) {
        return true;
    }
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= least) {
        limit.rlim_cur = least;
        if (setrlimit(resource, &limit) == 0) {
            have = least;
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> TooFewResources() {
    rlim_t files = 0;
    if (!RaiseTo(RLIMIT_NOFILE, kLeastOpenFiles, files)) {
        return "only " + std::to_string(files) + " files may be open at once (ulimit -n), and " +
               "Rudizer needs " + std::to_string(kLeastOpenFiles);
    }
    constexpr rlim_t kMiB = 1024 * 1024;
    rlim_t space = 0;
    if (!RaiseTo(RLIMIT_AS, kLeastAddressSpaceMiB * kMiB, space)) {
        return "the address space is limited to " + std::to_string(space / kMiB) +
               " MiB (ulimit -v), and Rudizer needs " + std::to_string(kLeastAddressSpaceMiB) +
               " MiB";
    }
    return std::nullopt;
}

}  // namespace rudizer
