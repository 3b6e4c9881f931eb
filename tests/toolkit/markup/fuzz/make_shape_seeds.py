#!/usr/bin/env python3
"""Writes the shape seeds of the markup fuzzers: for the path reader, every path of the table,
point lists and broken texts (UTF-8 with an odd last byte, UTF-16LE with an even one; the last
byte also picks the stretch size); for the build target, the shape documents (split at lines
"----") beside its other seeds; and appends the shape words to the dictionary.

usage: make_shape_seeds.py path-seed-dir build-seed-dir dict-file paths.txt shapes.txt
"""
import os
import sys

WORDS = [
    'Rectangle', 'Ellipse', 'Line', 'Polyline', 'Polygon', 'Path', 'Shape', 'Fill', 'Stroke',
    'StrokeThickness', 'Stretch', 'RadiusX', 'RadiusY', 'X1', 'Y1', 'X2', 'Y2', 'Points',
    'Data', 'Uniform', 'UniformToFill', 'F0', 'F1', ' M ', ' m ', ' L ', ' l ', ' H ', ' h ',
    ' V ', ' v ', ' C ', ' c ', ' S ', ' s ', ' Z ', ' z ', '-.5', '2147483647', '1e5',
]

MORE_TEXTS = [
    '0,0 10,0 10,10', '0 0 10 0 10 10', '-5,3 7,-2,', '1 ,2', '99999999999,-99999999999',
    'M 0 0 Q 1 1', 'M,0 0', 'L 1 1', 'M 0 0 L 1 2,', 'M 1e5 0', 'F2 M 0 0',
    'M ' + '9' * 50 + ' 0 h ' + '9' * 50,
]


def write(directory, name, text, knob):
    with open(os.path.join(directory, name + '-utf8'), 'wb') as f:
        f.write(text.encode('utf-8') + bytes([(knob | 1) & 0xFF]))
    with open(os.path.join(directory, name + '-utf16'), 'wb') as f:
        f.write(text.encode('utf-16-le') + bytes([knob & 0xFE]))


def escape(data):
    return ''.join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\' else '\\x%02X' % b
                   for b in data)


def main():
    path_dir, build_dir, dict_file, paths, shapes = sys.argv[1:6]
    os.makedirs(path_dir, exist_ok=True)
    os.makedirs(build_dir, exist_ok=True)
    with open(paths, encoding='utf-8') as f:
        texts = [line.rstrip('\n') for line in f if line.strip()]
    for i, text in enumerate(texts + MORE_TEXTS):
        write(path_dir, 'path%02d' % i, text, i * 6)
    with open(shapes, encoding='utf-8') as f:
        for i, doc in enumerate(f.read().split('\n----\n')):
            write(build_dir, 'shapes%02d' % i, doc.rstrip('\n'), 0x24 + i * 2)
    with open(dict_file, 'a', encoding='ascii', newline='\n') as f:
        for word in WORDS:
            f.write('"%s"\n' % escape(word.encode('utf-8')))
            f.write('"%s"\n' % escape(word.encode('utf-16-le')))


if __name__ == '__main__':
    main()
