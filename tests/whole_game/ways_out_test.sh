#!/usr/bin/env bash
# Every way out of the program that a player takes in its real windows ends the process with
# code 0 and leaves no window on the display: the menu's quit button, closing the menu, Escape
# on a defeat screen reached by losing fights, and the results screen's quit button after a game
# whose clock ran out with both boxes left empty. (Closing the game screen and the results
# screen, and Shift+Escape, are tests/screens/real_window_test.sh's; the whole-game test quits
# its results screen after saving.) Screenshots of the defeat screen go to the given folder.
#   ways_out_test.sh <brusvel> <window_probe> <send_close> <world_facts> <screenshot-folder>
set -euo pipefail
program=$1 window_probe=$2 send_close=$3 world_facts=$4 shots=$5
rm -rf "$shots" && mkdir -p "$shots"
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
# shellcheck source=game_player.sh
source "$here/game_player.sh"

start_x_server 1280x1024

# --- How each screen is reached; each sets `window` to the window then shown.
start() { # [clock speed]: the program, and its main menu
    if [ -n "${1:-}" ]; then
        start_accelerated "$1" "$program"
    else
        "$program" >"$work/program.log" 2>&1 &
    fi
    program_pid=$!
    pids+=("$program_pid")
    menu=$(find_window '^Брусвель - Главное меню$')
}
start_game() { # the start button, with both boxes left empty
    xdotool mousemove --window "$menu" 824 220 click 1
    game=$(find_window '^Брусвель$')
}
reach_menu() { start; window=$menu; }
reach_defeat() {
    # Fights without healing or upgrades: a hero of level 1 loses about 85 to 100 health in a
    # won fight, so the second fight is lost at the latest.
    start
    start_game
    district=1 hero_x=3 hero_y=2 defeated=0 stalled=0 game_over=0
    wait_until 5 hero_at 1 3 2 || fail "the hero is not on the start cell"
    local choices dir
    while ((!defeated)); do
        ((game_over || stalled)) && fail "the game ended without a defeat"
        if enabled att; then fight || true; continue; fi
        choices=()
        for dir in up down left right; do can_walk "$dir" && choices+=("$dir"); done
        step "${choices[RANDOM % ${#choices[@]}]}" || true
    done
    window=$(find_window '^Брусвель$' 30 lose_form)
    wait_painted "$window"
    import -window "$window" "$shots/defeat.png"
}
reach_results() { # a game under a clock a hundred times fast, left alone until the clock ends it
    start 100
    start_game
    window=$(find_window '^КОНЕЦ ИГРЫ$' 60)
}

# --- What the player does to leave.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
press_escape() { xdotool windowfocus --sync "$1"; xdotool key --clearmodifiers Escape; }

# way out | how its screen is reached | what ends it
ways_out=(
    "menu quit button            | reach_menu    | click_at {} 796 140"
    "menu window closed          | reach_menu    | $send_close {}"
    "Escape on the defeat screen | reach_defeat  | press_escape {}"
    "results quit button         | reach_results | click_at {} 804 100"
)
for row in "${ways_out[@]}"; do
    IFS='|' read -r way reach action <<<"$row"
    read -r way <<<"$way"
    $reach
    ${action//\{\}/$window}
    wait_for_exit "$program_pid"
    expect "exit code after the $way" "$code" 0
    expect_no_windows
    echo "$way: exit code 0, no window left"
done
echo "ways out checked: ${#ways_out[@]}"
