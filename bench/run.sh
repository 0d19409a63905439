#!/usr/bin/env bash
# Runs the benchmarks against the optimised build under Xvfb and openbox and prints their tables.
#   bench/run.sh BUILD startup|memory|about|idle|timekeeping|longrun|all [runs]
# startup and memory share their runs; idle runs for 60 s a round; timekeeping for 10 minutes.
# RUDIZER_WM names the window manager (openbox unless given; see scripts/x11session.sh).
# BENCH_INSTRUCTIONS=0 leaves out the instruction counts of startup, which take a minute.
set -euo pipefail
build=$(realpath "$1")
what=$2
runs=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
rudizer=$build/app/rudizer
floor=$build/bench/floor
source "$here/../scripts/x11session.sh"
export LC_ALL=C.UTF-8

source "$here/common.sh"

machine() {
    echo "machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)," \
        "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo 6)"
}

fonts() {
    echo "fonts: $(fc-list : family | sort -u | wc -l) families;" \
        "$(for f in 'Courier New' Arial 'Franklin Gothic Book' 'Nimbus Mono PS' 'Liberation Sans'; do
            fc-list "$f" family | grep -q . && printf '%s, ' "$f"; done | sed 's/, $//') installed"
}

# Instructions from exec to the first frame, counted by callgrind: the part before the window is
# shown and the part after, to two seconds past the window's appearing (idle then costs next to
# nothing). Repeatable to within a few thousand instructions on a noisy machine.
instructions() {  # instructions PROGRAM TITLE
    local out=$work/callgrind.$(basename "$1") p
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-before='QWidget::show()' \
        "$1" >/dev/null 2>"$work/valgrind.log" &
    p=$!
    for _ in $(seq 300); do xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 2
    kill "$p"
    wait "$p" 2>/dev/null || true
    local before after
    before=$(awk '/^(summary|totals):/ {print $2; exit}' "$out.1")
    after=$(awk '/^(summary|totals):/ {print $2; exit}' "$out")
    echo "$before $after"
}

startup_and_memory() {
    local n=${runs:-21} i
    session_bus
    fonts
    : >"$work/r.txt"
    : >"$work/f.txt"
    : >"$work/w.txt"
    for i in $(seq "$n"); do
        "$build/bench/watch" "$rudizer" >>"$work/r.txt"
        sleep 0.3
        "$build/bench/watch" "$floor" >>"$work/f.txt"
        sleep 0.3
        "$build/bench/watch" "$floor" widgets >>"$work/w.txt"
        sleep 0.3
    done
    local rs fs ws rm fm wm
    rs=$(cut -d' ' -f1 "$work/r.txt" | median)
    fs=$(cut -d' ' -f1 "$work/f.txt" | median)
    ws=$(cut -d' ' -f1 "$work/w.txt" | median)
    rm=$(cut -d' ' -f2 "$work/r.txt" | median)
    fm=$(cut -d' ' -f2 "$work/f.txt" | median)
    wm=$(cut -d' ' -f2 "$work/w.txt" | median)
    echo "start-up and peak memory, $n runs each, taking turns, medians; floor is a bare window,"
    echo "widgets a plain Qt window with the same labels, fonts and buttons"
    printf '| %-26s | %10s | %10s | %6s | %5s | %10s | %6s | %5s |\n' measure rudizer floor ratio goal \
        widgets ratio goal
    printf '|%s|\n' "----------------------------|------------|------------|--------|-------|------------|--------|-------"
    printf '| %-26s | %10s | %10s | %6s | %5s | %10s | %6s | %5s |\n' "exec to first frame (ms)" \
        "$rs" "$fs" "$(ratio "$rs" "$fs")" 1.05 "$ws" "$(ratio "$rs" "$ws")" 1.00
    printf '| %-26s | %10s | %10s | %6s | %5s | %10s | %6s | %5s |\n' "peak resident memory (KiB)" \
        "$rm" "$fm" "$(ratio "$rm" "$fm")" 1.02 "$wm" "$(ratio "$rm" "$wm")" ""
    if command -v valgrind >/dev/null && [ "${BENCH_INSTRUCTIONS:-1}" != 0 ]; then
        local rb ra fb fa
        read -r rb ra < <(instructions "$rudizer" "^$main_title\$")
        read -r fb fa < <(instructions "$floor" '^Floor$')
        printf '| %-26s | %10s | %10s | %6s | %5s |\n' "instructions before show" "$rb" "$fb" "$(ratio "$rb" "$fb")" ""
        printf '| %-26s | %10s | %10s | %6s | %5s |\n' "instructions after show" "$ra" "$fa" "$(ratio "$ra" "$fa")" ""
        printf '| %-26s | %10s | %10s | %6s | %5s |\n' "instructions in all" "$((rb + ra))" "$((fb + fa))" \
            "$(ratio $((rb + ra)) $((fb + fa)))" ""
    fi
}

