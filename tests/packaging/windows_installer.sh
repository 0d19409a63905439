#!/usr/bin/env bash
# The Windows installer as a Windows user meets it, under Wine in a new prefix on X11 under Xvfb
# and openbox (Wine's menu builder off, so that nothing is written into the host's menus):
# installed silently for the user alone, it puts the program into %LOCALAPPDATA%\Programs\Rudizer,
# a shortcut "Rudizer" into the Start menu and an entry among the installed programs; the shortcut
# starts the program's main window; removal leaves none of them.
#   windows_installer.sh MSI...
set -uo pipefail
command -v msiinfo >/dev/null || { echo "SKIP: msiinfo is missing; scripts/rudizer test installs it" >&2; exit 77; }
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine
for msi in "$@"; do
    [ -f "$msi" ] || fail "no installer at $msi"
    if msiinfo suminfo "$msi" | grep -q 'Template: Intel;' && [ ! -x /usr/lib/wine/wine ]; then
        echo "SKIP: the 32-bit installer needs Debian's wine32:i386; scripts/rudizer test installs it" >&2
        exit 77
    fi
    wineserver -k 2>/dev/null
    new_prefix "wine-$(basename "$msi" .msi)" || fail "no prefix"
    user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
    home=$WINEPREFIX/drive_c/users/$user
    folder=$home/AppData/Local/Programs/Rudizer
    shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Rudizer.lnk"
    listed() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -q '|||Rudizer$'; }

    wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn >"$work/install.log" 2>&1 ||
        fail "$(basename "$msi"): msiexec /i failed: $(tail -n 5 "$work/install.log")"
    wineserver -w
    [ -f "$folder/rudizer.exe" ] && [ -f "$folder/LICENCE.txt" ] ||
        fail "$(basename "$msi"): the program is not in %LOCALAPPDATA%\\Programs\\Rudizer"
    [ -f "$shortcut" ] || fail "$(basename "$msi"): no Start menu shortcut named Rudizer"
    listed || fail "$(basename "$msi"): Rudizer is not among the installed programs: $(wine uninstaller --list 2>/dev/null)"
    wine start /d "$(winepath -w "$folder")" "$(winepath -w "$shortcut")" >/dev/null 2>&1 &
    main=$(window_for "$main_title") || fail "$(basename "$msi"): the shortcut did not start the main window"
    # Closed as its close box would close it.
    PYTHONPATH=$(dirname "$0")/../e2e /usr/bin/python3 -B -c \
        "import sys, xdriver; xdriver.close(xdriver.d.create_resource_object('window', int(sys.argv[1])))" "$main"
    for _ in $(seq 200); do xdotool search --onlyvisible --name "^$main_title\$" >/dev/null || break; sleep 0.05; done
    xdotool search --onlyvisible --name "^$main_title\$" >/dev/null && fail "$(basename "$msi"): the program did not close"
    timeout 60 wineserver -w || fail "$(basename "$msi"): Wine did not settle after the program closed"

    wine msiexec /x "$(winepath -w "$msi" 2>/dev/null)" /qn >"$work/remove.log" 2>&1 ||
        fail "$(basename "$msi"): msiexec /x failed: $(tail -n 5 "$work/remove.log")"
    wineserver -w
    [ ! -e "$folder" ] || fail "$(basename "$msi"): removal left $(ls -A "$folder")"
    [ ! -e "$shortcut" ] || fail "$(basename "$msi"): removal left the shortcut"
    listed && fail "$(basename "$msi"): removal left the entry among the installed programs"
    echo "PASS: $(basename "$msi") installs for the user, starts from its shortcut and removes cleanly"
done
