#!/usr/bin/env bash
# The Windows installer as a Windows user meets it, under Wine in a new prefix on X11 under Xvfb
# and openbox (Wine's menu builder off, so that nothing is written into the host's menus): opened,
# it shows a welcome, whose Cancel installs nothing and whose Install installs and shows the end;
# opened again, it offers to repair or to remove, and its end says which it did, as does the end of
# a removal from the entry among the installed programs;
# installed silently for the user alone, it puts the program into %LOCALAPPDATA%\Programs\Rudizer,
# a shortcut "Rudizer" into the Start menu and an entry among the installed programs; the shortcut
# starts the program's main window; the entry names the folder, the size and the icon, and the
# read-me is installed beside the licence; removal leaves none of them. Given both, the x64 and
# x86 installers are one program's: either installed over the other leaves one entry and the
# program of the installer run last, and 32-bit Windows refuses the x64 one.
#   windows_installer.sh MSI...
set -uo pipefail
command -v msiinfo >/dev/null || { echo "SKIP: msiinfo is missing; scripts/rudizer test installs it" >&2; exit 77; }
source "$(dirname "$0")/../../scripts/x11session.sh"
source "$(dirname "$0")/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
needs_wine
command -v x86_64-w64-mingw32-g++ >/dev/null ||
    { echo "SKIP: the compiler for Windows is missing; scripts/rudizer test installs it" >&2; exit 77; }
x86_64-w64-mingw32-g++ -O1 -static -o "$work/setup_texts.exe" "$(dirname "$0")/setup_texts.cpp" ||
    fail "the reader of the installer's dialogs did not build"
