#!/usr/bin/env bash
# docs/components.md holds the table `tidewater components` prints: every component type a
# scene can name, its C++ class, its header and what it does. The two must not drift apart,
# and no type may go without its line of purpose.
#   tests/app/components.sh build/tidewater
set -uo pipefail
bin=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$root"
if ! "$bin" components >"$tmp/printed" 2>"$tmp/err"; then
    echo "FAIL: tidewater components failed:" >&2
    cat "$tmp/err" >&2
    exit 1
fi
grep '^|' docs/components.md >"$tmp/documented"
fails=0
if ! diff -u "$tmp/documented" "$tmp/printed" >"$tmp/diff"; then
    echo "FAIL: docs/components.md differs from 'tidewater components' (- the file, + the program):" >&2
    cat "$tmp/diff" >&2
    echo "Write the program's table into docs/components.md (and say in a line what a new type does)." >&2
    fails=1
fi
# A row whose last cell is empty: a type registered without its purpose.
if grep -nE '\|[[:space:]]*\|$' "$tmp/printed" | grep -v '^[12]:' >"$tmp/empty"; then
    echo "FAIL: types without a line of what they do (give it where the type is registered):" >&2
    cat "$tmp/empty" >&2
    fails=1
fi
rows=$(($(wc -l <"$tmp/printed") - 2))
[ "$rows" -gt 100 ] || { echo "FAIL: only $rows types listed" >&2; fails=1; }
[ "$fails" = 0 ] && echo "components: $rows types, docs/components.md agrees"
exit "$fails"
