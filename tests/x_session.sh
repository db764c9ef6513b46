# shellcheck shell=bash
# Sourced by the real-window tests and the start-up benches: an Xvfb or a headless weston of their
# own, and waiting for windows and processes with a timeout instead of fixed sleeps.
#   start_x_server <width>x<height>   starts Xvfb on a free display that answers, exports DISPLAY
#   start_wayland_compositor          starts weston's headless back end with a runtime folder and
#                                     socket of its own, exports WAYLAND_DISPLAY and unsets DISPLAY;
#                                     weston frames no window: Qt draws the title bars
#   start_sway                        the same with sway's headless back end, which frames the
#                                     windows itself (xdg-decoration); exports SWAYSOCK too
#   find_window <name regex> [s] [role]  prints the id of the visible window of that name (and of
#                                     that X window role: windows of one name differ by role)
#   visible_window <name regex> [role]  the same at once, or nothing
#   shown <id>                        whether the window is mapped and viewable
#   wait_for_exit <pid> [s]           waits for the process to end; its exit code goes to $code
#   expect_no_windows                 fails if any window is left on the display
#   wait_painted <id>                 waits up to 5 s until the window looks the same twice in a row
#   settled <id>                      waits until the window's program has handled every X event
#                                     sent to it so far (a ping), then until it is painted
#   poll_until <s> <command...>       polls the command until it succeeds; 1 on timeout
#   wait_until <s> <command...>       polls the command until it succeeds; 1 on timeout, or at
#                                     once when `game_over` is set (by game_player.sh)
#   start_accelerated <speed> <program>  starts it with a clock <speed> times fast; $! is its pid
#                                     (from the time in $clock_start, e.g. "@2027-01-01 12:00:00", if set)
#   set_clock_speed <speed>           that program's clock runs <speed> times fast from within a
#                                     second on (it jumps ahead then: a timer fires once for the jump)
#   fail <message>                    prints the message, the logs in $work, the windows on the display
#                                     and the stacks of the programs still running; exits 1
# The caller sets `work` (a scratch folder), `window_probe` (the program of that name, for
# wait_painted) and, for settled, `window_ping`, and appends the ids of the processes it starts to `pids`: on exit each is ended
# and waited for, so that the next test never meets an X server of this one still shutting down.
# KEEP_WORK=1 leaves the scratch folder (the programs' logs) in place for a look afterwards.

pids=()
# The sessions made here have no D-Bus session bus unless the caller brings one (the screen-reader
# test does). Without an address, Qt's accessibility bridge has libdbus fork a helper to look for a
# bus (dbus-launch --autolaunch) while the starting program's other threads run; in the sanitized
# build that child can hang for good in the sanitizer's allocator, and the program with it, before
# its first window. An address where nothing listens fails at once, without the fork.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}
# The sanitized build's leak check passes over what the libraries under Qt keep by design
# (LSAN_SUPPRESSIONS names another list, for a session that loads more of them).
export LSAN_OPTIONS="suppressions=${LSAN_SUPPRESSIONS:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp}"
# A command that fails outside a condition ends the test with its line, not silently.
set -E
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR
cleanup() {
    local pid _
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    # A failure inside $(...) ends the subshell, and then the caller's line fails too: the state
    # is printed once.
    [ -e "$work/failed" ] && exit 1
    : >"$work/failed"
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -40 "$log" >&2; }
    done
    x_server_state >&2
    programs_state >&2
    exit 1
}

expect() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

# Whether the X server is still there: a test that lost it says so instead of only failing to
# find a window.
x_server_state() {
    [ -n "${x_server_pid:-}" ] || return 0
    if kill -0 "$x_server_pid" 2>/dev/null; then
        xwininfo -root >/dev/null 2>&1 || echo "--- Xvfb (pid $x_server_pid) runs on $DISPLAY but does not answer"
    else
        echo "--- Xvfb (pid $x_server_pid) on $DISPLAY has exited"
    fi
}

start_x_server() {
    local attempt
    for attempt in 1 2 3; do
        # Xvfb picks a free display number itself and writes it to descriptor 3 once it listens.
        # -noreset: by default the server resets whenever its last client leaves, and drops a client
        # that connected in that moment; here short-lived clients (xdotool, the probes) come and go
        # all the time, between one program and the next.
        rm -f "$work/display"
        Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" 2>>"$work/xvfb.log" &
        x_server_pid=$!
        pids+=("$x_server_pid")
        poll_until 20 test -s "$work/display" || true
        export DISPLAY=":$(head -1 "$work/display" 2>/dev/null)"
        # Only a server that answers a request is used; one that does not is replaced.
        poll_until 10 x_server_answers && break
        echo "Xvfb, attempt $attempt: display '$DISPLAY' does not answer" >>"$work/xvfb.log"
        kill "$x_server_pid" 2>/dev/null || true
        wait "$x_server_pid" 2>/dev/null || true
    done
    x_server_answers || fail "Xvfb did not start"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

start_wayland_compositor() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local socket="brusvel-$$"
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
    pids+=("$!")
    wait_until 20 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not open its socket"
    export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
    unset DISPLAY
}

