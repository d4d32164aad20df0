#!/usr/bin/env bash
# End to end on a real X server, as a user would: each of the seven programs is started; its
# window must have its build's title, place and size; a short pause is typed into the delay box
# and a name into the name box with xdotool; "在线查询" is pressed, and the new top row's score
# and comment must show in the colour of one of the build's bands. A second query puts its row
# on top and leaves the first one as it was. The typing sound must be heard from exactly the
# builds that play it (SDL's disk driver writes what would be heard into a file).
#   queries.sh BINDIR XDRIVER FACTS [SHOTS_DIR]
# BINDIR holds the programs (a build's bin/ or an installed bin/); SHOTS_DIR, when given, gets a
# picture of each window at the end, and of any window whose check failed.
set -euo pipefail
bindir=$1
xdriver=$2
facts=$3
shots=${4:-}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_start_xserver
[ -n "$shots" ] && mkdir -p "$shots"

# namescore-b draws its first score before the generator is seeded from the clock, so a fresh
# run always shows 93 first: 优秀, in red.
declare -A first_colour=([namescore-b]=EE3F4D)
# A name with its gender character for each program's first query. The second query's "小明"
# has none: its last character is taken as the mark all the same, so the row shows the name
# "小" and an empty gender cell.
names=("张三男" "李四女" "王小明男" "欧阳娜娜女" "赵六男" "钱七女" "孙八男")

# expect_ink ROW COLUMN MIN MAX WHAT: the cell shows between MIN and MAX pixels of ink.
expect_ink() {
    local x y w h ink
    read -r x y w h < <(e2e_cell "$1" "$2")
    ink=$("$xdriver" ink "$f_title" "$x" "$y" "$w" "$h")
    [ "$ink" -ge "$3" ] && [ "$ink" -le "$4" ] || fail "$f_program: $5 ($ink pixels of ink)"
}

# On a failure, keep a picture of the window for whoever reads the log.
e2e_on_fail() {
    if [ -n "$shots" ] && [ -n "${f_title:-}" ]; then
        e2e_shot "$shots/failed-${f_program:-unknown}.png" 2>/dev/null || true
    fi
}

index=0
for program in namescore-a namescore-b namescore-c namescore-d namescore-e namescore-f namescore-g; do
    e2e_load_facts "$program"
    if [ "$f_namebox_after" = kept ] && e2e_band_colours | grep -qx "$f_pending"; then
        fail "$program keeps its name box and shows pending cells in a band colour: this script cannot tell when its query ends"
    fi
    sound="$work/$program.raw"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound e2e_launch "$bindir/$program"

    read -r _ x y w h _ < <("$xdriver" info "$f_title")
    [ "$x,$y,$w,$h" = "$f_window" ] ||
        fail "$program: window at $x,$y sized $w x $h; its build places it at $f_window"

    e2e_type_into "$f_delay" 100
    name=${names[index % ${#names[@]}]}
    index=$((index + 1))
    first=$(e2e_query "$name") || exit 1
    e2e_band_colours | grep -qx "$first" || fail "$program: $first is none of its band colours"
    if [ -n "${first_colour[$program]:-}" ] && [ "$first" != "${first_colour[$program]}" ]; then
        fail "$program: a fresh run's first result is in $first, not ${first_colour[$program]}"
    fi
    expect_ink 0 0 50 100000 "the new row shows no name for $name"
    expect_ink 0 1 20 100000 "the new row shows no gender for $name"
    if [ "$f_namebox_after" = kept ] && e2e_name_box_empty; then
        fail "$program: the name box was emptied, though this build keeps it"
    fi

    second=$(e2e_query "小明") || exit 1
    expect_ink 0 0 20 100000 "the new row shows no name for 小明"
    expect_ink 0 1 0 5 "the new row shows a gender for 小明"
    moved=$(e2e_row_colour 1)
    [ "$moved" = "$first" ] ||
        fail "$program: after a second query the first row shows ${moved:-no band colour}, not $first"

    [ -n "$shots" ] && e2e_shot "$shots/$program.png"
    e2e_close

    case "$f_sound" in
    during-query | while-typing)
        e2e_heard "$sound" || fail "$program: the typing sound was not heard"
        ;;
    *)
        e2e_heard "$sound" && fail "$program: a sound was heard from a build that has none to play"
        ;;
    esac
    echo "ok: $program: $f_title at $f_window; rows in $first then $second; sound $f_sound"
done
