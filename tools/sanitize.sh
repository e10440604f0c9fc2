#!/usr/bin/env bash
# The sanitizer pass: builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-san (clang when installed, else gcc), runs the whole test suite there, a soak of
# random input and, when the fuzz targets exist, a short run of each. Any report fails it.
#
#   tools/sanitize.sh                 as CI runs it
#   TIDEWATER_SOAK_SECONDS=86400 TIDEWATER_SOAK_PROCESSES=8 tools/sanitize.sh   a longer soak
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
tw_install_deps sanitizer

soak_seconds=${TIDEWATER_SOAK_SECONDS:-7200}   # game seconds: 2 game-hours
soak_seed=${TIDEWATER_SOAK_SEED:-1}
soak_processes=${TIDEWATER_SOAK_PROCESSES:-$(nproc)}
fuzz_seconds=${TIDEWATER_FUZZ_SECONDS:-30}

compiler=()
if command -v clang++ >/dev/null && command -v clang >/dev/null; then
  compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" \
  -DTIDEWATER_SANITIZE=address,undefined -DTIDEWATER_FUZZ=ON -DTIDEWATER_BENCH=OFF \
  -DTIDEWATER_WERROR=$werror >/dev/null
cmake --build build-san

# The same options ctest gives the tests: system libraries' known leaks suppressed, every
# report fatal.
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"

echo "== sanitizer build: the test suite"
(cd build-san && ctest --output-on-failure -j "$(nproc)")

echo "== sanitizer build: soak, $soak_seconds game seconds, seed $soak_seed"
build-san/tidewater soak --seconds "$soak_seconds" --seed "$soak_seed" --processes "$soak_processes" \
  --out build-san/soak-failures --progress 60

if [ -x tools/fuzz.sh ]; then
  for target in $(tools/fuzz.sh --list); do
    echo "== sanitizer build: fuzz $target for $fuzz_seconds s"
    TIDEWATER_FUZZ_BUILD=build-san tools/fuzz.sh "$target" "$fuzz_seconds"
  done
else
  echo "== no tools/fuzz.sh: no fuzz targets to run"
fi
echo "== sanitizer pass: all clean"
