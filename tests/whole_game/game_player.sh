# shellcheck shell=bash
# Sourced by the real-window scripts of this folder: a player of the game screen that sees the
# screen only through its pixels and acts on it only through X input. The caller sets
# `window_probe` (the program), `world_facts` (the program that prints the engine's grids, link and
# shop), `layout_facts` (the program that prints where the screens' layout tables put their
# controls) and, once the game screen is shown, `game` (its window id); tests/x_session.sh must be
# sourced first.
# `input` chooses how the player acts: `mouse` (the default) clicks the controls, `keys` presses
# only the game's keys (the arrows, F5 and F6, F1 to F3 and then Tab and Space on the notebook's
# page), into the window that has the X input focus, through the program `press_keys`, which the
# caller then sets.
#   step <direction>     one move, waited for until the hero's picture stands on the new cell
#   check_arrows         fails unless the enabled arrows are those that the map allows
#   fight                attack, then the automatic fight; 0 on a victory (see the flags below)
#   shop                 upgrades, healing and a weapon, as far as the buttons allow
#   play_game            a walk over the link into district 2 and back, then fights, shopping and a
#                        wander until the game ends, with screenshots of both districts on the way.
#                        The caller starts the program on the normal clock (start_accelerated 1):
#                        the walk takes what it takes, however slow the build or busy the machine,
#                        and play_game sets the clock `speed` times fast after it.
#   screenshot <window> <name>  the window's picture as <name>.png in the caller's `shots` folder
#   middle <screen>.<control>   the point in the middle of a control of a screen (menu, game, defeat,
#                        results), in its window's client area
# The player's model of the game lives in plain variables: district, hero_x, hero_y, level,
# attack, defence, weapon, kills, fights, moves, crossings; game_over, defeated and stalled
# tell how play ended.

# A window hidden before its picture is taken (the game screen, when the clock ends the game between
# a victory and its picture) is no failure; a shown window that cannot be read is.
screenshot() {
    import -window "$1" "$shots/$2.png" 2>"$work/import.err" && return 0
    ! shown "$1" || fail "no screenshot of $2: $(cat "$work/import.err")"
}

# --- The world as the engine has it. The districts: '#' no way, '=' road, '.' alley; rows 1..8,
# columns 1..10. The size of their cells on the maps, the link's two ends as "district x y", and
# each weapon's bonuses.
facts=$("$world_facts") || fail "$world_facts printed no facts"
mapfile -t grid_rows < <(sed -n 's/^grid [12] \([#=.]\{10\}\)$/\1/p' <<<"$facts")
[ "${#grid_rows[@]}" = 16 ] || fail "no district grids from $world_facts"
read -r cell_width cell_height < <(sed -n 's/^cell //p' <<<"$facts") || true
[ -n "${cell_height:-}" ] || fail "no cell size from $world_facts"
read -r -a link_ends < <(sed -n 's/^link //p' <<<"$facts") || true
[ "${#link_ends[@]}" = 6 ] || fail "no link from $world_facts"
link_end1=("${link_ends[@]:0:3}") link_end2=("${link_ends[@]:3:3}")
declare -A weapon_bonus=()
while read -r _ number _ bonus_attack bonus_defence; do
    weapon_bonus[$number]="$bonus_attack $bonus_defence"
done < <(grep '^weapon ' <<<"$facts")
[ "${#weapon_bonus[@]}" = 4 ] || fail "no weapons from $world_facts"
xp_per_enemy_level=$(sed -n 's/^xp_per_enemy_level //p' <<<"$facts")
cell() { # district x y -> the cell's character, '#' outside the grid
    local d=$1 x=$2 y=$3
    if ((x < 1 || x > 10 || y < 1 || y > 8)); then echo '#'; return; fi
    local row=${grid_rows[(d - 1) * 8 + y - 1]}
    echo "${row:x-1:1}"
}

# --- The screens' controls where their layout tables put them, in the client area of their window.
declare -A control_at=()
read_layout() {
    local facts _ screen control left top width height
    facts=$("$layout_facts") || fail "$layout_facts printed no layout"
    while read -r _ screen control left top width height; do
        control_at[$screen.$control]="$left $top $width $height"
    done < <(grep '^control ' <<<"$facts")
    [ -n "${control_at[game.move_up]:-}" ] || fail "no game screen from $layout_facts"
}
read_layout
area() { # <screen>.<control> <left> <top> <right> <bottom>: its rectangle less those margins
    local left top width height
    read -r left top width height <<<"${control_at[$1]}"
    echo "$((left + $2)) $((top + $3)) $((width - $2 - $4)) $((height - $3 - $5))"
}
middle() {
    local left top width height
    read -r left top width height <<<"${control_at[$1]}"
    echo "$((left + width / 2)) $((top + height / 2))"
}

