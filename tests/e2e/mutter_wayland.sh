#!/usr/bin/env bash
# Under GNOME's mutter as a Wayland compositor: the main window takes the keys as it comes, Alt
# then A (and Alt+A) open the About window active, Alt+F4 closes About and leaves the program
# running, and Alt+F4 on the main window ends it. mutter runs headless; its remote-desktop
# interface on the session bus is the keyboard, and the accessibility bus tells which window is
# active.
#   mutter_wayland.sh PROGRAM wayland     the program a Wayland client, with no X server beside it
#   mutter_wayland.sh PROGRAM xwayland    the program an X client of mutter's Xwayland, as where
#                                         the desktop sets DISPLAY: both windows also centred by
#                                         their frames, each first mapped where it stays
#   mutter_wayland.sh PROGRAM MODE busy   either, with mutter stopped for 400 ms as the program
#                                         starts, as on a loaded machine
set -euo pipefail
program=$1
mode=$2
busy=${3:-}
tools=(mutter dbus-run-session)
[ "$mode" = xwayland ] && tools+=(Xwayland)
for tool in "${tools[@]}" dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
/usr/bin/python3 -c 'import dbus, pyatspi' 2>/dev/null ||
    { echo "SKIP: pyatspi or dbus is missing; scripts/rudizer test installs python3-pyatspi and python3-dbus" >&2; exit 77; }
if [ -z "${RUDIZER_IN_SESSION:-}" ]; then
    # A session bus of its own, which mutter's remote desktop and the accessibility bus share.
    exec env RUDIZER_IN_SESSION=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
here=$(dirname "$0")
source "$here/../../scripts/scratch.sh"
source "$here/../../scripts/atspi.sh"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR

fail() { echo "FAIL: $mode${busy:+ (busy)}: $*" >&2; exit 1; }
x11=(--no-x11)
[ "$mode" = xwayland ] && x11=()
mutter --wayland --headless "${x11[@]}" --virtual-monitor 1024x768 --wayland-display=rudizer-test \
    >"$work/mutter.log" 2>&1 &
mutter_pid=$!
pids+=($mutter_pid)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/rudizer-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/rudizer-test" ] || fail "mutter did not start: $(tail -3 "$work/mutter.log")"
an_atspi_bus || exit 1

case $mode in
    wayland) platform=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=rudizer-test) ;;
    xwayland)
        # mutter names the display it gives Xwayland, and keeps its key in the runtime folder.
        for _ in $(seq 200); do
            DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log")
            [ -n "$DISPLAY" ] && break
            sleep 0.05
        done
        [ -n "$DISPLAY" ] || fail "mutter named no X display: $(tail -3 "$work/mutter.log")"
        XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -print -quit)
        export DISPLAY XAUTHORITY
        # Every frame is logged from before the program starts.
        /usr/bin/python3 -B "$here/frame_log.py" record "$work/frames.log" >"$work/logger.out" &
        pids+=($!)
        for _ in $(seq 500); do grep -q ready "$work/logger.out" && break; sleep 0.02; done
        grep -q ready "$work/logger.out" || fail "the frame log did not start"
        export RUDIZER_FRAME_LOG=$work/frames.log
        platform=(QT_QPA_PLATFORM=xcb)
        ;;
    *) fail "the mode is wayland or xwayland" ;;
esac
[ -n "$busy" ] && kill -STOP "$mutter_pid"
env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${platform[@]}" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
[ -n "$busy" ] && sleep 0.4 && kill -CONT "$mutter_pid"
RUDIZER_PID=$program_pid /usr/bin/python3 -B "$here/mutter_wayland.py" || {
    echo "the program said: $(tail -5 "$work/program.log")" >&2
    # A program still running where it should have ended: where each of its threads stands.
    if kill -0 "$program_pid" 2>/dev/null && command -v gdb >/dev/null; then
        timeout 60 gdb -p "$program_pid" -batch -ex 'thread apply all bt 12' 2>/dev/null |
            grep -E '^(Thread|#)' >&2
    fi
    exit 1
}
