# Sourced by the shell tests, after they have read their arguments into $game, $work (and
# $probe where they use it).
#   checks_start         empties the work folder and starts the count of failed checks
#   fail MESSAGE...      reports one failed check and counts it
#   checks_end NAME      prints NAME's verdict and exits 1 when any check failed (a bare count as
#                        the status would read 256 failures as success)
#   xvfb_setup NAME DRV  makes sure Xvfb is at hand and chooses Mesa's software GL and the SDL
#                        audio driver DRV for the windows the test opens

checks_start() {
  rm -rf "$work"
  mkdir -p "$work"
  failures=0
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

checks_end() {
  if [ "$failures" -eq 0 ]; then
    echo "$1: all checks passed"
    exit 0
  fi
  echo "$1: $failures checks failed" >&2
  exit 1
}

xvfb_setup() {
  if ! command -v xvfb-run >/dev/null; then
    echo "$1: xvfb-run is missing (scripts/bootstrap installs xvfb and xauth)" >&2
    exit 1
  fi
  export LIBGL_ALWAYS_SOFTWARE=1
  export SDL_AUDIODRIVER="$2"
}
