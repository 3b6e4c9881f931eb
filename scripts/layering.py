#!/usr/bin/env python3
"""Checks that the product's folders use only the folders below them.

The order is the list under "## Layers" in docs/overview.md: "- `folder` on `a`, `b`" says the
folder may use a and b and whatever they are on. A folder inside a listed one (a room, like
player/shell/frame) is its own unit when it is listed too: it may use what it is on and what its
enclosing folder is on, and a folder on the enclosing one may use any of its rooms. Files in
folders that are not listed belong to the nearest listed folder above them, except that a folder
whose rooms are listed keeps every source in one of them: a source beside the rooms, or in a
folder of its that the list does not name, fails.

Read: every #include "..." of the sources (.h .cpp .c .inl .rc) under the listed folders, and
every target_link_libraries of their CMakeLists.txt (a linked target counts where its
add_library or add_executable stands). A use of a folder that is not below fails, naming the
file and line. Tests, scripts and build files outside the listed folders are not checked.

  layering.py [ROOT]        check the tree at ROOT (default: this checkout)
  layering.py --self-test   run the checker's own cases
"""
import os
import re
import subprocess
import sys
import tempfile

LAYER_RE = re.compile(r'^- `([^`]+)`(?: on (.*))?$')
INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_RE = re.compile(r'\.(h|cpp|c|inl|rc)$')
TARGET_RE = re.compile(r'\badd_(?:library|executable)\s*\(\s*([A-Za-z0-9_.-]+)')
LINK_RE = re.compile(r'\btarget_link_libraries\s*\(', re.I)


def read_layers(overview):
    """The units and what each is on, from the "## Layers" list."""
    on = {}
    in_section = False
    for line in open(overview, encoding='utf-8'):
        line = line.rstrip('\n')
        if line.startswith('## '):
            in_section = line.strip() == '## Layers'
            continue
        if not in_section:
            continue
        m = LAYER_RE.match(line)
        if m:
            below = re.findall(r'`([^`]+)`', m.group(2) or '')
            on[m.group(1).strip('/')] = below
    if not on:
        raise SystemExit('layering: no "## Layers" list in %s' % overview)
    for unit, below in on.items():
        for b in below:
            if b not in on:
                raise SystemExit('layering: %s is on %s, which the list does not name' % (unit, b))
    return on


def unit_of(path, units):
    """The nearest listed folder that holds path, or None."""
    best = None
    for u in units:
        if path == u or path.startswith(u + '/'):
            if best is None or len(u) > len(best):
                best = u
    return best


def parent_unit(unit, units):
    return unit_of(os.path.dirname(unit), units) if '/' in unit else None


def allowed_sets(on):
    """For each unit, the units it may use."""
    units = list(on)
    direct = {u: set(on[u]) for u in units}
    # A folder may use its own rooms, and a room also stands on what its enclosing folder is on.
    for u in units:
        direct[u] |= {v for v in units if v.startswith(u + '/')}
    for u in units:
        p = parent_unit(u, units)
        while p is not None:
            direct[u] |= set(on[p])
            p = parent_unit(p, units)
    # A folder that may use another may use the rooms inside it.
    for u in units:
        for v in units:
            for w in list(direct[u]):
                if v.startswith(w + '/'):
                    direct[u].add(v)
    reach = {}
    for u in units:
        seen = set()
        todo = list(direct[u])
        while todo:
            v = todo.pop()
            if v in seen:
                continue
            seen.add(v)
            todo.extend(direct[v])
            # What a unit may use, its rooms may be used too.
            todo.extend(w for w in units if w.startswith(v + '/'))
        reach[u] = seen
    return reach


def link_items(text, start):
    """The words of a target_link_libraries call whose '(' ends at start, with their lines."""
    depth = 1
    i = start
    word = ''
    items = []
    line = text.count('\n', 0, start) + 1
    word_line = line
    while i < len(text) and depth > 0:
        c = text[i]
        if c == '#' and depth == 1 and not word:
            while i < len(text) and text[i] != '\n':
                i += 1
            continue
        if c == '(':
            depth += 1
        elif c == ')':
            depth -= 1
        if depth == 0 or c.isspace():
            if word:
                items.append((word, word_line))
                word = ''
            if c == '\n':
                line += 1
        else:
            if not word:
                word_line = line
            word += c
        i += 1
    return items