# says TEXT: the Setup dialog shown holds the line TEXT, within 30 s; $work/texts holds its lines.
says() {
    local until=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$until" ]; do
        wine "$work/setup_texts.exe" 2>/dev/null | tr -d '\r' >"$work/texts"
        grep -qxF "$1" "$work/texts" && return 0
        sleep 0.2
    done
    return 1
}
shown() { tr '\n' '|' <"$work/texts"; }
# paths: where the program and its shortcut go in the prefix in use.
paths() {
    local user home
    user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
    home=$WINEPREFIX/drive_c/users/$user
    folder=$home/AppData/Local/Programs/Rudizer
    shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Rudizer.lnk"
}
for msi in "$@"; do
    [ -f "$msi" ] || fail "no installer at $msi"
    if msiinfo suminfo "$msi" | grep -q 'Template: Intel;' && [ ! -x /usr/lib/wine/wine ]; then
        echo "SKIP: the 32-bit installer needs Debian's wine32:i386; scripts/rudizer test installs it" >&2
        exit 77
    fi
    # The files-in-use dialog that Windows' Restart Manager fills with the programs holding files
    # the installer must replace (Wine has no Restart Manager to fill it): it lists them, and its
    # OK has them closed, not restarted, before the installer goes on.
    msiinfo export "$msi" Control | tr -d '\r' |
        grep -qE $'^MsiRMFilesInUse\tList\tListBox(\t[0-9]+){5}\tFileInUseProcess\t' ||
        fail "$(basename "$msi"): no files-in-use dialog that lists the programs"
    msiinfo export "$msi" ControlEvent | tr -d '\r' | grep -qF $'MsiRMFilesInUse\tOK\t[MSIRMSHUTDOWN]\t2\t' ||
        fail "$(basename "$msi"): the files-in-use dialog's OK does not have the programs closed"
    wineserver -k 2>/dev/null
    new_prefix "wine-$(basename "$msi" .msi)" || fail "no prefix"
    paths
    listed() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -q '|||Rudizer$'; }
    # entry VALUE: a value of the program's entry among the installed programs, which Windows keeps
    # under the user's key for a user's install and Wine under the machine's, in the registry's
    # view of the installer's word size.
    entry() {
        local code key view
        code=$(wine uninstaller --list 2>/dev/null | tr -d '\r' | sed -n 's/|||Rudizer$//p' | head -n1)
        for key in HKCU HKLM; do
            for view in 64 32; do
                wine reg query "$key\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" \
                    /v "$1" /reg:$view 2>/dev/null |
                    tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p" | grep . && return 0
            done
        done
        return 1
    }

    # Opened as a user opens it, the installer shows its dialogs: cancelled on its welcome (Escape)
    # it says so and installs nothing; taken (Return on Install) it installs and says so at the end.
    opened() {
        wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" >"$work/ui.log" 2>&1 &
        ui=$!
        welcome=$(setup_dialog) || fail "$(basename "$msi"): opened, the installer shows no dialog"
        activate "$welcome" || fail "$(basename "$msi"): the installer's welcome did not get the focus"
    }
    # setup_dialog [SEEN]: the one Setup dialog shown but SEEN, once it has been the only one for a
    # while (the progress goes before the end comes), waiting up to 30 s.
    setup_dialog() {
        local ids last= held=0
        for _ in $(seq 300); do
            ids=$(xdotool search --onlyvisible --name '^Rudizer Setup$' 2>/dev/null | grep -vx "${1:-none}")
            if [ -n "$ids" ] && [ "$(wc -l <<<"$ids")" -eq 1 ] && [ "$ids" = "$last" ]; then
                held=$((held + 1))
                [ "$held" -ge 5 ] && { echo "$ids"; return 0; }
            else
                held=0
            fi
            last=$ids
            sleep 0.1
        done
        return 1
    }
    finished() {  # finished DIALOG: Return on the last dialog ends the installer
        activate "$1" || fail "$(basename "$msi"): the installer's last dialog did not get the focus"
        xdotool key Return
        timeout 60 tail --pid="$ui" -f /dev/null
        wait "$ui"
    }
    opened
    xdotool key Escape
    cancelled=$(setup_dialog "$welcome") || fail "$(basename "$msi"): Cancel on the welcome led to no dialog"
    finished "$cancelled" && fail "$(basename "$msi"): the cancelled installer ended as if it had installed"
    wineserver -w
    [ ! -e "$folder" ] || fail "$(basename "$msi"): the cancelled installer left $(ls -A "$folder")"
    opened
    xdotool key Return
    for _ in $(seq 600); do [ -f "$folder/rudizer.exe" ] && break; sleep 0.1; done
    done_dialog=$(setup_dialog "$welcome") || fail "$(basename "$msi"): the installer showed no end"
    says "Rudizer is installed" || fail "$(basename "$msi"): the end of the install says $(shown)"
    finished "$done_dialog" || fail "$(basename "$msi"): installed with its dialogs, msiexec failed: $(tail -n 5 "$work/ui.log")"
    wineserver -w
    [ -f "$folder/rudizer.exe" ] || fail "$(basename "$msi"): installed with its dialogs, no program"
    # maintained CHOICE KEY END: opened again while installed, the installer offers to repair or to
    # remove; CHOICE taken with KEY, it ends on the line END. Its status is msiexec's.
    maintained() {
        opened
        says "Repair or remove Rudizer" || fail "$(basename "$msi"): opened while installed, it says $(shown)"
        grep -qxF Repair "$work/texts" && grep -qxF Remove "$work/texts" ||
            fail "$(basename "$msi"): opened while installed, it offers $(shown)"
        xdotool key "$2"
        says "$3" || fail "$(basename "$msi"): after $1, the installer says $(shown)"
        finished "$(setup_dialog "$welcome")"
        local status=$?
        wineserver -w
        return $status
    }
    rm "$folder/rudizer.exe"
    maintained Repair alt+r "Rudizer is repaired" || fail "$(basename "$msi"): the repair failed: $(tail -n 5 "$work/ui.log")"
    [ -f "$folder/rudizer.exe" ] || fail "$(basename "$msi"): the repair did not put the program back"
    maintained Cancel Escape "Setup was cancelled"
    grep -qxF "Rudizer is still installed as it was, and nothing was changed. Click Finish to close Setup." \
        "$work/texts" || fail "$(basename "$msi"): the cancelled repair or removal says $(shown)"
    [ -f "$folder/rudizer.exe" ] && listed || fail "$(basename "$msi"): the cancelled repair or removal changed the install"
    maintained Remove alt+m "Rudizer has been removed" || fail "$(basename "$msi"): the removal failed: $(tail -n 5 "$work/ui.log")"
    [ ! -e "$folder" ] || fail "$(basename "$msi"): removed with its dialogs, it left $(ls -A "$folder")"
    [ ! -e "$shortcut" ] || fail "$(basename "$msi"): removed with its dialogs, it left the shortcut"
    listed && fail "$(basename "$msi"): removed with its dialogs, it left the entry among the installed programs"
    echo "$(basename "$msi"): its dialogs cancel, install, repair and remove"

    wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn >"$work/install.log" 2>&1 ||
        fail "$(basename "$msi"): msiexec /i failed: $(tail -n 5 "$work/install.log")"
    wineserver -w
    [ -f "$folder/rudizer.exe" ] && [ -f "$folder/LICENCE.txt" ] ||
        fail "$(basename "$msi"): the program is not in %LOCALAPPDATA%\\Programs\\Rudizer"
    [ -f "$folder/README.txt" ] || fail "$(basename "$msi"): no README.txt beside the program"
    [ -f "$shortcut" ] || fail "$(basename "$msi"): no Start menu shortcut named Rudizer"
    [ "$(entry InstallLocation)" = "$(winepath -w "$folder" 2>/dev/null)\\" ] ||
        fail "$(basename "$msi"): the entry's install location is '$(entry InstallLocation)'"
    # Wine keeps the size the installer states as Size, and leaves EstimatedSize, which Windows
    # counts from the files itself, at 0.
    size=$(entry Size)
    [ "${size:-0}" -ge "$(du -k --apparent-size -c "$folder"/* | awk 'END {print $1}')" ] ||
        fail "$(basename "$msi"): the entry states a size of '$size' KiB"
    # The icon the entry shows, from the product's registration, as Windows' own list reads it.
    icon=$(grep -o '"ProductIcon"="[^"]*"' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" 2>/dev/null |
        head -n1 | sed 's/.*="//; s/"$//; s/\\\\/\\/g')
    [ -n "$icon" ] && [ -s "$(winepath -u "$icon" 2>/dev/null)" ] ||
        fail "$(basename "$msi"): the entry has no icon ('$icon')"
    listed || fail "$(basename "$msi"): Rudizer is not among the installed programs: $(wine uninstaller --list 2>/dev/null)"
    wine start /d "$(winepath -w "$folder")" "$(winepath -w "$shortcut")" >/dev/null 2>&1 &
    main=$(window_for "$main_title") || fail "$(basename "$msi"): the shortcut did not start the main window"
    # Closed as its close box would close it.
    PYTHONPATH=$(dirname "$0")/../e2e /usr/bin/python3 -B -c \
        "import sys, xdriver; xdriver.close(xdriver.d.create_resource_object('window', int(sys.argv[1])))" "$main"
    for _ in $(seq 200); do xdotool search --onlyvisible --name "^$main_title\$" >/dev/null || break; sleep 0.05; done
    xdotool search --onlyvisible --name "^$main_title\$" >/dev/null && fail "$(basename "$msi"): the program did not close"
    timeout 60 wineserver -w || fail "$(basename "$msi"): Wine did not settle after the program closed"

    # Removed as the entry among the installed programs removes it, with the installer's dialogs.
    wine msiexec /x "$(winepath -w "$msi" 2>/dev/null)" >"$work/ui.log" 2>&1 &
    ui=$!
    says "Rudizer has been removed" || fail "$(basename "$msi"): msiexec /x ends on $(shown)"
    finished "$(setup_dialog)" || fail "$(basename "$msi"): msiexec /x failed: $(tail -n 5 "$work/ui.log")"
    wineserver -w
    [ ! -e "$folder" ] || fail "$(basename "$msi"): removal left $(ls -A "$folder")"
    [ ! -e "$shortcut" ] || fail "$(basename "$msi"): removal left the shortcut"
    listed && fail "$(basename "$msi"): removal left the entry among the installed programs"
    echo "PASS: $(basename "$msi") installs for the user, starts from its shortcut and removes cleanly"
