#!/usr/bin/env bash
# Start-up and memory of the game against a bare Qt Widgets window with one label, both built the
# same way, on an Xvfb of their own. Builds nothing: give it a release build directory configured
# with -DBRUSVEL_BENCHMARKS=ON (the test command's build-test/ is one).
#   bench/run_startup.sh <build-dir> [runs]        e.g. bench/run_startup.sh build-test 10
# Figures, each the median of the runs (the two programs alternate, so load on the machine hits both):
#   start-up  from starting the process to its first window mapped, and to that window's first pixels;
#   memory    peak resident memory (VmHWM) over start-up, and over start-up and the first minute of a
#             game (the start button clicked, the clock running); the bare window just waits as long;
#   wakeups   waits that slept and woke, per second, while the game screen waits (the bare window idles);
#   font cache  start-up again with fontconfig's cache stale (the fonts read at every start) and fresh.
# GAME_SECONDS (default 60) sets the length of the game; SPEED=n runs its clock n times faster under
# libfaketime, so that the minute takes 60/n seconds (the game counts timer events, not time).
# The guards: start-up (mapped and painted) within 1.2 x the bare window, peak memory (start-up, and
# with the minute) within 1.25 x; the script ends with code 1 when a median ratio is over its guard.
set -euo pipefail
build=$(cd "${1:?usage: run_startup.sh <build-dir> [runs]}" && pwd)
runs=${2:-10}
game_seconds=${GAME_SECONDS:-60}
speed=${SPEED:-1}
# shellcheck source=bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
bench_programs "$build" startup_probe
start_x_server 1280x1024

# --- Start-up, alternating the two programs.
for _ in $(seq "$runs"); do
    "$probe" "$bare" 2>/dev/null >>"$work/bare.startup"
    "$probe" "$game" 2>/dev/null >>"$work/game.startup"
done

# start_waiting <program> <click: yes|no> [faketime]: starts it, clicks the start button if asked;
# leaves the pid in $pid.
start_waiting() {
    local line window
    if [ "${3:-}" = faketime ] && [ "$speed" != 1 ]; then
        line=$("$probe" --leave env LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
            FAKETIME="+0 x$speed" "$1" 2>/dev/null)
    else
        line=$("$probe" --leave "$1" 2>/dev/null)
    fi
    pid=$(field pid <<<"$line")
    window=$(field window <<<"$line")
    pids+=("$pid")
    # The start button: group box at 504,160, button at 280,48 in it, 81 x 25.
    [ "$2" = yes ] && xdotool mousemove --window "$window" 824 220 click 1
    return 0
}
peak_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
# wakeups <pid>: waits that slept (a poll-family call that blocked over 1 ms) per second over 10 s,
# every thread counted. Qt's X connection thread wakes once for the X server's answer to each repaint.
wakeups() {
    timeout -s INT 10 strace -f -T -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait -p "$1" \
        -o "$work/strace" >/dev/null 2>&1 || true
    awk 'match($0, /<[0-9.]+>$/) { if (substr($0, RSTART + 1, RLENGTH - 2) > 0.001) slept++ }
         END { printf "%.1f", slept / 10 }' "$work/strace"
}

# --- A minute of a game, and the bare window waiting as long.
start_waiting "$game" yes faketime; game_pid=$pid
start_waiting "$bare" no faketime; bare_pid=$pid
sleep "$(awk -v s="$game_seconds" -v n="$speed" 'BEGIN {print s / n}')"
game_minute=$(peak_kib "$game_pid")
bare_minute=$(peak_kib "$bare_pid")
kill "$game_pid" "$bare_pid"

# --- Wakeups while the game screen waits, at the real speed.
start_waiting "$game" yes; game_pid=$pid
start_waiting "$bare" no; bare_pid=$pid
sleep 2
game_wakeups=$(wakeups "$game_pid")
bare_wakeups=$(wakeups "$bare_pid")
kill "$game_pid" "$bare_pid"

