#!/usr/bin/env bash
# Runs a Windows program under Wine on X11 under a private Xvfb with openbox, in a new prefix
# (without Wine's .NET and HTML installers, which would wait for a click, and without its menu
# builder, which would write into the user's own menus), in US English: the program's status is
# the script's. A 32-bit program needs Debian's wine32.
set -uo pipefail
program=$1
shift
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
needs_wine "$program"
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
new_prefix wine || { echo "FAIL: no prefix" >&2; exit 1; }
wine "$program" "$@" 2>/dev/null | tr -d '\r'
exit "${PIPESTATUS[0]}"
