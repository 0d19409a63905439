#!/usr/bin/env bash
# The Windows program under Wine on two monitors (Xorg's dummy driver, as root): an 800x600 one,
# and right of it the 1920x1080 primary one, whose top-left corner is not the desktop's. The main
# window and the About window each stand centred on the primary monitor, not on the desktop the
# two make.
set -uo pipefail
program=$1
export RUDIZER_MONITORS=two
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"
new_prefix wine || fail "no prefix"
wine "$program" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(window_for "$main_title") ||
    fail "the main window did not appear: $(cat "$work/program.log"; xwininfo -root -tree | grep -i rudizer)"
settled "$main" || fail "the main window did not take its place"
wine_centred "$main" || fail "main window not centred on the primary monitor: $(outer "$main")"
activate "$main" || fail "the main window did not get the focus before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A did not open the About window"
settled "$about" || fail "the About window did not take its place"
wine_centred "$about" || fail "About window not centred on the primary monitor: $(outer "$about")"
echo "PASS: both windows centre on the primary of two monitors"
