// Starts a program under the X server of DISPLAY and measures it from outside:
//   watch <program> [args...]
//   WATCH_CLASS=<instance> watch <program> [args...]   for programs whose window is known by
//                       its class: the window, or its parent, carries that WM_CLASS instance
//   WATCH_QUIET_MS=<ms> the first frame is the last drawing before the program's windows have
//                       been left undrawn to for that long: the window painted whole, where it
//                       draws its parts one after another
// prints "first_frame_ms peak_rss_kib": the time from just before exec to the first time the
// program's window is drawn to (a DAMAGE event on a window that carries the child's
// _NET_WM_PID), and the child's peak resident memory one second after that. Then it ends the
// child. Both programs of a comparison are measured the same way, so what the watcher itself
// costs falls out of the ratio.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

long WindowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                                     nullptr);
    long pid = -1;
    if (r && xcb_get_property_value_length(r) == 4) {
        pid = *static_cast<uint32_t*>(xcb_get_property_value(r));
    }
    std::free(r);
    return pid;
}

std::string WindowClass(xcb_connection_t* c, xcb_window_t w) {
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    std::string instance;
    if (r && xcb_get_property_value_length(r) > 0) {
        instance = static_cast<const char*>(xcb_get_property_value(r));  // NUL after the instance
    }
    std::free(r);
    return instance;
}

xcb_window_t Parent(xcb_connection_t* c, xcb_window_t w) {
    auto* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    const xcb_window_t parent = r ? r->parent : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    return parent;
}

// The process a window belongs to: its _NET_WM_PID, or, where WATCH_CLASS names a class, the
// child's where the window or its parent carries that class. A class named outweighs the
// window's process: a launcher (Wine's, where it hands a program to a loader of the other word
// size) may have started the program in a process of its own.
long Owner(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom, pid_t child) {
    const char* wanted = std::getenv("WATCH_CLASS");
    if (wanted == nullptr) {
        return WindowPid(c, w, pidAtom);
    }
    for (xcb_window_t at = w; at != XCB_WINDOW_NONE; at = Parent(c, at)) {
        if (WindowClass(c, at) == wanted) {
            return child;
        }
        if (at == w) {
            continue;
        }
        break;  // the window and its parent only
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: watch <program> [args...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "watch: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    xcb_flush(c);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::_Exit(127);
    }

    std::map<xcb_window_t, long> owners;  // window -> pid, -1 until known
    const char* quietSetting = std::getenv("WATCH_QUIET_MS");
    const auto quiet = std::chrono::milliseconds(quietSetting ? std::atoi(quietSetting) : 0);
    double firstFrameMs = -1;
    Clock::time_point lastDrawn;
    const auto deadline = start + std::chrono::seconds(30);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    const auto done = [&] {
        return firstFrameMs >= 0 && (quiet.count() == 0 || Clock::now() - lastDrawn >= quiet);
    };
    while (!done() && Clock::now() < deadline) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            poll(&fd, 1, quiet.count() > 0 ? 5 : 100);
            continue;
        }
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(e);
            const xcb_damage_damage_t d = xcb_generate_id(c);
            xcb_damage_create(c, d, create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            owners[create->window] = -1;
            xcb_flush(c);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto now = Clock::now();
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            long& owner = owners[notify->drawable];
            if (owner < 0) {
                owner = Owner(c, notify->drawable, pidAtom, child);
            }
            if (owner == child) {
                firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
                lastDrawn = now;
            }
            if (quiet.count() > 0) {
                // The damage is taken away as it is told, so that the next drawing is told too.
                xcb_damage_subtract(c, notify->damage, XCB_NONE, XCB_NONE);
                xcb_flush(c);
            }
        }
        std::free(e);
    }
    if (firstFrameMs >= 0) {
        usleep(1000 * 1000);
    }
    const long peak = PeakKiB(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    if (firstFrameMs < 0) {
        std::fprintf(stderr, "watch: no frame from %s within 30 s\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %ld\n", firstFrameMs, peak);
    return 0;
}
