#!/usr/bin/env bash
# Runs a command on the X11 platform under a private Xvfb with openbox, where the window system
# does what offscreen hides: native windows, icons handed to the window manager, mapping. A scale
# factor given is kept for the command.
set -euo pipefail
scale=${QT_SCALE_FACTOR:-}
source "$(dirname "$0")/../../scripts/x11session.sh"
[ -n "$scale" ] && export QT_SCALE_FACTOR=$scale
QT_QPA_PLATFORM=xcb "$@"
