#!/usr/bin/env bash
# The Windows program under Wine, asked to close as the Restart Manager asks a program whose file
# an installer must replace (tests/win32/end_session.cpp): it ends, counting or not, with About
# open, as when its main window is closed.
#   windows_end_session.sh PROGRAM END-SESSION-EXE
set -uo pipefail
program=$1
asker=$2
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"
new_prefix wine || fail "no prefix"
wine "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
main=$(window_for "$main_title") || fail "the main window did not appear: $(cat "$work/program.log")"
settled "$main" || fail "the main window did not take its place"
# Counting, with the About window open: Space on START, then Alt+A.
activate "$main" || fail "the main window did not get the focus"
xdotool key space
xdotool key alt+a
window_for "About Rudizer" >/dev/null || fail "Alt+A opened no About window"
wine "$asker" "$main_title" 2>/dev/null | tr -d '\r'
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
timeout 10 tail --pid="$app" -f /dev/null || fail "the program's Wine process did not end"
window_gone "$main_title" || fail "the main window is still shown"
