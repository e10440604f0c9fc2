#!/usr/bin/env bash
# Plays level 1 from the dive to the level-complete dialog in the real window, with nothing but
# key presses sent to it through xdotool, as a player on a desktop would:
#   tests/platform/keyboard_level1.sh [build/tidewater]
# Without a display it starts itself under xvfb-run. Exits 0 only when the game logs that the
# level-complete dialog opened. Pictures along the way and the game's log end up in
# $TIDEWATER_SHOTS (a temporary folder by default; its path is printed at the end).
#
# The game runs with a fixed frame time (--dt), so a slow machine plays the same ride, only in
# slow motion, and logs where the jet ski is ten times a second of game time (--trace). The
# steering below reads those lines and holds Left or Right towards a few waypoints that keep
# clear of the rocks and the island: the keys are the only way in. On the way it pauses and
# resumes with Escape.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$root/build/tidewater}")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$bin"
fi
for tool in xdotool realpath timeout; do
    command -v "$tool" >/dev/null || { echo "keyboard_level1: $tool is missing" >&2; exit 1; }
done

source "$root/tests/platform/scratch.sh"
scratch_open
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
log="$out/game.log"
limit=${TIDEWATER_KEYBOARD_LIMIT:-900}  # wall-clock seconds for the whole ride
export LIBGL_ALWAYS_SOFTWARE=1
cd "$root"

# The game's own lines (level started, dive over...) are debug; screenshot paths go to stdout.
timeout "$limit" "$bin" play --level 1 --data-dir "$data" --log-level debug --dt "${TIDEWATER_KEYBOARD_DT:-0.0333333}" \
    --trace JetSki,TutorialPanel >"$log" 2>&1 &
game=$!
cleanup() {
    local status=$?
    kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
    scratch_close "$status"
    return 0
}
trap cleanup EXIT

win=$(timeout 120 xdotool search --sync --name '^Tidewater' | head -n 1) || true
if [ -z "$win" ]; then
    echo "keyboard_level1: the game window never appeared" >&2
    tail -n 20 "$log" >&2
    exit 1
fi
xdotool windowfocus --sync "$win"

