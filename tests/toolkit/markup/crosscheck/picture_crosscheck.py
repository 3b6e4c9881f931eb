#!/usr/bin/env python3
"""Cross-checks the markup engine's pictures against a browser's.

Each document of the case file is drawn three times: by the markup engine with GDI+ and with
GDI (the dump program given after "--", run under Wine, writes both as PPM files), and by
headless Chromium from an HTML + CSS translation of the same document (one screenshot, cut
into the cases). Two checks:
  text    where the text's ink (its pixels at least half as dark as the darkest, away from
          the edges) has its middle: within
          2 pixels of the browser's. The faces of the two buttons differ; the place of their
          text must not (the same font comes out up to 3 pixels wider in the browser).
  pixels  every pixel of one picture has a pixel of about its colour (each channel within 24)
          in the other, at most one pixel away: edges may part by a pixel and by their
          smoothing, and the engine's corners are cubic curves where the browser's are arcs;
          colours may not. At most 1 % of the pixels may miss, both ways.
  solid   "pixels", and nothing of what is below shows through a shape, nor is a part of it
          drawn twice: no pixel of the engine's may miss unless the browser's picture has a
          pixel of the page's white at most 2 pixels away (along the shape's outline, where the
          engine's unsmoothed edge may part from the browser's), and no pixel the engine
          leaves white may lie where the browser's is not, between pixels the engine drew (at
          most 3 pixels away on both sides, across and down: a hole, however thin the shape).
  exact   the same, but each pixel has only the pixel at its own place, and none may miss:
          where a colour changes must not part by a pixel either (hard stops of a gradient).
  ink     the shape's ink (pixels at least half as far from the page's white as the farthest,
          so that a smoothed edge counts where it covers half a pixel) is the same in both
          pictures to a pixel: no pixel of ink in one lies more than a pixel from ink in the
          other (a stroke's ends and corners where they fall).

The translation: a border is a box-sizing border-box div whose border is as wide as each side,
with the background's brush over the padding box (as CSS clips it, the inside's corners shrink
by each side's width). An opaque frame over an opaque background is a transparent border and
the frame's brush over the whole border box, below the background (a browser then draws the two
as one shape, with no seam where they meet); any other frame, which must be a colour, is the
border's own colour, drawn in the ring alone, once. A rounded corner's outer radius is the
radius given plus half of each side meeting there, the middle of its sides keeping the radius. A linear gradient runs along the
axis its points give, or from corner to corner ("to bottom right" and its kin: the points are
fractions of the box, so its bands stretch with the box as the engine's do). A button is a button element of the same size in the engine's default
font. A canvas is an SVG of its shapes (lines, polylines, polygons, paths of lines), their
strokes with flat ends and mitred corners. Other elements and attributes come from
layout_crosscheck.py.

  picture_crosscheck.py CASES [--keep DIR] [--shot PNG] -- DUMP-COMMAND...
The dump command gets the folder for its pictures (a Windows path through winepath when it
runs under Wine) as its last argument. --shot draws the three pictures of every case side by
side (engine GDI+, engine GDI, browser) into one PNG.
Exit 0 when all agree, 1 on a difference, 77 (skipped) when Chromium is not installed.
"""
import base64
import html
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_crosscheck as layout  # noqa: E402

SKIP = 77
TEXT_REACH = 2
COLOUR_REACH = 24
MISS_SHARE = 0.01
HOLE_REACH = 3
OUTLINE_REACH = 2
PAGE = (255, 255, 255)
WINE_FONTS = "/usr/share/wine/fonts"


def read_cases(path):
    return [(words[0], tuple(int(v) for v in words[1].split("x")), words[2], markup)
            for words, markup in layout.read_blocks(path)]


# ---- markup to HTML -------------------------------------------------------------------------

def css_colour(text):
    text = text.strip()
    if text.startswith("#") and len(text) == 9:
        a, r, g, b = (int(text[i:i + 2], 16) for i in range(1, 9, 2))
        return f"rgba({r},{g},{b},{a / 255:.4f})"
    if text.startswith("#"):
        return text
    return text.lower()


def point(text, default):
    if text is None:
        return default
    x, y = (float(v) for v in text.replace(",", " ").split())
    return x, y


