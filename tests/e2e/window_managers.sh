#!/usr/bin/env bash
# Both windows centred by their outer frames, and each frame first mapped where it stays, under
# six window managers, each on an X server of its own: openbox, icewm, xfwm4, GNOME's mutter, and
# fluxbox and KDE's kwin, which frame a window without saying in advance how. The frame is the
# one each window manager states once it has framed the window (_NET_FRAME_EXTENTS), or, where it
# states none, its frame window's. Then openbox once more, on a real X server with two monitors,
# the primary one right of the other: both windows centre on the primary monitor; and each window
# manager once more stopped for 400 ms as the program starts, so that every answer comes late.
# Then all of it but the late starts at the scales of 1.5, where neither the screen nor the frames
# are whole pixels at the scale, and 2, on a screen twice the size. Last, openbox with tint2's
# taskbar; the tiling i3 and twm, which states no frames at all, each also stopped as the program
# starts; and no window manager at all. i3 tiles the main window, floats the About window, and
# states no frame before it has framed a window: About is shown centred by its own edges and
# moved once i3 has framed it, so that the frame log checks the main window's frame alone, and
# About ends centred. twm keeps each window where it was asked to be and frames it there: both
# windows move once, are not in the first frame log, and end centred by their frames. With no
# window manager, both windows are centred by their own edges. Everywhere, a
# taskbar shows each window's button once, and it does not go while the window stays. Then the
# About window is closed and opened again, and checked as on its first opening. In every set-up a
# plain Qt window (tests/x11/plain_window.cpp) is started first, the same way: the main window
# must be seen, its frame mapped, no later after the program's start than the plain window after
# its own, plus 150 ms (where the first start of each is over, the quickest of up to three), and
# be drawn, if only with its colour, before the program is asked to draw it.
set -uo pipefail
program=$1
plain=$2
here=$(dirname "$0")
status=0
setups=(openbox:one icewm:one xfwm4:one fluxbox:one mutter:one kwin:one openbox:two)
for wm in openbox icewm xfwm4 fluxbox mutter kwin; do
    setups+=("$wm:busy")
done
for scale in 1.5 2; do
    for setup in openbox:one icewm:one xfwm4:one fluxbox:one mutter:one kwin:one openbox:two; do
        setups+=("$setup:$scale")
    done
done
setups+=(openbox:panel openbox:panel-busy i3:one i3:busy twm:one twm:busy none:one)
for setup in "${setups[@]}"; do
    IFS=: read -r wm monitors scale <<<"$setup"
    busy= panel=
    case $monitors in
        busy) monitors=one busy=yes ;;
        panel) monitors=one panel=tint2 ;;
        panel-busy) monitors=one panel=tint2 busy=yes ;;
    esac
    screen=1024x768
    [ "${scale:-1}" = 2 ] && screen=2048x1536
    # Each set-up is bounded, so that one that hangs is told by its name and the others still run.
    SCALE=${scale:-1} BUSY=$busy RUDIZER_PANEL=$panel RUDIZER_WM=$wm RUDIZER_MONITORS=$monitors RUDIZER_SCREEN=$screen \
        timeout --kill-after=10 120 bash -s "$program" "$here" "$plain" <<'RUN'
set -uo pipefail
program=$1
here=$2
plain=$3
source "$here/../../scripts/x11session.sh"
fail() { echo "FAIL: $RUDIZER_WM${RUDIZER_PANEL:+ with $RUDIZER_PANEL}${BUSY:+ (busy)}, $RUDIZER_MONITORS monitor(s), scale $SCALE: $*" >&2; exit 1; }
framed() {
    if xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; then outer "$1"; else frame_outer "$1"; fi
}
# record LOGGER LOG: starts the logger's recording into LOG, leaves its process in recording,
# and waits until it is ready.
record() {
    /usr/bin/python3 -B "$here/$1" record "$2" >"$2.out" 2>&1 &
    recording=$!
    pids+=($recording)
    for _ in $(seq 500); do grep -q ready "$2.out" && break; sleep 0.02; done
    grep -q ready "$2.out" || fail "$1 did not start recording: $(cat "$2.out")"
}
now() { /usr/bin/python3 -c 'import time; print(time.monotonic())'; }
# end PID...: asks each process to end and waits for it, 5 s at most; one that is still there
# then is killed. A recorder blocked on an X server that a stopped window manager holds would
# otherwise keep the set-up waiting until its bound.
end() {
    local p left
    kill "$@" 2>/dev/null
    for _ in $(seq 100); do
        left=
        for p in "$@"; do
            # An ended child stays a zombie until it is waited for.
            [ "$(awk '{ print $3 }' "/proc/$p/stat" 2>/dev/null)" = Z ] || [ ! -e "/proc/$p" ] || left=1
        done
        [ -z "$left" ] && break
        sleep 0.05
    done
    kill -KILL "$@" 2>/dev/null
    wait "$@" 2>/dev/null
}
# start COMMAND...: starts it in the background as the program is started; busy, the window
# manager does nothing for a while meanwhile, as on a loaded machine, so that the window is made
# before it has answered anything.
start() {
    [ -n "$BUSY" ] && kill -STOP "$wm_pid"
    "$@" &
    pids+=($!)
    started=$!
    [ -n "$BUSY" ] && sleep 0.4 && kill -CONT "$wm_pid"
}
# A plain Qt window first, in the same set-up: the program's main window must be seen no later
# after its start than this one after its own, plus 150 ms.
record frame_log.py "$work/plain-frames.log"
plain_log=$recording
plain_start=$(now)
start env QT_SCALE_FACTOR=$SCALE "$plain" "Plain window"
plain_pid=$started
reference=$(window_for "Plain window") || fail "the plain Qt window did not appear"
settled "$reference" framed || fail "the plain Qt window did not take its place"
plain_seen=$(/usr/bin/python3 -B "$here/frame_log.py" seen "$work/plain-frames.log" "$reference") ||
    fail "the plain Qt window was not seen mapped"
