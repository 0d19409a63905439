#!/usr/bin/env bash
# "Alt, then A" right after Alt+F4 has closed an owned pop-up, under Wine, on X11 under Xvfb and
# openbox, which takes Alt+F4 itself and closes the window. First a plain Win32 program
# (tests/win32/alt_after_close.cpp) shows what Wine does: the first tap of Alt is lost, and a
# second one opens the menu. Then the program, with the same keys, opens About on the first tap.
#   windows_alt_after_close.sh PROGRAM PLAIN-EXE
set -uo pipefail
program=$1
plain=$2
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"
new_prefix wine || fail "no prefix"

said() { tr -d '\r' <"$work/plain.log"; }
# said_times N TEXT: waits up to SECONDS (default 5) until the plain program has said TEXT N times.
said_times() {
    for _ in $(seq $((${3:-5} * 20))); do
        [ "$(said | grep -cx "$2")" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# Opens the owned window with Alt+A from the window OWNER and closes it with Alt+F4, so that the
# window manager closes it while Alt is down; returns once OWNER holds the keyboard again.
open_and_close() {
    local owner=$1 owned_title=$2 owned
    activate "$owner" || fail "$owned_title: its owner did not get the focus"
    xdotool key alt+a
    owned=$(window_for "$owned_title") || fail "Alt+A did not open $owned_title"
    await_focus "$owned" || fail "$owned_title did not get the keyboard before Alt+F4"
    xdotool key alt+F4
    window_gone "$owned_title" || fail "Alt+F4 did not close $owned_title"
    await_focus "$owner" || fail "$owned_title's owner did not get the keyboard back"
}

wine "$plain" >"$work/plain.log" 2>/dev/null &
pids+=($!)
owner=$(window_for "Plain owner") || fail "the plain program's window did not appear"
settled "$owner" || fail "the plain program's window did not take its place"
open_and_close "$owner" "Plain owned"
said_times 1 closed || fail "the plain program did not see its pop-up close: $(said)"
xdotool key alt
xdotool key a
if said_times 2 opened 3; then
    fail "under this Wine, a plain program's first tap of Alt after Alt+F4 opens the menu; the" \
        "mend in runtime/win32/wine_activation.* is no longer needed: $(said)"
fi
said | sed '/^closed$/,$!d' | grep -qx "alt up" ||
    fail "the plain program's tap of Alt after Alt+F4 did not reach it: $(said)"
xdotool key alt
xdotool key a
said_times 2 opened || fail "a second tap of Alt did not open the plain program's menu: $(said)"
echo "Wine: a plain program's first tap of Alt after Alt+F4 is lost; the second opens the menu"

wine "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
main=$(window_for "$main_title") || fail "the main window did not appear: $(cat "$work/program.log")"
settled "$main" || fail "the main window did not take its place"
open_and_close "$main" "About Rudizer"
kill -0 "$app" || fail "Alt+F4 on the About window ended the program"
xdotool key alt
xdotool key a
window_for "About Rudizer" >/dev/null ||
    fail "Alt, then A right after Alt+F4 had closed About did not open it again"
echo "the program: Alt, then A right after Alt+F4 opens About"
