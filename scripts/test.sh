#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine on one Xvfb and one wineserver.
# Tests that hold the "desktop" lock (real input, focus, activation) run one at a time after
# all others: a window another test opens beside them could take their keys or clicks.
# Exit code: the first failing run's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
cd "$BUILD_DIR"
jobs=$(nproc)
# Arguments choose tests as for ctest (-R, -E, -L ...); both runs take the chosen ones.
{ read -r others; read -r desktop; } < <(ctest --show-only=json-v1 "$@" |
                                         python3 "$root/scripts/desktop-tests.py")
set +e
rc=0
if [ -n "$others" ]; then
    ctest --output-on-failure -j "$jobs" -R "$others"
    rc=$?
fi
if [ -n "$desktop" ]; then
    ctest --output-on-failure -j 1 -R "$desktop"
    second=$?
    [ $rc -ne 0 ] || rc=$second
fi
set -e
exit $rc
