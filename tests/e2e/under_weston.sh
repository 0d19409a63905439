#!/usr/bin/env bash
# Runs a command on the Wayland platform under a private weston, which leaves the windows'
# frames to the toolkit: what offscreen and X11 hide of the frames a window gets.
set -euo pipefail
source "$(dirname "$0")/../../scripts/waylandsession.sh"
QT_QPA_PLATFORM=wayland "$@"
