#!/usr/bin/env bash
# Takes pictures of the running game under a virtual display and checks them:
#   xvfb-run -a tests/platform/screenshots.sh build/tidewater build/test_platform_render
# The menu and level selection come from the game's scenes when they have content, else from
# the render fixture in tests/fixtures/render.
set -euo pipefail
bin=$(realpath "$1")
check=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/platform/scratch.sh"
scratch_open
trap 'scratch_close $?' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
export TIDEWATER_HOME="$out/home"
cd "$root"

has_content() { grep -q '"components"' "assets/scenes/$1.json" 2>/dev/null; }
shot() {  # NAME ARGS...
    local name=$1
    shift
    # Only the last frames are drawn: the picture is the same, the frames before it cost no drawing.
    # Under the sanitizers, LeakSanitizer itself can fail to stop the renderer's threads at exit
    # on a loaded machine ("Tracer caught signal 11"): that run says nothing of the game, so it
    # is taken once more without the leak check (AddressSanitizer and UndefinedBehaviorSanitizer
    # still watch it; the rest of the suite checks for leaks). A leak reported, or any other
    # failure, still fails.
    local status=0
    "$bin" play --log-level warning --draw-last 3 --screenshot "$out/$name" "$@" 2>"$out/$name.err" || status=$?
    cat "$out/$name.err" >&2
    if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out/$name.err"; then
        echo "screenshots.sh: LeakSanitizer failed to run for $name; taking it again without the leak check" >&2
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            "$bin" play --log-level warning --draw-last 3 --screenshot "$out/$name" "$@"
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    fi
    rm -f "$out/$name.err"
    [ -s "$out/$name" ] || { echo "no picture $name" >&2; exit 1; }
}

if has_content MainMenu; then shot menu.png --frames 30; else shot menu.png --assets tests/fixtures/render --frames 30; fi
if has_content LevelSelection; then shot levels.png --scene 1 --frames 30
else shot levels.png --assets tests/fixtures/render --scene 1 --frames 30; fi
# Level 1 once the dive is over (Space dives; the returning player skips the tutorial).
mkdir -p "$out/dived"
echo '{"values":{"ConsentSet":{"int":1},"Privacy":{"int":1},"FirstTimeVisit":{"int":1}}}' >"$out/dived/prefs.json"
TIDEWATER_HOME="$out/dived" shot level1.png --level 1 --frames 300 --press 30:Space
# The ship levels after the dive (a touch at frame 30, the tutorial already seen).
mkdir -p "$out/ships"
echo '{"version": 1, "values": {"FirstTimeVisit": {"int": 1}}}' >"$out/ships/prefs.json"
TIDEWATER_HOME="$out/ships" shot level2.png --level 2 --frames 300 --tap-at 30
TIDEWATER_HOME="$out/ships" shot level7.png --level 7 --frames 300 --tap-at 30
TIDEWATER_HOME="$out/ships" shot level10.png --level 10 --frames 300 --tap-at 30
# Level 10 at its first life raft (a later stage, shown for the picture): the ship on the lane
# with the bar filling, the raft off its starboard side.
TIDEWATER_HOME="$out/ships" shot level10_raft.png --level 10 --frames 190 --dt 0.016667 --tap-at 10 \
    --show "Level10/Raft1;!Level10/Marker10;!Level10/MarkerCamera" --place "TurretShip=-19.2,0.4,639.5,300"
# The ramming levels just after the win marker has risen and its inset gone: the vessels have
# only begun to move.
shot level4.png --level 4 --dt 0.0333 --frames 170
shot level12.png --level 12 --dt 0.0333 --frames 170
shot level8.png --level 8 --dt 0.0333 --frames 170
shot level5.png --level 5 --dt 0.0333 --frames 170
# Deep in a level: the jet ski put on level 3's berth (the bar filling) and by level 9's first
# swimmer, with the opening's wide camera put where it shows them; the minimap follows the craft.
shot level3.png --level 3 --frames 120 --dt 0.016667 --place "JetSki=95,0.35,15,180;Camera=110,9,-10,-30,18"
shot level9.png --level 9 --frames 120 --dt 0.016667 --place "JetSki=-45,0.35,150,-30;Camera=-30,8,130,-25,10"
# Level 6 after the dive; then the ship on the depot's berth (put 2.5 units short of the spot,
# a second of slow ahead on the lever brings it on), and with the fuel barge in tow (put on the
# tow line's spot off the barge's bow, then full ahead).
TIDEWATER_HOME="$out/ships" shot level6.png --level 6 --frames 300 --dt 0.016667 --tap-at 30
TIDEWATER_HOME="$out/ships" shot level6_berth.png --level 6 --frames 330 --dt 0.016667 --tap-at 30 \
    --place "TurretShip=-37.5,0.2,335,270" --press 200:Up,260:Down
TIDEWATER_HOME="$out/ships" shot level6_tow.png --level 6 --frames 660 --dt 0.016667 --tap-at 30 \
    --place "TurretShip=-84,0.2,200,30" --press 300:Up,310:Up,320:Up
