#!/usr/bin/env python3
"""Names and sums the samples ui_sampler wrote (one or more files of runs of the same program).

Prints where the main thread was (the image of the instruction pointer), the program's functions
by inclusive share (a function counts once per sample however often it is on the stack), the
innermost function of the program's own per sample (its own time plus the system calls it made),
and a call tree of the program's functions down to a given share.

usage: ui-profile.py [--from MS|shown[+-MS]] [--to MS|shown[+-MS]] [--tree PERCENT] [--top N] FILE...
"""
import argparse
import collections
import os
import struct
import subprocess
import sys


def unix_path(path):
    if len(path) > 2 and path[1] == ':' and path[0] in 'Zz':
        return path[2:].replace('\\', '/')
    return None


def preferred_base(path):
    with open(path, 'rb') as f:
        head = f.read(4096)
    pe = struct.unpack_from('<I', head, 0x3C)[0]
    magic = struct.unpack_from('<H', head, pe + 24)[0]
    if magic == 0x20B:
        return struct.unpack_from('<Q', head, pe + 24 + 24)[0]
    return struct.unpack_from('<I', head, pe + 24 + 28)[0]


class Symbols:
    def __init__(self, tool):
        self.tool = tool
        self.names = {}

    def resolve(self, image, offsets):
        """Names for offsets (return addresses) into one image, by addr2line on its debug file."""
        path = unix_path(image)
        wanted = [o for o in offsets if (image, o) not in self.names]
        if not wanted:
            return
        if path is None or not os.path.exists(path):
            for o in wanted:
                self.names[(image, o)] = '%s+%x' % (os.path.basename(image), o)
            return
        debug = path + '.debug' if os.path.exists(path + '.debug') else path
        base = preferred_base(path)
        # A return address names the line after the call; one byte back names the call.
        addresses = ['%x' % (base + o - 1) for o in wanted]
        # With -i an address lists its inlined functions first; the last is the function the
        # code was compiled into, the one that has a frame. -a starts each address's group.
        out = subprocess.run([self.tool, '-a', '-i', '-f', '-C', '-e', debug],
                             input='\n'.join(addresses), capture_output=True, text=True,
                             check=False).stdout.splitlines()
        groups = []
        for line in out:
            if line.startswith('0x'):
                groups.append([])
            elif groups:
                groups[-1].append(line)
        for i, o in enumerate(wanted):
            lines = groups[i] if i < len(groups) else []
            functions = lines[0::2]
            name = functions[-1] if functions else '??'
            if name == '??':
                name = '%s+%x' % (os.path.basename(image), o)
            self.names[(image, o)] = name

    def name(self, image, offset):
        return self.names[(image, offset)]


def at_time(spec, shown):
    """A bound in ms of one run: a number, 'shown' or 'shown+N' / 'shown-N' (None: open)."""
    if spec is None:
        return None
    if spec.startswith('shown'):
        if shown is None:
            return None
        return shown + (float(spec[5:]) if len(spec) > 5 else 0)
    return float(spec)


def read_runs(files, start, end):
    """Samples as (ip image name, [own frames innermost first as (image path, offset)])."""
    samples = []
    shown_times = []
    for file in files:
        modules = {}
        own = set()
        shown = None
        rows = []
        with open(file, encoding='utf-8', errors='replace') as f:
            for line in f:
                parts = line.split()
                if not parts:
                    continue
                if parts[0] == 'module':
                    modules[int(parts[1])] = line.split(None, 5)[5].strip()
                    if parts[4] == '1':
                        own.add(int(parts[1]))
                elif parts[0] == 'shown':
                    shown = float(parts[1])
                elif parts[0] == 's':
                    rows.append(parts)
        if shown is not None:
            shown_times.append(shown)
        begin = at_time(start, shown)
        stop = at_time(end, shown)
        for parts in rows:
            t = float(parts[1])
            if (begin is not None and t < begin) or (stop is not None and t > stop):
                continue
            ip_module = int(parts[2])
            ip_image = modules.get(ip_module, '(outside any image)')
            frames = []
            for frame in parts[4:]:
                m, o = frame.split(':')
                frames.append((modules[int(m)], int(o, 16)))
            # The instruction pointer itself inside the program counts as its innermost frame.
            if ip_module in own:
                frames.insert(0, (modules[ip_module], int(parts[3], 16) + 1))
            samples.append((os.path.basename(ip_image), frames))
    return samples, shown_times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--from', dest='start', default=None)
    parser.add_argument('--to', dest='end', default='shown')
    parser.add_argument('--tree', type=float, default=3.0)
    parser.add_argument('--top', type=int, default=40)
    parser.add_argument('--addr2line', default='x86_64-w64-mingw32-addr2line')
    parser.add_argument('files', nargs='+')
    args = parser.parse_args()
    samples, shown = read_runs(args.files, args.start, args.end or None)
    if not samples:
        print('no samples in range')
        return 1
    symbols = Symbols(args.addr2line)
    by_image = collections.defaultdict(set)
    for _, frames in samples:
        for image, offset in frames:
            by_image[image].add(offset)
    for image, offsets in by_image.items():
        symbols.resolve(image, sorted(offsets))
    total = len(samples)
    print('%d samples from %d runs; shown at %s ms (with sampling, which slows the program)' %
          (total, len(args.files), ', '.join('%.0f' % s for s in shown) or '-'))

    print('\nwhere the thread was (image of the instruction pointer):')
    for name, n in collections.Counter(s[0] for s in samples).most_common(12):
        print('  %5.1f%%  %s' % (100.0 * n / total, name))

    named = []
    for _, frames in samples:
        names = []
        for image, offset in frames:
            n = symbols.name(image, offset)
            if not names or names[-1] != n:
                names.append(n)
        named.append(names)

    inclusive = collections.Counter()
    innermost = collections.Counter()
    for names in named:
        for n in set(names):
            inclusive[n] += 1
        if names:
            innermost[names[0]] += 1
    print('\nfunctions of the program, inclusive:')
    for n, c in inclusive.most_common(args.top):
        print('  %5.1f%%  %s' % (100.0 * c / total, n))
    print('\ninnermost function of the program (its own time and the system calls it made):')
    for n, c in innermost.most_common(args.top):
        print('  %5.1f%%  %s' % (100.0 * c / total, n))

    # Call tree from the outermost frame down; branches below the share are left out.
    tree = {}
    for names in named:
        node = tree
        for n in reversed(names):
            entry = node.setdefault(n, [0, {}])
            entry[0] += 1
            node = entry[1]

    def show(node, depth):
        for n, (c, children) in sorted(node.items(), key=lambda kv: -kv[1][0]):
            if 100.0 * c / total < args.tree:
                continue
            print('  %5.1f%% %s%s' % (100.0 * c / total, '  ' * depth, n[:150]))
            show(children, depth + 1)
    print('\ncall tree (branches of %.1f%% and more):' % args.tree)
    show(tree, 0)
    return 0


if __name__ == '__main__':
    sys.exit(main())
