# Shared by the end-to-end scripts (sourced, not run): a private X server, the facts of each
# build (from e2e_build_facts, which reads the builds' own settings), and the steps a user takes
# in a program's window: typing into a box, pressing the query button, reading the result row's
# colours off the screen.
#
# The caller sets `xdriver` and `facts` to the two helper programs and `work` to a scratch folder
# that it removes; `e2e_start_xserver` must come first.

# A script may define e2e_on_fail to keep evidence (a picture of the window) before it ends.
fail() {
    declare -F e2e_on_fail >/dev/null && e2e_on_fail
    echo "FAIL: $*" >&2
    exit 1
}

# Colours are told apart by the strokes' cores: a pixel counts as a colour's when every channel
# is within this of it. Anti-aliased edges fall outside, and no two colours that a build's
# cells can carry (orange, red, black, dark grey) come this close to each other or to one
# another's blends with the white background.
e2e_tolerance=40
# Fewer pixels of a colour than this in a cell are stray edges, not text drawn in it.
e2e_min_ink=12

e2e_start_xserver() {
    Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    e2e_xvfb=$!
    for _ in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # xdotool reads the text it types in the locale's encoding.
    export LC_ALL=C.UTF-8
    unset QT_QPA_PLATFORM
}

# e2e_load_facts PROGRAM: sets f_program, f_title, f_window, f_namebox, f_query, f_delay, f_list,
# f_header, f_columns, f_row, f_pending, f_bands, f_namebox_after and f_sound.
e2e_load_facts() {
    local line field
    line=$("$facts" "$1") || fail "no facts for $1"
    for field in $line; do
        declare -g "f_${field%%=*}=${field#*=}"
    done
}

# e2e_centre LEFT,TOP,WIDTH,HEIGHT: prints the rectangle's centre as "X Y".
e2e_centre() {
    local l t w h
    IFS=, read -r l t w h <<<"$1"
    echo "$((l + w / 2)) $((t + h / 2))"
}

# e2e_launch PATH: starts the program and waits for its window, titled as its build says, to be
# on the screen; sets e2e_pid. The window must name the process that was started, so a stray
# window of the same title cannot stand in for it.
e2e_launch() {
    "$1" 2>>"$work/$(basename "$1").err" &
    e2e_pid=$!
    "$xdriver" wait "$f_title" 20000 || fail "$1 shows no window titled $f_title"
    local id x y w h pid
    read -r id x y w h pid < <("$xdriver" info "$f_title") || fail "$1: no window information"
    [ "$pid" = "$e2e_pid" ] || fail "$1: the window titled $f_title belongs to process $pid"
    sleep 0.3 # let the first paint land
}

# e2e_close [MAX_MS]: closes the window as a window manager would; the program must exit with 0,
# within MAX_MS of the close when that is given. Sets e2e_exit_ms.
e2e_close() {
    local max=${1:-10000} start status=0
    start=$(date +%s%N)
    "$xdriver" close "$f_title" || fail "$f_program: no window to close"
    while kill -0 "$e2e_pid" 2>/dev/null; do
        [ $((($(date +%s%N) - start) / 1000000)) -lt "$max" ] || break
        sleep 0.01
    done
    kill -0 "$e2e_pid" 2>/dev/null && fail "$f_program still runs $max ms after its window closed"
    wait "$e2e_pid" || status=$?
    e2e_exit_ms=$((($(date +%s%N) - start) / 1000000))
    [ "$status" -eq 0 ] || fail "$f_program exited with status $status"
}

# e2e_type_into LEFT,TOP,WIDTH,HEIGHT TEXT: clicks into the box, empties it and types TEXT with
# real key events, as a user at the keyboard would. Its characters get keys of their own first
# (xdriver keys): xdotool's own way with characters that no key types loses some of them in a
# program that is slow to read its keys.
e2e_type_into() {
    local x y
    read -r x y < <(e2e_centre "$1")
    "$xdriver" keys "$2" || fail "no keys for $2"
    "$xdriver" click "$f_title" "$x" "$y"
    sleep 0.1
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$2"
    sleep 0.1
}

e2e_press_query() {
    local x y
    read -r x y < <(e2e_centre "$f_query")
    "$xdriver" click "$f_title" "$x" "$y"
}

