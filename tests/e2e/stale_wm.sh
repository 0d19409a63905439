#!/usr/bin/env bash
# A window manager that has gone leaves its announcement on the root window: a check window that
# no longer exists, and the frame requests it supported. The program takes that for no window
# manager and shows its window at once, where it had waited five seconds for frames that no one
# would state. Runs under Xvfb with no window manager.
set -uo pipefail
program=$1
export RUDIZER_WM=none
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The announcement is left by a client that stays connected: Xvfb starts afresh, and forgets
# every property, once its last client has gone.
/usr/bin/python3 - >"$work/stale.log" 2>&1 <<'PY' &
import time
from Xlib import X, display, Xatom
d = display.Display()
root = d.screen().root
check = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = lambda name: d.intern_atom(name)
for w in (root, check):
    w.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                     [atom("_NET_FRAME_EXTENTS"), atom("_NET_REQUEST_FRAME_EXTENTS"),
                      atom("_NET_SUPPORTING_WM_CHECK")])
check.destroy()  # the window manager has gone; its announcement stays
d.sync()
print("left", flush=True)
time.sleep(600)
PY
pids+=($!)
for _ in $(seq 100); do grep -q left "$work/stale.log" && break; sleep 0.05; done
grep -q left "$work/stale.log" || fail "could not leave a stale announcement: $(cat "$work/stale.log")"
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id #" || fail "the announcement did not stay: $(xprop -root _NET_SUPPORTING_WM_CHECK _NET_SUPPORTED 2>&1)"
start=$(date +%s%N)
"$program" 2>"$work/program.err" &
pids+=($!)
main=$(window_for "$main_title") || fail "no main window: $(cat "$work/program.err")"
# At its place: centred on the screen by its own edges, as no window manager frames it.
placed() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    [ $(( (1024 - w) / 2 - x )) -le 1 ] && [ $(( x - (1024 - w) / 2 )) -le 1 ] &&
        [ $(( (768 - h) / 2 - y )) -le 1 ] && [ $(( y - (768 - h) / 2 )) -le 1 ]
}
for _ in $(seq 200); do placed && break; sleep 0.05; done
shown=$((($(date +%s%N) - start) / 1000000))
placed || fail "the main window did not take its place within 10 s: $(xwininfo -id "$main" | grep -E 'Absolute|Width|Height' | tr -s ' \n' ' ')"
echo "the main window stood at its place after $shown ms"
# Five seconds is what a wait for frames took; a start, even a slow one, takes well under three.
[ "$shown" -lt 3000 ] || fail "the main window took its place only after $shown ms: the stale announcement was believed"
echo "PASS: a window manager's stale announcement is not believed"