def gradient_css(brush):
    sx, sy = point(brush.get("StartPoint"), (0.0, 0.0))
    ex, ey = point(brush.get("EndPoint"), (1.0, 1.0))
    stops = sorted(((float(s.get("Offset", "0")), css_colour(s.get("Color", "Black")))
                    for s in brush if s.tag == "GradientStop"), key=lambda s: s[0])
    dx, dy = ex - sx, ey - sy

    def toward(d, s, forward, back):
        """The side the gradient runs to, and where it starts counted from the other side."""
        return (forward, s) if d > 0 else (back, 1 - s)

    # In the box as a unit square the CSS parameter is the distance from the starting side
    # (or the mean of the two, corner to corner); the brush's is that less the start, over
    # the length of its line.
    if dx == 0 and dy != 0:
        direction, start = toward(dy, sy, "bottom", "top")
        length = abs(dy)
    elif dy == 0 and dx != 0:
        direction, start = toward(dx, sx, "right", "left")
        length = abs(dx)
    elif dx != 0 and abs(dx) == abs(dy):
        down, top = toward(dy, sy, "bottom", "top")
        across, left = toward(dx, sx, "right", "left")
        direction, start = f"{down} {across}", (top + left) / 2
        length = abs(dx)
    else:
        raise ValueError("only gradients along an axis or corner to corner have a translation")
    parts = [f"{colour} {(start + offset * length) * 100:g}%" for offset, colour in stops]
    return f"linear-gradient(to {direction},{','.join(parts)})"


def brush_of(el, prop):
    """The brush of a property: ("colour", text), ("gradient", element) or None."""
    if el.get(prop) is not None:
        return "colour", el.get(prop)
    for child in el:
        if child.tag == f"{el.tag}.{prop}":
            brush = child[0] if len(child) else None
            if brush is None:
                return "colour", child.text or ""
            if brush.tag == "SolidColorBrush":
                return "colour", brush.get("Color", "Black")
            if brush.tag == "LinearGradientBrush":
                return "gradient", brush
            raise ValueError(f"no translation for <{brush.tag}>")
    return None


def alpha(text):
    text = text.strip()
    if text.startswith("#") and len(text) == 9:
        return int(text[1:3], 16)
    return 0 if text.lower() == "transparent" else 255


def opaque(brush):
    """Whether the brush covers what is below everywhere."""
    if brush is None:
        return False
    kind, value = brush
    if kind == "colour":
        return alpha(value) == 255
    return all(alpha(s.get("Color", "Black")) == 255 for s in value if s.tag == "GradientStop")


def brush_image(brush):
    """The brush as a CSS image (a colour as a flat gradient)."""
    kind, value = brush
    if kind == "gradient":
        return gradient_css(value)
    colour = css_colour(value)
    return f"linear-gradient({colour},{colour})"


def sides(text):
    parts = [int(p) for p in (text or "0").split(",")]
    return parts * 4 if len(parts) == 1 else parts


def border_style(el):
    left, top, right, bottom = (max(v, 0) for v in sides(el.get("BorderThickness")))
    corners = sides(el.get("CornerRadius"))
    background = brush_of(el, "Background")
    frame = brush_of(el, "BorderBrush") if any((left, top, right, bottom)) else None
    beneath = frame is not None and opaque(frame) and opaque(background)
    if frame is not None and not beneath and frame[0] != "colour":
        raise ValueError("a gradient frame has a translation over an opaque background only")
    colour = css_colour(frame[1]) if frame is not None and not beneath else "transparent"
    style = ["border-style:solid", f"border-color:{colour}",
             f"border-width:{top}px {right}px {bottom}px {left}px"]
    if el.get("Padding"):
        style.append("padding:" + layout.thickness(el.get("Padding")))
    # Top left, top right, bottom right, bottom left: the sides each corner joins.
    for name, radius, across, down in [("top-left", corners[0], left, top),
                                       ("top-right", corners[1], right, top),
                                       ("bottom-right", corners[2], right, bottom),
                                       ("bottom-left", corners[3], left, bottom)]:
        if radius > 0:
            style.append(f"border-{name}-radius:{radius + across / 2:g}px {radius + down / 2:g}px")
    layers = []
    if background is not None:
        layers.append(brush_image(background) + " padding-box")
    if beneath:
        layers.append(brush_image(frame) + " border-box")
    if layers:
        style.append("background:" + ",".join(layers))
    return style


def element_html(el, font):
    kids = layout.children_of(el)
    if el.tag == "Border":
        style = layout.element_style(el) + [layout.ONE_CELL] + border_style(el)
        inner = "".join(element_html(k, font) for k in kids)
        return f"<div style='{';'.join(style)}'>{inner}</div>"
    if el.tag == "Button":
        text = el.get("Content") if el.get("Content") is not None else (el.text or "").strip()
        if kids:
            raise ValueError("only a button with a text has a translation")
        style = layout.element_style(el) + [
            "margin:0", "padding:0 6px", "width:100%", "height:100%",
            f"font-family:engine-font,{font[0]},sans-serif", f"font-size:{font[1]}px",
            "color:black"]
        return f"<button style='{';'.join(style)}'>{html.escape(text)}</button>"
    if el.tag == "Canvas":
        shapes = "".join(shape_svg(k) for k in kids)
        return (f"<svg xmlns='http://www.w3.org/2000/svg' style='position:absolute;left:0;top:0;"
                f"width:100%;height:100%'>{shapes}</svg>")
    raise ValueError(f"no translation for <{el.tag}>")


