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

/usr/bin/python3 - "$about_title" <<'PY' || exit 1
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest
from Xlib.protocol import event

about_title = sys.argv[1]
d = display.Display()
root = d.screen().root
WM_PROTOCOLS = d.intern_atom("WM_PROTOCOLS")
WM_DELETE = d.intern_atom("WM_DELETE_WINDOW")
alt = d.keysym_to_keycode(XK.string_to_keysym("Alt_L"))
key_a = d.keysym_to_keycode(XK.string_to_keysym("a"))


def about():
    def walk(w):
        for child in w.query_tree().children:
            try:
                if child.get_wm_name() == about_title and child.get_attributes().map_state == X.IsViewable:
                    return child
            except Exception:
                continue
            found = walk(child)
            if found:
                return found
        return None
    return walk(root)


def wait_for(test, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = test()
        if found:
            return found
        time.sleep(0.01)
    return None


for name, keys in (("Alt, then A,", [(alt,), (key_a,)]), ("Alt+A", [(alt, key_a)])):
    d.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
    d.sync()
    # Longer than the toolkit waits after losing the focus before it takes no window for active.
    time.sleep(0.8)
    for chord in keys:
        for code in chord:
            xtest.fake_input(d, X.KeyPress, code)
        for code in reversed(chord):
            xtest.fake_input(d, X.KeyRelease, code)
    d.sync()
    window = wait_for(about, 3)
    if window is None:
        sys.exit(f"FAIL: with the focus on the pointer's window, {name} opened no About window")
    window.send_event(event.ClientMessage(window=window, client_type=WM_PROTOCOLS,
                                          data=(32, [WM_DELETE, X.CurrentTime, 0, 0, 0])))
    d.sync()
    if not wait_for(lambda: about() is None, 3):
        sys.exit("FAIL: the About window did not close")
PY
echo "PASS: Alt+A, and Alt then A, open the About window where the focus follows the pointer"
