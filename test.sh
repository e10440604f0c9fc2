#!/usr/bin/env bash
# Set up, build and run every test: unit tests, scenario files, asset validation, the
# autopilot and the window screenshots. Prints ctest's summary; exit status 0 only if all pass.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL set the number of build and test jobs.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/build.sh
tw_install_deps
werror=OFF
[ -n "${CI:-}" ] && werror=ON
echo "building (build/) ..."
tw_build "$werror"
cd build
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