def shape_svg(el):
    """A shape of a canvas as SVG, its stroke as the markup draws one: flat ends, mitred
    corners cut square past a mitre ten times the pen's width (the markup sets no other)."""
    def paint(prop):
        brush = brush_of(el, prop)
        if brush is None:
            return "none"
        if brush[0] != "colour":
            raise ValueError("a shape's gradient has no translation")
        return css_colour(brush[1])
    stroke = (f"stroke='{paint('Stroke')}' stroke-width='{el.get('StrokeThickness', '1')}' "
              "stroke-linecap='butt' stroke-linejoin='miter' stroke-miterlimit='10' "
              f"fill='{paint('Fill')}' shape-rendering='crispEdges'")
    at = f"transform='translate({el.get('Canvas.Left', '0')},{el.get('Canvas.Top', '0')})'"
    if el.tag == "Line":
        ends = " ".join(f"{k}='{el.get(k.upper(), '0')}'" for k in ("x1", "y1", "x2", "y2"))
        return f"<line {ends} {stroke} {at}/>"
    if el.tag in ("Polyline", "Polygon"):
        return f"<{el.tag.lower()} points='{el.get('Points', '')}' {stroke} {at}/>"
    if el.tag == "Path":
        return f"<path d='{el.get('Data', '')}' fill-rule='evenodd' {stroke} {at}/>"
    raise ValueError(f"no translation for <{el.tag}> on a canvas")


def font_face(font):
    """The engine's font for the browser: Wine's own file of that face, where there is one."""
    path = os.path.join(WINE_FONTS, font[0].lower() + ".ttf")
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    return ("@font-face{font-family:engine-font;"
            f"src:url(data:font/ttf;base64,{data}) format('truetype')}}")


def page(cases, font, gap):
    parts = ["<!DOCTYPE html><html><head><style>body{margin:0;background:#fff}",
             font_face(font), "</style></head><body>"]
    top = 0
    for name, (width, height), _, markup in cases:
        root = ET.fromstring(markup)
        parts.append(f"<div style='position:absolute;left:0;top:{top}px;width:{width}px;"
                     f"height:{height}px;{layout.ONE_CELL}'>{element_html(root, font)}</div>")
        top += height + gap
    parts.append("</body></html>")
    return "".join(parts), top


# ---- pictures -------------------------------------------------------------------------------

class Picture:
    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def crop(self, top, width, height):
        rows = [self.data[((top + y) * self.width) * 3:((top + y) * self.width + width) * 3]
                for y in range(height)]
        return Picture(width, height, b"".join(rows))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[at + 1:at + 1 + width * height * 3])


def read_png(path):
    """Through ImageMagick, as a PPM."""
    done = subprocess.run(["convert", path, "-alpha", "off", "ppm:-"], capture_output=True,
                          check=True)
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as f:
        f.write(done.stdout)
    try:
        return read_ppm(f.name)
    finally:
        os.unlink(f.name)


def ink_middle(picture):
    """The middle of the ink's box, 4 pixels in from the edges, or None. Ink is a pixel at least
    half as dark as the darkest, against the lightest: smoothed text draws thin strokes in
    greys, and a fixed darkness took a light stroke at the text's end for none."""
    inside = [(x, y, 0.3 * r + 0.59 * g + 0.11 * b)
              for y in range(4, picture.height - 4)
              for x in range(4, picture.width - 4)
              for r, g, b in (picture.at(x, y),)]
    if not inside:
        return None
    light = max(v for _, _, v in inside)
    dark = min(v for _, _, v in inside)
    if light - dark < 96:
        return None
    ink = [(x, y) for x, y, v in inside if v < (light + dark) / 2]
    xs = [x for x, _ in ink]
    ys = [y for _, y in ink]
    return (min(xs) + max(xs) + 1) / 2, (min(ys) + max(ys) + 1) / 2


def alike(p, q):
    return all(abs(u - v) <= COLOUR_REACH for u, v in zip(p, q))


def near_page(picture, x, y):
    """Whether a pixel of about the page's white lies at most OUTLINE_REACH pixels from (x, y)
    (across, down or both)."""
    steps = range(-OUTLINE_REACH, OUTLINE_REACH + 1)
    return any(alike(PAGE, picture.at(x + dx, y + dy))
               for dy in steps for dx in steps
               if 0 <= x + dx < picture.width and 0 <= y + dy < picture.height)


