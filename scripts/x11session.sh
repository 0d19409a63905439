# Starts a private X server with a window manager for the end-to-end tests, the benchmarks and
# the screenshots; sourced by them. Leaves DISPLAY set and the window manager's process in
# wm_pid, and stops everything on exit. Also says where the program's windows and buttons are,
# for every script that drives them.

# The X server: Xvfb with one screen of RUDIZER_SCREEN (1024x768 unless given), or, where
# RUDIZER_MONITORS=two, Xorg's dummy driver with an 800x600 monitor left of a 1920x1080 primary
# one, whose top-left corner is not the desktop's. primary holds the primary monitor's left, top,
# width and height.
screen=${RUDIZER_SCREEN:-1024x768}
[[ $screen =~ ^[0-9]+x[0-9]+$ ]] || { echo "FAIL: RUDIZER_SCREEN=$screen is no WIDTHxHEIGHT" >&2; exit 1; }
case "${RUDIZER_MONITORS:-one}" in
    one) server=(Xvfb) primary=(0 0 "${screen%x*}" "${screen#*x}") ;;
    two) server=(Xorg xrandr) primary=(800 0 1920 1080) ;;
    *) echo "FAIL: RUDIZER_MONITORS=$RUDIZER_MONITORS is neither one nor two" >&2; exit 1 ;;
esac
case "${RUDIZER_WM:-openbox}" in
    none) wm=() ;;
    kwin) wm=(kwin_x11 dbus-daemon) ;;
    mutter) wm=(mutter dbus-daemon) ;;
    *) wm=("${RUDIZER_WM:-openbox}") ;;
esac
for tool in "${server[@]}" "${wm[@]}" xdotool xwininfo xprop import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2
        exit 77
    fi
done
if ! compgen -G "/usr/lib/*/faketime/libfaketime.so.1" >/dev/null; then
    echo "SKIP: libfaketime is missing; scripts/rudizer test installs faketime" >&2
    exit 77
fi
# fake_clock TIME: the environment, as words for env, under which a program's wall clock starts
# at TIME (local, as date -d reads it) and runs on, while its monotonic clock is left alone:
#   env $(fake_clock '2002-08-20 22:36:00') PROGRAM &
# The library is preloaded without the faketime wrapper. The wrapper shares its start through a
# semaphore and a shared memory object named after its process id, leaves both behind in
# /dev/shm when it is killed, and refuses to start ("sem_open: File exists") once a later wrapper
# is given a process id used before. env hands its own process to the program, so that $! is the
# program's.
fake_clock() {
    # $LIB is the dynamic loader's, which names the library folder of the program's word size.
    # shellcheck disable=SC2016
    printf 'FAKETIME=%+d FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1\n' \
        $(($(date -d "$1" +%s) - $(date +%s)))
}

source "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
source "$(dirname "${BASH_SOURCE[0]}")/atspi.sh"
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

if [ "$server" = Xvfb ]; then
    Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
else
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP: Xorg takes a configuration of the test's own only from root" >&2
        exit 77
    fi
    [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] ||
        { echo "SKIP: Xorg's dummy driver is missing; scripts/rudizer test installs it" >&2; exit 77; }
    cat >"$work/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 64000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2720 1080
    EndSubSection
EndSection
CONF
    Xorg -displayfd 5 -config "$work/xorg.conf" -noreset -nolisten tcp -logfile "$work/xorg.log" \
        5>"$work/display" 2>"$work/xvfb.log" &
fi
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: $server did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
if [ "$server" = Xorg ]; then
    xrandr --addmode DUMMY1 1920x1080 &&
        xrandr --fb 2720x1080 --output DUMMY0 --mode 800x600 --pos 0x240 \
            --output DUMMY1 --mode 1920x1080 --pos 800x0 --primary ||
        { echo "FAIL: the monitors could not be set up" >&2; exit 1; }
    # Probed once, as a desktop does as it starts: a program that reads only the server's
    # current state (Wine) otherwise finds the primary monitor where it stood before.
    xrandr --query >/dev/null
