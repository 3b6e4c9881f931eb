// What the base draws for bars and controls itself: the floating bar's caption on a real bar
// window (its client rectangle), MDI buttons in Marlett, keyboard-cue independent fills of
// message and status bars, each leaving the DC's objects and colours as it found them.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/PaintManagerBarDouble.h"
#include "tests/toolkit/themes/PaintManagerTestDouble.h"
#include "toolkit/commandbars/CUTKStatusBar.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

using orvane::test::DrawCanvas;
using orvane::test::TestBar;
using orvane::test::TestPaintManager;

namespace {

// The background of most canvases below; a pixel still of this colour counts as never drawn on, so
// no theme colour set in these tests may equal it.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A snapshot of the DC's selected objects and text settings, taken before a draw call and compared
// after it. Objects are compared by handle, so a pen, brush or font left selected shows up even if
// it looks the same as the old one. Clipping, origins and the current position are not compared.
struct DCState {
    explicit DCState(HDC dc)
        : pen(::GetCurrentObject(dc, OBJ_PEN)), brush(::GetCurrentObject(dc, OBJ_BRUSH)),
          font(::GetCurrentObject(dc, OBJ_FONT)), text(::GetTextColor(dc)), back(::GetBkColor(dc)),
          mode(::GetBkMode(dc))
    {
    }
    bool operator==(const DCState& o) const
    {
        return pen == o.pen && brush == o.brush && font == o.font && text == o.text &&
               back == o.back && mode == o.mode;
    }
    HGDIOBJ pen, brush, font;
    COLORREF text, back;
    int mode;
};

// The right and bottom edges are exclusive, as in GDI rectangles, and each exact match adds 1. An
// area of CRect(0, 0, 200, 80) therefore reads 16000 pixels.
int CountColour(DrawCanvas& canvas, CRect area, COLORREF colour)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            n += canvas.At(x, y) == colour;
        }
    }
    return n;
}

// Each test gets a fresh paint manager, so custom colours set in one do not reach the next. The
// manager is given up through InternalRelease, not delete.
class PaintManagerBarDraw : public ::testing::Test {
protected:
    void SetUp() override { pm->RefreshMetrics(); }
    void TearDown() override { pm->InternalRelease(); }
    TestPaintManager* pm = new TestPaintManager();
};

TEST_F(PaintManagerBarDraw, FloatingCaptionFillsItsStripAndNamesTheBar)
{
    TestBar bar(utkBarTypeNormal, utkBarFloating);
    // A plain WS_POPUP window has no border or system caption, so its client rectangle is the full
    // 200 by 80 on which the expected positions rest.
    ASSERT_TRUE(
        bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 80), nullptr, 0));
    bar.SetTitle(L"Formatting");
    pm->m_clrFloatingCaption.SetCustomValue(RGB(0, 0, 128));
    pm->m_clrFloatingCaptionText.SetCustomValue(RGB(250, 250, 0));

    DrawCanvas canvas(200, 80, kWhite);
    CDC* dc = canvas.dc();
    const DCState before(canvas.hdc());
    const CSize measured = pm->DrawCommandBarGripper(dc, &bar, FALSE);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 200, 80), kWhite), 200 * 80)
        << "measuring draws nothing";
    const CSize drawn = pm->DrawCommandBarGripper(dc, &bar, TRUE);
    EXPECT_TRUE(DCState(canvas.hdc()) == before);
    EXPECT_EQ(measured, drawn);

    // The strip's height depends on the caption font installed, so the expected value is measured
    // with that same font, and the old font is put back before the DC is used again.
    HGDIOBJ old = ::SelectObject(canvas.hdc(), pm->m_fontSmCaption.m_hObject);
    SIZE space{};
    ::GetTextExtentPoint32W(canvas.hdc(), L" ", 1, &space);
    ::SelectObject(canvas.hdc(), old);
    // The strip starts at y 3 and ends at 18 or lower. A space 13 high gives max(16, 18) = 18, a
    // strip of 15 rows; one 20 high gives 23, a strip of 20.
    const int bottom = std::max<int>(space.cy + 3, 18);
    // The width is the client's 200 less 3 at each side.
    EXPECT_EQ(drawn, CSize(194, bottom - 3));

    // These pixels bracket the strip: x 3 to 196 and y 3 to bottom - 1 are filled, while the next
    // pixel outward on the left, right and below stays white.
    EXPECT_EQ(canvas.At(3, 3), RGB(0, 0, 128));
    EXPECT_EQ(canvas.At(196, bottom - 1), RGB(0, 0, 128));
    EXPECT_EQ(canvas.At(2, 3), kWhite);
    EXPECT_EQ(canvas.At(197, 3), kWhite);
    EXPECT_EQ(canvas.At(100, bottom), kWhite);
    // The title is drawn in the caption text colour, left of the two caption buttons' room.
    const int textPixels =
        CountColour(canvas, CRect(5, 3, 200 - 3 - 2 * (bottom - 3), bottom), RGB(250, 250, 0));
    // Only pixels of the exact text colour count, so blended edges of smoothed glyphs are missed
    // and the bound is a low one.
    EXPECT_GT(textPixels, 10);
    // Each button's room is as wide as the strip is high. With bottom at 18 that is 2 * 15 = 30,
    // so the title must stay left of x 167 and the room runs from 167 to 196.
    EXPECT_EQ(
        CountColour(canvas, CRect(200 - 3 - 2 * (bottom - 3), 3, 197, bottom), RGB(250, 250, 0)),
        0);
    bar.DestroyWindow();
}

