#!/usr/bin/env python3
"""The last lines of a test run (scripts/test.sh): which tests passed only on the rerun and which
programs under test crashed, read from the run's log (ctest's output of both rounds, the rerun
after the line "test: the failed tests once more:"). A rerun that passes turns the run green, so a
crash or a race it met the first time would go unseen without these lines.

    rerun-report.py LOG
"""

import re
import sys

RERUN_MARK = "test: the failed tests once more:"
STATUS = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.*\s*(.*?)\s+[0-9.]+ sec\s*$")
BLOCK_END = re.compile(
    r"^\s*(\d+/\d+ Test\s+#\d+:|Start\s+\d+:|\d+% tests passed|The following tests)")
GTEST_FAILED = re.compile(r"^\[  FAILED  \] (\S+?)(,| \(|$)")
BACKTRACE_FRAME = re.compile(r"^\s*(=>)?\s*\d+ 0x[0-9a-fA-F]+")
FRAMES_SHOWN = 8

# Exception codes a Windows program ends with when it crashes (its exit code is the code).
EXCEPTION_CODES = {
    0xC0000005: "access violation",
    0xC0000006: "in-page error",
    0xC000001D: "illegal instruction",
    0xC0000025: "non-continuable exception",
    0xC000008C: "array bounds exceeded",
    0xC000008E: "float divide by zero",
    0xC0000094: "integer divide by zero",
    0xC0000095: "integer overflow",
    0xC0000096: "privileged instruction",
    0xC00000FD: "stack overflow",
    0xC0000374: "heap corruption",
    0xC0000409: "stack buffer overrun",
    0xC0000420: "assertion failure",
    0x80000003: "breakpoint",
    0x20474343: "unhandled C++ exception",
}


def code_spellings():
    """Each code as a test may print it: hex, unsigned and signed decimal."""
    spellings = {}
    for code in EXCEPTION_CODES:
        spellings["0x%08x" % code] = code
        spellings[str(code)] = code
        if code >= 0x80000000:
            spellings[str(code - 0x100000000)] = code
    return spellings


SPELLINGS = code_spellings()
TOKEN = re.compile(r"(?<![0-9A-Za-z])(0[xX][0-9a-fA-F]{8}|-?[0-9]{9,10})(?![0-9A-Za-z])")


def split_rounds(lines):
    for i, line in enumerate(lines):
        if line.strip() == RERUN_MARK:
            return lines[:i], lines[i + 1:]
    return lines, []


def parse_round(lines):
    """Each test's status and output lines, in the order they finished."""
    tests = {}
    order = []
    current = None
    for line in lines:
        match = STATUS.match(line)
        if match:
            name, status = match.group(1), match.group(2)
            current = {"status": status, "output": []}
            if name not in tests:
                order.append(name)
            tests[name] = current
            continue
        if BLOCK_END.match(line):
            current = None
            continue
        if current is not None:
            current["output"].append(line)
    return tests, order


def failed(status):
    return not (status.startswith("Passed") or "Skipped" in status or "Not Run" in status)


def crashes(output):
    """The exception codes named in a test's output and Wine's lines about each crash."""
    codes = []
    for line in output:
        for token in TOKEN.findall(line):
            code = SPELLINGS.get(token.lower())
            if code is not None and code not in codes:
                codes.append(code)
    lines = []
    i = 0
    while i < len(output):
        line = output[i].rstrip()
        text = line.strip()
        if text.startswith("wine: Unhandled") or text.startswith("Unhandled exception:"):
            lines.append(text)
        elif text == "Backtrace:":
            lines.append(text)
            frames = 0
            i += 1
            while i < len(output) and BACKTRACE_FRAME.match(output[i]) and frames < FRAMES_SHOWN:
                lines.append("  " + output[i].strip())
                frames += 1
                i += 1
            continue
        i += 1
    return codes, lines


def describe(name, rounds, out):
    """A failed test: its status, the GoogleTest cases that failed and the crashes, over the
    rounds it failed in."""
    output = [line for result in rounds for line in result["output"]]
    gtests = []
    for line in output:
        match = GTEST_FAILED.match(line.strip())
        if match and match.group(1) not in gtests:
            gtests.append(match.group(1))
    out.append("  %s (%s)" % (name, ", ".join(r["status"].lstrip("*") for r in rounds)))
    for gtest in gtests:
        out.append("    failed: %s" % gtest)
    codes, lines = crashes(output)
    for code in codes:
        out.append("    a program ended with exception code 0x%08X (%s)"
                   % (code, EXCEPTION_CODES[code]))
    for line in lines:
        out.append("      " + line)


def report(text):
    lines = text.splitlines()
    first_lines, rerun_lines = split_rounds(lines)
    first, order = parse_round(first_lines)
    rerun, _ = parse_round(rerun_lines)
    failed_first = [name for name in order if failed(first[name]["status"])]
    out = []
    if not rerun_lines:
        if failed_first:
            out.append("test: not rerun: %d failed" % len(failed_first))
            for name in failed_first:
                describe(name, [first[name]], out)
        else:
            out.append("test: every test passed the first time")
        return out
    flaky = [name for name in failed_first if name in rerun and not failed(rerun[name]["status"])]
    twice = [name for name in failed_first if name not in flaky]
    if flaky:
        out.append("test: PASSED ONLY ON THE RERUN: %d (each has found something to look into)"
                   % len(flaky))
        for name in flaky:
            describe(name, [first[name], rerun[name]], out)
    else:
        out.append("test: no test passed only on the rerun")
    if twice:
        out.append("test: failed twice: %d" % len(twice))
        for name in twice:
            describe(name, [first[name]] + ([rerun[name]] if name in rerun else []), out)
    return out


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: rerun-report.py LOG\n")
        return 2
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        text = log.read()
    for line in report(text):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
