// The text block on real GDI: each document is rendered into a 32-bit memory bitmap and
// compared pixel for pixel with ExtTextOutW drawing the same strings in the same fonts, in the
// same run (no stored pictures): plain text, bold and italic runs, colour, a line break, runs
// of two sizes on one baseline and an underline.
#include <windows.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"

namespace {

// The markup render and the reference drawing share this canvas size and this text origin. The
// pixels are compared index by index, so a reference that started anywhere but (kLeft, kTop) would
// differ even with identical glyphs.
constexpr int kWidth = 320;
constexpr int kHeight = 60;
constexpr int kLeft = 10;
constexpr int kTop = 8;

// A white 32-bit bitmap selected into a memory DC.
class Canvas {
public:
    Canvas()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        // The negative height makes the bitmap top-down, so row 0 is the top one. At 32 bits a row
        // has no padding, so kWidth * kHeight DWORDs cover the whole bitmap and pixel (x, y) is
        // m_bits[y * kWidth + x].
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS,
                                    reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            m_bits[i] = 0xFFFFFF;
        }
    }
    ~Canvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // before the bitmap and then the DC are deleted.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would hold the same handles and free them a second time in its destructor.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return m_dc; }
    std::vector<DWORD> Pixels() const
    {
        // GDI may batch drawing calls, and m_bits is read directly rather than through GDI, so
        // pending drawing has to be finished first.
        GdiFlush();
        std::vector<DWORD> out(m_bits, m_bits + kWidth * kHeight);
        for (DWORD& p : out) {
            // Only the three colour bytes count. The top byte carries no colour in this format,
            // and two drawing paths may leave it different.
            p &= 0xFFFFFF;
        }
        return out;
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// A negative height asks for the character height in pixels rather than the cell height. Without
// smoothing a pixel is either text colour or background, which suits an exact comparison. The
// caller owns the font and deletes it.
HFONT MakeFont(LONG weight, BYTE italic, LONG height = -13)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    return CreateFontIndirectW(&font);
}

// Draws the text in the font and colour at (x, y); returns the advance.
int Out(HDC dc, HFONT font, COLORREF color, int x, int y, const wchar_t* text)
{
    HGDIOBJ old = SelectObject(dc, font);
    // With an opaque background, a run would paint its own box over any part of the previous glyph
    // that reaches past its advance, as a slanted letter can.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const int length = lstrlenW(text);
    ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
    SIZE size{};
    // Measured while the font is still selected, since the advance belongs to that font; callers
    // add it to x to place the next run.
    GetTextExtentPoint32W(dc, text, length, &size);
    SelectObject(dc, old);
    return size.cx;
}

TEXTMETRICW Metrics(HDC dc, HFONT font)
{
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics;
}

