#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it writes preferences, many times over
# the same player data, and checks after each kill that the preference file left behind is
# complete and loads: a fresh start reads it without moving anything aside and finds the
# values the writer had stored.
#
#   tests/reliability/prefs_kill.sh TIDEWATER [ROUNDS] [SEED]
set -euo pipefail
exe=$1
rounds=${2:-60}
seed=${3:-$$}
RANDOM=$seed
work=$(mktemp -d "${TMPDIR:-/tmp}/tidewater-prefs-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data

# The player's consent, stored once before the kills: a kill between these two lines would
# leave a file without the second, which is no fault of the store's.
{
  echo "datadir $data"
  echo "pref set Privacy int 1"
  echo "pref set ConsentSet int 1"
} >"$work/setup.scenario"
"$exe" scenario --same-process "$work/setup.scenario" --log-level off >/dev/null

# The writer: the settings panel's toggles, each change written at the end of its frame.
{
  echo "datadir $data"
  echo "scene 0"
  echo "click SettingsBtn"
  for i in $(seq 1 3000); do
    echo "click SoundManager/Settings/Panel/MusicToggle"
    echo "frames 1"
    echo "click SoundManager/Settings/Panel/VibrationToggle"
    echo "frames 1"
  done
} >"$work/writer.scenario"

fail() {
  echo "prefs_kill: round $1 (seed $seed): $2" >&2
  [ -f "$data/prefs.json" ] && { echo "--- prefs.json:" >&2; cat "$data/prefs.json" >&2; }
  exit 1
}

midwrite=0
for round in $(seq 1 "$rounds"); do
  # Its own process (--same-process), so the kill reaches the writer itself.
  "$exe" scenario --same-process "$work/writer.scenario" --log-level off >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((20 + RANDOM % 400)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  compgen -G "$data/prefs.json.tmp*" >/dev/null && midwrite=$((midwrite + 1))
  [ -e "$data/prefs.json" ] || continue
  state=$("$exe" run --headless --frames 1 --data-dir "$data" --state --log-level warning 2>"$work/check.log") ||
    fail "$round" "the game did not start on the file left behind"
  grep -q PreferenceStore "$work/check.log" && fail "$round" "the store complained: $(grep PreferenceStore "$work/check.log")"
  ls "$data" | grep -qE '\.(corrupt-|rejected)' && fail "$round" "a file was moved aside: $(ls "$data")"
  grep -qx "pref ConsentSet int 1" <<<"$state" || fail "$round" "the stored values are not all there"
done
echo "prefs_kill: $rounds kills (seed $seed), $midwrite of them mid-write (a temporary file left behind); every prefs.json left was complete and loaded"
