#!/usr/bin/env python3
"""Cross-checks the markup engine's layout against a browser's.

Each document of the case file is laid out twice: by the markup engine (the dump program given
after "--", run under Wine or natively, prints every element's rectangle in root coordinates,
in document order) and by headless Chromium, from an HTML + CSS translation of the same
document whose every element reports its getBoundingClientRect (read back with --dump-dom).
The rectangles must be equal to the pixel: the documents avoid odd spares and overflow, where
whole-pixel layout and a browser's fractions part.

The translation: each element is a box-sizing border-box div placed in a one-cell grid "slot"
with its margin and self-alignment; Stretch with an explicit width or maximum centres, as the
engine does. Stack and wrap panels are flex boxes, the dock panel nested flex boxes, the grids
CSS grids (a star is minmax(0, Nfr), Auto is auto, tracks packed at the start), the canvas
places absolutely positioned slots, the border is a div with border widths and padding.

  layout_crosscheck.py CASES [--keep DIR] [--shot PNG] -- DUMP-COMMAND...
--shot draws both layouts into one picture: the browser's boxes outlined in blue, the engine's
rectangles over them in dashed red (where they agree, the red covers the blue).
Exit 0 when all agree, 1 on a difference, 77 (skipped) when Chromium is not installed.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77
CHROMIUM_NAMES = ["chromium-headless-shell", "chromium", "chromium-browser"]


def read_blocks(path):
    """[(the words after "case", markup)]: each block up to a blank or "#" line."""
    blocks = []
    words = None
    lines = []

    def flush():
        if words is not None:
            blocks.append((words, "".join(lines)))

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if line.startswith("case "):
                flush()
                words = line.split()[1:]
                lines = []
            elif not line.strip() or line.startswith("#"):
                flush()
                words = None
                lines = []
            else:
                lines.append(line)
    flush()
    return blocks


def read_cases(path):
    return [(words[0], tuple(int(v) for v in words[1].split("x")), markup)
            for words, markup in read_blocks(path)]


# ---- markup to HTML -------------------------------------------------------------------------

def thickness(text):
    parts = [int(p) for p in text.split(",")]
    if len(parts) == 1:
        parts *= 4
    left, top, right, bottom = parts
    return f"{top}px {right}px {bottom}px {left}px"


def self_align(el, attr, size_attr, max_attr, words):
    value = el.get(attr, "Stretch").lower()
    if value == "stretch":
        # The engine centres a stretched element that an explicit size or a maximum keeps
        # smaller than its slot; CSS would put it at the start.
        return "center" if (el.get(size_attr) or el.get(max_attr)) else "stretch"
    return words[value]


def element_style(el):
    style = ["box-sizing:border-box", "min-width:0", "min-height:0"]
    for attr, prop in [("Width", "width"), ("Height", "height"), ("MinWidth", "min-width"),
                       ("MinHeight", "min-height"), ("MaxWidth", "max-width"),
                       ("MaxHeight", "max-height")]:
        if el.get(attr) is not None and el.get(attr).lower() != "auto":
            style.append(f"{prop}:{int(el.get(attr))}px")
    margin = [0, 0, 0, 0]
    if el.get("Margin"):
        style.append(f"margin:{thickness(el.get('Margin'))}")
        margin = [int(p) for p in el.get("Margin").split(",")] * 4
    # Stretched up to a maximum: as wide as the slot allows, then centred.
    for size_attr, max_attr, align_attr, prop, pair in [
            ("Width", "MaxWidth", "HorizontalAlignment", "width", (0, 2)),
            ("Height", "MaxHeight", "VerticalAlignment", "height", (1, 3))]:
        if (el.get(max_attr) and not el.get(size_attr) and
                el.get(align_attr, "Stretch").lower() == "stretch"):
            style.append(f"{prop}:calc(100% - {margin[pair[0]] + margin[pair[1]]}px)")
    style.append("justify-self:" + self_align(el, "HorizontalAlignment", "Width", "MaxWidth",
                                              {"left": "start", "center": "center",
                                               "right": "end"}))
    style.append("align-self:" + self_align(el, "VerticalAlignment", "Height", "MaxHeight",
                                            {"top": "start", "center": "center",
                                             "bottom": "end"}))
    return style


ONE_CELL = "display:grid;grid-template-columns:minmax(0,1fr);grid-template-rows:minmax(0,1fr)"


def children_of(el):
    return [c for c in el if "." not in c.tag]


def slot(child, extra=""):
    """A one-cell grid holding the child: the space its panel gives it."""
    return f"<div style='{ONE_CELL};{extra}'>{element_html(child)}</div>"


def track(text):
    if text is None:
        return "minmax(0,1fr)"
    if text.lower() == "auto":
        return "auto"
    if text.endswith("*"):
        weight = text[:-1].strip() or "1"
        return f"minmax(0,{float(weight):g}fr)"
    return f"{int(float(text))}px"


def dock_container(children, fill):
    """(flex direction, inner HTML) of a dock panel's space for these children."""
    if not children:
        return "row", ""
    if len(children) == 1 and fill:
        return "row", slot(children[0], "flex:1 1 0")
    first = children[0]
    direction = {"left": "row", "top": "column", "right": "row-reverse",
                 "bottom": "column-reverse"}[first.get("DockPanel.Dock", "Left").lower()]
    sub_direction, sub_inner = dock_container(children[1:], fill)
    rest = (f"<div style='display:flex;flex-direction:{sub_direction};flex:1 1 0;"
            f"min-width:0;min-height:0'>{sub_inner}</div>")
    return direction, slot(first, "flex:none") + rest


