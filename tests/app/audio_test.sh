#!/usr/bin/env bash
# Listens to a level through SDL's disk audio driver: the bot plays Level1 in a window under
# Xvfb while the driver writes every mixed sample to a file. With music and effects on, the
# output is audible and never clips; with either one muted in the stored preferences the
# other is still heard; with both muted every sample is silence.
set -uo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
xvfb_setup "audio test" disk

# listen NAME MUSIC_MUTED SOUND_MUTED PROBE_ARGS...
listen() {
  local name="$1" music="$2" sound="$3"
  shift 3
  local data="$work/$name"
  mkdir -p "$data"
  printf '{\n  "MusicMuted": %s,\n  "SoundMuted": %s\n}\n' "$music" "$sound" > "$data/preferences.json"
  SDL_DISKAUDIOFILE="$work/$name.raw" xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --scene Level1 --autoplay --frames 150 --seed 3 --data-dir "$data" \
    > "$work/$name.log" 2>&1
  echo "$name: $("$probe" "$work/$name.raw" "$@" 2>&1 | head -1)"
  if ! "$probe" "$work/$name.raw" "$@" > /dev/null; then
    fail "$name"
  fi
}

listen all_on 0 0 --audible 0.01
listen music_only 0 1 --audible 0.005
listen effects_only 1 0 --audible 0.005
listen all_muted 1 1 --silent
checks_end "audio"
