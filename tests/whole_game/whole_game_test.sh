#!/usr/bin/env bash
# A game played to its end in real windows, as a person plays it, ends in a saved report that
# agrees with the rules and with what was played: Windows-1251, CR LF after every line,
# 21 + 3 x (kills + 1) lines, the texts and the typed name and nick byte for byte, the hero's
# attack, defence, level and victories as the player counted them, every enemy's level, money
# and title as the rules allow them.
# The player works through X input only, on an Xvfb that the test starts: a Cyrillic name and
# nick typed into the menu, the start button, a walk over the link into district 2 and back,
# then fights whenever the attack button is enabled, upgrades, healing and weapons whenever
# their buttons allow, until the clock ends the game; the report saved through the save dialog,
# then the quit button. It sees the program only through its pixels (the hero's picture; arrows
# and captions, which turn grey when disabled). The clock runs ten times fast under libfaketime
# once the walk is over; the rules don't change with it, since the game's clock counts timer events.
# A hero who falls (about one game in three is lost in the first fight, to an enemy the hero
# of level 1 cannot hurt) sees the clock end under the defeat screen, and the report is checked
# the same way.
#   whole_game_test.sh <brusvel> <window_probe> <world_facts> <layout_facts> <screenshot-folder>
set -euo pipefail
program=$1 window_probe=$2 world_facts=$3 layout_facts=$4 shots=$5
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source=game_player.sh
source "$here/game_player.sh"
# shellcheck source=report_check.sh
source "$here/report_check.sh"

speed=${BRUSVEL_CLOCK_SPEED:-10}
name='Тимрон Брыщев' nick='Брусок'

start_x_server 1280x1024

# --- The main menu: name and nick typed, then the start button.
# The normal clock until the first walk is over (play_game speeds it up).
start_accelerated 1 "$program"
program_pid=$!
pids+=("$program_pid")
started=$SECONDS
menu=$(find_window '^Брусвель - Главное меню$')
# The name box; Tab leads to the nick box.
# Typed on a Russian keyboard layout, as a Russian player types: xdotool then finds every letter
# on the keyboard. (Letters that are not on it, xdotool maps onto a spare key for a moment, and
# the program may read that key after the mapping is gone: a letter lost now and then.)
setxkbmap -layout ru
xdotool mousemove --window "$menu" $(middle menu.Edit1) click 1
xdotool type --delay 20 "$name"
xdotool key Tab
xdotool type --delay 20 "$nick"
setxkbmap -layout us
wait_painted "$menu"
screenshot "$menu" main-menu
xdotool mousemove --window "$menu" $(middle menu.Button1) click 1  # "НАЧАТЬ ИГРУ!"
game=$(find_window '^Брусвель$')
[ -z "$(visible_window '^Брусвель - Главное меню$')" ] || fail "the menu is still shown under the game screen"

# --- A walk over the link into district 2 and back, then fights, shopping and a wander until the
# clock ends the game.
play_game

if ((defeated)); then
    defeat=$(find_window '^Брусвель$' 30 lose_form)
    wait_painted "$defeat"
    screenshot "$defeat" defeat
fi

# --- The clock ends the game: the results screen, above the defeat screen if the hero fell.
results=$(find_window '^КОНЕЦ ИГРЫ$' 60)
played=$((SECONDS - started))
! shown "$game" || fail "the game screen is still shown under the results screen"
# The memo's report is painted once the window stops changing.
wait_painted "$results"
screenshot "$results" results

# --- Saving through the save dialog: the whole path typed over the proposed name, then Enter.
report="$work/report.txt"
xdotool mousemove --window "$results" $(middle results.BitBtn1) click 1  # "Сохранить отчет"
dialog=$(find_window '^Сохранить отчет игры$')
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$report"
saved_and_closed() { [ -s "$report" ] && [ -z "$(visible_window '^Сохранить отчет игры$')" ]; }
# The file name box offers completions of a typed path in a popup; on a loaded machine the popup
# can come up after the last letter and take the Return for itself, leaving the dialog open with
# the whole path typed. A player presses Return once more then, and so does the test.
for _ in 1 2 3; do
    xdotool key Return
    poll_until 10 saved_and_closed && break
    [ -n "$(visible_window '^Сохранить отчет игры$')" ] || break
done
[ -s "$report" ] || { import -window root "$shots/save-failed.png"; fail "the report was not saved to $report"; }
[ -z "$(visible_window '^Сохранить отчет игры$')" ] || fail "the save dialog is still open"
cp "$report" "$shots/report.txt"

xdotool mousemove --window "$results" $(middle results.BitBtn2) click 1  # "Выйти из игры"
finish_game "$report" ""
