#!/usr/bin/env python3
# Draws the toolkit's own Office 2007 look: the style text "OFFICE2007BLUE_INI" and every image
# the Office 2007 readers ask for, written with a resource script for the test hosts (the player
# links none). One table gives each image its states, state size, sizing margins and format;
# a second table lists what each reader asks (name, state count, margins) and the build fails
# when an image does not suit one of them.
#   MakeOffice2007Images.py OUTDIR             office2007_images.rc and its files
#   MakeOffice2007Images.py --probe OUTDIR     office2007_probe.rc: flat probe colours
#   MakeOffice2007Images.py --sheet OUT.png    contact sheet of every image
import os
import struct
import sys
import zlib

MAGENTA = (255, 0, 255)
MAX_SIDE = 512
GLYPH_CELL = 9
GLYPH_CELLS = 16
CONTEXT_COLOURS = ["BLUE", "YELLOW", "GREEN", "RED", "PURPLE", "CYAN", "ORANGE"]
CAPTION_PARTS = ["CLOSE", "MINIMIZE", "MAXIMIZE", "RESTORE"]
CAPTION_GLYPH_SIZES = [13, 17, 23]
# Margins whose left member is the image width less one (the workspace's stretched last column).
ALL_BUT_LAST_COLUMN = "all-but-last-column"


def hexcolour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# ---- palette: a cool blue look of our own -------------------------------------------------
P = {
    "ink": hexcolour("1E3A66"), "ink_hot": hexcolour("0B2F63"), "ink_off": hexcolour("9AA6B4"),
    "face_top": hexcolour("E4EEFA"), "face_bottom": hexcolour("C9DBF2"),
    "edge": hexcolour("8EAAD2"), "edge_dark": hexcolour("5E82B8"), "white": (255, 255, 255),
    "caption_top": hexcolour("D6E5F7"), "caption_mid": hexcolour("BCD3EE"),
    "caption_bottom": hexcolour("A9C5E8"), "caption_off": hexcolour("E3E9F1"),
    "frame": hexcolour("4F74A8"), "frame_off": hexcolour("93A6BF"),
    "status_top": hexcolour("DCE8F6"), "status_bottom": hexcolour("B5CCEA"),
    "status_dark_top": hexcolour("C4D7EF"), "status_dark_bottom": hexcolour("97B4DC"),
    "popup": hexcolour("FAFBFD"), "popup_edge": hexcolour("8FA3BF"),
    "tooltip_edge": hexcolour("7690B4"), "close_hot": hexcolour("E26D62"),
    "close_pressed": hexcolour("B9443B"),
}
# Button faces by role: (top, bottom, border, inner light line or None).
ROLES = {
    "idle": (hexcolour("F2F7FD"), hexcolour("D9E6F6"), hexcolour("A5BEDF"), (255, 255, 255)),
    "other": (hexcolour("F6F9FD"), hexcolour("E6EEF8"), hexcolour("BACDE6"), (255, 255, 255)),
    "hot": (hexcolour("FFFFFF"), hexcolour("C8E2FA"), hexcolour("6FA6DE"), (255, 255, 255)),
    "pressed": (hexcolour("9CC4EC"), hexcolour("CFE3F7"), hexcolour("3F76B6"), None),
    "checked": (hexcolour("CFE4F9"), hexcolour("AFCFF1"), hexcolour("5A8ACA"), hexcolour("E6F1FC")),
    "checkedhot": (hexcolour("E2F0FE"), hexcolour("9DC6EE"), hexcolour("3F76B6"),
                   (255, 255, 255)),
    "disabled": (hexcolour("F1F1F1"), hexcolour("E1E1E1"), hexcolour("BDBDBD"), None),
    "open": (hexcolour("BBD6F2"), hexcolour("E1EDF9"), hexcolour("4F82C0"), None),
    "tabsel": (hexcolour("FFFFFF"), hexcolour("E4EEFA"), hexcolour("7F9FCB"), None),
    "tabselhot": (hexcolour("FFFFFF"), hexcolour("D8E8FA"), hexcolour("5B8BC8"), None),
    "tabfocus": (hexcolour("FFFFFF"), hexcolour("CFE3FA"), hexcolour("3F76B6"), None),
    "group": (hexcolour("E9F1FB"), hexcolour("D3E2F5"), hexcolour("9DB6D9"), (255, 255, 255)),
    "grouphot": (hexcolour("F3F8FE"), hexcolour("DCEAFA"), hexcolour("86A8D6"), (255, 255, 255)),
    "caption": (hexcolour("C6DAF2"), hexcolour("AFC9EA"), hexcolour("9DB6D9"), None),
    "captionhot": (hexcolour("D3E4F8"), hexcolour("B9D2F0"), hexcolour("86A8D6"), None),
}
CONTEXT_HUES = {
    "BLUE": hexcolour("7FA9E0"), "YELLOW": hexcolour("E8CC5C"), "GREEN": hexcolour("86C27A"),
    "RED": hexcolour("DD8080"), "PURPLE": hexcolour("AE8CD6"), "CYAN": hexcolour("6CC6D6"),
    "ORANGE": hexcolour("EDA35C"),
}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def contrast(a, b):
    # The accessibility guidelines' ratio of two colours' relative luminances, each plus 0.05.
    def luminance(c):
        lin = [v / 255 / 12.92 if v / 255 <= 0.04045 else ((v / 255 + 0.055) / 1.055) ** 2.4
               for v in c]
        return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable(colour, towards, backgrounds, ratio=4.6):
    # The colour moved toward the stronger one only as far as it must to read on every
    # background (a little past 4.5 : 1, which the drawn pixels keep after blending).
    for step in range(101):
        mixed = mix(colour, towards, step / 100)
        if all(contrast(mixed, b) >= ratio for b in backgrounds):
            return mixed
    return towards


# ---- canvas --------------------------------------------------------------------------------
class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(fill) for _ in range(width * height)]

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            if alpha >= 255:
                self.px[y * self.width + x] = [colour[0], colour[1], colour[2], 255]
                return
            p = self.px[y * self.width + x]
            if p[3] == 0:
                p[:] = [colour[0], colour[1], colour[2], alpha]
            else:
                t = alpha / 255
                p[:3] = [int(round(p[i] + (colour[i] - p[i]) * t)) for i in range(3)]
                p[3] = max(p[3], alpha)

    def get(self, x, y):
        return tuple(self.px[y * self.width + x])

    def fill(self, x0, y0, w, h, colour, alpha=255):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, colour, alpha)

    def vgradient(self, x0, y0, w, h, top, bottom):
        for y in range(h):
            c = mix(top, bottom, y / max(h - 1, 1))
            for x in range(w):
                self.put(x0 + x, y0 + y, c)

    def hgradient(self, x0, y0, w, h, left, right):
        for x in range(w):
            c = mix(left, right, x / max(w - 1, 1))
            for y in range(h):
                self.put(x0 + x, y0 + y, c)

    def shape(self, inside, colour, x0=0, y0=0, w=None, h=None):
        w = self.width if w is None else w
        h = self.height if h is None else h
        for y in range(h):
            for x in range(w):
                if inside(x, y):
                    self.put(x0 + x, y0 + y, colour)


def corner_out(x, y, w, h, r, corners):
    # True for pixels outside a rounded corner of radius r (corners: tl, tr, bl, br flags).
    if r <= 0:
        return False
    for flag, cx, cy in ((corners[0], r - 0.5, r - 0.5), (corners[1], w - r - 0.5, r - 0.5),
                         (corners[2], r - 0.5, h - r - 0.5), (corners[3], w - r - 0.5, h - r - 0.5)):
        if not flag:
            continue
        inx = x < r if cx < w / 2 else x >= w - r
        iny = y < r if cy < h / 2 else y >= h - r
        if inx and iny and (x - cx) ** 2 + (y - cy) ** 2 > (r - 0.2) ** 2:
            return True
    return False


def rounded(c, x0, y0, w, h, r, top, bottom, border, inner=None, corners=(1, 1, 1, 1),
            open_bottom=False, horizontal=False):
    # A rounded panel: gradient face, one-pixel border, an optional light line inside it.
    if w <= 0 or h <= 0:
        return
    for y in range(h):
        for x in range(w):
            if corner_out(x, y, w, h, r, corners):
                continue
            edge = (x == 0 or x == w - 1 or y == 0 or (y == h - 1 and not open_bottom)
                    or corner_out(x, y, w, h, r + 1, corners) and r > 0)
            t = (x / max(w - 1, 1)) if horizontal else (y / max(h - 1, 1))
            colour = mix(top, bottom, t)
            if edge:
                colour = border
            elif inner is not None and (x == 1 or x == w - 2 or y == 1 or
                                        corner_out(x, y, w, h, r + 2, corners) and r > 0):
                colour = mix(colour, inner, 0.7)
            c.put(x0 + x, y0 + y, colour)


def role_face(c, x0, y0, w, h, role, r=2, **kw):
    if role == "none":
        return
    top, bottom, border, inner = ROLES[role]
    rounded(c, x0, y0, w, h, r, top, bottom, border, inner, **kw)


def glyph_colour(variant):
    return {"normal": P["ink"], "hot": P["ink_hot"], "pressed": P["white"],
            "disabled": P["ink_off"]}[variant]


def arrow(c, x0, y0, w, h, direction, colour, size=None):
    # A solid triangle centred in the box; size is the base length in pixels.
    size = size or min(w, h) - 2
    rows = (size + 1) // 2
    along = w if direction in ("up", "down") else h
    across = h if direction in ("up", "down") else w
    base0 = (along - size) // 2
    tip0 = (across - rows) // 2
    for r in range(rows):
        lo, hi = base0 + (rows - 1 - r), base0 + size - (rows - 1 - r)
        pos = tip0 + (r if direction in ("up", "left") else rows - 1 - r)
        for j in range(lo, hi):
            if direction in ("up", "down"):
                c.put(x0 + j, y0 + pos, colour)
            else:
                c.put(x0 + pos, y0 + j, colour)


