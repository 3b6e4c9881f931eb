#!/usr/bin/env bash
# The last lines of a test run (scripts/rerun-report.py) read from ctest logs made for the
# purpose: a test that crashed the first time and passed on the rerun is named with the failed
# case, the exception code and the first frames of Wine's backtrace; a test that failed twice is
# named apart; a run without failures says so; a run with no rerun names its failures.
#   RerunReportCheck.sh REPORT_SCRIPT
set -u
report=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

expect() {  # expect NAME FILE PATTERN: a line of the report matches the pattern
    if ! grep -qE -- "$3" "$2"; then
        echo "FAIL ($1): no line matches: $3"
        failures=$((failures + 1))
    fi
}
expect_not() {
    if grep -qE -- "$3" "$2"; then
        echo "FAIL ($1): a line matches: $3"
        failures=$((failures + 1))
    fi
}

# One test crashed in its program and passed the second time; one failed twice without a crash;
# one passed at once and one was skipped.
cat >"$dir/rerun.log" <<'LOG'
Test project /build/x64
      Start 12: player_shell_frame_tests_classic
      Start 13: harness_tests
      Start 14: player_core_tests
      Start 15: toolkit_markup_tests
 1/4 Test #13: harness_tests ....................   Passed    3.10 sec
 2/4 Test #15: toolkit_markup_tests .............***Skipped   0.20 sec
 3/4 Test #12: player_shell_frame_tests_classic ...***Failed   95.20 sec
[==========] Running 2 tests from 1 test suite.
[ RUN      ] MediaKeys.OneCommandPerPressOnlyWhenAllowed/AbsentTakesTheDefault
wine: Unhandled page fault on read access to 0000000000000010 at address 00006FFFF4F31A2B (thread 0138), starting debugger...
Unhandled exception: page fault on read access to 0x0000000000000010 in 64-bit code (0x00006ffff4f31a2b).
Register dump:
 rip:00006ffff4f31a2b rsp:000000000241fc30 rbp:0000000000000000 eflags:00010246 (  R- --  I  Z- -P- )
Stack dump:
0x000000000241fc30:  0000000000000000 0000000000000000
Backtrace:
=>0 0x006ffff4f31a2b in dsound (+0x11a2b) (0x00000000000000)
  1 0x006ffff4f2d8c4 in dsound (+0xd8c4) (0x00000000000000)
  2 0x006ffff4f2e0f1 in dsound (+0xe0f1) (0x00000000000000)
  3 0x006ffff5203b5a in quartz (+0x23b5a) (0x00000000000000)
  4 0x006ffff51f7f20 in quartz (+0x17f20) (0x00000000000000)
  5 0x0000014001f3c2 in qvp (+0x1f3c2) (0x00000000000000)
  6 0x0000014001f4e8 in qvp (+0x1f4e8) (0x00000000000000)
  7 0x0000014001a001 in qvp (+0x1a001) (0x00000000000000)
  8 0x0000014001a0ff in qvp (+0x1a0ff) (0x00000000000000)
  9 0x007bc5bba1 in kernel32 (+0x1bba1) (0x00000000000000)
0x006ffff4f31a2b dsound+0x11a2b: movq 0x10(%rax),%rcx
Modules:
Module	Address			Debug info	Name (40 modules)
/src/tests/player/shell/frame/ShellFrameTest.cpp:410: Failure
Expected equality of these values:
  0
  s.Close()
    Which is: -1073741819
[  FAILED  ] MediaKeys.OneCommandPerPressOnlyWhenAllowed/AbsentTakesTheDefault, where GetParam() = 8-byte object <00-00 00-00 01-00 00-00> (30456 ms)
[ RUN      ] MediaKeys.OneCommandPerPressOnlyWhenAllowed/Allowed
[       OK ] MediaKeys.OneCommandPerPressOnlyWhenAllowed/Allowed (20012 ms)
[==========] 2 tests from 1 test suite ran. (50468 ms total)
[  FAILED  ] 1 test, listed below:
[  FAILED  ] MediaKeys.OneCommandPerPressOnlyWhenAllowed/AbsentTakesTheDefault, where GetParam() = 8-byte object <00-00 00-00 01-00 00-00>
 4/4 Test #14: player_core_tests ................***Failed   12.00 sec
[ RUN      ] QVRFile.OpensTheSample
/src/tests/player/core/QVRFileTest.cpp:50: Failure
Value of: file.Open()
  Actual: false