done

[ $# -eq 2 ] || exit 0
x64=$1 x86=$2
if [ ! -x /usr/lib/wine/wine ]; then
    echo "SKIP: the two installers together need Debian's wine32:i386; scripts/rudizer test installs it" >&2
    exit 77
fi
# installed MSI: installs it over whatever is there; one entry stays, holding that installer's
# program.
installed() {
    wine msiexec /i "$(winepath -w "$1" 2>/dev/null)" /qn >"$work/install.log" 2>&1 ||
        fail "$(basename "$1") over the other: msiexec /i failed: $(tail -n 5 "$work/install.log")"
    wineserver -w
    local entries kind
    wine uninstaller --list >"$work/listed" 2>"$work/listed.err" ||
        fail "$(basename "$1") over the other: the installed programs could not be read: $(tail -n 3 "$work/listed.err")"
    entries=$(tr -d '\r' <"$work/listed" | grep -c '|||Rudizer$')
    [ "$entries" -eq 1 ] ||
        fail "$(basename "$1") over the other: $entries entries among the installed programs: $(tr -d '\r' <"$work/listed"; tail -n 5 "$work/install.log")"
    kind=$(file -b "$folder/rudizer.exe")
    case "$(basename "$1"):$kind" in
        *x64.msi:PE32+*x86-64* | *x86.msi:PE32\ *Intel*) ;;
        *) fail "$(basename "$1") over the other: the program is $kind" ;;
    esac
    echo "one entry and one program after $(basename "$1")"
}
wineserver -k 2>/dev/null
new_prefix wine-both || fail "no prefix"
paths
installed "$x64"
installed "$x86"
installed "$x64"
wine msiexec /x "$(winepath -w "$x64" 2>/dev/null)" /qn >"$work/remove.log" 2>&1 ||
    fail "msiexec /x after both: $(tail -n 5 "$work/remove.log")"
