#!/usr/bin/env bash
# The monkey: random clicks, keys (pastes among them: Ctrl+V, Shift+Insert, a middle click) and
# window closes over the program's real windows, through all four screens and the save dialog.
# Each run has an Xvfb of its own and a clock 15 to 40 times fast under libfaketime, so the
# results screen comes within seconds. A run passes when the program answered every ping within
# the answer limit, opened no window with its top-left corner off the screen, ended with code 0
# and no sanitizer report, and left no process behind once its last window had closed.
# Everything a run does comes from its seed: the screen size, what the clipboard and the X
# selection offer (nothing, odd text, a picture, markup), a save folder full of odd files, the
# clock's speed and every event. The program runs in a bubblewrap sandbox that can write only to
# the run's scratch folder: the monkey saves reports wherever the save dialog leads it.
#
#   monkey_test.sh <brusvel> <monkey> [--seed S] [--runs N] [--events E] [--answer-limit T] [--keep DIR]
#                  [--keep-going]
#     --seed          the first run's seed (default: $MONKEY_SEED, else drawn at random); run i has S+i
#     --runs          how many runs, one after the other (default 1)
#     --events        events per run (default 500, about half a minute)
#     --answer-limit  seconds a window may leave a ping unanswered (default 5: room for an optimised
#                     build on a loaded machine, which answers within a tenth of a second when idle;
#                     the test suite gives the much slower sanitized build 30; a frozen window never
#                     answers)
#     --keep          a folder that keeps each run's event log, the program's output, the files
#                     it saved and, for a run that failed, a screenshot
#     --keep-going    on to the next run after a failed one; the failures are listed at the end
# The test suite runs a few seeds. A longer run by hand, e.g. 30 runs from a random seed:
#   tests/monkey/monkey_test.sh build-dev/screens/brusvel build-dev/tests/monkey/monkey --runs 30 --keep-going
# A failed run prints its seed, its last events, the sanitizer's report and the command that
# replays it, e.g. tests/monkey/monkey_test.sh build-dev/screens/brusvel build-dev/tests/monkey/monkey --seed 17
# A replay repeats the monkey's events; the program's own draws and clock may still differ.
set -euo pipefail
program=$(realpath "$1") monkey=$(realpath "$2")
shift 2
seed=${MONKEY_SEED:-$(((RANDOM << 15) | RANDOM))} runs=1 events=500 answer_limit=5 keep='' keep_going=0
while (($#)); do
    case $1 in
    --seed) seed=$2 ;;
    --runs) runs=$2 ;;
    --events) events=$2 ;;
    --answer-limit) answer_limit=$2 ;;
    --keep) keep=$2 ;;
    --keep-going) keep_going=1; shift; continue ;;
    *) echo "monkey_test.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2
done
work=$(mktemp -d)
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../x_session.sh
source "$here/../x_session.sh"

bwrap --ro-bind / / --dev /dev --proc /proc --cap-drop ALL true 2>"$work/bwrap.txt" \
    || fail "bubblewrap cannot make a sandbox here (it needs user namespaces): $(cat "$work/bwrap.txt")"

# --- One run's processes: started like the test's own, ended and waited for when the run is over.
run_pids=()
started() { pids+=("$1"); run_pids+=("$1"); }
end_run() {
    local pid _ kept=()
    for pid in "${run_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${run_pids[@]}"; do
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do [[ " ${run_pids[*]} " == *" $pid "* ]] || kept+=("$pid"); done
    pids=("${kept[@]}") run_pids=()
}

