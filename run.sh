#!/usr/bin/env bash
# Set up, build and play Tidewater: the windowed game where a display exists, otherwise a
# headless run. Extra arguments go to the program (e.g. ./run.sh --level 3).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
tw_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tidewater
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/tidewater play "$@"
else
  echo "No display found: running headless (use 'xvfb-run ./run.sh' to play in a virtual window)."
  exec ./build/tidewater run --headless "$@"
fi
