#!/usr/bin/env bash
# Without a display the program says so in one line and ends with status 1, not with a crash;
# so does the start command, which runs it.
set -uo pipefail
program=$1
start_command=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # check WHAT STATUS STDERR-FILE
    [ "$2" -eq 1 ] || fail "$1: status $2, not 1"
    grep -q '^rudizer: no display could be opened' "$3" || fail "$1: said $(cat "$3")"
}

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$work/err"
status=$?
check "DISPLAY unset" $status "$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one line: $(cat "$work/err")"

env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4242 "$program" 2>"$work/err"
status=$?
check "no X server at the display" $status "$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than one line: $(cat "$work/err")"

if [ -n "$start_command" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$start_command" run >/dev/null 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "start command: status $status"
    [ "$(tail -n1 "$work/err")" = "rudizer: no display could be opened: DISPLAY is not set" ] ||
        fail "start command said: $(tail -n1 "$work/err")"
fi
echo "PASS: no display, one line, status 1"