Expected: true
NS_E_FILE_NOT_FOUND is 0xC00D001A, which no crash is
[  FAILED  ] QVRFile.OpensTheSample (120 ms)

50% tests passed, 2 tests failed out of 4

Total Test time (real) =  95.30 sec

The following tests FAILED:
	 12 - player_shell_frame_tests_classic (Failed)
	 14 - player_core_tests (Failed)
Errors while running CTest
test: the failed tests once more:
  player_shell_frame_tests_classic
  player_core_tests
Test project /build/x64
      Start 12: player_shell_frame_tests_classic
      Start 14: player_core_tests
1/2 Test #14: player_core_tests ................***Failed   11.00 sec
[ RUN      ] QVRFile.OpensTheSample
/src/tests/player/core/QVRFileTest.cpp:50: Failure
[  FAILED  ] QVRFile.OpensTheSample (118 ms)
2/2 Test #12: player_shell_frame_tests_classic ...   Passed   90.00 sec

50% tests passed, 1 tests failed out of 2

The following tests FAILED:
	 14 - player_core_tests (Failed)
Errors while running CTest
test: the 20 slowest tests of this run
     95.2 s  player_shell_frame_tests_classic
LOG
python3 "$report" "$dir/rerun.log" >"$dir/rerun.out"
cat "$dir/rerun.out"
out=$dir/rerun.out
expect rerun "$out" '^test: PASSED ONLY ON THE RERUN: 1 '
expect rerun "$out" '^  player_shell_frame_tests_classic \(Failed, Passed\)$'
expect rerun "$out" '^    failed: MediaKeys\.OneCommandPerPressOnlyWhenAllowed/AbsentTakesTheDefault$'
expect rerun "$out" '^    a program ended with exception code 0xC0000005 \(access violation\)$'
expect rerun "$out" '^      wine: Unhandled page fault on read access to 0000000000000010 .*\(thread 0138\)'
expect rerun "$out" '^      Backtrace:$'
expect rerun "$out" '^        =>0 0x006ffff4f31a2b in dsound \(\+0x11a2b\)'
expect rerun "$out" '^        7 0x0000014001a001 in qvp'
expect_not rerun "$out" ' 8 0x0000014001a0ff'
expect rerun "$out" '^test: failed twice: 1$'
expect rerun "$out" '^  player_core_tests \(Failed, Failed\)$'
expect rerun "$out" '^    failed: QVRFile\.OpensTheSample$'
expect_not rerun "$out" '0xC00D001A'
expect_not rerun "$out" 'harness_tests|toolkit_markup_tests'
# The crash's lines stay under the test that passed on the rerun, not the one that failed twice.
if [ "$(grep -c 'exception code' "$out")" != 1 ]; then
    echo "FAIL (rerun): one exception code expected"
    failures=$((failures + 1))
fi

# Every test passed the first time: no rerun.
cat >"$dir/green.log" <<'LOG'
Test project /build/x64
      Start 13: harness_tests
1/1 Test #13: harness_tests ....................   Passed    3.10 sec

100% tests passed, 0 tests failed out of 1
test: the 20 slowest tests of this run
      3.1 s  harness_tests
LOG
python3 "$report" "$dir/green.log" >"$dir/green.out"
expect green "$dir/green.out" '^test: every test passed the first time$'
expect_not green "$dir/green.out" 'RERUN'

# Failures without a rerun (ORVANE_NO_RERUN): the test program itself crashed, its exit code
# given by ctest in hex.
cat >"$dir/norerun.log" <<'LOG'
Test project /build/x64
      Start  3: video_engine_tests
1/1 Test  #3: video_engine_tests ...............***Exception: SegFault  4.00 sec
Exit code 0xc0000374
wine: Unhandled exception 0xc0000374 in thread 0104 at address 000000007BC6F3A1 (thread 0104), starting debugger...
Backtrace:
=>0 0x007bc6f3a1 in ntdll (+0x6f3a1) (0x00000000000000)

0% tests passed, 1 tests failed out of 1

The following tests FAILED:
	  3 - video_engine_tests (SEGFAULT)
LOG
python3 "$report" "$dir/norerun.log" >"$dir/norerun.out"
expect norerun "$dir/norerun.out" '^test: not rerun: 1 failed$'
expect norerun "$dir/norerun.out" '^  video_engine_tests \(Exception: SegFault\)$'
expect norerun "$dir/norerun.out" 'exception code 0xC0000374 \(heap corruption\)'
expect norerun "$dir/norerun.out" '^        =>0 0x007bc6f3a1 in ntdll'

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
