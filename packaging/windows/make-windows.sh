#!/usr/bin/env bash
# Makes what a Windows user downloads from a built Windows tree:
#   make-windows.sh BUILD-DIR OUT-DIR
# the zip, a folder Rudizer with the program, the licence and a read-me as Windows text files,
# and the installer (with Debian's wixl). Prints their paths. The same sources give the same files,
# bit for bit, whatever the folder or the umask: every time stamp is SOURCE_DATE_EPOCH (the last
# commit's time, or else the changelog's), the program carries none of its own, the installer's
# codes are fixed for each version and architecture, and wixl runs at that time.
set -euo pipefail
build=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
fail() { echo "make-windows: $*" >&2; exit 1; }
for tool in wixl faketime python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing; scripts/rudizer package installs it"
done
source "$top/packaging/source-date-epoch.sh"
version=$(dpkg-parsechangelog -l "$top/packaging/debian/changelog" -SVersion)
program=$build/app/rudizer.exe
[ -f "$program" ] || fail "no program at $program"

# The codes of this version's installers; a new version takes new product and package codes,
# and keeps the upgrade code in rudizer.wxs.in.
case "$(file -b "$program")" in
    *PE32+*x86-64*)
        arch=x64 platform=x64 template=x64 win64=yes
        product=ED1B0A83-250A-481A-9330-80BC1A73416D package=CE08B056-F3AF-427B-B197-15AC2A0A651A
        program_guid=1E6AC793-115E-452A-9361-1DA33DCC170C shortcut_guid=ACB4E8D3-47F9-46D2-AC8F-04DCEFF2B026 ;;
    *PE32*Intel*386*)
        arch=x86 platform=x86 template=Intel win64=no
        product=C33B37D2-5751-47E4-AC99-8FD893598884 package=E27D4AD8-7125-43F1-B40E-7ED74121280D
        program_guid=AB5197F5-FE7F-4628-BCAA-FDFD4638DD26 shortcut_guid=4BE7B88F-A442-4950-B914-33CED55DFBB3 ;;
    *) fail "$program is no Windows program for x86-64 or x86: $(file -b "$program")" ;;
esac
[ "$version" = 1.0.0 ] || fail "version $version needs installer codes of its own here"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
umask 022
mkdir -p "$stage/Rudizer" "$out"
cp "$program" "$stage/Rudizer/rudizer.exe"
for text in LICENCE.txt README.txt; do
    sed 's/$/\r/' "$here/$text" >"$stage/Rudizer/$text"
done
touch -h -d "@$SOURCE_DATE_EPOCH" "$stage/Rudizer" "$stage/Rudizer"/*

zip=$out/rudizer-$version-windows-$arch.zip
python3 - "$stage" "$zip" <<'PY'
import os, sys, time, zipfile
stage, target = sys.argv[1], sys.argv[2]
when = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in ["Rudizer/"] + sorted("Rudizer/" + f for f in os.listdir(os.path.join(stage, "Rudizer"))):
        info = zipfile.ZipInfo(name, date_time=when)
        info.create_system = 0
        if name.endswith("/"):
            info.external_attr = 0x10
            z.writestr(info, b"")
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20
            with open(os.path.join(stage, name), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
PY

# wixl takes the files by their paths from where it runs.
cp "$build/packaging/icons/rudizer.ico" "$stage/rudizer.ico"
touch -h -d "@$SOURCE_DATE_EPOCH" "$stage/rudizer.ico"
# What the installed files take, in KiB, for the entry among the installed programs.
size_kib=$(du -k --apparent-size -c "$stage/Rudizer"/* | awk 'END {print $1}')
# The 64-bit installer says on 32-bit Windows which one to take instead.
launch_condition=
[ "$arch" = x64 ] && launch_condition='    <Condition Message="This installer is for 64-bit Windows. On 32-bit Windows, install rudizer-'"$version"'-x86.msi instead.">VersionNT64</Condition>'
sed -e "s|@PRODUCT_CODE@|$product|; s|@PACKAGE_CODE@|$package|" \
    -e "s|@SIZE_KIB@|$size_kib|; s|@LAUNCH_CONDITION@|$launch_condition|" \
    -e "s|@PROGRAM_GUID@|$program_guid|; s|@SHORTCUT_GUID@|$shortcut_guid|; s|@WIN64@|$win64|g" \
    -e "s|@VERSION@|$version|g" "$here/rudizer.wxs.in" >"$stage/rudizer.wxs"
msi=$(realpath "$out")/rudizer-$version-$arch.msi
# libfaketime itself rather than its faketime command, whose semaphore two builds side by side
# can clash on.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[ -n "$libfaketime" ] || fail "libfaketime is missing; scripts/rudizer package installs faketime"
at_source_time() {
    TZ=UTC LD_PRELOAD=$libfaketime FAKETIME="@$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"
}
(cd "$stage" && at_source_time wixl -a "$platform" -o "$msi" rudizer.wxs >wixl.log 2>&1) ||
    fail "wixl: $(cat "$stage/wixl.log")"
# wixl draws the package code at random; it is this version's own.
at_source_time msibuild "$msi" -s "Rudizer $version" "Vizuzaz Software" "$template;1033" "{$package}" ||
    fail "could not set the installer's package code"
# wixl's major upgrade leaves out the version it is of; the other architecture's installer of this
# version is one to replace, as Windows users expect of one program, so that either installed over
# the other leaves one entry and one program.
msiinfo export "$msi" Upgrade | tr -d '\r' >"$stage/Upgrade.idt" ||
    fail "could not read the installer's upgrades"
grep -q $'\t1\t\tWIX_UPGRADE_DETECTED$' "$stage/Upgrade.idt" ||
    fail "the installer's upgrade is not the one wixl makes: $(cat "$stage/Upgrade.idt")"
# 513: the older features' states kept, and the version given included.
sed -i $'s/\t1\t\tWIX_UPGRADE_DETECTED$/\t513\t\tWIX_UPGRADE_DETECTED/' "$stage/Upgrade.idt"
(cd "$stage" && at_source_time msibuild "$msi" -i Upgrade.idt) ||
    fail "could not make the upgrade take the same version"
# The dialogs a user meets who opens the installer (wixl writes none): a welcome with Install
# and Cancel where Rudizer is not installed, or else a choice of Repair and Remove; the progress;
# and the end, whether done, cancelled or failed, in words of installing, repairing or removing
# (ui/ControlCondition.idt shows the right ones). The choice comes before the costing, so that
# the REMOVE or REINSTALL it sets is what the costing reads: Wine sets feature states chosen
# later for the record only, and removed the entry but left the files.
cp "$here"/ui/*.idt "$stage/"
msiinfo export "$msi" InstallUISequence | tr -d '\r' >"$stage/InstallUISequence.idt" ||
    fail "could not read the installer's user-interface sequence"
printf '%s\t%s\t%s\n' WelcomeDlg 'NOT Installed' 1230 MaintenanceDlg 'Installed AND NOT REMOVE' 750 \
    ProgressDlg '' 1280 \
    ExitDlg '' -1 UserExitDlg '' -2 FatalErrorDlg '' -3 >>"$stage/InstallUISequence.idt"
(cd "$stage" && at_source_time msibuild "$msi" -i Dialog.idt Control.idt ControlEvent.idt \
    EventMapping.idt TextStyle.idt ControlCondition.idt InstallUISequence.idt) ||
    fail "could not add the installer's dialogs"
echo "$zip"
echo "$msi"
