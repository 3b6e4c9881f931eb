// The GDI markup device's text: characters placed at a rectangle's corner, or as the attribute
// device lays them out when that is another one (print preview), their measure, and how much
// wider than measured a font draws them.
#include "toolkit/markup/devices/CUTKMarkupDeviceContext.h"

#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"

#include <array>
#include <vector>

namespace {

// Whether text output smooths the DC's font: not where the font asks for none, else where the
// system smooths and the font's size table ("gasp") asks for smoothing at its size (a font
// without one is smoothed at every size).
bool DrawsSmoothed(HDC dc)
{
    LOGFONTW font{};
    if (::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) == 0 ||
        font.lfQuality == NONANTIALIASED_QUALITY) {
        return false;
    }
    BOOL system = FALSE;
    if (font.lfQuality != ANTIALIASED_QUALITY && font.lfQuality != CLEARTYPE_QUALITY &&
        (!::SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &system, 0) || !system)) {
        return false;
    }
    constexpr DWORD kGasp = 0x70736167;  // "gasp", as GetFontData takes a tag
    std::array<BYTE, 256> table{};
    const DWORD size = ::GetFontData(dc, kGasp, 0, table.data(), table.size());
    if (size == GDI_ERROR || size < 4) {
        return true;
    }
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int ppem = metrics.tmHeight - metrics.tmInternalLeading;
    const int ranges = (table[2] << 8) | table[3];
    for (int i = 0; i < ranges && 4 + 4 * i + 4 <= static_cast<int>(size); ++i) {
        const BYTE* range = &table[4 + 4 * i];
        if (ppem <= ((range[0] << 8) | range[1])) {
            constexpr int kDoGray = 0x0002;
            return (((range[2] << 8) | range[3]) & kDoGray) != 0;
        }
    }
    return true;
}

// How much wider the character is drawn than measured. A font may carry ready-made bitmaps for
// small sizes whose advances differ from its outlines' (Wine's Tahoma at 11 pixels, unsmoothed,
// draws "Bold" 3 pixels narrower than its extent): text output drawing it unsmoothed advances
// by the bitmap's cell, the extent functions by the outline's. Smoothed, it draws the outlines.
// 0 for a character the font lacks (another font draws it) and for fonts without outlines.
int DrawnShiftOf(HDC dc, wchar_t c, bool smoothed)
{
    if (c >= 0xD800 && c <= 0xDFFF) {
        return 0;
    }
    WORD glyph = 0;
    if (::GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) != 1 ||
        glyph == 0xFFFF) {
        return 0;
    }
    static const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS outline{};
    GLYPHMETRICS drawn{};
    const UINT format = smoothed ? GGO_GRAY8_BITMAP : GGO_BITMAP;
    if (::GetGlyphOutlineW(dc, c, GGO_METRICS, &outline, 0, nullptr, &identity) == GDI_ERROR ||
        ::GetGlyphOutlineW(dc, c, format, &drawn, 0, nullptr, &identity) == GDI_ERROR) {
        return 0;
    }
    return drawn.gmCellIncX - outline.gmCellIncX;
}

}  // namespace

void CUTKMarkupDeviceContext::DrawString(const char16_t* text, int count, const MarkupRect& rect)
{
    if (text == nullptr || count <= 0) {
        return;
    }
    if (m_hAttributeDC != nullptr && m_hAttributeDC != m_hDC) {
        DrawStringAsOnAttributeDC(text, count, rect);
        return;
    }
    ::ExtTextOutW(m_hDC, rect.left, rect.top, 0, nullptr, MarkupWide(text),
                  static_cast<UINT>(count), nullptr);
}

