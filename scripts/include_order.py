#!/usr/bin/env python3
"""Checks the order of every source's includes (docs/style.md, "Includes").

The block of includes at the top of a file (includes, blank lines and comments, up to the first
other line) holds, in this order: the file's own header (a .cpp or .c including the header of its
name), the project's headers ("..."), then the headers in angle brackets (system, then
third-party), a blank line between two of these groups: no run of lines holds two. An include
after a conditional or a definition is not checked: it stands where it must.

  include_order.py [ROOT]        check the tree at ROOT (default: this checkout)
  include_order.py --fix [ROOT]  put every block in that order, keeping the groups' runs
  include_order.py --self-test   run the checker's own cases
"""
import os
import re
import subprocess
import sys

INCLUDE_RE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')
SOURCE_RE = re.compile(r'\.(h|cpp|c|inl)$')
SKIPPED = ('build', '.git')


def sources(root):
    try:
        listed = subprocess.check_output(['git', '-C', root, 'ls-files'], text=True,
                                         stderr=subprocess.DEVNULL).split('\n')
        return sorted(f for f in listed
                      if SOURCE_RE.search(f) and os.path.exists(os.path.join(root, f)))
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIPPED]
            for name in files:
                if SOURCE_RE.search(name):
                    found.append(os.path.relpath(os.path.join(folder, name), root))
        return sorted(found)


def include_block(lines):
    """(first, end) of the top block of includes: lines[first:end], or None."""
    first = None
    end = None
    for i, line in enumerate(lines):
        text = line.strip()
        if INCLUDE_RE.match(line):
            if first is None:
                first = i
            end = i + 1
        elif text == '' or text.startswith('//') or text == '#pragma once':
            continue
        else:
            break
    return None if first is None else (first, end)


def own_header(path, name):
    stem = os.path.splitext(os.path.basename(path))[0]
    return path.endswith(('.cpp', '.c')) and \
        os.path.splitext(os.path.basename(name))[0] == stem


def problems(path, lines):
    """(line number, what) for each include out of order."""
    block = include_block(lines)
    if block is None:
        return []
    found = []
    seen_other = False
    seen_angle = False
    previous = None  # the group of the include on the line before, if one stands there
    for i in range(*block):
        m = INCLUDE_RE.match(lines[i])
        if not m:
            previous = None
            continue
        kind, name = m.group(1), m.group(2)
        own = kind == '"' and own_header(path, name)
        group = 'own' if own else kind
        if own:
            if seen_other:
                found.append((i + 1, 'the own header "%s" stands after another' % name))
        elif kind == '"' and seen_angle:
            found.append((i + 1, '"%s" stands after a header in angle brackets' % name))
        elif previous is not None and previous != group:
            found.append((i + 1, '%s%s%s shares a run with the group before it: a blank line '
                          'goes between' % (kind, name, '"' if kind == '"' else '>')))
        seen_other = True
        seen_angle = seen_angle or kind == '<'
        previous = group
    return found


def runs(items):
    """Consecutive includes of one group, split where a blank line or another group stood."""
    out = []
    for index, gap, line in items:
        if out and not gap and out[-1][-1][0] == index - 1:
            out[-1].append((index, line))
        else:
            out.append([(index, line)])
    return [[line for _, line in run] for run in out]


def fixed(path, lines):
    """The lines with the top block in order, or None when it has comments among its includes
    (they belong to a line the fix cannot tell) and is out of order."""
    block = include_block(lines)
    if block is None or not problems(path, lines):
        return None
    first, end = block
    own, quoted, angle = [], [], []
    gap = False
    for i in range(first, end):
        line = lines[i]
        m = INCLUDE_RE.match(line)
        if not m:
            if line.strip():
                return None
            gap = True
            continue
        if m.group(1) == '"' and own_header(path, m.group(2)):
            own.append(line)
        else:
            (quoted if m.group(1) == '"' else angle).append((i, gap, line))
        gap = False
    order = []
    for run in ([own] if own else []) + runs(quoted) + runs(angle):
        if order:
            order.append('')
        order.extend(run)
    return lines[:first] + order + lines[end:]


