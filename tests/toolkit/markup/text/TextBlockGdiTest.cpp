// The text block on real GDI: each document is rendered into a 32-bit memory bitmap and
// compared pixel for pixel with ExtTextOutW drawing the same strings in the same fonts, each
// string where text output leaves off after the one before, in the same run (no stored
// pictures): plain text, bold and italic runs, colour, a line break, runs of two sizes on one
// baseline and an underline; runs in the tooltip's font join as the text drawn in one piece.
#include "tests/toolkit/markup/DrawnText.h"
#include "toolkit/common/text/UTKTopDownDib.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 60;
constexpr int kLeft = 10;
constexpr int kTop = 8;

// A white 32-bit bitmap selected into a memory DC.
class Canvas {
public:
    Canvas()
    {
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = UTKCreateTopDownDib(m_dc, kWidth, kHeight, &bits);
        m_bits = static_cast<DWORD*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            m_bits[i] = 0xFFFFFF;
        }
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return m_dc; }
    std::vector<DWORD> Pixels() const
    {
        GdiFlush();
        std::vector<DWORD> out(m_bits, m_bits + kWidth * kHeight);
        for (DWORD& p : out) {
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

// How far text output moves on for the text in the font (checked to be told).
int DrawnAdvance(HFONT font, const wchar_t* text)
{
    const int advance = drawntext::DrawnAdvance(font, text);
    EXPECT_GE(advance, 0);
    return advance;
}

// Draws the text in the font and colour at (x, y); returns the advance text output makes.
int Out(HDC dc, HFONT font, COLORREF color, int x, int y, const wchar_t* text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const int length = lstrlenW(text);
    ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
    SelectObject(dc, old);
    return DrawnAdvance(font, text);
}

TEXTMETRICW Metrics(HDC dc, HFONT font)
{
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics;
}

int Differences(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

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
    Canvas probe;
    const TEXTMETRICW tm = Metrics(probe.dc(), normal);
    const TEXTMETRICW bigTm = Metrics(probe.dc(), big);

    struct Case {
        const wchar_t* markup;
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
             const int bar = tm.tmDescent / 3 > 1 ? tm.tmDescent / 3 : 1;
             RECT r{kLeft, baseline + bar, kLeft + width, baseline + 2 * bar};
             HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
             FillRect(dc, &r, brush);
             DeleteObject(brush);
         }},
    };
    for (const Case& c : cases) {
        CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
        MarkupSetDefaultFont(context, normal, RGB(0, 0, 0));
        CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, c.markup);
        ASSERT_NE(element, nullptr);
        Canvas drawn;
        const SIZE size = MarkupMeasureElement(element, kWidth, kHeight);
        const RECT rect{kLeft, kTop, kLeft + size.cx, kTop + size.cy};
        EXPECT_EQ(MarkupRenderElement(element, drawn.dc(), &rect), 1);
        Canvas expected;
        c.reference(expected.dc());
        const std::vector<DWORD> a = drawn.Pixels();
        const std::vector<DWORD> b = expected.Pixels();
        EXPECT_GT(Inked(b), 20) << "the reference draws text";
        EXPECT_EQ(Differences(a, b), 0) << static_cast<const void*>(c.markup);
    }
    DeleteObject(normal);
    DeleteObject(bold);
    DeleteObject(italic);
    DeleteObject(big);
}

namespace {

// The tooltips' font (the status font of the non-client metrics) in the weight and slant asked.
HFONT MakeTipFont(LONG weight, BYTE italic)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        font = metrics.lfStatusFont;
    }
    font.lfWeight = weight;
    font.lfItalic = italic;
    return CreateFontIndirectW(&font);
}

// The tooltips' font in its three faces, deleted with the object (also when a test stops early).
struct TipFonts {
    TipFonts() = default;
    TipFonts(const TipFonts&) = delete;
    TipFonts& operator=(const TipFonts&) = delete;
    ~TipFonts()
    {
        DeleteObject(normal);
        DeleteObject(bold);
        DeleteObject(italic);
    }
    const HFONT normal = MakeTipFont(FW_NORMAL, FALSE);
    const HFONT bold = MakeTipFont(FW_BOLD, FALSE);
    const HFONT italic = MakeTipFont(FW_NORMAL, TRUE);
};

