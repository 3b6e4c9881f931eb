#!/usr/bin/env bash
# The exit code of the tests' main (tests/support/TestMain.cpp) on a program of cases: passed
# cases pass the run; a skipped case makes it the skipped run's code (ctest's SKIP_RETURN_CODE)
# and is named; a failure fails it whatever skipped; a case for the other kind of run (themed or
# classic) is named as not for this run and leaves the run passed, but hides no other skip; a
# crash ends the program at once, with Wine's line naming the fault and no debugger started. Run
# as a classic entry, so that both kinds can run here: unsetting ORVANE_THEME_RUN makes a themed
# run of the same prefix.
#   RunOutcomeCheck.sh PROGRAM
set -u
program=$1
skipped_code=77
failures=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# expect NAME KIND EXIT_CODE FILTER [LOG_LINE]: the run of the filter's cases ends so and, when
# given, writes that line (entry, kind, case, words) to the skip log, and no other.
expect() {
    local name=$1 kind=$2 code=$3 filter=$4 line=${5:-} out rc written
    : >"$log"
    if [ "$kind" = classic ]; then
        out=$(ORVANE_THEME_RUN=classic ORVANE_TEST_NAME=outcome ORVANE_SKIP_LOG="Z:$log" \
            wine "$program" --gtest_filter="$filter" 2>&1)
    else
        out=$(env -u ORVANE_THEME_RUN ORVANE_TEST_NAME=outcome ORVANE_SKIP_LOG="Z:$log" \
            wine "$program" --gtest_filter="$filter" 2>&1)
    fi
    rc=$?
    output=$out
    written=$(tr -d '\r' <"$log")
    if [ "$rc" -ne "$code" ]; then
        echo "FAIL ($name): exit $rc, expected $code"
        echo "$out"
        failures=$((failures + 1))
    elif [ "$written" != "$line" ]; then
        echo "FAIL ($name): the skip log says [$written], expected [$line]"
        failures=$((failures + 1))
    fi
}

tab=$'\t'
expect passed themed 0 "RunOutcome.Passes"
expect skipped themed "$skipped_code" "RunOutcome.Passes:RunOutcome.Skips" \
    "outcome${tab}skipped${tab}RunOutcome.Skips${tab}nothing here to test"
expect "failed beside a skip" themed 1 "RunOutcome.Skips:RunOutcome.Fails" \
    "outcome${tab}skipped${tab}RunOutcome.Skips${tab}nothing here to test"
expect "failed, then skipped" themed 1 "RunOutcome.FailsThenSkips"
expect "themed case, themed run" themed 0 "RunOutcome.ThemedOnly"
expect "classic case, themed run" themed 0 "RunOutcome.Passes:RunOutcome.ClassicOnly" \
    "outcome${tab}not for this run${tab}RunOutcome.ClassicOnly${tab}for the classic run only"
expect "classic case, classic run" classic 0 "RunOutcome.ClassicOnly"
expect "themed case, classic run" classic 0 "RunOutcome.ThemedOnly" \
    "outcome${tab}not for this run${tab}RunOutcome.ThemedOnly${tab}for the themed run only"
expect "another skip beside a case of the other run" classic "$skipped_code" \
    "RunOutcome.Skips:RunOutcome.ThemedOnly" \
    "outcome${tab}skipped${tab}RunOutcome.Skips${tab}nothing here to test
outcome${tab}not for this run${tab}RunOutcome.ThemedOnly${tab}for the themed run only"
# The shell sees the low byte of the exception code, 0xC0000005. winedbg, had it started, would
# have written its backtrace after Wine's line (and now and then held the program until the
# entry's time limit).
expect "a thread crashed" themed 5 "RunOutcome.ThreadCrashes"
if ! grep -q '^wine: Unhandled page fault on read access to 0*00000000 ' <<<"$output" ||
    grep -q '^Backtrace:' <<<"$output"; then
    echo "FAIL (a thread crashed): Wine's line naming the fault without a debugger's backtrace" \
        "was expected; the program wrote:"
    echo "$output"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "run outcome check: all cases pass"
exit $((failures > 0))
