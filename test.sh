#!/usr/bin/env bash
# Set up, build and run every test: unit tests, scenario files, asset validation, the
# autopilot and the window screenshots. Prints ctest's summary; exit status 0 only if all pass.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
tw_install_deps
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWATER_WERROR=$werror >/dev/null
cmake --build build
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
