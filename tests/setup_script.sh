#!/usr/bin/env bash
# The set-up script as a user whose sudo wants a password, with no terminal: it says why it
# cannot install and gives the exact command to run, instead of blaming the network.
set -uo pipefail
script=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# A user who is not root, whose packages are all missing, and whose sudo needs a password.
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "apt-get must not run" >&2\nexit 1\n' >"$work/bin/apt-get"
chmod +x "$work/bin"/*
PATH="$work/bin:$PATH" bash "$script" run </dev/null >"$work/out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "status $status: $(cat "$work/out")"
grep -q 'sudo wants a password but there is no terminal' "$work/out" || fail "said: $(cat "$work/out")"
grep -q 'first: sudo apt-get install cmake ninja-build' "$work/out" || fail "no command to run: $(cat "$work/out")"
grep -q 'apt-get must not run\|check the network' "$work/out" && fail "apt-get was tried: $(cat "$work/out")"
echo "PASS: a password-asking sudo without a terminal is named, with the command to run"