def check(root):
    on = read_layers(os.path.join(root, 'docs', 'overview.md'))
    units = list(on)
    reach = allowed_sets(on)
    try:
        files = subprocess.check_output(['git', '-C', root, 'ls-files', '-co', '--exclude-standard'],
                                        text=True, stderr=subprocess.DEVNULL).split()
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.relpath(os.path.join(d, f), root)
                 for d, _, fs in os.walk(root) for f in fs]
    files = [f for f in files if os.path.exists(os.path.join(root, f))]
    failures = []

    def use(where, line, a, b, what):
        if a is None or b is None or a == b or b in reach[a]:
            return
        failures.append('%s:%d: %s uses %s (%s), which is not below it' % (where, line, a, b, what))

    # Every source of a folder with listed rooms stands in one of them.
    roomed = {u for u in units if any(v.startswith(u + '/') for v in units)}
    for f in files:
        if SOURCE_RE.search(f) and unit_of(f, units) in roomed:
            failures.append('%s:1: stands in %s outside its listed rooms'
                            % (f, unit_of(f, units)))

    # Includes.
    for f in files:
        if not SOURCE_RE.search(f):
            continue
        a = unit_of(f, units)
        if a is None:
            continue
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as text:
            for n, line in enumerate(text, 1):
                m = INCLUDE_RE.match(line)
                if m:
                    use(f, n, a, unit_of(m.group(1), units), '#include "%s"' % m.group(1))

    # Targets and links.
    lists = [f for f in files if os.path.basename(f) == 'CMakeLists.txt' and unit_of(f, units)]
    home = {}
    texts = {}
    for f in lists:
        texts[f] = open(os.path.join(root, f), encoding='utf-8').read()
        for m in TARGET_RE.finditer(texts[f]):
            home[m.group(1)] = unit_of(os.path.dirname(f), units)
    for f in lists:
        text = texts[f]
        for m in LINK_RE.finditer(text):
            items = link_items(text, m.end())
            if not items:
                continue
            target = items[0][0]
            a = home.get(target, unit_of(os.path.dirname(f), units))
            for word, line in items[1:]:
                if word in home:
                    use(f, line, a, home[word], 'links %s' % word)
    return failures


def self_test():
    overview = '\n'.join([
        '# Code overview', '', '## Layers', '',
        '- `base`', '- `lib` on `base`', '- `app` on `lib`',
        '- `app/rooms` on `lib`', '- `app/rooms/low`', '- `app/rooms/high` on `app/rooms/low`',
        '', '## Next', '- `other` on `app`', ''])
    cases = [
        # (file, text, expected failures)
        ('lib/a.cpp', '#include "base/b.h"\n', 0),
        ('lib/a.cpp', '#include "lib/c.h"\n', 0),
        ('lib/x/a.cpp', '#include "base/b.h"\n', 0),
        ('app/rooms/low/a.cpp', '#include "base/b.h"\n', 0),
        # A folder with listed rooms keeps its sources in them.
        ('app/rooms/a.cpp', '#include "base/b.h"\n', 1),
        ('app/rooms/loose/a.h', '', 1),
        ('base/b.cpp', '\n#include "lib/c.h"\n', 1),
        ('lib/a.cpp', '#include "app/x.h"\n#include "app/rooms/low/y.h"\n', 2),
        ('app/rooms/high/h.cpp', '#include "app/rooms/low/l.h"\n#include "lib/c.h"\n', 0),
        ('app/rooms/low/l.cpp', '#include "app/rooms/high/h.h"\n', 1),
        # The one failure is the source beside the rooms, not its include of one.
        ('app/rooms/main.cpp', '#include "app/rooms/high/h.h"\n', 1),
        ('tests/t.cpp', '#include "app/x.h"\n', 0),
        ('lib/CMakeLists.txt', 'add_library(lib_t STATIC a.cpp)\n'
         'target_link_libraries(lib_t PUBLIC base_t\n    PRIVATE app_t user32)\n', 1),
        ('app/CMakeLists.txt', 'add_library(app_t STATIC a.cpp)\n'
         'target_link_libraries(app_t PUBLIC lib_t)  # base_t\n', 0),
    ]
    ok = True
    for path, text, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, 'docs'))
            with open(os.path.join(root, 'docs', 'overview.md'), 'w') as out:
                out.write(overview)
            fixed = {'base/CMakeLists.txt': 'add_library(base_t STATIC b.cpp)\n',
                     'lib/CMakeLists.txt': 'add_library(lib_t STATIC a.cpp)\n',
                     'app/CMakeLists.txt': 'add_library(app_t STATIC a.cpp)\n'}
            fixed[path] = text
            for f, t in fixed.items():
                os.makedirs(os.path.dirname(os.path.join(root, f)), exist_ok=True)
                with open(os.path.join(root, f), 'w') as out:
                    out.write(t)
            failures = check(root)
            if len(failures) != expected:
                ok = False
                print('self-test: %s gave %d failures, expected %d: %s'
                      % (path, len(failures), expected, failures))
            elif failures and not all(re.match(r'^\S+:\d+: ', x) for x in failures):
                ok = False
                print('self-test: failures name no file and line: %s' % failures)
    print('self-test: %s' % ('passed' if ok else 'FAILED'))
    return 0 if ok else 1


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else subprocess.check_output(
        ['git', 'rev-parse', '--show-toplevel'], text=True).strip()
    failures = check(root)
    for f in failures:
        print(f)
    if failures:
        print('layering: %d uses of a folder that is not below, or sources beside their '
              'folder\'s rooms (docs/overview.md, "## Layers")' % len(failures))
        return 1
    print('layering: every include and link goes down (docs/overview.md, "## Layers")')
    return 0


if __name__ == '__main__':
    sys.exit(main())
