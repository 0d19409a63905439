# Helpers of the benchmarks, sourced by bench/run.sh and bench/peers/run.sh after the X session.

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# counters PID: voluntary context switches of the threads alive now, then its CPU time in clock
# ticks (which keeps the time of threads that have ended). A thread that ends between the listing
# and the reading counts nothing.
counters() {
    local switches=0 t
    for t in /proc/"$1"/task/*/status; do
        switches=$((switches + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t" 2>/dev/null || echo 0)))
    done
    echo "$switches $(awk '{print $14 + $15}' /proc/"$1"/stat)"
}
