#!/usr/bin/env python3
# Draws the image strips of the shell's toolbars as 32-bit RGBA PNG files (16 x 16 pictures
# side by side on a transparent ground), with the standard library only:
#   MakeShellBarImages.py OUTDIR
# writes MainToolBar.png (9 pictures, toolbar 128), MixerToolBar.png (1, toolbar 148) and
# MuteToolBar.png (2: the mute button's normal and muted picture, toolbar 142).
import os
import struct
import sys
import zlib

SIZE = 16
DARK = (40, 40, 48, 255)
BLUE = (40, 90, 190, 255)
GREEN = (40, 150, 60, 255)
ORANGE = (220, 120, 20, 255)
RED = (200, 40, 40, 255)
PAPER = (250, 250, 244, 255)
YELLOW = (235, 190, 40, 255)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1):
    return lambda x, y: rect(x0, y0, x1, y1)(x, y) and not rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1)(x, y)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def triangle_right(x0, x1, y0, y1):
    def inside(x, y):
        if not x0 <= x <= x1:
            return False
        half = (y1 - y0) / 2 * (1 - (x - x0) / max(x1 - x0, 1))
        return abs(y - (y0 + y1) / 2) <= half
    return inside


def line(x0, y0, x1, y1, width=1.0):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= width * width
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def cone(x0, x1, h0, h1, cy=7.5):
    # Widens from half-height h0 at x0 to h1 at x1.
    def inside(x, y):
        if not x0 <= x <= x1:
            return False
        return abs(y - cy) <= h0 + (h1 - h0) * (x - x0) / max(x1 - x0, 1)
    return inside


def speaker():
    return union(rect(1, 5, 4, 10), cone(4, 8, 2.5, 6.5))


# Each picture: layers drawn in order, each a (shape, colour).
PICTURES = {
    'close': [(frame(3, 1, 12, 14), DARK), (rect(4, 2, 11, 13), PAPER),
              (line(5, 5, 10, 10), RED), (line(10, 5, 5, 10), RED)],
    'open': [(rect(1, 4, 14, 13), YELLOW), (frame(1, 4, 14, 13), DARK), (rect(1, 2, 6, 4), YELLOW),
             (frame(1, 2, 6, 4), DARK)],
    'url': [(circle(8, 8, 6.5), BLUE), (ring(8, 8, 5.5, 6.5), DARK), (rect(2, 7, 14, 8), PAPER),
            (rect(7, 2, 8, 14), PAPER)],
    'properties': [(rect(3, 1, 12, 14), PAPER), (frame(3, 1, 12, 14), DARK),
                   (rect(5, 4, 10, 4), DARK), (rect(5, 7, 10, 7), DARK), (rect(5, 10, 8, 10), DARK)],
    'video': [(rect(1, 3, 14, 12), DARK), (rect(2, 4, 7, 11), BLUE), (rect(8, 4, 13, 11), GREEN)],
    'bookmarks': [(rect(4, 1, 11, 14), RED), (frame(4, 1, 11, 14), DARK),
                  (lambda x, y: y >= 10 and abs(x - 7.5) <= (y - 10) * 0.9, (0, 0, 0, 0))],
    'volume': [(speaker(), DARK), (ring(8, 8, 3.5, 4.5), BLUE), (ring(8, 8, 6, 7), BLUE),
               (rect(0, 0, 8, 15), (0, 0, 0, 0)), (speaker(), DARK)],
    'jump': [(ring(8, 8, 5.5, 7), DARK), (line(8, 8, 8, 3.5), DARK), (line(8, 8, 11, 8), ORANGE)],
    'settings': [(ring(8, 8, 2.5, 6), DARK), (rect(7, 0, 9, 15), DARK), (rect(0, 7, 15, 9), DARK),
                 (circle(8, 8, 2.5), (0, 0, 0, 0))],
    'mixer': [(rect(3, 2, 4, 13), DARK), (rect(7, 2, 8, 13), DARK), (rect(11, 2, 12, 13), DARK),
              (rect(2, 9, 5, 11), GREEN), (rect(6, 4, 9, 6), ORANGE), (rect(10, 7, 13, 9), BLUE)],
    'sound': [(speaker(), DARK), (ring(8, 8, 3.5, 4.5), GREEN), (ring(8, 8, 6, 7), GREEN),
              (rect(0, 0, 8, 15), (0, 0, 0, 0)), (speaker(), DARK)],
    'muted': [(speaker(), DARK), (line(10, 5, 15, 11, 1.0), RED), (line(15, 5, 10, 11, 1.0), RED)],
}

STRIPS = {
    'MainToolBar.png': ['close', 'open', 'url', 'properties', 'video', 'bookmarks', 'volume',
                        'jump', 'settings'],
    'MixerToolBar.png': ['mixer'],
    'MuteToolBar.png': ['sound', 'muted'],
}


def draw(names):
    width = SIZE * len(names)
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(width):
            layers = PICTURES[names[x // SIZE]]
            colour = (0, 0, 0, 0)
            for shape, layer_colour in layers:
                if shape(x % SIZE, y):
                    colour = layer_colour
            row += bytes(colour)
        rows.append(bytes(row))
    return width, rows


def png(width, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, len(rows), 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, pictures in STRIPS.items():
        width, rows = draw(pictures)
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(png(width, rows))


if __name__ == '__main__':
    main()
