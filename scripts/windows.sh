# Sourced by the scripts that drive the program's windows.
# The program's windows as it draws them: their titles, the main window's client area below its
# menu bar, and where START and STOP are in that area, in pixels; and the counting of pixels of
# their screenshots.
export main_title="VIZUZAZ Software's Rudizer"
export about_title="About Rudizer"
client_width=262
client_height=122
start_x=44
stop_x=132
buttons_y=88

# menu_height ID: the height of the main window's menu bar.
menu_height() {
    echo $(( $(xwininfo -id "$1" | awk '/Height:/ {print $2}') - client_height ))
}

# count_pixels FILE X Y W H EXPR: how many pixels of the rectangle satisfy an awk test of r, g, b.
count_pixels() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
        awk -F '[(),]' -v test="$6" 'NR > 1 {
            r = $3 + 0; g = $4 + 0; b = $5 + 0
            if (test == "green") n += (g > 200 && r < 60 && b < 60)
            else if (test == "dark") n += (r < 70 && g < 70 && b < 70)
            else if (test == "black") n += (r == 0 && g == 0 && b == 0)
            else if (test == "red") n += (r > 150 && g < 80 && b < 80)
            else if (test == "ink") n += (r < 160 && g < 160 && b < 160)
        } END { print n + 0 }'
}

# seconds SHOT: a digest of the seconds field in the screenshot $work/SHOT.png, the main
# window's client area below its menu bar standing at $cx $top: equal digests, equal digits.
seconds() { convert "$work/$1.png" -crop "78x68+$((cx + 185))+$((top + 2))" +repage -format %# info:; }

# away_and_back ID HOW: the user leaves the window ID and comes back to it, HOW being "minimise"
# (minimised, then restored through the window manager) or the id of another window that takes
# the focus meanwhile. Returns 1 where the window did not get the focus back within 10 s.
away_and_back() {
    if [ "$2" = minimise ]; then
        xdotool windowminimize --sync "$1" || return 1
    else
        activate "$2" || return 1
    fi
    activate "$1" && await_focus "$1"
}