# The About window's openings beside a plain Qt dialog's, each run of either a new process with
# the real main window: its first opening, then five more.
about_openings() {
    local n=${runs:-30} i
    session_bus
    : >"$work/about-r.txt"
    : >"$work/about-d.txt"
    : >"$work/about-i.txt"
    for i in $(seq "$n"); do
        "$build/bench/about_opening" rudizer 6 >>"$work/about-r.txt"
        "$build/bench/about_opening" dialog 6 >>"$work/about-d.txt"
        "$build/bench/about_opening" iconed 6 >>"$work/about-i.txt"
    done
    local rf df icf rl dl icl
    rf=$(awk '{print $1}' "$work/about-r.txt" | median)
    df=$(awk '{print $1}' "$work/about-d.txt" | median)
    icf=$(awk '{print $1}' "$work/about-i.txt" | median)
    rl=$(awk '{for (i = 2; i <= NF; ++i) print $i}' "$work/about-r.txt" | median)
    dl=$(awk '{for (i = 2; i <= NF; ++i) print $i}' "$work/about-d.txt" | median)
    icl=$(awk '{for (i = 2; i <= NF; ++i) print $i}' "$work/about-i.txt" | median)
    echo "About, from choosing it to its first drawing, under ${RUDIZER_WM:-openbox}, $n runs each,"
    echo "taking turns, medians; dialog is a plain Qt dialog with the same texts, fonts and picture,"
    echo "iconed the same dialog with the About window's icon too; the ratio is to the dialog"
    printf '| %-16s | %8s | %8s | %6s | %6s | %5s |\n' opening rudizer dialog iconed ratio goal
    printf '|%s|\n' "------------------|----------|----------|--------|--------|-------"
    printf '| %-16s | %8s | %8s | %6s | %6s | %5s |\n' "first (ms)" "$rf" "$df" "$icf" "$(ratio "$rf" "$df")" 1.00
    printf '| %-16s | %8s | %8s | %6s | %6s | %5s |\n' "later (ms)" "$rl" "$dl" "$icl" "$(ratio "$rl" "$dl")" 1.00
}

window_of() { xdotool search --all --sync --onlyvisible --pid "$1" --name "$2" | head -n1; }

press_start() {  # press_start PID
    local id height
    id=$(window_of "$1" "^$main_title\$")
    height=$(xwininfo -id "$id" | awk '/Height:/ {print $2}')
    xdotool windowactivate --sync "$id" mousemove --window "$id" "$start_x" $((height - client_height + buttons_y)) click 1
}