# The rectangle read for a control's state: inside the button, clear of its frame. The point clicked: its middle.
declare -A rect=(
    [up]="$(area game.move_up 2 2 2 2)" [down]="$(area game.move_down 2 2 2 2)"
    [right]="$(area game.move_right 2 2 2 2)" [left]="$(area game.move_left 2 2 2 2)"
    [att]="$(area game.att_button 10 4 10 4)" [auto]="$(area game.auto_but 10 4 10 4)"
    [upg_at]="$(area game.upg_at 4 4 4 4)" [upg_def]="$(area game.upg_def 4 4 4 4)"
    [upg_lev]="$(area game.upg_lev 4 4 4 4)"
    [weapon1]="$(area game.bue_weapon1 2 2 2 2)" [weapon2]="$(area game.bue_weapon2 2 2 2 2)"
    [weapon3]="$(area game.bue_weapon3 2 2 2 2)" [weapon4]="$(area game.bue_weapon4 2 2 2 2)"
    [medicine1]="$(area game.bue_medecine1 2 2 2 2)" [medicine2]="$(area game.bue_medecine2 2 2 2 2)"
    [medicine3]="$(area game.bue_medecine3 2 2 2 2)"
)
# The notebook's tabs, which Qt lays out by their captions.
declare -A tab_point=([skills]="160 588" [weapons]="253 588" [healing]="330 588")
info_values=$(area game.infobox 2 30 3 3)             # the hero's values on the information panel
page_area=$(area game.TabbedNotebook1_page0 0 0 0 0)  # the notebook's page
min_ink=8                     # fewer dark or red pixels than this: a disabled control

input=${input:-mouse}
# The game's keys: the arrows and the fight keys press their buttons; a page's key opens it with the
# focus on its first enabled button, from which Tab goes on to the next enabled one.
declare -A key_of=([up]=Up [down]=Down [left]=Left [right]=Right [att]=F5 [auto]=F6)
declare -A page_key=([skills]=F1 [weapons]=F2 [healing]=F3)
declare -A page_buttons=([skills]="upg_at upg_def upg_lev" [weapons]="weapon1 weapon2 weapon3 weapon4"
                         [healing]="medicine1 medicine2 medicine3")

game=''
game_over=0
# probe <kind> <x> <y> <w> <h>...: the numbers window_probe reads from the game screen, into
# $probed; when the game screen is gone (the clock has ended the game) sets game_over, returns 1.
probe() {
    probed=$("$window_probe" "$game" "$@") && return 0
    game_over=1
    return 1
}
enabled() { probe ink ${rect[$1]} && ((probed >= min_ink)); }
click() { # a control of the game screen
    local x y w h
    read -r x y w h <<<"${rect[$1]}"
    xdotool mousemove --window "$game" $((x + w / 2)) $((y + h / 2)) click 1
}
# With keys, a key still on its way as the clock runs out reaches the results screen instead (a Tab,
# a blank typed into the report). So the key player stops a few seconds before the game can end
# at the earliest (play_game works out when).
keys_allowed() {
    [ "$input" = keys ] || return 0
    ((${EPOCHREALTIME/[.,]/} < keys_until)) && return 0
    game_over=1
    return 1
}
press() { # a control of the game screen, as the player's input reaches it: a click or its keys
    [ "$input" = keys ] || { click "$1"; return; }
    keys_allowed || return 1
    [ -n "${key_of[$1]:-}" ] && { "$press_keys" "${key_of[$1]}"; return; }
    local other tabs=()
    for other in ${page_buttons[$page]}; do
        [ "$other" = "$1" ] && break
        if enabled "$other"; then tabs+=(Tab); else ((game_over)) && return 1; fi
    done
    "$press_keys" "${page_key[$page]}" "${tabs[@]}" space
}
defeat_shown() { [ -n "$(visible_window '^Брусвель$' lose_form)" ]; }
changed_from() { probe sum $2 $3 $4 $5 && [ "$probed" != "$1" ]; }
stable() { # the region of the game screen looks the same twice in a row
    local before
    probe sum "$@" || return 1
    before=$probed
    sleep 0.04
    probe sum "$@" && [ "$probed" = "$before" ]
}

