#!/usr/bin/env bash
# Makes the Debian package from a configured and built tree:  make-deb.sh BUILD-DIR OUT-DIR
# Prints the package's path. The same sources give the same package, bit for bit, whatever the
# folder, the file times or the umask: every time stamp is SOURCE_DATE_EPOCH (the last commit's
# time, or else the changelog's), every mode is set, the program is stripped as Debian strips
# it, and dpkg-deb writes the archive with root as the owner of every file.
set -euo pipefail
build=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
fail() { echo "make-deb: $*" >&2; exit 1; }

source "$top/packaging/source-date-epoch.sh"
version=$(dpkg-parsechangelog -l "$here/changelog" -SVersion)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$stage/install.log" 2>&1 ||
    fail "installing into the staging folder failed: $(cat "$stage/install.log")"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/bin/rudizer"

# Dependencies on the shared libraries, as dpkg-shlibdeps finds them for the stripped program.
mkdir -p "$stage/src/debian"
printf 'Source: rudizer\n\nPackage: rudizer\nArchitecture: any\n' >"$stage/src/debian/control"
shlibs=$(cd "$stage/src" && dpkg-shlibdeps -O "$root/usr/bin/rudizer" 2>"$stage/shlibdeps.log" |
    sed -n 's/^shlibs:Depends=//p') || fail "dpkg-shlibdeps: $(cat "$stage/shlibdeps.log")"
[ -n "$shlibs" ] || fail "dpkg-shlibdeps found no libraries: $(cat "$stage/shlibdeps.log")"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/rudizer"
mkdir -m 0755 "$root/DEBIAN"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
# As dpkg-gencontrol counts: each file in whole KiB, each folder one; not what du says, which
# depends on the file system.
size=$(find "$root/usr" \( -type d -printf '1024\n' \) -o \( -type f -printf '%s\n' \) |
    awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$(dpkg --print-architecture)|" \
    -e "s|@SIZE@|$size|" -e "s|@SHLIBS@|$shlibs|" "$here/control.in" >"$root/DEBIAN/control"
chmod 0644 "$root/DEBIAN/md5sums" "$root/DEBIAN/control"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$out"
deb=$out/rudizer_${version}_$(dpkg --print-architecture).deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
