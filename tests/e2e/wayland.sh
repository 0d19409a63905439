#!/usr/bin/env bash
# On a Wayland-only session (weston's headless backend, no X display) the program runs natively
# on Wayland: the compositor configures its window and the program draws into it. With a
# Wayland display that answers nowhere and no X display, it says so in one line and ends with
# status 1, never by a signal.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/waylandsession.sh"

# The client's side of the protocol tells what the compositor did with the window.
WAYLAND_DEBUG=client LC_ALL=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
shown=
for _ in $(seq 200); do
    if grep -qF "set_title(\"$main_title\")" "$work/program.log" &&
        grep -q 'ack_configure' "$work/program.log" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/program.log"; then
        shown=yes
        break
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.05
done
[ -n "$shown" ] || fail "the window was not configured and drawn on Wayland: $(grep -v '^\[' "$work/program.log" | tail -5)"
kill -0 "$app" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$work/program.log" | tail -5)"
grep -q 'xcb' "$work/program.log" && fail "the program tried X11: $(grep xcb "$work/program.log")"
kill "$app"
wait "$app" 2>/dev/null

WAYLAND_DISPLAY=nowhere "$program" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "a Wayland display that answers nowhere: status $status: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one line: $(cat "$work/err")"
grep -q '^rudizer: no display could be opened: DISPLAY is not set, and cannot connect to Wayland display nowhere$' "$work/err" ||
    fail "said: $(cat "$work/err")"
echo "PASS: native on Wayland; one line and status 1 where no display answers"
