#!/usr/bin/env bash
# The program in real windows, on an Xvfb that this test starts itself: the main menu is found,
# sized and filled in, the start button starts the game, and closing the game window ends the
# process with code 0. Then the defeat screen ends on Shift+Escape and the results screen on its
# window's close, each with code 0. Screenshots of each window go to the given folder.
#   real_window_test.sh <brusvel> <send_close> <screen_driver> <window_probe> <window_ping> <screenshot-folder>
set -euo pipefail
program=$1 send_close=$2 driver=$3 window_probe=$4 window_ping=$5 shots=$6
mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

start_x_server 1280x1024
size_of() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ {print $2}'; }
# start_driver <screen>: the screen driver showing that screen; its pid goes to $driver_pid.
start_driver() {
    "$driver" "$1" >"$work/$1.log" 2>&1 &
    driver_pid=$!
    pids+=("$driver_pid")
}

# --- The main menu, the game screen, and closing it.
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
menu=$(find_window '^Брусвель - Главное меню$')
expect "menu size" "$(size_of "$menu")" "1002x409"
hints=$(xprop -id "$menu" WM_NORMAL_HINTS)
grep -q 'minimum size: 1002 by 409' <<<"$hints" || fail "menu can be resized: $hints"
grep -q 'maximum size: 1002 by 409' <<<"$hints" || fail "menu can be resized: $hints"
# The icon comes just after the menu's first paint, so it is waited for. (Whole outputs first: grep -q
# would end a pipe early and fail it under pipefail.)
has_icon() { icon=$(xprop -id "$1" _NET_WM_ICON); grep -q 'Icon (32 x 32)' <<<"$icon"; }
poll_until 10 has_icon "$menu" || fail "menu has no 32 x 32 icon"
# xprop draws a transparent pixel as a blank: the icon's top row starts on its ground, not on olive.
[[ "$(sed -n 2p <<<"$icon")" == $'\t '* ]] || fail "the icon's ground is not transparent: $icon"
class=$(xprop -id "$menu" WM_CLASS)
grep -q '= "brusvel",' <<<"$class" || fail "menu window class is not brusvel: $class"

# Name box: group box at 504,160, box at 8,48 in it; start button at 280,48, 81 x 25. Typed on a
# Russian keyboard layout, where xdotool finds every letter on the keyboard.
setxkbmap -layout ru
xdotool mousemove --window "$menu" 540 218 click 1
xdotool type --delay 30 'Тимрон'
xdotool key Tab
xdotool type --delay 30 'Брусок'
setxkbmap -layout us
settled "$menu"
import -window "$menu" "$shots/main-menu.png"
xdotool mousemove --window "$menu" 824 220 click 1

game=$(find_window '^Брусвель$')
expect "game screen size" "$(size_of "$game")" "862x686"
[ -z "$(visible_window '^Брусвель - Главное меню$')" ] \
    || fail "the menu is still shown under the game screen"
settled "$game"
import -window "$game" "$shots/game.png"
"$send_close" "$game"
wait_for_exit "$program_pid"
expect "exit code after closing the game screen" "$code" 0

# --- The defeat screen, left with Shift+Escape.
start_driver defeat
defeat=$(find_window '^Брусвель$' 30 lose_form)
expect "defeat screen size" "$(size_of "$defeat")" "862x606"
# Motif hints: flags, functions, decorations; the decorations flag set and no decorations.
decorations=$(xprop -id "$defeat" _MOTIF_WM_HINTS | sed 's/.*= //' | awk -F', ' '{print $1, $3}')
expect "defeat screen decorations (flags, decorations)" "$decorations" "0x2 0x0"
settled "$defeat"
import -window "$defeat" "$shots/defeat.png"
# Stands in for the window manager, which gives the focus to the window a player clicks.
xdotool windowfocus --sync "$defeat"
xdotool key --clearmodifiers Return
# The answer to a ping comes after the program has handled the key.
"$window_ping" "$defeat" || fail "Return ended the defeat screen"
xdotool key shift+Escape
wait_for_exit "$driver_pid"
expect "exit code after Escape" "$code" 0

# --- The results screen, closed by its window's close button.
start_driver results
results=$(find_window '^КОНЕЦ ИГРЫ$')
expect "results screen size" "$(size_of "$results")" "862x596"
[ -z "$(visible_window '^Брусвель$')" ] \
    || fail "the game screen is still shown under the results screen"
settled "$results"
import -window "$results" "$shots/results.png"
"$send_close" "$results"
wait_for_exit "$driver_pid"
expect "exit code after closing the results screen" "$code" 0

echo "real windows: menu, game screen, defeat screen and results screen all ended with code 0"