fi
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
xdotool mousemove 0 0
# The window manager: openbox unless RUDIZER_WM names icewm, xfwm4, fluxbox, mutter, kwin, twm
# or i3, or none, where nothing but the programs themselves stacks and focuses windows.
wm_pid=
# session_bus: a session bus of the session's own, started once, for the window managers that
# want one and for the benchmarks: without one the toolkit starts one through dbus-launch (where
# that is installed) from inside the menu bar's constructor, which costs every program alike.
own_bus=
session_bus() {
    [ -n "$own_bus" ] && return 0
    command -v dbus-daemon >/dev/null || return 0
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    own_bus=$(sed -n 2p <<<"$out")
    pids+=("$own_bus")
}
start_wm() {
    case "${RUDIZER_WM:-openbox}" in
        openbox) openbox --config-file "$(dirname "${BASH_SOURCE[0]}")/openbox-rc.xml" >"$work/wm.log" 2>&1 & ;;
        icewm) icewm >"$work/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
        fluxbox) fluxbox -log "$work/wm.log" >/dev/null 2>&1 & ;;
        # GNOME's and KDE's window managers want a session bus; KDE's composites only where told.
        mutter) session_bus; mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
        kwin) session_bus; KWIN_COMPOSE=N kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
        twm) twm -f "$(dirname "${BASH_SOURCE[0]}")/twmrc" >"$work/wm.log" 2>&1 & ;;
        i3) i3 -c "$(dirname "${BASH_SOURCE[0]}")/i3-config" >"$work/wm.log" 2>&1 & ;;
        *) echo "FAIL: RUDIZER_WM=$RUDIZER_WM is no window manager of the tests" >&2; exit 1 ;;
    esac
    wm_pid=$!
    pids+=($wm_pid)
}
# The session waits for the window manager to announce its check window ("window id #": a new
# server answers "no such atom on any window"). One started beside other X servers now and then
# cannot open the display and exits; the tests would then read windows that nothing frames, so it
# is started again, and the session fails where it never comes up.
# redirected: some client, a window manager, has taken the root window's redirection, which one
# client alone can hold.
redirected() {
    /usr/bin/python3 -c '
from Xlib import X, display
d = display.Display()
refused = []
d.screen().root.change_attributes(event_mask=X.SubstructureRedirectMask,
                                  onerror=lambda *_: refused.append(1))
d.sync()
raise SystemExit(0 if refused else 1)' 2>/dev/null
}
if [ "${RUDIZER_WM:-openbox}" != none ]; then
    for try in 1 2 3; do
        # A window manager that ended leaves its announcement behind. On a new server the atom is
        # not made: Orca, started after a session that had made it, missed the About window.
        [ "$try" = 1 ] || timeout 5 xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null || true
        start_wm
        announced=
        for _ in $(seq 200); do
            # A window manager starting holds the server now and then, and one that hangs while
            # it holds it would hold every reading here for ever; each reading is bounded.
            [[ $(timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id #"* ]] && { announced=yes; break; }
            # twm announces nothing: it is there once it holds the root window's redirection.
            [ "${RUDIZER_WM:-}" = twm ] && redirected && { announced=yes; break; }
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
        [ -n "$announced" ] && break
        echo "the window manager did not come up (try $try):" >&2
        cat "$work/wm.log" >&2 || true
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        [ "$try" = 3 ] && { echo "FAIL: ${RUDIZER_WM:-openbox} did not start" >&2; exit 1; }
    done
    # The window manager announces itself before it answers requests; give it time to finish
    # starting.
    sleep 1
    kill -0 "$wm_pid" 2>/dev/null ||
        { echo "FAIL: ${RUDIZER_WM:-openbox} ended as it started:" >&2; cat "$work/wm.log" >&2 || true; exit 1; }
fi

# RUDIZER_PANEL=tint2: a taskbar at the foot of the screen, as LXDE and openbox desktops have, in
# its stock set-up; the session waits for it to be shown.
if [ "${RUDIZER_PANEL:-}" = tint2 ]; then
    command -v tint2 >/dev/null || { echo "SKIP: tint2 is missing; scripts/rudizer test installs it" >&2; exit 77; }
    tint2 -c /etc/xdg/tint2/tint2rc >"$work/panel.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do
        xdotool search --onlyvisible --class '^tint2$' >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdotool search --onlyvisible --class '^tint2$' >/dev/null 2>&1 ||
        { echo "FAIL: tint2 did not come up:" >&2; cat "$work/panel.log" >&2; exit 1; }
fi

# window_for TITLE: the id of the visible window with exactly that title, waiting up to 10 s.
window_for() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# window_gone TITLE: waits up to 5 s until no visible window has exactly that title. Returns 1
# where one still has.
window_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
        sleep 0.05
    done
    return 1
}

# holds_focus ID: the X input focus is on the window ID or on a window inside it, so that keys
# sent now reach it.
holds_focus() {
    local w root parent
    w=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    [[ $w =~ ^[0-9]+$ ]] || return 1
    root=$(($(xwininfo -root | awk '/Window id:/ {print $4}')))
    while [ "$w" -gt 1 ] && [ "$w" -ne "$root" ]; do
        [ "$w" -eq "$1" ] && return 0
        parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ {print $4}')
        [ -n "$parent" ] || return 1
        w=$((parent))
    done
    return 1
}

# await_focus ID: waits up to 10 s for the window ID to hold the input focus, and to keep it for
# three readings a fiftieth of a second apart. Keys sent while a window manager is still handing
# the focus over reach no window, for any program, and a busy one can hand it to the window and
# away again before it settles; a driver therefore sends keys only after this, and fails saying
# so where it returns 1.
await_focus() {
    local held=0
    for _ in $(seq 500); do
        if holds_focus "$1"; then held=$((held + 1)); else held=0; fi
        [ "$held" -ge 3 ] && return 0
        sleep 0.02
    done
    return 1
}

# becomes_active ID: waits up to 10 s for the window manager to call the window ID the active
# one; returns 1 where it has not.
becomes_active() {
    for _ in $(seq 200); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# activate ID: asks the window manager to activate the window ID, as a pager does, until it holds
# the input focus; where the window manager does not give it (xfwm4 may focus no newly mapped
# window, and may not take the request while it is busy), clicks the window as a user would, in
# its client area's bottom-left corner, where neither window has a control that clicks act on.
# Returns 1 where the window has not got the focus within 10 s.
activate() {
    local try x y h
    for try in $(seq 10); do
        holds_focus "$1" && return 0
        xdotool windowactivate "$1" 2>/dev/null
        if [ "$try" -gt 1 ]; then
            read -r x y < <(client "$1")
            h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
            xdotool mousemove $((x + 4)) $((y + h - 3)) click 1 mousemove 0 0
        fi
        for _ in $(seq 50); do
            holds_focus "$1" && return 0
            sleep 0.02
        done
    done
    return 1
}

# outer ID: the outer frame as "left top width height".
outer() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    # Not framed yet, or no longer there.
    [[ "$x $y $w $h $l $r $t $b" =~ ^-?[0-9]+( -?[0-9]+){7}$ ]] || return 1
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# settled ID [OUTER]: waits up to 10 s until the window ID has been framed and its outer frame,
# as the function OUTER (outer unless named) reads it, has stayed the same for a tenth of a
# second: the window has taken its place. Returns 1 where it has not.
settled() {
    local last="" now
    for _ in $(seq 100); do
        now=$("${2:-outer}" "$1" 2>/dev/null) || now=""
        [ -n "$now" ] && [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.1
    done
    return 1
}

# centred ID [OUTER [ROOM [ACROSS]]]: the outer frame, as the function OUTER (outer unless named)
# reads it, stands in the middle of the primary monitor, to ACROSS pixels across and to ROOM
# pixels down (half of one each unless given).
centred() {
    local left top width height
    read -r left top width height < <("${2:-outer}" "$1")
    awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v room="${3:-0.5}" \
        -v across="${4:-0.5}" \
        -v sl="${primary[0]}" -v st="${primary[1]}" -v sw="${primary[2]}" -v sh="${primary[3]}" 'BEGIN {
        dl = sl + (sw - w) / 2 - l; dt = st + (sh - h) / 2 - t
        exit !(dl <= across && dl >= -across && dt <= room && dt >= -room) }'
}

# frame_outer ID: the outer frame as "left top width height", read off the window manager's frame
# window, the window's ancestor just below the root, for window managers that do not set
# _NET_FRAME_EXTENTS.
frame_outer() {
    local w=$1 parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    for _ in 1 2 3 4 5 6; do
        parent=$(xwininfo -tree -id "$w" | awk '/Parent window id:/ {print $4}')
        [ -z "$parent" ] || [ "$parent" = "$root" ] && break
        w=$parent
    done
    # xwininfo gives the corner outside the window's border but the size inside it (twm's frame
    # has a border of two pixels).
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} /Border width:/ {b=$3}
        END {print x, y, w + 2 * b, h + 2 * b}'
}

# client ID: the client area as "left top".
client() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# green_runs FILE X Y W H: the runs of rows of the rectangle that hold green, one line each as
# "top bottom left right", counted from the rectangle's corner.
green_runs() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
        awk -F '[(),:]' 'NR > 1 && $5 + 0 > 200 && $4 + 0 < 60 && $6 + 0 < 60 {
            x = $1 + 0; y = $2 + 0
            if (!(y in l) || x < l[y]) l[y] = x
            if (!(y in r) || x > r[y]) r[y] = x
        } END {
            for (y = 0; y < '"$5"'; y++) {
                if (y in l) {
                    if (!open) { top = y; left = l[y]; right = r[y]; open = 1 }
                    if (l[y] < left) left = l[y]
                    if (r[y] > right) right = r[y]
                    bottom = y
                } else if (open) { print top, bottom, left, right; open = 0 }
            }
            if (open) print top, bottom, left, right
        }'
}

