#!/usr/bin/env bash
# Configures and builds into build/ quietly: the build's own lines are shown only when it fails,
# and a long build says every 15 s how far it has come ("build: 120 of 343, src/game/...").
# Sourced by run.sh and test.sh. CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs.

# `_tw_progress LOG`: one line from ninja's last status line in the log, if there is one.
_tw_progress() {
  local last n total what
  last=$(grep -a -o '^\[[0-9]*/[0-9]*\] .*' "$1" 2>/dev/null | tail -n 1) || true
  [ -n "$last" ] || return 0
  n=${last#[}
  n=${n%%/*}
  total=${last#*/}
  total=${total%%]*}
  what=${last#*] }
  case $what in
    "Building CXX object "* | "Building C object "*)
      what=${what#Building C* object }
      what=${what#*.dir/}
      what=${what%.o}
      ;;
    "Linking "*) what="linking ${what##* }" ;;
  esac
  echo "build: $n of $total, $what"
}

# `_tw_watch LOG`: a progress line every 15 s until it is stopped.
_tw_watch() {
  local pid=
  trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 0' TERM
  while true; do
    sleep 15 &
    pid=$!
    wait "$pid"
    _tw_progress "$1"
  done
}

tw_build() {  # [WERROR] [TARGET...]
  local werror=${1:-OFF}
  shift || true
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/tidewater-build.XXXXXX")
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  local status=0
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDEWATER_WERROR="$werror" >"$log" 2>&1 || status=$?
  if [ "$status" = 0 ]; then
    _tw_watch "$log" &
    local watcher=$!
    cmake --build build ${CMAKE_BUILD_PARALLEL_LEVEL:+--parallel "$CMAKE_BUILD_PARALLEL_LEVEL"} "${targets[@]}" >>"$log" 2>&1 ||
      status=$?
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null || true
  fi
  if [ "$status" != 0 ]; then
    cat "$log" >&2
    rm -f "$log"
    echo "build failed" >&2
    return 1
  fi
  rm -f "$log"
}
