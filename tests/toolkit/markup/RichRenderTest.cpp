// The windowless rich-text renderer on the system's RICHED20: extents within a largest width,
// RTF against plain text, invalid RTF shown plainly, the kept default format, the library's
// lifetime, and (in the run with the library switched off) a renderer that does nothing.
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/common/CUTKRichRender.h"
#include "tests/support/RunKind.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

using orvane::test::DrawCanvas;

namespace {

const wchar_t kLongText[] =
    L"A tooltip text that is long enough to need several lines when it is wrapped within "
    L"three hundred pixels.";

// How much darker than white the canvas got, and where.
struct Ink {
    long long amount = 0;
    RECT box = {0, 0, 0, 0};
};

Ink InkOf(const DrawCanvas& canvas, int width, int height)
{
    Ink ink;
    bool any = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.At(x, y);
            const int dark = 3 * 255 - GetRValue(c) - GetGValue(c) - GetBValue(c);
            if (dark == 0) {
                continue;
            }
            ink.amount += dark;
            if (!any) {
                ink.box = RECT{x, y, x + 1, y + 1};
                any = true;
            } else {
                ink.box.left = x < ink.box.left ? x : ink.box.left;
                ink.box.top = y < ink.box.top ? y : ink.box.top;
                ink.box.right = x + 1 > ink.box.right ? x + 1 : ink.box.right;
                ink.box.bottom = y + 1 > ink.box.bottom ? y + 1 : ink.box.bottom;
            }
        }
    }
    return ink;
}

class RichRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVANE_RUNS_WITHOUT_ONLY("ORVANE_NO_RICHED20");
        ASSERT_TRUE(m_render.HasTextServices());
    }
    SIZE Extent(const wchar_t* text, int width)
    {
        m_render.SetText(text);
        return m_render.GetTextExtent(m_canvas.dc(), width);
    }
    // Draws the text into rect on a white canvas and reads the ink back.
    Ink Draw(const wchar_t* text, const RECT& rect)
    {
        m_canvas.Fill(RGB(255, 255, 255));
        m_render.SetText(text);
        m_render.DrawText(m_canvas.dc(), &rect);
        return InkOf(m_canvas, kCanvasWidth, kCanvasHeight);
    }

    static constexpr int kCanvasWidth = 640;
    static constexpr int kCanvasHeight = 200;
    CUTKRichRender m_render;
    DrawCanvas m_canvas{kCanvasWidth, kCanvasHeight, RGB(255, 255, 255)};
};

}  // namespace

TEST_F(RichRender, ExtentsFollowTheLargestWidth)
{
    const SIZE word = Extent(L"Hello", 300);
    EXPECT_GT(word.cx, 0);
    EXPECT_LT(word.cx, 100) << "a short text gets a narrow extent";
    EXPECT_GT(word.cy, 0);
    const int line = word.cy;

    const SIZE wide = Extent(kLongText, 300);
    EXPECT_LE(wide.cx, 300);
    EXPECT_GT(wide.cx, 200) << "a long text wraps near the largest width";
    EXPECT_GE(wide.cy, 2 * line);
    EXPECT_EQ(wide.cy % line, 0) << "whole lines of the same font";

    // A narrower width needs no fewer lines; a wider one no more.
    const SIZE narrow = Extent(kLongText, 150);
    EXPECT_LE(narrow.cx, 150);
    EXPECT_GT(narrow.cy, wide.cy);
    const SIZE roomy = Extent(kLongText, 2000);
    EXPECT_EQ(roomy.cy, line) << "one line when everything fits";
    EXPECT_GT(roomy.cx, 300);

    // Width 0 formats at width 0: at least every word on a line of its own, and the same
    // size when asked again.
    const SIZE zero = Extent(L"one two three", 0);
    EXPECT_GE(zero.cy, 3 * line);
    EXPECT_GT(zero.cx, 0);
    EXPECT_LT(zero.cx, Extent(L"one", 300).cx + 1);
    const SIZE again = Extent(L"one two three", 0);
    EXPECT_EQ(again.cx, zero.cx);
    EXPECT_EQ(again.cy, zero.cy);
    // At the width it answered, the text keeps its height: drawn that wide, no line is lost.
    for (const wchar_t* text : {kLongText, L"Hello", L"{\\rtf1 Some \\b bold\\b0  text}"}) {
        const SIZE at300 = Extent(text, 300);
        const SIZE atOwn = Extent(text, at300.cx);
        EXPECT_EQ(atOwn.cy, at300.cy) << "at " << at300.cx;
        EXPECT_LE(atOwn.cx, at300.cx);
    }
    // The same text measured twice in a row measures the same (the text services report a
    // size only when it changes).
    const SIZE first = Extent(kLongText, 300);
    const SIZE second = Extent(kLongText, 300);
    EXPECT_EQ(first.cx, second.cx);
    EXPECT_EQ(first.cy, second.cy);
}