idle() {
    local n=${runs:-10} seconds=${IDLE_SECONDS:-60} round i names=(idle counting counting+about floor-same floor-changing)
    local hz
    hz=$(getconf CLK_TCK)
    for name in "${names[@]}"; do : >"$work/idle-$name.txt"; done
    for round in $(seq "$n"); do
        local p=()
        "$rudizer" >/dev/null 2>&1 & p+=($!)
        "$rudizer" >/dev/null 2>&1 & p+=($!)
        "$rudizer" >/dev/null 2>&1 & p+=($!)
        "$floor" same >/dev/null 2>&1 & p+=($!)
        "$floor" changing >/dev/null 2>&1 & p+=($!)
        pids+=("${p[@]}")
        sleep 3
        # Side by side, so that each click reaches the window it is meant for.
        for i in 0 1 2 3 4; do
            xdotool windowmove --sync "$(window_of "${p[i]}" '^(VIZUZAZ Software.s Rudizer|Floor)$')" \
                $(((i % 3) * 330 + 20)) $((i / 3 * 260 + 40))
        done
        press_start "${p[1]}"
        press_start "${p[2]}"
        activate "$(window_of "${p[2]}" "^$main_title\$")" ||
            { echo "bench: the main window did not get the focus before Alt+A" >&2; exit 1; }
        xdotool key alt+a
        window_of "${p[2]}" "^$about_title\$" >/dev/null
        sleep 2
        [ -n "${BENCH_SHOT:-}" ] && import -window root "$BENCH_SHOT"
        local before=() after=()
        for i in 0 1 2 3 4; do before[i]=$(counters "${p[i]}"); done
        sleep "$seconds"
        for i in 0 1 2 3 4; do after[i]=$(counters "${p[i]}"); done
        for i in 0 1 2 3 4; do
            read -r s0 c0 <<<"${before[i]}"
            read -r s1 c1 <<<"${after[i]}"
            awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$seconds" -v hz="$hz" \
                'BEGIN { printf "%.3f %.4f\n", s / t, 100 * c / hz / t }' >>"$work/idle-${names[i]}.txt"
        done
        kill "${p[@]}" 2>/dev/null || true
        wait "${p[@]}" 2>/dev/null || true
    done
    echo "idle cost over ${seconds} s, $n rounds, all five side by side, medians"
    printf '| %-16s | %14s | %13s |\n' state "wake-ups / s" "CPU % of core"
    printf '|%s|\n' "------------------|----------------|---------------"
    for name in "${names[@]}"; do
        printf '| %-16s | %14s | %13s |\n' "$name" "$(cut -d' ' -f1 "$work/idle-$name.txt" | median)" \
            "$(cut -d' ' -f2 "$work/idle-$name.txt" | median)"
    done
    local idle same counting changing about
    idle=$(cut -d' ' -f1 "$work/idle-idle.txt" | median)
    same=$(cut -d' ' -f1 "$work/idle-floor-same.txt" | median)
    counting=$(cut -d' ' -f1 "$work/idle-counting.txt" | median)
    about=$(cut -d' ' -f1 "$work/idle-counting+about.txt" | median)
    changing=$(cut -d' ' -f1 "$work/idle-floor-changing.txt" | median)
    echo "idle / floor-same: $(ratio "$idle" "$same") (goal 1.00);" \
        "counting / floor-changing: $(ratio "$counting" "$changing") (goal 1.05);" \
        "counting+about / floor-changing: $(ratio "$about" "$changing") (goal 1.05)"
}

timekeeping() {
    local seconds=${runs:-600}
    echo "timekeeping: ${seconds} s of counting in the real window"
    "$build/bench/timekeeping" "$seconds" >"$work/ticks.txt" 2>/dev/null
    tail -n1 "$work/ticks.txt"
    echo "a 3.5 s stall of the event loop 10 s into a 20 s run:"
    "$build/bench/timekeeping" 20 10 >"$work/stall.txt" 2>/dev/null
    awk '$1 == "tick" && $2 >= 9 && $2 <= 14' "$work/stall.txt"
    tail -n1 "$work/stall.txt"
}

longrun() {
    echo "long run: the counter's step through 32767 hours, then the real window's memory"
    "$build/bench/longrun"
    QT_QPA_PLATFORM=offscreen "$build/bench/window_memory" 2>/dev/null
}

machine
case "$what" in
    startup|memory) startup_and_memory ;;
    about) about_openings ;;
    idle) idle ;;
    timekeeping) timekeeping ;;
    longrun) longrun ;;
    all) startup_and_memory; about_openings; idle; timekeeping; longrun ;;
    *) echo "usage: bench/run.sh BUILD startup|memory|idle|timekeeping|longrun|all [runs]" >&2; exit 2 ;;
esac
