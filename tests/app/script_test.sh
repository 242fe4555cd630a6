#!/usr/bin/env bash
# Scripted sessions as the command line runs them: a walk and a pause in Level1 checked
# through the dumps, a step naming a missing element (status 1), a malformed file (status 2).
set -uo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
# The value of KEY in the probe's lines for OBJECT of dump FILE.
field() {
  "$probe" "$1" "$2" | sed -n "s/^$3=//p" | head -n 1
}
# Whether a > b for decimal numbers.
greater() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'
}

# Walk up for a second, let go, pause, resume. The hero starts at z = -7 and walks 4 units a
# second; paused, nothing moves.
cat >"$work/walk.json" <<EOF
[
  {"wait": 0.5},
  {"expect": "GoldText", "text": "0"},
  {"expect": "SkillPanel", "active": false},
  {"hold": [0, 1], "seconds": 1.0},
  {"dump": "$work/walking.json"},
  {"release": true},
  {"wait": 0.5},
  {"click": "PauseButton"},
  {"wait": 0.5},
  {"dump": "$work/paused.json"},
  {"click": "PauseButton"},
  {"wait": 0.25},
  {"dump": "$work/resumed.json"}
]
EOF
if "$game" --headless --scene Level1 --seed 3 --data-dir "$work/data" --script "$work/walk.json" \
  --dump "$work/end.json" 2>"$work/walk.err"; then
  [ "$(field "$work/walking.json" Hero CharControl.isWalking)" = "true" ] ||
    fail "the hero is not walking while the stick is held"
  [ "$(field "$work/walking.json" Joystick Joystick.vertical)" = "1.0" ] ||
    fail "the stick does not read straight up: $(field "$work/walking.json" Joystick Joystick.vertical)"
  z=$(field "$work/paused.json" Hero position | awk '{print $3}')
  greater "$z" -4.5 || fail "the hero did not walk up (z = $z)"
  greater -2.0 "$z" || fail "the hero walked too far (z = $z)"
  [ "$(field "$work/paused.json" Hero CharControl.isWalking)" = "false" ] ||
    fail "the hero still walks after the release"
  [ "$("$probe" "$work/paused.json" | sed -n 's/^scene=//p')" = "Level1" ] ||
    fail "the dump is not of Level1"
  [ "$("$probe" "$work/paused.json" | sed -n 's/^timeScale=//p')" = "0.0" ] ||
    fail "the pause button did not stop the clock"
  [ "$(field "$work/paused.json" InGamePanel InGamePanel.gamePaused)" = "true" ] ||
    fail "the panel does not know it paused"
  [ "$("$probe" "$work/resumed.json" | sed -n 's/^timeScale=//p')" = "1.0" ] ||
    fail "the second press did not resume"
  [ "$(field "$work/resumed.json" Hero position)" = "$(field "$work/paused.json" Hero position)" ] ||
    fail "the hero moved while standing"
  [ -s "$work/end.json" ] || fail "--dump wrote nothing at the end of the session"
else
  fail "the Level1 session failed: $(cat "$work/walk.err")"
fi

# A step naming a missing element: status 1 and one line naming the step.
cat >"$work/missing.json" <<'EOF'
[{"wait": 0.2}, {"click": "NoSuchButton"}, {"wait": 5}]
EOF
out=$("$game" --headless --scene Level1 --data-dir "$work/data" --script "$work/missing.json" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "a missing element exited $status, wanted 1"
grep -q "missing.json: step 2 (click): no UI element named 'NoSuchButton'" <<<"$out" ||
  fail "no clear message for the missing element: $out"

# A malformed file: status 2 before anything runs, naming the file, the step and the reason.
cat >"$work/bad.json" <<'EOF'
[{"wait": 0.2}, {"hold": [0, 3], "seconds": 1}]
EOF
out=$("$game" --headless --scene Level1 --data-dir "$work/data" --script "$work/bad.json" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a malformed script exited $status, wanted 2"
grep -q "bad.json: step 2: 'hold' wants \[x, y\]" <<<"$out" ||
  fail "no clear message for the malformed script: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "the malformed script printed more than a line: $out"

checks_end "scripted sessions"
