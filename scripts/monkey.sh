#!/usr/bin/env bash
# The monkey on every level: random input for ten minutes of game time per run, with three seeds over
# the three devices, each a brakk-play run that fails on a crash, a leak (under the sanitizers), a
# logged error or a stall. A run that finds itself out of its level (lost, won, quit) goes back in, and
# each passing run tells how much of its time it played in the level. Runs in parallel, one per core (or
# --jobs N); prints each failing run and exits non-zero when any failed.
#
#   scripts/monkey.sh [--build release|sanitize] [--seconds N] [--seeds "1 2 3"] [--jobs N] [LEVEL...]
#
# Without levels: every level that content/scenes/scenes.yaml lists with a level file.
set -euo pipefail
cd "$(dirname "$0")/.."
build=sanitize
seconds=600
seeds="1 2 3"
jobs=$(nproc)
levels=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) levels+=("$1"); shift ;;
    esac
done
play="build/$build/bin/brakk-play"
if [[ ! -x "$play" ]]; then
    echo "monkey: $play is not built (cmake --preset $build && cmake --build --preset $build)" >&2
    exit 2
fi
if [[ ${#levels[@]} -eq 0 ]]; then
    mapfile -t levels < <(sed -n 's/.*name: level_\([a-z0-9_]*\), path: levels\/.*/\1/p' content/scenes/scenes.yaml)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# As the tests run under the sanitizers (CMakePresets.json): leaks count, the system libraries' own do not.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
runs=()
devices=(mouse touch pad)
for level in "${levels[@]}"; do
    printf 'level %s\nmonkey %s\n' "$level" "$seconds" > "$work/$level.play"
    i=0
    for seed in $seeds; do
        runs+=("$level ${devices[i % 3]} $seed")
        i=$((i + 1))
    done
done
echo "monkey: ${#runs[@]} runs of $seconds s of game time on ${#levels[@]} levels ($build build)"
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c '
    level=$0 device=$1 seed=$2
    log="'"$work"'/$level-$device-$seed.log"
    if "'"$play"'" --seed "$seed" --device "$device" "'"$work"'/$level.play" > "$log" 2>&1; then
        echo "ok     $level by $device, seed $seed: $(sed -n "s/^monkey: //p" "$log" | tail -n 1)"
    else
        echo "FAILED $level by $device, seed $seed:"; grep -v "^\[" "$log" | tail -n 3 | sed "s/^/       /"
        exit 1
    fi' && status=0 || status=1
exit $status