// The tooltip's markup: bold, italic and a link on one line.
constexpr const wchar_t* kTipMarkup = L"<TextBlock><Bold>Bold</Bold>, <Italic>italic</Italic> "
                                      L"and a <Hyperlink>hyperlink</Hyperlink></TextBlock>";

// Draws the text as DrawText does at (x, y) in the font and colour; returns the advance.
int Draw(HDC dc, HFONT font, COLORREF color, int x, int y, const wchar_t* text)
{
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT r{x, y, kWidth, kHeight};
    DrawTextW(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, old);
    return DrawnAdvance(font, text);
}

// The document rendered at (kLeft, kTop) in the context's default font, black.
std::vector<DWORD> RenderDocument(HFONT font, const wchar_t* markup)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(context, font, RGB(0, 0, 0));
    CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, markup);
    EXPECT_NE(element, nullptr);
    Canvas drawn;
    if (element != nullptr) {
        const SIZE size = MarkupMeasureElement(element, kWidth, kHeight);
        const RECT rect{kLeft, kTop, kLeft + size.cx, kTop + size.cy};
        MarkupRenderElement(element, drawn.dc(), &rect);
    }
    return drawn.Pixels();
}

// The columns of the rows that hold ink: 1 where any pixel is not white.
std::vector<int> InkColumns(const std::vector<DWORD>& pixels)
{
    std::vector<int> columns(kWidth, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            columns[x] |= pixels[y * kWidth + x] != 0xFFFFFF ? 1 : 0;
        }
    }
    return columns;
}

}  // namespace

// Runs of one font side by side draw as the same text drawn in one piece: no gap where one run
// ends and the next begins, however the font's drawn advances differ from its extents.
TEST(TextBlockGdi, RunsOfOneFontJoinAsTextDrawnInOnePiece)
{
    HFONT tip = MakeTipFont(FW_NORMAL, FALSE);
    HFONT tahoma = MakeFont(FW_NORMAL, FALSE);
    struct Case {
        HFONT font;
        const wchar_t* markup;
        const wchar_t* text;
    } cases[] = {
        {tip, L"<TextBlock>on a <Run>second</Run> line</TextBlock>", L"on a second line"},
        {tip,
         L"<TextBlock><Run>Bold</Run>, <Run>italic</Run> and a <Run>hyperlink</Run>"
         L"</TextBlock>",
         L"Bold, italic and a hyperlink"},
        {tahoma, L"<TextBlock>Hello <Run>mark</Run>up</TextBlock>", L"Hello markup"},
    };
    for (const Case& c : cases) {
        const std::vector<DWORD> drawn = RenderDocument(c.font, c.markup);
        Canvas expected;
        Draw(expected.dc(), c.font, RGB(0, 0, 0), kLeft, kTop, c.text);
        const std::vector<DWORD> reference = expected.Pixels();
        EXPECT_GT(Inked(reference), 50) << static_cast<const void*>(c.text);
        EXPECT_EQ(InkColumns(drawn), InkColumns(reference)) << static_cast<const void*>(c.text);
        EXPECT_EQ(Differences(drawn, reference), 0) << static_cast<const void*>(c.text);
    }
    DeleteObject(tip);
    DeleteObject(tahoma);
}

// The tooltip's markup in the tooltip's font: each piece is as wide as text output draws its
// text and starts where the piece before ends (laid out, no window or drawing of its own).
TEST(TextBlockGdi, TipPiecesAreAsWideAsTheirTextIsDrawn)
{
    const TipFonts fonts;
    const HFONT normal = fonts.normal;
    const HFONT bold = fonts.bold;
    const HFONT italic = fonts.italic;
    const struct {
        const wchar_t* text;
        HFONT font;
    } expected[] = {
        {L"Bold", bold}, {L", ", normal}, {L"italic", italic}, {L" and a ", normal},
        {L"hyperlink", normal},
    };
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(context, normal, RGB(0, 0, 0));
    CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, kTipMarkup);
    auto* block = dynamic_cast<CUTKMarkupTextBlock*>(element.Get());
    ASSERT_NE(block, nullptr);
    const SIZE size = MarkupMeasureElement(element, 1000, 1000);
    ASSERT_EQ(block->GetLines().size(), 1u);
    const auto& pieces = block->GetLines()[0].pieces;
    ASSERT_EQ(pieces.size(), std::size(expected));
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto* run = dynamic_cast<const CUTKMarkupRun*>(pieces[i].inl);
        ASSERT_NE(run, nullptr);
        const char16_t* chars = run->GetText()->GetText();
        const std::wstring text(chars + pieces[i].start, chars + pieces[i].end);
        EXPECT_EQ(text, expected[i].text);
        const int advance = DrawnAdvance(expected[i].font, expected[i].text);
        EXPECT_EQ(pieces[i].x, x) << i;
        EXPECT_EQ(pieces[i].width, advance) << i;
        x += advance;
    }
    EXPECT_EQ(size.cx, x) << "the block is as wide as its line is drawn";
}

