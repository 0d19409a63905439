#!/usr/bin/env bash
# The About window under Wine, on X11 under Xvfb and openbox, in a new prefix set to 192 dots per
# inch on a 1024x768 screen: wider than the screen, it overhangs both edges alike; minimised and
# chosen again, it comes back (tests/win32/about_window.cpp).
#   windows_about_window.sh ABOUT-WINDOW-EXE
set -uo pipefail
program=$1
export RUDIZER_SCREEN=1024x768
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"
new_prefix wine || fail "no prefix"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
    fail "could not set 192 dots per inch"
# The setting is read as Wine's desktop starts.
wineserver -k
wineserver -w
wine "$program" 2>/dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
