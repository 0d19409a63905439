#!/usr/bin/env bash
# The committed icons and banner are what the generator draws now, byte for byte.
set -uo pipefail
makeart=$1
top=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets" "$work/about"
"$makeart" "$work/assets" "$work/about" 2>"$work/err" || fail "makeart failed: $(cat "$work/err")"
n=0
for drawn in "$work"/assets/* "$work"/about/*; do
    committed=$top/${drawn#"$work"/}
    [ -f "$committed" ] || fail "${committed#"$top"/} is drawn but not committed"
    cmp -s "$drawn" "$committed" || fail "${committed#"$top"/} differs from what makeart draws"
    n=$((n + 1))
done
for committed in "$top"/assets/stopwatch-*.xpm "$top"/about/info-*.xpm "$top"/about/banner.jpg; do
    [ -f "$work/${committed#"$top"/}" ] || fail "${committed#"$top"/} is committed but not drawn"
done
echo "PASS: the $n committed pictures are what makeart draws"
