#!/usr/bin/env bash
# Start-up and memory of the game against the bare Qt Widgets window under a headless Wayland
# compositor of its own, as the Wayland tests start them. Builds nothing: give it a release build
# directory configured with -DBRUSVEL_BENCHMARKS=ON, as for bench/run_startup.sh.
#   bench/run_startup_wayland.sh <build-dir> [runs] [sway|weston]   e.g. bench/run_startup_wayland.sh build-test 9
# Figures, each the median of the runs (the programs alternate, so load on the machine hits all):
#   first buffer  from starting the process to its first buffer attached to a surface: its first
#                 window drawn;
#   peak memory   peak resident memory (VmHWM) over start-up and 0.3 s after it.
# sway (the default) frames the windows itself: the game tells Qt to draw no title bars and so goes
# without Qt's client buffer integration (EGL, Mesa); the bare window is measured as Qt runs it by
# default, and with QT_WAYLAND_DISABLE_WINDOWDECORATION=1 as the game runs. weston frames nothing:
# there Qt draws the game's title bars, and the game with the variable at 1 (no title bars at all)
# gives what they cost.
set -euo pipefail
build=$(cd "${1:?usage: run_startup_wayland.sh <build-dir> [runs] [sway|weston]}" && pwd)
runs=${2:-9}
compositor=${3:-sway}
# shellcheck source=bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
bench_programs "$build" wayland_probe
unset XDG_CURRENT_DESKTOP QT_WAYLAND_DISABLE_WINDOWDECORATION

# name | program | QT_WAYLAND_DISABLE_WINDOWDECORATION ("" leaves it unset)
case "$compositor" in
sway)
    start_sway
    rows=("bare window|$bare|" "bare window, variable 1|$bare|1" "brusvel|$game|")
    ;;
weston)
    start_wayland_compositor
    rows=("bare window|$bare|" "brusvel, Qt's title bars|$game|" "brusvel, variable 1|$game|1")
    ;;
*) echo "no such compositor: $compositor" >&2; exit 2 ;;
esac
for run in $(seq "$runs"); do
    for index in "${!rows[@]}"; do
        IFS='|' read -r _ program variable <<<"${rows[$index]}"
        if [ -n "$variable" ]; then
            QT_WAYLAND_DISABLE_WINDOWDECORATION=$variable "$probe" "$program" >>"$work/$index" \
                || fail "run $run: ${rows[$index]%%|*}"
        else
            "$probe" "$program" >>"$work/$index" || fail "run $run: ${rows[$index]%%|*}"
        fi
    done
done

echo "$runs runs under $compositor (headless); medians"
printf '%-28s %16s %14s\n' "" "first buffer ms" "peak KiB"
for index in "${!rows[@]}"; do
    printf '%-28s %16s %14s\n' "${rows[$index]%%|*}" "$(field buffer_ms <"$work/$index" | median)" \
        "$(field peak_kib <"$work/$index" | median)"
done
ratio() { # label, numerator's row, denominator's row
    awk -v label="$1" -v gb="$(field buffer_ms <"$work/$2" | median)" -v bb="$(field buffer_ms <"$work/$3" | median)" \
        -v gk="$(field peak_kib <"$work/$2" | median)" -v bk="$(field peak_kib <"$work/$3" | median)" \
        'BEGIN {printf "%-28s %16.2f %14.2f\n", label, gb / bb, gk / bk}'
}
if [ "$compositor" = sway ]; then
    ratio "ratio to the bare window" 2 0
    ratio "ratio, both variable 1" 2 1
else
    ratio "title bars: with / without" 1 2
    ratio "ratio to the bare window" 1 0
fi