TEST_F(RichRender, TextDrawnWithinItsExtent)
{
    const SIZE extent = Extent(kLongText, 300);
    const RECT rect = {10, 10, 10 + extent.cx, 10 + extent.cy};
    const Ink ink = Draw(kLongText, rect);
    ASSERT_GT(ink.amount, 0);
    EXPECT_GE(ink.box.left, rect.left);
    EXPECT_GE(ink.box.top, rect.top);
    EXPECT_LE(ink.box.right, rect.right);
    EXPECT_LE(ink.box.bottom, rect.bottom);
    EXPECT_GT(ink.box.bottom - ink.box.top, extent.cy / 2) << "the lines below the first";
}

TEST_F(RichRender, RtfIsReadAsRtf)
{
    // Each text on a renderer of its own: in the test prefix Wine's text services now and then
    // draw nothing for a later text of the same object (seen with bold and italic runs).
    const RECT rect = {10, 10, 600, 100};
    const auto fresh = [&](const wchar_t* text) {
        CUTKRichRender render;
        m_canvas.Fill(RGB(255, 255, 255));
        render.SetText(text);
        render.DrawText(m_canvas.dc(), &rect);
        return InkOf(m_canvas, kCanvasWidth, kCanvasHeight);
    };
    const Ink plain = fresh(L"Some text");
    const Ink rtf = fresh(L"{\\rtf1 Some text}");
    const Ink bold = fresh(L"{\\rtf1 \\b Some text\\b0}");
    ASSERT_GT(plain.amount, 0);
    // The control words are not shown: the same characters take the same room.
    EXPECT_EQ(rtf.box.right - rtf.box.left, plain.box.right - plain.box.left);
    EXPECT_EQ(rtf.amount, plain.amount);
    // Bold is drawn in the bold face, whose letters are wider (smoothed, Wine's Tahoma Bold draws
    // no darker than Tahoma).
    EXPECT_GT(bold.amount, plain.amount / 2);
    EXPECT_GT(bold.box.right - bold.box.left, plain.box.right - plain.box.left) << "bold is wider";
}

TEST_F(RichRender, InvalidRtfShowsAsPlainText)
{
    // The RTF reader takes none of it, so the characters come in as plain text.
    EXPECT_NE(m_render.SetText(L"{not rtf"), 0);
    const SIZE extent = m_render.GetTextExtent(m_canvas.dc(), 300);
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(extent.cx, Extent(L"{not rtf", 300).cx);
    const Ink ink = Draw(L"{not rtf", RECT{10, 10, 300, 100});
    EXPECT_GT(ink.amount, 0);
    EXPECT_NE(m_render.SetText(L"Plain"), 0);
}

TEST_F(RichRender, NullOrEmptyTextClearsTheText)
{
    const RECT rect = {10, 10, 300, 100};
    ASSERT_GT(Draw(L"Visible", rect).amount, 0);
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
        EXPECT_NE(m_render.SetText(L"Visible"), 0);
        EXPECT_EQ(m_render.SetText(text), 0);
        m_canvas.Fill(RGB(255, 255, 255));
        m_render.DrawText(m_canvas.dc(), &rect);
        EXPECT_EQ(InkOf(m_canvas, kCanvasWidth, kCanvasHeight).amount, 0);
    }
}

TEST_F(RichRender, InitialFormatIsTheMessageFont)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &metrics, 0));
    const CHARFORMATW& format = m_render.GetDefaultCharFormat();
    EXPECT_EQ(format.cbSize, sizeof(CHARFORMATW));
    EXPECT_EQ(format.dwMask, 0xE800000Fu);
    EXPECT_STREQ(format.szFaceName, metrics.lfMessageFont.lfFaceName);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(format.yHeight,
              -MulDiv(metrics.lfMessageFont.lfHeight, 1440, GetDeviceCaps(screen, LOGPIXELSY)));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(format.crTextColor, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(format.dwEffects, 0u);
}

