#!/usr/bin/env bash
# The command line as a user meets it: help, bad flags, headless runs and their dumps.
set -uo pipefail
game="$1"
work="$2"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start

# Bad usage: status 2 and exactly one line on stderr.
expect_usage_error() {
  local out
  out=$("$game" "$@" 2>&1 >/dev/null)
  local status=$?
  [ "$status" -eq 2 ] || fail "'$*' exited $status, wanted 2"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "'$*' printed more than one line: $out"
  [ -n "$out" ] || fail "'$*' printed nothing"
}
expect_usage_error --bogus
expect_usage_error --frames
expect_usage_error --frames 0 --headless
expect_usage_error --frames ten --headless
expect_usage_error --seed 99999999999 --headless
expect_usage_error --script "$work/session.txt" --headless
expect_usage_error --headless --screenshot "$work/x.png"
expect_usage_error --headless --scene NoSuchScene --data-dir "$work/data"

# Help names every flag.
help=$("$game" --help) || fail "--help failed"
for flag in --headless --frames --scene --data-dir --seed --screenshot --dump --script; do
  grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done

# A headless run of a given length dumps the scene it started on.
if "$game" --headless --scene Sandbox --frames 12 --seed 7 --data-dir "$work/data" --dump "$work/dump.json"; then
  grep -q '"frame": 12' "$work/dump.json" || fail "dump is not of frame 12"
  grep -q '"name": "Sandbox"' "$work/dump.json" || fail "dump is not of the Sandbox"
  [ -d "$work/data" ] || fail "the data folder was not created"
else
  fail "headless run failed"
fi

# The same seed gives the same run.
"$game" --headless --scene Sandbox --frames 12 --seed 7 --data-dir "$work/data" --dump "$work/dump2.json" &&
  cmp -s "$work/dump.json" "$work/dump2.json" || fail "two runs with one seed differ"

# Without a display the window says so in one line and points at --headless.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$game" --frames 1 --data-dir "$work/data" 2>&1)
status=$?
if grep -q "without a window" <<<"$out"; then
  [ "$status" -eq 1 ] || fail "no display: exited $status, wanted 1"
  grep -q -- "--headless" <<<"$out" || fail "no display: no hint at --headless: $out"
fi

checks_end "command line"
