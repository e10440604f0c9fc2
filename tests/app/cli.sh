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

# One version: --version and the main menu's text.
run "$bin" --version
version=${out#tidewater }
check "--version" [ -n "$version" ]
printf 'scene 0\nexpect text Version "v%s"\n' "$version" >"$tmp/version.scenario"
run "$bin" scenario "$tmp/version.scenario"
check "the menu shows the version of --version ($version): $out" [ "$rc" = 0 ]

echo "$passes passed, $fails failed"
[ "$fails" = 0 ]
