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
# and captions, which turn grey when disabled). The clock runs ten times fast under libfaketime;
# the rules don't change with it, since the game's clock counts timer events.
# A hero who falls (about one game in three is lost in the first fight, to an enemy the hero
# of level 1 cannot hurt) sees the clock end under the defeat screen, and the report is checked
# the same way.
#   whole_game_test.sh <brusvel> <window_probe> <world_data.h> <screenshot-folder>
set -euo pipefail
program=$1 window_probe=$2 world_data=$3 shots=$4
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source=game_player.sh
source "$here/game_player.sh"

speed=${BRUSVEL_CLOCK_SPEED:-10}
name='Тимрон Брыщев' nick='Брусок'

start_x_server 1280x1024

screenshot() { import -window "$1" "$shots/$2.png" || fail "no screenshot of $2"; }

# --- The main menu: name and nick typed, then the start button.
start_accelerated "$speed" "$program"
program_pid=$!
pids+=("$program_pid")
started=$SECONDS
menu=$(find_window '^Брусвель - Главное меню$')
# The name box (group box at 504,160, box at 8,48 in it); Tab leads to the nick box.
# Typed on a Russian keyboard layout, as a Russian player types: xdotool then finds every letter
# on the keyboard. (Letters that are not on it, xdotool maps onto a spare key for a moment, and
# the program may read that key after the mapping is gone: a letter lost now and then.)
setxkbmap -layout ru
xdotool mousemove --window "$menu" 540 218 click 1
xdotool type --delay 20 "$name"
xdotool key Tab
xdotool type --delay 20 "$nick"
setxkbmap -layout us
wait_painted "$menu"
screenshot "$menu" main-menu
xdotool mousemove --window "$menu" 824 220 click 1  # "НАЧАТЬ ИГРУ!"
game=$(find_window '^Брусвель$')
[ -z "$(visible_window '^Брусвель - Главное меню$')" ] || fail "the menu is still shown under the game screen"
wait_until 5 hero_at 1 3 2 || fail "the hero is not on the start cell"
check_arrows

# --- A walk over the link into district 2 and back, past any enemy met, before the first fight,
# so that even a hero who falls early has walked both districts.
sightseeing=(down left down down down down left left left up up up up)
for dir in "${sightseeing[@]}" down down down down right right; do
    ((game_over)) && break
    check_arrows || break
    step "$dir" || break
    if ((district == 2 && hero_y == 3)); then screenshot "$game" game-district2; fi
    if ((district == 1 && hero_y == 5)); then screenshot "$game" game-district1; fi
done
((game_over)) && fail "the clock ended the game during the first walk: the program is too slow for a clock $speed times fast"
expect "district after the walk" "$district:$hero_x,$hero_y" "1:1,7"
expect "link crossings on the walk" "$crossings" 2

