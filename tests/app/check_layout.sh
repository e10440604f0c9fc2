#!/usr/bin/env bash
# tidewater check-layout in ctest.
#   tests/app/check_layout.sh build/tidewater all        every screen at the three sizes: no fault
#   tests/app/check_layout.sh build/tidewater countdown  the countdown put back over the view's
#                                                        middle as it was: the check fails, naming it
set -uo pipefail
bin=$(realpath "$1")
mode=${2:-all}
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$root"
case "$mode" in
all)
    "$bin" check-layout >"$tmp/out" 2>"$tmp/err"
    rc=$?
    cat "$tmp/out"
    if [ "$rc" != 0 ]; then
        echo "FAIL: check-layout exited $rc (each line above names the objects and their rectangles)" >&2
        cat "$tmp/err" >&2
        exit 1
    fi
    ;;
countdown)
    # Its old place and look: the top middle, a dark panel of alpha 0.85.
    "$bin" check-layout --level 1 --screensize 1280x720 --move HUD/TimerBg=0,2.62,0.85 \
        --move HUD/TimerText=0.15,2.62 --move HUD/TimerIcon=-0.82,2.62 >"$tmp/out" 2>"$tmp/err"
    rc=$?
    fails=0
    [ "$rc" = 1 ] || { echo "FAIL: check-layout exited $rc, expected 1" >&2; fails=1; }
    grep -q "panel HUD/TimerBg \[x [0-9]* y [0-9]* w [0-9]* h [0-9]*\] (alpha 0.85) is over the view's centre band" "$tmp/out" ||
        { echo "FAIL: the countdown's panel is not named over the centre band:" >&2; cat "$tmp/out" >&2; fails=1; }
    # Back in its corner, the same level's screens pass.
    "$bin" check-layout --level 1 --screensize 1280x720 >"$tmp/out2" 2>&1 ||
        { echo "FAIL: level 1 fails with the countdown in its corner:" >&2; cat "$tmp/out2" >&2; fails=1; }
    [ "$fails" = 0 ] && echo "check-layout: the countdown over the centre is found; in its corner it passes"
    exit "$fails"
    ;;
*)
    echo "usage: $0 TIDEWATER all|countdown" >&2
    exit 2
    ;;
esac
