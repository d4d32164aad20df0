#!/usr/bin/env bash
# On a real X server, every program closed during the pause of one query and during the pauses
# of three queries nested in each other exits at once with status 0, printing nothing. The
# delay box is typed into with xdotool.
#   nested-close-on-x.sh BINDIR XDRIVER FACTS
set -euo pipefail
bindir=$1
xdriver=$2
facts=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# shellcheck source=../e2e/lib.sh
source "$(cd "$(dirname "$0")/../e2e" && pwd)/lib.sh"
e2e_start_xserver
# A desktop session has one; without it Qt says so on standard error.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

for program in namescore-a namescore-b namescore-c namescore-d namescore-e namescore-f \
    namescore-g; do
    e2e_load_facts "$program"
    # The list's first rows, inside its frame and below its header.
    read -r _ top _ _ < <(e2e_cell 0 0)
    IFS=, read -r left _ width _ <<<"$f_list"
    rows="$((left + 4)) $top $((width - 8)) 200"
    for clicks in 1 3; do
        rm -f "$work/$program.err"
        e2e_launch "$bindir/$program"
        # Pauses of 3 s: however slow the machine, each click lands in the pause of the query
        # before it, so the queries run one inside another.
        e2e_type_into "$f_delay" 3000
        before=$("$xdriver" ink "$f_title" $rows)
        # Each query adds its row at once.
        for i in $(seq "$clicks"); do
            e2e_press_query
            for _ in $(seq 100); do
                inked=$("$xdriver" ink "$f_title" $rows)
                [ "$inked" -gt "$before" ] && break
                sleep 0.02
            done
            [ "$inked" -gt "$before" ] || fail "$program: click $i drew no new row ($before -> $inked)"
            before=$inked
        done
        e2e_close 1500
        [ ! -s "$work/$program.err" ] || fail "$program printed: $(cat "$work/$program.err")"
        echo "ok: $program closed with $clicks of its queries paused exits 0 after $e2e_exit_ms ms"
    done
done
