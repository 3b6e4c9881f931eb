#!/usr/bin/env python3
"""Writes the pictures of the markup image tests: a 20 x 20 PNG (left half red, right half
blue) and a 20 x 20 24-bit BMP (top half yellow, bottom half black) for "file://" sources, and
the pictures the test program carries as resources: a 12 x 8 orange PNG (resource 101) and a
6 x 6 24-bit purple bitmap. Plain Python, so the build needs no image tools."""
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))
    data = (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(data)


def write_bmp(path, width, height, pixel):
    """24 bits a pixel, rows bottom-up and padded to 4 bytes."""
    body = b""
    for y in reversed(range(height)):
        line = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        body += line + b"\0" * ((4 - len(line) % 4) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 0, 0, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(head + info + body)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "halves20.png"), 20, 20,
              lambda x, y: (255, 0, 0, 255) if x < 10 else (0, 0, 255, 255))
    write_bmp(os.path.join(folder, "halves20.bmp"), 20, 20,
              lambda x, y: (255, 255, 0) if y < 10 else (0, 0, 0))
    write_png(os.path.join(folder, "orange12x8.png"), 12, 8, lambda x, y: (255, 128, 0, 255))
    write_bmp(os.path.join(folder, "purple6.bmp"), 6, 6, lambda x, y: (128, 0, 128))


if __name__ == "__main__":
    main()
