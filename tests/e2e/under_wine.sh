#!/usr/bin/env bash
# Runs a Windows program under Wine on X11 under a private Xvfb with openbox, in a new prefix
# (without Wine's .NET and HTML installers, which would wait for a click, and without its menu
# builder, which would write into the user's own menus), in US English: the program's status is
# the script's. A 32-bit program needs Debian's wine32.
set -uo pipefail
program=$1
shift
for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
if file -b "$program" | grep -q 'PE32 ' && [ ! -x /usr/lib/wine/wine ]; then
    echo "SKIP: a 32-bit program needs Debian's wine32:i386; scripts/rudizer test installs it" >&2
    exit 77
fi
source "$(dirname "$0")/../../scripts/x11session.sh"
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
trap 'wineserver -k 2>/dev/null; cleanup' EXIT
wineboot -i >"$work/wineboot.log" 2>&1 || { echo "FAIL: wineboot: $(tail -n 5 "$work/wineboot.log")" >&2; exit 1; }
wineserver -w
wine "$program" "$@" 2>/dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