plain_undrawn=$(/usr/bin/python3 -B "$here/frame_log.py" undrawn "$work/plain-frames.log" "$reference") ||
    plain_undrawn=unknown
end "$plain_pid" "$plain_log"
window_gone "Plain window" || fail "the plain Qt window did not go"
# Every frame is logged from before the program starts, so that a frame first mapped out of its
# place and moved there afterwards is seen.
record frame_log.py "$work/frames.log"
logger=$recording
# So is every change a taskbar reads: which windows the window manager lists, and which of them
# ask to be left out.
record taskbar_log.py "$work/taskbar.log"
taskbar=$recording
program_start=$(now)
start env QT_SCALE_FACTOR=$SCALE "$program" >"$work/program.log" 2>&1
main_pid=$started
# fluxbox and kwin tell no frame before they have framed a window: a window of the program whose
# frame is not known yet asks them to keep its centre as they frame it, and each rounds the half
# pixels its own way, to a pixel. Any other window manager is told the frame, or has it stated,
# and the frame is centred to the half pixel.
room=0.5
case $RUDIZER_WM in fluxbox | kwin) room=1 ;; esac
main=$(window_for "$main_title") || fail "the main window did not appear"
settled "$main" framed || fail "the main window did not take its place"
main_seen=$(/usr/bin/python3 -B "$here/frame_log.py" seen "$work/frames.log" "$main") ||
    fail "the main window was not seen mapped"
