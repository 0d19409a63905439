#!/usr/bin/env bash
# Under weston, with the About window open, a click on the main window gives the main window the
# keyboard back: Space then starts the count. weston runs in a window of a private Xvfb, so that
# the keys and clicks sent there reach it as a keyboard and a mouse.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
export RUDIZER_WESTON_BACKEND=x11
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/waylandsession.sh"
for tool in xdotool weston-screenshooter convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
x() { DISPLAY=$weston_display "$@"; }

# shot: a screenshot of what weston shows, as $work/shot.png.
shot() {
    rm -f "$work"/wayland-screenshot*.png
    (cd "$work" && weston-screenshooter >/dev/null 2>&1) || return 1
    mv "$work"/wayland-screenshot*.png "$work/shot.png"
}
# The main window's title, as the toolkit draws it on its frame: black while the window has the
# keyboard, grey while it has not. It stands above the menu bar, over the digits' left half.
title_dark() { shot && [ "$(count_pixels "$work/shot.png" "$((left + 40))" "$((top - 48))" 100 20 dark)" -gt 20 ]; }
# until_title DARK|GREY: waits up to 10 s for the main window's title to turn so.
until_title() {
    for _ in $(seq 50); do
        if title_dark; then [ "$1" = DARK ] && return 0; else [ "$1" = GREY ] && return 0; fi
        sleep 0.2
    done
    return 1
}

LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
pids+=($!)
# The digits' field, the only green on the screen, tells where the main window is.
left=
for _ in $(seq 50); do
    if shot; then
        read -r left top < <(convert "$work/shot.png" -depth 8 txt:- | awk -F '[(),:]' 'NR > 1 {
            r = $4 + 0; g = $5 + 0; b = $6 + 0
            if (g > 200 && r < 60 && b < 60 && (n++ == 0 || $2 + $1 * 0 < y)) { x = $1; y = $2 }
        } END { if (n) print x, y }')
        [ -n "$left" ] && break
    fi
    sleep 0.2
done
[ -n "$left" ] || fail "the main window did not appear: $(tail -3 "$work/program.log")"
until_title DARK || fail "the main window was not made active as it came"

# The pointer enters weston's window from the strip beside it, as weston takes it only then.
x xdotool mousemove "$(( $(x xdpyinfo | awk '/dimensions/ {print $2}' | cut -dx -f1) - 8 ))" 100
x xdotool mousemove "$((left + 10))" "$((top + 10))"
x xdotool key alt+a
until_title GREY || fail "Alt+A did not open the About window, or it did not take the keyboard"
x xdotool click 1
until_title DARK || fail "a click on the main window did not give it the keyboard back"

# Space on START, which has the focus: the count runs.
# digits: a checksum of the digits' field as weston shows it now; nothing where no screenshot
# was taken.
digits() { shot && convert "$work/shot.png" -crop "250x45+$left+$top" +repage -depth 8 txt:- | md5sum; }
before=$(digits)
[ -n "$before" ] || fail "weston took no screenshot of the count"
x xdotool key space
for _ in $(seq 30); do
    sleep 0.2
    now=$(digits)
    [ -n "$now" ] && [ "$now" != "$before" ] && echo "PASS: a click on the main window gives it the keyboard back from the About window" && exit 0
done
fail "Space did not start the count after the click"