TEST_F(PaintManagerBarDraw, OnlyFloatingBarsGetACaption)
{
    for (int position : {utkBarTop, utkBarLeft, utkBarPopup}) {
        TestBar bar(utkBarTypeNormal, position);
        DrawCanvas canvas(50, 50, kWhite);
        EXPECT_EQ(pm->DrawCommandBarGripper(canvas.dc(), &bar, TRUE), CSize(0, 0));
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 50, 50), kWhite), 2500);
    }
    TestBar floating(utkBarTypeNormal, utkBarFloating);
    // A null DC gives an empty size even for a floating bar with drawing asked for.
    EXPECT_EQ(pm->DrawCommandBarGripper(nullptr, &floating, TRUE), CSize(0, 0));
}

TEST_F(PaintManagerBarDraw, MDIButtonDrawsItsMarlettGlyph)
{
    TestBar bar(utkBarTypeMenuBar, utkBarTop);
    CUTKControl* button = new CUTKControl();
    button->SetParent(&bar);
    button->SetRect(CRect(2, 2, 18, 16));
    button->SetParameter(L"r");  // Marlett's cross
    DrawCanvas canvas(20, 18, kWhite);
    const DCState before(canvas.hdc());
    pm->DrawControlMDIButton(canvas.dc(), button);
    EXPECT_TRUE(DCState(canvas.hdc()) == before);
    EXPECT_EQ(pm->m_rectangles, 1) << "the face comes from the theme's rectangle";
    // COLORREF keeps blue in its third byte, so adding 0x100000 raises blue by 16: RGB(1, 2, 3)
    // becomes RGB(1, 2, 19).
    const COLORREF text = RGB(1, 2, 3) + 0x100000u;
    EXPECT_GT(CountColour(canvas, CRect(2, 2, 18, 16), text), 6);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 20, 2), text), 0);

    // A metafile DC reports no resolution: the font size falls back instead of dividing by 0.
    HDC metafile = ::CreateMetaFileW(nullptr);
    ASSERT_NE(metafile, nullptr);
    // FromHandle gives a temporary wrapper that does not own the DC, so the test closes the
    // metafile itself through the raw handle.
    CDC* meta = CDC::FromHandle(metafile);
    pm->DrawControlMDIButton(meta, button);
    ::DeleteMetaFile(::CloseMetaFile(metafile));
    // The button is detached from the stack-allocated bar before the test drops its own reference.
    button->SetParent(nullptr);
    button->InternalRelease();
}

