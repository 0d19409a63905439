#!/usr/bin/env bash
# The Windows program under Wine, in a new prefix, on X11 under Xvfb and openbox: the window's
# title and client size, centred by its outer frame; each control's colours as drawn; START,
# STOP and CLEAR with the mouse, and again with Space and Tab; Alt+A opening one About window,
# centred and active, which hands the main window the focus back when it closes; and closing the
# main window ending the program. As on Windows, the named faces that Wine lacks are replaced by
# faces of their metrics: Liberation Mono for "Courier New", Liberation Sans for the others.
set -uo pipefail
program=$1
reader=${2:-}
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"

new_prefix wine || fail "no prefix"
# With RUDIZER_WINE_FONTS=wine, Wine is left to pick the faces it lacks as it will, as for a plain
# Wine user: then only the window as first drawn is checked.
if [ "${RUDIZER_WINE_FONTS:-replaced}" = replaced ]; then
    for face in "Courier New:Liberation Mono" "Arial:Liberation Sans" "Franklin Gothic Book:Liberation Sans"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f \
            >/dev/null 2>&1 || fail "could not set the font replacement for ${face%%:*}"
    done
fi
wineserver -w

wine "$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)
main=$(window_for "$main_title") || fail "the main window did not appear: $(cat "$work/program.log")"
settled "$main" || fail "the main window did not take its place"
read -r _ _ width height < <(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, w, h}')
menu=$((height - client_height))
[ "$width" -eq "$client_width" ] && [ "$menu" -ge 12 ] && [ "$menu" -le 30 ] ||
    fail "the window is ${width}x$height, not a $client_width x $client_height client area below a menu bar"
wine_centred "$main" || fail "main window not centred: $(outer "$main")"

read -r cx cy < <(client "$main")
top=$((cy + menu))
shot() { import -window root "$work/$1.png"; }
dark() {  # dark SHOT BUTTON: the dark pixels of a button's caption
    count_pixels "$work/$1.png" $((cx + 10 + 88 * $2)) $((top + 78)) 68 20 dark
}
shot start
fields_drawn "$work/start.png" "$cx" "$top"
# Text at its size: a digit of the 45-point fields at 96 dots per inch (60 pixels to the em) is
# 0.72 em tall in Liberation Sans Bold and in the named face, 43 pixels. A font asked for by its
# cell height instead of its character height would be some 13 % smaller.
if [ "${RUDIZER_WINE_FONTS:-replaced}" = replaced ]; then
    read -r digit_top digit_bottom _ < <(green_runs "$work/start.png" $((cx + 185)) $((top + 2)) 78 68 | head -n1)
    digit=$((digit_bottom - digit_top + 1))
    echo "the seconds' digits are $digit pixels tall"
    [ "$digit" -ge 41 ] && [ "$digit" -le 45 ] || fail "the seconds' digits are $digit pixels tall, not 43"
fi
grey=$(convert "$work/start.png" -crop "260x1+$((cx + 2))+$((top + 106))" +repage -depth 8 txt:- |
    grep -c 'C0C0C0')
[ "$grey" -gt 100 ] || fail "the date-and-time line is not drawn on light grey ($grey)"
[ "$(count_pixels "$work/start.png" $((cx + 2)) $((top + 105)) 260 17 ink)" -gt 100 ] ||
    fail "the date-and-time line is empty"
# Centred across its field: as much room left of its first line as right of it. The field runs
# from column 1 of the client area to one past its right edge.
read -r ink_left ink_right < <(ink_columns "$work/start.png" $((cx + 1)) $((top + 105)) 261 13)
[ "$ink_left" -ge 0 ] && [ $(( (ink_left + 1) - (261 - ink_right) )) -le 4 ] &&
    [ $(( (261 - ink_right) - (ink_left + 1) )) -le 4 ] ||
    fail "the date-and-time line is not centred: ink at $ink_left..$ink_right of 261"
[ "$(dark start 0)" -gt 30 ] || fail "START is not drawn enabled"
[ "$(dark start 1)" -eq 0 ] && [ "$(dark start 2)" -eq 0 ] || fail "STOP or CLEAR is not greyed"
zero=$(seconds start)
if [ "${RUDIZER_WINE_FONTS:-replaced}" != replaced ]; then
    echo "PASS: the Windows program under Wine with Wine's own faces: window and controls as drawn"
    exit 0
fi