def line(c, x0, y0, x1, y1, colour, thick=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = y0 + (y1 - y0) * i / n
        for dx in range(thick):
            for dy in range(thick):
                c.put(int(round(x)) + dx, int(round(y)) + dy, colour)


# ---- state painters (each draws state n into the box x0, y0, w, h) --------------------------
def p_roles(roles, r=2, glyph=None, **kw):
    def paint(c, n, x0, y0, w, h):
        role = roles[n % len(roles)]
        role_face(c, x0, y0, w, h, role, r, **kw)
        if glyph:
            glyph(c, n, role, x0, y0, w, h)
    return paint


def g_arrow(direction, size=None):
    def draw(c, n, role, x0, y0, w, h):
        colour = P["ink_off"] if role == "disabled" else P["ink"]
        arrow(c, x0, y0, w, h, direction, colour, size)
    return draw


def g_popup(c, n, role, x0, y0, w, h):
    colour = P["ink_off"] if role == "disabled" else P["ink"]
    c.fill(x0 + w // 2 - 3, y0 + h // 2 - 4, 7, 1, colour)
    arrow(c, x0, y0 + 2, w, h - 2, "down", colour, 7)


def p_glyph_cells(c, n, x0, y0, w, h):
    # Sixteen 9 x 9 cells: up, down, left, right; each normal, hot, pressed, disabled.
    direction = ["up", "down", "left", "right"][n // 4]
    variant = ["normal", "hot", "pressed", "disabled"][n % 4]
    colour = glyph_colour(variant)
    if variant == "pressed":
        colour = P["ink_hot"]
    arrow(c, x0, y0, w, h, direction, colour, 7 if variant != "hot" else 7)
    if variant == "hot":
        arrow(c, x0, y0 + (1 if direction == "up" else 0), w, h, direction, P["ink_hot"], 5)


def p_caption_glyph(part):
    def paint(c, n, x0, y0, w, h):
        variant = ["normal", "hot", "pressed", "disabled", "normal"][n]
        # An inactive frame shows its buttons in the disabled state, and its user still reads
        # and uses them: their ink reads on every shade of the inactive caption.
        off = readable(P["ink_off"], P["ink"], caption_shades(1))
        colour = {"normal": P["ink"], "hot": P["ink_hot"], "pressed": hexcolour("0A2247"),
                  "disabled": off}[variant]
        if part == "CLOSE" and variant in ("hot", "pressed"):
            colour = P["white"]
        s = w
        thick = 1 if s <= 13 else 2
        m = s // 4
        if part == "CLOSE":
            line(c, x0 + m, y0 + m, x0 + s - m - thick, y0 + s - m - thick, colour, thick)
            line(c, x0 + s - m - thick, y0 + m, x0 + m, y0 + s - m - thick, colour, thick)
        elif part == "MINIMIZE":
            c.fill(x0 + m, y0 + s - m - 2 * thick, s - 2 * m, thick + 1, colour)
        elif part == "MAXIMIZE":
            box(c, x0 + m, y0 + m, s - 2 * m, s - 2 * m, colour, thick)
        else:
            k = max(2, s // 6)
            box(c, x0 + m + k, y0 + m, s - 2 * m - k, s - 2 * m - k, colour, 1)
            c.fill(x0 + m, y0 + m + k, s - 2 * m - k, s - 2 * m - k, (0, 0, 0), 0)
            for yy in range(y0 + m + k, y0 + s - m):
                for xx in range(x0 + m, x0 + s - m - k):
                    c.put(xx, yy, P["white"] if variant != "disabled" else P["caption_off"])
            box(c, x0 + m, y0 + m + k, s - 2 * m - k, s - 2 * m - k, colour, thick)
    return paint


def box(c, x0, y0, w, h, colour, thick=1):
    c.fill(x0, y0, w, thick + (1 if thick > 1 else 0), colour)
    c.fill(x0, y0 + h - 1, w, 1, colour)
    c.fill(x0, y0, 1, h, colour)
    c.fill(x0 + w - 1, y0, 1, h, colour)
    if thick > 1:
        c.fill(x0, y0 + 1, w, 1, colour)


def p_caption_button(close):
    def paint(c, n, x0, y0, w, h):
        if close:
            base = P["close_hot"] if n == 0 else P["close_pressed"]
            rounded(c, x0, y0, w, h, 3, mix(base, P["white"], 0.35), base,
                    mix(base, (0, 0, 0), 0.3), mix(base, P["white"], 0.6))
        else:
            role_face(c, x0, y0, w, h, "hot" if n == 0 else "pressed", 3)
    return paint


def caption_shades(n):
    # The caption strip's top and bottom colours: state 0 active, 1 inactive.
    if n == 0:
        return [P["caption_top"], P["caption_bottom"]]
    return [P["caption_off"], mix(P["caption_off"], P["frame_off"], 0.25)]


def p_frame_top(side):
    # Caption strip pieces: state 0 active, 1 inactive; rounded outer top corners.
    def paint(c, n, x0, y0, w, h):
        top, bottom = caption_shades(n)
        edge = P["frame"] if n == 0 else P["frame_off"]
        for y in range(h):
            colour = mix(top, bottom, y / (h - 1))
            for x in range(w):
                if side == "left" and corner_out(x, y, w * 2, h * 2, 5, (1, 0, 0, 0)):
                    continue
                if side == "right" and corner_out(x + w, y, w * 2, h * 2, 5, (0, 1, 0, 0)):
                    continue
                edge_px = y == 0 or (side == "left" and x == 0) or (side == "right" and x == w - 1)
                if side == "left" and corner_out(x, y, w * 2, h * 2, 6, (1, 0, 0, 0)):
                    edge_px = True
                if side == "right" and corner_out(x + w, y, w * 2, h * 2, 6, (0, 1, 0, 0)):
                    edge_px = True
                if y == h - 1:
                    colour_px = mix(edge, bottom, 0.5)
                else:
                    colour_px = edge if edge_px else (mix(colour, P["white"], 0.6) if y == 1 else colour)
                c.put(x0 + x, y0 + y, colour_px)
    return paint


def p_vband(top, bottom, edge=None, edge_side=None):
    def paint(c, n, x0, y0, w, h):
        c.vgradient(x0, y0, w, h, top, bottom)
        if edge_side == "top":
            c.fill(x0, y0, w, 1, edge)
        elif edge_side == "left":
            c.fill(x0, y0, 1, h, edge)
    return paint


def p_panel(role="group", r=3, **kw):
    def paint(c, n, x0, y0, w, h):
        role_face(c, x0, y0, w, h, role, r, **kw)
    return paint


def p_popup_frame(c, n, x0, y0, w, h):
    rounded(c, x0, y0, w, h, 2, P["popup"], P["popup"], P["popup_edge"], P["white"])


def p_tooltip_frame(c, n, x0, y0, w, h):
    # Only the frame: the centre stays magenta so the tooltip's gradient shows through.
    for y in range(h):
        for x in range(w):
            if corner_out(x, y, w, h, 2, (1, 1, 1, 1)):
                continue
            if x == 0 or y == 0 or x == w - 1 or y == h - 1 or corner_out(x, y, w, h, 3, (1, 1, 1, 1)):
                c.put(x0 + x, y0 + y, P["tooltip_edge"])


def p_checkbox(c, n, x0, y0, w, h):
    base, mark = n % 4, n // 4
    role = ["idle", "hot", "pressed", "disabled"][base]
    role_face(c, x0, y0, w, h, role, 0)
    colour = P["ink_off"] if base == 3 else P["ink"]
    if mark == 1:
        for i, (dx, dy) in enumerate([(3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)]):
            c.fill(x0 + dx, y0 + dy - 1, 1, 2, colour)
    elif mark == 2:
        c.fill(x0 + 4, y0 + 4, w - 8, h - 8, colour)


def p_radio(c, n, x0, y0, w, h):
    base, mark = n % 4, n // 4
    role = ["idle", "hot", "pressed", "disabled"][base]
    top, bottom, border, _ = ROLES[role]
    r = w / 2
    for y in range(h):
        for x in range(w):
            d = ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) ** 0.5
            if d <= r - 0.5:
                c.put(x0 + x, y0 + y, border if d > r - 1.6 else mix(top, bottom, y / (h - 1)))
    if mark:
        colour = P["ink_off"] if base == 3 else P["ink"]
        for y in range(h):
            for x in range(w):
                if ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) <= 6.5:
                    c.put(x0 + x, y0 + y, colour)


def p_menu_mark(c, n, x0, y0, w, h):
    colour = P["ink"] if n % 2 == 0 else P["ink_off"]
    if n < 2:
        pts = [(0, 3), (1, 4), (2, 5), (3, 4), (4, 3), (5, 2), (6, 1)]
        for dx, dy in pts:
            c.fill(x0 + 1 + dx, y0 + 1 + dy, 1, 2, colour)
    else:
        for y in range(h):
            for x in range(w):
                if (x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2 <= 5:
                    c.put(x0 + x, y0 + y, colour)


def p_switches(c, n, x0, y0, w, h):
    # Four columns (first, middle, last, single) of one switch state.
    role = ["idle", "checked", "pressed", "hot", "checkedhot", "disabled"][n]
    col = w // 4
    corners = [(1, 0, 1, 0), (0, 0, 0, 0), (0, 1, 0, 1), (1, 1, 1, 1)]
    for i in range(4):
        role_face(c, x0 + i * col, y0, col, h, role, 3, corners=corners[i])
        if i in (1, 2):
            c.fill(x0 + i * col, y0 + 2, 1, h - 4, ROLES[role][2])


def p_gripper_dots(c, n, x0, y0, w, h):
    for row in range(3):
        for k in range(row + 1):
            x = x0 + w - 3 - 4 * k
            y = y0 + h - 3 - 4 * (2 - row)
            c.fill(x + 1, y + 1, 2, 2, P["white"])
            c.fill(x, y, 2, 2, P["edge_dark"])


def p_thumb_grip(vertical):
    def paint(c, n, x0, y0, w, h):
        colour = [P["edge_dark"], P["ink"], P["ink_hot"]][n]
        for k in range(0, (h if vertical else w), 2):
            if vertical:
                c.fill(x0 + 1, y0 + k, w - 2, 1, colour)
            else:
                c.fill(x0 + k, y0 + 1, 1, h - 2, colour)
    return paint


def p_slider_button(sign):
    def paint(c, n, x0, y0, w, h):
        role = ["none", "hot", "pressed"][n]
        if role != "none":
            for y in range(h):
                for x in range(w):
                    d = ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) ** 0.5
                    if d <= w / 2 - 0.5:
                        top, bottom, border, _ = ROLES[role]
                        c.put(x0 + x, y0 + y, border if d > w / 2 - 1.6 else mix(top, bottom, y / h))
        colour = P["ink"]
        c.fill(x0 + 4, y0 + h // 2 - 1, w - 8, 2, colour)
        if sign == "+":
            c.fill(x0 + w // 2 - 1, y0 + 4, 2, h - 8, colour)
    return paint


def p_slider_thumb(c, n, x0, y0, w, h):
    role = ["idle", "hot", "pressed"][n]
    top, bottom, border, inner = ROLES[role]
    for y in range(h):
        half = w / 2 if y < h - w // 2 else (h - y) - 0.5
        for x in range(w):
            if abs(x - (w - 1) / 2) <= half:
                edge = abs(x - (w - 1) / 2) > half - 1 or y == 0
                c.put(x0 + x, y0 + y, border if edge else mix(top, bottom, y / (h - 1)))


def p_progress_chunk(c, n, x0, y0, w, h):
    # Body (all but the last 4 columns) and the end cap (a soft fade in the last 4).
    body = w - 4
    c.vgradient(x0, y0, body, h, hexcolour("9FDC7E"), hexcolour("3E9A35"))
    c.fill(x0, y0, body, 1, hexcolour("2F7E28"))
    c.fill(x0, y0 + h - 1, body, 1, hexcolour("2F7E28"))
    for i in range(4):
        c.vgradient(x0 + body + i, y0, 1, h, mix(hexcolour("9FDC7E"), P["face_top"], (i + 1) / 5),
                    mix(hexcolour("3E9A35"), P["face_bottom"], (i + 1) / 5))


def p_progress_track(c, n, x0, y0, w, h):
    rounded(c, x0, y0, w, h, 2, hexcolour("E3E9F2"), hexcolour("F9FBFD"), P["edge"], None)


def p_tab(role_list, hue=None):
    def paint(c, n, x0, y0, w, h):
        role = role_list[n]
        if role == "none":
            return
        top, bottom, border, inner = ROLES[role]
        if hue is not None:
            top, bottom, border = (mix(hue, P["white"], 0.75), mix(hue, P["white"], 0.35),
                                   mix(hue, (0, 0, 0), 0.25))
            if role in ("tabsel", "tabfocus"):
                top, bottom = P["white"], mix(hue, P["white"], 0.6)
        rounded(c, x0, y0, w, h, 3, top, bottom, border, inner, corners=(1, 1, 0, 0),
                open_bottom=True)
    return paint


def p_access_tab(c, n, x0, y0, w, h):
    role = ["group", "hot", "tabsel", "tabselhot"][n]
    top, bottom, border, _ = ROLES[role]
    slant = h - 2
    for y in range(h):
        right = w - 1 - slant + y * slant // (h - 1)
        for x in range(w):
            if x > right:
                continue
            edge = x == 0 or y == 0 or x >= right - 1
            c.put(x0 + x, y0 + y, border if edge else mix(top, bottom, y / (h - 1)))


def p_circle_button(c, n, x0, y0, w, h):
    role = ["idle", "hot", "pressed"][n]
    top, bottom, border, _ = ROLES[role]
    core = mix(hexcolour("2F6DB5"), hexcolour("5C9BE0"), n / 2)
    for y in range(h):
        for x in range(w):
            d = ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) ** 0.5
            if d <= w / 2 - 0.5:
                if d > w / 2 - 2:
                    colour = border
                else:
                    colour = mix(mix(top, core, 0.55), core, y / (h - 1))
                    if y < h * 0.45 and d < w / 2 - 3:
                        colour = mix(colour, P["white"], 0.35 * (1 - y / (h * 0.45)))
                c.put(x0 + x, y0 + y, colour)


def p_flat(colour):
    def paint(c, n, x0, y0, w, h):
        c.fill(x0, y0, w, h, colour)
    return paint


def p_separator(light, dark, vertical=True):
    def paint(c, n, x0, y0, w, h):
        half = w // 2 if vertical else h // 2
        for i in range(w if vertical else h):
            colour = dark if i < max(half, 1) else light
            if vertical:
                c.vgradient(x0 + i, y0, 1, h, mix(colour, P["face_top"], 0.6), colour)
            else:
                c.fill(x0, y0 + i, w, 1, colour)
    return paint


def p_workspace(c, n, x0, y0, w, h):
    c.vgradient(x0, y0, w, h, hexcolour("B7CDE8"), hexcolour("A3BEE0"))
    for x in range(w - 1):
        for y in range(min(h, w - 1 - x)):
            c.put(x0 + x, y0 + y, mix(hexcolour("C9DAEF"), hexcolour("B7CDE8"), (x + y) / w))


def p_group_bubble(c, n, x0, y0, w, h):
    for y in range(h):
        for x in range(w):
            d = ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) ** 0.5
            if d <= w / 2 - 0.5:
                c.put(x0 + x, y0 + y, P["edge"] if d > w / 2 - 1.5 else mix(P["white"], P["face_bottom"], y / h))


def p_glyph_state(direction, size=5):
    def paint(c, n, x0, y0, w, h):
        colour = [P["ink"], P["ink_hot"], hexcolour("0A2247")][n]
        arrow(c, x0, y0, w, h, direction, colour, size)
    return paint


def p_more(c, n, x0, y0, w, h):
    role_face(c, x0, y0, w, h, ["idle", "hot", "open", "disabled"][n], 2)
    colour = P["ink_off"] if n == 3 else P["ink"]
    arrow(c, x0 - 3, y0, w, h, "right", colour, 5)
    arrow(c, x0 + 1, y0, w, h, "right", colour, 5)


def p_dropdown_glyph(c, n, x0, y0, w, h):
    colour = [P["ink"], P["ink_hot"], hexcolour("0A2247"), P["ink_off"]][n]
    arrow(c, x0, y0, w, h, "down", colour, 5)


def p_popup_glyph(c, n, x0, y0, w, h):
    arrow(c, x0, y0, w, h, "right", P["ink"] if n == 0 else P["ink_off"], 7)


def p_resize_grip(kind):
    # A row of dots (height gripper) or the corner triangle of dots (width gripper).
    def paint(c, n, x0, y0, w, h):
        if kind == "width":
            p_gripper_dots(c, n, x0, y0, w, h)
            return
        for k in range(0, w - 1, 4):
            c.fill(x0 + k + 1, y0 + 1, 2, 2, P["white"])
            c.fill(x0 + k, y0, 2, 2, P["edge_dark"])
    return paint


def p_group_client(hue=None):
    def paint(c, n, x0, y0, w, h):
        role = "group" if n == 0 else "grouphot"
        top, bottom, border, inner = ROLES[role]
        if hue is not None:
            top, bottom = mix(hue, P["white"], 0.9 - 0.05 * n), mix(hue, P["white"], 0.7)
            border = mix(hue, (0, 0, 0), 0.2)
        rounded(c, x0, y0, w, h, 3, top, bottom, border, inner)
    return paint


def p_group_caption(c, n, x0, y0, w, h):
    role = "caption" if n == 0 else "captionhot"
    top, bottom, border, _ = ROLES[role]
    rounded(c, x0, y0, w, h, 3, top, bottom, border, None, corners=(0, 0, 1, 1))


def p_hue_panel(hue, light=0.8, states_roles=None, r=3, open_bottom=False, corners=(1, 1, 1, 1)):
    def paint(c, n, x0, y0, w, h):
        shade = 0.0 if states_roles is None else [0.0, 0.12, 0.24][n]
        top = mix(hue, P["white"], light - shade)
        bottom = mix(hue, P["white"], light - 0.35 - shade)
        rounded(c, x0, y0, w, h, r, top, bottom, mix(hue, (0, 0, 0), 0.25), P["white"],
                open_bottom=open_bottom, corners=corners)
    return paint


# ---- the images ------------------------------------------------------------------------------
class Image:
    def __init__(self, name, width, state_height, states, margins, paint, key=False,
                 mirrored=False):
        self.name, self.width, self.state_height, self.states = name, width, state_height, states
        self.margins = margins  # the margins the probe set shades by (l, t, r, b)
        self.paint, self.mirrored = paint, mirrored
        self.key = key  # set by check(): every reader passes magenta
        self.fmt = None

    @property
    def height(self):
        return self.state_height * self.states


IDLE_HOT_PRESSED = ["idle", "hot", "pressed"]
GALLERY_BUTTON = ["idle", "other", "hot", "pressed", "disabled"]
SPLIT_BUTTON = ["hot", "pressed", "checked", "checkedhot", "disabled", "other"]
SPLIT_DROPDOWN = ["hot", "pressed", "checked", "disabled", "other"]
GROUPED = ["idle", "hot", "pressed", "checked", "checkedhot"]
M0 = (0, 0, 0, 0)


def m(n):
    return (n, n, n, n)


def images():
    out = []

    def add(*args, **kw):
        out.append(Image(*args, **kw))

    # The Office 2007 theme: message-bar close glyph and the workspace.
    add("WORKSPACETOPLEFT", 64, 40, 1, (63, 0, 0, 0), p_workspace)
    # Gallery popup buttons, scroll bars, sliders, progress.
    add("CONTROLGALLERYUP", 15, 21, 5, M0, p_roles(GALLERY_BUTTON, 0, g_arrow("up", 7)))
    add("CONTROLGALLERYDOWN", 15, 19, 5, M0, p_roles(GALLERY_BUTTON, 0, g_arrow("down", 7)))
    add("CONTROLGALLERYPOPUP", 15, 20, 5, M0, p_roles(GALLERY_BUTTON, 0, g_popup))
    add("CONTROLGALLERYSCROLLARROWGLYPHS", GLYPH_CELL, GLYPH_CELL, GLYPH_CELLS, M0, p_glyph_cells)
    add("TOOLBARBUTTONSPINARROWGLYPHS", GLYPH_CELL, GLYPH_CELL, GLYPH_CELLS, M0, p_glyph_cells)
    for shade, (top, bottom) in (("LIGHT", ("F3F7FC", "E2EBF6")), ("DARK", ("D5E2F2", "BFD2EA"))):
        add("CONTROLGALLERYSCROLLVERTICAL" + shade, 17, 16, 2, (1, 0, 1, 0),
            lambda c, n, x0, y0, w, h, t=top, b=bottom: (
                c.hgradient(x0, y0, w, h, hexcolour(t) if n == 0 else mix(hexcolour(t), P["edge"], 0.4),
                            hexcolour(b) if n == 0 else mix(hexcolour(b), P["edge"], 0.4)),
                c.fill(x0, y0, 1, h, P["edge"]), c.fill(x0 + w - 1, y0, 1, h, P["edge"])))
        add("CONTROLGALLERYSCROLLHORIZONTAL" + shade, 16, 17, 2, (0, 1, 0, 1),
            lambda c, n, x0, y0, w, h, t=top, b=bottom: (
                c.vgradient(x0, y0, w, h, hexcolour(t) if n == 0 else mix(hexcolour(t), P["edge"], 0.4),
                            hexcolour(b) if n == 0 else mix(hexcolour(b), P["edge"], 0.4)),
                c.fill(x0, y0, w, 1, P["edge"]), c.fill(x0, y0 + h - 1, w, 1, P["edge"])))
        for orient in ("VERTICAL", "HORIZONTAL"):
            add("CONTROLGALLERYSCROLLARROWS" + orient + shade, 15, 15, 4, m(3),
                p_roles(["none", "other", "hot", "pressed"], 2))
    add("CONTROLGALLERYSCROLLTHUMBVERTICAL", 15, 20, 3, m(5), p_roles(IDLE_HOT_PRESSED, 3))
    add("CONTROLGALLERYSCROLLTHUMBHORIZONTAL", 20, 15, 3, m(5),
        p_roles(IDLE_HOT_PRESSED, 3, horizontal=True))
    add("CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL", 7, 7, 3, M0, p_thumb_grip(True))
    add("CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL", 7, 7, 3, M0, p_thumb_grip(False))
    add("SLIDERTRACK", 8, 5, 1, M0, lambda c, n, x0, y0, w, h: (
        c.fill(x0, y0 + 1, w, 1, P["edge_dark"]), c.fill(x0, y0 + 2, w, 1, P["edge"]),
        c.fill(x0, y0 + 3, w, 1, P["white"])))
    add("SLIDERTICK", 1, 7, 1, M0, p_flat(P["edge_dark"]))
    add("SLIDERUP", 15, 15, 3, M0, p_slider_button("-"))
    add("SLIDERDOWN", 15, 15, 3, M0, p_slider_button("+"))
    add("SLIDERTHUMB", 11, 16, 3, M0, p_slider_thumb)
    add("PROGRESSTRACK", 16, 12, 1, m(2), p_progress_track)
    add("PROGRESSCHUNK", 16, 8, 1, m(2), p_progress_chunk)
    # The frame: caption pieces, corners, caption buttons and their glyphs.
    add("FRAMETOPLEFT", 12, 31, 2, (0, 5, 0, 3), p_frame_top("left"))
    add("FRAMETOPCENTER", 8, 31, 2, (0, 5, 0, 3), p_frame_top("center"))
    add("FRAMETOPRIGHT", 12, 31, 2, (0, 5, 0, 3), p_frame_top("right"))
    for side in ("LEFT", "RIGHT"):
        add("FRAMEBOTTOM" + side, 8, 8, 2, M0, lambda c, n, x0, y0, w, h, s=side: rounded(
            c, x0 - (8 if s == "RIGHT" else 0), y0 - 8, 16, 16, 5,
            P["status_top"], P["status_dark_bottom"], P["frame"] if n == 0 else P["frame_off"],
            None))
    add("STATUSBARLIGHT", 8, 23, 1, M0, p_vband(P["status_top"], P["status_bottom"], P["white"], "top"))
    add("STATUSBARDARK", 8, 23, 1, M0,
        p_vband(P["status_dark_top"], P["status_dark_bottom"], P["white"], "top"))
    add("FRAMECAPTIONBUTTON", 25, 21, 2, m(3), p_caption_button(False))
    for part in CAPTION_PARTS:
        add("FRAMECAPTION%sBUTTON" % part, 25, 21, 2, m(3), p_caption_button(part == "CLOSE"))
        for size in CAPTION_GLYPH_SIZES:
            add("FRAMECAPTION%s%d" % (part, size), size, size, 5, M0, p_caption_glyph(part))
    # The ribbon theme's buttons, fields, popups, menus and status bar.
    add("TOOLBARBUTTONS22", 22, 22, 4, m(8), p_roles(["hot", "pressed", "checked", "checkedhot"], 3))
    add("TOOLBARBUTTONS50", 42, 50, 4, m(8), p_roles(["hot", "pressed", "checked", "checkedhot"], 3))
    add("TOOLBARBUTTONSSPLIT22", 22, 22, 6, m(2), p_roles(SPLIT_BUTTON, 2, corners=(1, 0, 1, 0)))
    add("TOOLBARBUTTONSSPLIT50", 42, 50, 6, m(2), p_roles(SPLIT_BUTTON, 2, corners=(1, 1, 0, 0)))
    add("TOOLBARBUTTONSSPLITDROPDOWN22", 12, 22, 5, m(2), p_roles(SPLIT_DROPDOWN, 2, corners=(0, 1, 0, 1)))
    add("TOOLBARBUTTONSSPLITDROPDOWN50", 42, 24, 5, m(2), p_roles(SPLIT_DROPDOWN, 2, corners=(0, 0, 1, 1)))
    add("TOOLBARBUTTONSSPECIALSPLITLEFT", 22, 22, 7, m(2), p_roles(["idle"] + SPLIT_BUTTON, 2, corners=(1, 0, 1, 0)))
    add("TOOLBARBUTTONSSPECIALSPLITCENTER", 22, 22, 7, m(2), p_roles(["idle"] + SPLIT_BUTTON, 0))
    add("TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 12, 22, 6, m(2),
        p_roles(["idle"] + SPLIT_DROPDOWN, 2, corners=(0, 1, 0, 1)))
    add("TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", 12, 22, 6, m(2), p_roles(["idle"] + SPLIT_DROPDOWN, 0))
    add("TOOLBARBUTTONSCOMBODROPDOWN", 14, 20, 5, m(2),
        p_roles(["idle", "hot", "checked", "pressed", "disabled"], 0))
    add("TOOLBARBUTTONSPINARROWSVERTICAL", 17, 10, 10, M0,
        p_roles(["idle", "other", "hot", "pressed", "disabled"], 0))
    add("TOOLBARBUTTONCHECKBOX", 13, 13, 12, M0, p_checkbox)
    add("TOOLBARBUTTONRADIOBUTTON", 13, 13, 8, M0, p_radio)
    add("TOOLBARBUTTONDROPDOWNGLYPH", 5, 4, 4, M0, p_dropdown_glyph)
    add("TOOLBAREXPANDBUTTONHORIZONTAL", 12, 24, 3, m(3), p_roles(["idle", "hot", "open"], 3))
    add("TOOLBAREXPANDBUTTONVERTICAL", 24, 12, 3, m(3), p_roles(["idle", "hot", "open"], 3))
    add("TOOLBARFACEHORIZONTAL", 24, 26, 1, m(5), p_panel("group", 3))
    add("TOOLBARFACEVERTICAL", 26, 24, 1, m(5), p_panel("group", 3, horizontal=True))
    add("POPUPBARFRAME", 24, 24, 1, m(4), p_popup_frame)
    add("MOREPOPUPBARFRAME", 24, 24, 1, m(4), p_popup_frame)
    add("POPUPBARRESIZEGRIPPERFACE", 12, 10, 1, m(1), p_vband(P["face_top"], P["face_bottom"], P["edge"], "top"))
    add("POPUPBARRESIZEGRIPPERHEIGHT", 14, 3, 1, M0, p_resize_grip("height"))
    add("POPUPBARRESIZEGRIPPERWIDTH", 11, 11, 1, M0, p_resize_grip("width"))
    add("MENUCHECKEDITEM", 22, 22, 2, m(2), p_roles(["checked", "disabled"], 2))
    add("MENUCHECKEDITEMMARK", 9, 9, 4, M0, p_menu_mark)
    for size in (22, 54):
        add("MENUSELECTEDITEM%d" % size, 24, size, 1, m(4), p_panel("hot", 3))
        add("MENUSELECTEDDISABLEDITEM%d" % size, 24, size, 1, m(4), p_panel("disabled", 3))
    add("MENUSPLITITEM", 24, 22, 3, m(2), p_roles(["none", "other", "hot"], 2, corners=(1, 0, 1, 0)))
    add("MENUSPLITDROPDOWN", 26, 22, 3, m(2),
        lambda c, n, x0, y0, w, h: (p_roles(["none", "hot", "open"], 2, corners=(0, 1, 0, 1))(c, n, x0, y0, w, h),
                                    c.fill(x0, y0 + 3, 1, h - 6, P["edge"])))
    add("MENUPOPUPGLYPH", 4, 7, 2, M0, p_popup_glyph)
    add("STATUSBARDEVIDER", 6, 23, 1, M0, lambda c, n, x0, y0, w, h: (
        c.hgradient(x0, y0, w, h, P["status_bottom"], P["status_dark_top"]),
        c.fill(x0 + 2, y0 + 2, 1, h - 4, P["edge"]), c.fill(x0 + 3, y0 + 2, 1, h - 4, P["white"])))
    add("STATUSBARSEPARATOR", 2, 20, 1, (0, 2, 0, 2), p_separator(P["white"], P["edge"]))
    add("STATUSBARGRIPPER", 12, 12, 1, M0, p_gripper_dots)
    add("STATUSBARSWITCHES", 76, 22, 6, m(2), p_switches, mirrored=True)
    add("TOOLTIPFRAME", 12, 12, 1, m(3), p_tooltip_frame)
    # Tab appearances and colour sets.
    add("TABCONTROLPAGE", 24, 24, 1, m(8), p_panel("group", 3))
    add("RIBBONTAB", 24, 24, 6, m(5), p_tab(["idle", "hot", "pressed", "tabsel", "tabselhot", "tabfocus"]))
    add("ACCESSTAB", 40, 24, 4, (5, 10, 22, 10), p_access_tab)
    # The ribbon.
    add("RIBBONTABBACKGROUNDDWM", 32, 24, 1, (10, 0, 10, 0), p_vband(hexcolour("DCE7F5"), hexcolour("BCD1EC")))
    add("RIBBONTABSEPARATOR", 1, 22, 1, M0, p_separator(P["white"], P["edge"]))
    add("CONTEXTTABSEPARATOR", 1, 22, 1, M0, p_flat(P["edge_dark"]))
    add("RIBBONGROUPS", 24, 92, 1, m(8), p_group_client())
    add("RIBBONGROUPCLIENT", 24, 72, 2, m(5), p_group_client())
    add("RIBBONGROUPCAPTION", 24, 17, 2, m(5), p_group_caption)
    add("CONTEXTTABGROUPCLIENT", 24, 72, 2, m(5), p_group_client(CONTEXT_HUES["BLUE"]))
    add("CONTEXTTABGROUPCAPTION", 24, 17, 2, m(5), p_group_caption)
    add("RIBBONGROUPSEPARATOR", 3, 20, 1, M0, p_separator(P["white"], P["edge"]))
    add("RIBBONGROUPPOPUPBACKGROUND", 24, 92, 1, m(8), p_group_client())
    add("RIBBONGROUPQUICKACCESS", 22, 22, 3, m(2), p_roles(IDLE_HOT_PRESSED, 2))
    add("RIBBONGROUPBUTTON", 42, 66, 3, m(5), p_roles(["group", "grouphot", "pressed"], 3))
    add("RIBBONGROUPBUTTONICON", 20, 20, 1, M0, p_group_bubble)
    add("RIBBONOPTIONBUTTON", 15, 14, 4, (3, 2, 2, 2),
        p_roles(["none", "hot", "pressed", "disabled"], 1, glyph=lambda c, n, role, x0, y0, w, h: (
            line(c, x0 + 5, y0 + 5, x0 + 9, y0 + 9, P["ink"]), c.fill(x0 + 7, y0 + 9, 3, 1, P["ink"]),
            c.fill(x0 + 9, y0 + 7, 1, 3, P["ink"]))))
    add("RIBBONQUICKACCESSAREA", 40, 26, 1, (16, 3, 16, 3), p_hue_panel(hexcolour("9DB9E0"), 0.7, r=8),
        mirrored=True)
    add("RIBBONQUICKACCESSAREADWM", 40, 26, 1, (16, 3, 16, 3), p_hue_panel(hexcolour("9DB9E0"), 0.85, r=8),
        mirrored=True)
    add("RIBBONQUICKACCESSFRAME", 24, 26, 1, m(3), p_panel("group", 2))
    add("SYSTEMICONSEPARATOR", 2, 16, 1, M0, p_separator(P["white"], P["edge"]))
    add("RIBBONQUICKACCESSBUTTON", 13, 22, 4, m(2),
        p_roles(["none", "hot", "open", "disabled"], 2, glyph=g_arrow("down", 5)))
    add("RIBBONQUICKACCESSMORE", 13, 22, 4, m(2), p_more)
    add("RIBBONGROUPSSCROLLLEFT", 12, 40, 3, (4, 6, 3, 6), p_roles(["idle", "hot", "pressed"], 3, corners=(1, 0, 1, 0)),
        mirrored=True)
    add("RIBBONGROUPSSCROLLRIGHT", 12, 40, 3, (4, 6, 3, 6), p_roles(["idle", "hot", "pressed"], 3, corners=(0, 1, 0, 1)),
        mirrored=True)
    add("RIBBONGROUPSSCROLLLEFTGLYPH", 5, 9, 3, M0, p_glyph_state("left", 9))
    add("RIBBONGROUPSSCROLLRIGHTGLYPH", 5, 9, 3, M0, p_glyph_state("right", 9))
    add("RIBBONSYSTEMMENU", 64, 96, 1, (6, 18, 6, 29), lambda c, n, x0, y0, w, h: (
        rounded(c, x0, y0, w, h, 3, hexcolour("D7E4F4"), hexcolour("C2D5EE"), P["frame"], P["white"]),
        c.fill(x0 + 6, y0 + 18, w - 12, h - 47, P["popup"]),
        box(c, x0 + 5, y0 + 17, w - 10, h - 45, P["edge"])))
    add("RIBBONSYSTEMMENUBUTTON", 22, 22, 2, m(2), p_roles(["idle", "hot"], 2))
    add("FRAMESYSTEMBUTTON", 38, 38, 3, M0, p_circle_button)
    add("FRAMESYSTEMBUTTON52", 52, 52, 3, M0, p_circle_button)
    add("FILEBUTTON", 56, 22, 3, m(3), lambda c, n, x0, y0, w, h: rounded(
        c, x0, y0, w, h, 3, mix(hexcolour("3C78C2"), P["white"], 0.2 + 0.15 * n), hexcolour("285FA6"),
        hexcolour("1D4A86"), mix(hexcolour("3C78C2"), P["white"], 0.5), corners=(1, 1, 0, 0)))
    for where, corners in (("SINGLE", (1, 1, 1, 1)), ("LEFT", (1, 0, 1, 0)), ("RIGHT", (0, 1, 0, 1)),
                           ("CENTER", (0, 0, 0, 0))):
        add("TOOLBARBUTTONSSPECIAL" + where, 22, 22, 5, m(2), p_roles(GROUPED, 2, corners=corners))
    for colour in CONTEXT_COLOURS:
        hue = CONTEXT_HUES[colour]
        add("CONTEXTTAB%s" % colour, 24, 22, 3, m(5), p_hue_panel(hue, 0.7, states_roles=True,
                                                                     open_bottom=True, corners=(1, 1, 0, 0)))
        add("CONTEXTTAB%sBACKGROUND" % colour, 16, 22, 1, m(2),
            lambda c, n, x0, y0, w, h, hue=hue: c.vgradient(x0, y0, w, h, mix(hue, P["white"], 0.9),
                                                            mix(hue, P["white"], 0.6)))
        add("CONTEXTTAB%sHEADER" % colour, 24, 24, 1, (2, 4, 2, 2), lambda c, n, x0, y0, w, h, hue=hue: (
            c.vgradient(x0, y0, w, h, mix(hue, P["white"], 0.7), mix(hue, P["white"], 0.3)),
            c.fill(x0, y0, w, 4, hue)))
        add("CONTEXTTAB%sCLIENT" % colour, 24, 92, 1, m(8), p_group_client(hue))
        add("CONTEXTTAB%sGROUPCLIENT" % colour, 24, 92, 2, m(5), p_group_client(hue))
        add("CONTEXTTAB%sGROUPBUTTON" % colour, 42, 66, 3, m(5), p_hue_panel(hue, 0.85, states_roles=True))
        add("CONTEXTTAB%sGROUPPOPUPBACKGROUND" % colour, 24, 92, 1, m(8), p_group_client(hue))
    return out


# ---- what each reader asks: (name, state count, margins, magenta) ---------------------------
def expand(name):
    if "%s%i" in name:
        return [name.replace("%s%i", "%s%d" % (p, s)) for p in CAPTION_PARTS for s in CAPTION_GLYPH_SIZES]
    if name.startswith("FRAMECAPTION%s"):
        return [name.replace("%s", p) for p in CAPTION_PARTS]
    if "%s" in name:
        return [name.replace("%s", c) for c in CONTEXT_COLOURS]
    return [name]


KEY, NONE = True, False
READS = [
    # Office 2007 theme: message-bar close glyph, workspace.
    ("FRAMECAPTIONCLOSE17", 5, M0, KEY),
    ("WORKSPACETOPLEFT", 1, ALL_BUT_LAST_COLUMN, NONE),
    # Gallery painter.
    ("CONTROLGALLERYUP", 5, M0, KEY), ("CONTROLGALLERYDOWN", 5, M0, KEY),
    ("CONTROLGALLERYPOPUP", 5, M0, KEY),
    ("CONTROLGALLERYSCROLLARROWGLYPHS", 16, M0, KEY),
    ("CONTROLGALLERYSCROLLVERTICALLIGHT", 2, (1, 0, 1, 0), NONE),
    ("CONTROLGALLERYSCROLLVERTICALDARK", 2, (1, 0, 1, 0), NONE),
    ("CONTROLGALLERYSCROLLHORIZONTALLIGHT", 2, (0, 1, 0, 1), NONE),
    ("CONTROLGALLERYSCROLLHORIZONTALDARK", 2, (0, 1, 0, 1), NONE),
    ("CONTROLGALLERYSCROLLARROWSVERTICALLIGHT", 4, m(3), KEY),
    ("CONTROLGALLERYSCROLLARROWSVERTICALDARK", 4, m(3), KEY),
    ("CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT", 4, m(3), KEY),
    ("CONTROLGALLERYSCROLLARROWSHORIZONTALDARK", 4, m(3), KEY),
    ("CONTROLGALLERYSCROLLTHUMBVERTICAL", 3, m(5), KEY),
    ("CONTROLGALLERYSCROLLTHUMBHORIZONTAL", 3, m(5), KEY),
    ("CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL", 3, M0, KEY),
    ("CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL", 3, M0, KEY),
    # Slider and progress painters.
    ("SLIDERTRACK", 1, M0, NONE), ("SLIDERTICK", 1, M0, KEY),
    ("SLIDERUP", 3, M0, KEY), ("SLIDERDOWN", 3, M0, KEY), ("SLIDERTHUMB", 3, M0, KEY),
    ("PROGRESSTRACK", 1, m(2), KEY), ("PROGRESSCHUNK", 1, m(2), KEY),
    ("PROGRESSCHUNK", 1, (0, 2, 0, 2), KEY),
    # Frame painter.
    ("FRAMETOPLEFT", 2, (0, 5, 0, 3), NONE), ("FRAMETOPRIGHT", 2, (0, 5, 0, 3), NONE),
    ("FRAMETOPCENTER", 2, (0, 5, 0, 3), NONE), ("FRAMETOPCENTER", 2, M0, NONE),
    ("FRAMEBOTTOMLEFT", 2, M0, KEY), ("FRAMEBOTTOMRIGHT", 2, M0, KEY),
    ("STATUSBARLIGHT", 1, M0, NONE), ("STATUSBARDARK", 1, M0, NONE),
    ("FRAMECAPTIONBUTTON", 2, m(3), KEY), ("FRAMECAPTION%sBUTTON", 2, m(3), KEY),
    ("FRAMECAPTION%s%i", 5, M0, KEY),
    # Ribbon command-bar theme.
    ("TOOLBARBUTTONS22", 4, m(8), NONE), ("TOOLBARBUTTONS50", 4, m(8), NONE),
    ("TOOLBARBUTTONSSPLIT22", 6, m(2), KEY), ("TOOLBARBUTTONSSPLIT50", 6, m(2), KEY),
    ("TOOLBARBUTTONSSPLITDROPDOWN22", 5, m(2), KEY), ("TOOLBARBUTTONSSPLITDROPDOWN50", 5, m(2), KEY),
    ("TOOLBARBUTTONSSPECIALSPLITLEFT", 7, m(2), KEY), ("TOOLBARBUTTONSSPECIALSPLITCENTER", 7, m(2), KEY),
    ("TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", 6, m(2), KEY),
    ("TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", 6, m(2), KEY),
    ("TOOLBARBUTTONSCOMBODROPDOWN", 5, m(2), NONE),
    ("TOOLBARBUTTONSPINARROWSVERTICAL", 10, M0, KEY),
    ("TOOLBARBUTTONSPINARROWGLYPHS", 16, M0, KEY), ("CONTROLGALLERYSCROLLARROWGLYPHS", 16, M0, KEY),
    ("TOOLBARBUTTONCHECKBOX", 12, M0, NONE), ("TOOLBARBUTTONRADIOBUTTON", 8, M0, NONE),
    ("TOOLBARBUTTONDROPDOWNGLYPH", 4, M0, KEY),
    ("TOOLBAREXPANDBUTTONHORIZONTAL", 3, m(3), KEY), ("TOOLBAREXPANDBUTTONVERTICAL", 3, m(3), KEY),
    ("TOOLBARFACEHORIZONTAL", 1, m(5), NONE), ("TOOLBARFACEVERTICAL", 1, m(5), NONE),
    ("POPUPBARFRAME", 1, m(4), NONE),
    ("POPUPBARRESIZEGRIPPERFACE", 1, m(1), KEY),
    ("POPUPBARRESIZEGRIPPERHEIGHT", 1, M0, KEY), ("POPUPBARRESIZEGRIPPERWIDTH", 1, M0, KEY),
    ("MENUCHECKEDITEM", 2, m(2), NONE), ("MENUCHECKEDITEMMARK", 4, M0, KEY),
    ("MENUSELECTEDITEM22", 1, m(4), NONE), ("MENUSELECTEDITEM54", 1, m(4), NONE),
    ("MENUSELECTEDDISABLEDITEM22", 1, m(4), NONE), ("MENUSELECTEDDISABLEDITEM54", 1, m(4), NONE),
    ("MENUSPLITITEM", 3, m(2), KEY), ("MENUSPLITDROPDOWN", 3, m(2), KEY),
    ("MENUPOPUPGLYPH", 2, M0, KEY),
    ("STATUSBARLIGHT", 1, M0, NONE), ("STATUSBARDARK", 1, M0, NONE),
    ("STATUSBARDEVIDER", 1, M0, NONE), ("STATUSBARSEPARATOR", 1, (0, 2, 0, 2), NONE),
    ("STATUSBARGRIPPER", 1, M0, KEY), ("STATUSBARSWITCHES", 6, m(2), KEY),
    ("TOOLTIPFRAME", 1, m(3), KEY),
    # Tab appearances and colour sets.
    ("TABCONTROLPAGE", 1, m(8), NONE), ("RIBBONGROUPS", 1, m(8), NONE),
    ("RIBBONTAB", 6, m(5), KEY), ("ACCESSTAB", 4, (5, 10, 22, 10), KEY),
    ("TOOLBARBUTTONS22", 4, m(8), NONE),
    # Tooltips.
    ("TOOLTIPFRAME", 1, m(3), KEY),
    # Ribbon paint manager.
    ("RIBBONTABBACKGROUNDDWM", 1, (10, 0, 10, 0), NONE),
    ("RIBBONQUICKACCESSFRAME", 1, m(3), NONE),
    ("RIBBONOPTIONBUTTON", 4, (3, 2, 2, 2), KEY),
    ("RIBBONQUICKACCESSAREA", 1, (16, 3, 16, 3), NONE),
    ("RIBBONQUICKACCESSAREADWM", 1, (16, 3, 16, 3), NONE),
    ("SYSTEMICONSEPARATOR", 1, M0, NONE),
    ("RIBBONQUICKACCESSBUTTON", 4, m(2), KEY), ("RIBBONQUICKACCESSMORE", 4, m(2), KEY),
    ("RIBBONGROUPSSCROLLLEFT", 3, (4, 6, 3, 6), KEY), ("RIBBONGROUPSSCROLLRIGHT", 3, (4, 6, 3, 6), KEY),
    ("RIBBONGROUPSSCROLLLEFTGLYPH", 3, M0, KEY), ("RIBBONGROUPSSCROLLRIGHTGLYPH", 3, M0, KEY),
    ("MOREPOPUPBARFRAME", 1, m(4), NONE), ("POPUPBARFRAME", 1, m(4), NONE),
    ("RIBBONSYSTEMMENUBUTTON", 2, m(2), KEY),
    ("FRAMESYSTEMBUTTON52", 3, M0, NONE), ("FRAMESYSTEMBUTTON", 3, M0, NONE),
    ("FILEBUTTON", 3, m(3), NONE),
    ("RIBBONTAB", 6, m(5), KEY), ("RIBBONTABSEPARATOR", 1, M0, NONE),
    ("CONTEXTTABSEPARATOR", 1, M0, NONE),
    ("RIBBONGROUPS", 1, m(8), NONE),
    ("RIBBONGROUPCLIENT", 2, m(5), NONE), ("RIBBONGROUPCAPTION", 2, m(5), NONE),
    ("CONTEXTTABGROUPCLIENT", 2, m(5), NONE), ("CONTEXTTABGROUPCAPTION", 2, m(5), NONE),
    ("RIBBONGROUPSEPARATOR", 1, M0, NONE),
    ("RIBBONGROUPPOPUPBACKGROUND", 1, m(8), NONE),
    ("RIBBONGROUPQUICKACCESS", 3, m(2), KEY),
    ("RIBBONGROUPBUTTON", 3, m(5), NONE), ("RIBBONGROUPBUTTONICON", 1, M0, NONE),
    ("RIBBONSYSTEMMENU", 1, (6, 18, 6, 29), NONE),
    ("FRAMETOPLEFT", 2, (0, 5, 0, 3), KEY), ("FRAMETOPRIGHT", 2, (0, 5, 0, 3), NONE),
    ("FRAMETOPCENTER", 2, (0, 5, 0, 3), NONE),
    ("TOOLBARBUTTONSSPECIALSINGLE", 5, m(2), KEY), ("TOOLBARBUTTONSSPECIALLEFT", 5, m(2), KEY),
    ("TOOLBARBUTTONSSPECIALRIGHT", 5, m(2), KEY), ("TOOLBARBUTTONSSPECIALCENTER", 5, m(2), KEY),
    # A contextual tab under 70 pixels high is a strip of 3 states.
    ("CONTEXTTAB%s", 3, m(5), NONE),
    ("CONTEXTTAB%sBACKGROUND", 1, m(2), NONE), ("CONTEXTTAB%sHEADER", 1, (2, 4, 2, 2), NONE),
    ("CONTEXTTAB%sCLIENT", 1, m(8), NONE), ("CONTEXTTAB%sGROUPCLIENT", 2, m(5), NONE),
    ("CONTEXTTAB%sGROUPBUTTON", 3, m(5), NONE), ("CONTEXTTAB%sGROUPPOPUPBACKGROUND", 1, m(8), NONE),
]


def expanded_reads():
    for name, states, margins, key in READS:
        for one in expand(name):
            yield one, states, margins, key


def check(table):
    # Every rule the readers rely on; a broken one stops the build.
    by_name = {i.name: i for i in table}
    errors = []
    if len(by_name) != len(table):
        errors.append("an image name is listed twice")
    reads = {}
    for name, states, margins, key in expanded_reads():
        reads.setdefault(name, []).append((states, margins, key))
    for name, asked in sorted(reads.items()):
        image = by_name.get(name)
        if image is None:
            errors.append("%s: asked for but not drawn" % name)
            continue
        image.key = all(k for _, _, k in asked) and not image.mirrored
        image.fmt = "bmp" if image.key else "png"
        for states, margins, _ in asked:
            if margins == ALL_BUT_LAST_COLUMN:
                margins = (image.width - 1, 0, 0, 0)
            if image.height % states:
                errors.append("%s: height %d is not a multiple of %d states" % (name, image.height, states))
                continue
            sh = image.height // states
            if sh < margins[1] + margins[3]:
                errors.append("%s: state height %d under margins %s" % (name, sh, margins))
            if image.width < margins[0] + margins[2]:
                errors.append("%s: width %d under margins %s" % (name, image.width, margins))
        if name.startswith("CONTEXTTAB") and name[10:] in CONTEXT_COLOURS and image.height >= 70:
            errors.append("%s: 70 pixels or more is read as 5 states" % name)
        if name in ("CONTROLGALLERYSCROLLARROWGLYPHS", "TOOLBARBUTTONSPINARROWGLYPHS") and (
                image.width != GLYPH_CELL or image.height != GLYPH_CELL * GLYPH_CELLS):
            errors.append("%s: not 16 cells of 9 x 9" % name)
        if name == "STATUSBARSWITCHES" and image.width % 4:
            errors.append("%s: width not four equal columns" % name)
    for image in table:
        if image.name not in reads:
            errors.append("%s: drawn but asked for by no reader" % image.name)
        if image.width > MAX_SIDE or image.height > MAX_SIDE:
            errors.append("%s: larger than %d pixels" % (image.name, MAX_SIDE))
    if errors:
        sys.exit("MakeOffice2007Images: " + "; ".join(errors))
    return table


def render(image):
    c = Canvas(image.width, image.height)
    for n in range(image.states):
        image.paint(c, n, 0, n * image.state_height, image.width, image.state_height)
    return c


# ---- the style text: every section and key the readers ask, with our blue values -----------
def rgb(text):
    return "%d %d %d" % hexcolour(text)


STYLE = [
    ("StatusBar", [
        ("StatusBarText", rgb("15355F")), ("StatusBarShadow", rgb("8DA9CF")),
        ("StatusBarFaceTopDark", rgb("CEDDF1")), ("StatusBarFaceTopLight", rgb("E6EFFA")),
        ("StatusBarFaceBottomDark", rgb("AFC7E7")), ("StatusBarFaceBottomLight", rgb("C7D8EF")),
    ]),
    ("Toolbar", [
        ("DockBarFace", rgb("C4D7F0")), ("ToolbarFaceDark", rgb("C3D6EF")),
        ("ToolbarFaceLight", rgb("E8F0FA")), ("ToolbarFaceShadow", rgb("8EA9CE")),
        ("ControlToolbarExpandDark", rgb("6F93C6")), ("ControlToolbarExpandLight", rgb("B8CFEE")),
        ("ControlHighlightPopupedDark", rgb("C8DAF1")), ("ControlHighlightPopupedLight", rgb("F2F7FD")),
        ("MenuPopupGripperDark", rgb("DCE6F3")), ("MenuPopupGripperLight", rgb("F1F5FA")),
        ("MenuPopupExpandedGripperDark", rgb("C9D7EA")), ("MenuPopupExpandedGripperLight", rgb("E2EAF5")),
        ("MenuPopupTearOffGripper", rgb("7F9CC6")), ("MenuBarText", rgb("15355F")),
        ("MenuPopupBorder", rgb("8FA3BF")), ("ToolbarGripper", rgb("7F9CC6")),
        ("FloatingBarGripper", rgb("5E82B8")), ("FloatingBarGripperText", rgb("FFFFFF")),
        ("FloatingBarBorder", rgb("4F74A8")), ("ToolbarFace", rgb("D6E4F5")),
        ("ToolbarSeparator", rgb("9DB6D9")), ("ControlDisabledIcon", rgb("A8B4C4")),
        ("ControlLabel", rgb("DDE7F4")), ("ControlEditBorder", rgb("A5BEDF")),
        ("ControlDisabledIconDark", rgb("8E9AAA")), ("ControlDisabledIconLight", rgb("E9EDF2")),
        ("ControlGallerySelected", rgb("FFFFFF")), ("ControlGalleryNormal", rgb("F4F8FD")),
        ("ControlGalleryBorder", rgb("A5BEDF")),
    ]),
    ("Window", [
        ("WindowFrame", rgb("6F8FBD")), ("ButtonFace", rgb("D6E4F5")),
        ("HighlightSelected", rgb("D3E7FB")), ("HighlightSelectedBorder", rgb("6FA6DE")),
        ("HighlightPressed", rgb("A9CDF0")), ("HighlightPressedBorder", rgb("3F76B6")),
        ("HighlightChecked", rgb("BFDAF6")), ("HighlightCheckedBorder", rgb("5A8ACA")),
        ("HighlightSelectedDark", rgb("C8E2FA")), ("HighlightSelectedLight", rgb("FFFFFF")),
        ("HighlightCheckedDark", rgb("AFCFF1")), ("HighlightCheckedLight", rgb("E2F0FE")),
        ("HighlightPressedDark", rgb("9CC4EC")), ("HighlightPressedLight", rgb("CFE3F7")),
        ("BorderActive0", rgb("3E5F8E")), ("BorderActive1", rgb("A9C5E8")),
        ("BorderActive2", rgb("BCD3EE")), ("BorderActive3", rgb("C9DBF2")),
        ("BorderInactive0", rgb("8599B5")), ("BorderInactive1", rgb("DBE3ED")),
        ("BorderInactive2", rgb("E3E9F1")), ("BorderInactive3", rgb("EAEFF5")),
        ("CaptionTextActiveTitle", rgb("2F4F7F")), ("CaptionTextInActive", rgb("7D8CA0")),
        ("CaptionTextActive", rgb("15355F")), ("FlatFrame", "0"),
        ("TooltipLight", rgb("FFFFFF")), ("TooltipDark", rgb("DAE6F5")),
        ("TooltipBorder", rgb("7690B4")), ("EdgeHighLightColor", rgb("FFFFFF")),
    ]),
    ("Workspace", [
        ("AppWorkspace", rgb("A3BEE0")), ("WorkspaceClientTop", rgb("A3BEE0")),
        ("WorkspaceClientMiddle", rgb("B9CFEA")), ("WorkspaceClientBottom", rgb("CFDEF2")),
    ]),
    ("MessageBar", [
        ("MessageBarDark", rgb("F3E7B0")), ("MessageBarLight", rgb("FFF9DC")),
        ("MessageBarFrame", rgb("C9B36A")), ("MessageBarText", rgb("3C3212")),
        ("MessageBar", rgb("D6E4F5")),
    ]),
    ("Ribbon", [
        ("GroupClientText", rgb("15355F")), ("ControlEditNormal", rgb("F7FAFE")),
        ("MenuPopupText", rgb("1B2B40")), ("MenuPopupGripper", rgb("EEF3F9")),
        ("MenuPopupExpandedGripperDark", rgb("C9D7EA")), ("MenuPopupExpandedGripperLight", rgb("E2EAF5")),
        ("ControlHighlightText", rgb("0B2F63")), ("MenuPopupSeparator", rgb("C5CFDC")),
        ("RibbonText", rgb("15355F")), ("RibbonGrayText", rgb("8D96A3")),
        ("MenuPopupGripperShadow", rgb("C5CFDC")),
        ("RibbonFace", rgb("C9DBF2")), ("TabNormalText", rgb("15355F")),
        ("TabSelectedText", rgb("0B2F63")),
        ("RibbonInactiveFace", rgb("DCE5F1")), ("GroupCaptionText", rgb("2F4F7F")),
        ("MinimizedFrameEdgeHighLight", rgb("FFFFFF")), ("MinimizedFrameEdgeShadow", rgb("8EAAD2")),
        ("RecentFileListEdgeShadow", rgb("C5CFDC")), ("RecentFileListEdgeHighLight", rgb("FFFFFF")),
        ("RecentFileListBackground", rgb("F4F7FB")), ("FileButtonText", rgb("FFFFFF")),
        ("GroupSpacing", "2"), ("FileButtonMargin", "0 0 0 0"),
    ]),
    ("DockingPane", [
        ("Splitter", rgb("C4D7F0")), ("SplitterDark", rgb("8EAAD2")), ("SplitterLight", rgb("D6E4F5")),
        ("NormalCaptionDark", rgb("B9CFEA")), ("NormalCaptionLight", rgb("E6EFFA")),
        ("NormalCaptionText", rgb("15355F")), ("ActiveCaptionDark", rgb("8FB6E6")),
        ("ActiveCaptionLight", rgb("DDEBFB")), ("ActiveCaptionText", rgb("0B2F63")),
        ("WordSplitter", rgb("A9C0DE")), ("WordPaneBackground", rgb("E6EEF8")),
        ("WordPaneBorder", rgb("8EAAD2")), ("WordNormalCaption", rgb("D6E4F5")),
        ("WordCaptionText", rgb("15355F")), ("WordActiveCaption", rgb("BFD6F2")),
    ]),
    ("TabManager", [
        ("FrameBorder", rgb("8EAAD2")), ("DarkShadow", rgb("5E82B8")), ("LightShadow", rgb("B8CDE8")),
        ("AccessBorder", rgb("7F9CC6")), ("AccessHeader", rgb("D6E4F5")),
    ]),
]
INT_KEYS = {("Window", "FlatFrame"), ("Ribbon", "GroupSpacing")}
RECT_KEYS = {("Ribbon", "FileButtonMargin")}


def style_text(values, header):
    lines = ["; " + header]
    for section, keys in STYLE:
        lines.append("")
        lines.append("[%s]" % section)
        for key, value in keys:
            lines.append("%s = %s" % (key, values(section, key, value)))
    # Every line ends with CR LF: the reader never reads bytes after the last CR.
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


# ---- file writers --------------------------------------------------------------------------
def png_bytes(c):
    raw = b"".join(b"\0" + bytes(v for p in c.px[y * c.width:(y + 1) * c.width] for v in p)
                   for y in range(c.height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", c.width, c.height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bmp_bytes(c, bits=24):
    # Bottom-up rows; 24-bit pixels under half alpha become the magenta key.
    stride = (c.width * bits // 8 + 3) & ~3
    rows = []
    for y in range(c.height - 1, -1, -1):
        row = bytearray()
        for x in range(c.width):
            r, g, b, a = c.get(x, y)
            if bits == 24:
                if a < 128:
                    r, g, b = MAGENTA
                row += bytes((b, g, r))
            else:
                row += bytes((b, g, r, a))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, c.width, c.height, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info)) + info + data


def write(path, data):
    # Rewrites only what changed, so the resource compiler reruns only when it must.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def rc_path(path):
    return os.path.abspath(path).replace("\\", "/")


def write_set(outdir, script_name, table, canvases, texts, extra=()):
    # Images, style texts and the resource script naming them (absolute paths: the script is
    # compiled from another folder).
    folder = os.path.join(outdir, os.path.splitext(script_name)[0])
    os.makedirs(folder, exist_ok=True)
    lines = ["// Generated by toolkit/common/MakeOffice2007Images.py; do not edit."]
    for name, data in texts:
        path = os.path.join(folder, name.lower() + ".txt")
        write(path, data)
        lines.append('%s TEXTFILE "%s"' % (name, rc_path(path)))
    for image in table:
        c = canvases[image.name]
        if image.fmt == "bmp":
            path = os.path.join(folder, image.name.lower() + ".bmp")
            write(path, bmp_bytes(c))
            lines.append('%s BITMAP "%s"' % (image.name, rc_path(path)))
        else:
            path = os.path.join(folder, image.name.lower() + ".png")
            write(path, png_bytes(c))
            lines.append('%s PNG "%s"' % (image.name, rc_path(path)))
    for name, kind, data in extra:
        path = os.path.join(folder, name.lower() + (".bmp" if kind == "BITMAP" else ".png"))
        write(path, data)
        lines.append('%s %s "%s"' % (name, kind, rc_path(path)))
    # The script is rewritten every run, so the resource compiler reruns whenever images may
    # have changed.
    with open(os.path.join(outdir, script_name), "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("ascii"))


# ---- the probe set: one flat colour per state, one shade per nine-grid region ---------------
# The same colours come from tests/toolkit/themes/Office2007Probe.h: keep the two in step.
def fnv(text):
    h = 2166136261
    for b in text.upper().encode("ascii"):
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def probe_colour(name, state, region):
    h = fnv(name)
    return (h & 0xFF, state * 16 + region, 0x40 + ((h >> 8) & 0x7F))


def probe_key_colour(section, key):
    h = fnv(section + "/" + key)
    return (h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF)


def region_of(x, y, w, h, margins):
    left, top, right, bottom = margins
    col = 0 if x < left else (2 if x >= w - right else 1)
    row = 0 if y < top else (2 if y >= h - bottom else 1)
    return row * 3 + col


def flat_canvas(name, width, state_height, states, margins):
    c = Canvas(width, state_height * states)
    for n in range(states):
        for y in range(state_height):
            for x in range(width):
                region = region_of(x, y, width, state_height, margins)
                c.put(x, n * state_height + y, probe_colour(name, n, region))
    return c


PROBE_INTS = {("Window", "FlatFrame"): "0", ("Ribbon", "GroupSpacing"): "5"}
PROBE_RECT = "1 2 3 4"
# Reader edge cases, looked up as "PROBEEDGES.INI"; the last line has no CR.
PROBE_EDGES = (b"; reader edge cases\r\n"
               b"[Toolbar]\r\n"
               b"  MenuBarText = 21 66 139 ; after a comment\r\n"
               b";DockBarFace = 1 2 3\r\n"
               b"ToolbarGripper=256 0 0\r\n"
               b"FloatingBarBorder = 200\r\n"
               b"ToolbarFace = 0x10 8 010\r\n"
               b"line without a value\r\n"
               b"=5\r\n"
               b"\r\n"
               b"[Window]\r\n"
               b"FlatFrame = -3x\r\n"
               b"[Toolbar]\r\n"
               b"ToolbarSeparator = 1 2 3\r\n"
               b"[Ribbon]\r\n"
               b"FileButtonMargin = 1 2 3\r\n"
               b"[Last]\r\n"
               b"Unterminated = 9 9 9")


def probe_texts():
    def values(flat):
        def value(section, key, _):
            if (section, key) in PROBE_INTS:
                return "1" if flat and key == "FlatFrame" else PROBE_INTS[(section, key)]
            if section == "Ribbon" and key == "FileButtonMargin":
                return PROBE_RECT
            return "%d %d %d" % probe_key_colour(section, key)
        return value
    images = b"\r\n[Images]\r\nPROBEMAPPED = probe\\mapped.png\r\n"
    seen = {}
    for section, keys in STYLE:
        for key, _ in keys:
            if (section, key) not in PROBE_INTS and key != "FileButtonMargin":
                colour = probe_key_colour(section, key)
                if colour in seen:
                    sys.exit("MakeOffice2007Images: probe colours of %s and %s/%s are equal" %
                             (seen[colour], section, key))
                seen[colour] = section + "/" + key
    return [("OFFICE2007BLUE_INI", style_text(values(False), "probe style text") + images),
            ("PROBEFLAT_INI", style_text(values(True), "probe style text, flat frame")),
            ("PROBEEDGES_INI", PROBE_EDGES),
            # An orange contextual tab 70 pixels high, which the ribbon reads as 5 states.
            ("PROBETALLTAB_INI", style_text(values(False), "probe style text, tall tab") +
             b"\r\n[Images]\r\nCONTEXTTABORANGE = probe\\contexttab70.png\r\n")]


def probe_extras():
    wide = Canvas(600, 4, (90, 90, 90, 255))
    alpha = Canvas(8, 8)
    for y in range(8):
        for x in range(8):
            alpha.put(x, y, (200, 100, 50), 255 if x < 4 else 128)
    key = Canvas(8, 8)
    for y in range(8):
        for x in range(8):
            key.put(x, y, MAGENTA if x < 4 else (10, 120, 200))
    deep = Canvas(8, 8, (30, 60, 90, 255))
    grid = flat_canvas("PROBENINEGRID", 20, 5, 1, (3, 2, 5, 3))
    mapped = flat_canvas("PROBE_MAPPED_PNG", 4, 4, 1, M0)
    tall_tab = flat_canvas("PROBE_CONTEXTTAB70_PNG", 24, 14, 5, m(5))
    return [("PROBEWIDE", "PNG", png_bytes(wide)), ("PROBEALPHA", "PNG", png_bytes(alpha)),
            ("PROBEKEY", "BITMAP", bmp_bytes(key)), ("PROBE32", "BITMAP", bmp_bytes(deep, 32)),
            ("PROBENINEGRID", "PNG", png_bytes(grid)), ("PROBE_MAPPED_PNG", "PNG", png_bytes(mapped)),
            ("PROBE_CONTEXTTAB70_PNG", "PNG", png_bytes(tall_tab))]


# ---- contact sheet --------------------------------------------------------------------------
FONT = {
    "A": "0E11111F111111", "B": "1E11111E11111E", "C": "0E11101010110E", "D": "1E11111111111E",
    "E": "1F10101E10101F", "F": "1F10101E101010", "G": "0E111017111F0F", "H": "1111111F111111",
    "I": "0E04040404040E", "J": "0702020202120C", "K": "11121418141211", "L": "1010101010101F",
    "M": "111B1515111111", "N": "11111915131111", "O": "0E11111111110E", "P": "1E11111E101010",
    "Q": "0E111111151209", "R": "1E11111E141211", "S": "0F10100E01011E", "T": "1F040404040404",
    "U": "1111111111110E", "V": "1111111111 0A04", "W": "1111111515150A", "X": "11110A040A1111",
    "Y": "11110A04040404", "Z": "1F01020408101F", "0": "0E111315191 10E", "1": "040C040404040E",
    "2": "0E110102040 81F", "3": "1F020402011 10E", "4": "02060A121F0202", "5": "1F101E0101110E",
    "6": "0608101E11110E", "7": "1F010204080808", "8": "0E11110E11110E", "9": "0E11110F01020C",
    " ": "00000000000000", ",": "00000000060408", "%": "18190204081303", "(": "02040808080402",
    ")": "08040202020408", "-": "0000001F000000", ":": "000C0C000C0C00", "/": "01010204081010",
    ".": "0000000000 0C0C", "=": "00001F001F0000", "_": "0000000000001F",
}


def font_rows(ch):
    code = FONT.get(ch, FONT[" "]).replace(" ", "")
    code = code.ljust(14, "0")
    return [int(code[i:i + 2], 16) for i in range(0, 14, 2)]


def text(c, x, y, s, colour, scale=1):
    for i, ch in enumerate(s.upper()):
        rows = font_rows(ch)
        for ry, bits in enumerate(rows):
            for rx in range(5):
                if bits & (0x10 >> rx):
                    c.fill(x + (i * 6 + rx) * scale, y + ry * scale, scale, scale, colour)
    return len(s) * 6 * scale


class SheetCanvas:
    # An opaque RGB canvas in one byte array: the sheet is millions of pixels.
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.rgb = bytearray(bytes(fill[:3]) * (width * height))

    def put(self, x, y, colour, alpha=255):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.rgb[i:i + 3] = bytes(colour[:3])

    def fill(self, x0, y0, w, h, colour, alpha=255):
        for y in range(max(y0, 0), min(y0 + h, self.height)):
            x1, x2 = max(x0, 0), min(x0 + w, self.width)
            if x2 > x1:
                i = (y * self.width + x1) * 3
                self.rgb[i:i + 3 * (x2 - x1)] = bytes(colour[:3]) * (x2 - x1)

    def png(self):
        row = self.width * 3
        raw = b"".join(b"\0" + bytes(self.rgb[y * row:(y + 1) * row]) for y in range(self.height))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def sheet(table, canvases, path):
    width = 1600
    pad, label_h = 14, 22
    cells = []
    for image in table:
        h = image.height
        zoom = max(1, min(4, 420 // h, 200 // image.width))
        label = "%s" % image.name
        detail = "%dX%d %d ST M %d,%d,%d,%d %s" % ((image.width, image.state_height, image.states)
                                                  + tuple(image.margins) + (image.fmt.upper(),))
        w = max(len(label) * 6, len(detail) * 6, image.width * zoom + 12) + pad
        cells.append((image, zoom, label, detail, w, h * zoom + label_h + 10))
    rows, row, x = [], [], 0
    for cell in cells:
        if row and x + cell[4] > width - pad:
            rows.append(row)
            row, x = [], 0
        row.append(cell)
        x += cell[4]
    rows.append(row)
    legend_h = 40
    total = legend_h + sum(max(c[5] for c in r) + pad for r in rows) + pad
    out = SheetCanvas(width, total, (248, 249, 251))
    text(out, pad, 8, "OFFICE 2007 BLUE IMAGE SET: %d IMAGES, %d STYLE KEYS" %
         (len(table), sum(len(k) for _, k in STYLE)), (20, 40, 70), 2)
    text(out, pad, 28, "RED TICKS: STATE BOUNDARIES   CYAN LINES: SIZING MARGINS   CHECKERS: TRANSPARENT"
         " (ALPHA OR MAGENTA KEY)", (90, 100, 115))
    y = legend_h + pad
    for r in rows:
        x = pad
        for image, zoom, label, detail, w, h in r:
            text(out, x, y, label, (20, 40, 70))
            text(out, x, y + 10, detail, (100, 110, 125))
            ox, oy = x + 6, y + label_h + 4
            src = canvases[image.name]
            for py in range(image.height * zoom):
                base = ((oy + py) * out.width + ox) * 3
                row = bytearray()
                for px in range(image.width * zoom):
                    r_, g_, b_, a_ = src.px[(py // zoom) * src.width + px // zoom]
                    if image.fmt == "bmp" and a_ < 128:
                        a_ = 0
                    k = 232 if ((px // 4 + py // 4) % 2) else 255
                    t = a_ / 255
                    row += bytes((int(k + (r_ - k) * t), int(k + (g_ - k) * t), int(k + (b_ - k) * t)))
                out.rgb[base:base + len(row)] = row
            sh = image.state_height * zoom
            l_, t_, r_, b_ = image.margins
            for n in range(image.states):
                top = oy + n * sh
                for k in range(0, image.width * zoom, 2):
                    if t_ and 0 < t_ < image.state_height:
                        out.put(ox + k, top + t_ * zoom, (0, 170, 200))
                    if b_ and 0 < b_ < image.state_height:
                        out.put(ox + k, top + sh - b_ * zoom, (0, 170, 200))
                for k in range(0, sh, 2):
                    if l_ and 0 < l_ < image.width:
                        out.put(ox + l_ * zoom, top + k, (0, 170, 200))
                    if r_ and 0 < r_ < image.width:
                        out.put(ox + image.width * zoom - r_ * zoom, top + k, (0, 170, 200))
                out.fill(ox - 5, top, 4, 1, (220, 40, 40))
                out.fill(ox + image.width * zoom + 1, top, 4, 1, (220, 40, 40))
            out.fill(ox - 5, oy + image.height * zoom, 4, 1, (220, 40, 40))
            out.fill(ox + image.width * zoom + 1, oy + image.height * zoom, 4, 1, (220, 40, 40))
            x += w
        y += max(c[5] for c in r) + pad
    write(path, out.png())


def main(argv):
    table = check(images())
    if len(argv) == 3 and argv[1] == "--probe":
        canvases = {i.name: flat_canvas(i.name, i.width, i.state_height, i.states, i.margins)
                    for i in table}
        write_set(argv[2], "office2007_probe.rc", table, canvases, probe_texts(), probe_extras())
    elif len(argv) == 3 and argv[1] == "--sheet":
        sheet(table, {i.name: render(i) for i in table}, argv[2])
    elif len(argv) == 2 and not argv[1].startswith("-"):
        texts = [("OFFICE2007BLUE_INI", style_text(lambda s, k, v: v, "Office 2007 blue style text"))]
        write_set(argv[1], "office2007_images.rc", table, {i.name: render(i) for i in table}, texts)
    else:
        sys.exit("usage: MakeOffice2007Images.py OUTDIR | --probe OUTDIR | --sheet OUT.png")


if __name__ == "__main__":
    main(sys.argv)
