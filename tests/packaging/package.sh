#!/usr/bin/env bash
# Builds the Debian package, has lintian check it, installs it into a scratch root with dpkg (its
# own database and log there, so that the host's are left alone), checks what lands where and
# that the package's dependencies were computed, validates the desktop entry and the AppStream
# metadata as installed, and composes the software centres' catalogue from the installed tree.
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in cpack dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli lintian; do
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

# Any error or warning fails; information tags are let through: the one seen, a .comment section
# left in the binary by strip, costs a few hundred bytes.
lintian -EviIL +pedantic --no-tag-display-limit --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -E '^[EW]: ' "$work/lintian.log" || cat "$work/lintian.log")"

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
for size in 16 32 64 128; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "$size x $size" ||
        fail "no $size-pixel icon"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "AppStream metadata: $(cat "$work/as.log")"
grep -q '^Icon=example.vizuzaz.Rudizer$' "$root/usr/share/applications/$id.desktop" || fail "icon name"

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