# colons_whole FILE X Y: in the screenshot of the main window whose client area starts at X Y,
# each gap between two digit fields shows its colon whole: two dots one above the other, and all
# four dots of the same size, at least 4 pixels each way, so that none is covered by a field at
# the gap's edges or cut off at the bottom of its label.
colons_whole() {
    local runs
    runs=$( (green_runs "$1" $(($2 + 76)) "$3" 16 70; echo; green_runs "$1" $(($2 + 170)) "$3" 15 70) )
    awk 'BEGIN { gap = 1 } /^$/ { gap++; next } {
        n[gap]++; h = $2 - $1; w = $4 - $3
        if (!dots++) { h0 = h; w0 = w }
        ok = ok + (h >= 3 && w >= 3 && h - h0 <= 1 && h0 - h <= 1 && w - w0 <= 1 && w0 - w <= 1)
    } END { exit !(n[1] == 2 && n[2] == 2 && ok == 4) }' <<<"$runs" ||
        { echo "the colons' dots (top bottom left right): $(tr '\n' ';' <<<"$runs")" >&2; return 1; }
}

# digit_halves FILE X Y W H: the green pixels of the rectangle left of the middle of its green
# columns, and right of it.
digit_halves() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
        awk -F '[(),:]' 'NR > 1 && $5 + 0 > 200 && $4 + 0 < 60 && $6 + 0 < 60 {
            x = $1 + 0; n[x]++
            if (!seen++ || x < l) l = x
            if (x > r) r = x
        } END {
            mid = (l + r) / 2
            for (x in n) { if (x + 0 <= mid) left += n[x]; else right += n[x] }
            print left + 0, right + 0
        }'
}

