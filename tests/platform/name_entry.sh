#!/usr/bin/env bash
# Types a player name into the name entry of the ranking board in the real window (xdotool:
# a click on the field, the letters, a click on PLAY) and checks that the name was stored and
# the gameplay scene started:
#   tests/platform/name_entry.sh [build/tidewater]
# Without a display it starts itself under xvfb-run.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$root/build/tidewater}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$bin"
fi
for tool in xdotool timeout; do
    command -v "$tool" >/dev/null || { echo "name_entry: $tool is missing" >&2; exit 1; }
done
out=$(mktemp -d)
data="$out/data"
log="$out/game.log"
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root"

timeout 300 "$bin" play --scene RankingBoard --data-dir "$data" --log-level info 2>"$log" >/dev/null &
game=$!
cleanup() {
    kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    rm -rf "$out"
    return 0
}
trap cleanup EXIT

win=$(timeout 120 xdotool search --sync --name '^Tidewater' | head -n 1) || true
[ -n "$win" ] || { echo "name_entry: the game window never appeared" >&2; tail -n 20 "$log" >&2; exit 1; }
xdotool windowfocus --sync "$win"
# Wait for the board to be up.
for _ in $(seq 1 600); do grep -q 'loaded scene 8' "$log" && break; sleep 0.1; done
sleep 1

# The field (the entry card's middle) and the PLAY button below it, in window pixels.
xdotool mousemove --window "$win" 960 370 click 1
sleep 0.5
xdotool type --delay 120 "Marina"
sleep 0.5
xdotool mousemove --window "$win" 960 490 click 1

for _ in $(seq 1 1200); do grep -q 'loaded scene 2' "$log" && break; sleep 0.1; done
grep -q 'loaded scene 2' "$log" || { echo "name_entry: the gameplay scene did not start" >&2; tail -n 20 "$log" >&2; exit 1; }
sleep 0.5
grep -q '"USER_NAME"' "$data/prefs.json" && grep -q '"Marina"' "$data/prefs.json" ||
    { echo "name_entry: the name was not stored:" >&2; cat "$data/prefs.json" >&2; exit 1; }
echo "name_entry: typed, stored and started"
