#!/usr/bin/env bash
# Set up, build and play Tidewater: the windowed game where a display exists, otherwise the
# autopilot plays a level headless (level 1 unless told). Extra arguments go to the program
# (e.g. ./run.sh --level 3).
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/build.sh
tw_install_deps
echo "building build/tidewater ..."
tw_build OFF tidewater
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "running: build/tidewater play $*"
  exec ./build/tidewater play "$@"
else
  # Without a window, show a level being played: the autopilot drives it through the real
  # controls and says as each stage begins and how the level ended.
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set): the autopilot plays headless instead."
  echo "(to play in a virtual window: xvfb-run ./run.sh)"
  args=("$@")
  [ $# -eq 0 ] && args=(--level 1)
  echo "running: build/tidewater autoplay --stages ${args[*]}"
  exec ./build/tidewater autoplay --stages "${args[@]}"
fi
