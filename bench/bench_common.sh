# What the start-up benchmarks share; sourced by them after `set -euo pipefail`. Makes the scratch
# folder $work and brings in the display sessions of tests/x_session.sh.
#   bench_programs <build-dir> <probe>  sets $game, $bare and $probe to the build's programs, or ends
#                                       the script naming the one not built
#   median                              the median of the numbers on stdin, one a line
#   field <name>                        the value of <name>=<value> in the line on stdin
work=$(mktemp -d)
# shellcheck source=../tests/x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/x_session.sh"

bench_programs() {
    game="$1/screens/brusvel"
    bare="$1/bench/bare_window"
    probe="$1/bench/$2"
    local file
    for file in "$game" "$bare" "$probe"; do
        [ -x "$file" ] || { echo "missing $file: build it first" >&2; exit 1; }
    done
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
