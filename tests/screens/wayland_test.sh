#!/usr/bin/env bash
# The game runs under a Wayland compositor with Qt's Wayland platform: its main menu comes up as a
# window of the app id org.velmora.brusvel, the id by which a desktop finds the game's desktop
# entry (its taskbar entry and icon; Wayland has no window icons of its own), and asked to end by
# SIGTERM, as a session that closes asks, it leaves the compositor cleanly with code 0. It prints
# nothing.
#   wayland_test.sh weston <brusvel> <desktop entry>
#     weston's headless back end, which frames no window: Qt draws the title bars. The program's
#     Wayland traffic (WAYLAND_DEBUG) tells when the menu is shown: titled, configured by the
#     compositor and drawn. libwayland writes an object as interface@id up to 1.22 and as
#     interface#id, after its queue's name, from 1.23 on: both are read.
#   wayland_test.sh sway <brusvel> <desktop entry>
#     sway's headless back end, which frames the windows itself: sway shows the menu in its frame,
#     and the windows, drawn into shared memory, load no GL stack: no EGL vendor library, Mesa
#     driver or LLVM is mapped. (Qt's GUI library links libglvnd's dispatchers, libEGL.so.1, libGLX,
#     libOpenGL and libGLdispatch, which load a vendor only when first called: those are there on
#     every platform and are not looked for.)
set -euo pipefail
compositor=$1 program=$2 desktop_entry=$3
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# For its compositor, processes, waits and failures: no X server is started.
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
# As on a desktop that names itself nothing: the compositor alone decides who draws the title bars.
unset XDG_CURRENT_DESKTOP QT_WAYLAND_DISABLE_WINDOWDECORATION
case "$compositor" in
weston) start_wayland_compositor; export WAYLAND_DEBUG=client ;;
sway) start_sway ;;
*) fail "no such compositor: $compositor" ;;
esac
[ "$(basename "$desktop_entry" .desktop)" = org.velmora.brusvel ] || fail "the desktop entry is $desktop_entry"
grep -qx 'Icon=org.velmora.brusvel' "$desktop_entry" || fail "the desktop entry names no icon of the game"

# The sanitized build's report of the suppressed leaks is no warning of the program's.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# weston: the menu's window titled, a configure of the compositor answered, then a buffer attached,
# which is the window drawn; and its app id.
menu_traffic_seen() {
    awk '/xdg_toplevel[@#][0-9]+\.set_title\("Брусвель - Главное меню"\)/ { titled = 1 }
         titled && /-> xdg_surface[@#][0-9]+\.ack_configure\(/ { configured = 1 }
         configured && /-> wl_surface[@#][0-9]+\.attach\(wl_buffer[@#]/ { drawn = 1 }
         END { exit !drawn }' "$work/program.log"
}
# sway: the window sway shows of that title and app id, and how sway frames it.
sway_frame() {
    swaymsg -r -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("app_id") == sys.argv[2] and node.get("visible"):
        print(node.get("border"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "Брусвель - Главное меню" org.velmora.brusvel
}
menu_framed_by_sway() { [ "$(sway_frame)" = normal ]; }

if [ "$compositor" = weston ]; then
    wait_until 60 menu_traffic_seen || fail "the main menu was not shown under weston"
    grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("org.velmora.brusvel")' "$work/program.log" \
        || fail "the window does not carry the app id org.velmora.brusvel"
else
    wait_until 60 menu_framed_by_sway || fail "sway shows no main menu of the app id org.velmora.brusvel in its frame" \
        "(its frame: '$(sway_frame)')"
    gl_stack=$(awk '$6 ~ /libEGL_|libGLX_|libglapi|libgallium|_dri\.so|\/dri\/|libLLVM|wayland-egl|WaylandEgl/ {print $6}' \
        "/proc/$program_pid/maps" | sort -u)
    [ -z "$gl_stack" ] || fail "a GL stack is loaded for windows drawn in shared memory: $gl_stack"
fi
kill -0 "$program_pid" || fail "the program has ended by itself"

kill -TERM "$program_pid"
wait_for_exit "$program_pid"
expect "exit code after SIGTERM under $compositor" "$code" 0
if [ "$compositor" = weston ]; then
    grep -q -- '-> xdg_toplevel[@#][0-9]*\.destroy()' "$work/program.log" || fail "the window was not taken down"
fi
printed=$(grep -v '^\[' "$work/program.log" || true)
[ -z "$printed" ] || fail "the program printed under $compositor: $printed"
echo "Wayland: the menu shown as org.velmora.brusvel under $compositor, and the program ended with code 0"
