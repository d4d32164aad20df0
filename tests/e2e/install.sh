#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user's machine would get: the
# seven programs in lib/namescore/ with links to them in bin/, the typing sound beside the
# programs and not in bin/, a valid menu entry per program named as its window is titled, and
# the icon, scalable and in fixed sizes. namescore-c, started through its link, must find the
# sound in the programs' folder; a copy of it alone in another folder must not.
#   install.sh BUILD_DIR XDRIVER FACTS
set -euo pipefail
build=$1
xdriver=$2
facts=$3
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for letter in a b c d e f g; do
    program="namescore-$letter"
    e2e_load_facts "$program"
    link="$prefix/bin/$program"
    [ -L "$link" ] || fail "bin/$program is not a link"
    [ "$(readlink "$link")" = "../lib/namescore/$program" ] ||
        fail "bin/$program points to $(readlink "$link"), not into the programs' folder"
    real="$prefix/lib/namescore/$program"
    [ -f "$real" ] && [ ! -L "$real" ] && [ -x "$real" ] ||
        fail "lib/namescore/$program is not an executable file"
    [ "$(readlink -f "$link")" = "$(readlink -f "$real")" ] || fail "bin/$program leads elsewhere"

    entry="$prefix/share/applications/$program.desktop"
    [ -f "$entry" ] || fail "no menu entry for $program"
    desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    grep -qx "Exec=$program" "$entry" || fail "$program's menu entry starts something else"
    grep -qx "Name=$f_title" "$entry" || fail "$program's menu entry is not named $f_title"
    grep -qx "Icon=namescore" "$entry" || fail "$program's menu entry shows another icon"
    grep -q '^Comment=..' "$entry" || fail "$program's menu entry has no comment"
    grep -q '^Categories=.*;' "$entry" || fail "$program's menu entry is in no category"
done

[ -s "$prefix/lib/namescore/打字声.mp3" ] || fail "the typing sound is not beside the programs"
[ -z "$(find "$prefix/bin" -name '*.mp3')" ] || fail "a sound file was installed into bin/"
[ -f "$prefix/share/icons/hicolor/scalable/apps/namescore.svg" ] || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/namescore.png"
    [ -s "$png" ] || fail "no $size px icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width x $height" = "$size x $size" ] || fail "the $size px icon is $width x $height"
done
echo "ok: seven programs linked from bin/, their menu entries, the icons and the typing sound installed"

# The sound is found through the link: the programs' folder is the link's target's folder.
e2e_start_xserver
e2e_load_facts namescore-c
query_and_listen() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$2 e2e_launch "$1"
    e2e_type_into "$f_delay" 300
    e2e_query "张三男" >/dev/null
    e2e_close
}
query_and_listen "$prefix/bin/namescore-c" "$work/linked.raw"
e2e_heard "$work/linked.raw" || fail "namescore-c started through bin/ does not find its sound"
mkdir "$work/alone"
cp "$prefix/lib/namescore/namescore-c" "$work/alone/"
query_and_listen "$work/alone/namescore-c" "$work/alone.raw"
e2e_heard "$work/alone.raw" && fail "namescore-c played a sound that is not in its folder"
echo "ok: namescore-c started through its link plays the sound from lib/namescore/"