def check(root, fix=False):
    failures = []
    for path in sources(root):
        full = os.path.join(root, path)
        with open(full, encoding='utf-8', errors='surrogateescape', newline='') as f:
            text = f.read()
        lines = text.split('\n')
        if fix:
            new = fixed(path, lines)
            if new is not None:
                with open(full, 'w', encoding='utf-8', errors='surrogateescape',
                          newline='') as f:
                    f.write('\n'.join(new))
                lines = new
        for number, what in problems(path, lines):
            failures.append('%s:%d: %s' % (path, number, what))
    return failures


def self_test():
    cases = [
        # (file, text, failures, text after --fix or None)
        ('a/X.cpp', '#include "a/X.h"\n\n#include "b/Y.h"\n\n#include <string>\n', 0, None),
        ('a/X.cpp', '#include "a/X.h"\n\n#include <string>\n\n#include "b/Y.h"\n', 1,
         '#include "a/X.h"\n\n#include "b/Y.h"\n\n#include <string>\n'),
        ('a/X.cpp', '#include <windows.h>\n\n#include "a/X.h"\n', 1,
         '#include "a/X.h"\n\n#include <windows.h>\n'),
        ('a/X.h', '// X\n#pragma once\n\n#include <vector>\n#include "b/Y.h"\n', 1,
         '// X\n#pragma once\n\n#include "b/Y.h"\n\n#include <vector>\n'),
        ('a/X.h', '#pragma once\n#include <a.h>\n#include <b.h>\n\n#include <gtest/gtest.h>\n'
         '#include "b/Y.h"\n', 1,
         '#pragma once\n#include "b/Y.h"\n\n#include <a.h>\n#include <b.h>\n\n'
         '#include <gtest/gtest.h>\n'),
        # Each group in a run of its own: the own header, the project's, the angle brackets.
        ('a/X.cpp', '#include "a/X.h"\n#include "b/Y.h"\n\n#include <string>\n', 1,
         '#include "a/X.h"\n\n#include "b/Y.h"\n\n#include <string>\n'),
        ('a/X.cpp', '#include "a/X.h"\n\n#include "b/Y.h"\n#include <string>\n', 1,
         '#include "a/X.h"\n\n#include "b/Y.h"\n\n#include <string>\n'),
        ('a/X.h', '#pragma once\n\n#include "b/Y.h"\n\n#include "c/Z.h"\n\n#include <string>\n',
         0, None),
        # After a definition the includes stand where they must.
        ('a/G.cpp', '#include "a/G.h"\n#define INITGUID\n#include <uuids.h>\n#include "b/Y.h"\n',
         0, None),
        # A comment among includes that are out of order: said, not moved.
        ('a/C.cpp', '#include <string>\n// Y needs string\n#include "b/Y.h"\n', 1,
         '#include <string>\n// Y needs string\n#include "b/Y.h"\n'),
    ]
    ok = True
    import tempfile
    for path, text, expected, after in cases:
        with tempfile.TemporaryDirectory() as root:
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full))
            with open(full, 'w') as out:
                out.write(text)
            failures = check(root)
            if len(failures) != expected or \
                    not all(re.match(r'^\S+:\d+: ', x) for x in failures):
                ok = False
                print('self-test: %s gave %s, expected %d' % (path, failures, expected))
            check(root, fix=True)
            with open(full) as f:
                result = f.read()
            if result != (after if after is not None else text):
                ok = False
                print('self-test: --fix of %r gave %r' % (text, result))
    print('self-test: %s' % ('passed' if ok else 'FAILED'))
    return 0 if ok else 1


def main():
    args = sys.argv[1:]
    if args == ['--self-test']:
        return self_test()
    fix = '--fix' in args
    args = [a for a in args if a != '--fix']
    root = args[0] if args else subprocess.check_output(
        ['git', 'rev-parse', '--show-toplevel'], text=True).strip()
    failures = check(root, fix)
    for f in failures:
        print(f)
    if failures:
        print('include_order: %d includes out of order (docs/style.md, "Includes"): the own '
              'header, the project\'s, then angle brackets; --fix puts most in order'
              % len(failures))
        return 1
    print('include_order: every block of includes is in order (docs/style.md, "Includes")')
    return 0


if __name__ == '__main__':
    sys.exit(main())
