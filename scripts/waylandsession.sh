# Starts a private weston, a Wayland session with no X display for its clients, for the
# end-to-end tests; sourced by them. Leaves WAYLAND_DISPLAY set and stops everything on exit.
# weston runs on its headless backend, which has no keyboard, so that no window there is ever
# active; or, where RUDIZER_WESTON_BACKEND=x11, in a window of a private Xvfb, whose keyboard
# makes each window active as it comes, and whose display, left in weston_display, takes the
# keys and clicks a test sends weston.
command -v weston >/dev/null || { echo "SKIP: weston is missing; scripts/rudizer test installs it" >&2; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION

# Drawn in software, with the screenshots the tests take of what it shows; 1024x768 unless
# RUDIZER_WESTON_SIZE gives another width and height.
size=${RUDIZER_WESTON_SIZE:-1024x768}
case "${RUDIZER_WESTON_BACKEND:-headless}" in
    headless) unset DISPLAY ;;
    x11)
        for tool in Xvfb xdotool; do
            command -v "$tool" >/dev/null ||
                { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
        done
        # A strip beside weston's window, from which the pointer can enter it.
        Xvfb -displayfd 5 -screen 0 "$((${size%x*} + 64))x${size#*x}x24" -nolisten tcp \
            5>"$work/display" 2>"$work/xvfb.log" &
        pids+=($!)
        for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
        [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
        weston_display=":$(head -n1 "$work/display")"
        export DISPLAY=$weston_display
        ;;
    *) echo "FAIL: RUDIZER_WESTON_BACKEND=$RUDIZER_WESTON_BACKEND is neither headless nor x11" >&2; exit 1 ;;
esac
weston --backend="${RUDIZER_WESTON_BACKEND:-headless}-backend.so" --use-pixman --debug \
    --socket=rudizer-test --idle-time=0 --width="${size%x*}" --height="${size#*x}" \
    --shell=desktop-shell.so >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/rudizer-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/rudizer-test" ] || { echo "FAIL: weston did not start: $(cat "$work/weston.log")" >&2; exit 1; }
export WAYLAND_DISPLAY=rudizer-test
# weston draws its pointer where the X server's is, and the windows' pointers differ from its
# own: the pointer goes to the top-left corner, over weston's panel, out of the windows' way.
[ -n "${weston_display:-}" ] && xdotool mousemove 0 0
# The clients see weston alone.
unset DISPLAY
