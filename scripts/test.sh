#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine. Tests that need focus, activation,
# the pointer or the clipboard to themselves ask ctest for the "desktop" resource and run in
# desktop lanes, each a display, prefix and wineserver of its own (scripts/wine-env.sh,
# scripts/lane.sh); all other tests share the session's display beside them, but for the program
# runs that need no lane, which share the players' display (ORVANE_PLAYERS_DISPLAY).
#   ORVANE_LANE_COUNT  number of lanes (default: one a core from 8 cores up, else three quarters
#                      of the cores, at least 3: the desktop tests mostly wait on their windows)
#   ORVANE_TEST_JOBS   tests run at once (default: lanes + 2 from 8 cores up, else the number of
#                      cores, at least lanes + 1)
# Arguments choose tests as for ctest (-R, -E, -L ...). Exit code: ctest's; tests that failed run
# once more (not with ORVANE_NO_RERUN set), and the code is then that second run's. The last lines
# name every test that passed only on the rerun, with the cases that failed and, where a program
# under test crashed, its exception code and Wine's line naming the fault (no debugger starts in
# the tests' prefix, scripts/wine-env.sh; scripts/rerun-report.py): a green run can still hide a
# crash. A test program whose case
# skipped counts as skipped, not passed, and the run names every skipped case before its end.
# Where no 32-bit code runs (scripts/arch.sh), the whole suite also compiles the 32-bit tree
# with its tests (scripts/build.sh --compile-32), so that what only a 32-bit build shows fails
# the run: once the suite is done, or beside it at the lowest CPU and disk priority (on 2 cores
# under load, two timing-bound network program tests failed beside it: docs/testing.md).
#   ORVANE_COMPILE_32  after (the default for the whole suite), beside, or 0 (not at all: the
#                      default when arguments choose tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A clean clone's whole run writes about 5 GB into build/ (both trees, the media, the lanes) and
# up to 4 GB of compiler cache. Short of that, a run ends hours later in tests that cannot copy
# a file: say so at the start, where the cause is plain.
free_gb=$(df -Pk "$root" | awk 'NR == 2 { printf "%d", $4 / 1048576 }')
if [ "$free_gb" -lt 9 ]; then
    echo "test: only $free_gb GB free on the disk of $root; a whole run from a clean clone" \
        "needs about 9 GB (docs/testing.md)" >&2
