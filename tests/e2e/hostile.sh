#!/usr/bin/env bash
# The program in hostile surroundings, under Xvfb and openbox: platforms it does not run on, no
# thread to be had, a standard error nobody reads, scale factors no desktop sets, and no
# session bus. It never ends by a signal, and it leaves nothing running behind it.
set -uo pipefail
program=$1
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A platform other than X11 or Wayland: one line and status 1, never an abort.
for platform in garbage eglfs linuxfb vnc 'xcb;vnc'; do
    QT_QPA_PLATFORM=$platform "$program" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "QT_QPA_PLATFORM=$platform: status $status: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "QT_QPA_PLATFORM=$platform said: $(cat "$work/err")"
    grep -q "QT_QPA_PLATFORM asks for $platform" "$work/err" || fail "said: $(cat "$work/err")"
done

# start NAME [ENV...]: starts the program with the environment given, waits for its window and
# leaves its pid in $pid and its window in $win.
start() {
    local name=$1
    shift
    env "$@" "$program" 2>"$work/$name.err" &
    pid=$!
    pids+=("$pid")
    win=$(window_for "$main_title") || fail "$name: no window: $(cat "$work/$name.err")"
}
# stop NAME: the program is still running; ends it.
stop() {
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "$1: the program ended with status $?: $(cat "$work/$1.err")"; }
    kill "$pid"
    wait "$pid" 2>/dev/null
    for _ in $(seq 100); do xdotool search --name "^$main_title\$" >/dev/null 2>&1 || return 0; sleep 0.05; done
}

# No thread to be had: the first thread the process asks for is refused.
cat >"$work/nothread.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
static int refused;
int pthread_create(pthread_t* t, const pthread_attr_t* a, void* (*f)(void*), void* arg) {
    if (!refused) { refused = 1; return EAGAIN; }
    int (*real)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) =
        (int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*))dlsym(RTLD_NEXT, "pthread_create");
    return real(t, a, f, arg);
}
C
cc -shared -fPIC -o "$work/nothread.so" "$work/nothread.c" -ldl || fail "could not build the thread refuser"
start nothread LD_PRELOAD="$work/nothread.so" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0"
sleep 1
stop nothread

# Standard error a pipe whose reader has gone: the first warning does not end the program.
python3 - "$program" <<'PY' || fail "writing to a pipe nobody reads ended the program"
import os, subprocess, sys, time
read_end, write_end = os.pipe()
os.close(read_end)
env = dict(os.environ, QT_SCALE_FACTOR="garbage", LANG="garbage")
p = subprocess.Popen([sys.argv[1]], stderr=write_end, env=env)
os.close(write_end)
time.sleep(3)
status = p.poll()
if status is not None:
    print(f"the program ended with status {status}", file=sys.stderr)
    sys.exit(1)
p.terminate()
p.wait()
PY

# Scale factors no desktop sets are left out with a warning; the window is drawn at scale 1.
size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
width_of() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
for factor in -1 0 1e308 100 nan inf garbage 8.5; do
    start "scale$factor" QT_SCALE_FACTOR="$factor"
    grep -q "QT_SCALE_FACTOR=$factor is left out" "$work/scale$factor.err" ||
        fail "QT_SCALE_FACTOR=$factor: no warning: $(cat "$work/scale$factor.err")"
    [ "$(width_of "$win")" -eq "$client_width" ] || fail "QT_SCALE_FACTOR=$factor: window $(size "$win")"
    # START by the keyboard, which drew a negative scale into a crash.
    activate "$win" || fail "QT_SCALE_FACTOR=$factor: the window did not get the focus before Space"
    xdotool key space
    sleep 0.5
    stop "scale$factor"
done
# Those desktops do set are kept, and the window is as large as its pixels at the scale, rounded
# once (262x139 at 1.5 is 393x208.5), also where the window manager sizes it in the toolkit's
# steps of two device pixels.
for kept in 1.5:393x209 1.75:459x243 2:524x278; do
    start "scale${kept%:*}" QT_SCALE_FACTOR="${kept%:*}"
    settled "$win" || fail "QT_SCALE_FACTOR=${kept%:*}: the window did not take its place"
    [ "$(size "$win")" = "${kept#*:}" ] || fail "QT_SCALE_FACTOR=${kept%:*}: window $(size "$win")"
    [ -s "$work/scale${kept%:*}.err" ] && fail "QT_SCALE_FACTOR=${kept%:*}: $(cat "$work/scale${kept%:*}.err")"
    stop "scale${kept%:*}"
done

# No session bus: none is launched, and nothing stays behind. The program's environment carries a
# mark of this run's own, which whatever it starts inherits; only live processes that carry it
# count, not another test's bus on a display of the same number, nor one that has already ended.
mark="RUDIZER_TEST_RUN=$work"
launched() { marked "$mark" | grep -vx "$pid"; }
start nobus -u DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$mark"
sleep 1
stop nobus
left=$(launched)
[ -z "$left" ] && echo "PASS: no platform, thread, pipe, scale factor or missing bus ends or litters the program" && exit 0
kill $left 2>/dev/null
fail "the program left these running: $(ps -o pid,args -p ${left//$'\n'/,} 2>/dev/null)"
