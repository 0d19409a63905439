#!/usr/bin/env bash
# A window manager of the test's own that states absurd frames: it announces that it states
# frames and answers every request for one, and every window mapped, with the frame it is given.
# A lopsided, huge or negative frame is not believed: both windows stand wholly on the screen,
# centred as with no frame. A sane frame still centres the outer frame exactly. Runs under Xvfb
# with no other window manager, which would have framed the windows itself.
set -uo pipefail
program=$1
export RUDIZER_WM=none
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
# geometry ID: the window's client area, "left top width height" on the screen, as `centred`
# takes a window with no frame.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

row() {  # row NAME LEFT RIGHT TOP BOTTOM BELIEVED: the frame stated, and whether to believe it
    local name=$1 believed=$6 liar main about
    /usr/bin/python3 - "$2" "$3" "$4" "$5" >"$work/liar.log" 2>&1 <<'PY' &
import sys
from Xlib import X, display, Xatom
d = display.Display()
root = d.screen().root
atom = d.intern_atom
check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
for w in (root, check):
    w.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"liar")
request, extents = atom("_NET_REQUEST_FRAME_EXTENTS"), atom("_NET_FRAME_EXTENTS")
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                     [extents, request, atom("_NET_SUPPORTING_WM_CHECK")])
root.change_attributes(event_mask=X.SubstructureNotifyMask)
frame = [int(v) & 0xFFFFFFFF for v in sys.argv[1:5]]  # left, right, top, bottom as CARDINALs
d.sync()
print("ready", flush=True)
while True:
    e = d.next_event()
    asked = e.type == X.ClientMessage and e.client_type == request
    if asked or e.type == X.MapNotify:
        try:
            e.window.change_property(extents, Xatom.CARDINAL, 32, frame)
            d.sync()
        except Exception:
            pass
PY
    liar=$!
    pids+=($liar)
    for _ in $(seq 100); do grep -q ready "$work/liar.log" && break; sleep 0.05; done
    grep -q ready "$work/liar.log" || fail "$name: the test's window manager did not start: $(cat "$work/liar.log")"
    "$program" 2>"$work/program.err" &
    local app=$!
    pids+=($app)
    main=$(window_for "$main_title") || fail "$name: no main window: $(cat "$work/program.err")"
    xdotool windowfocus --sync "$main" 2>/dev/null
    xdotool key alt+a
    about=$(window_for "About Rudizer") || fail "$name: Alt+A opened no About window"
    # Centred to a pixel on the screen, the window no larger than it: wholly on it. By the outer
    # frame where the frame is believed, by the client area where it counts as none.
    local by=geometry
    [ "$believed" = yes ] && by=outer
    for w in "$main" "$about"; do
        local ok=no
        for _ in $(seq 100); do centred "$w" "$by" 1 1 && { ok=yes; break; }; sleep 0.05; done
        [ "$ok" = yes ] ||
            fail "$name: a window stands at $(geometry "$w") on a ${primary[2]}x${primary[3]} screen"
    done
    kill "$app" "$liar" 2>/dev/null
    wait "$app" "$liar" 2>/dev/null
    xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_SUPPORTED
    echo "$name: both windows placed as expected"
}
row "lopsided" 5000 0 3000 0 no
row "one side of 10000" 10000 0 0 0 no
row "4,000,000,000 at the right and the bottom" 0 4000000000 0 4000000000 no
row "sane" 4 4 24 4 yes
echo "PASS: absurd frames are not believed, and a sane one centres the outer frame"
