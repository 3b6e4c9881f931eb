#!/usr/bin/env python3
"""Checks the groups a test program's tests are split into (cmake/OrvaneTest.cmake, GROUPS): each
group's filter chooses at least one test, and together they choose every test the program has,
each exactly once, so splitting the program into several ctest entries loses no test and runs
none twice. GoogleTest itself answers which tests a filter chooses (--gtest_list_tests).

    test-groups.py LAUNCHER PROGRAM LABEL=FILTER...

LAUNCHER runs the program (wine); the exit code is 1 with the faults named when the groups do
not divide the program's tests.
"""

import os
import subprocess
import sys


def launch_environment():
    """The caller's environment with Wine's own errors let through: a run whose Wine could not
    start the program ends with a code and, under WINEDEBUG=-all, says nothing else."""
    env = dict(os.environ)
    debug = env.get("WINEDEBUG", "")
    env["WINEDEBUG"] = debug + ",err+all" if debug else "err+all"
    return env


def listed(launcher, program, filter_text=None):
    """The full names of the tests the program lists, with the filter if one is given."""
    command = [launcher, program, "--gtest_list_tests"]
    if filter_text is not None:
        command.append("--gtest_filter=" + filter_text)
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120,
                         env=launch_environment())
    if run.returncode != 0:
        # What the program or its launcher said is the only trace of why it could not list.
        said = [("output", run.stdout), ("errors", run.stderr)]
        for name, text in said:
            for line in text.decode("utf-8", "replace").splitlines():
                sys.stderr.write("test-groups: its %s: %s\n" % (name, line))
        if not any(text.strip() for _, text in said):
            sys.stderr.write("test-groups: it printed nothing\n")
        ending = ("killed by signal %d" % -run.returncode if run.returncode < 0
                  else "ended with code %d" % run.returncode)
        raise SystemExit("test-groups: %s %s while listing its tests"
                         % (" ".join(command), ending))
    out = run.stdout.decode("utf-8", "replace")
    names = []
    suite = ""
    for line in out.splitlines():
        if not line.strip():
            continue
        # "Suite." starts a suite; its tests follow indented, a parameter after " # ".
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        else:
            names.append(suite + line.split("#")[0].strip())
    return names


def faults(everything, groups):
    """What is wrong with the groups ({label: [names]}) against the program's tests."""
    found = []
    owners = {name: [] for name in everything}
    for label, names in groups.items():
        if not names:
            found.append("group %s chooses no test" % label)
        for name in names:
            owners.setdefault(name, []).append(label)
    for name, labels in owners.items():
        if not labels:
            found.append("%s is in no group" % name)
        elif len(labels) > 1:
            found.append("%s is in %d groups: %s" % (name, len(labels), ", ".join(labels)))
    return found


def main(argv):
    if len(argv) < 4 or any("=" not in g for g in argv[3:]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    launcher, program = argv[1], argv[2]
    everything = listed(launcher, program)
    groups = {}
    for group in argv[3:]:
        label, filter_text = group.split("=", 1)
        groups[label] = listed(launcher, program, filter_text)
    found = faults(everything, groups)
    for fault in found:
        print("test-groups: " + fault)
    print("test-groups: %d tests in %d groups, %s" %
          (len(everything), len(groups), "divided" if not found else "NOT divided"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
