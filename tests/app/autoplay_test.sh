#!/usr/bin/env bash
# The bot from the command line: a seed gives the same runs twice (lines and end state), runs
# at the frame cap are reported as such and the level is built again for the next run, and a
# whole run ends on the result panel's button.
set -uo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start

# Two short capped runs, twice, each call with a fresh data folder.
for take in 1 2; do
  "$game" --headless --autoplay --scene Level1 --runs 2 --seed 42 --frames 900 \
    --data-dir "$work/data$take" --dump "$work/dump$take.json" >"$work/out$take.txt" \
    2>"$work/err$take.txt" || fail "capped autoplay (take $take) exited $?: $(tail -n 3 "$work/err$take.txt")"
done
cmp -s "$work/out1.txt" "$work/out2.txt" ||
  fail "one seed gave two different reports: $(diff "$work/out1.txt" "$work/out2.txt" | head -n 6)"
cmp -s "$work/dump1.json" "$work/dump2.json" || fail "one seed gave two different end states"
[ "$(wc -l <"$work/out1.txt")" -eq 3 ] || fail "wanted two run lines and a summary: $(cat "$work/out1.txt")"
grep -q "^run 1/2: lost at the time cap (15.0 s); rooms cleared [0-9]*, kills [0-9]*, gold [0-9]*, damage taken [0-9]*$" \
  "$work/out1.txt" || fail "no capped line for run 1: $(cat "$work/out1.txt")"
grep -q "^run 2/2: lost at the time cap (15.0 s)" "$work/out1.txt" ||
  fail "no capped line for run 2 (was the level built again?): $(cat "$work/out1.txt")"
grep -q "^Level1: 2 runs, 0 won (0.0 %), 2 lost (2 at the time cap); per run: 15.0 s" "$work/out1.txt" ||
  fail "no summary: $(cat "$work/out1.txt")"
# The session ends on the level the last run was played in.
[ "$("$probe" "$work/dump1.json" | sed -n 's/^scene=//p')" = "Level1" ] || fail "the end state is not Level1"

# A whole run: it ends on the result panel's button, not on the cap.
"$game" --headless --autoplay --scene Level1 --runs 1 --seed 7 --data-dir "$work/data3" \
  >"$work/whole.txt" 2>"$work/whole.err" || fail "a whole run exited $?"
grep -Eq "^run 1/1: (won|lost) in [0-9.]+ s; rooms cleared [0-9]+, kills [0-9]+, gold [0-9]+, damage taken [0-9]+$" \
  "$work/whole.txt" || fail "the whole run did not end on the result panel: $(cat "$work/whole.txt")"

# From the menu: six short runs of the reached level; the four plays of a full bar leave no
# energy, so before each further play the bot rests the simulated clock until the menu has
# refilled five units.
"$game" --headless --autoplay --scene MainMenu --runs 6 --seed 3 --frames 300 \
  --data-dir "$work/menu" >"$work/menu.txt" 2>"$work/menu.err" || fail "the menu session exited $?"
[ "$(grep -c '^run [1-6]/6 (Level1): lost at the time cap (5.0 s)' "$work/menu.txt")" -eq 6 ] ||
  fail "wanted six capped Level1 runs from the menu: $(cat "$work/menu.txt")"
[ "$(sed -n '5p;7p' "$work/menu.txt" | grep -c '^energy 0/5: resting 0:2[0-9]:[0-9][0-9] on the clock$')" -eq 2 ] ||
  fail "no rest for energy before runs 5 and 6: $(cat "$work/menu.txt")"
grep -q '^MainMenu: 6 runs, .*; level reached 1 -> 1, played Level1 x6; 2 waits for energy' \
  "$work/menu.txt" || fail "no menu summary: $(cat "$work/menu.txt")"
grep -q '"currEnergy":0,' "$work/menu/EnergyManager" ||
  fail "six plays on 20 energy and one rest leave 0: $(cat "$work/menu/EnergyManager")"

checks_end "autoplay"
