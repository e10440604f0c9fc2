#!/usr/bin/env bash
# The window's frame time under a virtual display (Mesa's software renderer when there is no
# GPU), per resolution: the median of several runs of level 1, split between game logic and
# drawing as `tidewater play --frames` reports it.
#   bench/window-frame.sh [BUILD_DIR] [RUNS] [RESOLUTIONS] [-- extra play options]
#   e.g. bench/window-frame.sh build 5 "1280x720 1920x1080" -- --set render_scale=1
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
sizes="${3:-640x360 1280x720 1920x1080}"
shift $(( $# < 3 ? $# : 3 ))
[ "${1:-}" = "--" ] && shift
case "$build" in /*) ;; *) build="$root/$build" ;; esac
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed: apt-get install xvfb" >&2; exit 1; }
bin="$build/tidewater"
shot="$(mktemp -d)"
trap 'rm -rf "$shot"' EXIT
cd "$root"
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
printf "%-10s %10s %10s %10s   (ms per frame, median of %s runs of 400 frames)\n" size frame game drawing "$runs"
for s in $sizes; do
  : >"$shot/lines"
  for ((i = 0; i < runs; i++)); do
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$bin" play --level 1 --log-level error \
      --screenshot "$shot/f.png" --frames 400 --screensize "$s" "$@" | grep -o 'frames at.*' >>"$shot/lines"
  done
  # "frames at WxH: T ms per frame (game G ms, drawing D ms)"
  frame=$(sed -E 's/.*: ([0-9.]+) ms per frame.*/\1/' "$shot/lines" | median)
  game=$(sed -E 's/.*game ([0-9.]+) ms.*/\1/' "$shot/lines" | median)
  draw=$(sed -E 's/.*drawing ([0-9.]+) ms.*/\1/' "$shot/lines" | median)
  printf "%-10s %10s %10s %10s\n" "$s" "$frame" "$game" "$draw"
done
echo "machine: $(nproc) logical CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
