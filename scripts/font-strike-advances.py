#!/usr/bin/python3
"""font-strike-advances.py SRC CAPTURE DST: SRC as DST, drawn at every small size as Wine draws
SRC, and measured as it draws.

Wine draws a font with embedded bitmaps from them at their sizes (unsmoothed), each glyph
advancing by its bitmap's advance, but measures text (GetTextExtentPoint32, GetCharABCWidths,
what DrawText places an access key's underline by) by the outline's hinted advance, often a
pixel wider or narrower. FreeType's hinted metrics take a device-metrics table instead, but
only with the interpreter's backward-compatible mode switched off by a font program, and a font
with a font program is no longer auto-hinted: what it draws from its outlines would look
otherwise than it does today.

So DST carries a bitmap of every glyph at every size CAPTURE holds (font_strike_capture.exe:
the glyphs as Wine draws SRC unsmoothed, the bitmaps SRC has and the auto-hinted outlines
alike), advancing as captured, with the device-metrics table of the same advances and that font
program. Every other table stays as it is; above the captured sizes the outlines are drawn
unhinted.
"""
import os
import sys
import tempfile
from xml.sax.saxutils import quoteattr

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables import ttProgram


def read_capture(path, glyph_count):
    """{ppem: [(advance, x, y, width, height, rows bytes)] by glyph index}; every size complete."""
    sizes = {}
    with open(path, encoding='ascii') as capture:
        for number, line in enumerate(capture, 1):
            fields = line.split()
            try:
                ppem, glyph, advance, x, y, width, height = (int(f) for f in fields[:7])
                rows = bytes.fromhex(fields[7]) if len(fields) > 7 else b''
            except (ValueError, IndexError):
                raise SystemExit(f'{path}:{number}: not a captured glyph')
            if rows and len(rows) != (width + 7) // 8 * height:
                raise SystemExit(f'{path}:{number}: {len(rows)} bytes for {width}x{height}')
            glyphs = sizes.setdefault(ppem, {})
            glyphs[glyph] = (advance, x, y, width, height, rows)
    for ppem, glyphs in sizes.items():
        if sorted(glyphs) != list(range(glyph_count)):
            raise SystemExit(f'{path}: {ppem} px holds {len(glyphs)} of {glyph_count} glyphs')
    if not sizes:
        raise SystemExit(f'{path}: no glyphs')
    return sizes


def line_metrics(direction, ascender, descender, width_max, before, after):
    values = [('ascender', ascender), ('descender', descender), ('widthMax', width_max),
              ('caretSlopeNumerator', 1), ('caretSlopeDenominator', 0), ('caretOffset', 0),
              ('minOriginSB', 0), ('minAdvanceSB', 0), ('maxBeforeBL', before),
              ('minAfterBL', after), ('pad1', 0), ('pad2', 0)]
    body = ''.join(f'<{name} value="{value}"/>' for name, value in values)
    return f'<sbitLineMetrics direction="{direction}">{body}</sbitLineMetrics>'


def strikes_xml(names, sizes):
    """The EBLC and EBDT tables, as fontTools reads them back from XML, of the captured sizes:
    one index of every glyph per size, byte-aligned bitmaps with small metrics."""
    locations, data = [], []
    for index, ppem in enumerate(sorted(sizes)):
        glyphs = sizes[ppem]
        inked = [g for g in glyphs.values() if g[3] > 0]
        before = max(g[2] for g in inked)
        after = min(g[2] - g[4] for g in inked)
        widest = max(g[0] for g in glyphs.values())
        # Line metrics do not place the glyphs; as the shipped strikes have them.
        locations.append(
            f'<strike index="{index}"><bitmapSizeTable>'
            + line_metrics('hori', before, after, widest, before, after)
            + line_metrics('vert', ppem // 2, ppem // 2 - ppem, ppem, 0, 0)
            + f'<colorRef value="0"/><startGlyphIndex value="0"/>'
            f'<endGlyphIndex value="{len(names) - 1}"/><ppemX value="{ppem}"/>'
            f'<ppemY value="{ppem}"/><bitDepth value="1"/><flags value="1"/>'
            '</bitmapSizeTable><eblc_index_sub_table_1 imageFormat="1" firstGlyphIndex="0" '
            f'lastGlyphIndex="{len(names) - 1}">'
            + ''.join(f'<glyphLoc id="{i}" name={quoteattr(n)}/>' for i, n in enumerate(names))
            + '</eblc_index_sub_table_1></strike>')
        data.append(f'<strikedata index="{index}">')
        for glyph, name in enumerate(names):
            advance, x, y, width, height, rows = glyphs[glyph]
            if width == 0 or height == 0:
                # An empty glyph: one blank pixel at its origin, as the shipped strikes have it.
                width, height, rows = 1, 1, b'\0'
            data.append(
                f'<ebdt_bitmap_format_1 name={quoteattr(name)}><SmallGlyphMetrics>'
                f'<height value="{height}"/><width value="{width}"/><BearingX value="{x}"/>'
                f'<BearingY value="{y}"/><Advance value="{advance}"/></SmallGlyphMetrics>'
                f'<rawimagedata>{rows.hex()}</rawimagedata></ebdt_bitmap_format_1>')
        data.append('</strikedata>')
    return ('<?xml version="1.0" encoding="UTF-8"?><ttFont sfntVersion="\\x00\\x01\\x00\\x00">'
            '<EBLC><header version="2.0"/>' + ''.join(locations) + '</EBLC>'
            '<EBDT><header version="2.0"/>' + ''.join(data) + '</EBDT></ttFont>')


def derive(src, capture, dst):
    # The tables are read from a copy of their own: the written font keeps every table it does
    # not add as its bytes, not as the library would compile them again.
    reference = TTFont(src)
    for tag in ('EBLC', 'EBDT', 'head'):
        if tag not in reference:
            raise SystemExit(f'{src}: no {tag} table')
    for tag in ('hdmx', 'prep', 'fpgm'):
        if tag in reference:
            raise SystemExit(f'{src}: already has a {tag} table, which this would replace')
    names = reference.getGlyphOrder()
    sizes = read_capture(capture, len(names))
    font = TTFont(src, recalcTimestamp=False)
    with tempfile.TemporaryDirectory() as scratch:
        xml = os.path.join(scratch, 'strikes.ttx')
        with open(xml, 'w', encoding='utf-8') as out:
            out.write(strikes_xml(names, sizes))
        del font['EBLC'], font['EBDT']
        font.importXML(xml)
    hdmx = newTable('hdmx')
    hdmx.hdmx = {ppem: {names[g]: sizes[ppem][g][0] for g in range(len(names))}
                 for ppem in sizes}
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
    if len(sys.argv) != 4:
        raise SystemExit(__doc__.splitlines()[0])
    derive(*sys.argv[1:])
