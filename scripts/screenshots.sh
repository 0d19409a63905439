#!/usr/bin/env bash
# Takes the README's screenshots of the real windows under Xvfb and openbox:
#   scripts/screenshots.sh build/default/app/rudizer docs/screenshots
set -euo pipefail
program=$(realpath "$1")
out=$(realpath "$2")
source "$(dirname "$0")/x11session.sh"
mkdir -p "$out"

shoot() {  # shoot WINDOW FILE: the window with its frame
    local left top width height
    read -r left top width height < <(outer "$1")
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "$2"
}

# A date whose line fits its field whole, in US English, so that the picture shows both the date
# and the time of day.
LC_ALL=en_US.UTF-8 env $(fake_clock '2026-05-04 09:05:00') \
    "$program" >"$work/program.log" 2>&1 &
pids+=($!)
main=$(window_for "$main_title")
sleep 0.5
read -r cx cy < <(client "$main")
menu=$(menu_height "$main")
xdotool mousemove $((cx + start_x)) $((cy + menu + buttons_y)) click 1
sleep 3.2
xdotool mousemove $((cx + stop_x)) $((cy + menu + buttons_y)) click 1 mousemove 0 0
sleep 0.3
shoot "$main" "$out/main-window.png"
activate "$main" || { echo "screenshots: the main window did not get the focus before Alt+A" >&2; exit 1; }
xdotool key alt+a
about=$(window_for "$about_title")
sleep 0.5
shoot "$about" "$out/about-window.png"
echo "wrote $out/main-window.png and $out/about-window.png"
