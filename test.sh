#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test. Needs no display or sound device.
# With "sanitize" as its argument it builds and tests under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}
jobs=${BRAKK_JOBS:-$(nproc)}
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -- -j"$jobs"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --preset "$preset" -j"$jobs" || status=$?
if ((status)) && [ "$preset" = sanitize ] && scripts/leak-checker-crashed.sh "build/$preset/Testing/Temporary"; then
  # At a program's exit the leak checker stops its threads to look through its memory, and rarely, under
  # load, the checker's own thread crashes doing so. That says nothing of the program: a test that failed
  # for that alone runs once more, and any other failure stands.
  echo "== the leak checker itself crashed in the tests above; running them once more"
  status=0
  ctest --preset "$preset" --rerun-failed || status=$?
fi
exit "$status"
