// The full test bar in every command-bar theme: each draws it, themed and with the visual style off,
// into a 32-bit DIB without keeping a GDI object and with the DC's objects given back; the
// themes' pictures differ where their colour tables differ; switching themes a thousand times
// with paints between keeps the GDI objects flat; the message bar's buttons and close glyph
// stay inside its box, in the test bar and at every width of a bar laid out by PlaceButtons.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "tests/toolkit/themes/ThemeShowcaseBar.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using orvane::test::ClassicRun;
using orvane::test::CountColour;
using orvane::test::DrawCanvas;
using orvane::test::SamePixels;
using orvane::test::ShowcaseTestBar;
using orvane::test::ThemeHolder;
using PM = CUTKPaintManager;

namespace {

constexpr COLORREF kPaper = RGB(1, 2, 3);
constexpr int kW = ShowcaseTestBar::kWidth;
constexpr int kH = ShowcaseTestBar::kHeight;
const int kThemes[] = {1, 2, 4, 5, 6, 7, 3};

// Whether the factory builds the number's own class yet (unbuilt numbers make the Default
// theme, which answers 0).
bool Built(int number)
{
    ThemeHolder theme(number, false);
    return theme->GetBaseTheme() == number;
}

// GetGuiResources answers 0 under Wine, so a kept object is seen through the handle table,
// whose free slots are reused last freed first. Many probe objects take every free slot and
// then fresh ones above them: a kept object holds one free slot, so the probes reach one slot
// higher. (One probe is not enough: drawing that makes its new objects before it deletes the
// old ones rotates the free slots, which moves a single probe without a leak.)
WORD ProbeSlot()
{
    constexpr int kProbes = 3000;
    std::vector<HBRUSH> probes;
    probes.reserve(kProbes);
    WORD high = 0;
    for (int i = 0; i < kProbes; ++i) {
        HBRUSH probe = ::CreateSolidBrush(RGB(9, 9, 9));
        high = std::max<WORD>(high, LOWORD(reinterpret_cast<UINT_PTR>(probe)));
        probes.push_back(probe);
    }
    for (HBRUSH probe : probes) {
        ::DeleteObject(probe);
    }
    return high;
}

// Restores the colour manager's scheme selection at the end of a test.
struct SchemeSelection {
    explicit SchemeSelection(int scheme) { GetColorManager()->SetSystemTheme(scheme); }
    ~SchemeSelection() { GetColorManager()->SetSystemTheme(CUTKColorManager::schemeAuto); }
    SchemeSelection(const SchemeSelection&) = delete;
    SchemeSelection& operator=(const SchemeSelection&) = delete;
};

// Draws the message bar's face, then (when `buttons`) its buttons, into a canvas the size of
// its client.
void DrawMessageBar(CUTKPaintManager* paint, CUTKMessageBar& bar, DrawCanvas& canvas, bool buttons)
{
    canvas.Fill(kPaper);
    paint->FillMessageBar(canvas.dc(), &bar);
    if (buttons) {
        for (CUTKMessageBarButton& button : bar.m_buttons) {
            paint->DrawMessageBarButton(canvas.dc(), &button);
        }
    }
}

// The first pixel the buttons changed outside the message area and the close button's
// reserve (the 18 pixels right of the area), as "x,y"; "" when there is none.
std::string DrawnOutsideTheBox(CUTKPaintManager* paint, CUTKMessageBar& bar)
{
    const CRect client = bar.m_rcClient;
    DrawCanvas face(client.Width(), client.Height(), kPaper);
    DrawCanvas whole(client.Width(), client.Height(), kPaper);
    DrawMessageBar(paint, bar, face, false);
    DrawMessageBar(paint, bar, whole, true);
    const CRect message = bar.GetMessageRect();
    const CRect reserve(message.right, message.top,
                        message.right + CUTKMessageBar::kCloseReserve, message.bottom);
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            if (face.At(x, y) != whole.At(x, y) && !message.PtInRect(CPoint(x, y)) &&
                !reserve.PtInRect(CPoint(x, y))) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

TEST(ThemeTestBar, TheMessageBarsButtonsAndCloseGlyphStayInItsBox)
{
    // The test bar as every theme draws it.
    ShowcaseTestBar testBar;
    for (int number : {0, 1, 2, 4, 5, 6, 7, 3}) {
        SCOPED_TRACE(number);
        ThemeHolder theme(number, false);
        CUTKMessageBar bar = testBar.GetMessageBar();
        const CRect message = bar.GetMessageRect();
        for (const CUTKMessageBarButton& button : bar.m_buttons) {
            EXPECT_FALSE(button.m_rcButton.IsRectEmpty()) << button.m_nID;
            if (button.m_nID != SC_CLOSE) {
                CRect inside;
                inside.IntersectRect(button.m_rcButton, message);
                EXPECT_EQ(inside, button.m_rcButton) << button.m_nID;
            }
        }
        EXPECT_EQ(DrawnOutsideTheBox(theme.paint, bar), "");
    }
}

TEST(ThemeTestBar, PlacedMessageBarButtonsStayInTheBoxAtEveryWidth)
{
    ThemeHolder plain(0, false);
    ThemeHolder office(2, false);
    ThemeHolder images(5, false);
    CUTKMessageBar bar;
    bar.m_rcPadding = CRect(6, 5, 6, 5);
    bar.m_buttons.resize(3);
    bar.m_buttons[0].m_nID = 100;
    bar.m_buttons[1].m_nID = 101;
    bar.m_buttons[1].m_bHot = TRUE;
    bar.m_buttons[2].m_nID = SC_CLOSE;
    int shownBoth = 0;
    int shownOne = 0;
    for (int width = 30; width <= 420; ++width) {
        SCOPED_TRACE(width);
        bar.m_rcClient = CRect(0, 0, width, 36);
        bar.PlaceButtons({70, 70, 0});
        const CRect message = bar.GetMessageRect();
        const CRect& details = bar.m_buttons[0].m_rcButton;
        const CRect& update = bar.m_buttons[1].m_rcButton;
        const CRect& close = bar.m_buttons[2].m_rcButton;
        // The text buttons keep their order, their width and a gap, inside the area.
        for (const CRect& rc : {details, update}) {
            if (!rc.IsRectEmpty()) {
                EXPECT_EQ(rc.Width(), 70);
                EXPECT_GE(rc.left, message.left + CUTKMessageBar::kButtonInset);
                EXPECT_LE(rc.right, message.right - CUTKMessageBar::kButtonInset);
                EXPECT_GE(rc.top, message.top);
                EXPECT_LE(rc.bottom, message.bottom);
            }
        }
        if (!details.IsRectEmpty()) {
            EXPECT_FALSE(update.IsRectEmpty()) << "the first dropped before the last";
            EXPECT_EQ(details.right + CUTKMessageBar::kButtonGap, update.left);
        }
        shownBoth += !details.IsRectEmpty() ? 1 : 0;
        shownOne += details.IsRectEmpty() && !update.IsRectEmpty() ? 1 : 0;
        // The close button lies in the reserve, inside the client less its padding.
        EXPECT_FALSE(close.IsRectEmpty());
        EXPECT_GE(close.left, message.right);
        EXPECT_LE(close.right, message.right + CUTKMessageBar::kCloseReserve);
        EXPECT_LE(close.right, bar.m_rcClient.right - bar.m_rcPadding.right);
        // What the themes draw stays there too.
        if (width % 13 == 0) {
            for (ThemeHolder* theme : {&plain, &office, &images}) {
                EXPECT_EQ(DrawnOutsideTheBox(theme->paint, bar), "");
            }
        }
    }
    // The range covers bars with room for both buttons, for one, and for none.
    EXPECT_GT(shownBoth, 0);
    EXPECT_GT(shownOne, 0);
}

TEST(ThemeTestBar, TheToolbarsRoundedEndsShowTheDockBarBelow)
{
    // The Office 2003 theme in its three schemes, and the themes drawn from it: the pixels the
    // toolbar leaves out at its ends (its left strip, its corners) show the dock bar's face, as
    // the dock bar shows it just above the toolbar at the same column.
    struct Case {
        int theme;
        int scheme;
    } cases[] = {{2, 1}, {2, 2}, {2, 3}, {7, 1}};
    ShowcaseTestBar testBar;
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(c.theme) + " scheme " + std::to_string(c.scheme));
        SchemeSelection scheme(c.scheme);
        ThemeHolder theme(c.theme, false);
        DrawCanvas canvas(kW, kH, kPaper);
        testBar.DrawDock(theme.paint, canvas.dc());
        testBar.DrawToolbar(theme.paint, canvas.dc());
        const CRect& bar = testBar.rcToolbar;
        ASSERT_GT(bar.top, testBar.rcMenuBar.bottom);
        const int above = bar.top - 1;  // the dock bar between the menu bar and the toolbar
        // (The bottom right corner is the expand button's.)
        const POINT ends[] = {{bar.left, bar.top + 10},    {bar.left + 2, bar.bottom - 4},
                              {bar.left + 3, bar.top + 1}, {bar.right - 1, bar.top + 1},
                              {bar.left + 3, bar.bottom - 2}};
        for (const POINT& pt : ends) {
            EXPECT_EQ(canvas.At(pt.x, pt.y), canvas.At(pt.x, above))
                << "at " << pt.x - bar.left << "," << pt.y - bar.top << " of the toolbar";
        }
        // And the face itself is not the dock bar's.
        EXPECT_NE(canvas.At(bar.left + 8, bar.top + 10), canvas.At(bar.left + 8, above));
    }
}