// A message bar narrower than its paddings and the close button's reserve (4 + 4 + 18) draws
// nothing beside itself, in the base painter and the themes that draw it their own way (5 and
// 6 as Office 2003 without their image set); its close button stays inside it or is left out.
TEST(PaintManagerMessageBar, ANarrowBarDrawsNothingBesideItself)
{
    const COLORREF paper = RGB(1, 2, 3);
    for (const int theme : {0, 2, 5, 6}) {
        CUTKPaintManager* paint = CUTKPaintManager::CreateTheme(theme);
        paint->RefreshMetrics();
        // At 26 the paddings and reserve use up the whole width, 25 is one short, and the rest are
        // narrower still, down to a single column.
        for (const int width : {26, 25, 20, 8, 1}) {
            SCOPED_TRACE(testing::Message() << "theme " << theme << ", width " << width);
            CUTKMessageBar bar;
            // The bar sits away from every canvas edge, so stray drawing on any side lands on
            // paper that can be checked instead of being clipped.
            bar.m_rcClient = CRect(40, 5, 40 + width, 31);
            bar.m_rcPadding = CRect(4, 3, 4, 3);
            bar.m_buttons.resize(2);
            bar.m_buttons[0].m_nID = 100;
            // The rectangle of this button is the one checked below; the other one matters only
            // through the pixels it draws.
            bar.m_buttons[1].m_nID = SC_CLOSE;
            bar.PlaceButtons({30, 0});
            DrawCanvas canvas(120, 40, paper);
            paint->FillMessageBar(canvas.dc(), &bar);
            for (CUTKMessageBarButton& button : bar.m_buttons) {
                paint->DrawMessageBarButton(canvas.dc(), &button);
            }
            int outside = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 120; ++x) {
                    // PtInRect leaves out the right and bottom edges, as GDI fills do, so at width
                    // 1 only column 40 may change.
                    if (!bar.m_rcClient.PtInRect(CPoint(x, y)) && canvas.At(x, y) != paper) {
                        ++outside;
                    }
                }
            }
            EXPECT_EQ(outside, 0);
            const CRect area = bar.GetMessageRect();
            EXPECT_GE(area.left, bar.m_rcClient.left);
            EXPECT_LE(area.right, bar.m_rcClient.right);
            // An empty message area is accepted, an inverted one is not.
            EXPECT_LE(area.left, area.right);
            const CRect close = bar.m_buttons[1].m_rcButton;
            if (!close.IsRectEmpty()) {
                EXPECT_TRUE(close.left >= bar.m_rcClient.left && close.right <= bar.m_rcClient.right)
                    << close.left << ".." << close.right;
            }
        }
        paint->InternalRelease();
    }
}

TEST_F(PaintManagerBarDraw, MessageAndStatusBarFills)
{
    // Each index gets a grey of its own, so a pixel read back tells which index painted it.
    pm->GetColorEntry(15)->SetCustomValue(RGB(15, 15, 15));
    pm->GetColorEntry(16)->SetCustomValue(RGB(16, 16, 16));
    pm->GetColorEntry(24)->SetCustomValue(RGB(24, 24, 24));
    pm->GetColorEntry(20)->SetCustomValue(RGB(20, 20, 20));
    CUTKMessageBar message;
    message.m_rcClient = CRect(0, 0, 60, 30);
    message.m_rcPadding = CRect(4, 4, 4, 4);
    DrawCanvas canvas(60, 30, kWhite);
    pm->FillMessageBar(canvas.dc(), &message);
    const CRect area = message.GetMessageRect();
    // Index 15 fills the padding, 16 edges the message area and 24 fills its inside, one pixel in
    // from the edge.
    EXPECT_EQ(canvas.At(0, 0), RGB(15, 15, 15));
    EXPECT_EQ(canvas.At(area.left, area.top), RGB(16, 16, 16));
    EXPECT_EQ(canvas.At(area.right - 1, area.bottom - 1), RGB(16, 16, 16));
    EXPECT_EQ(canvas.At(area.left + 1, area.top + 1), RGB(24, 24, 24));

    CUTKStatusBar status;
    status.m_rcClient = CRect(0, 0, 60, 30);
    // The message bar also painted with index 15, so without this its leftover pixels would be
    // counted as the status bar's.
    canvas.Fill(kWhite);
    pm->FillStatusBar(canvas.dc(), &status);  // themed status bars are off in the base
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 60, 30), RGB(15, 15, 15)), 60 * 30);

    canvas.Fill(kWhite);
    pm->DrawStatusBarPaneSeparator(canvas.dc(), CRect(10, 5, 30, 20), nullptr);
    // The separator lies in the two columns left of the pane, which starts at x 10: index 16 at x
    // 8 and index 20 at x 9. The pane itself is left alone.
    EXPECT_EQ(canvas.At(8, 5), RGB(16, 16, 16));
    EXPECT_EQ(canvas.At(9, 19), RGB(20, 20, 20));
    EXPECT_EQ(canvas.At(10, 10), kWhite);

    canvas.Fill(kWhite);
    pm->FillWorkspace(canvas.dc(), CRect(1, 1, 5, 5));
    // The expected colour is asked of the manager, so the check holds under any system colour
    // scheme.
    EXPECT_EQ(canvas.At(2, 2), pm->GetColor(COLOR_APPWORKSPACE));
    EXPECT_EQ(canvas.At(6, 6), kWhite);
}

}  // namespace