# fields_drawn FILE X Y: in the screenshot, the main window whose client area starts at X Y shows
# green digits in its three fields, a green colon, and a black strip between the fields and the
# buttons; fails the test otherwise.
fields_drawn() {
    local fx fy fw fh n field counts=()
    for field in "0 2 76 68" "92 2 78 68" "185 2 78 68"; do
        read -r fx fy fw fh <<<"$field"
        n=$(count_pixels "$1" $(($2 + fx)) $(($3 + fy)) "$fw" "$fh" green)
        [ "$n" -gt 300 ] || fail "a digit field shows no green digits ($n)"
        counts+=("$(digit_halves "$1" $(($2 + fx)) $(($3 + fy)) "$fw" "$fh")")
    done
    # Each field's two digits are the same glyph, whole: as much green left of the middle of its
    # ink as right of it. A colon's label painted over a field would cut a digit's edge.
    for n in "${counts[@]}"; do
        read -r fx fw <<<"$n"
        [ $((fx - fw)) -le $((fx / 50)) ] && [ $((fw - fx)) -le $((fw / 50)) ] ||
            fail "a digit field's two digits are not alike, one cut at its edge (green left and right of the middle: ${counts[*]})"
    done
    colons_whole "$1" "$2" "$3" || fail "a colon between the digit fields is not whole"
    [ "$(count_pixels "$1" "$2" $(($3 + 70)) 262 2 black)" -eq 524 ] ||
        fail "no black strip between the fields and the buttons"
}

# ink_columns FILE X Y W H: the first and last columns of the rectangle, counted from its left
# edge, that hold a dark pixel; "-1 -1" where none does.
ink_columns() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
        awk -F '[(),:]' 'NR > 1 && $4 + 0 < 70 && $5 + 0 < 70 && $6 + 0 < 70 {
            x = $1 + 0; if (first == "" || x < first) first = x; if (x > last) last = x
        } END { if (first == "") print -1, -1; else print first, last }'
}
