// Tab strips drawn into 32-bit DIB sections and read back: the navigate-button glyphs, the
// property-page edges at each position, and the native colour set themed and classic. The
// same tests run twice: with the prefix's visual style and with it off (classic).
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ImageTestImages.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/tabmanager/TabHost.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/tabmanager/CUTKTabManagerNavigateButtons.h"

#include <windows.h>

#include <gtest/gtest.h>

using orvane::test::ClassicRun;
using orvane::test::DrawCanvas;
using orvane::test::TabHost;
using PM = CUTKTabPaintManager;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Looked up while the test runs, so the expected pixels follow the system colours of the machine
// and are not tied to one palette.
COLORREF Sys(int index)
{
    return GetColorManager()->GetColor(index);
}

// A strip of four tabs at a position with tab 1 selected, drawn into a canvas.
struct DrawnStrip {
    // The order matters: colour set and position come before the tabs, and captions and selection
    // before LayOut, because drawing uses the tab rectangles that the layout has worked out. The
    // bounds should start at 0,0, as the canvas is sized from their right and bottom alone. The
    // odd fill colour 1,2,3 makes untouched pixels easy to tell.
    DrawnStrip(int position, int colorSet, const CRect& bounds)
        : canvas(bounds.right, bounds.bottom, RGB(1, 2, 3))
    {
        host.m_paint->SetColor(colorSet);
        host.m_paint->SetPosition(position);
        for (int i = 0; i < 4; ++i) {
            host.AddItem(-1)->SetCaption(L"Tab");
        }
        host.SetCurSel(1);
        host.LayOut(bounds);
        host.m_paint->DrawTabControl(&host, canvas.dc(), bounds);
    }
    TabHost host;
    DrawCanvas canvas;
};

}  // namespace

// Draws each glyph in black on white and probes single pixels, some on the shape and some just
// past it, so that a glyph one pixel too large or out of place is caught as well.
TEST(TabDraw, NavigateButtonGlyphsSitAroundTheCentre)
{
    struct Case {
        const char* name;
        int id;
        // Buttons 0 and 1 point left and right at position 0, but up and down at position 1. The
        // same id therefore appears twice with different expected shapes.
        int position;
        std::vector<POINT> ink;    // offsets from the centre that are drawn
        std::vector<POINT> paper;  // offsets that stay empty
    };
    // Offsets are added to the centre 17,17, so the close glyph's 2,3 is pixel 19,20. The up and
    // down rows are the left and right ones with x and y exchanged: 2,-5 for left becomes -5,2 for
    // up.
    const Case cases[] = {
        {"close", 2, 0, {{-4, -3}, {-3, -3}, {0, 0}, {2, 3}, {-4, 3}, {3, -3}},
         {{4, 4}, {0, -4}, {-5, 0}, {5, 0}}},
        {"left", 0, 0, {{2, -5}, {-2, -1}, {2, 3}, {1, -1}}, {{-3, -1}, {3, -1}, {2, 4}}},
        {"right", 1, 0, {{-2, -5}, {2, -1}, {-2, 3}, {-1, -1}}, {{3, -1}, {-3, -1}, {-2, 4}}},
        {"up", 0, 1, {{-5, 2}, {-1, -2}, {3, 2}, {-1, 1}}, {{-1, -3}, {-1, 3}, {4, 2}}},
        {"down", 1, 1, {{-5, -2}, {-1, 2}, {3, -2}, {-1, -1}}, {{-1, 3}, {-1, -3}, {-6, -2}}},
    };
    for (const Case& c : cases) {
        TabHost host;
        host.m_paint->SetPosition(c.position);
        CUTKTabManagerNavigateButton* button = host.FindNavigateButton(c.id);
        DrawCanvas canvas(40, 40, kWhite);
        CPen pen;
        CBrush brush;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, kBlack));
        ASSERT_TRUE(brush.CreateSolidBrush(kBlack));
        // DrawEntry uses whatever pen and brush are selected, so both are black here. The old
        // objects are kept and put back after the call, because a GDI object must not be deleted
        // while it is still selected in a device context.
        HGDIOBJ oldPen = ::SelectObject(canvas.hdc(), pen.m_hObject);
        HGDIOBJ oldBrush = ::SelectObject(canvas.hdc(), brush.m_hObject);
        // The height is odd, so the vertical middle of 17.5 is rounded down to 17.
        const CRect rect(10, 10, 24, 25);  // 14 x 15, centre (17, 17)
        button->DrawEntry(canvas.dc(), rect);
        ::SelectObject(canvas.hdc(), oldPen);
        ::SelectObject(canvas.hdc(), oldBrush);
        for (const POINT& p : c.ink) {
            EXPECT_EQ(canvas.At(17 + p.x, 17 + p.y), kBlack)
                << c.name << " ink at " << p.x << "," << p.y;
        }
        for (const POINT& p : c.paper) {
            EXPECT_EQ(canvas.At(17 + p.x, 17 + p.y), kWhite)
                << c.name << " paper at " << p.x << "," << p.y;
        }
    }
}