fi
bash "$root/scripts/build.sh" --target all
. "$root/scripts/arch.sh"
compile32=${ORVANE_COMPILE_32:-after}
if [ $# -gt 0 ] && [ -z "${ORVANE_COMPILE_32:-}" ]; then
    compile32=0
fi
[ "$ORVANE_ARCH" = x86_64 ] || compile32=0
compile32_log="$root/build/compile-32.log"
compile32_pid=""
# It takes only what the suite leaves idle (SCHED_IDLE and the idle I/O class where the system
# grants them, else the lowest nice level), with as many jobs as cores: its links are what would
# take memory from the tests' programs.
# The user's HOME, not the lanes' (wine-env.sh moves HOME into the build tree): the compiler
# cache and the cross-built libraries live under it, and without them the 32-bit tree and its
# libraries were built cold after every suite.
compile32_cmd=(env "HOME=$HOME" "CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}")
if chrt --idle 0 true 2>/dev/null; then
    compile32_cmd+=(chrt --idle 0)
else
    compile32_cmd+=(nice -n 19)
fi
if ionice -c 3 true 2>/dev/null; then
    compile32_cmd+=(ionice -c 3)
fi
compile32_cmd+=(bash "$root/scripts/build.sh" --compile-32)
if [ "$compile32" = beside ]; then
    echo "test: compiling the 32-bit tree with its tests beside the suite (log: ${compile32_log#$root/})"
    mkdir -p "$root/build"
    # A session of its own, so that a run that ends early ends the whole build with it.
    setsid "${compile32_cmd[@]}" >"$compile32_log" 2>&1 &
    compile32_pid=$!
fi
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
if [ -n "$compile32_pid" ]; then
    trap 'kill -- -"$compile32_pid" 2>/dev/null || true; wine_env_stop' EXIT
fi
cores=$(nproc)
# Six lanes left 8 cores a third idle (load 5-8): the suite is the lanes' waiting, not work.
if [ "$cores" -ge 8 ]; then
    lanes=${ORVANE_LANE_COUNT:-$cores}
    jobs=${ORVANE_TEST_JOBS:-$((lanes + 2))}
else
    # At least three: on 2 cores, 3 lanes and 4 tests at once took the suite from 54 to 35 min.
    lanes=${ORVANE_LANE_COUNT:-$((cores * 3 / 4 > 3 ? cores * 3 / 4 : 3))}
    jobs=${ORVANE_TEST_JOBS:-$((cores > lanes ? cores : lanes + 1))}
fi
# The tests beside the lanes get the other places, and only those: one started when a lane
# came free would leave that lane idle.
wine_lanes_start "$lanes" "$((jobs > lanes ? jobs - lanes : 1))"
echo "test: $lanes desktop lanes, $jobs tests at once"
cd "$BUILD_DIR"
log="$BUILD_DIR/test-run.log"
# Every skipped case of the run, as the tests' main writes it (tests/support/TestMain.cpp): a
# run with one counts as skipped in ctest, never as passed, and the lines below name each case.
skips="$BUILD_DIR/test-skips.log"
: >"$skips"
export ORVANE_SKIP_LOG="Z:$skips"
set +e
ctest --output-on-failure -j "$jobs" --resource-spec-file "$ORVANE_LANES/resources.json" "$@" |
    tee "$log"
rc=${PIPESTATUS[0]}
# The failed tests run once more, and are named here either way: a test that fails twice fails
# the run, and one that passed only the second time has found something to look into.
if [ "$rc" -ne 0 ] && [ -z "${ORVANE_NO_RERUN:-}" ]; then
    # The mark goes into the log too: the report at the end reads the two rounds apart by it.
    failed=$(sed -n '/The following tests FAILED:/,$p' "$log" |
        sed -nE 's/^[[:space:]]+[0-9]+ - ([^ ]+) .*/  \1/p')
    printf '%s\n%s\n' "test: the failed tests once more:" "$failed" | tee -a "$log"
    # A test that ran out of time can leave its programs behind in a lane, holding the files
    # its rerun copies: every test has ended, so whatever still carries a test's name goes.
    for environ in /proc/[0-9]*/environ; do
        # A process can end between the listing and the read: its error is not the run's.
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -q "^WINEPREFIX=$ORVANE_LANES/" &&
            tr '\0' '\n' 2>/dev/null <"$environ" | grep -q '^ORVANE_TEST_NAME='; then
            pid=${environ#/proc/}
            kill -9 "${pid%/environ}" 2>/dev/null
        fi
    done
    # By name, not by ctest's list of failed numbers: a test list read again since (a group
    # list changed in the tree) numbers the tests otherwise, and another test would run.
    # None named (ctest itself failed): nothing to run again, and the run keeps its failure.
    names=$(printf '%s\n' "$failed" | sed 's/^ *//' | grep -v '^$' | paste -sd'|')
    if [ -n "$names" ]; then
        ctest --output-on-failure -j "$jobs" --resource-spec-file "$ORVANE_LANES/resources.json" \
            -R "^($names)\$" | tee -a "$log"
        rc=${PIPESTATUS[0]}
    fi
fi
set -e
# A lane that lost its X server or desktop was started again before the next test in it
# (scripts/lane.sh): the test that was in it then failed for that, which the rerun may hide.
if [ -s "$ORVANE_LANES/restarts.log" ]; then
    echo "test: desktop lanes started again during the run:"
    sed 's/^/  /' "$ORVANE_LANES/restarts.log"
fi
# The skipped cases: what made an entry count as skipped, and apart from them the cases for the
# other kind of run of their program (themed or classic), which did not.
if [ -s "$skips" ]; then
    for kind in "skipped" "not for this run"; do
        listed=$(awk -F'\t' -v kind="$kind" '$2 == kind { printf "  %s: %s: %s\n", $1, $3, $4 }' \
            "$skips" | sort -u)
        [ -n "$listed" ] || continue
        if [ "$kind" = skipped ]; then
            echo "test: skipped cases (their entries count as skipped, not passed):"
        else
            echo "test: cases for the other kind of run (themed or classic), not run here:"
        fi
        printf '%s\n' "$listed"
    done
fi
# The slowest tests of this run, for finding what to shorten next. awk reads the whole list:
# a head that stops early gives sort a broken pipe, which pipefail turns into a failed run.
echo "test: the 20 slowest tests of this run"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+.* ([0-9.]+) sec$/\2 \1/p' "$log" |
    sort -rn | awk 'NR <= 20 { printf "  %8.1f s  %s\n", $1, $2 }'
python3 "$root/scripts/rerun-report.py" "$log" || true
if [ "$compile32" != 0 ]; then
    started=$(date +%s)
    rc32=0
    if [ -n "$compile32_pid" ]; then
        wait "$compile32_pid" || rc32=$?
        compile32_pid=""
    else
        echo "test: compiling the 32-bit tree with its tests (log: ${compile32_log#$root/})"
        "${compile32_cmd[@]}" >"$compile32_log" 2>&1 || rc32=$?
    fi
    if [ "$rc32" -ne 0 ]; then
        echo "test: the 32-bit tree does not build (the program users get, or its tests):"
        grep -E -B2 -A12 'error|FAILED' "$compile32_log" | head -60 | sed 's/^/  /'
        [ "$rc" -ne 0 ] || rc=1
    else
        echo "test: the 32-bit tree with its tests builds ($(($(date +%s) - started)) s waited for it)"
    fi
fi
exit "$rc"