# --- The player's own model of the game: where the hero stands and what it has bought.
district=1 hero_x=3 hero_y=2
level=1 attack=4 defence=3 weapon=0 weapon_attack=0 weapon_defence=0
kills=0 fights=0 stalled=0 defeated=0 moves=0 crossings=0
# A click whose effect the player could not see because the clock ended the game right after it.
unconfirmed=''
page=skills

target_of() { # direction -> "district x y" of the cell that the move leads to
    local dx=0 dy=0
    case $1 in up) dy=-1 ;; down) dy=1 ;; left) dx=-1 ;; right) dx=1 ;; esac
    if [ "$1" = left ] && [ "$district $hero_x $hero_y" = "${link_end1[*]}" ]; then echo "${link_end2[*]}"
    elif [ "$1" = right ] && [ "$district $hero_x $hero_y" = "${link_end2[*]}" ]; then echo "${link_end1[*]}"
    else echo "$district $((hero_x + dx)) $((hero_y + dy))"; fi
}
can_walk() { local d x y; read -r d x y <<<"$(target_of "$1")"; [ "$(cell "$d" "$x" "$y")" != '#' ]; }
hero_at() { # district x y: the hero's picture (40 x 40, 6 pixels into its cell) stands on that cell of the map shown
    probe hero $((cell_width * ($2 - 1) + 6)) $((cell_height * ($3 - 1))) 40 40 && ((probed >= 60))
}

# The arrows that the game enables must be the ones that the map allows.
arrows_shown() { # "up down left right" states as shown, 1 enabled and 0 disabled
    local dir shown=''
    for dir in up down left right; do
        if enabled "$dir"; then shown+=1; else ((game_over)) && return 1; shown+=0; fi
    done
    echo "$shown"
}
arrows_allowed() {
    local dir allowed=''
    for dir in up down left right; do
        if can_walk "$dir"; then allowed+=1; else allowed+=0; fi
    done
    echo "$allowed"
}
arrows_agree() {
    local shown
    shown=$(arrows_shown) || { game_over=1; return 1; }
    [ "$shown" = "$(arrows_allowed)" ]
}
check_arrows() {
    wait_until 3 arrows_agree && return 0
    ((game_over)) && return 1
    fail "at $district:$hero_x,$hero_y the arrows up, down, left, right are $(arrows_shown), the map allows $(arrows_allowed)"
}

step() { # direction: one move, waited for until the hero stands on the new cell
    local d x y
    read -r d x y <<<"$(target_of "$1")"
    press "$1"
    wait_until 10 hero_at "$d" "$x" "$y" || { ((game_over)) && return 1; fail "the hero did not reach $d:$x,$y"; }
    ((d != district)) && crossings=$((crossings + 1))
    district=$d hero_x=$x hero_y=$y moves=$((moves + 1))
}

# fight: the attack button, then the automatic fight. Ends in a victory, the defeat screen, or a
# fight in which neither side can hurt the other (then only the clock ends the game).
fight() {
    fights=$((fights + 1))
    unconfirmed=victory
    press att
    wait_until 10 attack_answered || { ((game_over)) && return 1; fail "the attack button did nothing"; }
    ((game_over)) && return 1
    defeat_shown && { defeated=1; return 1; }
    if enabled att; then
        press auto
        if ! wait_until 3 fight_over; then
            # Nobody can hurt the other: only the clock ends the game now. (A fight merely slow to
            # show its end stays an unconfirmed victory.)
            ((game_over)) || stalled=1
            return 1
        fi
        ((game_over)) && return 1
        defeat_shown && { defeated=1; return 1; }
    fi
    ((game_over)) && return 1
    kills=$((kills + 1)) unconfirmed=''
    return 0
}
# (A disabled attack button after an attack means a victory, by a single blow or the automatic fight.)
attack_answered() { defeat_shown || enabled auto || ! enabled att; }
fight_over() { defeat_shown || ! enabled att; }

show_page() {
    [ "$page" = "$1" ] && return 0
    local x y before
    read -r x y <<<"${tab_point[$1]}"
    [ "$input" = keys ] || xdotool mousemove --window "$game" "$x" "$y"
    wait_until 3 stable $page_area || return 1
    probe sum $page_area || return 1
    before=$probed
    if [ "$input" = keys ]; then keys_allowed && "$press_keys" "${page_key[$1]}" || return 1; else xdotool click 1; fi
    wait_until 3 changed_from "$before" $page_area || return 1
    page=$1
}
buy() { # a notebook button; waits until the information panel shows the change
    local before
    probe sum $info_values || return 1
    before=$probed
    unconfirmed=$1
    press "$1" || return 1
    wait_until 10 changed_from "$before" $info_values || { ((game_over)) && return 1; fail "$1 changed nothing"; }
    unconfirmed=''
}