def element_html(el):
    tag = el.tag
    style = element_style(el)
    kids = children_of(el)
    inner = ""
    if tag == "StackPanel":
        horizontal = el.get("Orientation", "Vertical").lower() == "horizontal"
        style += ["display:flex", "flex-direction:" + ("row" if horizontal else "column")]
        inner = "".join(slot(k, "flex:none") for k in kids)
    elif tag == "WrapPanel":
        style += ["display:flex", "flex-flow:row wrap", "align-content:flex-start"]
        inner = "".join(slot(k, "flex:none") for k in kids)
    elif tag == "DockPanel":
        fill = el.get("LastChildFill", "True").lower() != "false"
        direction, inner = dock_container(kids, fill)
        style += ["display:flex", "flex-direction:" + direction]
    elif tag == "UniformGrid":
        columns = int(el.get("Columns"))
        rows = (len(kids) + columns - 1) // columns
        style += ["display:grid", f"grid-template-columns:repeat({columns},minmax(0,1fr))",
                  f"grid-template-rows:repeat({rows},minmax(0,1fr))"]
        inner = "".join(slot(k) for k in kids)
    elif tag == "Grid":
        columns = [track(c.get("Width")) for d in el if d.tag == "Grid.ColumnDefinitions"
                   for c in d]
        rows = [track(r.get("Height")) for d in el if d.tag == "Grid.RowDefinitions" for r in d]
        style += ["display:grid", "justify-content:start", "align-content:start",
                  "grid-template-columns:" + (" ".join(columns) or "minmax(0,1fr)"),
                  "grid-template-rows:" + (" ".join(rows) or "minmax(0,1fr)")]
        for k in kids:
            column = max(0, int(k.get("Grid.Column", "0")))
            row = max(0, int(k.get("Grid.Row", "0")))
            cspan = max(1, int(k.get("Grid.ColumnSpan", "1")))
            rspan = max(1, int(k.get("Grid.RowSpan", "1")))
            inner += slot(k, f"grid-column:{column + 1}/span {cspan};"
                             f"grid-row:{row + 1}/span {rspan}")
    elif tag == "Canvas":
        style += ["position:relative"]
        for k in kids:
            edges = []
            for attr, prop in [("Canvas.Left", "left"), ("Canvas.Top", "top")]:
                if k.get(attr) is not None:
                    edges.append(f"{prop}:{int(k.get(attr))}px")
            if k.get("Canvas.Left") is None:
                edges.append(f"right:{int(k.get('Canvas.Right'))}px" if k.get("Canvas.Right")
                             is not None else "left:0")
            if k.get("Canvas.Top") is None:
                edges.append(f"bottom:{int(k.get('Canvas.Bottom'))}px" if k.get("Canvas.Bottom")
                             is not None else "top:0")
            inner += slot(k, "position:absolute;" + ";".join(edges))
    elif tag in ("Border", "Page"):
        style += [ONE_CELL]
        if tag == "Border":
            if el.get("BorderThickness"):
                style.append("border-style:solid;border-color:transparent;border-width:" +
                             thickness(el.get("BorderThickness")))
            if el.get("Padding"):
                style.append("padding:" + thickness(el.get("Padding")))
        # The element is its child's slot.
        inner = "".join(element_html(k) for k in kids)
    elif tag != "FrameworkElement":
        raise ValueError(f"no translation for <{tag}>")
    return f"<div data-m='{html.escape(tag)}' style='{';'.join(style)}'>{inner}</div>"


REPORT = """
<pre id='out'></pre>
<script>
const out = [];
for (const c of document.querySelectorAll('.case')) {
  const o = c.getBoundingClientRect();
  out.push('case ' + c.dataset.name);
  for (const e of c.querySelectorAll('[data-m]')) {
    const r = e.getBoundingClientRect();
    out.push([r.left - o.left, r.top - o.top, r.width, r.height].join(' '));
  }
}
document.getElementById('out').textContent = out.join('\\n');
</script>
"""


