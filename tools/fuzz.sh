#!/usr/bin/env bash
# The libFuzzer targets of tests/fuzz.
#
#   tools/fuzz.sh --list            the target names, one a line
#   tools/fuzz.sh TARGET SECONDS    build TARGET and fuzz it for that long on its corpus
#
# The build is build-fuzz/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer, libFuzzer),
# configured on first use, or the already configured build folder TIDEWATER_FUZZ_BUILD names.
# The seeds are tests/fuzz/corpus/TARGET and the shipped files of that kind; they are only
# read: new inputs go to a scratch folder (TIDEWATER_FUZZ_WORK, default build-fuzz/work or
# the build folder's fuzz-work/TARGET), and so does any crashing input, whose path is printed.
# Exit status: 0 when the run found nothing, 1 when it found something, 2 on bad usage.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

targets() {
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do basename "$f" .cpp; done
}

# Shipped files that seed each target besides its own corpus folder.
seeds() {
  case "$1" in
    fuzz_scene) echo "$root/assets/prefabs $root/assets/scenes/levels" ;;
    fuzz_scenario) echo "$root/tests/scenarios" ;;
    fuzz_recording) echo "$root/tests/fixtures/recordings" ;;
    *) echo "" ;;
  esac
}

# Deep and wide JSON within the 64 KiB cap of the inputs, which mutation alone takes long to
# reach: nesting tens of thousands of levels, long lists and objects of many keys, and a scene
# whose objects nest past the loader's limit. PREFIX goes before each (a target's selector byte).
json_seeds() {  # DIR [PREFIX]
  local dir=$1 prefix=${2:-}
  python3 - "$dir" "$prefix" <<'PY'
import os, sys
d, prefix = sys.argv[1], sys.argv[2].encode().decode("unicode_escape")
seeds = {
    "deep_arrays.json": "[" * 30000 + "]" * 30000,
    "deep_objects.json": '{"a":' * 10000 + "1" + "}" * 10000,
    "deep_unclosed.json": "[{" * 20000,
    "wide_list.json": "[" + ",".join(["0"] * 30000) + "]",
    "wide_object.json": "{" + ",".join('"k%d": %d' % (i, i) for i in range(4500)) + "}",
    "deep_children.json": '{"objects": [' + '{"name": "N", "children": [' * 1000 + "]}" * 1000 + "]}",
}
for name, text in seeds.items():
    with open(os.path.join(d, "seed_" + name), "w") as f:
        f.write(prefix + text)
PY
}

usage() {
  echo "usage: tools/fuzz.sh --list | TARGET SECONDS" >&2
  exit 2
}

[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then
  targets
  exit 0
fi
[ $# -eq 2 ] || usage
target=$1
seconds=$2
targets | grep -x "$target" >/dev/null || { echo "tools/fuzz.sh: no fuzz target \"$target\" (see --list)" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "tools/fuzz.sh: SECONDS must be a whole number above 0" >&2; exit 2; }

if [ -n "${TIDEWATER_FUZZ_BUILD:-}" ]; then
  build=$TIDEWATER_FUZZ_BUILD
  [ -f "$build/CMakeCache.txt" ] || { echo "tools/fuzz.sh: $build is not a configured build folder" >&2; exit 2; }
  work=${TIDEWATER_FUZZ_WORK:-$build/fuzz-work}
else
  build=$root/build-fuzz
  work=${TIDEWATER_FUZZ_WORK:-$build/work}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    command -v clang++ >/dev/null || { echo "tools/fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 1; }
    san=(-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined")
    # The project's own sanitizer option, where it has one.
    grep -q TIDEWATER_SANITIZE "$root/CMakeLists.txt" && san=(-DTIDEWATER_SANITIZE=address,undefined)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DTIDEWATER_FUZZ=ON -DTIDEWATER_TESTS=OFF -DTIDEWATER_BENCH=OFF "${san[@]}" >/dev/null
  fi
fi
grep -q "^TIDEWATER_FUZZ:BOOL=ON" "$build/CMakeCache.txt" ||
  { echo "tools/fuzz.sh: $build is not configured with -DTIDEWATER_FUZZ=ON" >&2; exit 2; }
# Runs started side by side share the build folder: one build at a time.
if command -v flock >/dev/null; then
  flock "$build/.fuzz-build.lock" cmake --build "$build" --target "$target"
else
  cmake --build "$build" --target "$target"
fi
exe=$build/fuzz/$target
[ -x "$exe" ] || { echo "tools/fuzz.sh: $exe was not built (clang with libFuzzer?)" >&2; exit 1; }

scratch=$work/$target
mkdir -p "$scratch/corpus" "$scratch/crashes"
case "$target" in
  fuzz_scene | fuzz_prefs) json_seeds "$scratch/corpus" ;;
  fuzz_window_pad) json_seeds "$scratch/corpus" '\x01' ;;
esac
dirs=("$scratch/corpus" "$root/tests/fuzz/corpus/$target")
for d in $(seeds "$target"); do [ -d "$d" ] && dirs+=("$d"); done
dict=()
[ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
echo "fuzzing $target for ${seconds} s (new inputs in $scratch)"
set +e
"$exe" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/crashes/" "${dict[@]}" "${dirs[@]}" 2>&1 | tee "$scratch/last.log" |
  grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|SUMMARY|property broken|Test unit written|runtime error"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  echo "tools/fuzz.sh: $target found a problem; the log is $scratch/last.log" >&2
  exit 1
fi
echo "tools/fuzz.sh: $target ran clean for ${seconds} s"