# --- Then the game: fight whatever stands in the way, shop after every victory, walk on.
shots_after_kills=0
last_move=right  # the walk's last step
declare -A opposite=([up]=down [down]=up [left]=right [right]=left)
while ((!game_over && !defeated && !stalled)); do
    if enabled att; then
        if fight; then
            shop || break
            if ((kills >= 3 && !(shots_after_kills & district))); then
                screenshot "$game" "game-district$district"
                shots_after_kills=$((shots_after_kills | district))
            fi
        fi
        continue
    fi
    ((game_over)) && break
    check_arrows || break
    # A wander: any walkable direction but straight back, unless it is the only one.
    choices=()
    for dir in up down left right; do
        can_walk "$dir" && [ "$dir" != "${opposite[$last_move]:-}" ] && choices+=("$dir")
    done
    ((${#choices[@]})) || choices=("${opposite[$last_move]}")
    last_move=${choices[RANDOM % ${#choices[@]}]}
    step "$last_move" || break
done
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
xdotool mousemove --window "$results" 64 100 click 1  # "Сохранить отчет"
dialog=$(find_window '^Сохранить отчет игры$')
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 10 "$report"
xdotool key Return
for _ in $(seq 100); do [ -s "$report" ] && [ -z "$(visible_window '^Сохранить отчет игры$')" ] && break; sleep 0.05; done
[ -s "$report" ] || { import -window root "$shots/save-failed.png"; fail "the report was not saved to $report"; }
[ -z "$(visible_window '^Сохранить отчет игры$')" ] || fail "the save dialog is still open"
cp "$report" "$shots/report.txt"

xdotool mousemove --window "$results" 804 100 click 1  # "Выйти из игры"
wait_for_exit "$program_pid"
expect "exit code after the results screen's quit button" "$code" 0
expect_no_windows

# --- The saved report.
tail -c 4 "$report" | od -An -tx1 | grep -qx ' 0d 0a 0d 0a' || fail "the report does not end in CR LF CR LF"
[ "$(perl -0777 -pe 's/\r\n//g' "$report" | tr -cd '\r\n' | wc -c)" = 0 ] \
    || fail "the report has a line break that is not CR LF"
iconv -f UTF-8 -t UTF-8 "$report" >/dev/null 2>&1 && fail "the report is UTF-8, not Windows-1251"
# The opening lines, byte for byte in Windows-1251, with the name and nick as typed.
printf '%s\r\n' "Результаты игры в 'Брусвель'" '' "Имя игрока: $name" "Ник игрока: $nick" 'Сложность игры: 1' '' \
    'Итоги: ' | iconv -f UTF-8 -t CP1251 >"$work/opening"
cmp -s "$work/opening" <(head -c "$(stat -c %s "$work/opening")" "$report") \
    || fail "the report's first 7 lines are: $(head -7 "$report" | iconv -f CP1251 -t UTF-8 | od -c | head -20)"
mapfile -t lines < <(iconv -f CP1251 -t UTF-8 "$report" | sed 's/\r$//')

number() { # line number, its text before the number -> the number
    [[ ${lines[$1 - 1]} =~ ^"$2"(-?[0-9]+)$ ]] || fail "report line $1 is '${lines[$1 - 1]}', not '$2' and a number"
    echo "${BASH_REMATCH[1]}"
}
text_line() { expect "report line $1" "${lines[$1 - 1]}" "$2"; }
hero_titles=('' 'Барыга' 'Воришка' 'Гопник' 'Браток' 'Мафиозо' 'Папик')
enemy_titles=('Наркоша' "${hero_titles[@]:1}")
enemy_names='Лев Шмыгин|Гордей Брыщев|Савва Клёцкин|Фома Бортников|Ерофей Сомов|Тихон Ржавин|Прохор Лыков|Нестор Жмыхов|Данила Вострецов'
enemy_nicks='Tusk|Zub|Kasta|Fonar|Bolt_RDR|Qwyrx|KABAN'

money=$(number 8 'Деньги: ')
respect=$(number 9 'Уважение: ')
health=$(number 13 'Здоровье: ')
report_attack=$(number 14 'Атака: ')
report_defence=$(number 15 'Защита: ')
report_level=$(number 16 'Уровень: ')
xp=$(number 17 'Опыт: ')
report_kills=$(number 20 'Врагов убито: ')
for n in 11 18 21; do text_line $n ''; done
text_line 12 'Игровые показатели: '
text_line 19 'Враги: '

# agrees <what> <in the report> <the player's count> <its click>: equal, or one more when that
# click was the one the clock cut short.
agrees() {
    [ "$2" = "$3" ] && return 0
    [ "$unconfirmed" = "$4" ] && [ "$2" = $(($3 + 1)) ] && return 0
    fail "$1: the report has $2, the player counted $3"
}
agrees "attack: 4 and one for each upgrade bought" "$report_attack" "$attack" upg_at
agrees "defence: 3 and one for each upgrade bought" "$report_defence" "$defence" upg_def
agrees "level: 1 and one for each level-up bought" "$report_level" "$level" upg_lev
agrees "enemies beaten: one for each victory seen" "$report_kills" "$kills" victory
level=$report_level kills=$report_kills
rank=$((level / 2)); ((rank < 1)) && rank=1; ((rank > 6)) && rank=6
text_line 10 "Статус: ${hero_titles[rank]}"
expect "lines: 21 + 3 x (kills + 1)" "${#lines[@]}" $((21 + 3 * (kills + 1)))
((money >= 0)) || fail "negative money: $money"
if ((defeated)); then ((health <= 0)) || fail "a fallen hero with health $health"
else ((health >= 1 && health <= 100)) || fail "health $health outside 1..100"; fi

levels_beaten=0
for ((k = 0; k <= kills; k++)); do
    line=${lines[21 + 3 * k]} who=${lines[22 + 3 * k]}
    [[ $line =~ ^$k": "([^ ]+)" "([0-9]+)" уровня c "([0-9]+)" рублями"$ ]] || fail "enemy $k: '$line'"
    title=${BASH_REMATCH[1]} enemy_level=${BASH_REMATCH[2]} enemy_money=${BASH_REMATCH[3]}
    expect "the line after enemy $k" "${lines[23 + 3 * k]}" ''
    if ((k == kills && enemy_level == 1)) && ((fights == kills)); then
        # The slot after the last victory, as the new game left it: no enemy met since.
        expect "untouched slot $k" "$line|$who" "$k: Барыга 1 уровня c 100 рублями|Имя: Жора Пустов Прозвище: ByteRat"
        continue
    fi
    ((enemy_level >= 2 && enemy_level <= level + 2)) || fail "enemy $k of level $enemy_level, the hero of level $level"
    ((enemy_money % enemy_level == 0 && enemy_money <= 59 * enemy_level)) \
        || fail "enemy $k of level $enemy_level with $enemy_money roubles"
    if ((enemy_level / 2 <= 6)); then
        expect "enemy $k's title for level $enemy_level" "$title" "${enemy_titles[enemy_level / 2]}"
    fi
    [[ $who =~ ^"Имя: "($enemy_names)" Прозвище: "($enemy_nicks)$ ]] || fail "enemy $k: '$who'"
    ((k < kills)) && levels_beaten=$((levels_beaten + enemy_level))
done
expect "respect: the levels of the enemies beaten" "$respect" "$levels_beaten"
expect "experience: 12 x the levels of the enemies beaten" "$xp" $((12 * levels_beaten))

outcome="the clock ran out"
((defeated)) && outcome="the hero fell; the clock ran out under the defeat screen"
((stalled)) && outcome="a fight in which nobody could hurt the other; the clock ran out"
echo "whole game in ${played} s at a clock ${speed} times fast: $moves moves, $crossings link crossings," \
    "$fights fights, $kills enemies beaten, level $level; $outcome; report of ${#lines[@]} lines saved and checked"