void CUTKMarkupDeviceContext::DrawStringAsOnAttributeDC(const char16_t* text, int count,
                                                        const MarkupRect& rect)
{
    TEXTMETRICW attributeMetrics{};
    TEXTMETRICW outputMetrics{};
    ::GetTextMetricsW(m_hAttributeDC, &attributeMetrics);
    ::GetTextMetricsW(m_hDC, &outputMetrics);
    const UINT align = ::GetTextAlign(m_hAttributeDC);
    POINT start{rect.left, rect.top};
    if ((align & TA_UPDATECP) != 0) {
        ::GetCurrentPositionEx(m_hAttributeDC, &start);
    }
    const wchar_t* wide = MarkupWide(text);
    std::vector<wchar_t> shown;
    std::vector<INT> advances;
    shown.reserve(static_cast<size_t>(count));
    advances.reserve(static_cast<size_t>(count));
    int leading = 0;
    int running = 0;       // where the next character goes, from the start
    int segmentStart = 0;  // first character of the current segment
    int segmentPosition = 0;
    for (int i = 0; i < count; ++i) {
        const wchar_t c = wide[i];
        if (c == attributeMetrics.tmBreakChar) {
            // The break is not drawn; the next segment starts where the attribute device puts
            // it, and the gap goes to the character before.
            SIZE extent{0, 0};
            ::GetTextExtentPoint32W(m_hAttributeDC, wide + segmentStart, i - segmentStart + 1,
                                    &extent);
            const int next = segmentPosition + extent.cx - attributeMetrics.tmOverhang;
            if (advances.empty()) {
                leading += next - running;
            } else {
                advances.back() += next - running;
            }
            running = next;
            segmentStart = i + 1;
            segmentPosition = next;
            continue;
        }
        INT width = 0;
        if (!::GetCharWidth32W(m_hAttributeDC, c, c, &width)) {
            width = attributeMetrics.tmAveCharWidth;
        }
        int advance = width - attributeMetrics.tmOverhang;
        running += advance;
        if (!advances.empty()) {
            // Centre the glyph in its cell: half of what the cell differs from the glyph's own
            // width goes to the previous character.
            INT outputWidth = 0;
            if (!::GetCharWidth32W(m_hDC, c, c, &outputWidth)) {
                outputWidth = outputMetrics.tmAveCharWidth;
            }
            const int shift = (advance - (outputWidth - outputMetrics.tmOverhang)) / 2;
            advances.back() += shift;
            advance -= shift;
        }
        shown.push_back(c);
        advances.push_back(advance);
    }
    const UINT horizontal = align & (TA_LEFT | TA_CENTER | TA_RIGHT);
    if (horizontal == TA_CENTER) {
        start.x += leading / 2;
    } else if (horizontal != TA_RIGHT) {
        start.x += leading;
    }
    if ((align & TA_UPDATECP) != 0) {
        ::MoveToEx(m_hDC, start.x, start.y, nullptr);
    }
    if (!shown.empty()) {
        ::ExtTextOutW(m_hDC, start.x, start.y, 0, nullptr, shown.data(),
                      static_cast<UINT>(shown.size()), advances.data());
    }
}

MarkupSize CUTKMarkupDeviceContext::GetTextExtent(const char16_t* text, int count)
{
    SIZE size{0, 0};
    if (text != nullptr && count > 0) {
        ::GetTextExtentPoint32W(m_hAttributeDC, MarkupWide(text), count, &size);
        size.cx += GetDrawnShift(MarkupWide(text), count);
        if (size.cx < 0) {
            size.cx = 0;
        }
    }
    return MarkupSize{size.cx, size.cy};
}

int CUTKMarkupDeviceContext::GetDrawnShift(const wchar_t* text, int count)
{
    // Text placed as on another attribute device is drawn with that device's extents; glyph
    // metrics come in device units, which are the logical ones only in the plain mapping.
    if (m_hAttributeDC != m_hDC || ::GetMapMode(m_hAttributeDC) != MM_TEXT ||
        ::GetGraphicsMode(m_hAttributeDC) != GM_COMPATIBLE) {
        return 0;
    }
    // A printer's pixels are not the display's: its shifts are not kept with the font.
    std::array<signed char, 256>* kept =
        m_pFont != nullptr && ::GetDeviceCaps(m_hAttributeDC, TECHNOLOGY) == DT_RASDISPLAY
            ? &m_pFont->GetDrawnShifts()
            : nullptr;
    int shift = 0;
    const bool smoothed = DrawsSmoothed(m_hAttributeDC);
    for (int i = 0; i < count; ++i) {
        const wchar_t c = text[i];
        if (kept != nullptr && c < 256) {
            signed char& known = (*kept)[c];
            if (known == CUTKMarkupFont::kUnknownShift) {
                const int found = DrawnShiftOf(m_hAttributeDC, c, smoothed);
                known = static_cast<signed char>(found > 127 ? 127 : found < -127 ? -127 : found);
            }
            shift += known;
        } else {
            shift += DrawnShiftOf(m_hAttributeDC, c, smoothed);
        }
    }
    return shift;
}

int CUTKMarkupDeviceContext::GetTextDescent()
{
    TEXTMETRICW metrics{};
    return ::GetTextMetricsW(m_hAttributeDC, &metrics) ? metrics.tmDescent : 0;
}
