#!/usr/bin/env bash
# The program closed as a user closes it, in locales whose names X11 maps to locale files of their
# own (KOI8-U, CP1251, TCVN, ISCII and the like): it ends with status 0 and, in the sanitizer
# build, with no leak reported. Each locale is made as Debian's locale list names it, in a folder
# of the test's own. Runs under Xvfb and openbox.
set -uo pipefail
program=$1
source "$(dirname "$0")/../../scripts/x11session.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] ||
    { echo "SKIP: localedef or the locale sources are missing; scripts/rudizer test installs them" >&2; exit 77; }

mkdir -p "$work/locales"
unset LC_ALL LANGUAGE
for pair in az_AZ:UTF-8 be_BY:CP1251 bg_BG:CP1251 hi_IN:UTF-8 ka_GE:GEORGIAN-PS lo_LA:UTF-8 \
    ta_IN:UTF-8 tg_TJ:KOI8-T tt_RU:UTF-8 uk_UA:KOI8-U vi_VN:UTF-8 yi_US:CP1255; do
    name=${pair%:*}
    localedef -i "$name" -f "${pair#*:}" "$work/locales/$name" 2>"$work/localedef.err" ||
        [ -d "$work/locales/$name" ] || fail "could not make the locale $name: $(cat "$work/localedef.err")"
    LOCPATH="$work/locales" LANG=$name "$program" 2>"$work/$name.err" &
    pid=$!
    pids+=("$pid")
    main=$(window_for "$main_title") || fail "$name: no window: $(cat "$work/$name.err")"
    activate "$main" && await_focus "$main" || fail "$name: the main window did not get the focus"
    # The program really runs in the locale: the date line is not the C locale's English.
    LOCPATH="$work/locales" LANG=$name locale 2>/dev/null | grep -q "LC_TIME=\"$name\"" ||
        fail "$name: the C library does not take the locale made for the test"
    xdotool key alt+F4
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "$name: Alt+F4 did not end the program"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "$name: ended with status $status: $(head -c 3000 "$work/$name.err")"
    grep -q 'LeakSanitizer\|AddressSanitizer' "$work/$name.err" && fail "$name: $(head -c 3000 "$work/$name.err")"
    echo "closed cleanly in $name"
done
echo "PASS: a normal close ends with status 0 in every locale tried"