# The pilot: reads the game's log, prints what to do: "key K", "down K", "up K", "shot LABEL",
# "save FILE LABEL", "done", "fail WHY".
read -r -d '' pilot <<'AWK' || true
function angle(a) { while (a > 180) a -= 360; while (a <= -180) a += 360; return a }
function say(s) { print s; fflush() }
function hold(k, on) {
    if (held[k] == on) return
    held[k] = on
    say((on ? "down " : "up ") k)
}
function shot(label) { pending = label; say("key F12") }
function field(name,   i, kv) {
    for (i = 1; i <= NF; i++) if (index($i, name "=") == 1) return substr($i, length(name) + 2)
    return ""
}
BEGIN {
    phase = "start"
    # Waypoints (x z): out of the harbour through the channel, between the big rock and the small
    # one, round the island on its east side, past the north rock to the checkpoint ring.
    n = split("0 150 20 250 80 310 105 420 120 640", w, " ")
    wps = n / 2; wp = 1
    stuckSince = -1; reverseUntil = -1
}
/screenshot / && pending != "" { say("save " $NF " " pending); pending = "" }
/GameController: Starting level 1/ { started = 1 }
/DiveOffBoat: tutorial goo here/ { dived = 1 }
/GameController: Level completed 1/ { completed = 1; hold("Up", 0); hold("Left", 0); hold("Right", 0) }
/GameController: Completion dialog shown/ { dialog = 1 }
/TimeHandler: Time is up|GameController: Level over/ { say("fail the level was lost: " $0); exit }
/ trace TutorialPanel / { panel = field("active") + 0; if (panel) panelSeen = 1 }
/ trace JetSki / {
    t = field("t") + 0; x = field("x") + 0; z = field("z") + 0; heading = field("heading") + 0
    if (phase == "start") {
        if (!started) next
        if (startAt == "") startAt = t
        if (t - startAt >= 1.5) { shot("opening"); phase = "dive"; tries = 0; pressAt = -100 }
        next
    }
    if (phase == "dive") {
        if (dived) { phase = "tutorial"; divedAt = t; pressAt = -100; next }
        # A tap on the water starts the dive; once more if the first came too early.
        if (t - pressAt > 6 && tries < 4) { say("key space"); pressAt = t; tries++ }
        next
    }
    if (phase == "tutorial") {
        if (panelSeen && !panel) { phase = "ride"; rideAt = t; hold("Up", 1); next }
        if (!panelSeen && t - divedAt > 3) { phase = "ride"; rideAt = t; hold("Up", 1); next }  # tutorial already seen
        if (panel && t - pressAt > 2) {
            if (pressAt < 0) shot("tutorial")
            else say("key Return")
            pressAt = t
        }
        next
    }
    if (phase == "ride" && !completed) {
        if (t - rideAt > 2 && !shotRide) { shot("riding"); shotRide = 1 }
        if (wp < wps && z >= w[2 * wp] - 15) { wp++; shot("waypoint" wp) }
        # Once on the way: Escape pauses (the jet ski stops where it is), Escape again resumes.
        if (wp == 4 && pause == "") { pause = "asked"; pauseAt = t; still = 0; say("key Escape") }
        if (pause == "asked" || pause == "paused" || pause == "resuming") {
            moved = x != lastX || z != lastZ
            lastX = x; lastZ = z; lastT = ""
            if (pause == "asked") {
                still = moved ? 0 : still + 1
                if (still >= 5) { pause = "paused"; pauseAt = t; shot("paused") }
                else if (t - pauseAt > 4) { say("fail Escape did not pause the ride"); exit }
            } else if (pause == "paused") {
                if (moved) { say("fail the ride went on while paused"); exit }
                if (t - pauseAt > 1) { pause = "resuming"; pauseAt = t; say("key Escape") }
            } else if (moved) {
                pause = "resumed"
            } else if (t - pauseAt > 4) {
                say("fail Escape did not resume the ride"); exit
            }
            next
        }
        tx = w[2 * wp - 1]; tz = w[2 * wp]
        err = angle(atan2(tx - x, tz - z) * 57.29578 - heading)
        # Stuck against something: back off for a moment, turning the other way.
        if (lastT != "" && t > lastT) {
            speed = sqrt((x - lastX) ^ 2 + (z - lastZ) ^ 2) / (t - lastT)
            if (speed < 1 && t - rideAt > 3) { if (stuckSince < 0) stuckSince = t } else stuckSince = -1
            if (stuckSince >= 0 && t - stuckSince > 2.5) { reverseUntil = t + 1.5; stuckSince = -1; reversals++ }
        }
        lastT = t; lastX = x; lastZ = z
        if (t < reverseUntil) {
            hold("Up", 0); hold("Down", 1); hold("Left", err > 0); hold("Right", err <= 0)
            next
        }
        hold("Down", 0); hold("Up", 1)
        hold("Right", err > 2.5); hold("Left", err < -2.5)
        next
    }
    if (phase != "end" && completed && dialog) { shot("complete"); phase = "end"; endAt = t; next }
    if (phase == "end" && pending == "" ) { say("done"); exit }
    if (phase == "end" && t - endAt > 5) { say("done"); exit }
}
END {
    if (phase != "end") {
        why = !started ? "the level never started" : !dived ? "the dive never ended" : \
              phase == "tutorial" ? "the tutorial never closed" : !completed ? "the checkpoint was never reached" : \
              "the level-complete dialog never opened"
        say("fail " why)
    }
}
AWK

awkopts=()
awk -W version 2>&1 | grep -q mawk && awkopts=(-W interactive)
result=1
shots=0
while read -r cmd arg rest; do
    case $cmd in
        key) xdotool key "$arg" ;;
        down) xdotool keydown "$arg" ;;
        up) xdotool keyup "$arg" ;;
        save)
            shots=$((shots + 1))
            mv -f "$arg" "$out/$(printf '%02d' "$shots")-$rest.png" 2>/dev/null || true
            ;;
        done) result=0; break ;;
        fail) echo "keyboard_level1: $arg $rest" >&2; break ;;
    esac
done < <(tail -n +1 -F --pid="$game" "$log" 2>/dev/null | awk "${awkopts[@]}" "$pilot")

grep -E "GameController: (Level completed|Completion dialog|Level over)|TimeHandler|^\[error\]" "$log" >&2 || true
if [ "$result" -eq 0 ] && grep -q "GameController: Level completed 1" "$log" &&
    grep -q "GameController: Completion dialog shown" "$log"; then
    # The last position line's clock against the wall clock: how fast the window kept up.
    game_s=$(grep " trace JetSki " "$log" | tail -n 1 | sed -n 's/.* t=\([0-9.]*\).*/\1/p')
    echo "level 1 completed from the keyboard: $game_s s of game time in $SECONDS s; pictures and log in $out"
    exit 0
fi
kill -0 "$game" 2>/dev/null || echo "keyboard_level1: the game ended (or was stopped after $limit s)" >&2
echo "keyboard_level1: level 1 was not completed; pictures and log in $out" >&2
grep " trace JetSki " "$log" | tail -n 1 >&2 || true
grep -v " trace " "$log" | tail -n 5 >&2
exit 1
