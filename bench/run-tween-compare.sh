#!/usr/bin/env bash
# Runs the tween benchmark in C++ (bench_tweens, BM_TweenStep) and the same workloads in
# JavaScript with tween.js under node, at each size, and prints both figures and their ratio.
#   bench/run-tween-compare.sh [BUILD_DIR] [SIZES]   (default: build, "1000 10000 50000 100000")
# Workloads: ping-pong with easeInOutQuad, and ping-pong linear.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
sizes="${2:-1000 10000 50000 100000}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

command -v node >/dev/null || { echo "node is needed: apt-get install nodejs npm" >&2; exit 1; }
command -v npm >/dev/null || { echo "npm is needed: apt-get install npm" >&2; exit 1; }

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 2>&1
fi
cmake --build "$build" --target bench_tweens >/dev/null 2>&1

(cd "$root/bench/js" && { [ -d node_modules/@tweenjs/tween.js ] || npm install --no-audit --no-fund --silent; })

filter="BM_TweenStep/($(echo $sizes | tr ' ' '|'))/[01]\$"
cpp_json="$("$build/bench_tweens" --benchmark_filter="$filter" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)"
js_lines=""
for n in $sizes; do
  for wl in 0 1; do
    js_lines+="$(cd "$root/bench/js" && node tweens.mjs "$n" "$wl")"$'\n'
  done
done

CPP_JSON="$cpp_json" JS_LINES="$js_lines" node -e '
  const cpp = JSON.parse(process.env.CPP_JSON);
  const js = process.env.JS_LINES.trim().split("\n").map((l) => JSON.parse(l));
  const toUs = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
  const names = ["easeInOutQuad ping-pong", "linear ping-pong"];
  console.log(`one frame of running tweens (medians; C++ CPU time), ${require("os").cpus().length} logical CPUs, node ${process.version}, ${js[0].library}`);
  console.log("tweens   workload                  C++ us    tween.js us   ratio");
  for (const j of js) {
    const b = cpp.benchmarks.find((x) => x.aggregate_name === "median" && x.run_name === `BM_TweenStep/${j.tweens}/${j.workload}`);
    if (!b) continue;
    const c = b.cpu_time * toUs[b.time_unit];
    console.log(`${String(j.tweens).padStart(6)}   ${names[j.workload].padEnd(24)} ${c.toFixed(1).padStart(8)} ${j.usPerFrame.toFixed(1).padStart(13)}   ${(j.usPerFrame / c).toFixed(1).padStart(5)}x`);
  }
'
