#!/usr/bin/env bash
# Builds the Debian package and the Windows installers and zips twice, with the package command,
# from two copies of the sources at different paths, with different file times and umasks, and
# compares the two bit for bit; installs and removes each Windows installer under Wine. Then
# has lintian check it, installs it into a scratch root with dpkg (its own database and log
# there, so that the host's are left alone), checks what lands where and that the package's
# dependencies were computed, validates the desktop entry and the AppStream metadata as
# installed, and composes the software centres' catalogue from the installed tree.
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing" >&2; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# lintian leaves a cache file in the temporary folder at each run; here it goes with $work.
export TMPDIR=$work

# The sources as a developer has them, without any build.
copy() {  # copy DEST
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z -co --exclude-standard | xargs -0 tar -cf - --no-recursion) |
            tar -xf - -C "$1"
    else
        tar -cf - -C "$source_dir" --exclude=./build . | tar -xf - -C "$1"
    fi
}
copy "$work/a/rudizer"
copy "$work/second/copy/of/rudizer"
find "$work/second" -exec touch -h -d '2001-02-03 04:05:06' {} +
(umask 022 && bash "$work/a/rudizer/scripts/rudizer" package >"$work/a.log" 2>&1) &
first=$!
(umask 077 && bash "$work/second/copy/of/rudizer/scripts/rudizer" package >"$work/b.log" 2>&1) &
second=$!
wait $first || fail "the first package build failed: $(tail -n 20 "$work/a.log")"
wait $second || fail "the second package build failed: $(tail -n 20 "$work/b.log")"
deb=$(tail -n1 "$work/a.log")
other=$(tail -n1 "$work/b.log")
[ -f "$deb" ] && [ -f "$other" ] || fail "the package command's last line is not the package: $deb, $other"
cmp "$deb" "$other" || fail "two builds of the same sources differ"
# The Windows installers and zips, the same bit for bit too, and the installers as a Windows user
# meets them.
out=$(dirname "$deb")
for name in rudizer-1.0.0-x64.msi rudizer-1.0.0-x86.msi rudizer-1.0.0-windows-x64.zip \
    rudizer-1.0.0-windows-x86.zip; do
    [ -f "$out/$name" ] || fail "the package command wrote no $name"
    cmp "$out/$name" "$(dirname "$other")/$name" || fail "two builds of $name differ"
done
for arch in x64 x86; do
    listing=$(python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' \
        "$out/rudizer-1.0.0-windows-$arch.zip")
    [ "$listing" = "Rudizer/ Rudizer/LICENCE.txt Rudizer/README.txt Rudizer/rudizer.exe" ] ||
        fail "the $arch zip holds $listing"
    python3 -c 'import sys, zipfile; t = zipfile.ZipFile(sys.argv[1]).read("Rudizer/LICENCE.txt")
sys.exit(0 if b"\r\n" in t and t.count(b"\n") == t.count(b"\r\n") and b"non-free" not in t else 1)' \
        "$out/rudizer-1.0.0-windows-$arch.zip" || fail "the $arch zip's licence is not a Windows text of the licence"
done
status=0
bash "$(dirname "$0")/windows_installer.sh" "$out/rudizer-1.0.0-x64.msi" "$out/rudizer-1.0.0-x86.msi" ||
    status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the Windows installers"
# Nothing a user needs to read is closed to them, whatever the builder's umask.
bad_modes=$(dpkg-deb -c "$other" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/')
[ -z "$bad_modes" ] || fail "modes other than 755 and 644: $bad_modes"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 fonts-liberation2 \
    fonts-urw-base35; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q qt6-qpa-plugins <<<"$depends" && fail "Depends names qt6-qpa-plugins, which the program does not use"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "version is $(dpkg-deb -f "$deb" Version)"

# Any tag fails, down to the pedantic ones.
lintian -EviIL +pedantic --tag-display-limit 0 --fail-on error,warning,info,pedantic "$deb" \
    >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -qE '^[EWIPX]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"
for field in "Section non-free/utils" "Homepage https://vizuzaz.example/"; do
    [ "$(dpkg-deb -f "$deb" "${field%% *}")" = "${field#* }" ] ||
        fail "${field%% *} is $(dpkg-deb -f "$deb" "${field%% *}")"
done

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
host_log=$(stat -c '%s %Y' /var/log/dpkg.log 2>/dev/null || true)
scratch_dpkg() {
    dpkg --root="$root" --admindir="$root/var/lib/dpkg" --log="$root/var/log/dpkg.log" \
        --force-not-root --force-script-chrootless "$@"
}
scratch_dpkg --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg could not install it: $(cat "$work/dpkg.log")"

id=example.vizuzaz.Rudizer
for file in usr/bin/rudizer usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/man/man1/rudizer.1.gz usr/share/doc/rudizer/copyright usr/share/doc/rudizer/changelog.gz; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/usr/bin/rudizer" ] || fail "the program is not executable"
file "$root/usr/bin/rudizer" | grep -q ', stripped' || fail "the program is not stripped"
for size in 16 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "$size x $size" ||
        fail "no $size-pixel icon"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "AppStream metadata: $(cat "$work/as.log")"
grep -q '^Icon=example.vizuzaz.Rudizer$' "$root/usr/share/applications/$id.desktop" || fail "icon name"
grep -q '^StartupNotify=true$' "$root/usr/share/applications/$id.desktop" || fail "no StartupNotify"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
grep -q '<binary>rudizer</binary>' "$metainfo" || fail "AppStream provides no binary"
# One version and one licence everywhere.
grep -q '<release version="1.0.0"' "$metainfo" || fail "the AppStream release is not 1.0.0"
zcat "$root/usr/share/man/man1/rudizer.1.gz" | grep -q '"Rudizer 1.0.0"' || fail "the manual page's version"
licence=$(sed -n 's/^License: //p' "$root/usr/share/doc/rudizer/copyright" | sort -u)
[ "$licence" = LicenseRef-Vizuzaz-free-to-share ] || fail "copyright file licences: $licence"
grep -q "<project_license>$licence</project_license>" "$metainfo" || fail "AppStream licence"

# Software centres list it: the catalogue holds the component with an icon of 64 pixels.
if [ -x /usr/libexec/appstreamcli-compose ]; then
    appstreamcli compose --no-net --origin=rudizer --result-root="$work/catalogue" \
        --hints-dir="$work/hints" "$root" >"$work/compose.log" 2>&1 ||
        fail "appstreamcli compose: $(cat "$work/compose.log")"
    zcat "$work/catalogue/usr/share/swcatalog/xml/rudizer.xml.gz" | grep -q "<id>$id</id>" ||
        fail "the catalogue lacks the component: $(cat "$work/compose.log")"
    [ -f "$work/catalogue/usr/share/swcatalog/icons/rudizer/64x64/$id.png" ] ||
        fail "the catalogue has no 64-pixel icon"
else
    fail "appstreamcli compose is missing (Debian's appstream-compose)"
fi

scratch_dpkg -r rudizer >/dev/null 2>&1 || fail "dpkg could not remove it"
[ ! -e "$root/usr/bin/rudizer" ] || fail "removing left the program behind"
[ "$(stat -c '%s %Y' /var/log/dpkg.log 2>/dev/null || true)" = "$host_log" ] ||
    fail "the host's dpkg log was written"
grep -q ' install rudizer' "$root/var/log/dpkg.log" || fail "dpkg did not log into the scratch root"
echo "PASS: package builds, installs, lands where it should and removes"