read -r plain_ms main_ms < <(/usr/bin/python3 -c 'import sys; a = [float(v) for v in sys.argv[1:]]
print(round((a[1] - a[0]) * 1000), round((a[3] - a[2]) * 1000))' \
    "$plain_start" "$plain_seen" "$program_start" "$main_seen")
# Judged once the program is closed (below): where the first start of each is over the bound,
# both are started again, up to twice, and the quickest of each judged.
main_times=$main_ms plain_times=$plain_ms
# Nor does it stand on the screen undrawn, showing what was there before it, as a plain Qt window
# does for a millisecond or more under most window managers: the X server fills it with its
# colour as it shows it.
main_undrawn=$(/usr/bin/python3 -B "$here/frame_log.py" undrawn "$work/frames.log" "$main") ||
    fail "the main window was not seen drawn"
# (Where the log began to watch the window too late to tell, on a busy machine, it says so.)
[ "$main_undrawn" = 0 ] || [ "$main_undrawn" = late ] ||
    fail "the main window stood undrawn for $main_undrawn ms, a plain Qt window for $plain_undrawn ms"
if [ "$RUDIZER_WM" = i3 ]; then
    # i3 gives the main window the whole screen as its tile, but for its frame's border.
    read -r _ _ width height < <(framed "$main")
    [ "$width" -ge 1000 ] && [ "$height" -ge 700 ] || fail "i3 did not tile the main window: $(framed "$main")"
else
    centred "$main" framed "$room" "$room" || fail "main window not centred: $(framed "$main")"
fi
activate "$main" || fail "the main window did not get the focus before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A did not open the About window"
settled "$about" framed || fail "the About window did not take its place"
centred "$about" framed "$room" "$room" ||
    fail "About window not centred on its first opening: $(framed "$about")"
# The main window's menu bar and controls are drawn inside its one X window: given X windows of
# their own, they would take the keys the X server sends to the window under the pointer. The
# toolkit's own one-pixel window for the time of the last input, where the window manager reads
# it from one, is no control.
children=$(xwininfo -children -id "$main" | grep -c '^ *0x' | tr -d ' ')
users=$(xwininfo -children -id "$main" | grep -c '^ *0x.*"Qt NET_WM User Time Window"' | tr -d ' ')
[ "$((children - users))" = 0 ] ||
    fail "opening About gave the main window's controls $((children - users)) X windows"
end "$logger" "$taskbar"
checked=("$main" "$about")
[ "$RUDIZER_WM" = i3 ] && checked=("$main")
[ "$RUDIZER_WM" = twm ] && checked=()
[ "${#checked[@]}" = 0 ] || /usr/bin/python3 -B "$here/frame_log.py" check "$work/frames.log" "${checked[@]}" ||
    fail "a window was seen away from the place where it stays"
/usr/bin/python3 -B "$here/taskbar_log.py" check "$work/taskbar.log" "$main" "$about" ||
    fail "a window's taskbar button came and went"

# Closed as its close box closes it, and opened again, the About window is placed by the frame
# the window manager gave it the first time, and seen where it stays again.
record frame_log.py "$work/frames2.log"
logger=$recording
/usr/bin/python3 -B -c 'import sys; sys.path.insert(0, sys.argv[1]); import xdriver
xdriver.close(xdriver.d.create_resource_object("window", int(sys.argv[2])))' "$here" "$about"
for _ in $(seq 200); do xwininfo -id "$about" >/dev/null 2>&1 || break; sleep 0.05; done
xwininfo -id "$about" >/dev/null 2>&1 && fail "the About window did not close"
activate "$main" || fail "the main window did not get the focus back before Alt+A"
xdotool key alt+a
again=$(window_for "$about_title") || fail "Alt+A did not open the About window again"
settled "$again" framed || fail "the About window did not take its place again"
centred "$again" framed || fail "About window not centred on its second opening: $(framed "$again")"
end "$logger"
if [ "$RUDIZER_WM" != i3 ]; then
    /usr/bin/python3 -B "$here/frame_log.py" check "$work/frames2.log" "$again" ||
        fail "the About window opened again was seen away from the place where it stays"
fi
# A load that comes and goes only ever delays a start: a program that shows its window late
# does so at every start, and the quickest start of each is the fair comparison.
end "$main_pid"
window_gone "$main_title" || fail "the main window did not go"
# seen_again TITLE COMMAND...: starts COMMAND as the program is started and sets seen_ms to the
# milliseconds from its start until its window TITLE was first seen mapped; then ends it.
seen_again() {
    local title=$1 log begun window seen pid
    shift
    record frame_log.py "$work/again.log"
    log=$recording
    begun=$(now)
    start "$@"
    pid=$started
    window=$(window_for "$title") || fail "$title did not appear when started again"
    settled "$window" framed || fail "$title did not take its place when started again"
    seen=$(/usr/bin/python3 -B "$here/frame_log.py" seen "$work/again.log" "$window") ||
        fail "$title was not seen mapped when started again"
    end "$pid" "$log"
    window_gone "$title" || fail "$title did not go when started again"
    seen_ms=$(/usr/bin/python3 -c 'import sys; print(round((float(sys.argv[2]) - float(sys.argv[1])) * 1000))' \
        "$begun" "$seen")
}
for _ in 1 2; do
    [ "$main_ms" -le $((plain_ms + 150)) ] && break
    seen_again "Plain window" env QT_SCALE_FACTOR=$SCALE "$plain" "Plain window"
    plain_times+=" $seen_ms"
    [ "$seen_ms" -lt "$plain_ms" ] && plain_ms=$seen_ms
    seen_again "$main_title" env QT_SCALE_FACTOR=$SCALE "$program"
    main_times+=" $seen_ms"
    [ "$seen_ms" -lt "$main_ms" ] && main_ms=$seen_ms
done
[ "$main_ms" -le $((plain_ms + 150)) ] ||
    fail "the main window was seen $main_ms ms after the start at the quickest ($main_times), a plain Qt window $plain_ms ms after its own ($plain_times)"

case $RUDIZER_WM in
    i3) placed="tiles the main window and centres About" ;;
    *) placed="centres both windows" ;;
esac
echo "PASS: $RUDIZER_WM${RUDIZER_PANEL:+ with $RUDIZER_PANEL}${BUSY:+ (busy)} $placed on the primary of $RUDIZER_MONITORS monitor(s) at scale $SCALE, and no taskbar button came and went; seen after $main_ms ms ($main_times) and undrawn for $main_undrawn ms, a plain Qt window after $plain_ms ms ($plain_times) and for $plain_undrawn ms"
RUN
    case $? in
        0) ;;
        124 | 137) echo "FAIL: $setup did not finish within 120 s" >&2; status=1 ;;
        77) if [ -n "${RUDIZER_ALL_INSTALLED:-}" ]; then
                echo "FAIL: $setup was skipped, though the test command installed what it needs" >&2
                status=1
            else
                echo "SKIP: $setup"
            fi ;;
        *) status=1 ;;
    esac
done
exit $status
