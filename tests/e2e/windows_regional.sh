#!/usr/bin/env bash
# The named formats on Windows follow the user's own regional settings: with a time separator of
# "." and a short time of "h.mm tt" in the user's settings, Medium Time is "10.36 PM"; in Finnish,
# whose short time is "H.mm", it is the 12-hour "10.36" with Finnish's own PM text after it; in
# Korean, whose short time puts the designator first, it is the PM text and then "10:36".
#   windows_regional.sh CONTRACT-EXE
set -uo pipefail
program=$1
source "$(dirname "$0")/../../scripts/scratch.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine "$program"
formats() { LANG=$1 LC_ALL=$1 wine "$program" formats 2>/dev/null | tr -d '\r'; }
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 new_prefix us || fail "no prefix"
[ "$(formats en_US.UTF-8 | sed -n 2p)" = "10:36 PM" ] || fail "US English: $(formats en_US.UTF-8)"
for setting in "sTime:." "sShortTime:h.mm tt" "sTimeFormat:h.mm.ss tt"; do
    wine reg add 'HKCU\Control Panel\International' /v "${setting%%:*}" /d "${setting#*:}" /f \
        >/dev/null 2>&1 || fail "could not set ${setting%%:*}"
done
wineserver -w
[ "$(formats en_US.UTF-8 | sed -n 2p)" = "10.36 PM" ] ||
    fail "the user's own time separator is not used: $(formats en_US.UTF-8)"
wineserver -k
LANG=fi_FI.UTF-8 LC_ALL=fi_FI.UTF-8 new_prefix finnish || fail "no prefix"
finnish=$(formats fi_FI.UTF-8 | sed -n 2p)
[[ $finnish =~ ^10\.36\ [^0-9]+$ ]] || fail "Finnish: \"$finnish\" is not a 12-hour 10.36 with its PM text"
wineserver -k
LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 new_prefix korean || fail "no prefix"
korean=$(formats ko_KR.UTF-8 | sed -n 2p)
# Wine 8 gives Korean "PM" where Windows gives "오후"; the user's own text is what counts.
pm=$(LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8 wine reg query 'HKCU\Control Panel\International' /v s2359 2>/dev/null |
    tr -d '\r' | awk '$1 == "s2359" { $1 = $2 = ""; sub(/^ +/, ""); print }')
[ -n "$pm" ] && [ "$korean" = "$pm 10:36" ] ||
    fail "Korean: \"$korean\" is not the PM text \"$pm\" before 10:36"
echo "PASS: Medium Time in the user's own settings: $finnish; $korean"