TEST(ThemeTestBar, EveryThemeDrawsItKeepingNoGdiObject)
{
    ShowcaseTestBar testBar;
    for (int number : kThemes) {
        SCOPED_TRACE(number);
        ThemeHolder theme(number, false);
        DrawCanvas canvas(kW, kH, kPaper);
        HDC dc = canvas.hdc();
        const HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
        const HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
        const HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
        const HGDIOBJ bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
        testBar.Draw(theme.paint, canvas.dc());  // first paints fill the caches
        testBar.Draw(theme.paint, canvas.dc());
        const WORD slot = ProbeSlot();
        for (int round = 0; round < 3; ++round) {
            testBar.Draw(theme.paint, canvas.dc());
            EXPECT_EQ(ProbeSlot(), slot) << "round " << round;
        }
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), bitmap);
        POINT origin{};
        ::GetViewportOrgEx(dc, &origin);
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);

        // Every part is painted over the paper.
        for (const CRect& part : {testBar.rcDock, testBar.rcToolbar, testBar.rcPopup,
                                  testBar.rcFloating, testBar.rcMessage, testBar.rcStatus}) {
            EXPECT_LT(CountColour(canvas, part, kPaper), part.Width() * part.Height() / 20)
                << part.left << "," << part.top;
        }
        EXPECT_FALSE(testBar.rcSelectedItem.IsRectEmpty());
        EXPECT_TRUE(testBar.rcPopup.PtInRect(testBar.rcSelectedItem.CenterPoint()));
    }

    // The probe sees a kept object.
    ThemeHolder theme(3, false);
    DrawCanvas canvas(kW, kH, kPaper);
    testBar.Draw(theme.paint, canvas.dc());
    const WORD slot = ProbeSlot();
    HBRUSH kept = ::CreateSolidBrush(RGB(8, 8, 8));
    testBar.Draw(theme.paint, canvas.dc());
    EXPECT_NE(ProbeSlot(), slot);
    ::DeleteObject(kept);
}