wineserver -w
[ ! -e "$folder" ] || fail "removal after both left $(ls -A "$folder")"
listed && fail "removal after both left an entry among the installed programs"

# 32-bit Windows: the x64 installer is refused and installs nothing; it says why where it is
# opened with its dialogs.
wineserver -k 2>/dev/null
WINEARCH=win32 new_prefix wine-32 || fail "no 32-bit prefix"
paths
# Windows Installer refuses it for its platform before any launch condition, with
# ERROR_INSTALL_PLATFORM_UNSUPPORTED (1633, which the exit status keeps as 1633 % 256 = 97).
wine msiexec /i "$(winepath -w "$x64" 2>/dev/null)" /qn >"$work/install.log" 2>&1
status=$?
[ "$status" -eq 97 ] || fail "32-bit Windows answered the x64 installer with status $status, not 1633's 97"
wineserver -w
[ ! -e "$folder" ] || fail "the refused x64 installer left $(ls -A "$folder")"
listed && fail "the refused x64 installer left an entry among the installed programs"
msiinfo export "$x64" LaunchCondition | grep -q $'^VersionNT64\tThis installer is for 64-bit Windows' ||
    fail "the x64 installer does not say that it is for 64-bit Windows"
echo "PASS: the x64 and x86 installers are one program's; 32-bit Windows refuses the x64 one"
