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
out=${TIDEWATER_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
out=$(realpath "$out")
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
timeout 600 "$bin" play --data-dir "$data" --log-level debug --dt 0.0333333 --trace JetSki \
    "${padargs[@]}" >"$log" 2>&1 &
game=$!
if [ "$mode" = pad ]; then exec 3>"$fifo"; fi
cleanup() {
    kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    [ -n "${fifo:-}" ] && rm -f "$fifo"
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
# press ACTION: one press of "next" (move right), "ok" (press), "back" or "dive" (tap to start).
press() {
    if [ "$mode" = pad ]; then
        local b
        case $1 in next) b=dpright ;; ok | dive) b=a ;; back) b=b ;; esac
        echo "$b 1" >&3
        sleep 0.3
        echo "$b 0" >&3
    else
        case $1 in
            next) xdotool key Right ;; ok) xdotool key Return ;; dive) xdotool key space ;; back) xdotool key Escape ;;
        esac
    fi
    sleep 1.5
}
gas() {
    if [ "$mode" = pad ]; then echo "righttrigger $1" >&3; elif [ "$1" = 1 ]; then xdotool keydown Up; else xdotool keyup Up; fi
}
shot() {  # LABEL: a picture of the window as it is now
    xdotool key F12
    sleep 1.5
    local f
    f=$(grep -E '^screenshot ' "$log" | tail -n 1 | cut -d' ' -f2-)
    [ -n "$f" ] && mv -f "$f" "$out/$mode-$1.png" 2>/dev/null
}

wait_for 'loaded scene 0 "MainMenu"' 120
[ "$mode" = pad ] && wait_for 'controller: ' 30
sleep 2
shot consent
press ok   # the consent question: the focus starts on "no, thanks"
shot policy
press ok   # the privacy policy: "accept"
shot menu
press ok   # the main menu: "play"
wait_for 'loaded scene 1 "LevelSelection"' 60
sleep 1
press ok   # level 1, the only one unlocked
press next # on to "next"
shot levels
press ok
wait_for 'loaded scene 2 "Gameplay"' 60
wait_for 'Starting level 1' 30
sleep 2
# The loading screen's full-screen ad waits for the player: back closes it.
if grep -q 'HandleInterstitialOpened' "$log"; then
    shot ad
    press back
    wait_for 'HandleInterstitialClosed' 20
fi
press dive
wait_for 'tutorial goo here' 60
sleep 1
shot tutorial
press ok   # the tutorial's OK
wait_for 'trace JetSki .*active=1' 30
start=$(grep ' trace JetSki ' "$log" | tail -n 1 | sed -n 's/.* z=\([-0-9.]*\).*/\1/p')
gas 1
sleep 8
shot driving
gas 0
end=$(grep ' trace JetSki ' "$log" | tail -n 1 | sed -n 's/.* z=\([-0-9.]*\).*/\1/p')
moved=$(awk -v a="$start" -v b="$end" 'BEGIN { d = b - a; if (d < 0) d = -d; print (d > 5) ? 1 : 0 }')
[ "$moved" = 1 ] || fail "the jet ski did not get under way (z $start -> $end)"
grep -q '^\[error\]' "$log" && fail "errors in the log"
echo "menus_to_level1 ($mode): first launch to driving in level 1 (z $start -> $end); pictures in $out"
