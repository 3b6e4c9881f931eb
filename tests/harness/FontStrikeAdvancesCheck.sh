#!/usr/bin/env bash
# The derivation of the prefix's Tahoma (scripts/font-strike-advances.py, run by
# scripts/wine-env.sh) from Wine's and the capture of it wine-env.sh kept: every table but the
# ones it writes keeps its bytes, every size captured has a bitmap of every glyph with the
# captured pixels and advance, the device metrics hold the same advances, the same font comes out
# each time (wine-env.sh compares contents to decide on a copy), and a capture short of a glyph
# or a font that already has a font program is refused rather than written.
#   FontStrikeAdvancesCheck.sh FONT_STRIKE_ADVANCES_PY CAPTURE_DIR
set -u
script=$1
capture=$2/tahoma.capture
font=/usr/share/wine/fonts/tahoma.ttf
for need in "$font" "$capture"; do
    if [ ! -f "$need" ]; then
        echo "FAIL: $need is missing (scripts/setup.sh installs fonts-wine; scripts/wine-env.sh" \
            "captures it)"
        exit 1
    fi
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

/usr/bin/python3 "$script" "$font" "$capture" "$dir/one.ttf" || fail "the shipped font was refused"
/usr/bin/python3 "$script" "$font" "$capture" "$dir/two.ttf"
cmp -s "$dir/one.ttf" "$dir/two.ttf" || fail "two derivations differ"
if /usr/bin/python3 "$script" "$dir/one.ttf" "$capture" "$dir/three.ttf" 2>/dev/null; then
    fail "a font that has device metrics already was not refused"
fi
[ ! -e "$dir/three.ttf" ] || fail "a refused font was written"
# The capture of the letter A at 12 px left out.
grep -v '^12 36 ' "$capture" >"$dir/short.capture"
if /usr/bin/python3 "$script" "$font" "$dir/short.capture" "$dir/four.ttf" 2>/dev/null; then
    fail "a capture short of a glyph was not refused"
fi
[ ! -e "$dir/four.ttf" ] || fail "a font from a short capture was written"

/usr/bin/python3 - "$font" "$dir/one.ttf" "$capture" <<'PY' || failures=$((failures + 1))
import sys
from fontTools.ttLib import TTFont

shipped, derived = TTFont(sys.argv[1]), TTFont(sys.argv[2])
problems = []
for tag in shipped.reader.keys():
    if tag not in ('head', 'EBLC', 'EBDT') and shipped.reader[tag] != derived.reader[tag]:
        problems.append(f'the {tag} table changed')
added = sorted(set(derived.reader.keys()) - set(shipped.reader.keys()))
if added != ['hdmx', 'prep']:
    problems.append(f'added {added}, not hdmx and prep')
names = shipped.getGlyphOrder()
captured = {}
for line in open(sys.argv[3]):
    f = line.split()
    captured[int(f[0]), int(f[1])] = [int(v) for v in f[2:7]] + [f[7] if len(f) > 7 else '']
hdmx = derived['hdmx'].hdmx
sizes = [s.bitmapSizeTable.ppemX for s in derived['EBLC'].strikes]
if sizes != list(range(7, 25)) or sorted(hdmx) != sizes:
    problems.append(f'bitmap sizes {sizes}, device metrics {sorted(hdmx)}, not 7 to 24')
checked = 0
for index, ppem in enumerate(sizes):
    bitmaps = derived['EBDT'].strikeData[index]
    for glyph, name in enumerate(names):
        advance, x, y, width, height, rows = captured[ppem, glyph]
        if name not in bitmaps or hdmx[ppem][name] != advance:
            problems.append(f'glyph {glyph} at {ppem} px: no bitmap or advance not {advance}')
            continue
        bitmap = bitmaps[name]
        m = bitmap.metrics
        if width and ((m.width, m.height, m.BearingX, m.BearingY, m.Advance) !=
                      (width, height, x, y, advance) or bitmap.imageData.hex() != rows):
            problems.append(f'glyph {glyph} at {ppem} px: not the captured bitmap')
        checked += 1
if checked < 18 * 900:
    problems.append(f'only {checked} bitmaps checked')
program = derived['prep'].program.getBytecode()
if bytes(program) != bytes([0xB1, 4, 3, 0x8E]):
    problems.append(f'the font program is {bytes(program).hex()}, not INSTCTRL(3, 4) alone')
for p in problems[:20]:
    print('FAIL:', p)
sys.exit(1 if problems else 0)
PY

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "font-strike-advances: all cases pass"
