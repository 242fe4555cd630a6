#!/usr/bin/env bash
# Runs the game in a window under Xvfb with Mesa's software GL, takes a screenshot of the
# Sandbox after 30 frames and checks it: the window's size, the floor at the centre, and the
# title label's light pixels over the dark HUD.
set -euo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
xvfb_setup "window test" dummy
xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$game" --scene Sandbox --frames 30 --screenshot "$work/out.png" --data-dir "$work/data"
test -s "$work/out.png"
# Floor: the yard's mint green, lit from above. Title: "SANDBOX" in white near the top.
"$probe" "$work/out.png" \
  --size 540 960 \
  --pixel 270 480 140 205 184 24 \
  --count 140 105 400 160 250 250 250 30 400 \
  --count 140 105 400 160 43 52 80 20 400
# On a machine without a sound card the audio probe says so in one line; ALSA's own noise stays
# out of the terminal.
if [ ! -e /dev/snd/pcmC0D0p ]; then
  out=$(SDL_AUDIODRIVER=alsa xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --scene Sandbox --frames 3 --data-dir "$work/data" 2>&1)
  if grep -q "ALSA lib" <<<"$out"; then
    echo "window test: ALSA noise reached the terminal: $out" >&2
    exit 1
  fi
fi
