#!/usr/bin/env bash
# Where fontconfig finds no font at all, the program says so in one line, naming a package to
# install, and ends with status 1, instead of a window of boxes. Where the named faces are missing
# but some font is there, it runs.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
cat >"$work/none.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$work/none.conf XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    timeout 20 "$program" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "with no font: status $status, not 1: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "with no font, more than one line: $(cat "$work/err")"
grep -q "^rudizer: no font is installed.*fonts-dejavu-core" "$work/err" ||
    fail "with no font, said: $(cat "$work/err")"
# One font only, none of the named faces: the program runs until it is ended.
cat >"$work/one.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE=$work/one.conf XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    timeout 3 "$program" 2>"$work/err"
status=$?
[ "$status" -eq 124 ] || fail "with one font, the program ended with status $status: $(cat "$work/err")"
echo "PASS: no font, one line, status 1; one font, the program runs"
