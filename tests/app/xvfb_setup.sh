# Sourced by the tests that open a window: `xvfb_setup NAME AUDIO_DRIVER` empties the work
# folder in $work, makes sure Xvfb is at hand and chooses Mesa's software GL and the given SDL
# audio driver. NAME starts the message when xvfb-run is missing.
xvfb_setup() {
  rm -rf "$work"
  mkdir -p "$work"
  if ! command -v xvfb-run >/dev/null; then
    echo "$1: xvfb-run is missing (scripts/bootstrap installs xvfb and xauth)" >&2
    exit 1
  fi
  export LIBGL_ALWAYS_SOFTWARE=1
  export SDL_AUDIODRIVER="$2"
}
