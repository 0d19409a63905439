#!/usr/bin/env bash
# The real program over a real AT-SPI bus under Xvfb and openbox, read with pyatspi as a screen
# reader reads it.
set -euo pipefail
program=$1
for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "SKIP: pyatspi is missing; scripts/rudizer test installs python3-pyatspi" >&2; exit 77; }
if [ -z "${RUDIZER_IN_SESSION:-}" ]; then
    # A session bus of its own, so that nothing of the desktop's (or another test's) is read.
    exec env RUDIZER_IN_SESSION=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
source "$(dirname "$0")/../../scripts/x11session.sh"
an_atspi_bus || exit 1
sleep 0.5

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" env $(fake_clock '2026-05-04 09:05:00') \
    "$program" >"$work/program.log" 2>&1 &
pids+=($!)
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" || { cat "$work/program.log" >&2; exit 1; }
