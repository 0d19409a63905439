#!/usr/bin/env bash
# The keys work wherever the X server delivers them to the main window, also where it does so
# without telling the program that the window has the focus: the focus on the pointer's window
# (PointerRoot) with the pointer over the main window, as a window manager's fallback can leave
# it. There Space and Tab always worked; Alt+A, and Alt then A, must open the About window too.
# The window manager is stopped first, so that nothing but the program can take the focus back.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../../scripts/x11session.sh"
/usr/bin/python3 -c 'import Xlib.ext.xtest' 2>/dev/null ||
    { echo "SKIP: Debian's python3-xlib is missing; scripts/rudizer test installs it" >&2; exit 77; }
"$program" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(window_for "$main_title") || fail "no main window"
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + client_width / 2)) $((Y + client_height / 2))

/usr/bin/python3 -B "$(dirname "$0")/keyboard_focus.py" "$main_title" "$about_title" || exit 1
echo "PASS: Alt+A, and Alt then A, open the About window where the focus follows the pointer"