# sway refuses to run as root: for root it runs as the ordinary user nobody, with a runtime folder
# and a configuration (no Xwayland, nothing else) of its own. Programs keep their runtime folder,
# their own user's, and reach sway's sockets by their full paths.
start_sway() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/sway"
    printf 'xwayland disable\n' >"$work/sway/sway.conf"
    local as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chmod 711 "$work"
        chown -R 65534:65534 "$work/sway"
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    HOME=$work/sway XDG_RUNTIME_DIR=$work/sway XDG_CACHE_HOME=$work/sway WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$work/sway/sway.conf" >"$work/sway.log" 2>&1 &
    pids+=("$!")
    wait_until 20 sway_listens || fail "sway did not open its sockets"
    WAYLAND_DISPLAY=$(ls "$work"/sway/wayland-* | grep -v '\.lock$' | head -1)
    SWAYSOCK=$(ls "$work"/sway/sway-ipc.*.sock)
    export WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM=wayland
    unset DISPLAY
}
sway_listens() {
    compgen -G "$work/sway/wayland-*.lock" >/dev/null && compgen -G "$work/sway/sway-ipc.*.sock" >/dev/null \
        && swaymsg -s "$(ls "$work"/sway/sway-ipc.*.sock)" -t get_version >/dev/null 2>&1
}

# What a failure leaves to look at: the windows on the display, and where each program still running
# stands (every thread's stack, as eu-stack reads it).
programs_state() {
    local pid
    if [ -n "${x_server_pid:-}" ] && x_server_answers; then
        echo "--- windows on $DISPLAY:"
        xwininfo -root -children 2>&1 | grep '^ *0x' || echo "(none)"
    fi
    for pid in "${pids[@]}"; do
        [ "$pid" != "${x_server_pid:-}" ] && kill -0 "$pid" 2>/dev/null || continue
        process_state "$pid"
    done
}
process_state() { # <pid>: its stacks, then its child processes' (a library's helper it waits for)
    local child
    echo "--- process $1 ($(cat "/proc/$1/comm" 2>/dev/null)) is still running:"
    timeout 30 eu-stack -n 30 -p "$1" 2>&1 | head -200 || true
    for child in $(pgrep -P "$1" || true); do process_state "$child"; done
}

x_server_answers() { xwininfo -root >/dev/null 2>&1; }

visible_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
        if [ -z "${2:-}" ] || [ "$(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null)" = "WM_WINDOW_ROLE(STRING) = \"$2\"" ]; then
            echo "$id"
            return 0
        fi
    done
    return 0
}

find_window() {
    local id
    poll_until "${2:-30}" window_is_shown "$1" "${3:-}" || fail "no visible window named '$1'${3:+ of role $3}"
    echo "$id"
}
window_is_shown() { id=$(visible_window "$1" "${2:-}"); [ -n "$id" ]; }

shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

wait_for_exit() {
    poll_until "${2:-30}" process_has_ended "$1" || fail "process $1 is still running"
    code=0
    wait "$1" || code=$?
}

expect_no_windows() {
    local tree
    tree=$(xwininfo -root -children)
    grep -q '^ *0 children' <<<"$tree" || fail "windows left on the display: $tree"
}

faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# What a sanitized program under libfaketime needs in ASAN_OPTIONS. Newer libfaketime (Debian 13's
# 2024 snapshot) sets itself up on the first clock_gettime, under pthread_once, and frees memory
# meanwhile; AddressSanitizer's allocator reads the clock when it maps memory for a new size of
# block, to time handing memory back to the system, and so re-enters that set-up: a deadlock before
# the first window. Without the timed hand-back the allocator never reads the clock.
faketime_asan_options=allocator_release_to_os_interval_ms=-1
start_accelerated() {
    [ -r "$faketime_lib" ] || fail "libfaketime is missing: install the faketime package"
    # A sanitized build wants its AddressSanitizer runtime loaded before any other library.
    local asan
    asan=$(ldd "$2" | awk '/libasan/ {print $3}')
    set_clock_speed "$1"
    # libfaketime reads the clock's speed from the file at most once a second.
    LD_PRELOAD="${asan:+$asan:}$faketime_lib" FAKETIME_TIMESTAMP_FILE="$work/clock" FAKETIME_CACHE_DURATION=1 \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$faketime_asan_options" "$2" >"$work/program.log" 2>&1 &
}
set_clock_speed() {
    echo "${clock_start:-+0} x$1" >"$work/clock.new" && mv "$work/clock.new" "$work/clock"
}

wait_painted() {
    local size before now deadline=$((${EPOCHREALTIME/[.,]/} + 5000000))
    size=$(xdotool getwindowgeometry "$1" | awk '/Geometry:/ {sub("x", " ", $2); print $2}')
    now=$("$window_probe" "$1" sum 0 0 $size) || return 0
    while ((${EPOCHREALTIME/[.,]/} < deadline)); do
        sleep 0.1
        before=$now
        now=$("$window_probe" "$1" sum 0 0 $size) || return 0
        [ "$now" = "$before" ] && return 0
    done
    return 0  # a blinking text cursor never stands still: the picture is taken as it is
}

settled() {
    "$window_ping" "$1" || fail "window $1 does not answer a ping"
    wait_painted "$1"
}

process_has_ended() { ! kill -0 "$1" 2>/dev/null; }

poll_until() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
        sleep 0.04
    done
}

wait_until() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    while :; do
        "$@" && return 0
        ((${game_over:-0})) && return 1
        ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
        sleep 0.04
    done
}
