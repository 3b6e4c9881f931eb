#!/usr/bin/env python3
"""Checks that the classic runs are what a user with visual styles off has.

A classic run is registered as one (cmake/OrvaneTest.cmake, orvane_classic_tests): it carries
ORVANE_THEME_RUN=classic, so that scripts/lane.sh gives it a prefix with the style off, and a
line about a call into an unimplemented function fails it. Every ctest entry named *_classic (or
*_classic_N, a shard) or carrying ORVANE_THEME_RUN=classic must be registered so. No test and no
script or test source switches the theme library off (uxtheme=d in WINEDLLOVERRIDES): no
system lacks it.

  classic-runs.py BUILD_DIR SOURCE_DIR
"""
import json
import os
import re
import subprocess
import sys

CLASSIC_NAME = re.compile(r'_classic(_\d+)?$')
LIBRARY_OFF = re.compile(r'uxtheme\s*=\s*d', re.I)
UNIMPLEMENTED = 'unimplemented function'


def properties(test):
    return {p['name']: p['value'] for p in test.get('properties', [])}


def check_tests(tests):
    problems = []
    classic = 0
    for test in tests:
        name = test['name']
        props = properties(test)
        env = props.get('ENVIRONMENT', [])
        text = ' '.join(test.get('command', []) + env)
        if LIBRARY_OFF.search(text):
            problems.append(f'{name}: switches the theme library off ({text})')
        if not (CLASSIC_NAME.search(name) or 'ORVANE_THEME_RUN=classic' in env):
            continue
        classic += 1
        if 'ORVANE_THEME_RUN=classic' not in env:
            problems.append(f'{name}: not a classic run (no ORVANE_THEME_RUN=classic)')
        if not any(UNIMPLEMENTED in r for r in props.get('FAIL_REGULAR_EXPRESSION', [])):
            problems.append(f'{name}: a call into an unimplemented function would not fail it')
    return classic, problems


def check_sources(source):
    """The scripts and the tests' sources: no environment that switches the library off."""
    problems = []
    for top in ('scripts', 'tests'):
        for folder, _, files in os.walk(os.path.join(source, top)):
            for entry in sorted(files):
                if not entry.endswith(('.sh', '.cpp', '.h', '.cmake', '.txt')):
                    continue
                path = os.path.join(folder, entry)
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        if LIBRARY_OFF.search(line):
                            shown = os.path.relpath(path, source)
                            problems.append(f'{shown}:{number}: switches the theme library off')
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    build, source = argv[1], argv[2]
    shown = subprocess.run(['ctest', '--show-only=json-v1'], cwd=build, check=True,
                           capture_output=True, text=True).stdout
    tests = json.loads(shown)['tests']
    classic, problems = check_tests(tests)
    problems += check_sources(source)
    for problem in problems:
        print(f'FAIL: {problem}')
    if classic == 0:
        print('FAIL: no classic runs registered')
        problems.append('none')
    if not problems:
        print(f'PASS: {classic} classic runs of {len(tests)} tests')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