// Counts unequal pixels up to the end of the shorter vector, so a difference in length is not
// reported. Both sides here come from canvases of one size.
int Differences(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

// Counts the pixels that are not white, which tells a drawn canvas from a blank one.
int Inked(const std::vector<DWORD>& pixels)
{
    int count = 0;
    for (DWORD p : pixels) {
        count += p != 0xFFFFFF ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(TextBlockGdi, PixelsEqualExtTextOutOfTheSameStrings)
{
    HFONT normal = MakeFont(FW_NORMAL, FALSE);
    HFONT bold = MakeFont(FW_BOLD, FALSE);
    HFONT italic = MakeFont(FW_NORMAL, TRUE);
    HFONT big = MakeFont(FW_NORMAL, FALSE, -26);
    // Serves only as a DC for reading the font metrics that the references below need.
    Canvas probe;
    const TEXTMETRICW tm = Metrics(probe.dc(), normal);
    const TEXTMETRICW bigTm = Metrics(probe.dc(), big);

    struct Case {
        const wchar_t* markup;
        // The references capture the fonts and metrics by reference, so the fonts must stay alive
        // until the loop over the cases has ended.
        std::function<void(HDC)> reference;
    } cases[] = {
        {L"<TextBlock>Hello markup</TextBlock>",
         [&](HDC dc) { Out(dc, normal, 0, kLeft, kTop, L"Hello markup"); }},
        {L"<TextBlock><Bold>Bold</Bold> and <Italic>italic</Italic></TextBlock>",
         [&](HDC dc) {
             int x = kLeft;
             x += Out(dc, bold, 0, x, kTop, L"Bold");
             x += Out(dc, normal, 0, x, kTop, L" and ");
             Out(dc, italic, 0, x, kTop, L"italic");
         }},
        {L"<TextBlock Foreground='#0000FF'>blue <Run Foreground='Red'>red</Run></TextBlock>",
         [&](HDC dc) {
             // The space after "blue" belongs to the blue run, so its width counts towards where
             // "red" starts.
             const int x = kLeft + Out(dc, normal, RGB(0, 0, 255), kLeft, kTop, L"blue ");
             Out(dc, normal, RGB(255, 0, 0), x, kTop, L"red");
         }},
        {L"<TextBlock>first<LineBreak/>second</TextBlock>",
         [&](HDC dc) {
             Out(dc, normal, 0, kLeft, kTop, L"first");
             Out(dc, normal, 0, kLeft, kTop + tm.tmHeight, L"second");
         }},
        // Runs of two sizes share the baseline of the line's largest ascent.
        {L"<TextBlock>small<Run FontSize='26'>Big</Run></TextBlock>",
         [&](HDC dc) {
             // With TA_BASELINE, y names the baseline and not the top of the text. With ascents of
             // 12 and 24, for example, the baseline is 8 + 24 = 32, and the small run's top lands
             // at 20 instead of kTop.
             const int baseline = kTop + (tm.tmAscent > bigTm.tmAscent ? tm.tmAscent
                                                                       : bigTm.tmAscent);
             SetTextAlign(dc, TA_BASELINE | TA_LEFT);
             const int x = kLeft + Out(dc, normal, 0, kLeft, baseline, L"small");
             Out(dc, big, 0, x, baseline, L"Big");
             SetTextAlign(dc, TA_TOP | TA_LEFT);
         }},
        {L"<TextBlock><Underline Foreground='Green'>under</Underline></TextBlock>",
         [&](HDC dc) {
             const int width = Out(dc, normal, RGB(0, 128, 0), kLeft, kTop, L"under");
             const int baseline = kTop + tm.tmAscent;
             // The underline is a third of the descent thick, at least one pixel, and starts that
             // same distance below the baseline. A descent of 2 gives 0 and is raised to 1; a
             // descent of 6 gives 2, filling the rows from baseline + 2 up to but not including
             // baseline + 4.
             const int bar = tm.tmDescent / 3 > 1 ? tm.tmDescent / 3 : 1;
             RECT r{kLeft, baseline + bar, kLeft + width, baseline + 2 * bar};
             HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
             FillRect(dc, &r, brush);
             DeleteObject(brush);
         }},
    };
    for (const Case& c : cases) {
        CUTKMarkupContext* context = MarkupCreateContext(nullptr);
        // Unstyled text then uses the very font handle the references draw with, so a difference
        // comes from layout or drawing and not from the font chosen.
        MarkupSetDefaultFont(context, normal, RGB(0, 0, 0));
        CUTKMarkupUIElement* element = MarkupParseText(context, c.markup);
        ASSERT_NE(element, nullptr);
        Canvas drawn;
        const SIZE size = MarkupMeasureElement(element, kWidth, kHeight);
        // The element gets exactly the size it measured, so the comparison also covers a measure
        // too small for its own text.
        const RECT rect{kLeft, kTop, kLeft + size.cx, kTop + size.cy};
        EXPECT_EQ(MarkupRenderElement(element, drawn.dc(), &rect), 1);
        Canvas expected;
        c.reference(expected.dc());
        const std::vector<DWORD> a = drawn.Pixels();
        const std::vector<DWORD> b = expected.Pixels();
        // Two blank canvases would compare equal, so the reference must have drawn something for
        // the next check to mean anything.
        EXPECT_GT(Inked(b), 20) << "the reference draws text";
        EXPECT_EQ(Differences(a, b), 0) << static_cast<const void*>(c.markup);
        MarkupReleaseElement(&element);
        MarkupReleaseContext(&context);
    }
    DeleteObject(normal);
    DeleteObject(bold);
    DeleteObject(italic);
    DeleteObject(big);
}

// The context's kept measuring DC: lent to one measure at a time, and whatever a measure selects
// into it is gone when it comes back, so one context measures a run of documents exactly as a
// fresh context measures each.
TEST(TextBlockGdi, KeptMeasuringDCMeasuresAsAFreshOne)
{
    // The order matters: the large and bold document comes before the plain one, so a font left
    // behind in the kept DC would show in the plain text's size.
    const wchar_t* documents[] = {
        L"<TextBlock FontSize='30'>Large <Bold>bold</Bold></TextBlock>",
        L"<TextBlock>plain text</TextBlock>",
        L"<TextBlock TextWrapping='Wrap'>a <Italic>long</Italic> line that wraps at the width "
        L"given to it</TextBlock>",
        L"<TextBlock FontFamily='Courier New'>fixed</TextBlock>",
    };
    // A stock font belongs to the system, so it is not deleted at the end.
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    CUTKMarkupContext* kept = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(kept, font, RGB(0, 0, 0));
    for (const wchar_t* document : documents) {
        // A new context for each document has no earlier measure behind it and gives the size to
        // expect, while the kept one carries on through the list.
        CUTKMarkupContext* fresh = MarkupCreateContext(nullptr);
        MarkupSetDefaultFont(fresh, font, RGB(0, 0, 0));
        CUTKMarkupUIElement* a = MarkupParseText(kept, document);
        CUTKMarkupUIElement* b = MarkupParseText(fresh, document);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        const SIZE sa = MarkupMeasureElement(a, 200, 1000);
        const SIZE sb = MarkupMeasureElement(b, 200, 1000);
        EXPECT_EQ(sa.cx, sb.cx) << static_cast<const void*>(document);
        EXPECT_EQ(sa.cy, sb.cy) << static_cast<const void*>(document);
        MarkupReleaseElement(&a);
        MarkupReleaseElement(&b);
        MarkupReleaseContext(&fresh);
    }

    // Borrowing succeeds here only if the measures above have handed the DC back.
    HDC dc = kept->BorrowMeasureDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(kept->BorrowMeasureDC(), nullptr) << "lent to one measure at a time";
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    // The font is left selected on purpose, so that undoing it falls to ReturnMeasureDC.
    SelectObject(dc, font);
    kept->ReturnMeasureDC(dc);
    HDC again = kept->BorrowMeasureDC();
    EXPECT_EQ(again, dc) << "the same DC comes back";
    EXPECT_EQ(GetCurrentObject(again, OBJ_FONT), original) << "the font selected is gone";
    kept->ReturnMeasureDC(again);
    MarkupReleaseContext(&kept);
}
