# shellcheck shell=bash
# Sourced by the whole-game tests of this folder, after game_player.sh, whose model of the game
# (attack, defence, level, kills, fights, defeated, unconfirmed) it reads:
#   check_report <file>   fails unless the saved report agrees with the rules and with what was
#                         played: Windows-1251, CR LF after every line, 21 + 3 x (kills + 1) lines,
#                         the texts and the typed `name` and `nick` byte for byte, the hero's values
#                         as the player counted them, every enemy's level, money and title as the
#                         rules allow them. Leaves the report's lines in `lines`; `level` and `kills`
#                         become the report's.

number() { # line number, its text before the number -> the number
    [[ ${lines[$1 - 1]} =~ ^"$2"(-?[0-9]+)$ ]] || fail "report line $1 is '${lines[$1 - 1]}', not '$2' and a number"
    echo "${BASH_REMATCH[1]}"
}
text_line() { expect "report line $1" "${lines[$1 - 1]}" "$2"; }
hero_titles=('' 'Барыга' 'Воришка' 'Гопник' 'Браток' 'Мафиозо' 'Папик')
enemy_titles=('Наркоша' "${hero_titles[@]:1}")
enemy_names='Лев Шмыгин|Гордей Брыщев|Савва Клёцкин|Фома Бортников|Ерофей Сомов|Тихон Ржавин|Прохор Лыков|Нестор Жмыхов|Данила Вострецов'
enemy_nicks='Tusk|Zub|Kasta|Fonar|Bolt_RDR|Qwyrx|KABAN'

# agrees <what> <in the report> <the player's count> <its click>: equal, or one more when that
# click was the one the clock cut short.
agrees() {
    [ "$2" = "$3" ] && return 0
    [ "$unconfirmed" = "$4" ] && [ "$2" = $(($3 + 1)) ] && return 0
    fail "$1: the report has $2, the player counted $3"
}
check_report() {
    local line who title enemy_level enemy_money k n rank levels_beaten
    local money respect health report_attack report_defence report_level xp report_kills
    tail -c 4 "$1" | od -An -tx1 | grep -qx ' 0d 0a 0d 0a' || fail "the report does not end in CR LF CR LF"
    [ "$(perl -0777 -pe 's/\r\n//g' "$1" | tr -cd '\r\n' | wc -c)" = 0 ] \
        || fail "the report has a line break that is not CR LF"
    iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 && fail "the report is UTF-8, not Windows-1251"
    # The opening lines, byte for byte in Windows-1251, with the name and nick as typed.
    printf '%s\r\n' "Результаты игры в 'Брусвель'" '' "Имя игрока: $name" "Ник игрока: $nick" 'Сложность игры: 1' '' \
        'Итоги: ' | iconv -f UTF-8 -t CP1251 >"$work/opening"
    cmp -s "$work/opening" <(head -c "$(stat -c %s "$work/opening")" "$1") \
        || fail "the report's first 7 lines are: $(head -7 "$1" | iconv -f CP1251 -t UTF-8 | od -c | head -20)"
    mapfile -t lines < <(iconv -f CP1251 -t UTF-8 "$1" | sed 's/\r$//')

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
    expect "experience: $xp_per_enemy_level x the levels of the enemies beaten" "$xp" $((xp_per_enemy_level * levels_beaten))
}
