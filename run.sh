#!/usr/bin/env bash
# Set up, build and play Tidewater: the windowed game where a display exists, otherwise a
# headless run. Extra arguments go to the program (e.g. ./run.sh --level 3).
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
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set): playing headless instead."
  echo "running: build/tidewater run --headless $*"
  echo "(to see the game in a virtual window: xvfb-run ./run.sh)"
  exec ./build/tidewater run --headless "$@"
fi
