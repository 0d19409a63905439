# A scratch folder in $work and a list of background processes in pids, all ended and removed on
# exit; sourced by the end-to-end tests.
work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
