#!/usr/bin/env bash
# Bad input of every kind, as a hostile or careless user gives it: each row is the input, the
# exit status wanted and a fragment the one error line must hold. Nothing may crash or hang.
set -uo pipefail
game="$1"
work="$2"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start

# Inputs the rows use.
python3 - "$work" <<'PY'
import sys
w = sys.argv[1]
open(w + "/deep.json", "w").write("[" * 50000 + "]" * 50000)
open(w + "/huge_value.json", "w").write('[{"wait": "' + "x" * 600000 + '"}]')
open(w + "/garbage.json", "w").write("{not json")
PY
mkdir -p "$work/script_folder"

# name | status | fragment | arguments...
row() {
  local name="$1" status="$2" fragment="$3"
  shift 3
  local out
  out=$(timeout 60 "$game" "$@" 2>&1 >/dev/null)
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exited $got, wanted $status: ${out:0:300}"
  grep -qF -- "$fragment" <<<"$out" || fail "$name: no '$fragment' in: ${out:0:300}"
  local longest
  longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' <<<"$out")
  [ "$longest" -le 400 ] || fail "$name: a line of $longest characters"
}

d="$work/data"
# Scripts.
row "script nested 50,000 deep" 2 "nested deeper than 64" --headless --data-dir "$d" --script "$work/deep.json"
row "script with a 600 KB value" 2 "characters shown" --headless --data-dir "$d" --script "$work/huge_value.json"
row "script that is not JSON" 2 "not valid JSON" --headless --data-dir "$d" --script "$work/garbage.json"
row "folder as script" 2 "it is a folder, not a file" --headless --data-dir "$d" --script "$work/script_folder"
row "endless stream as script" 2 "not a regular file" --headless --data-dir "$d" --script /dev/zero
row "missing script" 2 "No such file or directory" --headless --data-dir "$d" --script "$work/none.json"
# Flags.
row "unknown scene lists the scenes" 2 "the scenes are: " --headless --data-dir "$d" --scene NoSuchScene
row "unknown flag" 2 "--bogus" --bogus
# Data folder.
touch "$work/plainfile"
row "data folder is a file" 2 "cannot use data folder" --headless --frames 1 --data-dir "$work/plainfile"

# A dump that cannot be written says why.
row "dump into a missing folder" 1 "Could not write the dump to '$work/no/such/dump.json': No such file" --headless --scene Sandbox --frames 1 --data-dir "$d" --dump "$work/no/such/dump.json"

# Help names the scenes.
"$game" --help | grep -q "^Scenes: .*MainMenu" || fail "--help does not list the scenes"

# A second copy on one data folder says it is in use and exits 1; the first is not disturbed.
"$game" --headless --scene Sandbox --data-dir "$work/shared" 2>/dev/null &
first=$!
for _ in $(seq 100); do
  [ -e "$work/shared/.lock" ] && break
  sleep 0.1
done
sleep 0.5
row "data folder in use" 1 "is in use by another running copy of the game" --headless --frames 1 --data-dir "$work/shared"
# Interrupted runs say so in their status, after their quit steps.
kill -TERM "$first"
wait "$first"
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM: exited $status, wanted 143"
"$game" --headless --scene Sandbox --data-dir "$work/shared" 2>/dev/null &
first=$!
sleep 1
kill -INT "$first"
wait "$first"
status=$?
[ "$status" -eq 130 ] || fail "SIGINT: exited $status, wanted 130"

# A bare headless menu says what it waits for.
out=$(timeout 3 "$game" --headless --data-dir "$work/bare" 2>&1 >/dev/null)
grep -q "nothing will happen until it is interrupted" <<<"$out" || fail "bare --headless is silent: $out"

# Preferences: a 200 GB sparse file does not stop a start and is kept aside, not overwritten.
mkdir -p "$work/prefs"
truncate -s 200G "$work/prefs/preferences.json"
out=$(timeout 60 "$game" --headless --scene Sandbox --frames 2 --data-dir "$work/prefs" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 0 ] || fail "huge preferences: exited $status: $out"
grep -q "kept as 'preferences.json.bad'" <<<"$out" || fail "huge preferences: no line: $out"
[ "$(stat -c %s "$work/prefs/preferences.json.bad" 2>/dev/null)" = "214748364800" ] ||
  fail "huge preferences: not kept aside whole"
rm -f "$work/prefs/preferences.json.bad"

# The game's own data: found next to the executable, in an installed share folder, or where
# --content-dir says; a broken or missing folder gives its cause first, once.
source_data="$(dirname "$0")/../../content/data"
mkdir -p "$work/side" "$work/inst/bin" "$work/inst/share/onethumb"
cp "$game" "$work/side/onethumb"
cp "$game" "$work/inst/bin/onethumb"
cp -r "$source_data" "$work/side/data"
cp -r "$source_data" "$work/inst/share/onethumb/data"
rm "$work/side/data/items.json" "$work/inst/share/onethumb/data/items.json"
game_was="$game"
game="$work/side/onethumb"
row "data next to the executable" 1 "items.json: cannot be read in the data folder '$work/side/data': No such file" --headless --frames 1 --data-dir "$d"
game="$work/inst/bin/onethumb"
row "data in the installed share folder" 1 "share/onethumb/data': No such file" --headless --frames 1 --data-dir "$d"
game="$game_was"
row "missing content folder" 1 "the data folder '$work/nowhere' does not exist" --headless --frames 1 --data-dir "$d" --content-dir "$work/nowhere"
out=$("$game" --headless --frames 1 --data-dir "$d" --content-dir "$work/nowhere" 2>&1 >/dev/null)
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "missing content folder: more than its one line: $out"
row "--content-dir is used" 1 "cannot be read in the data folder '$work/side/data'" --headless --frames 1 --data-dir "$d" --content-dir "$work/side/data/"

checks_end "bad input"
