#!/usr/bin/env bash
# Alt+A, and Alt then A, keep opening the About window however often it is opened and closed:
# the real program under Xvfb and openbox, driven for thousands of cycles.
set -uo pipefail
program=$1
cycles=${2:-3000}
source "$(dirname "$0")/../../scripts/x11session.sh"
/usr/bin/python3 -c 'import Xlib.ext.xtest' 2>/dev/null ||
    { echo "SKIP: Debian's python3-xlib is missing; scripts/rudizer test installs it" >&2; exit 77; }
"$program" >"$work/program.log" 2>&1 &
pids+=($!)
/usr/bin/python3 -B "$(dirname "$0")/about_cycles.py" "$cycles" "$main_title" "$about_title"