// Goes through the paint manager and not through DrawEntry, since it is the paint manager that
// prepares the pen and brush for a disabled button.
TEST(TabDraw, DisabledArrowGlyphIsHollow)
{
    TabHost host;
    CUTKTabManagerNavigateButton* left = host.FindNavigateButton(0);
    left->SetEnabled(FALSE);
    DrawCanvas canvas(40, 40, kWhite);
    canvas.dc()->SetTextColor(kBlack);
    host.m_paint->DrawNavigateButton(canvas.dc(), left, CRect(10, 10, 24, 25));
    // Outline drawn, inside left empty (the centre of the triangle (18, 16)).
    EXPECT_NE(canvas.At(17 - 2, 17 - 1), kWhite);
    // This pixel, offset 1,-1, is inside the arrow and is black in the enabled glyph above, so
    // finding it white shows that the triangle is not filled. The outline check before it asks for
    // any colour but white, as its exact shade is not at issue.
    EXPECT_EQ(canvas.At(17 + 1, 17 - 1), kWhite);
}

// Probes the one-pixel edge lines of the default set at each of the four positions. The sides
// facing left and up are highlighted, while those facing right and down have a dark outer line and
// a shadow line inside it.
TEST(TabDraw, PropertyPageEdgesClassicAtEachPosition)
{
    const COLORREF h = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF s = Sys(COLOR_BTNSHADOW);
    const COLORREF d = Sys(COLOR_3DDKSHADOW);
    // If neighbouring edge colours were equal, a probe could pass on the wrong line, so the test
    // stops here on such a palette.
    ASSERT_NE(h, s);
    ASSERT_NE(s, d);
    struct Probe {
        // Tab 3 is used as the normal tab because the selected tab reaches over its direct
        // neighbours, 0 and 2, and would cover part of their edges.
        int tab;       // 1 selected, 3 normal (not beside it)
        int x, y;      // from the tab's corner chosen below
        BOOL fromRight, fromBottom;
        char edge;     // 'H', 'S', 'D'
    };
    struct Case {
        int position;
        std::vector<Probe> probes;
    };
    // Negative offsets lie outside the tab's rectangle. The selected tab is drawn larger than its
    // layout rectangle, so its highlight is looked for 2 pixels beyond the left or top edge.
    const Case cases[] = {
        {PM::positionTop,
         {{3, 0, 5, FALSE, FALSE, 'H'}, {3, 4, 0, FALSE, FALSE, 'H'}, {3, 1, 5, TRUE, FALSE, 'D'},
          {3, 2, 5, TRUE, FALSE, 'S'}, {1, -2, 5, FALSE, FALSE, 'H'}, {1, -1, 5, TRUE, FALSE, 'D'},
          {1, 4, -2, FALSE, FALSE, 'H'}}},
        {PM::positionLeft,
         {{3, 5, 0, FALSE, FALSE, 'H'}, {3, 0, 5, FALSE, FALSE, 'H'}, {3, 5, 1, FALSE, TRUE, 'D'},
          {3, 5, 2, FALSE, TRUE, 'S'}, {1, -2, 5, FALSE, FALSE, 'H'}, {1, 5, -2, FALSE, FALSE, 'H'}}},
        {PM::positionBottom,
         {{3, 0, 3, FALSE, FALSE, 'H'}, {3, 1, 3, TRUE, FALSE, 'D'}, {3, 2, 3, TRUE, FALSE, 'S'},
          {3, 5, 1, FALSE, TRUE, 'D'}, {3, 5, 2, FALSE, TRUE, 'S'}, {1, -2, 3, FALSE, FALSE, 'H'},
          {1, 5, -1, FALSE, TRUE, 'D'}}},
        {PM::positionRight,
         {{3, 3, 0, FALSE, FALSE, 'H'}, {3, 1, 5, TRUE, FALSE, 'D'}, {3, 2, 5, TRUE, FALSE, 'S'},
          {3, 3, 1, FALSE, TRUE, 'D'}, {1, 3, -2, FALSE, FALSE, 'H'}, {1, -1, 5, TRUE, FALSE, 'D'}}},
    };
    for (const Case& c : cases) {
        DrawnStrip strip(c.position, 1, CRect(0, 0, 300, 200));
        for (const Probe& p : c.probes) {
            const CRect tab = strip.host.GetItem(p.tab)->GetRect();
            // The right edge is exclusive, so an offset of 1 from it is the last column inside.
            // With a right edge of 100, offset 1 gives x 99 and offset -1 gives x 101, beyond the
            // tab. The same goes for the bottom.
            const int x = p.fromRight ? tab.right - p.x : tab.left + p.x;
            const int y = p.fromBottom ? tab.bottom - p.y : tab.top + p.y;
            const COLORREF expected = p.edge == 'H' ? h : (p.edge == 'S' ? s : d);
            EXPECT_EQ(strip.canvas.At(x, y), expected)
                << "position " << c.position << " tab " << p.tab << " probe " << x << "," << y
                << " edge " << p.edge;
        }
    }
}