TEST_F(RichRender, DefaultFormatIsKeptAtItsOwnSize)
{
    // The tooltip hands over the larger format; only the plain part is kept.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_SIZE | CFM_FACE;
    format.crTextColor = RGB(255, 0, 0);
    format.yHeight = 20 * 20;
    wcscpy(format.szFaceName, L"Tahoma");
    format.wWeight = FW_BOLD;
    static_assert(sizeof(format) == 116);
    m_render.SetText(L"");
    m_render.SetDefaultCharFormat(&format);
    EXPECT_EQ(m_render.GetDefaultCharFormat().cbSize, sizeof(CHARFORMATW));
    EXPECT_EQ(m_render.GetDefaultCharFormat().crTextColor, RGB(255, 0, 0));
    EXPECT_STREQ(m_render.GetDefaultCharFormat().szFaceName, L"Tahoma");

    const Ink ink = Draw(L"Red text", RECT{10, 10, 600, 100});
    ASSERT_GT(ink.amount, 0);
    int red = 0;
    for (int y = ink.box.top; y < ink.box.bottom; ++y) {
        for (int x = ink.box.left; x < ink.box.right; ++x) {
            const COLORREF c = m_canvas.At(x, y);
            red += (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20) << "the text takes the format's colour";
    EXPECT_GE(ink.box.bottom - ink.box.top, 15) << "and its 20-point size";

    // A null format changes nothing.
    m_render.SetDefaultCharFormat(nullptr);
    EXPECT_EQ(m_render.GetDefaultCharFormat().crTextColor, RGB(255, 0, 0));
}

TEST(RichRenderLifetime, LibraryIsFreedAfterItsServices)
{
    ORVANE_RUNS_WITHOUT_ONLY("ORVANE_NO_RICHED20");
    ASSERT_EQ(GetModuleHandleW(L"RICHED20.dll"), nullptr) << "only renderers load the library";
    {
        CUTKRichRender render;
        ASSERT_TRUE(render.HasTextServices());
        render.SetText(L"{\\rtf1 \\b loaded\\b0}");
        EXPECT_NE(GetModuleHandleW(L"RICHED20.dll"), nullptr);
        DrawCanvas canvas(100, 40, RGB(255, 255, 255));
        const SIZE extent = render.GetTextExtent(canvas.dc(), 100);
        EXPECT_GT(extent.cx, 0);
    }
    EXPECT_EQ(GetModuleHandleW(L"RICHED20.dll"), nullptr);
    // Many renderers one after another, each with its own text services.
    for (int i = 0; i < 50; ++i) {
        CUTKRichRender render;
        ASSERT_TRUE(render.HasTextServices());
        render.SetText(kLongText);
    }
    EXPECT_EQ(GetModuleHandleW(L"RICHED20.dll"), nullptr);
}

TEST(RichRenderWithoutLibrary, DoesNothing)
{
    ORVANE_RUNS_WITH_ONLY("ORVANE_NO_RICHED20");
    CUTKRichRender render;
    EXPECT_FALSE(render.HasTextServices());
    EXPECT_EQ(render.SetText(L"Hello"), 0);
    EXPECT_EQ(render.SetText(L"{\\rtf1 Hello}"), 0);
    DrawCanvas canvas(200, 60, RGB(255, 255, 255));
    const SIZE extent = render.GetTextExtent(canvas.dc(), 300);
    EXPECT_EQ(extent.cx, 0);
    EXPECT_EQ(extent.cy, 0);
    const RECT rect = {0, 0, 200, 60};
    render.DrawText(canvas.dc(), &rect);
    EXPECT_EQ(InkOf(canvas, 200, 60).amount, 0);
    // The default format is still kept.
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.crTextColor = RGB(0, 0, 255);
    render.SetDefaultCharFormat(&format);
    EXPECT_EQ(render.GetDefaultCharFormat().crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(render.GetDefaultCharFormat().cbSize, sizeof(CHARFORMATW));
}
