#!/usr/bin/env bash
# The program's manners on the command line: errors with status and one clear line, help per
# command, options on either side of the command word, the log a player sees, one version.
#   tests/app/cli.sh build/tidewater
set -uo pipefail
bin=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TIDEWATER_HOME="$tmp/home"
unset TIDEWATER_ASSETS
cd "$root"
fails=0
passes=0
check() {  # NAME CONDITION-COMMAND...
    local name=$1
    shift
    if "$@"; then passes=$((passes + 1)); else echo "FAIL: $name" >&2; fails=$((fails + 1)); fi
}
# run ARGS...: sets rc, out, err
run() {
    "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    rc=$?
    out=$(cat "$tmp/out")
    err=$(cat "$tmp/err")
}
has() { grep -qF -- "$2" <<<"$1"; }
lines() { [ -z "$1" ] && echo 0 || wc -l <<<"$1"; }

# No assets: the folders tried and status 1, never an empty world. A copy of the program away
# from the source tree, run from an empty folder, finds none.
mkdir -p "$tmp/alone/bin" "$tmp/empty"
cp "$bin" "$tmp/alone/bin/tidewater"
run env -C "$tmp/empty" "$tmp/alone/bin/tidewater" run --headless --frames 3
check "no assets: status 1" [ "$rc" = 1 ]
check "no assets: names the folders tried" has "$err" "$tmp/empty/assets"
check "no assets: names the installed folder" has "$err" "$tmp/alone/share/tidewater"
run "$bin" run --headless --frames 3 --assets "$tmp/empty"
check "--assets without scenes: status 1" [ "$rc" = 1 ]
check "--assets without scenes: names it" has "$err" "$tmp/empty"

# play without a display: one line and status 1 (not an invisible game).
run env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$bin" play
check "play without display: status 1" [ "$rc" = 1 ]
check "play without display: one line" [ "$(lines "$err")" = 1 ]
check "play without display: says so" has "$err" "no display"
run env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999 timeout 60 "$bin" play
check "play with a dead display: status 1" [ "$rc" = 1 ]
check "play with a dead display: one line" [ "$(lines "$err")" = 1 ]

# The default log: warnings and errors only; info and debug on request; the game's own
# diagnostic lines are debug.
run "$bin" run --headless --frames 120
check "default log: quiet" [ -z "$err" ]
check "default log: the run's summary" has "$out" "ran 120 frames"
run "$bin" run --headless --frames 120 --log-level info
check "info: the scene load" has "$err" "[info] SceneManager: loaded scene 0"
check "info: no game diagnostics" bash -c '! grep -q "SoundsManager" "$0"' "$tmp/err"
run "$bin" run --headless --frames 120 --log-level debug
check "debug: the game's diagnostics" has "$err" "[debug] SoundsManager: Start Function"

# Help: per command, and the settings in the overview.
run "$bin" play --help
check "play --help: status 0" [ "$rc" = 0 ]
check "play --help: its options" has "$out" "--screensize"
check "play --help: not run's" bash -c '! grep -q -- "--replay" "$0"' "$tmp/out"
run "$bin" --help run
check "--help run: run's options" has "$out" "--replay"
run "$bin" --help
check "--help: lists the commands" has "$out" "scenario"
check "--help: lists the settings" has "$out" "ads_fill"
check "--help: lists the settings' defaults" has "$out" "banner_ad_unit"
for craft in "jet ski" "turret" "diver" "motorbike" "first-person"; do
    check "--help: names the $craft" has "$out" "$craft"
done

# Options before or after the command word.
run "$bin" --frames 3 --log-level warning run --headless
check "options before the command: status 0" [ "$rc" = 0 ]
check "options before the command: taken" has "$out" "ran 3 frames"
run "$bin" run --headless --frames 3
check "options after the command" has "$out" "ran 3 frames"
run "$bin" frobnicate
check "unknown command: status 2" [ "$rc" = 2 ]

# An unknown --set name is a usage error listing the known ones.
run "$bin" run --headless --frames 3 --set ads_fil=none
check "unknown --set: status 2" [ "$rc" = 2 ]
check "unknown --set: names it" has "$err" '"ads_fil"'
check "unknown --set: lists the known" has "$err" "ads_fill"
run "$bin" run --headless --frames 3 --set ads_fill=none
check "known --set: status 0" [ "$rc" = 0 ]

# --set values are checked as the names are: a bad one is a usage error naming what it may be.
# Each row: NAME=VALUE, then the status and what stderr names ("" for an accepted value).
while IFS='|' read -r setting want words; do
    run "$bin" run --headless --frames 3 --set "$setting"
    check "--set $setting: status $want" [ "$rc" = "$want" ]
    [ -n "$words" ] && check "--set $setting: names the allowed values" has "$err" "expects $words, got"
