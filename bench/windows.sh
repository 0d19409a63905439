#!/usr/bin/env bash
# The Windows program under Wine against two Win32 floors under Wine, under Xvfb and openbox:
#   bench/windows.sh LINUX-BUILD WINDOWS-BUILD [runs]
# prints the executables' sizes and the time from exec to the first whole frame (the watcher's,
# from the Linux build: the last drawing before 300 ms without any), taking turns, medians. The
# floor does the program's visible work with its resources (icon, manifest, three system buttons,
# the digit fields and the date line); the bare floor is a bare window. All run in one prefix whose
# Wine server and desktop stay up, so that what Wine itself costs to start falls out of the ratio.
# Each program is started by the loader of its word size itself, with or without Debian's wine32:
# with it, the wine command would hand a 64-bit program to another process.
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
loader=wine
[ -x /usr/lib/wine/wine64 ] && loader=/usr/lib/wine/wine64 && export WINELOADER=$loader
# A process that keeps Wine's desktop up between the runs: a command prompt reading from a pipe
# that this script holds open, and that closes with it. (A writer such as "sleep infinity" would
# be a process of its own, which nothing ends and the clean-up would wait for forever.)
mkfifo "$work/prompt"
"$loader" cmd.exe /k <"$work/prompt" >/dev/null 2>&1 &
pids+=($!)
exec 7>"$work/prompt"
export WATCH_QUIET_MS=300
watch() {  # watch EXE: one run's "first_frame_ms peak_kib"
    WATCH_CLASS=$(basename "$1") "$linux/bench/watch" "$loader" "$1"
}
rudizer=$windows/app/rudizer.exe
floor=$windows/bench/win32_floor.exe
bare=$windows/bench/win32_bare_floor.exe
# Once each, so that none pays for a first start the others do not.
for exe in "$rudizer" "$floor" "$bare"; do watch "$exe" >/dev/null; done
: >"$work/r.txt"
: >"$work/f.txt"
: >"$work/b.txt"
for _ in $(seq "$runs"); do
    watch "$rudizer" >>"$work/r.txt"
    sleep 0.3
    watch "$floor" >>"$work/f.txt"
    sleep 0.3
    watch "$bare" >>"$work/b.txt"
    sleep 0.3
done
rs=$(cut -d' ' -f1 "$work/r.txt" | median)
fs=$(cut -d' ' -f1 "$work/f.txt" | median)
bs=$(cut -d' ' -f1 "$work/b.txt" | median)
echo "Windows under Wine $(wine --version) ($([ "$loader" = wine ] && echo "64-bit only" || echo "wine32 beside wine64")), $runs runs each, taking turns, medians"
printf '| %-30s | %10s | %10s | %6s | %5s | %10s | %6s |\n' measure rudizer floor ratio goal "bare floor" ratio
printf '|%s|\n' "--------------------------------|------------|------------|--------|-------|------------|--------"
printf '| %-30s | %10s | %10s | %6s | %5s | %10s | %6s |\n' "executable (bytes)" "$(stat -c %s "$rudizer")" \
    "$(stat -c %s "$floor")" "" "" "$(stat -c %s "$bare")" ""
printf '| %-30s | %10s | %10s | %6s | %5s | %10s | %6s |\n' "exec to first whole frame (ms)" "$rs" "$fs" \
    "$(ratio "$rs" "$fs")" 1.05 "$bs" "$(ratio "$rs" "$bs")"
