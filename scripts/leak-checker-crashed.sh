#!/usr/bin/env bash
# Usage: leak-checker-crashed.sh <ctest's Testing/Temporary folder>
# Succeeds when every test that failed in the last run failed only because the leak checker's own thread
# crashed at the program's exit: its output says so, and it shows no report of the sanitizers.
set -euo pipefail
folder=$1
[ -s "$folder/LastTestsFailed.log" ] || exit 1
mapfile -t failed < <(cut -d: -f2- "$folder/LastTestsFailed.log")
for name in "${failed[@]}"; do
  # The test's block in the log: from its "Testing:" line to its result.
  block=$(awk -v name="$name" '$2 == "Testing:" && $3 == name { on = 1 } on { print } on && /^Test (Passed|Failed)/ { exit }' \
    "$folder/LastTest.log")
  grep -q 'LeakSanitizer has encountered a fatal error' <<<"$block" || exit 1
  if grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]' <<<"$block"; then
    exit 1
  fi
done
