#!/usr/bin/env bash
# Fails when a source file of the project differs from the project's .clang-format.
set -u
cd "$(dirname "$0")/.."
files=$(git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 2>/dev/null)
[ -n "$files" ] || files=$(find src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
# shellcheck disable=SC2086
if ! clang-format --dry-run -Werror $files; then
  echo "Formatting differs from .clang-format: run 'make format'." >&2
  exit 1
fi
