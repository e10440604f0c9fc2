#!/usr/bin/env bash
# Runs the 10,000-tween benchmark in C++ (bench_tweens, BM_TweenStep) and the same workload in
# JavaScript with tween.js under node, and prints both figures and their ratio.
#   bench/run-tween-compare.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

command -v node >/dev/null || { echo "node is needed: apt-get install nodejs npm" >&2; exit 1; }
command -v npm >/dev/null || { echo "npm is needed: apt-get install npm" >&2; exit 1; }

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 2>&1
fi
cmake --build "$build" --target bench_tweens >/dev/null 2>&1

(cd "$root/bench/js" && { [ -d node_modules/@tweenjs/tween.js ] || npm install --no-audit --no-fund --silent; })

cpp_json="$("$build/bench_tweens" --benchmark_filter='BM_TweenStep/10000$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)"
js_json="$(cd "$root/bench/js" && node tweens.mjs 10000)"

CPP_JSON="$cpp_json" JS_JSON="$js_json" node -e '
  const cpp = JSON.parse(process.env.CPP_JSON);
  const js = JSON.parse(process.env.JS_JSON);
  const median = cpp.benchmarks.find((b) => b.aggregate_name === "median");
  const toUs = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[median.time_unit];
  const c = median.real_time * toUs;
  const j = js.usPerFrame;
  console.log(`10,000 running tweens, one frame (median), ${require("os").cpus().length} logical CPUs:`);
  console.log(`  C++ TweenSystem::tick       ${c.toFixed(1)} us`);
  console.log(`  JavaScript ${js.library} ${j.toFixed(1)} us (node ${process.version})`);
  console.log(`  ratio JS / C++              ${(j / c).toFixed(2)}x`);
'
