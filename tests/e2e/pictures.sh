#!/usr/bin/env bash
# The pictures and lines of both windows as drawn, on either runtime, at three scales: the
# toolkit's program at scale factors 1, 1.5 and 2, the Windows program under Wine at 96, 144 and
# 192 dots per inch. At each, both windows are shown and pictures.py holds a screenshot of them to
# their declared layouts: the About banner, the icons handed to the window manager, the About
# notice on its two lines, and its two centred lines.
#   pictures.sh PROGRAM LAYOUT-FACTS
set -uo pipefail
program=$1
facts_tool=$2
export RUDIZER_SCREEN=${RUDIZER_SCREEN:-1600x1200}
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
checker=$(dirname "$0")/pictures.py

if [[ $program == *.exe ]]; then
    source "$(dirname "$0")/../../scripts/wine.sh"
    needs_wine "$program"
    scales="96 144 192"
    new_prefix facts-prefix || fail "no prefix"
    wine "$facts_tool" "Z:$work" 2>"$work/facts.log" | tr -d '\r' | sed "s|Z:$work|$work|" >"$work/layout.txt"
else
    scales="1 1.5 2"
    "$facts_tool" "$work" >"$work/layout.txt"
fi
grep -q '^window about' "$work/layout.txt" || fail "the layouts could not be read: $(cat "$work/layout.txt" "$work/facts.log" 2>/dev/null)"

# start SCALE: starts the program at the scale, in the background, as $app.
start() {
    if [[ $program == *.exe ]]; then
        new_prefix "dpi$1" || fail "no prefix"
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
            fail "could not set $1 dots per inch"
        for face in "Courier New:Liberation Mono" "Arial:Liberation Sans" "Franklin Gothic Book:Liberation Sans"; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f \
                >/dev/null 2>&1 || fail "could not set the font replacement for ${face%%:*}"
        done
        wineserver -w
        factor=$(awk -v d="$1" 'BEGIN { print d / 96 }')
        wine "$program" >"$work/program.log" 2>&1 &
    else
        factor=$1
        LC_ALL=C.UTF-8 QT_SCALE_FACTOR=$1 "$program" >"$work/program.log" 2>&1 &
    fi
    app=$!
    pids+=($app)
}

# check WINDOW ID CLIENT-HEIGHT-TWIPS LINES...: holds the window as drawn to its layout. The
# window is drawn once it is mapped; a screenshot taken before that is taken again, for up to
# five seconds, and the last one's faults are told.
check() {
    local name=$1 id=$2 height=$3 x y h top try
    shift 3
    read -r x y < <(client "$id")
    h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
    top=$((y + h - $(awk -v t="$height" -v s="$factor" 'BEGIN { printf "%d", t / 15 * s + 0.5 }')))
    for try in $(seq 10); do
        import -window root "$work/shot.png"
        /usr/bin/python3 -B "$checker" "$work/layout.txt" "$work/shot.png" "$name" "$x" "$top" \
            "$factor" "$id" "$@" 2>"$work/faults" && return 0
        sleep 0.5
    done
    cp "$work/shot.png" "$work/$name-$scale.png"
    fail "at scale $factor: $(cat "$work/faults")"
}

for scale in $scales; do
    start "$scale"
    main=$(window_for "$main_title") || fail "the main window did not appear: $(cat "$work/program.log")"
    settled "$main" || fail "the main window did not take its place"
    check Form1 "$main" 1830 DateTime=1
    activate "$main" || fail "the main window did not get the focus before Alt+A"
    xdotool key alt+a
    about=$(window_for "$about_title") || fail "Alt+A did not open the About window"
    settled "$about" || fail "the About window did not take its place"
    check about "$about" 3285 Label1=1 Label2=1 Label3=2 Label4=1 Label5=1 centred:Label1 centred:Label2
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    [[ $program == *.exe ]] && wineserver -k 2>/dev/null
    window_gone "$main_title" || fail "the program's windows did not go"
done
echo "PASS: pictures, icons and lines of both windows at scales $scales"
