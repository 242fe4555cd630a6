#!/usr/bin/env bash
# Progress end to end with the real program, from an empty data folder: the bot starts Level1
# from the menu, wins and goes home; the four files hold the run's outcome; a later launch (the
# clock 17 minutes on) shows it and has refilled energy; the menu then starts the level reached.
set -uo pipefail
game="$1"
probe="$2"
work="$3"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
data="$work/data"

"$game" --headless --autoplay --scene MainMenu --runs 1 --seed 5 --now 2025-03-14T09:00:00Z \
  --data-dir "$data" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "the bot's session exited $?: $(tail -n 3 "$work/err.txt")"
gold=$(sed -n 's/^run 1\/1 (Level1): won in .*, gold \([0-9]*\), .*$/\1/p' "$work/out.txt")
[ -n "$gold" ] || fail "the bot did not win Level1 from the menu: $(cat "$work/out.txt")"
[ "$(cat "$data/EconomyManager")" = "{\"totalCoin\":$gold}" ] ||
  fail "coins are not the run's gold $gold: $(cat "$data/EconomyManager")"
# The map opens on the level reached, and selects it.
[ "$(cat "$data/LevelManager")" = '{"level":2,"currentLevel":2}' ] ||
  fail "level 2 is not reached: $(cat "$data/LevelManager")"
grep -q '"currEnergy":15,"lastFillDateBinaryString":"-[0-9]*"}$' "$data/EnergyManager" ||
  fail "the play did not cost 5 energy: $(cat "$data/EnergyManager")"
grep -q '"materialNames":\["Weapon_Rune_","Belt_Rune_","Helmet_Rune_","Ring_Rune_"\]' \
  "$data/InventoryManager" || fail "the runes are not stored: $(cat "$data/InventoryManager")"
grep -q '"equippedItemList":\[{"id":1,"itemBase":{"instanceID":0},"itemBaseName":"Torch"' \
  "$data/InventoryManager" || fail "the torch is not equipped: $(cat "$data/InventoryManager")"
grep -q '"PlayBtn"' "$data/preferences.json" || fail "the first play is not remembered"

# Items the run dropped are kept beside the torch, each under a new id.
owned=$(python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print(len(d["itemList"]) + len(d["equippedItemList"]), d["lastID"])' "$data/InventoryManager") ||
  fail "the inventory file is not JSON: $(cat "$data/InventoryManager")"
read -r count lastid <<<"$owned"
[ "$count" = "$lastid" ] ||
  fail "$count items owned but the last id is $lastid: $(cat "$data/InventoryManager")"

# 17 minutes after the play: three periods of 300 s have passed.
"$game" --headless --scene MainMenu --frames 2 --now 2025-03-14T09:17:00Z --data-dir "$data" \
  --dump "$work/menu.json" >/dev/null 2>"$work/err2.txt" || fail "the relaunch exited $?"
"$probe" "$work/menu.json" ProgressManagers >"$work/managers.txt" ||
  fail "the menu has no progress managers"
for want in "EconomyManager.totalCoin=$gold" "LevelManager.level=2" "LevelManager.currentLevel=2" \
  "EnergyManager.currEnergy=18" "EnergyManager.isEnergyFilled=false" \
  "InventoryManager.lastID=$lastid"; do
  grep -qx "$want" "$work/managers.txt" || fail "relaunch: wanted $want in $(cat "$work/managers.txt")"
done
grep -q '^InventoryManager.equipedDict=.*"id":1,"itemBaseName":"Torch"' "$work/managers.txt" ||
  fail "relaunch: the torch is not equipped: $(cat "$work/managers.txt")"
[ ! -s "$work/err2.txt" ] || fail "the relaunch logged: $(cat "$work/err2.txt")"

# Level 2's marker on the map, then play in its detail.
cat >"$work/play.json" <<'J'
[{"wait": 0.5}, {"click": "LevelButton2"}, {"wait": 0.3}, {"click": "PlayButton"}, {"wait": 0.5}]
J
"$game" --headless --scene MainMenu --now 2025-03-14T09:18:00Z --data-dir "$data" \
  --script "$work/play.json" --dump "$work/level.json" >/dev/null 2>"$work/err3.txt" ||
  fail "the play session exited $?: $(tail -n 3 "$work/err3.txt")"
[ "$("$probe" "$work/level.json" | sed -n 's/^scene=//p')" = "Level2" ] ||
  fail "the menu did not start Level2"
grep -q '"currentLevel": 2' "$work/level.json" || fail "the transfer record does not name level 2"
grep -q '"currEnergy":13' "$data/EnergyManager" || fail "the second play did not cost 5 energy"

checks_end "progress end to end"
