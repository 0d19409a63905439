#!/usr/bin/env bash
# Under weston, a program whose toolkit teardown hangs (the Wayland connection's closing never
# returns) still ends, with status 0, within ten seconds.
#   wayland_teardown.sh PROGRAM HANG-LIBRARY
set -uo pipefail
program=$1
hang=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/waylandsession.sh"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" LD_PRELOAD=$hang QT_QPA_PLATFORM=wayland \
    timeout 10 "$program" >"$work/program.log" 2>&1
status=$?
[ "$status" -ne 124 ] || fail "the program did not end within 10 s of a teardown that hangs"
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(tail -n 3 "$work/program.log")"
echo "PASS: a hanging teardown on Wayland ends the program in time, with its status"
