#!/usr/bin/env bash
# The paste table on an X server of its own, where the X selection exists: its middle-click rows
# paste the selection as the player's middle click does, and every row goes through X's clipboard,
# owned by the test or by no program at all.
#   paste_on_x_test.sh <hardening_paste_test>
set -euo pipefail
paste_test=$1
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

start_x_server 1280x1024
"$paste_test" >"$work/paste_test.log" 2>&1 || fail "the paste table failed on X"
grep -q 'middle click after typing)$' "$work/paste_test.log" || fail "no middle-click rows: X gave no selection"
grep '^Totals' "$work/paste_test.log"
