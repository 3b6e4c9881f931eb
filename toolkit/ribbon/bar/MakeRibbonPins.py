#!/usr/bin/env python3
# Draws the pins of the application menu's pinnable entries: one 24-bit strip of two 16 x 16
# images (pinned, then not pinned) on the magenta key, which the ribbon's resource script
# names bitmap 9619. Standard library only.
#   MakeRibbonPins.py OUTDIR          ribbon_pins.bmp in OUTDIR
import os
import struct
import sys

SIZE = 16
MAGENTA = (255, 0, 255)
INK = (0x1E, 0x3A, 0x66)
HEAD = (0x6F, 0xA6, 0xDE)
HEAD_LIGHT = (0xD6, 0xE8, 0xFA)
NEEDLE = (0x5E, 0x6A, 0x78)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[MAGENTA] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1):
            self.put(x, y0, colour)
            self.put(x, y1 - 1, colour)
        for y in range(y0, y1):
            self.put(x0, y, colour)
            self.put(x1 - 1, y, colour)


def draw_pinned(c, ox):
    # Seen from above: the pin pushed in, a round head with the needle hidden.
    c.rect(ox + 5, 4, ox + 11, 10, HEAD)
    c.rect(ox + 6, 5, ox + 8, 7, HEAD_LIGHT)
    c.frame(ox + 5, 4, ox + 11, 10, INK)
    c.rect(ox + 3, 10, ox + 13, 12, INK)
    c.rect(ox + 7, 12, ox + 9, 15, NEEDLE)


def draw_unpinned(c, ox):
    # Lying on its side: head on the right, the needle pointing left.
    c.rect(ox + 8, 5, ox + 13, 11, HEAD)
    c.rect(ox + 9, 6, ox + 11, 8, HEAD_LIGHT)
    c.frame(ox + 8, 5, ox + 13, 11, INK)
    c.rect(ox + 6, 3, ox + 8, 13, INK)
    c.rect(ox + 1, 7, ox + 6, 9, NEEDLE)


def bmp_bytes(c):
    stride = (c.width * 3 + 3) & ~3
    rows = []
    for y in range(c.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in c.pixels[y]:
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, 24, 0, len(data), 2835, 2835,
                       0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0,
                       14 + len(info)) + info + data


def write(path, data):
    # Rewrites only what changed, so the resource compiler reruns only when it must.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: MakeRibbonPins.py OUTDIR\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    strip = Canvas(2 * SIZE, SIZE)
    draw_pinned(strip, 0)
    draw_unpinned(strip, SIZE)
    write(os.path.join(out, "ribbon_pins.bmp"), bmp_bytes(strip))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
