#!/usr/bin/env bash
# Synthesises the typing sound: a run of key strokes about 1.5 s long, encoded as MP3.
# Usage: make-typing-sound.sh OUTPUT.mp3   (SOX and LAME may name the programs to use)
# The output is the same on every run (sox -R seeds its noise), so rebuilding never changes it.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTPUT.mp3" >&2
  exit 2
fi
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox=${SOX:-sox}
lame=${LAME:-lame}
rate=44100
synth() { "$sox" -R -n -r "$rate" -c 1 -b 16 "$@"; }

# One stroke is a short band-limited noise burst (the cap hitting the switch) over a low thump
# (the key bottoming out). Strokes differ in pitch and weight so that a run of them sounds like
# fingers on a keyboard rather than a clock ticking.
stroke() { # name click-centre-Hz thump-Hz gain-dB
  synth "$work/click.wav" synth 0.022 whitenoise band "$2" 2000 fade q 0.0005 0.022 0.018
  synth "$work/thump.wav" synth 0.035 sine "$3" fade q 0.001 0.035 0.03 gain -12
  "$sox" -R -m "$work/click.wav" "$work/thump.wav" "$work/$1.wav" gain "$4"
}
stroke a 3400 190 0
stroke b 2900 170 -2
stroke c 3800 210 -1
stroke s 2300 120 1 # the space bar: duller and heavier

# Stroke and the pause after it, in seconds; the uneven rhythm is that of someone typing.
sequence=(
  a 0.11 b 0.09 c 0.14 a 0.08 b 0.12 c 0.10 s 0.21
  b 0.09 a 0.13 c 0.08 b 0.11 a 0.16
)
parts=()
for ((i = 0; i < ${#sequence[@]}; i += 2)); do
  part="$work/part$i.wav"
  "$sox" -R "$work/${sequence[i]}.wav" "$part" pad 0 "${sequence[i + 1]}"
  parts+=("$part")
done
"$sox" -R "${parts[@]}" "$work/typing.wav" gain -n -3

"$lame" --quiet -m m -b 96 "$work/typing.wav" "$work/typing.mp3"
mv -f "$work/typing.mp3" "$out"
