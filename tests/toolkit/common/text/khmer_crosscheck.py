#!/usr/bin/env python3
"""Cross-checks the toolkit's drawing of Khmer words against a browser's.

The dump program given after "--" (under Wine) draws each word of the case file as the
toolkit draws any text (UTKScriptText::Draw) into a picture of its own; headless Chromium draws
the same words in the same face and pixel size. A word is drawn right when its ink (pixels at
least half dark) has the browser's shape: the two inks laid on each other where they fit best
(within a few pixels of their boxes' corners), at most MISS_SHARE of the ink pixels of either
lie more than a pixel from ink of the other, and the inks are as wide to WIDTH_REACH pixels.
A subscript left beside its base, a vowel sign after the consonant it goes before or a mark on
the wrong letter moves far more ink than that; the two renderers' smoothing does not. The
width the toolkit measures for the word (UTKScriptText::Extent) ends where its drawn ink ends,
give or take the last glyph's side bearing (MEASURE_REACH).

  khmer_crosscheck.py CASES [--keep DIR] -- DUMP-COMMAND...
Exit 0 when every word is drawn right, 1 otherwise, 77 (skipped) when Chromium is not
installed. Prints a line a word and the count drawn right.
"""
import html
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "markup", "crosscheck"))
import layout_crosscheck as layout  # noqa: E402
import picture_crosscheck as picture  # noqa: E402

SKIP = 77
WIDTH, HEIGHT, MARGIN = 400, 100, 10
MISS_SHARE = 0.04
WIDTH_REACH = 2
SHIFT_REACH = 3
MEASURE_REACH = (-1, 5)


def read_cases(path):
    font = None
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, text = line.split(None, 1)
            if name == "font":
                face, size = text.rsplit(" ", 1)
                font = (face, int(size))
            else:
                words.append((name, text, font))
    return words


def page(words):
    parts = ["<!DOCTYPE html><html><head><style>body{margin:0;background:#fff}"
             "div{position:absolute;left:0;white-space:pre;color:#000;line-height:normal;"
             f"width:{WIDTH - 2 * MARGIN}px;height:{HEIGHT - 2 * MARGIN}px;"
             f"padding:{MARGIN}px}}</style></head><body>"]
    for i, (_, text, (face, size)) in enumerate(words):
        parts.append(f"<div style=\"top:{i * HEIGHT}px;font:{size}px '{html.escape(face)}'\">"
                     f"{html.escape(text)}</div>")
    parts.append("</body></html>")
    return "".join(parts)


def ink(pic):
    """The set of (x, y) of pixels at least half dark."""
    return {(x, y) for y in range(pic.height) for x in range(pic.width)
            if sum(pic.at(x, y)) < 3 * 128}


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def misses(a, b, dx, dy):
    """The pixels of a, moved by (dx, dy), with no pixel of b within a pixel."""
    count = 0
    for x, y in a:
        x += dx
        y += dy
        if not any((x + i, y + j) in b for i in (-1, 0, 1) for j in (-1, 0, 1)):
            count += 1
    return count


def judge(ours, theirs):
    if not ours or not theirs:
        return False, f"ink {len(ours)} against {len(theirs)}"
    a, b = box(ours), box(theirs)
    width_ours, width_theirs = a[2] - a[0] + 1, b[2] - b[0] + 1
    best = None
    for dx in range(b[0] - a[0] - SHIFT_REACH, b[0] - a[0] + SHIFT_REACH + 1):
        for dy in range(b[1] - a[1] - SHIFT_REACH, b[1] - a[1] + SHIFT_REACH + 1):
            score = (misses(ours, theirs, dx, dy), misses(theirs, ours, -dx, -dy))
            if best is None or sum(score) < sum(best):
                best = score
    share = max(best[0] / len(ours), best[1] / len(theirs))
    right = share <= MISS_SHARE and abs(width_ours - width_theirs) <= WIDTH_REACH
    return right, (f"{best[0]} of {len(ours)} and {best[1]} of {len(theirs)} ink pixels apart, "
                   f"{width_ours} against {width_theirs} wide")


def main(argv):
    args = argv[1:]
    if "--" not in args:
        print(__doc__)
        return 2
    split = args.index("--")
    options, dump = args[:split], args[split + 1:]
    cases_path = options[0]
    keep = options[options.index("--keep") + 1] if "--keep" in options else None
    chromium = layout.find_chromium()
    if chromium is None:
        print("SKIPPED: no headless Chromium (chromium-headless-shell) is installed; "
              "scripts/setup.sh installs it")
        return SKIP
    words = read_cases(cases_path)
    work = tempfile.mkdtemp()
    folder = os.path.abspath(keep) if keep else work
    os.makedirs(folder, exist_ok=True)
    try:
        target, cases_arg = folder, os.path.abspath(cases_path)
        if dump[0] == "wine" or dump[0].endswith("/wine"):
            target, cases_arg = (subprocess.run(["winepath", "-w", p], capture_output=True,
                                                text=True, check=True).stdout.strip()
                                 for p in (folder, cases_arg))
        done = subprocess.run(dump + [cases_arg, target], capture_output=True, text=True,
                              timeout=300)
        if done.returncode != 0:
            sys.exit(f"khmer crosscheck: {' '.join(dump)} failed ({done.returncode}):\n"
                     f"{done.stdout[-2000:]}{done.stderr[-2000:]}")
        measured_widths = {}
        for line in done.stdout.splitlines():
            fields = line.split()
            if len(fields) == 3 and fields[0] == "case":
                measured_widths[fields[1]] = int(fields[2])
        html_path = os.path.join(folder, "khmer-crosscheck.html")
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(page(words))
        screenshot = os.path.join(folder, "browser.png")
        ran = subprocess.run(layout.browser_command(chromium, html_path,
                                                    "--force-device-scale-factor=1",
                                                    f"--window-size={WIDTH},{HEIGHT * len(words)}",
                                                    "--screenshot=" + screenshot),
                             capture_output=True, text=True, timeout=120)
        if ran.returncode != 0 or not os.path.exists(screenshot):
            sys.exit(f"khmer crosscheck: the browser failed ({ran.returncode}):\n"
                     f"{ran.stderr[-2000:]}")
        browser = picture.read_png(screenshot)
        right = 0
        for i, (name, text, font) in enumerate(words):
            theirs = browser.crop(i * HEIGHT, WIDTH, HEIGHT)
            ours = picture.read_ppm(os.path.join(folder, f"{name}.ppm"))
            if keep:
                picture.write_ppm(theirs, os.path.join(folder, f"{name}-browser.ppm"))
            drawn = ink(ours)
            passed, measured = judge(drawn, ink(theirs))
            if drawn and name in measured_widths:
                apart = measured_widths[name] - (box(drawn)[2] + 1 - MARGIN)
                measured += f", measured {measured_widths[name]} wide"
                if not MEASURE_REACH[0] <= apart <= MEASURE_REACH[1]:
                    passed = False
                    measured += f", {apart} from its ink"
            right += 1 if passed else 0
            print(f"{name} {text} ({font[0]} {font[1]} px): {measured}"
                  f"{'' if passed else '  DIFFERS'}")
        print(f"khmer crosscheck: {right} of {len(words)} words drawn as "
              f"{os.path.basename(chromium)} draws them")
        return 0 if right == len(words) else 1
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
