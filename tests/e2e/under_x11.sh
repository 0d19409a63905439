#!/usr/bin/env bash
# Runs a command on the X11 platform under a private Xvfb with openbox, where the window system
# does what offscreen hides: native windows, icons handed to the window manager, mapping.
set -euo pipefail
source "$(dirname "$0")/../../scripts/x11session.sh"
QT_QPA_PLATFORM=xcb "$@"