def holes(ours, theirs):
    """How many pixels ours leaves of about the page's white where theirs is not, with pixels
    ours drew round them: at most HOLE_REACH pixels away on both sides, across and down."""
    def white(x, y):
        return alike(ours.at(x, y), PAGE)

    def drawn_toward(x, y, dx, dy):
        for step in range(1, HOLE_REACH + 1):
            nx, ny = x + dx * step, y + dy * step
            if not (0 <= nx < ours.width and 0 <= ny < ours.height):
                return False
            if not white(nx, ny):
                return True
        return False

    return sum(1 for y in range(ours.height) for x in range(ours.width)
               if white(x, y) and not alike(theirs.at(x, y), PAGE) and
               drawn_toward(x, y, -1, 0) and drawn_toward(x, y, 1, 0) and
               drawn_toward(x, y, 0, -1) and drawn_toward(x, y, 0, 1))


def misses(a, b, reach, where=None):
    """How many pixels of a have no pixel of about their colour within reach pixels in b
    (only those where says, when it is given)."""
    near = [0] + [d for r in range(1, reach + 1) for d in (-r, r)]
    count = 0
    for y in range(a.height):
        for x in range(a.width):
            if where is not None and not where(x, y):
                continue
            colour = a.at(x, y)
            found = False
            for dy in near:
                for dx in near:
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < b.width and 0 <= ny < b.height:
                        other = b.at(nx, ny)
                        if alike(colour, other):
                            found = True
                            break
                if found:
                    break
            count += 0 if found else 1
    return count


def ink_of(picture):
    """The pixels at least half as far from the page's white as the farthest one."""
    def far(p):
        return max(abs(u - v) for u, v in zip(p, PAGE))
    most = max(far(picture.at(x, y)) for y in range(picture.height) for x in range(picture.width))
    return {(x, y) for y in range(picture.height) for x in range(picture.width)
            if most > 0 and 2 * far(picture.at(x, y)) >= most}


def ink_apart(a, b):
    """How many pixels of ink a has with no ink of b within a pixel."""
    return sum(1 for (x, y) in a
               if not any((x + dx, y + dy) in b for dx in (-1, 0, 1) for dy in (-1, 0, 1)))


def compare(check, ours, theirs):
    """(passed, what was measured)"""
    if check == "text":
        a, b = ink_middle(ours), ink_middle(theirs)
        if a is None or b is None:
            return False, f"no text ink (engine {a}, browser {b})"
        dx, dy = a[0] - b[0], a[1] - b[1]
        passed = abs(dx) <= TEXT_REACH and abs(dy) <= TEXT_REACH
        return passed, (f"text middle ({a[0]:g}, {a[1]:g}), browser's ({b[0]:g}, {b[1]:g}), "
                        f"apart ({dx:+g}, {dy:+g})")
    if check == "ink":
        a, b = ink_of(ours), ink_of(theirs)
        ours_out, theirs_out = ink_apart(a, b), ink_apart(b, a)
        return (ours_out == 0 and theirs_out == 0,
                f"{ours_out} pixels of the engine's ink and {theirs_out} of the browser's more "
                f"than a pixel from the other's")
    total = ours.width * ours.height
    reach = 0 if check == "exact" else 1
    ours_missed, theirs_missed = misses(ours, theirs, reach), misses(theirs, ours, reach)
    share = (ours_missed + theirs_missed) / (2 * total)
    mean = sum(abs(p - q) for p, q in zip(ours.data, theirs.data)) / len(ours.data)
    allowed = 0 if check == "exact" else MISS_SHARE
    passed = share <= allowed
    solid = ""
    if check == "solid":
        inside = misses(ours, theirs, reach, lambda x, y: not near_page(theirs, x, y))
        gaps = holes(ours, theirs)
        passed = passed and inside == 0 and gaps == 0
        solid = f", {inside} inside the browser's shapes, {gaps} holes"
    return passed, (f"{share * 100:.2f} % of the pixels without a match "
                    f"({ours_missed} of the engine's{solid}, {theirs_missed} of the "
                    f"browser's), mean difference {mean:.1f} a channel")


