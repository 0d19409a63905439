# Sourced by the scripts that run the Windows program under Wine, after scratch.sh or
# x11session.sh, which give them $work and end what they start.

# needs_wine [PROGRAM]: ends the script with SKIP (77) where Wine is missing, or where PROGRAM is a
# 32-bit one and Debian's wine32 is missing.
needs_wine() {
    local tool
    for tool in wine wineboot wineserver; do
        command -v "$tool" >/dev/null ||
            { echo "SKIP: $tool is missing; scripts/rudizer test installs it" >&2; exit 77; }
    done
    if [ -n "${1:-}" ] && file -b "$1" | grep -q 'PE32 ' && [ ! -x /usr/lib/wine/wine ]; then
        echo "SKIP: a 32-bit program needs Debian's wine32:i386; scripts/rudizer test installs it" >&2
        exit 77
    fi
}

# wine_centred ID: the outer frame of a Windows program's window ID stands in the middle of the
# primary monitor, to 3 pixels down. Wine 8 places a window by the frame Windows would draw, which
# it cannot learn from the window manager before the window is mapped; openbox's title bar is a
# few pixels shorter. On Windows the outer frame is the one the program measured, so there the
# window stands centred to the pixel. Needs x11session.sh.
wine_centred() { centred "$1" outer 3; }

# new_prefix NAME: a new Wine prefix $work/NAME, made without the installers of Wine's .NET and
# HTML engines, which would wait for a click, and without its menu builder, which would write into
# the user's own menus; its Wine server is ended on exit. Returns 1 where wineboot fails.
new_prefix() {
    export WINEPREFIX=$work/$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    trap 'wineserver -k 2>/dev/null; cleanup' EXIT
    wineboot -i >"$work/wineboot.log" 2>&1 || { echo "wineboot: $(tail -n 5 "$work/wineboot.log")" >&2; return 1; }
    wineserver -w
}
