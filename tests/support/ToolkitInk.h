// The ink of a text as the toolkit's text drawing draws it (UTKScriptText, which every painter of
// the toolkit and the player's names draw through) in a font, one line, cropped to its ink: the
// reference for a script the toolkit shapes itself (Khmer), where the system's drawing
// (ScriptInk.h's ReferenceInk) is not what a user should see, and for a caption's title.
#pragma once

#include "tests/support/ScriptInk.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace orvane::test {

inline InkPicture ToolkitInk(const LOGFONTW& font, const std::wstring& text)
{
    const int width = 40 + 4 * std::abs(static_cast<int>(font.lfHeight)) *
                               static_cast<int>(text.size());
    const int height = 4 * std::abs(static_cast<int>(font.lfHeight)) + 8;
    const std::vector<DWORD> pixels = DrawnPixels(width, height, [&](HDC dc) {
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        RECT rect{20, height / 4, width, height};
        UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                            DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
    return CroppedInk(InkOf(pixels, width, height));
}

// The same in the ink on the background (smoothed and strengthened edges depend on both), in a
// line of the size given, centred in its height as a caption's title is (a mark above the
// font's ascent shows or is cut as in the caption), cropped to its ink.
inline InkPicture ToolkitInkOn(const LOGFONTW& font, const std::wstring& text, UINT format,
                               COLORREF ink, COLORREF background, SIZE line)
{
    const int width = line.cx + 20;
    const int height = line.cy + 20;
    const std::vector<DWORD> pixels = DrawnPixels(width, height, [&](HDC dc) {
        const RECT all{0, 0, width, height};
        HBRUSH brush = ::CreateSolidBrush(background);
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::SetTextColor(dc, ink);
        HFONT handle = ::CreateFontIndirectW(&font);
        HGDIOBJ old = ::SelectObject(dc, handle);
        RECT rect{10, 10, 10 + line.cx, 10 + line.cy};
        UTKScriptText::Draw(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | format);
        ::SelectObject(dc, old);
        ::DeleteObject(handle);
    });
    return CroppedInk(InkOfColumns(pixels, width, height, ink));
}

}  // namespace orvane::test