report() { # name file minute wakeups
    printf '%-12s %10s %12s %14s %20s %12s\n' "$1" "$(field map_ms <"$2" | median)" "$(field paint_ms <"$2" | median)" \
        "$(field peak_kib <"$2" | median)" "$3" "$4"
}
echo "$runs runs; a game of $game_seconds s of clock, run at speed $speed"
printf '%-12s %10s %12s %14s %20s %12s\n' "" "map ms" "painted ms" "peak KiB" "peak KiB +minute" "wakeups/s"
report "bare window" "$work/bare.startup" "$bare_minute" "$bare_wakeups"
report "brusvel" "$work/game.startup" "$game_minute" "$game_wakeups"
ratios=$(awk -v gm="$(field map_ms <"$work/game.startup" | median)" -v bm="$(field map_ms <"$work/bare.startup" | median)" \
    -v gp="$(field paint_ms <"$work/game.startup" | median)" -v bp="$(field paint_ms <"$work/bare.startup" | median)" \
    -v gk="$(field peak_kib <"$work/game.startup" | median)" -v bk="$(field peak_kib <"$work/bare.startup" | median)" \
    -v gx="$game_minute" -v bx="$bare_minute" 'BEGIN {printf "%.2f %.2f %.2f %.2f", gm / bm, gp / bp, gk / bk, gx / bx}')
read -r map_ratio paint_ratio memory_ratio minute_ratio <<<"$ratios"
printf '%-12s %10s %12s %14s %20s\n' "ratio" "$map_ratio" "$paint_ratio" "$memory_ratio" "$minute_ratio"
over=$(awk -v m="$map_ratio" -v p="$paint_ratio" -v k="$memory_ratio" -v x="$minute_ratio" 'BEGIN {
    if (m > 1.2) print "mapped " m " > 1.2"; if (p > 1.2) print "painted " p " > 1.2"
    if (k > 1.25) print "memory " k " > 1.25"; if (x > 1.25) print "memory with the minute " x " > 1.25" }')

# --- Start-up on a stale and on a fresh font cache: fontconfig reads the fonts themselves when its
# cache does not match them (after fonts were installed, say), and its cache when it does. Both
# programs run with a font configuration of the system's folders and rules but a cache folder of
# this run's own: emptied before every start for "stale", filled once beforehand for "fresh".
font_config() { # cache folder -> a fontconfig file that keeps its cache there
    cat <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$1</cachedir>
</fontconfig>
XML
}
mkdir -p "$work/fc-cache"
font_config "$work/fc-cache" >"$work/fonts.conf"
for cache in stale fresh; do
    rm -f "$work/bare.$cache" "$work/game.$cache"
    [ "$cache" = fresh ] && FONTCONFIG_FILE="$work/fonts.conf" fc-cache
    for _ in $(seq "$runs"); do
        for program in bare game; do
            [ "$cache" = stale ] && rm -rf "${work:?}/fc-cache" && mkdir "$work/fc-cache"
            binary=$bare; [ "$program" = game ] && binary=$game
            FONTCONFIG_FILE="$work/fonts.conf" "$probe" "$binary" 2>/dev/null >>"$work/$program.$cache"
        done
    done
done
printf '\n%-28s %10s %12s\n' "font cache" "map ms" "painted ms"
for cache in stale fresh; do
    for program in bare game; do
        name="bare window"; [ "$program" = game ] && name=brusvel
        printf '%-28s %10s %12s\n' "$cache: $name" "$(field map_ms <"$work/$program.$cache" | median)" \
            "$(field paint_ms <"$work/$program.$cache" | median)"
    done
    awk -v gp="$(field paint_ms <"$work/game.$cache" | median)" -v bp="$(field paint_ms <"$work/bare.$cache" | median)" \
        -v gm="$(field map_ms <"$work/game.$cache" | median)" -v bm="$(field map_ms <"$work/bare.$cache" | median)" \
        -v label="$cache: ratio" 'BEGIN {printf "%-28s %10.2f %12.2f\n", label, gm / bm, gp / bp}'
done

if [ -n "$over" ]; then
    echo "over the guard: ${over//$'\n'/; }" >&2
    exit 1
fi
echo
echo "within the guards: start-up 1.2 x, memory 1.25 x the bare window"