# e2e_cell ROW COLUMN: prints the cell's rectangle inside the window as "X Y W H", a few pixels
# in from its grid lines. Rows count from the top, all of the build's row height.
e2e_cell() {
    local l t w h i x=0
    local -a widths
    IFS=, read -r l t w h <<<"$f_list"
    IFS=, read -r -a widths <<<"$f_columns"
    for ((i = 0; i < $2; i++)); do
        x=$((x + widths[i]))
    done
    # One pixel of frame around the list, then the header when it shows.
    echo "$((l + 1 + x + 3)) $((t + 1 + f_header + $1 * f_row + 3)) $((widths[$2] - 6)) $((f_row - 6))"
}

# e2e_count_near RECT COLOURS...: prints the pixel count near each colour in the rectangle.
e2e_count_near() {
    local x y w h
    read -r x y w h <<<"$1"
    shift
    "$xdriver" near "$f_title" "$x" "$y" "$w" "$h" "$e2e_tolerance" "$@"
}

# The distinct colours that the build's bands write, in band order.
e2e_band_colours() {
    tr , '\n' <<<"$f_bands" | awk '!seen[$0]++'
}

# e2e_result_cells ROW: the rectangles of the row's score cell and, when the list has one, its
# comment cell, one a line.
e2e_result_cells() {
    local -a widths
    IFS=, read -r -a widths <<<"$f_columns"
    e2e_cell "$1" 2
    [ ${#widths[@]} -gt 3 ] && e2e_cell "$1" 3
    return 0
}

# e2e_row_colour ROW: prints the band colour that the row's score and comment cells both carry,
# or nothing when they carry none, or not the same one, or still a pending colour.
e2e_row_colour() {
    local -a colours counts
    local cell found="" i
    mapfile -t colours < <(e2e_band_colours)
    while read -r cell; do
        read -r -a counts < <(e2e_count_near "$cell" "${colours[@]}" "$f_pending")
        local here=""
        for i in "${!colours[@]}"; do
            if [ "${counts[i]}" -ge "$e2e_min_ink" ]; then
                [ -n "$here" ] && return 0 # two band colours in one cell
                here=${colours[i]}
            fi
        done
        # A pending colour that is no band's colour means the row is still waiting.
        if ! grep -qx "$f_pending" < <(printf '%s\n' "${colours[@]}") &&
            [ "${counts[${#colours[@]}]}" -ge "$e2e_min_ink" ]; then
            return 0
        fi
        [ -z "$here" ] && return 0
        [ -n "$found" ] && [ "$found" != "$here" ] && return 0
        found=$here
    done < <(e2e_result_cells "$1")
    echo "$found"
}

# e2e_name_box_empty: whether the name box shows no text (its frame and a caret aside).
e2e_name_box_empty() {
    local l t w h ink
    IFS=, read -r l t w h <<<"$f_namebox"
    ink=$("$xdriver" ink "$f_title" $((l + 14)) $((t + 6)) $((w - 20)) $((h - 12)))
    [ "$ink" -lt 20 ]
}

# e2e_query NAME: types NAME into the name box, presses the query button and waits until the
# new top row holds its result: the name box emptied (for builds that empty it) and the score
# and comment cells in one band colour. Prints that colour.
e2e_query() {
    e2e_type_into "$f_namebox" "$1"
    e2e_name_box_empty && fail "$f_program: the name box shows nothing after typing $1"
    e2e_press_query
    local colour="" deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.1
        if [ "$f_namebox_after" = emptied ] && ! e2e_name_box_empty; then
            continue
        fi
        colour=$(e2e_row_colour 0)
        [ -n "$colour" ] && break
    done
    [ -n "$colour" ] || fail "$f_program: no result in one band colour in the new row for $1"
    echo "$colour"
}

# e2e_shot FILE: saves a picture of the program's window.
e2e_shot() {
    local id rest
    read -r id rest < <("$xdriver" info "$f_title")
    import -window "$id" "$1"
}

# e2e_heard FILE: whether SDL's disk driver wrote any sound that is not silence into FILE.
e2e_heard() {
    [ -s "$1" ] && [ "$(tr -d '\0' <"$1" | head -c 64 | wc -c)" -gt 0 ]
}