TEST(TabDraw, SelectedTopTabCoversThePageEdge)
{
    DrawnStrip strip(PM::positionTop, 1, CRect(0, 0, 300, 200));
    // The page's edge starts in the last row of the normal tab's rectangle, bottom - 1, and is 2
    // pixels wide, which puts the client area at bottom + 1.
    const CRect selected = strip.host.GetItem(1)->GetRect();
    const CRect normal = strip.host.GetItem(3)->GetRect();
    // The page's highlight edge runs under the normal tab and is erased under the selected one.
    EXPECT_EQ(strip.host.GetClientRect().top, normal.bottom - 1 + 2) << "a 2-pixel frame round the page";
    EXPECT_EQ(strip.canvas.At(normal.CenterPoint().x, normal.bottom - 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(strip.canvas.At(selected.CenterPoint().x, selected.bottom - 1), Sys(COLOR_BTNFACE));
}

TEST(TabDraw, NativeSetDrawsThemePartsOnlyWhenThemed)
{
    const CRect bounds(0, 0, 300, 300);
    for (int position : {PM::positionTop, PM::positionBottom, PM::positionLeft}) {
        // The two strips differ in their colour set alone, so any differing pixel comes from the
        // native set's own drawing.
        DrawnStrip classic(position, 1, bounds);
        DrawnStrip native(position, 8, bounds);
        PM::CColorSet* set = native.host.m_paint->GetColorSet();
        int differing = 0;
        for (int y = 0; y < bounds.bottom; ++y) {
            for (int x = 0; x < bounds.right; ++x) {
                differing += classic.canvas.At(x, y) != native.canvas.At(x, y) ? 1 : 0;
            }
        }
        // Without visual styles the native set has to match the default set pixel for pixel. With
        // them it has to report itself as themed and look clearly different.
        if (ClassicRun()) {
            EXPECT_FALSE(set->IsAppThemed());
            EXPECT_EQ(differing, 0) << "position " << position;
        } else {
            EXPECT_TRUE(set->IsAppThemed());
            // The cast -1 is 0xFFFFFFFF, which RGB() cannot produce, so it cannot be taken for an
            // edge colour.
            EXPECT_EQ(set->m_csPropertyPage3DHighlight.GetColor(), static_cast<COLORREF>(-1));
            EXPECT_EQ(set->m_csPropertyPage3DDarkShadow.GetColor(), static_cast<COLORREF>(-1));
            // More than 100 of the 90000 pixels must differ. This shows that theme parts were
            // drawn without fixing their look, which depends on the visual style.
            EXPECT_GT(differing, 100) << "position " << position;
            // No highlight edge line down the left of a normal tab.
            const CRect tab = native.host.GetItem(3)->GetRect();
            // The scan below reads pixels down the tab, so the tab has to lie wholly within the
            // canvas.
            ASSERT_LE(tab.bottom, bounds.bottom);
            int highlight = 0;
            for (int y = tab.top + 3; y < tab.bottom - 3; ++y) {
                highlight += native.canvas.At(tab.left, y) == Sys(COLOR_BTNHIGHLIGHT) ? 1 : 0;
            }
            // The loop skips 3 rows at each end and so looks at Height() - 6 pixels. A continuous
            // highlight line would reach exactly that count; a few pixels that happen to have the
            // colour are allowed.
            EXPECT_LT(highlight, tab.Height() - 6) << "position " << position;
        }
    }
}

TEST(TabDraw, ItemColoursFillTabsAndThePageUnderTheSelectedTab)
{
    TabHost host;
    // Switched on before the colour set is chosen and the tabs are added, so that both are set up
    // with coloured items in force.
    host.m_paint->m_bOneNoteColors = TRUE;
    host.m_paint->SetColor(1);
    for (int i = 0; i < 3; ++i) {
        host.AddItem(-1)->SetCaption(L"T");
    }
    host.SetCurSel(1);
    const CRect bounds(0, 0, 300, 120);
    host.LayOut(bounds);
    DrawCanvas canvas(300, 120, kWhite);
    host.m_paint->DrawTabControl(&host, canvas.dc(), bounds);
    const CRect page = host.GetClientRect();
    // The page must have the colour of the selected tab, so that tab and page look like one
    // surface.
    EXPECT_EQ(canvas.At(page.CenterPoint().x, page.CenterPoint().y), host.GetItem(1)->GetColor());
    const CRect normal = host.GetItem(2)->GetRect();
    // Three pixels in from the corner is past the edge lines and on the tab's own fill.
    EXPECT_EQ(canvas.At(normal.left + 3, normal.top + 3), host.GetItem(2)->GetColor());
}

TEST(TabDraw, TurnedNativeFacesDrawnAgainMatchAFreshDrawing)
{
    // The native set keeps turned tab faces; a later drawing with other states and sizes must
    // look exactly like a strip drawn the first time.
    const CRect bounds(0, 0, 300, 300);
    for (int position : {PM::positionBottom, PM::positionLeft, PM::positionRight}) {
        // The constructor already draws once, with tab 1 selected and four equal captions. The
        // second drawing goes onto the same canvas, so it must also paint over whatever the first
        // one left.
        DrawnStrip reused(position, 8, bounds);
        reused.host.SetCurSel(2);
        reused.host.GetItem(0)->SetCaption(L"A longer caption");
        reused.host.LayOut(bounds);
        reused.host.m_paint->DrawTabControl(&reused.host, reused.canvas.dc(), bounds);

        // Brought straight to the end state, tab 2 selected and the long caption on tab 0, and
        // drawn a single time on a canvas with the same starting colour. Any difference must
        // therefore come from what the reused strip kept.
        TabHost fresh;
        fresh.m_paint->SetColor(8);
        fresh.m_paint->SetPosition(position);
        for (int i = 0; i < 4; ++i) {
            fresh.AddItem(-1)->SetCaption(i == 0 ? L"A longer caption" : L"Tab");
        }
        fresh.SetCurSel(2);
        fresh.LayOut(bounds);
        DrawCanvas canvas(bounds.right, bounds.bottom, RGB(1, 2, 3));
        fresh.m_paint->DrawTabControl(&fresh, canvas.dc(), bounds);
        int differing = 0;
        for (int y = 0; y < bounds.bottom; ++y) {
            for (int x = 0; x < bounds.right; ++x) {
                differing += canvas.At(x, y) != reused.canvas.At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "position " << position;
    }
}

TEST(TabIcons, TabDrawsTheImageOfItsStateAtTheRectangle)
{
    // Released by hand at the end, after the last drawing, because the icon used below belongs to
    // this manager.
    CUTKImageManager* images = new CUTKImageManager;
    // The pixels are written as alpha, red, green and blue, so 0xFF2040C0 is opaque with red 20,
    // green 40 and blue C0 in hex. A COLORREF stores red lowest, which is why the tests compare
    // with RGB() and not with the number itself.
    IconImageHandle normal(orvane::test::MakeBitmap32(16, 16, [](int, int) { return 0xFF2040C0u; }));
    IconImageHandle hot(orvane::test::MakeBitmap32(16, 16, [](int, int) { return 0xFFC04020u; }));
    // Both images share id 5 and differ in the last argument: 0 registers the normal image and 2
    // the hot one.
    ASSERT_TRUE(images->SetIconImage(normal, 5, 0, 0, 0));
    ASSERT_TRUE(images->SetIconImage(hot, 5, 0, 0, 2));
    CUTKImageManagerIcon* icon = images->GetImage(5, 16);
    ASSERT_NE(icon, nullptr);

    TabHost host;
    host.AddItem(-1);
    host.AddItem(-1);
    host.SetCurSel(0);
    CUTKTabManagerItem* item = host.GetItem(1);
    struct Case {
        const char* name;
        bool enabled;
        // CLR_INVALID marks a case without an exact expected colour; the pixel must then differ
        // both from the normal image and from the white canvas, so something greyed has been
        // drawn.
        COLORREF expected;  // at the icon's middle
    } cases[] = {
        {"normal", true, RGB(0x20, 0x40, 0xC0)},
        {"disabled", false, CLR_INVALID},  // generated grey: neither colour
    };
    for (const Case& c : cases) {
        item->m_bEnabled = c.enabled ? TRUE : FALSE;
        DrawCanvas canvas(40, 40, RGB(255, 255, 255));
        item->DrawImage(canvas.dc(), CRect(10, 10, 26, 26), icon);
        const COLORREF middle = canvas.At(18, 18);
        if (c.expected != CLR_INVALID) {
            EXPECT_EQ(middle, c.expected) << c.name;
        } else {
            EXPECT_NE(middle, RGB(0x20, 0x40, 0xC0)) << c.name;
            EXPECT_NE(middle, RGB(255, 255, 255)) << c.name;
        }
        EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255)) << c.name << ": outside the rectangle";
    }
    // The selected tab without a checked image takes the hot one.
    item = host.GetItem(0);
    DrawCanvas canvas(40, 40, RGB(255, 255, 255));
    item->DrawImage(canvas.dc(), CRect(10, 10, 26, 26), icon);
    EXPECT_EQ(canvas.At(18, 18), RGB(0xC0, 0x40, 0x20));
    images->InternalRelease();
}

TEST(TabMarkup, CaptionsAreMarkupWhenTheManagerHasAContext)
{
    // The widths of the first tab, and whether the strip shows pure red, for a caption with
    // and without the manager's markup context.
    struct Drawn {
        int width = 0;
        int red = 0;
        bool markup = false;
    };
    // Each call builds its own host and canvas, so a markup context from one drawing cannot reach
    // the next. The second tab has a plain caption that contains no markup, so the red pixels come
    // from the first.
    auto draw = [](const wchar_t* caption, bool context) {
        TabHost host;
        if (context) {
            // Given to the host before the captions are set, so that they are taken in with the
            // context already there.
            host.SetMarkupContext(MarkupCreateContext(nullptr));
        }
        host.AddItem(-1)->SetCaption(caption);
        host.AddItem(-1)->SetCaption(L"Tab");
        const CRect bounds(0, 0, 300, 40);
        host.LayOut(bounds);
        DrawCanvas canvas(bounds.right, bounds.bottom, RGB(1, 2, 3));
        host.m_paint->DrawTabControl(&host, canvas.dc(), bounds);
        Drawn drawn;
        drawn.width = host.GetItem(0)->GetRect().Width();
        drawn.markup = host.GetItem(0)->GetMarkupCaption() != nullptr;
        for (int y = 0; y < bounds.bottom; ++y) {
            for (int x = 0; x < bounds.right; ++x) {
                // Counts exact red alone. Smoothed pixels at the edges of the letters are blends
                // and do not count, so the number is lower than the area the text covers.
                drawn.red += canvas.At(x, y) == RGB(255, 0, 0) ? 1 : 0;
            }
        }
        return drawn;
    };
    const Drawn red = draw(L"<TextBlock Foreground='#FF0000'>Tab</TextBlock>", true);
    EXPECT_TRUE(red.markup);
    EXPECT_GT(red.red, 5) << "the caption is rendered in its markup colour";
    // The same caption string as before, so the context is the one thing that changes. Its tags
    // are now drawn as ordinary characters in the normal text colour.
    const Drawn plain = draw(L"<TextBlock Foreground='#FF0000'>Tab</TextBlock>", false);
    EXPECT_FALSE(plain.markup);
    EXPECT_EQ(plain.red, 0) << "without a context the caption is text";
    const Drawn longer = draw(L"<TextBlock Foreground='#FF0000'>Tab Tab Tab</TextBlock>", true);
    EXPECT_GT(longer.width, red.width) << "tabs are as wide as their markup";
}