# Level 8 at the first berth by the cargo truck, the bar filling (the boom's inset still up).
shot level8_berth.png --level 8 --frames 420 --dt 0.016667 --place "JetSki=215,0.35,-1,180;Camera=236,10,24,-140,20"
# Level 11 from the slalom: the jet ski between the rings, the next ones ahead up the bay.
shot level11.png --level 11 --frames 120 --dt 0.016667 --place "JetSki=0,0.35,100,0;Camera=0,7,84,0,12"
# Level 5 past the boom: the jet ski on the first ring, the cargo slip's ring ahead at the quay;
# and the lift stage in the slip: the lift's view and its panel.
shot level5_slip.png --level 5 --frames 360 --dt 0.016667 --place "JetSki=0,0.35,250,-62;Camera=25,8,235,-61,6"
shot level5_lift.png --level 5 --frames 360 --dt 0.016667 --place "JetSki=-90,0.35,312,0"
# Level 14 on the pier after the dive, and at the finish line with the parking bay's marker ahead.
TIDEWATER_HOME="$out/ships" shot level14.png --level 14 --frames 300 --dt 0.016667 --tap-at 30
TIDEWATER_HOME="$out/ships" shot level14_finish.png --level 14 --frames 220 --dt 0.016667 --tap-at 30 \
    --place "Bike=292,1.45,113,100"
# Level 11's stunt jump from beside its ramp: the jet ski on the ramp, the tiles past the lip,
# the dome beyond.
shot level11_dome.png --level 11 --frames 120 --dt 0.016667 --place "JetSki=48,2.6,154,0,-11;Camera=30,6,144,40,5"
# Level 15 in first person: after the dive, and after two bottles shot with the keys alone (W
# raises the view, D turns it right, Space is FIRE at the crosshair; at --dt 0.05 a one-frame
# press turns the view 0.5 degrees up or 1 degree sideways).
TIDEWATER_HOME="$out/ships" shot level15.png --level 15 --frames 300 --tap-at 30
keys="10:Space"
for f in $(seq 80 2 98); do keys="$keys,$f:W"; done
keys="$keys,110:Space"
for f in $(seq 120 2 146); do keys="$keys,$f:D"; done
TIDEWATER_HOME="$out/ships" shot level15_mid.png --level 15 --dt 0.05 --frames 172 --press "$keys,160:Space"
# Level 13 as the dive ends (the diver in the water by the boat, the swimming stick), and on the
# last stretch: the diver swimming south into the dive station's net, the station ahead.
TIDEWATER_HOME="$out/ships" shot level13.png --level 13 --frames 300 --tap-at 30
TIDEWATER_HOME="$out/ships" shot level13_station.png --level 13 --frames 300 --tap-at 30 --place "Level13/Swim/Swimmer=69.5,-0.35,31,180"
# The other point of each level whose picture above is only its start or only its mission: the
# start after the dive (levels 3, 9 and 11), the ring ahead out at sea (1, 4, 12), the turret's
# view over the gun (2, 7; T takes the gun).
TIDEWATER_HOME="$out/dived" shot level1_ring.png --level 1 --frames 300 --dt 0.016667 --press 30:Space --place "JetSki=120,0.35,585,0"
TIDEWATER_HOME="$out/dived" shot level3_start.png --level 3 --frames 300 --press 30:Space
TIDEWATER_HOME="$out/dived" shot level4_sea.png --level 4 --frames 300 --dt 0.016667 --press 30:Space --place "JetSki=0,0.35,240,0"
TIDEWATER_HOME="$out/dived" shot level9_start.png --level 9 --frames 300 --press 30:Space
TIDEWATER_HOME="$out/dived" shot level11_start.png --level 11 --frames 300 --press 30:Space
TIDEWATER_HOME="$out/dived" shot level12_mouth.png --level 12 --frames 300 --dt 0.016667 --press 30:Space --place "JetSki=0,0.35,215,0"
TIDEWATER_HOME="$out/ships" shot level2_turret.png --level 2 --frames 400 --tap-at 30 --press 300:T
TIDEWATER_HOME="$out/ships" shot level7_turret.png --level 7 --frames 400 --tap-at 30 --press 300:T
# Level 2's gun turned to starboard (T takes it; at --dt 0.05 each one-frame D turns it a degree)
# and fired level: the gunner beside it is not in the gun's view, the shell's splash stands in
# the water with its MISS above it.
keys="140:T"
for f in $(seq 150 2 328); do keys="$keys,$f:D"; done
TIDEWATER_HOME="$out/ships" shot level2_turret_starboard.png --level 2 --dt 0.05 --frames 362 --tap-at 30 --press "$keys,336:Space"
# Level 1's dressing from the harbour mouth: the crane's hook with its load, a barrel bobbing.
shot level1_dressing.png --level 1 --frames 300 --dt 0.016667 --place "Camera=8,9,22,200,8"
# The older menus, once their entry animations have settled.
for scene in TitleMenu LevelBoard LevelCarousel LevelMap ItemSelection RankingBoard; do
    shot "$scene.png" --scene "$scene" --frames 200
done

# A returning player (consent given), at two screen sizes: the banner's strip stays clear.
mkdir -p "$out/returning"
echo '{"values":{"ConsentSet":{"int":1},"Privacy":{"int":1},"FirstTimeVisit":{"int":1}}}' >"$out/returning/prefs.json"
for size in 1280x720 1920x1080; do
    TIDEWATER_HOME="$out/returning" shot "menu-$size.png" --screensize "$size" --frames 30
    TIDEWATER_HOME="$out/returning" shot "levels-$size.png" --screensize "$size" --scene 1 --frames 30
    TIDEWATER_HOME="$out/returning" shot "level1-$size.png" --screensize "$size" --level 1 --frames 300 --press 30:Space
done

TIDEWATER_SHOTS="$out" "$check" --gtest_filter='Screenshots.*'
[ -n "$scratch_made" ] || echo "pictures in $out"