def page(cases, engine=None):
    """The browser's page; with the engine's rectangles, the picture of both."""
    style = "body{margin:0}"
    if engine is not None:
        style += ("body{background:#fff;font:11px sans-serif}[data-m]{outline:1px solid #36c;"
                  "outline-offset:-1px}.e{position:absolute;outline:1px dashed #d00;"
                  "outline-offset:-1px}.n{position:absolute;color:#555}")
    parts = [f"<!DOCTYPE html><html><head><style>{style}</style></head><body>"]
    top = 0
    left = 10 if engine is not None else 0
    column_top = 0
    for name, (width, height), markup in cases:
        root = ET.fromstring(markup)
        if engine is not None:
            if top + height > 900:
                left += 360
                top = 0
            top += 14
            parts.append(f"<div class='n' style='left:{left}px;top:{top - 13}px'>"
                         f"{html.escape(name)}</div>")
        parts.append(f"<div class='case' data-name='{html.escape(name)}' style='position:absolute;"
                     f"left:{left}px;top:{top}px;width:{width}px;height:{height}px;{ONE_CELL}'>"
                     f"{element_html(root)}</div>")
        if engine is not None and isinstance(engine.get(name), list):
            for x, y, w, h in engine[name]:
                parts.append(f"<div class='e' style='left:{left + x:g}px;top:{top + y:g}px;"
                             f"width:{w:g}px;height:{h:g}px'></div>")
        top += height + (10 if engine is not None else 20)
        column_top = max(column_top, top)
    if engine is None:
        parts.append(REPORT)
    parts.append("</body></html>")
    return "".join(parts)


def browser_command(chromium, html_path, *options):
    """Headless Chromium on the page with the options (without its sandbox as root)."""
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--hide-scrollbars",
               *options, "file://" + html_path]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return command


def shoot(chromium, cases, engine, png):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "both.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page(cases, engine))
        subprocess.run(browser_command(chromium, path, "--window-size=1100,920",
                                       "--screenshot=" + os.path.abspath(png)),
                       capture_output=True, timeout=120, check=True)


# ---- running both sides ---------------------------------------------------------------------

def parse_report(text):
    """{case: [rect tuples or an error string]}"""
    result = {}
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("case "):
            current = line[5:]
            result[current] = []
        elif line.startswith("error ") and current is not None:
            result[current] = line
        elif line and current is not None:
            result[current].append(tuple(float(v) for v in line.split()))
    return result


def find_chromium():
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


def run_browser(chromium, html_path):
    done = subprocess.run(browser_command(chromium, html_path, "--window-size=1200,4000",
                                          "--dump-dom"),
                          capture_output=True, text=True, timeout=120)
    match = re.search(r"<pre id=\"out\">(.*?)</pre>", done.stdout, re.S)
    if done.returncode != 0 or not match:
        sys.exit(f"layout crosscheck: the browser failed ({done.returncode}):\n"
                 f"{done.stderr[-2000:]}")
    return parse_report(html.unescape(match.group(1)))


def read_arguments(argv, usage):
    """(cases path, --keep folder, --shot picture, the dump command) of CASES [--keep DIR]
    [--shot PNG] -- DUMP-COMMAND..."""
    if "--" not in argv:
        sys.exit(usage)
    split = argv.index("--")
    options, dump = argv[1:split], argv[split + 1:]
    keep = options[options.index("--keep") + 1] if "--keep" in options else None
    shot = options[options.index("--shot") + 1] if "--shot" in options else None
    return options[0], keep, shot, dump


def main(argv):
    cases_path, keep, shot, dump = read_arguments(argv, __doc__)

    chromium = find_chromium()
    if chromium is None:
        print("SKIPPED: no headless Chromium (chromium-headless-shell) is installed; "
              "scripts/setup.sh installs it")
        return SKIP
    cases = read_cases(cases_path)
    with tempfile.TemporaryDirectory() as work:
        html_path = os.path.join(keep or work, "layout-crosscheck.html")
        if keep:
            os.makedirs(keep, exist_ok=True)
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(page(cases))
        browser = run_browser(chromium, html_path)
    with open(cases_path, encoding="utf-8") as f:
        done = subprocess.run(dump, stdin=f, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"layout crosscheck: {' '.join(dump)} failed ({done.returncode}):\n"
                 f"{done.stderr[-2000:]}")
    engine = parse_report(done.stdout)
    if shot:
        shoot(chromium, cases, engine, shot)

    failures = 0
    elements = 0
    for name, _, _ in cases:
        ours, theirs = engine.get(name), browser.get(name)
        if isinstance(ours, str) or ours is None:
            print(f"{name}: the engine gave no layout: {ours}")
            failures += 1
            continue
        if theirs is None or len(ours) != len(theirs):
            print(f"{name}: {len(ours)} elements in the engine, "
                  f"{len(theirs) if theirs else 0} in the browser")
            failures += 1
            continue
        for index, (a, b) in enumerate(zip(ours, theirs)):
            elements += 1
            if any(abs(x - y) > 0.01 for x, y in zip(a, b)):
                print(f"{name}: element {index}: engine {tuple(int(v) for v in a)}, "
                      f"browser {b}")
                failures += 1
    print(f"layout crosscheck: {len(cases)} documents, {elements} elements compared with "
          f"{os.path.basename(chromium)}, {failures} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
