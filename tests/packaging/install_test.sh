#!/usr/bin/env bash
# Installing puts the program, its desktop entry, icon and metainfo where desktops look for
# them, all valid; the Debian package carries them, the licence, and depends on the fonts, Qt's
# translations and Qt's Wayland platform.
# usage: install_test.sh <build-dir>
set -euo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
for file in bin/brusvel \
            share/applications/org.velmora.brusvel.desktop \
            share/metainfo/org.velmora.brusvel.metainfo.xml \
            share/icons/hicolor/32x32/apps/org.velmora.brusvel.png \
            share/icons/hicolor/64x64/apps/org.velmora.brusvel.png \
            share/doc/brusvel/copyright; do
    [ -f "$root/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$root/bin/brusvel" ] || fail "the program is not executable"
grep -q '^Categories=.*Game;' "$root/share/applications/org.velmora.brusvel.desktop" || fail "the desktop entry is not in Game"
desktop-file-validate "$root/share/applications/org.velmora.brusvel.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.velmora.brusvel.metainfo.xml" >/dev/null \
    || fail "metainfo does not validate"
grep -q 'setDesktopFileName(QStringLiteral("org.velmora.brusvel"))' "$(dirname "$0")/../../screens/main.cpp" \
    || fail "the program does not name its desktop file"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 qt6-translations-l10n qt6-wayland libqt6widgets6 libjpeg62-turbo; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/brusvel ./usr/share/applications/org.velmora.brusvel.desktop ./usr/share/doc/brusvel/copyright; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
dpkg-deb -x "$deb" "$work/unpacked"
file "$work/unpacked/usr/bin/brusvel" | grep -q ', stripped' || fail "the packaged program is not stripped"
echo "install and package: 1 passed, 0 failed"
