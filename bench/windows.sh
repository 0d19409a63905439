#!/usr/bin/env bash
# The Windows program under Wine against a bare Win32 window under Wine, under Xvfb and openbox:
#   bench/windows.sh LINUX-BUILD WINDOWS-BUILD [runs]
# prints the executable's size and the time from exec to the first frame (the watcher's, from the
# Linux build), taking turns, medians. Both run in one prefix whose Wine server stays up, so that
# what Wine itself costs to start falls out of the ratio.
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
runs=${3:-11}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/x11session.sh"
source "$here/common.sh"
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; cleanup' EXIT
wineboot -i >/dev/null 2>&1
# The named faces replaced by faces of their metrics, as the tests replace them.
for face in "Courier New:Liberation Mono" "Arial:Liberation Sans" "Franklin Gothic Book:Liberation Sans"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f >/dev/null 2>&1
done
wineserver -w
wineserver -p 2>/dev/null || true
rudizer=$windows/app/rudizer.exe
floor=$windows/bench/win32_floor.exe
# Once each, so that neither pays for a first start the other does not.
WATCH_CLASS=rudizer.exe "$linux/bench/watch" wine "$rudizer" >/dev/null
WATCH_CLASS=win32_floor.exe "$linux/bench/watch" wine "$floor" >/dev/null
: >"$work/r.txt"
: >"$work/f.txt"
for _ in $(seq "$runs"); do
    WATCH_CLASS=rudizer.exe "$linux/bench/watch" wine "$rudizer" >>"$work/r.txt"
    sleep 0.3
    WATCH_CLASS=win32_floor.exe "$linux/bench/watch" wine "$floor" >>"$work/f.txt"
    sleep 0.3
done
rs=$(cut -d' ' -f1 "$work/r.txt" | median)
fs=$(cut -d' ' -f1 "$work/f.txt" | median)
echo "Windows under Wine $(wine --version), $runs runs each, taking turns, medians"
printf '| %-26s | %10s | %10s | %6s | %5s |\n' measure rudizer floor ratio goal
printf '|%s|\n' "----------------------------|------------|------------|--------|-------"
printf '| %-26s | %10s | %10s | %6s | %5s |\n' "executable (bytes)" "$(stat -c %s "$rudizer")" \
    "$(stat -c %s "$floor")" "" ""
printf '| %-26s | %10s | %10s | %6s | %5s |\n' "exec to first frame (ms)" "$rs" "$fs" "$(ratio "$rs" "$fs")" 1.10
