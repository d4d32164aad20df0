#!/usr/bin/env bash
# End to end as an assistive tool sees the programs: on a real X server with a session bus and
# the accessibility bus, every program's controls are read and driven over AT-SPI
# (accessibility.py), and its window carries the project's icon. Then, under a window manager,
# keys typed right after start land in the name box, and Tab follows the reading order.
#   accessibility.sh BINDIR XDRIVER FACTS ICONDIR
# ICONDIR holds the icon's renderings, NxN/namescore.png.
set -euo pipefail
bindir=$1
xdriver=$2
facts=$3
icons=$4
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
bus_pids=()
cleanup() {
    kill $(jobs -p) "${bus_pids[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_start_xserver

# A session bus of our own, and the accessibility bus on it, as a desktop session starts them.
eval "$(dbus-launch --sh-syntax)"
bus_pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>>"$work/at-spi.log" &
bus_pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
python=/usr/bin/python3
driver="$here/accessibility.py"

# e2e_window_icon_is_ours: the window's _NET_WM_ICON holds the icon's renderings pixel for pixel
# (within rounding where it is translucent), at every size it carries.
e2e_window_icon_is_ours() {
    local id rest
    read -r id rest < <("$xdriver" info "$f_title")
    xprop -id "$id" -notype 32c _NET_WM_ICON >"$work/icon.txt"
    "$python" - "$work/icon.txt" "$icons" <<'PY' || fail "$f_program: the window icon is not ours"
import os, subprocess, sys
values = [int(v) for v in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
sizes = []
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pixels = values[i + 2 : i + 2 + w * h]
    i += 2 + w * h
    png = os.path.join(sys.argv[2], f"{w}x{h}", "namescore.png")
    if not os.path.exists(png):
        sys.exit(f"the window carries a {w}x{h} icon that is not ours")
    rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout
    for n, argb in enumerate(pixels):
        r, g, b, a = rgba[4 * n : 4 * n + 4]
        got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
        slack = 0 if a == 255 else (2 if a >= 64 else 255)
        if abs(got[3] - a) > 1 or any(abs(x - y) > slack for x, y in zip(got[:3], (r, g, b))):
            sys.exit(f"{w}x{h} pixel {n} is {got}, the icon has {(r, g, b, a)}")
    sizes.append(w)
if not sizes:
    sys.exit("no icon at all")
print("window icon sizes", sizes)
PY
}

for program in namescore-a namescore-b namescore-c namescore-d namescore-e namescore-f namescore-g; do
    e2e_load_facts "$program"
    sound=()
    if [ "$program" = namescore-d ]; then
        export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
        rm -f "$work/sound.raw"
        sound=(--sound "$work/sound.raw")
    fi
    e2e_launch "$bindir/$program"
    unset SDL_DISKAUDIOFILE
    export SDL_AUDIODRIVER=dummy
    "$python" "$driver" controls "$program" "${sound[@]}" || fail "$program over AT-SPI"
    e2e_window_icon_is_ours
    e2e_close
    echo "ok: $program reads and answers over AT-SPI as it shows, with its own icon"
done

# Under a window manager, as on a desktop.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
for program in namescore-a namescore-b namescore-c namescore-d namescore-e namescore-f namescore-g; do
    e2e_load_facts "$program"
    e2e_launch "$bindir/$program"
    # A user starts typing once the window shows and has the focus.
    read -r id _ < <("$xdriver" info "$f_title")
    for _ in $(seq 100); do
        active=$(xprop -root -notype 32x _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
        [ -n "$active" ] && [ "$((active))" -eq "$((id))" ] && break
        sleep 0.05
    done
    xdotool type --delay 30 -- "zhang"
    IFS=, read -r left _ width _ <<<"$f_list"
    "$python" "$driver" focus "$program" "zhang" $((left + width)) ||
        fail "$program under a window manager"
    e2e_close
    echo "ok: $program starts with the focus in its name box and tabs in reading order"
done
