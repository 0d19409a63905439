#!/usr/bin/env bash
# The real program under a real X server and window manager: centred on its outer frame, showing
# 00:00:00 with START enabled and STOP and CLEAR greyed; counting after a click on START; the
# About window opened with Alt+A, centred and active, closed through the window manager, which
# hands the focus back, and brought back when it was minimised; the focus back on its button after
# another program's window took it; the date-and-time line with the
# time of day out of sight where the line is too long for its field; the toolkit's own options
# ignored; and closing the main window ending the program cleanly.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The program takes no command line: neither the toolkit's options (mirroring, a style sheet
# that would turn everything red) nor others act. The clock stands on Tuesday 20 August 2002 at
# 10:36 PM, whose date-and-time line is 36 characters long, four more than the field holds.
printf '* { background: red; color: red; }\n' >"$work/red.qss"
LC_ALL=en_US.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    env $(fake_clock '2002-08-20 22:36:00') \
    "$program" -reverse -stylesheet "$work/red.qss" --no-such-option extra >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
main=$(window_for "$main_title") || { cat "$work/program.log" >&2; fail "the main window did not appear"; }
settled "$main" || fail "the main window did not take its place: $(outer "$main")"
centred "$main" || fail "main window not centred: $(outer "$main")"
becomes_active "$main" || fail "main window is not active"

read -r cx cy < <(client "$main")
menu=$(menu_height "$main")
top=$((cy + menu))
import -window root "$work/start.png"
# Client-area coordinates: fields at y 2..70, buttons at y 72..105.
fields_drawn "$work/start.png" "$cx" "$top"
start_dark=$(count_pixels "$work/start.png" $((cx + 10)) $((top + 78)) 68 20 dark)
stop_dark=$(count_pixels "$work/start.png" $((cx + 98)) $((top + 78)) 68 20 dark)
clear_dark=$(count_pixels "$work/start.png" $((cx + 186)) $((top + 78)) 68 20 dark)
[ "$start_dark" -gt 30 ] || fail "START is not drawn enabled ($start_dark)"
[ "$(count_pixels "$work/start.png" "$cx" "$cy" "$client_width" $((menu + client_height)) red)" -eq 0 ] ||
    fail "the style sheet on the command line acted"
[ "$(count_pixels "$work/start.png" "$cx" "$cy" 60 "$menu" ink)" -gt 30 ] ||
    fail "the menu is not at the left: -reverse on the command line acted"
# "Tuesday, August 20, 2002" alone, centred: 24 characters of 8 pixels from column 35 on.
read -r ink_left ink_right < <(ink_columns "$work/start.png" $((cx + 1)) $((top + 105)) 262 17)
[ "$ink_left" -ge 30 ] && [ "$ink_right" -le 232 ] && [ "$ink_right" -ge 200 ] ||
    fail "the date-and-time line does not show the date alone: ink at $ink_left..$ink_right"
[ "$stop_dark" -eq 0 ] && [ "$clear_dark" -eq 0 ] ||
    fail "STOP or CLEAR is not greyed ($stop_dark, $clear_dark)"

seconds_before=$(seconds start)
xdotool mousemove $((cx + start_x)) $((top + buttons_y)) click 1
sleep 2.6
import -window root "$work/counting.png"
seconds_after=$(seconds counting)
[ "$seconds_before" != "$seconds_after" ] || fail "the seconds field did not count"
[ "$(count_pixels "$work/counting.png" $((cx + 98)) $((top + 78)) 68 20 dark)" -gt 30 ] ||
    fail "STOP is not enabled while counting"

# Away and back, to another program's window: the focus is back on the button that had it, so
# that Space chooses it. STOP, focused by the click on START, stops; back again, START, focused
# by STOP, resumes.
/usr/bin/python3 -B "$(dirname "$0")/other_window.py" "Another program" &
pids+=($!)
other=$(window_for "Another program") || fail "the other program's window did not appear"
away_and_back "$main" "$other" || fail "the main window did not get the focus back from another window"
xdotool key space
sleep 0.3
import -window root "$work/back-stop.png"
sleep 1.2
import -window root "$work/back-still.png"
[ "$(seconds back-stop)" = "$(seconds back-still)" ] ||
    fail "back from another window while counting, Space did not stop: the focus left STOP"
away_and_back "$main" "$other" || fail "the main window did not get the focus back from another window again"
xdotool key space
sleep 2.3
import -window root "$work/back-resumed.png"
[ "$(seconds back-resumed)" != "$(seconds back-still)" ] ||
    fail "back from another window while stopped, Space did not resume: the focus left START"
kill "${pids[-1]}" 2>/dev/null

await_focus "$main" || fail "the main window did not get the focus before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A did not open the About window"
settled "$about" || fail "the About window did not take its place: $(outer "$about")"
centred "$about" || fail "About window not centred: $(outer "$about")"
becomes_active "$about" || fail "the About window is not active"
await_focus "$about" || fail "the About window did not get the focus before Alt+F4"
xdotool key alt+F4
window_gone "$about_title" || fail "the About window did not close"
becomes_active "$main" || fail "the main window is not active after the About window closed"

# Minimised through the window manager, the About window comes back when About is chosen again:
# shown, in its normal state, centred and active. Whether the toolkit has learnt the frame of a
# new window by then depends on the order in which the window manager's messages arrive, so this
# is tried with a few new windows. After the last one it stays open.
for round in 1 2 3 4; do
    await_focus "$main" || fail "the main window did not get the focus back before Alt+A"
    xdotool key alt+a
    about=$(window_for "$about_title") || fail "the About window did not open again"
    settled "$about" || fail "the About window did not take its place again"
    xdotool windowminimize --sync "$about"
    activate "$main" || fail "the main window did not get the focus before Alt+A"
    # The window manager has just told the About window its place again, as window managers do
    # whenever they move a frame: the window is still placed by its frame after that.
    /usr/bin/python3 -B "$(dirname "$0")/configure_notify.py" "$about"
    xdotool key alt+a
    window_for "$about_title" >/dev/null || fail "the minimised About window was not shown again"
    settled "$about" || fail "the restored About window did not take its place"
    xprop -id "$about" _NET_WM_STATE | grep -q HIDDEN && fail "the About window is still minimised"
    centred "$about" || fail "the restored About window is not centred: $(outer "$about")"
    becomes_active "$about" || fail "the restored About window is not active"
    [ "$round" = 4 ] && break
    await_focus "$about" || fail "the restored About window did not get the focus before Alt+F4"
    xdotool key alt+F4
    window_gone "$about_title" || fail "the restored About window did not close"
done

# Closing the main window with the About window open ends the program with status 0.
activate "$main" || fail "the main window did not get the focus before Alt+F4"
xdotool key alt+F4
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$app" || fail "the program ended with status $?: $(cat "$work/program.log")"
echo "PASS: main window, counting, About window and closing"
