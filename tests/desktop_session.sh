#!/usr/bin/env bash
# Runs a program in real windows on an Xvfb of its own, dressed as a player's desktop dresses Qt
# programs: its palette and platform theme. Ends with the program's exit code.
#   desktop_session.sh <look> <program> [args...]
# Looks:
#   plain        no platform theme: Qt's own light palette, as on a bare display
#   gtk-light    GNOME's platform theme (Qt's gtk3 theme, as a GNOME session picks it) with Adwaita
#   gtk-dark     the same with Adwaita's dark variant
#   breeze-dark  KDE's session variables, which pick Qt's KDE theme, with a Breeze Dark kdeglobals
#   dark-selection, green-selection, dark-buttons, mid-grey
#                the same with colour schemes players make: black on white with a black selection,
#                Qt's light colours with a green selection, a light window with dark buttons, mid grey
#   light-to-dark  as plain; the program itself changes the application's palette to a dark one
# The program sees the look's name in BRUSVEL_TEST_LOOK, to check that the look took hold.
set -euo pipefail
look=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
# A desktop's own folders: its runtime folder (where GTK's settings client keeps its files) and
# configuration, so that nothing lands in the home folder.
export XDG_RUNTIME_DIR="$session/runtime" XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME XDG_CURRENT_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION
case "$look" in
plain | light-to-dark) ;;
gtk-light | gtk-dark)
    export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3
    if [ "$look" = gtk-dark ]; then export GTK_THEME=Adwaita:dark; else export GTK_THEME=Adwaita; fi
    # What GTK keeps until the process ends, beside what the rest keep.
    cat "$here/lsan.supp" "$here/lsan-gtk.supp" >"$session/lsan.supp"
    # GTK, which Qt's theme starts, asks Mesa's GLX for its OpenGL visuals when it opens the display
    # (gtk_init, epoxy_glx_version); Mesa 25 (Debian 13) then keeps per-display data past the leak
    # check, whose stacks end in Mesa (no frame pointers), so no function of it can be named. Qt
    # draws no GL, and GTK without GL gives it the same theme.
    export GDK_GL=disable
    export LSAN_SUPPRESSIONS="$session/lsan.supp"
    ;;
breeze-dark | dark-selection | green-selection | dark-buttons | mid-grey)
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    # The scheme's colours, in the groups and keys Qt's KDE theme reads.
    cp "$here/looks/$look.kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
    ;;
*)
    echo "desktop_session.sh: unknown look '$look'" >&2
    exit 2
    ;;
esac
export BRUSVEL_TEST_LOOK=$look QT_QPA_PLATFORM=xcb
code=0
bash "$here/run_in_x.sh" 1280x1024 "$@" || code=$?
exit "$code"
