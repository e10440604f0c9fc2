#!/usr/bin/env bash
# Takes pictures of the running game under a virtual display and checks them:
#   xvfb-run -a tests/platform/screenshots.sh build/tidewater build/test_platform_render
# The menu and level selection come from the game's scenes when they have content, else from
# the render fixture in tests/fixtures/render.
set -euo pipefail
bin=$(realpath "$1")
check=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TIDEWATER_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export TIDEWATER_HOME="$out/home"
cd "$root"

has_content() { grep -q '"components"' "assets/scenes/$1.json" 2>/dev/null; }
shot() {  # NAME ARGS...
    local name=$1
    shift
    "$bin" play --log-level warning --screenshot "$out/$name" "$@"
    [ -s "$out/$name" ] || { echo "no picture $name" >&2; exit 1; }
}

if has_content MainMenu; then shot menu.png --frames 30; else shot menu.png --assets tests/fixtures/render --frames 30; fi
if has_content LevelSelection; then shot levels.png --scene 1 --frames 30
else shot levels.png --assets tests/fixtures/render --scene 1 --frames 30; fi
shot level1.png --level 1 --frames 90

# A returning player (consent given), at two screen sizes: the banner's strip stays clear.
mkdir -p "$out/returning"
echo '{"values":{"ConsentSet":{"int":1},"Privacy":{"int":1}}}' >"$out/returning/prefs.json"
for size in 1280x720 1920x1080; do
    TIDEWATER_HOME="$out/returning" shot "menu-$size.png" --screensize "$size" --frames 30
    TIDEWATER_HOME="$out/returning" shot "levels-$size.png" --screensize "$size" --scene 1 --frames 30
    TIDEWATER_HOME="$out/returning" shot "level1-$size.png" --screensize "$size" --level 1 --frames 90
done

TIDEWATER_SHOTS="$out" "$check" --gtest_filter='Screenshots.*'
echo "pictures in $out"