# What a screen reader reads through Windows' accessibility interface, exactly and in reading
# order: the fields by their digits, each described by what it is, the three buttons (whose names
# Windows' own account of a button gives, which Wine 8's does not), and the date line; no colon;
# the same with the seconds counting; and the name changes told while they count, each of a
# control that did change. Wine hands accessible objects only within a process, so the client
# runs the windows itself.
if [ -n "$reader" ]; then
    wine "$reader" 2>/dev/null | tr -d '\r' >"$work/screen.txt"
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "the screen-reader client failed: $(cat "$work/screen.txt")"
    read_as() {  # read_as SECONDS-PATTERN: one reading of the client area, as the reader lists it
        printf '%s\n' '^text: Hours = 00$' '^text: Minutes = 00$' "^text: Seconds = $1\$" \
            '^(button|other): ' '^(button|other): ' '^(button|other): ' \
            '^text: Date and time = [^ ].*[0-9]'
    }
    reading_is() {  # reading_is FROM TO SECONDS-PATTERN
        [ "$(sed -n "$1,$2p" "$work/screen.txt" | wc -l)" -eq 7 ] &&
            paste -d '\t' <(sed -n "$1,$2p" "$work/screen.txt") <(read_as "$3") |
            awk -F '\t' '$1 !~ $2 { bad = 1 } END { exit bad }'
    }
    reading_is 1 7 00 && [ "$(sed -n 8p "$work/screen.txt")" = -- ] ||
        fail "the first reading is not the fields, the buttons and the date line: $(cat "$work/screen.txt")"
    # The client lets 2.5 s pass after START: two or three ticks of the one-second timer, one
    # where the machine is slow, never more.
    reading_is 9 15 '0[1-3]' ||
        fail "the reading while counting is not as expected: $(cat "$work/screen.txt")"
    sed -n '16,$p' "$work/screen.txt" >"$work/renamed.txt"
    grep -qE '^renamed: Seconds = 0[1-9]$' "$work/renamed.txt" ||
        fail "no name change of the seconds field was told: $(cat "$work/screen.txt")"
    # The date line's own timer rewrites it each second, and each write is told.
    grep -qE '^renamed: Date and time = [^ ].*[0-9]' "$work/renamed.txt" ||
        fail "no rewriting of the date line was told: its timer's ticks did not reach it: $(cat "$work/screen.txt")"
    grep -vE "^renamed: (Seconds = 0[1-9]|Date and time = [^ ].*[0-9].*)$" "$work/renamed.txt" >&2 &&
        fail "a name change was told of a control that did not change: $(cat "$work/renamed.txt")"
fi

# With the mouse: START counts, STOP holds the count, CLEAR sets it back to 00.
xdotool mousemove $((cx + start_x)) $((top + buttons_y)) click 1
sleep 2.5
shot counting
[ "$(seconds counting)" != "$zero" ] || fail "the seconds field did not count"

[ "$(dark counting 0)" -eq 0 ] && [ "$(dark counting 1)" -gt 30 ] || fail "START and STOP not swapped"
xdotool mousemove $((cx + stop_x)) $((top + buttons_y)) click 1 mousemove 0 0
sleep 0.3
shot stopped
sleep 1.5
shot still
[ "$(seconds stopped)" = "$(seconds still)" ] || fail "the count went on after STOP"
[ "$(dark stopped 2)" -gt 30 ] || fail "CLEAR is not enabled after STOP"
xdotool mousemove $((cx + 220)) $((top + buttons_y)) click 1 mousemove 0 0
sleep 0.3
shot cleared
[ "$(seconds cleared)" = "$zero" ] || fail "CLEAR did not set the seconds back to 00"

# With the keyboard: Space chooses the focused button, Tab moves to the next enabled one in tab
# order (STOP, CLEAR, START), and a button that disables itself hands the focus back along the
# tab order to the nearest enabled one: START to STOP, STOP to START. From CLEAR, which the mouse
# left focused: Tab to START, Space counts; Space on STOP stops; Space, back on START, resumes;
# Space stops again; Tab to CLEAR, Space clears.
activate "$main" || fail "the main window did not get the focus before Tab"
xdotool key Tab space
sleep 2.3
shot keyed
[ "$(seconds keyed)" != "$zero" ] || fail "Tab and Space did not start the count"
await_focus "$main" || fail "the main window lost the focus before Space on STOP"
xdotool key space
sleep 0.3
shot keyed-stop
sleep 1.2
shot keyed-still
[ "$(seconds keyed-stop)" = "$(seconds keyed-still)" ] || fail "Space on STOP did not stop"
await_focus "$main" || fail "the main window lost the focus before Space on START"
xdotool key space
sleep 2.3
shot resumed
[ "$(seconds resumed)" != "$(seconds keyed-still)" ] && [ "$(seconds resumed)" != "$zero" ] ||
    fail "Space after STOP did not resume the count from START"
