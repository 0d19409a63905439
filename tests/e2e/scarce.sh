#!/usr/bin/env bash
# Where the program cannot have what the toolkit needs (files, address space, threads, a screen
# of 15 bits or more), it says so in one line and ends with status 1; where it can, it works
# fully: its About window opens and closes, and its main window's close box ends it with status
# 0. It never sits there frozen. Runs under Xvfb and openbox.
#   scarce.sh PROGRAM SANITIZED   SANITIZED is 1 for the sanitizer build, which cannot run within
#                                 a limited address space at all
set -uo pipefail
program=$1
sanitized=${2:-0}
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

# refused NAME PATTERN COMMAND...: the program, started by COMMAND, ends within 20 s with status 1
# and one line on standard error that begins "rudizer: PATTERN".
refused() {
    local name=$1 pattern=$2
    shift 2
    timeout -s KILL 20 "$@" >/dev/null 2>"$work/$name.err"
    local status=$?
    [ "$status" -ne 137 ] || fail "$name: still running after 20 s, frozen; it said: $(cat "$work/$name.err")"
    [ "$status" -eq 1 ] || fail "$name: status $status, not 1: $(cat "$work/$name.err")"
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: more than one line: $(cat "$work/$name.err")"
    grep -q "^rudizer: $pattern" "$work/$name.err" || fail "$name: said $(cat "$work/$name.err")"
    echo "refused as it should: $name: $(cat "$work/$name.err")"
}

# works NAME COMMAND...: the program, started by COMMAND, shows its window, opens and closes the
# About window by the keyboard, and ends with status 0 by Alt+F4 on its main window: its toolkit
# reads input, and it has what a second window needs.
works() {
    local name=$1 main about pid
    shift
    "$@" >/dev/null 2>"$work/$name.err" &
    pid=$!
    pids+=("$pid")
    main=$(window_for "$main_title") || fail "$name: no window: $(cat "$work/$name.err")"
    activate "$main" && await_focus "$main" || fail "$name: the main window did not get the focus"
    xdotool key alt+a
    about=$(window_for "$about_title") || fail "$name: Alt+A opened no About window: $(cat "$work/$name.err")"
    await_focus "$about" || fail "$name: the About window did not get the focus before Alt+F4"
    xdotool key alt+F4
    window_gone "$about_title" || true
    activate "$main" && await_focus "$main" || fail "$name: the main window did not get the focus back"
    xdotool key alt+F4
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "$name: Alt+F4 did not end the program: frozen"; }
    wait "$pid" || fail "$name: ended with status $?: $(cat "$work/$name.err")"
    echo "works as it should: $name"
}

# Open files: the soft limit is raised where the hard one allows; below 32 the toolkit fails to
# load its plugins or waits for an X reply for good.
refused "8 files" "cannot run here: only 8 files may be open at once" bash -c 'ulimit -n 8; exec "$0"' "$program"
refused "31 files" "cannot run here: only 31 files" bash -c 'ulimit -n 31; exec "$0"' "$program"
works "32 files" bash -c 'ulimit -n 32; exec "$0"' "$program"
works "a soft limit of 8 files" bash -c 'ulimit -Sn 8; exec "$0"' "$program"

# Address space: at 100 MB the toolkit cannot start its X event thread, lower still it aborts or
# crashes loading its plugins.
if [ "$sanitized" = 1 ]; then
    echo "the sanitizer build reserves terabytes of address space: the address-space cases are left to the plain build"
else
    refused "100 MB" "cannot run here: the address space is limited to 97 MiB" bash -c 'ulimit -v 100000; exec "$0"' "$program"
    refused "80 MB" "cannot run here: the address space" bash -c 'ulimit -v 80000; exec "$0"' "$program"
    works "256 MiB" bash -c 'ulimit -v 262144; exec "$0"' "$program"
fi

# No thread for the toolkit, whatever the user: every thread after the program's first is refused.
cat >"$work/nothreads.c" <<'C'
#include <errno.h>
#include <pthread.h>
int pthread_create(pthread_t* t, const pthread_attr_t* a, void* (*f)(void*), void* arg) {
    (void)t; (void)a; (void)f; (void)arg;
    return EAGAIN;
}
C
cc -shared -fPIC -o "$work/nothreads.so" "$work/nothreads.c" || fail "could not build the thread refuser"
refused "no thread at all" "the toolkit could not start a thread it needs" \
    env LD_PRELOAD="$work/nothreads.so" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" "$program"

# A user's process limit, which binds only users other than root: at one process the session
# bus's thread was waited for for good, at two the X event thread never started. The user is one
# with no other process, who owns the program's copy, its home and its runtime folder.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    for uid in $(seq $((40000 + $$ % 20000)) $((40100 + $$ % 20000))); do
        getent passwd "$uid" >/dev/null || pgrep -U "$uid" >/dev/null || break
    done
    chmod 755 "$work"
    mkdir -p "$work/user/home" "$work/user/runtime"
    cp "$program" "$work/user/rudizer"
    # The tests' font set, with a cache the user may write.
    [ -n "${FONTCONFIG_FILE:-}" ] &&
        sed "s|<cachedir>.*</cachedir>|<cachedir>$work/user/home/fonts</cachedir>|" \
            "$FONTCONFIG_FILE" >"$work/user/fonts.conf"
    chown -R "$uid:$uid" "$work/user"
    chmod 700 "$work/user/runtime"
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups
        env HOME="$work/user/home" XDG_RUNTIME_DIR="$work/user/runtime")
    [ -n "${FONTCONFIG_FILE:-}" ] && as_user+=(FONTCONFIG_FILE="$work/user/fonts.conf")
    for processes in 1 2; do
        refused "a limit of $processes processes" "the toolkit could not start a thread it needs" \
            "${as_user[@]}" bash -c "ulimit -u $processes; exec \"\$0\"" "$work/user/rudizer"
    done
    works "a limit of 8 processes" "${as_user[@]}" bash -c 'ulimit -u 8; exec "$0"' "$work/user/rudizer"
else
    echo "not root: the process-limit cases, which need another user, are left out"
fi

# An 8-bit screen, on which the toolkit would draw every window black.
Xvfb -displayfd 6 -screen 0 1024x768x8 -nolisten tcp 6>"$work/display8" 2>"$work/xvfb8.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display8" ] && break; sleep 0.05; done
[ -s "$work/display8" ] || fail "the 8-bit Xvfb did not start: $(cat "$work/xvfb8.log")"
refused "8-bit screen" "no display could be opened: X display :$(head -n1 "$work/display8") has 8-bit colour" \
    env DISPLAY=":$(head -n1 "$work/display8")" "$program"

echo "PASS: scarce files, address space, threads and colours: each works fully or is said in one line with status 1"
