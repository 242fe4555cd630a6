#!/usr/bin/env bash
# A windowed run interrupted by SIGTERM or SIGINT ends as a closed window does: its quit steps
# run (the dump is written, the progress files are saved) and the status says it was cut short.
set -uo pipefail
game="$1"
work="$2"
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.sh"
checks_start
xvfb_setup "window signal test" dummy

# Inside one X server: start the game on a script that says when the menu has been drawn for
# half a second and then waits for ever, send the signal, report the status it exited with.
cat >"$work/interrupt.sh" <<'SH'
#!/usr/bin/env bash
game="$1" signal="$2" data="$3" dump="$4" log="$5"
ready="$dump.ready"
printf '[{"wait": 0.5}, {"dump": "%s"}, {"wait": 3600}]' "$ready" >"$dump.script.json"
"$game" --scene MainMenu --data-dir "$data" --script "$dump.script.json" --dump "$dump" \
  2>"$log" &
pid=$!
for _ in $(seq 600); do
  { [ -s "$ready" ] || ! kill -0 "$pid" 2>/dev/null; } && break
  sleep 0.1
done
kill "-$signal" "$pid"
wait "$pid"
echo $?
SH

for row in "TERM 143" "INT 130"; do
  read -r signal wanted <<<"$row"
  data="$work/data_$signal"
  dump="$work/dump_$signal.json"
  log="$work/log_$signal.txt"
  status=$(timeout 120 xvfb-run -a -s "-screen 0 1080x1920x24" \
    bash "$work/interrupt.sh" "$game" "$signal" "$data" "$dump" "$log")
  if [ "$status" != "$wanted" ]; then
    fail "SIG$signal: exited '$status', wanted $wanted: $(tail -n 5 "$log")"
  fi
  if ! grep -q '"name": "MainMenu"' "$dump" 2>/dev/null; then
    fail "SIG$signal: the quit steps wrote no dump"
  fi
  if [ ! -s "$data/EnergyManager" ]; then
    fail "SIG$signal: the progress was not saved: $(ls "$data")"
  fi
done
checks_end "window signals"