TEST(ThemeTestBar, BuiltThemesDrawPicturesOfTheirOwn)
{
    ShowcaseTestBar testBar;
    std::vector<std::pair<int, std::unique_ptr<DrawCanvas>>> pictures;
    for (int number : {0, 1, 2, 3, 4, 5, 6, 7}) {
        if (number != 0 && !Built(number)) {
            continue;
        }
        ThemeHolder theme(number, false);
        auto canvas = std::make_unique<DrawCanvas>(kW, kH, kPaper);
        testBar.Draw(theme.paint, canvas->dc());
        pictures.emplace_back(number, std::move(canvas));
    }
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            // Native XP without visual styles is the Default theme.
            if (pictures[a].first == 0 && pictures[b].first == 3 && ClassicRun()) {
                continue;
            }
            EXPECT_FALSE(SamePixels(*pictures[a].second, *pictures[b].second, kW, kH))
                << "themes " << pictures[a].first << " and " << pictures[b].first;
        }
    }
}

// Chosen pixels of the test bar as the themes' colour tables give them: the first row of the
// toolbar face gradient, the dock bar's left edge (the dock bar face gradient's light colour)
// and the frame of the popup's selected item.
TEST(ThemeTestBar, ChosenPixelsFollowTheColourTables)
{
    struct Case {
        int theme;
        int scheme;
        COLORREF toolbarFace;     // 0: no row of its own (not checked)
        COLORREF dockEdge;        // 0: no row of its own (not checked)
        COLORREF selectionFrame;  // 0: the Visual Studio 2008 frame is absent
    };
    const Case cases[] = {
        {2, 1, RGB(221, 236, 254), RGB(158, 190, 245), 0},
        {2, 2, RGB(244, 247, 222), RGB(217, 217, 167), 0},
        {2, 3, RGB(249, 249, 255), RGB(215, 215, 229), 0},
        {4, 1, RGB(250, 249, 245), RGB(229, 229, 215), 0},
        {4, 2, RGB(250, 249, 245), RGB(229, 229, 215), 0},
        {4, 3, RGB(243, 244, 250), RGB(215, 215, 229), 0},
        {7, 1, RGB(250, 249, 245), RGB(229, 229, 215), RGB(152, 181, 226)},
        {7, 4, 0, 0, RGB(152, 181, 226)},
        {7, 2, RGB(250, 249, 245), RGB(229, 229, 215), RGB(147, 160, 112)},
        {7, 3, RGB(243, 244, 250), RGB(215, 215, 229), RGB(255, 192, 111)},
        {7, 5, RGB(250, 250, 253), RGB(233, 236, 250), RGB(150, 217, 249)},
    };
    ShowcaseTestBar testBar;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " scheme " << c.scheme);
        SchemeSelection scheme(c.scheme);
        ThemeHolder theme(c.theme, false);
        DrawCanvas canvas(kW, kH, kPaper);
        testBar.Draw(theme.paint, canvas.dc());
        if (c.toolbarFace != 0) {
            EXPECT_EQ(canvas.At(testBar.rcToolbar.left + 30, testBar.rcToolbar.top + 1),
                      c.toolbarFace);
            EXPECT_EQ(canvas.At(0, testBar.rcDock.bottom - 4), c.dockEdge);
        }
        const COLORREF frame = c.selectionFrame != 0 ? c.selectionFrame : RGB(152, 181, 226);
        const int framePixels = CountColour(canvas, testBar.rcSelectedItem, frame);
        if (c.selectionFrame != 0) {
            // Both long edges, less the rounded corners.
            EXPECT_GE(framePixels, 2 * (testBar.rcSelectedItem.Width() - 6));
        } else {
            EXPECT_EQ(framePixels, 0);
        }
    }
}

