#!/usr/bin/env bash
# On a real X server, every program closed during the pause of one query and during the pauses
# of three queries nested in each other exits at once with status 0, printing nothing. The
# delay box is typed into with xdotool.
#   nested-close-on-x.sh BINDIR XDRIVER
set -euo pipefail
bindir=$1
xdriver=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
# A desktop session has one; without it Qt says so on standard error.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# program, title, and inside the window: the query button's and the delay box's left and top,
# and where the result list's rows begin (below its header row, where it shows one)
builds=(
    "namescore-a Morvane软件网 381 151 592 321 1 247"
    "namescore-b Morvane软件网 381 138 592 185 3 224"
    "namescore-c Morvane软件 333 143 544 384 9 222"
    "namescore-d Morvane软件 373 167 544 384 8 256"
    "namescore-e Morvane软件 333 143 544 384 9 222"
    "namescore-f Morvane软件 381 119 579 353 8 215"
    "namescore-g Morvane软件 381 119 544 336 16 199"
)

for entry in "${builds[@]}"; do
    read -r program title left top delayLeft delayTop rowsLeft rowsTop <<<"$entry"
    for clicks in 1 3; do
        "$bindir/$program" 2>"$work/err" &
        pid=$!
        "$xdriver" wait "$title" 20000 || fail "$program shows no window titled $title"
        sleep 0.3
        # Pauses of 3 s: however slow the machine, each click lands in the pause of the query
        # before it, so the queries run one inside another.
        "$xdriver" click "$title" $((delayLeft + 30)) $((delayTop + 20))
        xdotool key ctrl+a type 3000
        ink() { "$xdriver" ink "$title" $((rowsLeft + 4)) $((rowsTop + 4)) 480 200; }
        before=$(ink)
        # Each query adds its row at once.
        for i in $(seq "$clicks"); do
            "$xdriver" click "$title" $((left + 40)) $((top + 19))
            for _ in $(seq 100); do
                inked=$(ink)
                [ "$inked" -gt "$before" ] && break
                sleep 0.02
            done
            [ "$inked" -gt "$before" ] || fail "$program: click $i drew no new row ($before -> $inked)"
            before=$inked
        done
        start=$(date +%s%N)
        "$xdriver" close "$title"
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.01
        done
        kill -0 "$pid" 2>/dev/null && fail "$program still runs after its window closed"
        status=0
        wait "$pid" || status=$?
        ms=$((($(date +%s%N) - start) / 1000000))
        [ "$status" -eq 0 ] || fail "$program exited with status $status after a close mid-pause"
        [ "$ms" -lt 1500 ] || fail "$program took $ms ms to exit"
        [ ! -s "$work/err" ] || fail "$program printed: $(cat "$work/err")"
        echo "ok: $program closed with $clicks of its queries paused exits 0 after $ms ms"
    done
done
