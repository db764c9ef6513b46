#!/usr/bin/env bash
# Installing puts the program where Debian keeps games, without a RUNPATH, and beside it its desktop
# entry, metainfo, icons at every size, manual page, changelog and licence, all valid and all naming
# the same web page and version. The Debian package carries them, depends on the fonts, Qt's
# translations and (found by shlibdeps) libjpeg, recommends Qt's Wayland platform, and lintian finds
# nothing in it to warn about.
# usage: install_test.sh <build-dir>
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

bindir=$(cache BRUSVEL_BINDIR)
site=$(cache BRUSVEL_SITE_URL)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
app=org.velmora.brusvel
icon_sizes=(16 24 32 48 64 128 256)

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
program="$root/$bindir/brusvel"
files=("$bindir/brusvel" "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml"
       "share/icons/hicolor/scalable/apps/$app.svg" share/man/man6/brusvel.6.gz
       share/doc/brusvel/changelog.gz share/doc/brusvel/copyright)
for size in "${icon_sizes[@]}"; do
    files+=("share/icons/hicolor/${size}x$size/apps/$app.png")
done
for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$program" ] || fail "the program is not executable"
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    fail "the installed program carries a library search path"
fi
for size in "${icon_sizes[@]}"; do
    file "$root/share/icons/hicolor/${size}x$size/apps/$app.png" | grep -q "PNG image data, $size x $size," \
        || fail "the ${size}x$size icon is not a PNG of that size"
done
grep -q '<svg ' "$root/share/icons/hicolor/scalable/apps/$app.svg" || fail "the scalable icon is no SVG"

desktop=$root/share/applications/$app.desktop
grep -q '^Categories=.*Game;' "$desktop" || fail "the desktop entry is not in Game"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry does not name the icon $app"
desktop-file-validate "$desktop"
grep -q 'setDesktopFileName(QStringLiteral("org.velmora.brusvel"))' "$(dirname "$0")/../../screens/main.cpp" \
    || fail "the program does not name its desktop file"

metainfo=$root/share/metainfo/$app.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log" >&2; fail "metainfo does not validate"; }
grep -qF "<url type=\"homepage\">$site</url>" "$metainfo" || fail "metainfo does not name the web page $site"
grep -qF "<binary>brusvel</binary>" "$metainfo" || fail "metainfo does not provide the program"
grep -m1 '<release ' "$metainfo" | grep -qF "version=\"$version\"" || fail "metainfo's newest release is not $version"

# The manual page shows without a warning, in Cyrillic and on a terminal without it.
for locale in C.UTF-8 C; do
    LC_ALL=$locale MANWIDTH=80 man --warnings -l "$root/share/man/man6/brusvel.6.gz" >"$work/man.txt" 2>"$work/man.log"
    [ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "the manual page has warnings in $locale"; }
done
grep -qF "$site" "$work/man.txt" || fail "the manual page does not name the web page $site"

zcat "$root/share/doc/brusvel/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "the changelog's newest entry is not $version"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$site" ] || fail "the package's homepage is not $site"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "the package has no extended description"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 qt6-translations-l10n libqt6widgets6 libjpeg62-turbo; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
# fontconfig comes with Qt's libraries; Qt falls back to XWayland without its Wayland platform.
for unneeded in fontconfig qt6-wayland; do
    ! grep -Eq "(^|, )$unneeded( |,|$)" <<<"$depends" || fail "the package depends on $unneeded: $depends"
done
grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend qt6-wayland"
contents=$(dpkg-deb -c "$deb")
for file in "${files[@]}"; do
    grep -q " ./usr/$file\$" <<<"$contents" || fail "the package lacks /usr/$file"
done
dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/$bindir/brusvel" | grep -q ', stripped' || fail "the packaged program is not stripped"

# lintian finds no error and no warning, and in an optimised build no note on hardening either.
lintian --pedantic --info --display-info --fail-on none "$deb" >"$work/lintian.log" 2>"$work/lintian.err" \
    || { cat "$work/lintian.err" >&2; fail "lintian did not run"; }
pattern='^[EW]: '
case "$(cache CMAKE_BUILD_TYPE)" in
Release|RelWithDebInfo|MinSizeRel) pattern+='|: hardening-' ;;
esac
if grep -Eq "$pattern" "$work/lintian.log"; then
    cat "$work/lintian.log" >&2
    fail "lintian: $(grep -Ec "$pattern" "$work/lintian.log") tags to fix"
fi
echo "install and package: 1 passed, 0 failed"
