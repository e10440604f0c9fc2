#!/usr/bin/env bash
# Configures and builds into build/ quietly: the build's progress lines are shown only when it
# fails. Sourced by run.sh and test.sh. CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs.
tw_build() {  # [WERROR] [TARGET...]
  local werror=${1:-OFF}
  shift || true
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/tidewater-build.XXXXXX")
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWATER_WERROR="$werror" >"$log" 2>&1 ||
     ! cmake --build build ${CMAKE_BUILD_PARALLEL_LEVEL:+--parallel "$CMAKE_BUILD_PARALLEL_LEVEL"} "${targets[@]}" >>"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "build failed" >&2
    return 1
  fi
  rm -f "$log"
}
