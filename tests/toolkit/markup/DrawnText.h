// Where text output itself goes on after a text, told by pixels rather than by the extent
// functions (which a font with ready-made bitmaps for small sizes contradicts): the tests'
// reference for placing one string after another as text drawn in one piece.
#pragma once

#include "tests/toolkit/common/DrawCanvas.h"

#include <windows.h>

#include <string>
#include <vector>

namespace drawntext {

// The text drawn black at (0, 0) in the font on a white 32-bit bitmap of 600 x 80.
inline std::vector<DWORD> DrawAlone(HFONT font, const std::wstring& text)
{
    orvane::test::DrawCanvas canvas(600, 80, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(canvas.hdc(), font);
    SetBkMode(canvas.hdc(), TRANSPARENT);
    SetTextColor(canvas.hdc(), RGB(0, 0, 0));
    ExtTextOutW(canvas.hdc(), 0, 0, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                nullptr);
    SelectObject(canvas.hdc(), oldFont);
    const uint32_t* bits = &canvas.RawAt(0, 0);
    std::vector<DWORD> pixels(bits, bits + canvas.Width() * canvas.Height());
    for (DWORD& p : pixels) {
        p &= 0xFFFFFF;
    }
    return pixels;
}

// The first column where the two pictures (600 wide) differ, -1 where none does.
inline int FirstDifferentColumn(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    constexpr int kWidth = 600;
    const int rows = static_cast<int>(a.size() < b.size() ? a.size() : b.size()) / kWidth;
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (a[y * kWidth + x] != b[y * kWidth + x]) {
                return x;
            }
        }
    }
    return -1;
}

// The column where a bar drawn after the text in one piece starts, less where the bar alone
// starts: how far text output moves on for the text. -1 where either cannot be told.
inline int DrawnAdvance(HFONT font, const std::wstring& text)
{
    const int bar = FirstDifferentColumn(DrawAlone(font, L"|"), DrawAlone(font, L""));
    const int after = FirstDifferentColumn(DrawAlone(font, text + L'|'), DrawAlone(font, text));
    return bar >= 0 && after >= 0 ? after - bar : -1;
}

}  // namespace drawntext
