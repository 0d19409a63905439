#!/usr/bin/env bash
# Runs a command on the X11 platform under a private Xvfb with openbox, where the window system
# does what offscreen hides: native windows, icons handed to the window manager, mapping. A scale
# factor given is kept for the command, and the window manager's process is named to it.
set -euo pipefail
scale=${QT_SCALE_FACTOR:-}
source "$(dirname "$0")/../../scripts/x11session.sh"
[ -n "$scale" ] && export QT_SCALE_FACTOR=$scale
# A test may stop the window manager for a while, as a busy machine would.
[ -n "$wm_pid" ] && export RUDIZER_WM_PID=$wm_pid
QT_QPA_PLATFORM=xcb "$@"
