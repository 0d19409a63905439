#!/usr/bin/env bash
# The Windows program where no window can be made (Wine with no display to draw on): one line on
# standard error that says so, status 1, and no crash.
set -uo pipefail
program=$1
source "$(dirname "$0")/../../scripts/scratch.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
needs_wine "$program"
unset DISPLAY WAYLAND_DISPLAY
new_prefix wine || { echo "FAIL: no prefix" >&2; exit 1; }
timeout 60 wine "$program" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status, not 1: $(cat "$work/err.txt")" >&2; exit 1; }
[ "$(grep -c . "$work/err.txt")" -eq 1 ] && grep -q '^rudizer: no window can be made here' "$work/err.txt" ||
    { echo "FAIL: not one line that says no window can be made: $(cat "$work/err.txt")" >&2; exit 1; }
echo "PASS: no window can be made: one line and status 1"
