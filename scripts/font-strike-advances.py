#!/usr/bin/python3
"""font-strike-advances.py SRC DST: SRC as DST, with its text measured as its bitmaps draw it.

Wine draws a font with embedded bitmaps from them at their sizes (unsmoothed), each glyph
advancing by its bitmap's advance, but measures text (GetTextExtentPoint32, GetCharABCWidths,
what DrawText places an access key's underline by) by the outline's hinted advance, often a
pixel wider or narrower. DST holds, for every bitmap size, each glyph's advance in that bitmap
(a device-metrics table, which FreeType's hinted metrics take), and a font program that only
switches the interpreter's backward-compatible mode off: in that mode FreeType ignores the
table. The glyphs, their bitmaps and every other table stay as they are.

A glyph a size has no bitmap for is drawn from its outline: its entry is the outline's advance
rounded to the pixel. Sizes without bitmaps get no entry and keep the outline's metrics.
"""
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram


def bitmap_advances(font):
    """{ppem: {glyph name: advance}} of the font's monochrome strikes."""
    upem = font['head'].unitsPerEm
    metrics = font['hmtx'].metrics
    tables = {}
    for index, strike in enumerate(font['EBLC'].strikes):
        size = strike.bitmapSizeTable
        if size.ppemX != size.ppemY:
            continue
        glyphs = font['EBDT'].strikeData[index]
        advances = {}
        for name in font.getGlyphOrder():
            if name in glyphs:
                m = glyphs[name].metrics
                advances[name] = m.Advance if hasattr(m, 'Advance') else m.horiAdvance
            else:
                advances[name] = (metrics[name][0] * size.ppemX * 2 + upem) // (2 * upem)
        tables[size.ppemX] = advances
    return tables


def derive(src, dst):
    # The tables are read from a copy of their own: the written font keeps every table it does
    # not add as its bytes, not as the library would compile them again.
    reference = TTFont(src)
    for tag in ('EBLC', 'EBDT', 'hmtx', 'head'):
        if tag not in reference:
            raise SystemExit(f'{src}: no {tag} table')
    for tag in ('hdmx', 'prep', 'fpgm'):
        if tag in reference:
            raise SystemExit(f'{src}: already has a {tag} table, which this would replace')
    font = TTFont(src, recalcTimestamp=False)
    hdmx = newTable('hdmx')
    hdmx.hdmx = bitmap_advances(reference)
    font['hdmx'] = hdmx
    # Advances that may differ from the scaled outline's, as the table says they do.
    font['head'].flags |= 1 << 4
    # INSTCTRL, selector 3 (native ClearType mode) set to 4.
    prep = newTable('prep')
    prep.program = ttProgram.Program()
    prep.program.fromAssembly(['PUSHB[ ]', '4 3', 'INSTCTRL[ ]'])
    font['prep'] = prep
    font.save(dst)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.splitlines()[0])
    derive(sys.argv[1], sys.argv[2])
