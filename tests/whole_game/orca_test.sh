#!/usr/bin/env bash
# A blind player plays a whole game with Orca, the screen reader of the Linux desktop, from the
# keyboard alone: orca_player.py presses the keys with xdotool and checks, key by key, what Orca
# speaks and what it must not (twice, or out of turn). The test runs Debian's own orca and
# speech-dispatcher, the latter with its generic output module writing each message to a file
# instead of to a sound card, on an Xvfb, with a session bus, home and runtime folder of its own;
# the accessibility bus is switched on as a desktop switches it on, through the bus's IsEnabled and
# ScreenReaderEnabled properties, so the game finds Orca as a player's game does.
# Orca runs once per user on a machine, and `orca --replace` would kill every Orca of the user:
# the test waits its turn (a lock for the tests, then until no other Orca of the user runs) and
# never replaces one. The game's clock starts at a fixed time under libfaketime, which seeds its
# random draws the same in every run, and runs ten times slow until the player speeds it up for
# the clock's minutes and the end of the game.
#   orca_test.sh <brusvel> <orca_player.py>
set -euo pipefail
if [ -z "${BRUSVEL_ORCA_SESSION:-}" ]; then
    exec 9>"${TMPDIR:-/tmp}/brusvel-orca-$(id -u).lock"
    flock -w 900 9 || { echo "FAIL: another Orca test held the lock for 15 minutes" >&2; exit 1; }
    other_orca() { pgrep -u "$(id -u)" -x orca >/dev/null; }
    waited=0
    while other_orca; do
        ((waited < 900)) || { echo "FAIL: another Orca of user $(id -un) ran for 15 minutes; this test never replaces one" >&2; exit 1; }
        ((waited % 60 == 0)) && echo "waiting for the Orca of user $(id -un) that runs to end"
        sleep 1
        waited=$((waited + 1))
    done
    runtime=$(mktemp -d) home=$(mktemp -d)
    chmod 700 "$runtime"
    status=0
    BRUSVEL_ORCA_SESSION=1 XDG_RUNTIME_DIR=$runtime HOME=$home dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime" "$home"
    exit "$status"
fi
program=$1 player=$2
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
# Orca's own words (role names, key names) in Russian, as a Russian player hears them; Orca reads
# its messages by LANGUAGE, whatever locales the machine has.
export LANGUAGE=ru
start_x_server 1280x1024

# The accessibility bus, switched on as a desktop does it for a screen reader.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null \
    || fail "the accessibility bus does not start: install at-spi2-core"
for property in IsEnabled ScreenReaderEnabled; do
    if ! answer=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$property" variant:boolean:true 2>&1 >/dev/null); then
        # at-spi2-core 2.62 has no ScreenReaderEnabled any more; IsEnabled alone switches the bus on.
        [[ $property == ScreenReaderEnabled && $answer == *"No such property"* ]] \
            || fail "the accessibility bus refused $property: $answer"
    fi
done

# speech-dispatcher writes every message Orca sends it to speech.txt, a line for each sentence (its
# generic module says a long text sentence by sentence), in UTF-8 whatever the language (Orca 48
# speaks in the locale's, here "c"). Without a sound card it needs an audio method that opens
# nothing: ALSA's null device.
speech="$work/speech.txt"
: >"$speech"
mkdir -p "$work/speechd/modules" "$XDG_RUNTIME_DIR/speech-dispatcher"
cat >"$work/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule "file"
EOF
cat >"$work/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >>'$speech'"
GenericLanguage "ru" "russian" "utf-8"
GenericLanguage "en" "english" "utf-8"
GenericLanguage "c" "c" "utf-8"
AddVoice "ru" "male1" "ru"
AddVoice "en" "male1" "en"
EOF
socket="$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --socket-path "$socket" \
    --log-dir "$work" >"$work/speechd.log" 2>&1 &
pids+=("$!")
wait_until 20 test -S "$socket" || fail "speech-dispatcher does not start: install speech-dispatcher"
export SPEECHD_ADDRESS="unix_socket:$socket"

orca >"$work/orca.log" 2>&1 &
pids+=("$!")
# Orca says that it runs, in its first message.
wait_until 60 test -s "$speech" || fail "Orca said nothing within a minute of its start: install orca"
echo "Orca runs ($(orca --version | head -1)); it said: $(head -1 "$speech")"

# The seed of the random draws is the clock's second when the game screen is created: the first
# second of a clock that starts at this time and runs ten times slow, however slow the start-up.
# The player's scenario is built on what it draws (a first victory that pays for a weapon, a
# second fight that is lost); tests/whole_game/orca_player.py says how to pick another time.
export TZ=UTC
clock_start="@2027-01-01 12:03:21"
start_accelerated 0.1 "$program"
program_pid=$!
pids+=("$program_pid")

/usr/bin/python3 "$player" "$speech" "$work/clock" "$clock_start" "$program_pid" >"$work/player.log" 2>&1 &
player_pid=$!
pids+=("$player_pid")
wait_for_exit "$player_pid" 900
cat "$work/player.log"
expect "the player's exit code" "$code" 0
wait_for_exit "$program_pid" 30
expect "exit code after the quit button" "$code" 0
