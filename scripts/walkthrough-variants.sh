#!/usr/bin/env bash
# Every level's walkthrough played again in its variants: with Jasko first hiding for 7 and for 31
# seconds in the nearest hideout (the others get ahead of him), and with the seeds 2 and 3 (other
# kicks, other mini games, other dawdles). Each run is a brakk-play run that fails as the walkthrough
# test does. Runs in parallel, one per core (BRAKK_JOBS to change it); prints each run and exits non-zero
# when any failed.
#
#   scripts/walkthrough-variants.sh [--build release|debug|sanitize] [--device mouse|touch|pad] [LEVEL...]
#
# Without levels: every walkthrough in tests/playthroughs that starts with a level line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=release
device=mouse
levels=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --device) device="$2"; shift 2 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) levels+=("$1"); shift ;;
    esac
done
play="build/$build/bin/brakk-play"
if [[ ! -x "$play" ]]; then
    echo "walkthrough-variants: $play is not built (cmake --preset $build && cmake --build --preset $build)" >&2
    exit 2
fi
if [[ ${#levels[@]} -eq 0 ]]; then
    for script in tests/playthroughs/*.play; do
        name=$(basename "$script" .play)
        if grep -q "^level $name\$" "$script"; then levels+=("$name"); fi
    done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
runs=()
for level in "${levels[@]}"; do
    for variant in "--hide 7" "--hide 31" "--seed 2" "--seed 3"; do
        runs+=("$level $variant")
    done
done
echo "walkthrough-variants: ${#runs[@]} runs of ${#levels[@]} walkthroughs by $device ($build build)"
printf '%s\n' "${runs[@]}" | xargs -P "${BRAKK_JOBS:-$(nproc)}" -L 1 bash -c '
    level=$0 option=$1 value=$2
    log="'"$work"'/$level$option$value.log"
    if "'"$play"'" --device "'"$device"'" "$option" "$value" "tests/playthroughs/$level.play" > "$log" 2>&1; then
        echo "ok     $level $option $value"
    else
        echo "FAILED $level $option $value:"; grep -v "^\[" "$log" | tail -n 3 | sed "s/^/       /"
        exit 1
    fi' && status=0 || status=1
exit $status