# Spends points and money as a careful player would. The enemies of a hero of level L have
# level L+1 or L+2, so attack and defence of at most L+4: a total attack of L+4 always hurts
# them and a total defence of L+5 makes their blows harmless. Levels go up only when the hero
# stays that strong at the new level.
shop() {
    show_page skills || return 1
    while :; do
        local total_attack=$((attack + weapon_attack)) total_defence=$((defence + weapon_defence))
        if enabled upg_lev && ((total_attack >= level + 5 && total_defence >= level + 6)); then
            buy upg_lev || return 1; level=$((level + 1))
        elif enabled upg_at && { ((total_attack < level + 4)) || ((total_defence >= level + 5 && total_attack <= total_defence)); }; then
            buy upg_at || return 1; attack=$((attack + 1))
        elif enabled upg_def; then
            buy upg_def || return 1; defence=$((defence + 1))
        else
            break
        fi
    done
    ((game_over)) && return 1
    show_page healing || return 1
    local medicine
    while :; do
        for medicine in medicine3 medicine2 medicine1 none; do
            [ $medicine = none ] || enabled $medicine && break
        done
        ((game_over)) && return 1
        [ $medicine = none ] && break
        buy $medicine || return 1
    done
    show_page weapons || return 1
    local w
    for w in 4 3 2 1; do
        ((w > weapon)) || break
        # The shield takes the crowbar's attack away: only for a hero who hurts every enemy without it.
        ((w == 2 && attack < level + 4)) && continue
        if enabled weapon$w; then
            buy weapon$w || return 1
            weapon=$w
            read -r weapon_attack weapon_defence <<<"${weapon_bonus[$w]}"
            break
        fi
    done
    ((game_over)) && return 1
    return 0
}

play_game() {
    local walk_started=${EPOCHREALTIME/[.,]/}
    keys_until=$((walk_started + 300 * 1000000 - 3000000))
    wait_until 5 hero_at 1 3 2 || fail "the hero is not on the start cell"
    check_arrows
    # A walk over the link into district 2 and back, past any enemy met, before the first fight,
    # so that even a hero who falls early has walked both districts.
    local dir
    local sightseeing=(down left down down down down left left left up up up up)
    for dir in "${sightseeing[@]}" down down down down right right; do
        ((game_over)) && break
        check_arrows || break
        step "$dir" || break
        if ((district == 2 && hero_y == 3)); then screenshot "$game" game-district2; fi
        if ((district == 1 && hero_y == 5)); then screenshot "$game" game-district1; fi
    done
    ((game_over)) && fail "the clock ended the game during the first walk: it took five minutes"
    # The fast clock from here on. The walk cost a tick for each second since the game screen came
    # up (one before the walk, at most), and the clock's jump to the fast pace one more.
    local ticks_gone=$(((${EPOCHREALTIME/[.,]/} - walk_started) / 1000000 + 3))
    set_clock_speed "$speed"
    keys_until=$((${EPOCHREALTIME/[.,]/} + (300 - ticks_gone) * 1000000 / speed - 3000000))
    expect "district after the walk: the link's end in district 1" "$district:$hero_x,$hero_y" \
        "${link_end1[0]}:${link_end1[1]},${link_end1[2]}"
    expect "link crossings on the walk" "$crossings" 2

    # Then the game: fight whatever stands in the way, shop after every victory, walk on.
    local shots_after_kills=0 last_move=right choices
    local -A opposite=([up]=down [down]=up [left]=right [right]=left)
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
}

# After the results screen's quit: the program ends with 0 and leaves no window, the report saved at
# <report> is checked line by line, and one line says how the game went ("whole game<how> in ...").
finish_game() { # <report> <how>
    wait_for_exit "$program_pid"
    expect "exit code after the results screen's quit button" "$code" 0
    expect_no_windows
    check_report "$1"
    local outcome="the clock ran out"
    ((defeated)) && outcome="the hero fell; the clock ran out under the defeat screen"
    ((stalled)) && outcome="a fight in which nobody could hurt the other; the clock ran out"
    echo "whole game$2 in ${played} s at a clock ${speed} times fast: $moves moves, $crossings link crossings," \
        "$fights fights, $kills enemies beaten, level $level; $outcome; report of ${#lines[@]} lines saved and checked"
}
