# Sourced by what makes the packages, with top set to the checkout: the one time stamp every
# file gets, SOURCE_DATE_EPOCH, is the one given, or else the last commit's time, or else the
# changelog's; it is exported for the compiler, rcc, dpkg-deb and wixl.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct 2>/dev/null ||
        dpkg-parsechangelog -l "$top/packaging/debian/changelog" -STimestamp)
fi
export SOURCE_DATE_EPOCH
