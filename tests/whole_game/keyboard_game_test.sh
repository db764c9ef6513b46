#!/usr/bin/env bash
# A whole game played from the keyboard alone, in real windows, ends in a saved report that agrees
# with the rules and with what was played (checked as the mouse player's is).
# The player uses X key events only, never the pointer, on an Xvfb that the test starts, with a
# Russian keyboard layout all through: the name and nick typed into the menu, which opens with the
# focus in the name box, then Tab to the start button and Enter; the arrows walk, F5 and F6 fight,
# F1 to F3 open the notebook's pages and Tab and Space buy (game_player.sh with input=keys); at the
# end Tab and Enter on the save button, Enter in the save dialog keeps the proposed name
# "Брусвель.txt" in the program's working folder, and Tab and Enter on the quit button.
# The display has no window manager: each window gets the keyboard because the program activates
# it when it shows it; only after the save dialog does the test hand it back, as a window manager
# would. The clock runs ten times fast under libfaketime after the first walk, as in whole_game_test.sh.
#   keyboard_game_test.sh <brusvel> <window_probe> <world_facts> <layout_facts> <press_keys> <screenshot-folder>
set -euo pipefail
program=$1 window_probe=$2 world_facts=$3 layout_facts=$4 press_keys=$5 shots=$6
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
input=keys
# shellcheck source=game_player.sh
source "$here/game_player.sh"
# shellcheck source=report_check.sh
source "$here/report_check.sh"

speed=${BRUSVEL_CLOCK_SPEED:-10}
name='Тимрон Брыщев' nick='Брусок'

start_x_server 1280x1024
setxkbmap -layout ru

has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# wait_for_keyboard <window> <what>: the window has the X input focus. (The waits of this script
# go on after the game is over, which ends the player's own waits at once.)
wait_for_keyboard() { game_over=0 wait_until 10 has_keyboard "$1" || fail "$2 did not get the keyboard"; }

# The program saves where it runs, and finds no file dialog history of an earlier run.
mkdir "$work/saves" "$work/config"
cd "$work/saves"
export XDG_CONFIG_HOME="$work/config"

# --- The main menu: name, Tab, nick, Tab to the start button, Enter.
# The normal clock until the first walk is over (play_game speeds it up).
start_accelerated 1 "$program"
program_pid=$!
pids+=("$program_pid")
started=$SECONDS
menu=$(find_window '^Брусвель - Главное меню$')
wait_for_keyboard "$menu" "the main menu"
xdotool type --delay 20 "$name"
xdotool key Tab
xdotool type --delay 20 "$nick"
xdotool key Tab Return
game=$(find_window '^Брусвель$')
[ -z "$(visible_window '^Брусвель - Главное меню$')" ] || fail "the menu is still shown under the game screen"
wait_for_keyboard "$game" "the game screen"

# --- The game, from its keys.
play_game
if ((defeated)); then
    defeat=$(find_window '^Брусвель$' 30 lose_form)
    wait_painted "$defeat"
    screenshot "$defeat" defeat
fi

# --- The clock ends the game: the results screen, with the focus in its memo.
results=$(find_window '^КОНЕЦ ИГРЫ$' 60)
played=$((SECONDS - started))
wait_for_keyboard "$results" "the results screen"
wait_painted "$results"
screenshot "$results" results

# --- Tab to the save button, Enter; Enter in the dialog saves under the proposed name.
xdotool key Tab Return
dialog=$(find_window '^Сохранить отчет игры$')
wait_for_keyboard "$dialog" "the save dialog"
wait_painted "$dialog"
screenshot "$dialog" save-dialog
report="$work/saves/Брусвель.txt"
xdotool key Return
saved() { [ -s "$report" ] && [ -z "$(visible_window '^Сохранить отчет игры$')" ]; }
game_over=0 wait_until 10 saved || { import -window root "$shots/save-failed.png"; fail "the report was not saved to $report"; }
cp "$report" "$shots/report.txt"

# --- Back on the save button: Tab to the quit button, Enter. A window manager gives the keyboard
# back to the window under a dialog that closes; this display has none, so the test does.
xdotool windowfocus --sync "$results"
wait_for_keyboard "$results" "the results screen after the dialog"
xdotool key Tab Return
finish_game "$report" " from the keyboard"
