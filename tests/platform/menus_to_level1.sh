#!/usr/bin/env bash
# From the very first launch to driving in level 1 without a mouse, in a real window under
# Xvfb: the ad-consent question, the privacy policy, the main menu, the level selection, the
# loading screen, the dive, the tutorial, then the jet ski under way. With "keyboard" the keys
# come from xdotool; with "pad" from SDL's virtual game controller (--virtual-pad), through the
# same path as a plugged-in pad.
#   tests/platform/menus_to_level1.sh build/tidewater keyboard|pad
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "$1")
mode=${2:-keyboard}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$bin" "$mode"
fi
source "$root/tests/platform/scratch.sh"
scratch_open
data="$out/data-$mode"
rm -rf "$data"
mkdir -p "$data"
log="$out/menus-$mode.log"
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root"

padargs=()
if [ "$mode" = pad ]; then
    fifo="$out/pad-$$"
    rm -f "$fifo"
    mkfifo "$fifo"
    padargs=(--virtual-pad "$fifo")
fi
timeout 1500 "$bin" play --data-dir "$data" --log-level debug --dt 0.0333333 --trace JetSki,SoundManager \
    "${padargs[@]}" >"$log" 2>&1 &
game=$!
if [ "$mode" = pad ]; then exec 3>"$fifo"; fi
cleanup() {
    local status=$?
    kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "${fifo:-}" ] && rm -f "$fifo"
    scratch_close "$status"
    return 0
}
trap cleanup EXIT
fail() {
    echo "menus_to_level1 ($mode): $*" >&2
    grep -v " trace " "$log" | tail -n 15 >&2
    exit 1
}

win=$(timeout 120 xdotool search --sync --name '^Tidewater' | head -n 1) || true
[ -n "$win" ] || fail "the game window never appeared"
xdotool windowfocus --sync "$win"

# wait_for PATTERN SECONDS: until the log has a line matching PATTERN.
wait_for() {
    local i
    for ((i = 0; i < $2 * 5; i++)); do
        grep -qE "$1" "$log" && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for: $1"
        sleep 0.2
    done
    fail "waited $2 s for: $1"
}
# game_time: the game's clock (unscaled seconds) from the newest position line; the waits
# below count in it, so a slow machine (a software renderer under load) plays the same script.
game_time() { grep ' trace SoundManager ' "$log" | tail -n 1 | sed -n 's/.* t=\([0-9.]*\).*/\1/p'; }
# wait_game S: until S seconds of game time have passed.
wait_game() {
    local from now i
    from=$(game_time)
    for ((i = 0; i < 3000; i++)); do
        now=$(game_time)
        if [ -n "$from" ] && [ -n "$now" ] && awk -v a="$from" -v b="$now" -v s="$1" 'BEGIN { exit !(b - a >= s) }'; then
            return 0
        fi
        [ -z "$from" ] && from=$now
        kill -0 "$game" 2>/dev/null || fail "the game ended"
        sleep 0.1
    done
    fail "the game's clock stood still"
}
# press ACTION: one press of "next" (move right), "ok" (press), "back" or "dive" (tap to start).
press() {
    if [ "$mode" = pad ]; then
        local b
        case $1 in next) b=dpright ;; ok | dive) b=a ;; back) b=b ;; esac
        echo "$b 1" >&3
        wait_game 0.2
        echo "$b 0" >&3
    else
        case $1 in
            next) xdotool key Right ;; ok) xdotool key Return ;; dive) xdotool key space ;; back) xdotool key Escape ;;
        esac
    fi
    wait_game 1.2
}
gas() {
    if [ "$mode" = pad ]; then echo "righttrigger $1" >&3; elif [ "$1" = 1 ]; then xdotool keydown Up; else xdotool keyup Up; fi
}
shot() {  # LABEL: a picture of the window as it is now
    local before i
    before=$(grep -c '^screenshot ' "$log")
    xdotool key F12
    for ((i = 0; i < 300; i++)); do [ "$(grep -c '^screenshot ' "$log")" -gt "$before" ] && break; sleep 0.1; done
    local f
    f=$(grep -E '^screenshot ' "$log" | tail -n 1 | cut -d' ' -f2-)
    [ -n "$f" ] && mv -f "$f" "$out/$mode-$1.png" 2>/dev/null
}

wait_for 'loaded scene 0 "MainMenu"' 120
[ "$mode" = pad ] && wait_for 'controller: ' 60
wait_game 2
shot consent
press ok   # the consent question: the focus starts on "no, thanks"
shot policy
press ok   # the privacy policy: "accept"
shot menu
press ok   # the main menu: "play"
wait_for 'loaded scene 1 "LevelSelection"' 300
wait_game 1
press ok   # level 1, the only one unlocked
press next # on to "next"
shot levels
press ok
wait_for 'loaded scene 2 "Gameplay"' 300
wait_for 'Starting level 1' 120
wait_game 2
# The loading screen's full-screen ad waits for the player: back closes it.
if grep -q 'HandleInterstitialOpened' "$log"; then
    shot ad
    press back
    wait_for 'HandleInterstitialClosed' 120
fi
press dive
wait_for 'tutorial goo here' 300
wait_game 1
shot tutorial
press ok   # the tutorial's OK
wait_for 'trace JetSki .*active=1' 120
start=$(grep ' trace JetSki ' "$log" | tail -n 1 | sed -n 's/.* z=\([-0-9.]*\).*/\1/p')
gas 1
wait_game 8
shot driving
gas 0
end=$(grep ' trace JetSki ' "$log" | tail -n 1 | sed -n 's/.* z=\([-0-9.]*\).*/\1/p')
moved=$(awk -v a="$start" -v b="$end" 'BEGIN { d = b - a; if (d < 0) d = -d; print (d > 5) ? 1 : 0 }')
[ "$moved" = 1 ] || fail "the jet ski did not get under way (z $start -> $end)"
grep -q '^\[error\]' "$log" && fail "errors in the log"
echo "menus_to_level1 ($mode): first launch to driving in level 1 (z $start -> $end); pictures in $out"
