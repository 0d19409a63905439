#!/usr/bin/env bash
# Runs a command on the Wayland platform under a private weston, which leaves the windows'
# frames to the toolkit: what offscreen and X11 hide of the frames a window gets. The command
# keeps the scale factor it was given.
set -euo pipefail
scale=${QT_SCALE_FACTOR:-1}
source "$(dirname "$0")/../../scripts/waylandsession.sh"
QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=$scale "$@"
