#!/usr/bin/env bash
# Rudizer beside the programs a user could pick instead, measured as bench/run.sh measures it:
#   bench/peers/run.sh BUILD [runs]
# start-up (exec to first frame, peak memory; all taking turns, medians), then wake-ups and CPU
# over 60 s idle and 60 s counting, all side by side. The peers are Debian's kronometer and
# gnome-clocks and a minimal Tk stopwatch (tk-stopwatch.tcl beside this script). They are not
# part of the test suite. gnome-clocks' stopwatch is started by clicking where its 43.0 release
# puts the Stopwatch tab and the Start button.
set -uo pipefail
build=$(realpath "$1")
runs=${2:-11}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/x11session.sh"
export LC_ALL=C.UTF-8
source "$here/../common.sh"
session_bus
echo "versions: $(dpkg-query -W -f='${Package} ${Version}, ' kronometer gnome-clocks tk8.6 libqt6widgets6 2>/dev/null | sed 's/, $//')"

names=(rudizer floor tk kronometer gnome-clocks)
command_of() {
    case $1 in
        rudizer) echo "$build/app/rudizer" ;;
        floor) echo "$build/bench/floor" ;;
        tk) echo "wish $here/tk-stopwatch.tcl" ;;
        *) echo "$1" ;;
    esac
}
for name in "${names[@]}"; do : >"$work/start-$name.txt"; done
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        # Tk sets no _NET_WM_PID; its window is known by its class.
        if [ "$name" = tk ]; then export WATCH_CLASS=tk-stopwatch.tcl; else unset WATCH_CLASS; fi
        # shellcheck disable=SC2046
        timeout 40 "$build/bench/watch" $(command_of "$name") >>"$work/start-$name.txt" 2>/dev/null
        sleep 0.4
    done
done
unset WATCH_CLASS
echo "start-up, $runs runs each, taking turns, medians"
printf '| %-13s | %20s | %22s |\n' program "first frame (ms)" "peak memory (KiB)"
for name in "${names[@]}"; do
    printf '| %-13s | %20s | %22s |\n' "$name" "$(cut -d' ' -f1 "$work/start-$name.txt" | median)" \
        "$(cut -d' ' -f2 "$work/start-$name.txt" | median)"
done

hz=$(getconf CLK_TCK)
side_by_side() {  # side_by_side idle|counting
    local p=() i id h X Y
    "$build/app/rudizer" >/dev/null 2>&1 & p+=($!)
    "$build/bench/floor" $([ "$1" = counting ] && echo changing || echo same) >/dev/null 2>&1 & p+=($!)
    wish "$here/tk-stopwatch.tcl" "$1" >/dev/null 2>&1 & p+=($!)
    kronometer >/dev/null 2>&1 & p+=($!)
    gnome-clocks >/dev/null 2>&1 & p+=($!)
    pids+=("${p[@]}")
    sleep 6
    if [ "$1" = counting ]; then
        id=$(xdotool search --onlyvisible --pid "${p[0]}" --name "^$main_title\$" | head -n1)
        h=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
        xdotool windowactivate --sync "$id" mousemove --window "$id" "$start_x" $((h - client_height + buttons_y)) click 1
        xdotool windowactivate --sync "$(xdotool search --onlyvisible --pid "${p[3]}" | tail -n1)" key space
        id=$(xdotool search --onlyvisible --pid "${p[4]}" | tail -n1)
        xdotool windowactivate --sync "$id"
        eval "$(xdotool getwindowgeometry --shell "$id")"
        xdotool mousemove $((X + 497)) $((Y + 27)) click 1
        sleep 1
        xdotool mousemove $((X + 322)) $((Y + 399)) click 1
        sleep 2
    fi
    local before=()
    for i in 0 1 2 3 4; do before[i]=$(counters "${p[i]}"); done
    sleep 60
    for i in 0 1 2 3 4; do
        read -r s0 c0 <<<"${before[i]}"
        read -r s1 c1 <<<"$(counters "${p[i]}")"
        awk -v n="${names[i]}" -v st="$1" -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v hz="$hz" 'BEGIN {
            printf "| %-13s | %-9s | %14s | %13.3f |\n", n, st, s < 0 ? "n/a" : sprintf("%.3f", s / 60), 100 * c / hz / 60 }'
    done
    kill "${p[@]}" 2>/dev/null
    # They end by the signal just sent; that is no failure of the benchmark.
    wait "${p[@]}" 2>/dev/null || true
}
echo "wake-ups and CPU over 60 s, all five side by side"
printf '| %-13s | %-9s | %14s | %13s |\n' program state "wake-ups / s" "CPU % of core"
side_by_side idle
side_by_side counting
# Succeeded where every program gave its start-up figures.
status=0
for name in "${names[@]}"; do
    [ -s "$work/start-$name.txt" ] || { echo "bench: $name gave no start-up figures" >&2; status=1; }
done
exit $status
