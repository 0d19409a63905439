#!/usr/bin/env bash
# No executable the build makes carries an RPATH or a RUNPATH: the loader then looks only in the
# system's folders. And the program started from a folder that holds a library of the name it
# loads does not load that one.
set -uo pipefail
build=$1
program=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v readelf >/dev/null || { echo "SKIP: readelf is missing" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checked=0
while IFS= read -r -d '' file; do
    [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    readelf -h "$file" 2>/dev/null | grep -q 'EXEC\|DYN' || continue
    paths=$(readelf -d "$file" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)')
    [ -z "$paths" ] || fail "${file#"$build"/} has $paths"
    checked=$((checked + 1))
done < <(find "$build" -path "$build/CMakeFiles" -prune -o -type f -perm -u+x -print0)
[ "$checked" -gt 5 ] || fail "only $checked executables found under $build"

# A library in the working folder that says so when it is loaded.
printf '#include <unistd.h>\n__attribute__((constructor)) static void planted(void) { write(2, "PLANTED\\n", 8); }\n' \
    >"$work/planted.c"
cc -shared -fPIC -o "$work/libxcb.so.1" "$work/planted.c" || fail "could not build the planted library"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$work/err")
grep -q PLANTED "$work/err" && fail "the program loaded a library from the working folder"
echo "PASS: $checked executables without RPATH or RUNPATH; nothing loaded from the working folder"
