#!/usr/bin/env bash
# End to end on a real X server: every program opens its window with its orange query button;
# namescore-a answers a click with a new row; closing it during a pause exits at once with 0.
#   programs.sh BINDIR XDRIVER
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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# program, title, query button's left and top inside the window
builds=(
    "namescore-a Morvane软件网 381 151"
    "namescore-b Morvane软件网 381 138"
    "namescore-c Morvane软件 333 143"
    "namescore-d Morvane软件 373 167"
    "namescore-e Morvane软件 333 143"
    "namescore-f Morvane软件 381 119"
    "namescore-g Morvane软件 381 119"
)

for entry in "${builds[@]}"; do
    read -r program title left top <<<"$entry"
    "$bindir/$program" 2>"$work/$program.err" &
    pid=$!
    "$xdriver" wait "$title" 20000 || fail "$program shows no window titled $title"
    sleep 0.3 # let the first paint land
    face=$("$xdriver" pixel "$title" $((left + 6)) $((top + 6)))
    [ "$face" = "FF922B" ] || fail "$program: query button face is $face, not orange"
    "$xdriver" close "$title"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "$program did not exit when its window closed"
    wait "$pid" || fail "$program exited with status $?"
    echo "ok: $program opens, shows its query button, exits 0 on close"
done

# namescore-a: a click adds a row that fills in after its two 600 ms pauses.
"$bindir/namescore-a" 2>"$work/a.err" &
pid=$!
"$xdriver" wait "Morvane软件网" 20000 || fail "namescore-a shows no window"
sleep 0.3
before=$("$xdriver" ink "Morvane软件网" 3 250 560 50)
"$xdriver" click "Morvane软件网" 420 170
sleep 2
after=$("$xdriver" ink "Morvane软件网" 3 250 560 50)
[ "$after" -gt $((before + 50)) ] || fail "no row drawn after a query ($before -> $after ink)"
echo "ok: namescore-a draws a result row ($before -> $after pixels of ink)"

# Closing during a pause: the pauses end and the program exits promptly with status 0.
"$xdriver" click "Morvane软件网" 420 170
sleep 0.2
start=$(date +%s%N)
"$xdriver" close "Morvane软件网"
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
done
kill -0 "$pid" 2>/dev/null && fail "namescore-a still runs after its window closed mid-pause"
wait "$pid" || fail "namescore-a exited with status $? after a close mid-pause"
ms=$((($(date +%s%N) - start) / 1000000))
[ "$ms" -lt 1000 ] || fail "namescore-a took $ms ms to exit"
echo "ok: namescore-a closed mid-pause exits 0 after $ms ms"
