#!/usr/bin/env bash
# Runs title_bars_test under a headless Wayland compositor of its own: weston, which frames no
# window, or sway, which frames them; with "player:<value>" the player has set
# QT_WAYLAND_DISABLE_WINDOWDECORATION to that value. The site line's xdg-open is a stand-in that
# writes down the environment it was started with.
#   title_bars_test.sh <weston|sway> <title_bars_test> [player:<value>]
set -euo pipefail
compositor=$1 program=$2 player=${3:-}
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
unset XDG_CURRENT_DESKTOP QT_WAYLAND_DISABLE_WINDOWDECORATION
case "$compositor" in
weston) start_wayland_compositor; drawn_by=qt ;;
sway) start_sway; drawn_by=compositor ;;
*) fail "no such compositor: $compositor" ;;
esac
if [ -n "$player" ]; then
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=${player#player:}
    [ "${player#player:}" = 1 ] && drawn_by=none
fi

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
env >"$BRUSVEL_XDG_OPEN_LOG.part" && mv "$BRUSVEL_XDG_OPEN_LOG.part" "$BRUSVEL_XDG_OPEN_LOG"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" BRUSVEL_XDG_OPEN_LOG="$work/xdg-open.env" BRUSVEL_TITLE_BARS=$drawn_by
# The sanitized build's report of the suppressed leaks is no warning of the program's.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
"$program" >"$work/test.log" 2>&1 &
test_pid=$!
pids+=("$test_pid")
wait_for_exit "$test_pid" 240
cat "$work/test.log"
[ "$code" = 0 ] || fail "title_bars_test under $compositor${player:+ ($player)} ended with code $code"
