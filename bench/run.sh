#!/usr/bin/env bash
# Runs every benchmark on a virtual X server of its own and closes with a table of the figures.
#   run.sh [--quick] [--no-instructions] BENCH_DIR PROGRAM
# BENCH_DIR holds the bench_* binaries, PROGRAM is namescore-a. --quick runs each briefly with
# tiny counts (the bench_smoke test). --no-instructions leaves out the instruction counts, which
# valgrind cannot take of programs built with AddressSanitizer. Exits non-zero only when a
# benchmark fails to run to its end; a missed goal is printed in the table, not turned into a
# failure.
set -euo pipefail
quick=()
counts=()
while [ $# -gt 0 ]; do
    case "$1" in
    --quick) quick=(--quick) ;;
    --no-instructions) counts=(--no-instructions) ;;
    *) break ;;
    esac
    shift
done
if [ $# -ne 2 ]; then
    echo "usage: run.sh [--quick] [--no-instructions] BENCH_DIR PROGRAM" >&2
    exit 2
fi
dir=$1
program=$2
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own, so no other client's windows reach the cold-start watcher.
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
export LC_ALL=C.UTF-8
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

run() {
    local name=$1
    shift
    echo "-- $name ${quick[*]}"
    if ! "$dir/$name" "${quick[@]}" "$@" | tee -a "$work/out"; then
        echo "run.sh: $name failed" >&2
        exit 1
    fi
}

run bench_wait_overshoot
run bench_wait_wakeups
run bench_click_latency
run bench_list_insert
run bench_whole_query
run bench_cold_start "${counts[@]}" "$program" "$dir/bench_hand_written_window" "$dir/bench_bare_window"

echo
echo "| figure | value | baseline (same run) | ratio | goal | met |"
echo "|---|---|---|---|---|---|"
grep '^RESULT|' "$work/out" | sed -e 's/^RESULT//' -e 's/$/|/'
