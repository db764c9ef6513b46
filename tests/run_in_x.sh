#!/usr/bin/env bash
# Runs a test program on an Xvfb of its own, started by the shared X session helper, and ends
# with the program's exit code.
#   run_in_x.sh <width>x<height> <program> [args...]
set -euo pipefail
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=x_session.sh
source "$here/x_session.sh"

start_x_server "$1"
shift
"$@" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
code=0
wait "$program_pid" || code=$?
cat "$work/program.log"
exit "$code"