# offer <selection> <what> <seed>: an xclip that owns the selection and offers it as planned.
offer() {
    [ "$2" = empty ] && return 0
    local target=${2%%:*} kind=${2#*:} file="$run_dir/$1.offer"
    if [ "$kind" = image ]; then
        convert -size 64x32 xc:red "png:$file"
    else
        "$monkey" text "$kind" "$3" >"$file"
    fi
    xclip -selection "$1" -t "$target" -quiet -i "$file" >>"$run_dir/xclip.txt" 2>&1 &
    started $!
    poll_until 10 xclip -selection "$1" -o -t TARGETS >/dev/null 2>&1 || fail "xclip did not take the $1 selection"
}

# The folder the save dialog opens on, with what a real home folder may hold.
make_nasty_folder() {
    local home=$1
    mkfifo "$home/queue.txt"
    printf 'old report\r\n' >"$home/readonly.txt" && chmod 444 "$home/readonly.txt"
    printf 'old report\r\n' >"$home/Брусвель.txt"
    ln -s loop.txt "$home/loop.txt"
    ln -s nowhere/gone.txt "$home/dangling.txt"
    mkdir -p "$home/folder/inner" && printf 'x' >"$home/folder/inner/deep.txt"
    mkdir "$home/noaccess" && printf 'x' >"$home/noaccess/secret.txt" && chmod 000 "$home/noaccess"
    : >"$home/$(printf 'bad\xff\xfe name.txt')"
    : >"$home/$(printf 'x%.0s' $(seq 240)).txt"
    : >"$home/$(printf 'new\nline.txt')"
    : >"$home/ leading space.txt"
    : >"$home/-rf.txt"
    head -c 65536 /dev/urandom >"$home/binary.txt"
    truncate -s 2G "$home/huge.txt"  # sparse: no disk used
}

sanitizer_report() { grep -E -m1 -A40 'ERROR: (Address|Leak)Sanitizer|runtime error:|ABORTING' "$run_dir/program.err" || true; }

# run_failed <reason>: everything needed to see and replay the run. The test fails here, or
# with --keep-going the run's processes are ended and the next run starts.
run_failed() {
    {
        echo "monkey seed $seed: $1"
        echo "  plan: $plan"
        echo "--- the last events (the whole log: $run_dir/events.log):"
        tail -40 "$run_dir/events.log" 2>/dev/null || true
        local report
        report=$(sanitizer_report)
        [ -n "$report" ] && { echo "--- the program's sanitizer output:"; echo "$report"; }
        [ -s "$run_dir/monkey.txt" ] && { echo "--- the monkey:"; cat "$run_dir/monkey.txt"; }
        [ -z "$report" ] && [ -s "$run_dir/program.err" ] && { echo "--- the program's output:"; tail -15 "$run_dir/program.err"; }
        echo "replay: $0 $program $monkey --seed $seed --events $events --answer-limit $answer_limit"
    } >&2
    keep_run
    ((keep_going)) || fail "monkey seed $seed: $1"
    failures+=("seed $seed: $1")
    end_run
    clear_run
}

# The reports the program saved: the files of its home folder written since it started, apart
# from the settings and caches that Qt keeps in hidden folders there.
saved_reports() {
    find "$run_dir/home" \( -path "$run_dir/home/.*" -o -path "$run_dir/home/runtime" \) -prune \
        -o -type f -newer "$run_dir/program.out" -print0
}

keep_run() {
    [ -n "$keep" ] || return 0
    local folder="$keep/seed-$seed"
    rm -rf "$folder" && mkdir -p "$folder/saved"
    cp "$run_dir/events.log" "$run_dir/program.err" "$run_dir/xclip.txt" "$folder/" 2>/dev/null || true
    saved_reports | xargs -0 -r cp -t "$folder/saved/" 2>/dev/null || true
}

clear_run() { chmod -R u+rwX "$run_dir" && rm -rf "$run_dir"; }

run_once() {
    local screen clipboard primary nasty speed exit_at token bwrap_pid program_pid monkey_code=0 asan left report
    read -r screen clipboard primary nasty speed _ exit_at < <("$monkey" plan "$seed" "$events")
    plan="screen $screen, clipboard $clipboard, selection $primary, nasty folder $nasty, clock x$speed, $events events"
    ((exit_at >= 0)) && plan+=", leaving the program at event $exit_at"
    echo "monkey seed $seed: $plan"
    run_dir="$work/run-$seed"
    mkdir -p "$run_dir/home/runtime"
    chmod 700 "$run_dir/home/runtime"
    ((nasty)) && make_nasty_folder "$run_dir/home"

    start_x_server "$screen"
    started "$x_server_pid"
    setxkbmap -layout us,ru
    offer clipboard "$clipboard" $((seed * 2))
    offer primary "$primary" $((seed * 2 + 1))

    # Every process the program starts inherits the token, so that none can hide after the end.
    token="monkey-$$-$seed-$RANDOM"
    asan=$(ldd "$program" | awk '/libasan/ {print $3}')
    bwrap --ro-bind / / --dev /dev --proc /proc --bind "$run_dir/home" "$run_dir/home" --chdir "$run_dir/home" \
        --cap-drop ALL --die-with-parent --setenv HOME "$run_dir/home" \
        --setenv XDG_RUNTIME_DIR "$run_dir/home/runtime" --setenv BRUSVEL_MONKEY_RUN "$token" \
        --setenv LD_PRELOAD "${asan:+$asan:}$faketime_lib" --setenv FAKETIME "+0 x$speed" \
        --setenv ASAN_OPTIONS "${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_abort=1:$faketime_asan_options" \
        -- "$program" >"$run_dir/program.out" 2>"$run_dir/program.err" &
    bwrap_pid=$!
    started "$bwrap_pid"
    child() { program_pid=$(pgrep -P "$bwrap_pid" | head -1) && [ -n "$program_pid" ]; }
    program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
    sandbox_gone() { ! kill -0 "$bwrap_pid" 2>/dev/null; }
    poll_until 10 child || { run_failed "the program did not start in the sandbox"; return; }

    "$monkey" run "$seed" "$program_pid" "$run_dir/events.log" "$events" "$exit_at" "$answer_limit" \
        >"$run_dir/summary.txt" 2>"$run_dir/monkey.txt" || monkey_code=$?
    total_events=$((total_events + $(awk '{print $1; exit}' "$run_dir/summary.txt")))
    if ((monkey_code != 0)); then
        if [ -n "$keep" ]; then
            mkdir -p "$keep"
            import -window root "$keep/seed-$seed-failed.png" 2>/dev/null || true
        fi
        # A frozen program: where it stands, and its stack from the sanitizer (handle_abort is set).
        if ((monkey_code == 3)) && kill -0 "$program_pid" 2>/dev/null; then
            echo "--- the program's window thread: $(grep '^State:' "/proc/$program_pid/status"), in the kernel at" \
                "'$(cat "/proc/$program_pid/wchan" 2>/dev/null)'; its stack as the sanitizer prints it on SIGABRT:" >>"$run_dir/monkey.txt"
            kill -ABRT "$program_pid" 2>/dev/null || true
            poll_until 20 program_gone || true
        fi
        run_failed "$(head -1 "$run_dir/monkey.txt" | sed 's/^monkey: //')"
        return
    fi
    # The monkey has seen the program end; the sandbox follows it at once.
    poll_until 30 sandbox_gone || { run_failed "the sandbox still runs after the program ended"; return; }
    code=0
    wait "$bwrap_pid" || code=$?
    if ((code != 0)); then
        ((code > 128)) && code+=" (signal $((code - 128)))"
        run_failed "the program ended with code $code"
        return
    fi
    [ -z "$(sanitizer_report)" ] || { run_failed "the sanitizers reported an error"; return; }
    left=$(grep -lzx "BRUSVEL_MONKEY_RUN=$token" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | tr '\n' ' ' || true)
    if [ -n "$left" ]; then
        ps -o pid,ppid,stat,args -p "${left// /,}" >&2 || true
        # shellcheck disable=SC2086 # one pid a word
        kill -KILL $left 2>/dev/null || true
        run_failed "processes of the program were left after it ended: $left"
        return
    fi
    # Every line of a saved report ends in CR LF, whatever line breaks were pasted into the memo.
    # Each file is opened by its name as it stands: the player's names may start with a blank or
    # end in '|', which Perl's <> would trim or run as a command.
    # shellcheck disable=SC2016 # Perl's variables
    report=$(saved_reports | xargs -0 -r perl -e '
        for my $name (@ARGV) {
            open(my $file, "<:raw", $name) or do { print "$name (unreadable: $!)\n"; next };
            my $text = do { local $/; <$file> };
            print "$name\n" if length $text && ($text =~ /\r(?!\n)|(?<!\r)\n/ || $text !~ /\r\n\z/);
        }')
    [ -z "$report" ] || { run_failed "a saved report has a line break that is not CR LF: $report"; return; }
    echo "  passed: $(cat "$run_dir/summary.txt"); $(saved_reports | tr -cd '\0' | wc -c) report(s) saved"
    keep_run
    end_run
    clear_run
}

first=$seed total_events=0 failures=()
for ((run = 0; run < runs; run++)); do
    seed=$((first + run))
    run_once
done
if ((${#failures[@]})); then
    echo "monkey: $runs run(s) from seed $first, $total_events events; ${#failures[@]} failed:" >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "monkey: $runs run(s) from seed $first, $total_events events, nothing found"