done <<'EOF_CASES'
render_scale=7|2|auto, or a fraction from 0.25 to 1
render_scale=0.1|2|auto, or a fraction from 0.25 to 1
render_scale=auto|0|
render_scale=0.5|0|
frame_budget_ms=-3|2|milliseconds above 0
frame_budget_ms=abc|2|milliseconds above 0
frame_budget_ms=16|0|
analytics_initialize_on_startup=maybe|2|true or false
analytics_initialize_on_startup=false|0|
network=moon|2|online, wifi, carrier or offline
network=offline|0|
ads_fill=some|2|all or none
ads_reward=maybe|2|complete or close
ads_latency=soon|2|seconds from 0, or frames as "30f"
ads_latency=30f|0|
ads_show_seconds=-1|2|seconds from 0
application_identifier=com.example.other|0|
EOF_CASES
# The network values the error names are those --help lists.
run "$bin" --help
help_network=$(grep -E '^  network ' <<<"$out" | sed -E 's/^  network +//; s/ \(simulated\).*//')
run "$bin" run --headless --frames 3 --set network=moon
check "network's message lists --help's values ($help_network)" has "$err" "expects $help_network, got"
run env TIDEWATER_NETWORK=moon "$bin" run --headless --frames 3
check "TIDEWATER_NETWORK's warning lists --help's values" has "$err" "network must be $help_network, not"

# Numbers in messages as a person writes them; one file is "1 file".
run "$bin" run --headless --seconds -1
check "--seconds out of range: status 2" [ "$rc" = 2 ]
check "--seconds out of range: plain numbers" has "$err" "--seconds must be between 0 and 10000000, got -1"
printf '{ "objects": [ { "name": "a",, } ] }\n' >"$tmp/broken.json"
run "$bin" validate "$tmp/broken.json"
check "validate one file: status 1" [ "$rc" = 1 ]
check "validate one file: singular" has "$out" "1 file checked, 1 with errors"
# A JSON error names the file, the place and the reason, without the library's own tag.
check "JSON error: the file and the place" has "$err" "$tmp/broken.json:/: not valid JSON: parse error at line 1, column"
check "JSON error: the reason" has "$err" "syntax error while parsing object key"
check "JSON error: no library tag" bash -c '! grep -qF "[json.exception" "$0"' "$tmp/err"
mkdir -p "$tmp/torn"
printf '{"values": {,}}' >"$tmp/torn/prefs.json"
run env TIDEWATER_HOME="$tmp/torn" "$bin" run --headless --frames 3
check "unreadable prefs.json: the place and the reason" has "$err" "(not valid JSON: parse error at line 1, column 13: syntax error"
check "unreadable prefs.json: no library tag" bash -c '! grep -qF "[json.exception" "$0"' "$tmp/err"

# run without a length runs the 10 s its help states.
run "$bin" run --help
check "run --help: the default length" has "$out" "(default: 10 seconds)"
run "$bin" run --headless
check "run: 10 s by default" has "$out" "ran 600 frames (10.00 s of game time)"

# autoplay: a line as each stage begins, then the outcome; the player's data folder is never
# touched unless --data-dir names one, and then what the levels store stays there.
run env TIDEWATER_HOME="$tmp/home-autoplay" "$bin" autoplay --level 1 --stages
check "autoplay --stages: status 0" [ "$rc" = 0 ]
check "autoplay --stages: the first stage" has "$out" "level 1, stage 1 of"
check "autoplay --stages: the outcome" has "$out" "level 1: complete in"
check "autoplay without --data-dir: the player's data untouched" [ ! -e "$tmp/home-autoplay" ]
run env TIDEWATER_HOME="$tmp/home-autoplay" "$bin" autoplay --level 1 --data-dir "$tmp/played"
check "autoplay --data-dir: status 0" [ "$rc" = 0 ]
check "autoplay --data-dir: level 1's completion unlocked level 2 there" \
    bash -c 'grep -A1 "\"LEVEL_2_LOCKED\"" "$0" | grep -q "\"int\": 0"' "$tmp/played/prefs.json"
check "autoplay --data-dir: the player's data untouched" [ ! -e "$tmp/home-autoplay" ]
# The campaign starts from a fresh installation: a folder with progress in it is refused.
run "$bin" autoplay --campaign --data-dir "$tmp/played"
check "autoplay --campaign on used data: status 2" [ "$rc" = 2 ]
check "autoplay --campaign on used data: says why" has "$err" "starts from a fresh installation"

# One version: --version and the main menu's text.
run "$bin" --version
version=${out#tidewater }
check "--version" [ -n "$version" ]
printf 'scene 0\nexpect text Version "v%s"\n' "$version" >"$tmp/version.scenario"
run "$bin" scenario "$tmp/version.scenario"
check "the menu shows the version of --version ($version): $out" [ "$rc" = 0 ]

echo "$passes passed, $fails failed"
[ "$fails" = 0 ]
