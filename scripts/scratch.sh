# A scratch folder in $work and a list of background processes in pids, all ended and removed on
# exit; sourced by the end-to-end tests.
work=$(mktemp -d)
# What the test's programs keep in temporary files goes with the scratch folder: Wine 8 leaves a
# folder of its server's in the temporary folder for each server it starts.
export TMPDIR=$work
pids=()
cleanup() {
    local p left
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    # A child that has not ended 5 s after it was asked is killed: fluxbox can deadlock in its own
    # handler of SIGTERM, and the wait would then never end. Only the shell's own live children
    # are waited for and killed, never a process that took over a number of one that has gone.
    for _ in $(seq 100); do
        left=()
        for p in "${pids[@]}"; do
            { read -r _ _ state ppid _ <"/proc/$p/stat"; } 2>/dev/null || continue
            [ "$ppid" = $$ ] && [ "$state" != Z ] && left+=("$p")
        done
        [ "${#left[@]}" = 0 ] && break
        sleep 0.05
    done
    for p in "${left[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# marked LINE: the live processes whose environment holds the line LINE, one pid a line. A test
# that puts a mark of its own in what it starts finds by it what it started, and what that started
# in turn, and nothing of another test's.
marked() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(awk '{ print $3 }' "$p/stat" 2>/dev/null)" = Z ] && continue
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF -- "$1" && echo "${p#/proc/}"
    done
}
