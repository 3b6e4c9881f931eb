#!/usr/bin/env bash
# Stress of the player's start and close under load: rounds of start, play and close of the
# sample presentation (tests/player/app/PlayerCloseStress.cpp), each start right after the
# previous copy ended, while busy loops keep every core loaded. Prints each round and the counts
# of crashes, silent ends and hangs; exit code 1 when any round went wrong.
#   close-stress.sh [ROUNDS]        (default 100)
#   CLOSE_STRESS_LOAD=N             busy loops beside it (default: the number of cores; 0: none)
#   CLOSE_STRESS_NO_BUILD=1         use the build as it is
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-100}
. "$root/scripts/arch.sh"
if [ -z "${CLOSE_STRESS_NO_BUILD:-}" ]; then
    cmake --build "$BUILD_DIR" --target player_close_stress QVP QVPVideo >/dev/null
fi
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
load=${CLOSE_STRESS_LOAD:-$(nproc)}
loops=()
stop_load() {
    local pid
    for pid in "${loops[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wine_env_stop
}
trap stop_load EXIT
for _ in $(seq 1 "$load"); do
    ( while :; do :; done ) &
    loops+=($!)
done
echo "close-stress: $rounds rounds, $load busy loops on $(nproc) cores"
file="$BUILD_DIR/media/sample.wmv"
cd "$BUILD_DIR/tests/bin"
set +e
wine player_close_stress.exe "$rounds" "Z:$(echo "$file" | tr / '\\')" | tr -d '\r'
rc=${PIPESTATUS[0]}
exit "$rc"
