#!/usr/bin/env bash
# The window as the player left it: F11 and Alt+Return toggle full screen, and the size and the
# full-screen choice are kept in the player's data folder (window.json) for the next run.
#   tests/platform/window_prefs.sh build/tidewater
# (Without a window manager the X server does not resize a full-screen window, so full screen
# is checked by what the game says and stores; the window's size by its geometry.)
set -uo pipefail
bin=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$bin"; fi
tmp=$(mktemp -d)
data="$tmp/data"
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root"
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    rm -rf "$tmp"
    return 0
}
trap cleanup EXIT
fail() {
    echo "window_prefs: $*" >&2
    [ -f "$data/window.json" ] && cat "$data/window.json" >&2
    [ -f "$tmp/game.log" ] && { echo "--- the game's log:" >&2; tail -n 20 "$tmp/game.log" >&2; }
    exit 1
}
start() {
    # Right after the last run went away in full screen, a slow X server can refuse the next
    # connection for a moment ("x11 not available"): a game that ends before its window shows
    # is started again, a few times.
    local i tries=0
    "$bin" play --data-dir "$data" --log-level info >"$tmp/game.log" 2>&1 &
    game=$!
    # A search can meet the last run's window as it goes away (BadWindow): ask again.
    win=
    for ((i = 0; i < 240; i++)); do
        win=$(xdotool search --name '^Tidewater' 2>/dev/null | head -n 1) || true
        if [ -n "$win" ] && xdotool getwindowgeometry "$win" >/dev/null 2>&1; then break; fi
        win=
        if ! kill -0 "$game" 2>/dev/null && ((tries < 5)); then
            tries=$((tries + 1))
            echo "window_prefs: the game ended before its window showed ($(tail -n 1 "$tmp/game.log")); again" >&2
            sleep 1
            "$bin" play --data-dir "$data" --log-level info >"$tmp/game.log" 2>&1 &
            game=$!
        fi
        sleep 0.5
    done
    [ -n "$win" ] || fail "the game window never appeared"
    xdotool windowfocus --sync "$win"
    sleep 2
}
stop() {
    kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    game=
}
size() { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'; }
# until_ CONDITION: until the shell condition holds, or fail after 60 s
until_() {
    local i
    for ((i = 0; i < 300; i++)); do eval "$1" && return 0; sleep 0.2; done
    fail "waited for: $1"
}

start
[ "$(size)" = 1280x720 ] || fail "the first window is $(size), not 1280x720"
xdotool key F11
until_ 'grep -q "full screen on" "$tmp/game.log"'
until_ 'grep -q "\"fullscreen\": true" "$data/window.json" 2>/dev/null'
xdotool key alt+Return
until_ 'grep -q "full screen off" "$tmp/game.log"'
until_ 'grep -q "\"fullscreen\": false" "$data/window.json"'
xdotool windowsize "$win" 1000 600
until_ 'grep -q "\"width\": 1000" "$data/window.json"'
stop

# The next run opens at the size the player left; then full screen is kept too.
start
until_ '[ "$(size)" = 1000x600 ]'
grep -q "window 1000x600$" "$tmp/game.log" || fail "the second run did not open at 1000x600"
xdotool key F11
until_ 'grep -q "\"fullscreen\": true" "$data/window.json"'
stop
start
until_ 'grep -q "window 1000x600, full screen" "$tmp/game.log"'
stop
echo "window_prefs: full screen toggles and the window is kept between runs"
