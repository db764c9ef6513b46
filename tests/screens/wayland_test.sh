#!/usr/bin/env bash
# The game runs under a Wayland compositor with Qt's Wayland platform: its main menu comes up as a
# window of the app id org.velmora.brusvel, the id by which a desktop finds the game's desktop
# entry (its taskbar entry and icon; Wayland has no window icons of its own), and asked to end by
# SIGTERM, as a session that closes asks, it leaves the compositor cleanly with code 0.
# Its windows are drawn into shared memory, so no GL stack is loaded for them: with the menu up, no
# EGL vendor library, Mesa driver or LLVM is mapped. Qt's GUI library links libglvnd's dispatchers
# (libEGL.so.1, libGLX, libOpenGL, libGLdispatch), which load a vendor only when first called: those
# are there on every platform and are not looked for. The program prints nothing but its protocol.
# The compositor is weston's headless back end, with a runtime folder and socket of this test only.
# The program's Wayland traffic (WAYLAND_DEBUG) tells when the menu is shown: titled, configured
# by the compositor and drawn.
#   wayland_test.sh <brusvel> <desktop entry>
set -euo pipefail
program=$1 desktop_entry=$2
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# For its compositor, processes, waits and failures: no X server is started.
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
start_wayland_compositor
# The game as on a desktop whose compositor frames windows itself, as KDE's does: Qt draws no title
# bars (weston draws none either, so the window goes without) and loads no EGL.
unset XDG_CURRENT_DESKTOP QT_WAYLAND_DISABLE_WINDOWDECORATION

# The sanitized build's report of the suppressed leaks is no warning of the program's.
export LSAN_OPTIONS="$LSAN_OPTIONS:print_suppressions=0"
WAYLAND_DEBUG=client "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# The menu's window: its title and app id set, a configure of the compositor answered, then a
# buffer attached, which is the window drawn.
menu_shown() {
    awk '/xdg_toplevel@[0-9]+\.set_title\("Брусвель - Главное меню"\)/ { titled = 1 }
         titled && /-> xdg_surface@[0-9]+\.ack_configure\(/ { configured = 1 }
         configured && /-> wl_surface@[0-9]+\.attach\(wl_buffer@/ { drawn = 1 }
         END { exit !drawn }' "$work/program.log"
}
wait_until 60 menu_shown || fail "the main menu was not shown under Wayland"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.velmora.brusvel")' "$work/program.log" \
    || fail "the window does not carry the app id org.velmora.brusvel"
[ "$(basename "$desktop_entry" .desktop)" = org.velmora.brusvel ] || fail "the desktop entry is $desktop_entry"
grep -qx 'Icon=org.velmora.brusvel' "$desktop_entry" || fail "the desktop entry names no icon of the game"
kill -0 "$program_pid" || fail "the program has ended by itself"
gl_stack=$(awk '$6 ~ /libEGL_|libGLX_|libglapi|libgallium|_dri\.so|\/dri\/|libLLVM|wayland-egl|WaylandEgl/ {print $6}' \
    "/proc/$program_pid/maps" | sort -u)
[ -z "$gl_stack" ] || fail "a GL stack is loaded for windows drawn in shared memory: $gl_stack"

kill -TERM "$program_pid"
wait_for_exit "$program_pid"
expect "exit code after SIGTERM under Wayland" "$code" 0
grep -q -- '-> xdg_toplevel@[0-9]*\.destroy()' "$work/program.log" || fail "the window was not taken down"
printed=$(grep -v '^\[' "$work/program.log" || true)
[ -z "$printed" ] || fail "the program printed under Wayland: $printed"
echo "Wayland: the menu shown as org.velmora.brusvel under weston with no GL stack loaded, and the program ended with code 0"
