#!/usr/bin/env python3
# Draws the docking sticker bitmaps (ids 9451 to 9455) as 24-bit Windows bitmaps on green
# (0, 255, 0), which the stickers take as transparent, and writes a resource script naming them:
#   MakeDockingStickers.py OUTPUT_DIR
# Each button lies in the source rectangle its sprite cuts out; nothing is ever pure black, so
# a sticker's window region (its non-black pixels) follows the drawn buttons exactly.
import os
import struct
import sys

GREEN = (0, 255, 0)
EDGE = (70, 80, 96)
FACE = (236, 240, 246)
FACE_HOT = (255, 214, 120)
ARROW = (40, 90, 190)
ARROW_HOT = (150, 60, 10)
PLATE = (200, 206, 216)
PLATE_HOT = (250, 190, 90)
TAB = (120, 140, 170)

LEFT, RIGHT, UP, DOWN, CENTRE, PLATE_SHAPE = range(6)


def rounded(w, h, r):
    def inside(x, y):
        cx = min(max(x, r), w - 1 - r)
        cy = min(max(y, r), h - 1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def arrow(direction, w, h):
    # A solid triangle pointing in the direction, in the middle of a w x h box.
    cx, cy = (w - 1) / 2, (h - 1) / 2
    size = min(w, h) * 0.25

    def inside(x, y):
        dx, dy = x - cx, y - cy
        if direction == LEFT:
            along, across = -dx, dy
        elif direction == RIGHT:
            along, across = dx, dy
        elif direction == UP:
            along, across = -dy, dx
        else:
            along, across = dy, dx
        return -size <= along <= size and abs(across) <= (size - along) * 0.55
    return inside


def button(shape, hot):
    # Answers pixel(x, y, w, h) for one sprite.
    def pixel(x, y, w, h):
        if shape == PLATE_SHAPE:
            # The cross's back plate: a rounded diamond.
            cx, cy = (w - 1) / 2, (h - 1) / 2
            d = abs(x - cx) + abs(y - cy)
            if d > w * 0.62:
                return GREEN
            return EDGE if d > w * 0.62 - 1.5 else (PLATE_HOT if hot else PLATE)
        box = rounded(w, h, 4)
        if not box(x, y):
            return GREEN
        if not (box(x - 1, y) and box(x + 1, y) and box(x, y - 1) and box(x, y + 1)):
            return EDGE
        if shape == CENTRE:
            inner = 6 <= x < w - 6 and 7 <= y < h - 6
            frame = inner and (x in (6, w - 7) or y in (7, h - 7) or y == 10)
            if frame:
                return ARROW_HOT if hot else ARROW
            if inner and y < 10 and x < w // 2:
                return TAB
            return FACE_HOT if hot else FACE
        if arrow(shape, w, h)(x, y):
            return ARROW_HOT if hot else ARROW
        return FACE_HOT if hot else FACE
    return pixel


# Sprites per bitmap: (left, top, right, bottom, shape, highlighted).
STYLE0 = [
    (0, 0, 43, 30, UP, False), (30, 33, 60, 76, LEFT, False), (43, 0, 86, 30, DOWN, False),
    (0, 33, 30, 76, RIGHT, False), (0, 76, 43, 106, UP, True), (90, 33, 120, 76, LEFT, True),
    (43, 76, 86, 106, DOWN, True), (60, 33, 90, 76, RIGHT, True), (86, 0, 119, 33, CENTRE, False),
    (86, 76, 119, 109, CENTRE, True),
]
STYLE1 = [
    (61, 29, 90, 59, UP, False), (90, 30, 120, 59, LEFT, False), (91, 0, 120, 30, DOWN, False),
    (62, 0, 92, 29, RIGHT, False), (61, 90, 90, 120, UP, True), (90, 91, 120, 120, LEFT, True),
    (91, 61, 120, 91, DOWN, True), (62, 61, 92, 90, RIGHT, True),
    (120, 82, 148, 111, CENTRE, False), (120, 41, 161, 82, PLATE_SHAPE, True),
    (120, 0, 161, 41, PLATE_SHAPE, False),
    (0, 29, 29, 61, UP, False), (29, 32, 61, 61, LEFT, False), (32, 0, 61, 32, DOWN, False),
    (0, 0, 32, 29, RIGHT, False), (0, 90, 29, 122, UP, True), (29, 93, 61, 122, LEFT, True),
    (32, 61, 61, 93, DOWN, True), (0, 61, 32, 90, RIGHT, True),
]
# The style-1 centre sprite is drawn over the plate; the highlighted plate stands for a
# highlighted centre.
BITMAPS = {
    9451: (43, 43, [(0, 0, 43, 43, PLATE_SHAPE, False)]),
    9452: (120, 109, STYLE0),
    9453: (120, 109, STYLE0),
    9454: (120, 109, STYLE0),
    9455: (161, 122, STYLE1),
}


def render(width, height, sprites):
    pixels = [[GREEN] * width for _ in range(height)]
    for left, top, right, bottom, shape, hot in sprites:
        paint = button(shape, hot)
        w, h = right - left, bottom - top
        for y in range(h):
            for x in range(w):
                colour = paint(x, y, w, h)
                if colour != GREEN:
                    pixels[top + y][left + x] = colour
    return pixels


def write_bmp(path, pixels):
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = b"".join(struct.pack("BBB", *reversed(pixels[y][x])) for x in range(width))
        rows.append(row + b"\0" * (stride - width * 3))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(data), 0, 0,
                              14 + len(header))
    with open(path, "wb") as out:
        out.write(file_header + header + data)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    lines = ["// Generated by MakeDockingStickers.py: the docking sticker bitmaps.\n"]
    for bitmap_id, (width, height, sprites) in sorted(BITMAPS.items()):
        name = "DockingSticker%d.bmp" % bitmap_id
        write_bmp(os.path.join(out_dir, name), render(width, height, sprites))
        lines.append('%d BITMAP "%s"\n' % (bitmap_id, name))
    with open(os.path.join(out_dir, "DockingStickers.rc"), "w") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
