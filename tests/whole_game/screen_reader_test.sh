#!/usr/bin/env bash
# A blind player can play a whole game through a screen reader: on the accessibility bus the
# screens are windows named by their titles, every step's place and description, the panel's
# values with their headings and their changes after a fight, and the clock's whole minutes reach
# the reader, and the buttons, the edit boxes and the save dialog work through their accessible
# actions and texts, from the main menu through a fight to the results and the saved report.
# The player (screen_reader_player.py) uses the bus alone: no pixels, no X input. The test runs
# on its own session bus (dbus-run-session), which starts the accessibility bus when the player
# asks for it; the game's bridge is switched on with QT_LINUX_ACCESSIBILITY_ALWAYS_ON and its
# clock runs at the normal pace until the player's fight is over, then ten times fast under
# libfaketime: however slow the bus, the clock never ends the game before the fight.
#   screen_reader_test.sh <brusvel> <player.py>
set -euo pipefail
# A session bus of the test's own, ended with it, and a runtime folder of its own, where the
# accessibility bus puts its socket (else in one fixed place in the home folder): tests running
# side by side never share either.
if [ -z "${BRUSVEL_TEST_SESSION_BUS:-}" ]; then
    runtime=$(mktemp -d)
    status=0
    BRUSVEL_TEST_SESSION_BUS=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi
program=$1 player=$2
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

speed=${BRUSVEL_CLOCK_SPEED:-10}
name='Тимрон Брыщев' nick='Брусок'

start_x_server 1280x1024
# The accessibility bus is started now, so that the game finds it at start-up and registers on it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
    || fail "the accessibility bus does not start: install at-spi2-core"

# Debian's own Python, whatever python3 comes first on the PATH: pyatspi is installed for it.
# The player listens before the game starts, so that the game's bridge knows the listeners from
# its start.
/usr/bin/python3 "$player" "$work" "$name" "$nick" "$speed" >"$work/player.log" 2>&1 &
player_pid=$!
pids+=("$player_pid")
wait_until 60 test -e "$work/listening" || fail "the player does not listen to the accessibility bus"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_accelerated 1 "$program"
program_pid=$!
pids+=("$program_pid")
echo "$program_pid" >"$work/game.pid"

wait_for_exit "$player_pid" 200
expect "the player's exit code ($(tail -1 "$work/player.log"))" "$code" 0
cat "$work/player.log"
wait_for_exit "$program_pid" 30
expect "exit code after the quit button" "$code" 0