// How much wider each character is drawn than measured is asked of the font once per face: a
// page parsed again (its fonts made again) finds what the last parse measured and measures the
// same. The context keeps the tables of its last 16 faces.
TEST(TextBlockGdi, DrawnShiftsOutliveTheFontsOfAParse)
{
    const TipFonts fonts;
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(context, fonts.normal, RGB(0, 0, 0));
    const auto measure = [&](MarkupFontDescription* face) {
        CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, kTipMarkup);
        auto* block = dynamic_cast<CUTKMarkupTextBlock*>(element.Get());
        std::vector<int> widths;
        if (block == nullptr) {
            ADD_FAILURE() << "the tip's markup is not a text block";
            return widths;
        }
        const SIZE size = MarkupMeasureElement(element, 1000, 1000);
        for (const auto& piece : block->GetLines().at(0).pieces) {
            widths.push_back(piece.width);
        }
        if (face != nullptr) {
            // The ", " piece, in the plain face.
            const auto* run =
                dynamic_cast<const CUTKMarkupRun*>(block->GetLines()[0].pieces.at(1).inl);
            if (run == nullptr) {
                ADD_FAILURE() << "the second piece is not a run";
            } else {
                *face = run->GetFont()->GetDescription();
            }
        }
        element = nullptr;
        widths.push_back(size.cx);
        return widths;
    };
    MarkupFontDescription face;
    const std::vector<int> first = measure(&face);

    // The parse's fonts are gone; a font of the same face already knows the comma.
    CUTKMarkupFont* font = context->GetFont(face);
    EXPECT_NE(font->GetDrawnShifts()[L','], CUTKMarkupFont::kUnknownShift);
    EXPECT_EQ(font->GetDrawnShifts()[L'Q'], CUTKMarkupFont::kUnknownShift) << "not measured";
    font->Release();
    EXPECT_EQ(measure(nullptr), first) << "measured the same with the kept shifts";

    // Sixteen other faces later the first is forgotten, and measured the same once more.
    for (int height = 100; height < 116; ++height) {
        MarkupFontDescription other = face;
        other.height = -height;
        context->GetFont(other)->Release();
    }
    font = context->GetFont(face);
    EXPECT_EQ(font->GetDrawnShifts()[L','], CUTKMarkupFont::kUnknownShift);
    font->Release();
    EXPECT_EQ(measure(nullptr), first);
}

