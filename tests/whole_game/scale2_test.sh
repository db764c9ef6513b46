#!/usr/bin/env bash
# At a Qt scale factor of 2 the windows are twice their size in every direction and the pictures
# are drawn from their double-size versions pixel for pixel, not scaled up: the menu's title
# picture matches title@2x.jpg exactly, the district map district1@2x.jpg as closely as its 256
# colours allow, and the hero stands at twice its place. Screenshots of the menu and the game screen go to the given folder.
#   scale2_test.sh <brusvel> <window_probe> <send_close> <assets-folder> <screenshot-folder>
set -euo pipefail
program=$1 window_probe=$2 send_close=$3 assets=$4 shots=$5
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

start_x_server 2048x1536
size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ {print $2}'; }
# same_pixels <what> <screenshot> <its crop> <picture> <its crop>: no pixel differs by more than 2 %.
same_pixels() {
    local differing
    convert "$2" -crop "$3" +repage "$work/shown.ppm"
    convert "$4" -crop "$5" +repage "$work/picture.ppm"
    differing=$(compare -metric AE -fuzz 2% "$work/shown.ppm" "$work/picture.ppm" null: 2>&1) || true
    # ImageMagick 7 follows the count with its share of the picture in brackets: "0 (0)".
    differing=${differing%% *}
    expect "$1: pixels that differ from $(basename "$4")" "$differing" 0
}
# near_pixels <what> <screenshot> <its crop> <picture> <its crop>: a peak signal-to-noise ratio over
# 33 dB. The map kept as 256 colours shows at about 36.5 dB; the map of normal size enlarged twice
# would be under 30.
near_pixels() {
    local ratio
    convert "$2" -crop "$3" +repage "$work/shown.ppm"
    convert "$4" -crop "$5" +repage "$work/picture.ppm"
    ratio=$(compare -metric PSNR "$work/shown.ppm" "$work/picture.ppm" null: 2>&1) || true
    awk -v r="$ratio" 'BEGIN {exit !(r + 0 > 33)}' || fail "$1: $ratio dB from $(basename "$4"), not over 33"
}

QT_SCALE_FACTOR=2 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
menu=$(find_window '^Брусвель - Главное меню$')
expect "menu size at scale 2" "$(size_of "$menu")" "2004x818"
wait_painted "$menu"
import -window "$menu" "$shots/main-menu-scale2.png"
# The title picture (496 x 410 at 0,0) shows its top 409 rows in the 409-row client area.
same_pixels "title picture" "$shots/main-menu-scale2.png" 992x818+0+0 "$assets/title@2x.jpg" 992x818+0+0

# Name and nick (on a Russian keyboard layout, see whole_game_test.sh), then the start button,
# each at twice its place.
setxkbmap -layout ru
xdotool mousemove --window "$menu" 1080 436 click 1
xdotool type --delay 20 'Тимрон'
xdotool key Tab
xdotool type --delay 20 'Брусок'
setxkbmap -layout us
xdotool mousemove --window "$menu" 1648 440 click 1
game=$(find_window '^Брусвель$')
expect "game screen size at scale 2" "$(size_of "$game")" "1724x1372"
# The hero (40 x 40 at 178,55 on the start cell) covers 80 x 80 pixels at twice its place.
hero_pixels() { "$window_probe" "$game" hero 356 110 80 80; }
hero_at_twice_its_place() { local pixels; pixels=$(hero_pixels) && ((pixels >= 4 * 60)); }
wait_until 10 hero_at_twice_its_place || fail "the hero is not at twice its place: $(hero_pixels) of its pixels there"
# The clock label (51 x 24 at 24,632) changes at the first tick, a second after the start.
clock_label() { "$window_probe" "$game" sum 48 1264 102 48; }
first_clock=$(clock_label)
clock_ticked() { [ "$(clock_label)" != "$first_clock" ]; }
wait_until 10 clock_ticked || fail "the clock did not tick"
wait_painted "$game"
import -window "$game" "$shots/game-scale2.png"
# The map picture lies at 2,2 of the map panel; rows 100 to 429 of it are clear of the hero.
near_pixels "district map" "$shots/game-scale2.png" 1700x660+4+204 "$assets/district1@2x.jpg" 1700x660+0+200

"$send_close" "$game"
wait_for_exit "$program_pid"
expect "exit code after closing the game screen" "$code" 0
expect_no_windows
echo "scale 2: windows twice their size, pictures drawn from their double-size versions pixel for pixel"
