#!/usr/bin/env bash
# Builds the Debian package, installs it into a scratch root with dpkg, checks what lands where
# and that the package's dependencies were computed, and validates the desktop entry and the
# AppStream metadata as installed.
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing" >&2; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/rudizer_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 fonts-liberation2 \
    fonts-urw-base35; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
grep -q qt6-qpa-plugins <<<"$depends" && fail "Depends names qt6-qpa-plugins, which the program does not use"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0 ] || fail "version is $(dpkg-deb -f "$deb" Version)"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless -i "$deb" \
    >"$work/dpkg.log" 2>&1 || fail "dpkg could not install it: $(cat "$work/dpkg.log")"

id=example.vizuzaz.Rudizer
for file in usr/bin/rudizer usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/$id.png usr/share/icons/hicolor/32x32/apps/$id.png; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/usr/bin/rudizer" ] || fail "the program is not executable"
file "$root/usr/share/icons/hicolor/16x16/apps/$id.png" | grep -q '16 x 16' || fail "16-pixel icon"
file "$root/usr/share/icons/hicolor/32x32/apps/$id.png" | grep -q '32 x 32' || fail "32-pixel icon"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "AppStream metadata: $(cat "$work/as.log")"
grep -q '^Icon=example.vizuzaz.Rudizer$' "$root/usr/share/applications/$id.desktop" || fail "icon name"
dpkg --root="$root" --force-not-root --force-script-chrootless -r rudizer >/dev/null 2>&1 ||
    fail "dpkg could not remove it"
[ ! -e "$root/usr/bin/rudizer" ] || fail "removing left the program behind"
echo "PASS: package builds, installs, lands where it should and removes"
