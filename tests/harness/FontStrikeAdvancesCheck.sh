#!/usr/bin/env bash
# The derivation of the prefix's Tahoma (scripts/font-strike-advances.py, run by
# scripts/wine-env.sh): every table but the three it writes keeps its bytes, the advances it
# records are the bitmaps' (the outline's rounded where a size has no bitmap), the same font
# comes out each time (wine-env.sh compares contents to decide on a copy), and a font that
# already has a font program or device metrics is refused rather than overwritten.
#   FontStrikeAdvancesCheck.sh FONT_STRIKE_ADVANCES_PY
set -u
script=$1
font=/usr/share/wine/fonts/tahoma.ttf
if [ ! -f "$font" ]; then
    echo "FAIL: $font is missing (scripts/setup.sh installs fonts-wine)"
    exit 1
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

/usr/bin/python3 "$script" "$font" "$dir/one.ttf" || fail "the shipped font was refused"
/usr/bin/python3 "$script" "$font" "$dir/two.ttf"
cmp -s "$dir/one.ttf" "$dir/two.ttf" || fail "two derivations differ"
if /usr/bin/python3 "$script" "$dir/one.ttf" "$dir/three.ttf" 2>/dev/null; then
    fail "a font that has device metrics already was not refused"
fi
[ ! -e "$dir/three.ttf" ] || fail "a refused font was written"

/usr/bin/python3 - "$font" "$dir/one.ttf" <<'PY' || failures=$((failures + 1))
import sys
from fontTools.ttLib import TTFont

shipped, derived = TTFont(sys.argv[1]), TTFont(sys.argv[2])
problems = []
for tag in shipped.reader.keys():
    if tag != 'head' and shipped.reader[tag] != derived.reader[tag]:
        problems.append(f'the {tag} table changed')
added = sorted(set(derived.reader.keys()) - set(shipped.reader.keys()))
if added != ['hdmx', 'prep']:
    problems.append(f'added {added}, not hdmx and prep')
cmap = shipped.getBestCmap()
hdmx = derived['hdmx'].hdmx
upem = shipped['head'].unitsPerEm
checked = 0
for index, strike in enumerate(shipped['EBLC'].strikes):
    ppem = strike.bitmapSizeTable.ppemX
    bitmaps = shipped['EBDT'].strikeData[index]
    for char in 'Show Bookmarks panel left':
        name = cmap[ord(char)]
        if name in bitmaps:
            want = bitmaps[name].metrics.Advance
        else:
            want = (shipped["hmtx"][name][0] * ppem * 2 + upem) // (2 * upem)
        if hdmx[ppem][name] != want:
            problems.append(f'{char!r} at {ppem} px: {hdmx[ppem][name]}, its bitmap {want}')
        checked += 1
if sorted(hdmx) != sorted(s.bitmapSizeTable.ppemX for s in shipped['EBLC'].strikes):
    problems.append(f'sizes {sorted(hdmx)} are not the bitmap sizes')
if checked < 100:
    problems.append('too few advances checked')
# The space has no bitmap at 11 px and up: the outline's rounded advance.
if 'space' in shipped['EBDT'].strikeData[3]:
    problems.append('the space has a bitmap at 11 px: pick another glyph without one')
program = derived['prep'].program.getBytecode()
if bytes(program) != bytes([0xB1, 4, 3, 0x8E]):
    problems.append(f'the font program is {bytes(program).hex()}, not INSTCTRL(3, 4) alone')
for p in problems:
    print('FAIL:', p)
sys.exit(1 if problems else 0)
PY

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "font-strike-advances: all cases pass"
