#!/usr/bin/env bash
# Benchmarks (figures only, never pass/fail): builds everything, starts the Wine environment,
# then runs each area's block in scripts/bench.d/ in name order, on the program this machine
# runs (scripts/arch.sh: the 32-bit one where it can, else the 64-bit one), which it names first.
#   bench.sh [BLOCK...]   only the blocks named (video-memory, player...); all by default
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
if [ "$ORVANE_ARCH" = i686 ]; then
    echo "benchmarks of the 32-bit program (the one users get), $BUILD_DIR, under Wine"
else
    echo "benchmarks of the 64-bit program, $BUILD_DIR, under 64-bit Wine: this machine runs" \
         "no 32-bit code, so the figures of the program users get are not measured here"
fi
# A screen that holds the presenter block's 1920x1080 window whole.
ORVANE_XVFB=1 ORVANE_XVFB_SCREEN=1920x1200x24 wine_env_start
bin="$BUILD_DIR/tests/bin"
# Busy loops a block measures beside: COUNT of them, each ending on its own after SECONDS
# (an hour by default) should the block be killed before it stops them.
busy_loops=()
busy_loops_start() {
    local count=$1 seconds=${2:-3600}
    for _ in $(seq 1 "$count"); do
        timeout "$seconds" bash -c 'while :; do :; done' &
        busy_loops+=("$!")
    done
}
busy_loops_stop() {
    local pid
    for pid in "${busy_loops[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    busy_loops=()
}
for block in "$root"/scripts/bench.d/*.sh; do
    if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$(basename "$block" .sh)"; then
        continue
    fi
    echo "==== $(basename "$block" .sh) ===="
    # A block that fails between busy_loops_start and busy_loops_stop leaves none behind.
    ( trap busy_loops_stop EXIT; . "$block" ) || echo "(benchmark block $(basename "$block") failed)"
done