// The tooltip's markup drawn: each word where DrawText of the words one after the other puts
// it, in the colour the markup gives (black by default, the link blue), the link's underline
// under its word only.
TEST(TextBlockGdi, TipTextDrawsAsDrawTextOfItsWords)
{
    const TipFonts fonts;
    const HFONT normal = fonts.normal;
    const HFONT bold = fonts.bold;
    const HFONT italic = fonts.italic;
    const std::vector<DWORD> drawn = RenderDocument(normal, kTipMarkup);
    Canvas probe;
    const TEXTMETRICW tm = Metrics(probe.dc(), normal);
    const COLORREF blue = RGB(0, 0, 255);
    Canvas expected;
    int x = kLeft;
    x += Draw(expected.dc(), bold, 0, x, kTop, L"Bold");
    const int comma = x;
    x += Draw(expected.dc(), normal, 0, x, kTop, L", ");
    const int italicStart = x;
    x += Draw(expected.dc(), italic, 0, x, kTop, L"italic");
    const int italicEnd = x;
    x += Draw(expected.dc(), normal, 0, x, kTop, L" and a ");
    const int link = x;
    x += Draw(expected.dc(), normal, blue, x, kTop, L"hyperlink");
    const int bar = tm.tmDescent / 3 > 1 ? tm.tmDescent / 3 : 1;
    const int baseline = kTop + tm.tmAscent;
    RECT underline{link, baseline + bar, x, baseline + 2 * bar};
    HBRUSH brush = CreateSolidBrush(blue);
    FillRect(expected.dc(), &underline, brush);
    DeleteObject(brush);
    const std::vector<DWORD> reference = expected.Pixels();
    EXPECT_EQ(InkColumns(drawn), InkColumns(reference));
    EXPECT_EQ(Differences(drawn, reference), 0);

    // Where "Bold" ends and the comma begins: the gap is DrawText's.
    const auto gapAfter = [](const std::vector<DWORD>& pixels, int from) {
        const std::vector<int> ink = InkColumns(pixels);
        int last = from;
        while (last > 0 && ink[last] == 0) {
            --last;
        }
        int next = from;
        while (next < kWidth && ink[next] == 0) {
            ++next;
        }
        return next - last;
    };
    EXPECT_EQ(gapAfter(drawn, comma), gapAfter(reference, comma));
    // The italic word is drawn in the default foreground: its darkest pixel is black.
    DWORD darkest = 0xFFFFFF;
    for (int y = 0; y < kHeight; ++y) {
        for (int column = italicStart; column < italicEnd; ++column) {
            const DWORD p = drawn[y * kWidth + column];
            darkest = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) <
                              (darkest & 0xFF) + ((darkest >> 8) & 0xFF) + ((darkest >> 16) & 0xFF)
                          ? p
                          : darkest;
        }
    }
    EXPECT_EQ(darkest, 0u) << "italic in the default foreground";
    // The underline's row: blue from the link's start to where its word ends, nothing after.
    const int row = baseline + bar;
    EXPECT_EQ(drawn[row * kWidth + link], 0x0000FFu);
    EXPECT_EQ(drawn[row * kWidth + x - 1], 0x0000FFu);
    EXPECT_EQ(drawn[row * kWidth + x], 0xFFFFFFu) << "the underline ends with the word";
}

// The context's kept measuring DC: lent to one measure at a time, and whatever a measure selects
// into it is gone when it comes back, so one context measures a run of documents exactly as a
// fresh context measures each.
TEST(TextBlockGdi, KeptMeasuringDCMeasuresAsAFreshOne)
{
    const wchar_t* documents[] = {
        L"<TextBlock FontSize='30'>Large <Bold>bold</Bold></TextBlock>",
        L"<TextBlock>plain text</TextBlock>",
        L"<TextBlock TextWrapping='Wrap'>a <Italic>long</Italic> line that wraps at the width "
        L"given to it</TextBlock>",
        L"<TextBlock FontFamily='Courier New'>fixed</TextBlock>",
    };
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    CUTKRef<CUTKMarkupContext> kept = MarkupCreateContext(nullptr);
    MarkupSetDefaultFont(kept, font, RGB(0, 0, 0));
    for (const wchar_t* document : documents) {
        CUTKRef<CUTKMarkupContext> fresh = MarkupCreateContext(nullptr);
        MarkupSetDefaultFont(fresh, font, RGB(0, 0, 0));
        CUTKRef<CUTKMarkupUIElement> a = MarkupParseText(kept, document);
        CUTKRef<CUTKMarkupUIElement> b = MarkupParseText(fresh, document);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        const SIZE sa = MarkupMeasureElement(a, 200, 1000);
        const SIZE sb = MarkupMeasureElement(b, 200, 1000);
        EXPECT_EQ(sa.cx, sb.cx) << static_cast<const void*>(document);
        EXPECT_EQ(sa.cy, sb.cy) << static_cast<const void*>(document);
    }

    HDC dc = kept->BorrowMeasureDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(kept->BorrowMeasureDC(), nullptr) << "lent to one measure at a time";
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    SelectObject(dc, font);
    kept->ReturnMeasureDC(dc);
    HDC again = kept->BorrowMeasureDC();
    EXPECT_EQ(again, dc) << "the same DC comes back";
    EXPECT_EQ(GetCurrentObject(again, OBJ_FONT), original) << "the font selected is gone";
    kept->ReturnMeasureDC(again);
}
