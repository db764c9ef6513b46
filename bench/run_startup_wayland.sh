#!/usr/bin/env bash
# Start-up and memory of the game against the bare Qt Widgets window under a Wayland compositor,
# weston's headless back end as the Wayland test starts it. Builds nothing: give it a release build
# directory configured with -DBRUSVEL_BENCHMARKS=ON, as for bench/run_startup.sh.
#   bench/run_startup_wayland.sh <build-dir> [runs]        e.g. bench/run_startup_wayland.sh build-test 9
# Figures, each the median of the runs (the programs alternate, so load on the machine hits all):
#   first buffer  from starting the process to its first buffer attached to a surface: its first
#                 window drawn;
#   peak memory   peak resident memory (VmHWM) over start-up and 0.3 s after it.
# The game sets QT_WAYLAND_DISABLE_WINDOWDECORATION=1 unless it is set, and so goes without Qt's
# client buffer integration (EGL, Mesa); the bare window is measured as Qt runs it by default, and
# both are measured the other way too: the bare window with the variable at 1, the game at 0.
set -euo pipefail
build=$(cd "${1:?usage: run_startup_wayland.sh <build-dir> [runs]}" && pwd)
runs=${2:-9}
# shellcheck source=bench_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_common.sh"
bench_programs "$build" wayland_probe
start_wayland_compositor

# name | program | QT_WAYLAND_DISABLE_WINDOWDECORATION ("" leaves it unset)
rows=("bare window|$bare|" "bare window, variable 1|$bare|1" "brusvel|$game|" "brusvel, variable 0|$game|0")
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

echo "$runs runs under weston (headless); medians"
printf '%-26s %16s %14s\n' "" "first buffer ms" "peak KiB"
for index in "${!rows[@]}"; do
    printf '%-26s %16s %14s\n' "${rows[$index]%%|*}" "$(field buffer_ms <"$work/$index" | median)" \
        "$(field peak_kib <"$work/$index" | median)"
done
ratio() { # label, game's row, bare window's row
    awk -v label="$1" -v gb="$(field buffer_ms <"$work/$2" | median)" -v bb="$(field buffer_ms <"$work/$3" | median)" \
        -v gk="$(field peak_kib <"$work/$2" | median)" -v bk="$(field peak_kib <"$work/$3" | median)" \
        'BEGIN {printf "%-26s %16.2f %14.2f\n", label, gb / bb, gk / bk}'
}
ratio "ratio to the bare window" 2 0
ratio "ratio, both variable 1" 2 1
ratio "ratio, both variable 0" 3 0
