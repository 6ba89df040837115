#!/usr/bin/env bash
# clang-tidy over the project's sources, with the compile commands of the test build.
set -u
cd "$(dirname "$0")/.."
build=${1:-build/test}
[ -f "$build/compile_commands.json" ] || { echo "No $build/compile_commands.json: run make test first" >&2; exit 1; }
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$(pwd)/(src|tests|bench)/" 2>/dev/null | grep -E 'warning:|error:' | sort -u > "$build/lint.txt"
count=$(wc -l < "$build/lint.txt")
cat "$build/lint.txt"
echo "clang-tidy: $count findings"
[ "$count" -eq 0 ]
