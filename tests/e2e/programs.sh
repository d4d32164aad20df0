#!/usr/bin/env bash
# End to end on a real X server: every program opens its window with its orange query button;
# namescore-a answers a click with a new row; closing it during a pause exits at once with 0.
#   programs.sh BINDIR XDRIVER FACTS
set -euo pipefail
bindir=$1
xdriver=$2
facts=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_start_xserver

for program in namescore-a namescore-b namescore-c namescore-d namescore-e namescore-f namescore-g; do
    e2e_load_facts "$program"
    e2e_launch "$bindir/$program"
    IFS=, read -r left top _ <<<"$f_query"
    face=$("$xdriver" pixel "$f_title" $((left + 6)) $((top + 6)))
    [ "$face" = "FF922B" ] || fail "$program: query button face is $face, not orange"
    e2e_close
    echo "ok: $program opens, shows its query button, exits 0 on close"
done

# namescore-a: a click adds a row that fills in after its two 600 ms pauses.
e2e_load_facts namescore-a
e2e_launch "$bindir/namescore-a"
# The top row across the list, inside its grid lines.
read -r _ y _ h < <(e2e_cell 0 0)
IFS=, read -r left _ width _ <<<"$f_list"
row="$((left + 4)) $y $((width - 8)) $h"
before=$("$xdriver" ink "$f_title" $row)
e2e_press_query
sleep 2
after=$("$xdriver" ink "$f_title" $row)
[ "$after" -gt $((before + 50)) ] || fail "no row drawn after a query ($before -> $after ink)"
echo "ok: namescore-a draws a result row ($before -> $after pixels of ink)"

# Closing during a pause: the pauses end and the program exits promptly with status 0.
e2e_press_query
sleep 0.2
e2e_close 1000
ms=$e2e_exit_ms
echo "ok: namescore-a closed mid-pause exits 0 after $ms ms"
