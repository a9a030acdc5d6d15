#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs every test. Needs no display or sound device.
# With "sanitize" as its argument it builds and tests under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -- -j"${BRAKK_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j"${BRAKK_JOBS:-$(nproc)}"