TEST(ThemeTestBar, SwitchingThemesAThousandTimesKeepsGdiObjectsFlat)
{
    // Theme 5 draws from the image set (the shipped images linked into this program): the
    // theme that replaces it finds the set's cache emptied.
    CUTKOffice2007Images* images = GetOffice2007Images();
    const bool office2007 = Built(5);
    ShowcaseTestBar testBar;
    DrawCanvas canvas(kW, kH, kPaper);
    const int cycle[] = {1, 2, 4, 5, 7};
    int emptied = 0;
    INT_PTR cached = 0;
    auto round = [&](int i) {
        PM::SetTheme(cycle[i % 5]);
        if (office2007 && cycle[(i + 4) % 5] == 5 && images->GetCachedCount() == 0) {
            ++emptied;
        }
        CUTKPaintManager* paint = PM::GetGlobalPaintManager();
        testBar.DrawToolbar(paint, canvas.dc());
        testBar.DrawPopup(paint, canvas.dc());
        if (cycle[i % 5] == 5) {
            cached = std::max(cached, images->GetCachedCount());
        }
    };
    // Each theme's first rounds fill the caches that live on (fonts, icons); the thousand
    // switches after them must neither keep an object each nor grow those caches.
    for (int i = 0; i < 50; ++i) {
        round(i);
    }
    PM::SetTheme(3);
    const WORD before = ProbeSlot();
    std::vector<WORD> probes;
    for (int i = 0; i < 1000; ++i) {
        round(i);
        if (i % 250 == 249) {
            PM::SetTheme(3);
            probes.push_back(ProbeSlot());
        }
    }
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_LE(probes[i], before) << "after " << (i + 1) * 250 << " switches";
    }
    if (office2007) {
        EXPECT_GT(cached, 0);
        EXPECT_EQ(emptied, 210);  // every switch away from theme 5
    }
    PM::Done();
}

}  // namespace
