#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source file of src/ and tools/ (or only those
# whose path matches the regular expression given as the first argument) and fails on any finding.
#
# It needs a clang compile database without precompiled headers, which it makes in BRAKK_TIDY_DIR
# (default: build/tidy) and brings up to date at each run, so that files added since are checked too; no
# source reads a generated file, so nothing is built there.
# BRAKK_JOBS sets how many files are checked at once (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
db=${BRAKK_TIDY_DIR:-build/tidy}
jobs=${BRAKK_JOBS:-$(nproc)}
filter=${1:-"$root/(src|tools)/.*\\.cpp$"}

if [ ! -f "$db/CMakeCache.txt" ]; then
  cmake -S . -B "$db" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBRAKK_TESTS=OFF >/dev/null
else
  cmake -S . -B "$db" >/dev/null
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$db" -j "$jobs" -quiet "$filter" >"$log" 2>&1 || status=$?
# One line a finding (a header's finding is reported once, not once for each file that includes it).
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) findings"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$log"
  exit "$status"
fi
echo "clang-tidy: clean"
