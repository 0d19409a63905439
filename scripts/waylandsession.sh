# Starts a private weston on its headless backend, a Wayland session with no X display, for the
# end-to-end tests; sourced by them. Leaves WAYLAND_DISPLAY set and stops everything on exit.
command -v weston >/dev/null || { echo "SKIP: weston is missing; scripts/rudizer test installs it" >&2; exit 77; }
source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"
export XDG_RUNTIME_DIR=$work/runtime HOME=$work
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_WAYLAND_DISABLE_WINDOWDECORATION

# Drawn in software, with the screenshots the tests take of what it shows; 1024x768 unless
# RUDIZER_WESTON_SIZE gives another width and height.
size=${RUDIZER_WESTON_SIZE:-1024x768}
weston --backend=headless-backend.so --use-pixman --debug --socket=rudizer-test --idle-time=0 \
    --width="${size%x*}" --height="${size#*x}" --shell=desktop-shell.so >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/rudizer-test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/rudizer-test" ] || { echo "FAIL: weston did not start: $(cat "$work/weston.log")" >&2; exit 1; }
export WAYLAND_DISPLAY=rudizer-test
