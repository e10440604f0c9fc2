#!/usr/bin/env bash
# A soak over a scene with a button that aborts the process: each crash is reported with its
# seed and episode, the soak goes on and fails, the recording it leaves crashes the same way,
# and the same seed gives the same report.
set -u
tw=$1
src=$(cd "$(dirname "$0")/../../.." && pwd)
assets=$src/tests/fixtures/soak
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The replay below crashes on purpose and cannot remove its own temporary folder: it goes with ours.
mkdir -p "$out/tmp"
export TMPDIR="$out/tmp"
fail() {
    echo "soak crash test: $*"
    cat "$out/log"
    exit 1
}
"$tw" soak --assets "$assets" --seconds 60 --seed 3 --out "$out/a" >"$out/log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "the soak exited with status $status, not 1"
grep -q "crashed with signal 6" "$out/log" || fail "no crash reported"
grep -q "crashes and failures: [1-9]" "$out/log" || fail "the crashes were not counted"
grep -q "hook exceptions contained: [1-9]" "$out/log" || fail "the contained exceptions were not counted"
[ -z "$(ls -A "$out/tmp")" ] || fail "the crashed episodes left temporary folders: $(ls "$out/tmp")"
rec=$(ls "$out"/a/soak-seed3-episode*.tidewater-input 2>/dev/null | head -1)
[ -n "$rec" ] || fail "no recording of the failed episode"
"$tw" run --headless --assets "$assets" --replay "$rec" >/dev/null 2>&1
status=$?
[ "$status" -eq 134 ] || fail "replaying $rec ended with status $status, not the abort (134)"
"$tw" soak --assets "$assets" --seconds 60 --seed 3 --out "$out/b" >"$out/log2" 2>&1
first=$(grep -E "crashed|input up to" "$out/log" | sed "s|$out/a||")
second=$(grep -E "crashed|input up to" "$out/log2" | sed "s|$out/b||")
[ "$first" = "$second" ] || fail "the same seed reported differently: $second"
echo "soak crash test: passed"