await_focus "$main" || fail "the main window lost the focus before Space on STOP again"
xdotool key space
sleep 0.3
await_focus "$main" || fail "the main window lost the focus before Tab to CLEAR"
xdotool key Tab space
sleep 0.3
shot tabbed
[ "$(seconds tabbed)" = "$zero" ] || fail "Tab and Space on CLEAR did not clear"

# Away and back, as a user switches to another program or minimises the window and comes back:
# the focus returns to the button that had it, in each state of the buttons, so that Space
# chooses it. From CLEAR, focused at 00: Tab to START and away, Space counts; away while
# counting, Space stops; away while stopped, Space resumes from the time shown; then Space
# stops, Tab goes to CLEAR, and away and back, Space clears.
/usr/bin/python3 -B "$(dirname "$0")/other_window.py" "Another program" &
pids+=($!)
other=$(window_for "Another program") || fail "the other program's window did not appear"
await_focus "$main" || activate "$main" || fail "the main window lost the focus before Tab"
xdotool key Tab
away_and_back "$main" "$other" || fail "the main window did not get the focus back from another window"
xdotool key space
sleep 2.3
shot back-start
[ "$(seconds back-start)" != "$zero" ] || fail "back from another window, Space did not start: the focus left START"
away_and_back "$main" minimise || fail "the main window did not get the focus back after it was minimised"
xdotool key space
sleep 0.3
shot back-stop
sleep 1.2
shot back-still
[ "$(seconds back-stop)" = "$(seconds back-still)" ] ||
    fail "restored from minimised while counting, Space did not stop: the focus left STOP"
away_and_back "$main" minimise || fail "the main window did not get the focus back after it was minimised again"
xdotool key space
sleep 2.3
shot back-resumed
[ "$(seconds back-resumed)" != "$(seconds back-still)" ] && [ "$(seconds back-resumed)" != "$zero" ] ||
    fail "restored from minimised while stopped, Space did not resume: the focus left START"
await_focus "$main" || fail "the main window lost the focus before Space on STOP"
xdotool key space
sleep 0.3
await_focus "$main" || fail "the main window lost the focus before Tab to CLEAR"
xdotool key Tab
away_and_back "$main" "$other" || fail "the main window did not get the focus back from another window again"
xdotool key space
sleep 0.3
shot back-cleared
[ "$(seconds back-cleared)" = "$zero" ] || fail "back from another window, Space did not clear: the focus left CLEAR"
kill "${pids[-1]}" 2>/dev/null

# Alt+A opens one About window, centred and active, so that Alt+F4 then closes it and not the
# main window; closing it hands the focus back. Chosen again while open, it stays one window and
# becomes the active one again, so that Alt+F4 closes it and not the main window.
await_focus "$main" || fail "the main window lost the focus before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A did not open the About window"
settled "$about" || fail "the About window did not take its place"
wine_centred "$about" || fail "About window not centred: $(outer "$about")"
becomes_active "$about" || fail "Alt+A did not make the About window the active one"
await_focus "$about" || fail "the active About window did not get the keyboard before Alt+F4"
xdotool key alt+F4
window_gone "$about_title" || fail "Alt+F4 on the new About window did not close it"
kill -0 "$app" || fail "Alt+F4 on the new About window ended the program"
becomes_active "$main" || fail "the main window is not active after the new About window closed"
await_focus "$main" || fail "the main window did not get the keyboard back before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A did not open the About window again"
activate "$main" || fail "the main window did not get the focus before Alt+A again"
xdotool key alt+a
sleep 0.5
[ "$(xdotool search --onlyvisible --name "^$about_title\$" | wc -l)" -eq 1 ] ||
    fail "more than one About window"
becomes_active "$about" || fail "chosen again while open, the About window did not become active"
await_focus "$about" || fail "the About window chosen again did not get the keyboard before Alt+F4"
xdotool key alt+F4
window_gone "$about_title" || fail "the About window did not close"
becomes_active "$main" || fail "the main window is not active after the About window closed"
kill -0 "$app" || fail "closing the About window ended the program"

# Closing the main window with the About window open ends the program with status 0.
await_focus "$main" || fail "the main window did not get the focus back before Alt+A"
xdotool key alt+a
window_for "$about_title" >/dev/null || fail "the About window did not open again"
activate "$main" || fail "the main window did not get the focus before Alt+F4"
xdotool key alt+F4
for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end when its main window closed"
wait "$app" || fail "the program ended with status $?"
echo "PASS: the Windows program under Wine: window, controls, counting, keyboard, About and closing"
