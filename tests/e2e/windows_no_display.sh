#!/usr/bin/env bash
# The Windows program where no window can be made (Wine with no display to draw on): one line on
# standard error that says so, status 1, and no crash.
set -uo pipefail
program=$1
for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
if file -b "$program" | grep -q 'PE32 ' && [ ! -x /usr/lib/wine/wine ]; then
    echo "SKIP: a 32-bit program needs Debian's wine32:i386; scripts/rudizer test installs it" >&2
    exit 77
fi
source "$(dirname "$0")/../../scripts/scratch.sh"
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; cleanup' EXIT
wineboot -i >"$work/wineboot.log" 2>&1 || { echo "FAIL: wineboot: $(tail -n 5 "$work/wineboot.log")" >&2; exit 1; }
wineserver -w
timeout 60 wine "$program" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status, not 1: $(cat "$work/err.txt")" >&2; exit 1; }
[ "$(grep -c . "$work/err.txt")" -eq 1 ] && grep -q '^rudizer: no window can be made here' "$work/err.txt" ||
    { echo "FAIL: not one line that says no window can be made: $(cat "$work/err.txt")" >&2; exit 1; }
echo "PASS: no window can be made: one line and status 1"