def shoot(chromium, folder, cases, png):
    """Engine GDI+, engine GDI and browser side by side, a case a row."""
    rows = []
    for name, (width, height), _, _ in cases:
        cells = []
        for kind in ("gdiplus", "gdi", "browser"):
            image = os.path.join(folder, f"{name}-{kind}.png")
            cells.append(f"<img src='file://{image}' style='margin:0 8px 0 0'>")
        rows.append(f"<div style='font:11px sans-serif;margin:4px'>{html.escape(name)}</div>"
                    f"<div>{''.join(cells)}</div>")
    path = os.path.join(folder, "pictures.html")
    with open(path, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><html><body style='margin:8px;background:#ddd'>"
                "<div style='font:12px sans-serif'>engine with GDI+ | engine with GDI | "
                "browser</div>" + "".join(rows) + "</body></html>")
    width = 8 * 2 + 3 * (max(c[1][0] for c in cases) + 8)
    height = 30 + sum(c[1][1] + 24 for c in cases)
    subprocess.run(layout.browser_command(chromium, path, "--allow-file-access-from-files",
                                          f"--window-size={width},{height}",
                                          "--screenshot=" + os.path.abspath(png)),
                   capture_output=True, timeout=120, check=True)


def main(argv):
    cases_path, keep, shot, dump = layout.read_arguments(argv, __doc__)

    chromium = layout.find_chromium()
    if chromium is None:
        print("SKIPPED: no headless Chromium (chromium-headless-shell) is installed; "
              "scripts/setup.sh installs it")
        return SKIP
    cases = read_cases(cases_path)
    work = tempfile.mkdtemp()
    folder = os.path.abspath(keep) if keep else work
    os.makedirs(folder, exist_ok=True)
    try:
        target = folder
        if dump[0] == "wine" or dump[0].endswith("/wine"):
            target = subprocess.run(["winepath", "-w", folder], capture_output=True, text=True,
                                     check=True).stdout.strip()
        with open(cases_path, encoding="utf-8") as f:
            done = subprocess.run(dump + [target], stdin=f, capture_output=True, text=True,
                                  timeout=300)
        if done.returncode != 0:
            sys.exit(f"picture crosscheck: {' '.join(dump)} failed ({done.returncode}):\n"
                     f"{done.stderr[-2000:]}")
        font = ("Tahoma", 11)
        engine = {}
        current = None
        for line in done.stdout.splitlines():
            line = line.strip()
            if line.startswith("font "):
                face, size = line[5:].rsplit(" ", 1)
                font = (face, abs(int(size)))
            elif line.startswith("case "):
                current = line[5:]
                engine[current] = "ok"
            elif line.startswith("error ") and current is not None:
                engine[current] = line

        gap = 10
        text, total = page(cases, font, gap)
        html_path = os.path.join(folder, "picture-crosscheck.html")
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(text)
        width = max(c[1][0] for c in cases)
        screenshot = os.path.join(folder, "browser.png")
        ran = subprocess.run(layout.browser_command(chromium, html_path,
                                                    "--force-device-scale-factor=1",
                                                    f"--window-size={max(width, 500)},{total}",
                                                    "--screenshot=" + screenshot),
                             capture_output=True, text=True, timeout=120)
        if ran.returncode != 0 or not os.path.exists(screenshot):
            sys.exit(f"picture crosscheck: the browser failed ({ran.returncode}):\n"
                     f"{ran.stderr[-2000:]}")
        browser = read_png(screenshot)

        failures = 0
        top = 0
        for name, (width, height), check, _ in cases:
            theirs = browser.crop(top, width, height)
            top += height + gap
            if engine.get(name) != "ok":
                print(f"{name}: the engine drew nothing: {engine.get(name)}")
                failures += 1
                continue
            if shot:
                write_ppm(theirs, os.path.join(folder, f"{name}-browser.ppm"))
            for kind, device in (("gdiplus", "GDI+"), ("gdi", "GDI")):
                ours = read_ppm(os.path.join(folder, f"{name}-{kind}.ppm"))
                passed, measured = compare(check, ours, theirs)
                print(f"{name} with {device}: {measured}{'' if passed else '  DIFFERS'}")
                failures += 0 if passed else 1
        if shot:
            for name, _, _, _ in cases:
                for kind in ("gdiplus", "gdi", "browser"):
                    base = os.path.join(folder, f"{name}-{kind}")
                    if os.path.exists(base + ".ppm"):
                        subprocess.run(["convert", base + ".ppm", base + ".png"], check=True)
            shoot(chromium, folder, cases, shot)
        print(f"picture crosscheck: {len(cases)} documents, each with GDI+ and GDI, compared "
              f"with {os.path.basename(chromium)}, {failures} differences")
        return 1 if failures else 0
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


def write_ppm(picture, path):
    with open(path, "wb") as f:
        f.write(f"P6\n{picture.width} {picture.height}\n255\n".encode("ascii"))
        f.write(picture.data)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
