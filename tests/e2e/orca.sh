#!/usr/bin/env bash
# What Orca really speaks of the running program, captured from speech-dispatcher: the program
# under Xvfb and openbox on an AT-SPI bus of its own, Orca reading it with its default settings
# and keys sent as a user presses them. Flat review of the line of digits speaks the three
# counts, and of the line along the bottom the date and time; nothing is spoken while the count
# runs; and flat review of the About window reads every one of its texts.
set -uo pipefail
program=$1
for tool in orca speech-dispatcher dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
done
# A session whose review of the About window read the main window instead, though Orca had
# announced the About window (status 3), is run once more, anew: on a fresh clone held to four
# cores that happened in about half the runs, for a reason not yet found. Every other failure
# fails at once, and the second session checks all the first did.
if [ -z "${RUDIZER_IN_SESSION:-}" ]; then
    for session in 1 2; do
        env RUDIZER_IN_SESSION=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
        status=$?
        [ "$status" -eq 3 ] || exit "$status"
        echo "session $session: Orca reviewed the main window for the About window" >&2
    done
    exit 1
fi
source "$(dirname "$0")/../../scripts/x11session.sh"
# Orca starts speech-dispatcher and its module on its own, and they outlive it; they are ended
# with the session, so that none is left to the next test.
trap 'pkill -f -- "$work/" 2>/dev/null; cleanup' EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "Orca said:" >&2
    cat "$speech" >&2
    echo "Orca's log ends:" >&2
    tail -n 20 "$work/orca.log" >&2
    # This session's own speech processes, found by the home it gave them.
    ps -o pid=,args= -p "$(marked "HOME=$work" | paste -sd,)" 2>/dev/null |
        grep -E 'orca|python3|speech-dispatcher|sd_generic' >&2
    exit 1
}
speech=$work/speech.txt
: >"$speech"
# Without an audio device Orca waits for ever on its first utterance.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
AudioOutputMethod "libao"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \"\$DATA\" >> $speech"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "capture"
CONF
an_atspi_bus || exit 1
# Orca is one a user: its launcher kills or defers to every other process named orca of the
# user's, the user's own screen reader, or another suite's Orca, included. This session's Orca is
# started through the launcher with that check left out and under a name of its own, so that it
# neither touches another's nor is touched by one.
/usr/bin/python3 - >"$work/orca.log" 2>&1 <<'PY' &
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
sys.argv = ["orca"]
sys.exit(launcher.main())
PY
pids+=($!)
# Orca takes seconds to start on a busy machine; a minute at most.
for _ in $(seq 1200); do [ -s "$speech" ] && break; sleep 0.05; done
[ -s "$speech" ] || fail "Orca spoke nothing on starting within a minute"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=en_US.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" env $(fake_clock '2026-05-04 09:05:00') \
    "$program" >"$work/program.log" 2>&1 &
pids+=($!)
# quiet_for QUARTERS: waits until Orca has said nothing for that many quarters of a second, ten
# seconds at most.
quiet_for() {
    local quiet=0 size
    for _ in $(seq 40); do
        size=$(wc -c <"$speech")
        sleep 0.25
        if [ "$(wc -c <"$speech")" -eq "$size" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        [ "$quiet" -ge "$1" ] && return 0
    done
}
# spoken KEY [SECONDS]: presses the key and waits until Orca has said something, SECONDS (ten
# unless given) at most, and then been quiet for half a second: a busy machine makes Orca slow to
# answer, and the next key would cut it short. A key that makes Orca say nothing costs the
# SECONDS and no more.
spoken() {
    local before
    before=$(wc -c <"$speech")
    xdotool key "$1"
    for _ in $(seq $((${2:-10} * 10))); do
        [ "$(wc -c <"$speech")" -gt "$before" ] && { quiet_for 2; return 0; }
        sleep 0.1
    done
}
main=$(window_for "$main_title") || fail "no main window: $(cat "$work/program.log")"
activate "$main" || fail "the main window did not get the focus"
# Flat review starts where Orca is: the keys wait until Orca has told of the focused START, and
# then has been quiet for a second, as a busy machine makes it slow to follow the focus.
for _ in $(seq 600); do grep -q 'START' "$speech" && break; sleep 0.05; done
grep -q 'START' "$speech" || fail "Orca did not tell of the main window's focused START within 30 s"
quiet_for 4
await_focus "$main" || fail "the main window lost the focus before flat review"
# Flat review: the line above the focused buttons, then the line below them.
: >"$speech"
spoken KP_Up
spoken KP_Home
cp "$speech" "$work/digits.txt"
: >"$speech"
spoken KP_Page_Up
spoken KP_Page_Up
cp "$speech" "$work/line.txt"
# Counting, nothing is spoken unasked: no count every second.
: >"$speech"
await_focus "$main" || fail "the main window lost the focus before Space"
xdotool key space
sleep 3.5
cp "$speech" "$work/counting.txt"
# Opening About speaks its texts.
: >"$speech"
await_focus "$main" || fail "the main window lost the focus before Alt+A"
xdotool key alt+a
about=$(window_for "$about_title") || fail "Alt+A opened no About window"
await_focus "$about" || fail "the About window did not get the focus"
# Orca reviews the window it has announced; on a busy machine it can announce the About window
# seconds after the window has the focus, and a review begun before that reads the main window.
for _ in $(seq 600); do grep -qF "$about_title dialog" "$speech" && break; sleep 0.05; done
grep -qF "$about_title dialog" "$speech" || fail "Orca did not announce the About window"
# Then it reads the window's texts; on a busy machine it is still at that when the review keys
# would come, and reviews the window it was in before. The keys wait until it has been quiet for
# a second and a half, ten seconds at most.
quiet_for 6
await_focus "$about" || fail "the About window lost the focus while Orca read it"
# Flat review of the About window, from its top line down, reads every text in it.
for _ in 1 2 3 4 5 6; do xdotool key KP_Home; sleep 0.4; done
: >"$speech"
spoken KP_Up
# The window has fewer lines than six: the last keys, past its bottom, say nothing.
for _ in 1 2 3 4 5 6; do spoken KP_Page_Up 4; done
cp "$speech" "$work/about.txt"
expect() {  # expect FILE PATTERN WHAT
    grep -qE -- "$2" "$work/$1" || { cp "$work/$1" "$speech"; fail "$3"; }
}
expect digits.txt '^00 00 00$' "flat review of the line of digits did not speak the three counts"
expect line.txt '^Monday, May 4, 2026 +9:05 AM$' "flat review of the bottom line did not speak the date and time"
grep -qE '(^| )0[1-9]( |$)' "$work/counting.txt" &&
    { cp "$work/counting.txt" "$speech"; fail "a running count was spoken unasked"; }
if grep -qE '^[0-9]{2} [0-9]{2} [0-9]{2}$|^START STOP CLEAR$' "$work/about.txt"; then
    echo "FAIL: flat review of the About window read the main window:" >&2
    cat "$work/about.txt" >&2
    exit 3
fi
for text in '^Rudizer$' '^Version 1\.0$' 'Rudizer is free software\.' 'Please visit us at:' 'VIZUZAZ\.EXAMPLE'; do
    expect about.txt "$text" "flat review of the About window did not read $text"
done
echo "PASS: Orca speaks the counts, the date line and every text of the About window, and no running count"
