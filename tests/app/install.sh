#!/usr/bin/env bash
# Installs the built game into a temporary prefix as the README's install line does (stripped)
# and plays the installed program from another folder: it must find its assets under the
# prefix and pass its own validation.
#   tests/app/install.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix with space"
fails=0
passes=0
check() {
    local name=$1
    shift
    if "$@"; then passes=$((passes + 1)); else echo "FAIL: $name" >&2; fails=$((fails + 1)); fi
}
png_size() {  # FILE: "WIDTHxHEIGHT" from the PNG header
    local hex
    hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

cmake --install "$build" --prefix "$prefix" --strip >"$tmp/install.log" 2>&1
check "cmake --install succeeds" [ $? = 0 ] || cat "$tmp/install.log" >&2
app=com.tidewater.watercraft
check "binary" [ -x "$prefix/bin/tidewater" ]
# What a player downloads and keeps: no symbols or debug sections, and small.
stripped() {  # FILE: its section table read, with neither a symbol table nor debug sections
    local sections
    sections=$(readelf -S "$1" 2>/dev/null) && grep -q '\.text' <<<"$sections" &&
        ! grep -qE '\.(symtab|debug_)' <<<"$sections"
}
bin_size=$(stat -c %s "$prefix/bin/tidewater" 2>/dev/null || echo 0)
check "binary is stripped" stripped "$prefix/bin/tidewater"
# A sanitizer build carries its runtime and instrumentation (about 30 MB stripped): no player
# gets one, so only the size of an ordinary build is held to the bound.
if grep -qE '^TIDEWATER_SANITIZE:[A-Z]*=.+' "$build/CMakeCache.txt" 2>/dev/null; then
    check "binary not empty ($bin_size bytes, a sanitizer build)" test "$bin_size" -gt 0
else
    check "binary under 10 MB ($bin_size bytes)" test "$bin_size" -gt 0 -a "$bin_size" -lt 10000000
fi
check "assets" [ -f "$prefix/share/tidewater/scenes/build.json" ]
check "desktop file" [ -f "$prefix/share/applications/$app.desktop" ]
check "metainfo" [ -f "$prefix/share/metainfo/$app.metainfo.xml" ]
check "man page" [ -f "$prefix/share/man/man6/tidewater.6" ]
check "licence" [ -f "$prefix/share/doc/tidewater/LICENSE" ]
for piece in SDL2 Bullet nlohmann-json fmt stb DejaVu; do
    check "licence text of $piece" [ -s "$prefix/share/doc/tidewater/licenses/$piece.txt" ]
done
for size in 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png"
    check "icon $size" [ -f "$icon" ]
    [ -f "$icon" ] && check "icon $size is ${size}x${size}" [ "$(png_size "$icon")" = "${size}x${size}" ]
done
check "desktop file runs tidewater" grep -q '^Exec=tidewater' "$prefix/share/applications/$app.desktop"
version=$("$prefix/bin/tidewater" --version)
check "metainfo carries the version ($version)" grep -q "release version=\"${version#tidewater }\"" \
    "$prefix/share/metainfo/$app.metainfo.xml"
check "man page carries the version" grep -q "Tidewater ${version#tidewater }" "$prefix/share/man/man6/tidewater.6"
# The release date is the last commit's (not the day it was configured).
root=$(cd "$(dirname "$0")/../.." && pwd)
if commit_date=$(git -C "$root" log -1 --format=%cs 2>/dev/null) && [ -n "$commit_date" ]; then
    check "metainfo's release date is the last commit's ($commit_date)" grep -q "date=\"$commit_date\"" \
        "$prefix/share/metainfo/$app.metainfo.xml"
fi
for craft in "jet ski" "turret" "diver" "motorbike" "first-person"; do
    for f in "applications/$app.desktop" "metainfo/$app.metainfo.xml" "man/man6/tidewater.6"; do
        check "$f names the $craft" grep -q "$craft" "$prefix/share/$f"
    done
done
command -v desktop-file-validate >/dev/null &&
    check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/$app.desktop"
command -v appstreamcli >/dev/null &&
    check "appstreamcli validate" appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app.metainfo.xml"

# The installed program, from a folder with no assets of its own, without TIDEWATER_ASSETS.
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset TIDEWATER_ASSETS
export TIDEWATER_HOME="$tmp/home"
out=$("$prefix/bin/tidewater" validate 2>&1)
check "installed validate passes: $out" [ $? = 0 ]
out=$("$prefix/bin/tidewater" run --headless --frames 60 --level 1 2>&1)
check "installed game runs level 1: $out" grep -q 'scene 2 "Gameplay"' <<<"$out"
# The prefix can move: the program looks relative to itself.
mv "$prefix" "$tmp/moved"
out=$("$tmp/moved/bin/tidewater" validate 2>&1)
check "moved prefix: validate passes" [ $? = 0 ]

echo "$passes passed, $fails failed"
[ "$fails" = 0 ]
