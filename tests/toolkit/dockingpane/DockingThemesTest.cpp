// The docking themes by number: which class each number builds, its caption band and
// settings, its colours under each colour scheme, and its captions, panes and frames drawn
// into 32-bit DIB sections (classic and themed runs).
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/dockingpane/TestCaptionOwner.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "tests/toolkit/themes/Office2007TestSet.h"
#include "toolkit/dockingpane/CUTKDockingPaneOffice2003OutlookTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneOffice2007OutlookTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneOffice2007VisioTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneOffice2007WordTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneVisualStudio2010Theme.h"
#include "toolkit/dockingpane/CUTKDockingPaneVisualStudio6Theme.h"
#include "toolkit/dockingpane/CUTKDockingPaneWinExplorerTheme.h"
#include "toolkit/dockingpane/CUTKDockingPaneWinNativeTheme.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeindex>
#include <typeinfo>

using orvane::test::ClassicRun;
using orvane::test::DrawCanvas;
using orvane::test::TestCaptionOwner;
using namespace UTKDockingPanePaintThemes;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// All bits set, a value RGB() cannot make because it leaves the top byte zero. A real colour, even
// white at 0x00FFFFFF, can therefore not be mistaken for an unset one.
constexpr COLORREF kUnset = static_cast<COLORREF>(-1);

// The colour manager's scheme selection for one scope, back to automatic at its end.
struct Scheme {
    // Only the selection changes here. The tests declare the Theme after the Scheme, so the theme
    // reads its colours under the chosen scheme and is released before the selection goes back.
    explicit Scheme(int scheme) { GetColorManager()->SetSystemTheme(scheme); }
    // The end of the scope selects the automatic scheme, not the one that was selected before. A
    // Scheme nested in another would leave the outer one without effect for the rest of its scope.
    ~Scheme() { GetColorManager()->SetSystemTheme(CUTKColorManager::schemeAuto); }
    Scheme(const Scheme&) = delete;
    Scheme& operator=(const Scheme&) = delete;
};

// A theme by number with its metrics refreshed, released at the end of the scope.
struct Theme {
    // Building a theme already reads the global colours once, and the refresh below reads them
    // again. A test that counts rebuilds has to call CreateDockingPanePaintTheme itself.
    explicit Theme(int number) : paint(CreateDockingPanePaintTheme(number))
    {
        paint->RefreshMetrics();
    }
    // Releases the one reference taken at creation. Copying is deleted because a second Theme on
    // the same pointer would release it twice.
    ~Theme() { paint->InternalRelease(); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    // Gives the base manager's members. What a derived theme adds is reached through a cast of
    // paint.
    CUTKDockingPanePaintManager* operator->() const { return paint; }
    CUTKDockingPanePaintManager* paint;
};

// Measures the line height the themes' caption sizes are expected to start from. The height of a
// text extent comes from the font and not from the characters, so one space is enough.
int SpaceHeight(CFont* font)
{
    HWND desktop = ::GetDesktopWindow();
    HDC dc = ::GetWindowDC(desktop);
    // The previous font is kept and selected back before the DC is released, because a font should
    // not stay selected in a DC its owner no longer controls.
    HGDIOBJ old = ::SelectObject(dc, font->m_hObject);
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, L" ", 1, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(desktop, dc);
    return size.cy;
}

// Reads the value the theme itself gave, leaving out a custom value, which GetColor would return
// first. This is how a test sees that a theme left a colour unset.
COLORREF Standard(const CUTKPaintManagerColor& color)
{
    return color.GetStandardColor();
}

// A container showing a caption and, when asked, its tab strip's absence.
struct Container : TestCaptionOwner {
    // Without tabs the Visio themes draw a page frame around the client area and move it in by one
    // more pixel, so this default decides the rectangles expected of them.
    BOOL m_tabs = FALSE;
    BOOL IsTabsVisible() const override { return m_tabs; }
};

// The ASSERT leaves this helper at the first pixel that differs, so one mismatch gives one message
// instead of thousands. The calling test goes on with its next comparison. ASSERT needs a function
// returning void.
void ExpectSamePixels(DrawCanvas& a, DrawCanvas& b, int width, int height, const char* what,
                      int number)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(a.At(x, y), b.At(x, y)) << what << " of theme " << number << " at " << x
                                              << "," << y;
        }
    }
}

}  // namespace

// Compares the exact dynamic type, so a theme derived from the expected class would fail. Numbers
// 13, 20 and -1 get the default class, yet m_nThemeNumber keeps the number asked for: 20 gives a
// CUTKDockingPaneDefaultTheme whose number is still 20.
TEST(DockingThemes, EveryNumberBuildsItsClass)
{
    const struct {
        int number;
        // A type_info can be neither copied nor assigned, so the table holds its type_index
        // wrapper.
        std::type_index type;
    } cases[] = {
        {0, typeid(CUTKDockingPaneDefaultTheme)},
        {1, typeid(CUTKDockingPaneVisualStudio2003Theme)},
        {2, typeid(CUTKDockingPaneOffice2003Theme)},
        {3, typeid(CUTKDockingPaneWinNativeTheme)},
        {4, typeid(CUTKDockingPaneGripperedTheme)},
        {5, typeid(CUTKDockingPaneOffice2002VisioTheme)},
        {6, typeid(CUTKDockingPaneVisualStudio2005Beta1Theme)},
        {7, typeid(CUTKDockingPaneOffice2003OutlookTheme)},
        {8, typeid(CUTKDockingPaneWinExplorerTheme)},
        {9, typeid(CUTKDockingPaneVisualStudio2005Theme)},
        {10, typeid(CUTKDockingPaneOffice2007Theme)},
        {11, typeid(CUTKDockingPaneOffice2007WordTheme)},
        {12, typeid(CUTKDockingPaneOffice2007OutlookTheme)},
        {13, typeid(CUTKDockingPaneDefaultTheme)},
        {14, typeid(CUTKDockingPaneVisualStudio6Theme)},
        {15, typeid(CUTKDockingPaneVisualStudio2005Beta2Theme)},
        {16, typeid(CUTKDockingPaneVisualStudio2008Theme)},
        {17, typeid(CUTKDockingPaneVisualStudio2010Theme)},
        {18, typeid(CUTKDockingPaneOffice2003VisioTheme)},
        {19, typeid(CUTKDockingPaneOffice2007VisioTheme)},
        {20, typeid(CUTKDockingPaneDefaultTheme)},
        {-1, typeid(CUTKDockingPaneDefaultTheme)},
    };
    for (const auto& c : cases) {
        Theme theme(c.number);
        // The pointer is dereferenced inside typeid to get the class of the object. typeid of the
        // pointer would give the base manager's pointer type for every number.
        EXPECT_EQ(std::type_index(typeid(*theme.paint)), c.type) << c.number;
        EXPECT_EQ(theme->m_nThemeNumber, c.number);
    }
}

// The caption font height is the text height, at least 13, plus the theme's text margin; the band
// adds the top and bottom margins. For theme 0 with a text height of 15 that is 15 + 5 = 20 and a
// band of 2 + 1 + 20 = 23. With a text height of 11 the floor applies: 13 + 5 = 18 and a band of
// 21.
TEST(DockingThemes, CaptionBandAndSettingsByTheme)
{
    struct Case {
        int number;
        int textMargin;
        int marginTop;
        int marginBottom;
        BOOL bold;
        int buttonStyle;
        int splitterStyle;
        int splitterSize;
        int indent;
    };
    const Case cases[] = {
        {0, 5, 2, 1, TRUE, 0, 0, 4, 0},   {1, 5, 2, 1, FALSE, 1, 0, 4, 0},
        {2, 7, 2, 1, TRUE, 2, 0, 4, 0},   {4, 5, 2, 1, TRUE, 1, 0, 4, 0},
        {5, 2, 2, 1, FALSE, 2, 0, 4, 0},  {6, 5, 0, 0, FALSE, 1, 4, 4, 0},
        {7, 3, 2, 1, TRUE, 2, 0, 4, 0},   {8, 9, 0, 0, FALSE, 5, 0, 4, 0},
        {9, 5, 0, 0, FALSE, 1, 4, 4, 0},  {10, 5, 2, 1, TRUE, 2, 8, 4, 0},
        {11, 2, 2, 1, TRUE, 2, 0, 0, 2},  {12, 3, 2, 1, TRUE, 2, 8, 4, 0},
        {14, 5, 2, 1, TRUE, 0, 0, 4, 0},  {15, 5, 0, 0, FALSE, 1, 4, 4, 0},
        {16, 5, 0, 0, FALSE, 1, 4, 4, 0}, {17, 5, 0, 0, FALSE, 1, 4, 4, 0},
        {18, 2, 2, 1, FALSE, 2, 0, 4, 0}, {19, 2, 2, 1, FALSE, 2, 0, 4, 0},
    };
    for (const Case& c : cases) {
        Theme theme(c.number);
        // Measured from the theme's own font at run time, because the height depends on the fonts
        // and settings of the machine and cannot stand in the table.
        const int text = SpaceHeight(theme->GetCaptionFont());
        EXPECT_EQ(theme->m_nTextCaptionMargin, c.textMargin) << c.number;
        EXPECT_EQ(theme->m_nCaptionFontHeight, std::max(text, 13) + c.textMargin) << c.number;
        EXPECT_EQ(theme->GetCaptionBand(),
                  c.marginTop + c.marginBottom + std::max(text, 13) + c.textMargin)
            << c.number;
        EXPECT_EQ(theme->m_bBoldCaption, c.bold) << c.number;
        EXPECT_EQ(theme->m_nCaptionButtonStyle, c.buttonStyle) << c.number;
        EXPECT_EQ(theme->m_dwSplitterStyle, c.splitterStyle) << c.number;
        EXPECT_EQ(theme->m_nSplitterSize, c.splitterSize) << c.number;
        EXPECT_EQ(theme->m_nCaptionSplitterIndent, c.indent) << c.number;
        LOGFONTW font = {};
        ASSERT_NE(theme->GetCaptionFont()->GetLogFont(&font), 0) << c.number;
        // The weight is compared for the captions that are not bold. The bold weight of themes 7
        // and 12 is checked in the next test.
        if (!c.bold) {
            EXPECT_EQ(font.lfWeight, FW_NORMAL) << c.number;
        }
    }
}

TEST(DockingThemes, OutlookCaptionFontsAreLargeAndBold)
{
    for (int number : {7, 12}) {
        Theme theme(number);
        LOGFONTW font = {};
        ASSERT_NE(theme->GetCaptionFont()->GetLogFont(&font), 0);
        // A positive lfHeight asks for a cell height, where a negative one would ask for a
        // character height. A text height of 20 then gives a caption font height of 20 + 3 = 23.
        EXPECT_EQ(font.lfHeight, 20) << number;
        EXPECT_EQ(font.lfWeight, FW_BOLD) << number;
        // Theme 12 asks for Segoe UI when Tahoma is installed and for Arial otherwise; theme 7
        // asks for Arial either way. GetLogFont reports the face that was requested, so the
        // comparison does not depend on what the font mapper substitutes.
        const CString expected =
            number == 12 && FontExists(L"Tahoma") ? CString(L"Segoe UI") : CString(L"Arial");
        EXPECT_STREQ(font.lfFaceName, static_cast<LPCWSTR>(expected)) << number;
        EXPECT_EQ(theme->m_nCaptionFontHeight,
                  std::max(SpaceHeight(theme->GetCaptionFont()), 13) + 3);
    }
}

TEST(DockingThemes, TabStripsByTheme)
{
    // Only themes 8 and 16 depend on the run. With visual styles both strips take appearance 0,
    // colour 8 and hot tracking; in a classic run they fall back to flat appearances without hot
    // tracking, and their colour is not compared.
    const BOOL themed = !ClassicRun();
    struct Case {
        int number;
        // Appearance numbers of the two strips each theme owns, which can differ: theme 1 gives
        // its pane tabs 5 and its panel tabs 6.
        int pane;
        int panel;
        int paneColor;  // -1: not checked
        BOOL hot;
    };
    const Case cases[] = {
        {0, 0, 0, -1, FALSE},
        {1, 5, 6, -1, FALSE},
        {2, 2, 2, 4, TRUE},
        {4, 0, 0, -1, FALSE},
        {5, 8, 6, -1, FALSE},
        {6, 2, 2, -1, FALSE},
        {7, 2, 2, 4, TRUE},
        {8, themed ? 0 : 6, themed ? 0 : 5, themed ? 8 : -1, themed},
        {9, 2, 2, -1, FALSE},
        {10, 10, 10, -1, TRUE},
        {11, 11, 11, -1, TRUE},
        {14, 0, 0, -1, FALSE},
        {15, 9, 9, -1, FALSE},
        {16, themed ? 0 : 2, themed ? 0 : 2, themed ? 8 : -1, themed},
        {17, 2, 2, 256, FALSE},
        {18, 8, 6, -1, FALSE},
    };
    for (const Case& c : cases) {
        Theme theme(c.number);
        CUTKTabPaintManager* pane = theme->GetPaneTabPaintManager();
        CUTKTabPaintManager* panel = theme->GetPanelTabPaintManager();
        EXPECT_EQ(pane->GetAppearance(), c.pane) << c.number;
        EXPECT_EQ(panel->GetAppearance(), c.panel) << c.number;
        // One expected colour serves both strips, since the themes with an entry here use the same
        // colour for pane and panel.
        if (c.paneColor >= 0) {
            EXPECT_EQ(pane->GetColor(), c.paneColor) << c.number;
            EXPECT_EQ(panel->GetColor(), c.paneColor) << c.number;
        }
        EXPECT_EQ(pane->m_bHotTracking, c.hot) << c.number;
        EXPECT_EQ(panel->m_bHotTracking, c.hot) << c.number;
    }
    // Settings that belong to single themes follow, each read from a freshly built theme. Theme 6
    // and theme 9 differ in the client frame, 2 against 1.
    Theme visio(5);
    EXPECT_EQ(visio->GetPaneTabPaintManager()->GetPosition(), CUTKTabPaintManager::positionTop);
    Theme office(10);
    EXPECT_EQ(office->GetPaneTabPaintManager()->m_rcItemMargin, CRect(2, 1, 2, 1));
    Theme beta(6);
    EXPECT_EQ(beta->GetPaneTabPaintManager()->m_nClientFrame, 2);
    EXPECT_EQ(beta->GetPanelTabPaintManager()->GetLayout(), CUTKTabPaintManager::layoutAutoSize);
    EXPECT_TRUE(beta->GetPaneTabPaintManager()->m_bDisableLunaColors);
    Theme studio(9);
    EXPECT_EQ(studio->GetPaneTabPaintManager()->m_nClientFrame, 1);
    EXPECT_EQ(studio->GetPaneTabPaintManager()->m_rcClientMargin.top, 1);
    EXPECT_TRUE(studio->GetPanelTabPaintManager()->m_bRotateImageOnVerticalDraw);
}

// The scheme has to be selected before the theme is built, because the theme copies its colours at
// that time. Scheme 4 expects the same values as scheme 1.
TEST(DockingThemes, Office2003ColoursByScheme)
{
    struct Case {
        int scheme;
        COLORREF light;
        COLORREF dark;
        // The share of the caption gradient is part of the scheme as well: 0.3 for scheme 2, 0.75
        // for the others. It is compared with EXPECT_FLOAT_EQ, which allows for rounding in the
        // last places.
        float factor;
        COLORREF splitterFace;
        COLORREF entry38;
        COLORREF entry30;
    };
    const Case cases[] = {
        {1, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252), RGB(39, 65, 118),
         RGB(158, 190, 245)},
        {2, RGB(244, 247, 222), RGB(183, 198, 145), 0.3f, RGB(226, 231, 191), RGB(81, 94, 51),
         RGB(217, 217, 167)},
        {3, RGB(249, 249, 255), RGB(156, 155, 183), 0.75f, RGB(223, 223, 234), RGB(84, 84, 117),
         RGB(215, 215, 229)},
        {4, RGB(221, 236, 254), RGB(129, 169, 226), 0.75f, RGB(216, 231, 252), RGB(39, 65, 118),
         RGB(158, 190, 245)},
    };
    for (const Case& c : cases) {
        Scheme scheme(c.scheme);
        Theme theme(2);
        EXPECT_EQ(theme->m_clrNormalCaption.clrLight.GetColor(), c.light) << c.scheme;
        EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), c.dark) << c.scheme;
        EXPECT_FLOAT_EQ(theme->m_clrNormalCaption.fGradientFactor, c.factor) << c.scheme;
        EXPECT_EQ(theme->m_clrSplitterFace.GetColor(), c.splitterFace) << c.scheme;
        EXPECT_EQ(theme->GetColor(38), c.entry38) << c.scheme;
        EXPECT_EQ(theme->GetColor(30), c.entry30) << c.scheme;
        EXPECT_EQ(theme->GetColor(47), kBlack) << c.scheme;
        EXPECT_EQ(theme->GetColor(31), RGB(255, 238, 194)) << c.scheme;
        // The splitter shadow follows the theme's entry 38, so it changes with the scheme, while
        // the active caption's two colours below stay the same in every row.
        EXPECT_EQ(theme->m_clrSplitter.GetColor(), c.entry38) << c.scheme;
        EXPECT_EQ(theme->m_clrActiveCaption.clrLight.GetColor(), RGB(255, 213, 140));
        EXPECT_EQ(theme->m_clrActiveCaption.clrDark.GetColor(), RGB(255, 166, 76));
        EXPECT_TRUE(theme->m_bLunaColorsInEffect);
        // The splitter gradient is not a value of the theme's own: it equals gradient 1 of the
        // colour manager under the same scheme. It is therefore compared with the manager and has
        // no column in the table.
        const CUTKPaintManagerColorGradient& first = GetColorManager()->GetGradient(1);
        EXPECT_EQ(theme->m_clrSplitterGradient.clrLight.GetColor(), first.clrLight.GetColor());
        EXPECT_EQ(theme->m_clrSplitterGradient.clrDark.GetColor(), first.clrDark.GetColor());
    }
    // Without a scheme: the system's mixes, no luna colours.
    Scheme none(CUTKColorManager::schemeNone);
    Theme theme(2);
    // Low indices are the system's: 15 is COLOR_BTNFACE and 5 is COLOR_WINDOW. The expected values
    // are computed from the theme's own entries, so the check holds under whatever system colours
    // the test runs with.
    EXPECT_EQ(theme->m_clrNormalCaption.clrLight.GetColor(),
              CUTKColorManager::MixColors(theme->GetColor(15), theme->GetColor(5), 205));
    EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), theme->GetColor(15));
    EXPECT_EQ(theme->m_clrActiveCaption.clrLight.GetColor(), theme->GetColor(36));
    EXPECT_EQ(theme->m_clrActiveCaptionText.GetColor(), theme->GetColor(18));
    // With no scheme the theme leaves entry 38 as the colour manager has it, instead of putting in
    // a value of its own.
    EXPECT_EQ(theme->GetColor(38), GetColorManager()->GetColor(38));
    EXPECT_FALSE(theme->m_bLunaColorsInEffect);
}

// Theme 7 differs from theme 2 in its inactive caption. Under a scheme it takes gradient 1 of the
// colour manager with white text; without one its dark end is index 16, the button shadow, where
// theme 2 uses index 15, the button face.
TEST(DockingThemes, OutlookInactiveCaptionsByScheme)
{
    {
        Scheme scheme(CUTKColorManager::schemeLunaBlue);
        Theme theme(7);
        const CUTKPaintManagerColorGradient& first = GetColorManager()->GetGradient(1);
        EXPECT_EQ(theme->m_clrNormalCaption.clrLight.GetColor(), first.clrLight.GetColor());
        EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), first.clrDark.GetColor());
        EXPECT_EQ(theme->m_clrNormalCaptionText.GetColor(), kWhite);
    }
    Scheme none(CUTKColorManager::schemeNone);
    Theme theme(7);
    EXPECT_EQ(theme->m_clrNormalCaption.clrLight.GetColor(),
              CUTKColorManager::MixColors(theme->GetColor(16), theme->GetColor(5), 205));
    EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), theme->GetColor(16));
}

// The fixed colours do not follow the selected scheme. Entry 38 is RGB(39, 65, 118) under scheme 2
// too, where theme 2 gives RGB(81, 94, 51), and the luna flag is set even under scheme 0.
TEST(DockingThemes, Office2007TakesItsFixedColoursWithoutTheImageSet)
{
    for (int scheme : {0, 2}) {
        Scheme selected(scheme);
        for (int number : {10, 12}) {
            Theme theme(number);
            EXPECT_EQ(theme->GetColor(54), RGB(101, 147, 207)) << number;
            EXPECT_EQ(theme->GetColor(51), RGB(191, 219, 255)) << number;
            EXPECT_EQ(theme->GetColor(20), kWhite) << number;
            EXPECT_EQ(theme->GetColor(38), RGB(39, 65, 118)) << "the blue row " << number;
            EXPECT_EQ(theme->m_clrNormalCaption.clrLight.GetColor(), RGB(227, 239, 255));
            EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), RGB(175, 210, 255));
            EXPECT_FLOAT_EQ(theme->m_clrNormalCaption.fGradientFactor, 0.25f);
            EXPECT_EQ(theme->m_clrActiveCaption.clrLight.GetColor(), RGB(255, 231, 162));
            EXPECT_EQ(theme->m_clrActiveCaption.clrDark.GetColor(), RGB(255, 166, 76));
            EXPECT_EQ(theme->m_clrSplitterFace.GetColor(), RGB(216, 231, 252));
            EXPECT_EQ(theme->m_clrSplitterGradient.clrLight.GetColor(), RGB(190, 218, 254));
            EXPECT_EQ(theme->m_clrSplitterGradient.clrDark.GetColor(), RGB(100, 143, 203));
            EXPECT_EQ(theme->m_clrActiveCaptionText.GetColor(), RGB(8, 55, 114));
            EXPECT_EQ(theme->m_clrNormalCaptionText.GetColor(), RGB(8, 55, 114));
            EXPECT_TRUE(theme->m_bLunaColorsInEffect);
        }
    }
    // The splitter shadow is entry 38 as the Office 2003 colours left it.
    Scheme none(CUTKColorManager::schemeNone);
    Theme theme(10);
    // The shadow is taken while entry 38 still has the manager's colour, and only then does the
    // fixed blue replace the entry. The shadow and GetColor(38) may therefore differ in this
    // theme; changing the order of the two steps would change the splitter.
    EXPECT_EQ(theme->m_clrSplitter.GetColor(), GetColorManager()->GetColor(38));
}

TEST(DockingThemes, Office2007ReadsTheImageSetWhenItHasAStyle)
{
    // The set has to be in place before a theme is built, because the themes look up their colours
    // while they build and refresh. It is declared outside the loop so that both themes read it.
    office2007test::ScopedTestSet set;
    // Without the set the themes would take their fixed colours and the checks below would say
    // nothing, so the test stops here.
    ASSERT_TRUE(set.found);
    for (int number : {10, 12}) {
        Theme theme(number);
        // ("DockingPane", "Splitter") of the test set; keys it lacks leave the standard unset
        // rather than taking the fixed blues.
        EXPECT_EQ(theme->m_clrSplitterFace.GetColor(), RGB(9, 8, 7)) << number;
        // Read through Standard, because the question is what the theme stored for a key the set
        // lacks.
        EXPECT_EQ(Standard(theme->m_clrNormalCaption.clrLight), kUnset) << number;
        EXPECT_EQ(Standard(theme->m_clrSplitter), kUnset) << number;
        EXPECT_TRUE(theme->m_bLunaColorsInEffect) << number;
    }
}

// Theme 11 does not fall back to the fixed blues that themes 10 and 12 take without an image set.
// Its caption and splitter colours stay unset, and the drawing code has to step around them: it
// leaves the caption band unfilled and paints the splitter in another entry.
TEST(DockingThemes, WordLeavesItsImageSetColoursUnsetAndNeverPaintsThem)
{
    Theme theme(11);
    EXPECT_EQ(Standard(theme->m_clrNormalCaption.clrLight), kUnset);
    EXPECT_EQ(Standard(theme->m_clrActiveCaption.clrDark), kUnset);
    EXPECT_EQ(Standard(theme->m_clrNormalCaptionText), kUnset);
    EXPECT_EQ(Standard(theme->m_clrActiveCaptionText), kUnset);
    EXPECT_EQ(Standard(theme->m_clrSplitterGradient.clrLight), kUnset);
    EXPECT_EQ(Standard(theme->m_clrSplitterFace), kUnset);
    EXPECT_FALSE(theme->m_bLunaColorsInEffect);
    EXPECT_EQ(theme->GetColor(45), kBlack);
    EXPECT_EQ(theme->GetColor(47), kBlack);
    // Palette entries behave differently from the caption colours: a key that is not found leaves
    // the entry with the colour it had, so none of them may read as unset.
    for (int entry : {54, 51, 20, 38, 43, 32, 31, 50, 33}) {
        EXPECT_NE(theme->GetColor(entry), kUnset) << "a missing key keeps entry " << entry;
    }
    // A custom value still wins over the unset standard.
    theme->m_clrActiveCaptionText.SetCustomValue(RGB(1, 2, 3));
    EXPECT_EQ(theme->m_clrActiveCaptionText.GetColor(), RGB(1, 2, 3));
    // Taking the custom value away again lets the drawing below run with the unset text colour.
    theme->m_clrActiveCaptionText.SetCustomValue(kUnset);

    // The pane: a 3-pixel frame (inner line in entry 38), the caption band left as the face.
    Container owner;
    // With an empty title no glyph can cover the pixels that are read below.
    owner.m_title = L"";
    // The canvas starts white, so a pixel the theme does not touch reads as white and can be told
    // from one painted in the face colour.
    DrawCanvas canvas(200, 100, kWhite);
    theme->DrawPane(canvas.dc(), &owner, CRect(0, 0, 200, 100));
    EXPECT_EQ(canvas.At(0, 0), theme->GetColor(54));
    EXPECT_EQ(canvas.At(1, 50), theme->GetColor(54));
    EXPECT_EQ(canvas.At(2, 50), theme->GetColor(38));
    EXPECT_EQ(canvas.At(199, 99), theme->GetColor(54));
    EXPECT_EQ(canvas.At(10, 6), theme->GetColor(15)) << "no fill in an unset colour";
    // Buttons drawn in the button text colour, the first one 16 pixels at the band's end.
    const CRect close = (*owner.GetCaptionButtons())[0]->GetRect();
    EXPECT_EQ(close.Width(), 16);
    EXPECT_EQ(close.right, 197);
    // The point four pixels left of and above the centre lies on the button's glyph, not on its
    // face.
    EXPECT_EQ(canvas.At(close.CenterPoint().x - 4, close.CenterPoint().y - 4),
              theme->GetColor(COLOR_BTNTEXT));
    CRect client(0, 0, 200, 100);
    // The rectangle is passed in as the whole pane and comes back as the client area. With a text
    // height of 13 the band is 2 + 1 + 13 + 2 = 18, so the top becomes 3 + 18 = 21.
    theme->AdjustClientRect(&owner, client, FALSE);
    EXPECT_EQ(client, CRect(3, 3 + theme->GetCaptionBand(), 197, 97));

    // The splitter, whose face colour is unset, is painted in entry 54.
    DrawCanvas splitter(60, 10, kWhite);
    theme->DrawSplitter(splitter.dc(), CRect(0, 0, 60, 10), TRUE, nullptr, nullptr);
    EXPECT_EQ(splitter.At(0, 0), theme->GetColor(54));
    EXPECT_EQ(splitter.At(59, 9), theme->GetColor(54));
    // The unset standard makes the splitter fall back to entry 54. Setting a custom value ends the
    // fallback, and the second drawing covers the first one on the same canvas.
    theme->m_clrSplitterFace.SetCustomValue(RGB(10, 20, 30));
    theme->DrawSplitter(splitter.dc(), CRect(0, 0, 60, 10), TRUE, nullptr, nullptr);
    EXPECT_EQ(splitter.At(30, 5), RGB(10, 20, 30)) << "a custom face is the splitter's";
}

// Buttons are laid out from the right end of a caption 300 pixels wide, so button 0 is the
// rightmost. For theme 1 it spans 284 to 298, and with a gap of 2 the next one ends at 282. For
// theme 2 it spans 280 to 296 and the next one ends at 280.
TEST(DockingThemes, CaptionButtonsSizeGapAndEndByTheme)
{
    struct Case {
        int number;
        int size;
        int gap;
        int firstRight;
    };
    const Case cases[] = {
        {0, 14, 0, 300},  {1, 14, 2, 298},  {2, 16, 0, 296},  {4, 14, 2, 300},
        {5, 16, 0, 297},  {6, 14, 2, 298},  {7, 16, 0, 296},  {8, 16, 2, 300},
        {9, 14, 2, 298},  {10, 16, 0, 296}, {11, 16, 0, 300}, {12, 16, 0, 296},
        {14, 14, 2, 300}, {15, 14, 2, 298}, {17, 14, 2, 298}, {19, 16, 0, 297},
    };
    for (const Case& c : cases) {
        Theme theme(c.number);
        Container owner;
        DrawCanvas canvas(300, 60, kWhite);
        // Drawing comes first because it places the buttons; the owner's rectangles are not laid
        // out for this theme until then.
        theme->DrawCaption(canvas.dc(), &owner, CRect(0, 0, 300, 60));
        const auto& buttons = *owner.GetCaptionButtons();
        EXPECT_EQ(buttons[0]->GetRect().right, c.firstRight) << c.number;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->GetRect().Width(), c.size) << c.number << " button " << i;
            EXPECT_EQ(buttons[i]->GetRect().Height(), c.size) << c.number << " button " << i;
            if (i > 0) {
                // The gap runs from the right edge of the later button to the left edge of the
                // earlier one. A negative value would mean that the two overlap.
                EXPECT_EQ(buttons[i - 1]->GetRect().left - buttons[i]->GetRect().right, c.gap)
                    << c.number << " button " << i;
            }
        }
    }
}

// Numbers 18 and 19 are held to the pixels of number 5, for panes and floating frames, active and
// inactive. A change to the drawing of one of the three has to be made in the others too, or this
// test fails.
TEST(DockingThemes, VisioThemesDrawAlike)
{
    struct Drawing {
        const char* what;
        BOOL active;
        int type;
    };
    const Drawing drawings[] = {{"active pane", TRUE, DockingCaptionOwner::typeTabbedContainer},
                                {"inactive pane", FALSE, DockingCaptionOwner::typeTabbedContainer},
                                {"active frame", TRUE, DockingCaptionOwner::typeMiniFrame},
                                {"inactive frame", FALSE, DockingCaptionOwner::typeMiniFrame}};
    for (const Drawing& d : drawings) {
        // The canvases outlive the themes that drew them: each theme is released at the end of its
        // turn, and the comparison is made afterwards from the pixels alone. Holding them by
        // pointer keeps each canvas in place while the vector grows.
        std::vector<std::unique_ptr<DrawCanvas>> canvases;
        for (int number : {5, 18, 19}) {
            Theme theme(number);
            Container owner;
            owner.m_active = d.active;
            owner.m_type = d.type;
            canvases.push_back(std::make_unique<DrawCanvas>(220, 120, kWhite));
            if (d.type == DockingCaptionOwner::typeMiniFrame) {
                theme->DrawFloatingFrame(canvases.back()->dc(), &owner, CRect(0, 0, 220, 120));
            } else {
                theme->DrawPane(canvases.back()->dc(), &owner, CRect(0, 0, 220, 120));
            }
        }
        ExpectSamePixels(*canvases[0], *canvases[1], 220, 120, d.what, 18);
        ExpectSamePixels(*canvases[0], *canvases[2], 220, 120, d.what, 19);
    }
}

// All three numbers build the default class but keep their own number. Equal pixels show that the
// number itself does not change what the class draws.
TEST(DockingThemes, DefaultNumbersDrawPanesFramesAndSidePanelsAlike)
{
    for (int type : {DockingCaptionOwner::typeTabbedContainer, DockingCaptionOwner::typeMiniFrame,
                     DockingCaptionOwner::typeSidePanel}) {
        std::vector<std::unique_ptr<DrawCanvas>> canvases;
        for (int number : {0, 13, 20}) {
            Theme theme(number);
            Container owner;
            owner.m_type = type;
            // The side panel's caption is placed from the owner's client rectangle, so it has to
            // agree with the rectangle that is passed to the drawing call.
            owner.m_client.SetRect(0, 0, 220, 120);
            canvases.push_back(std::make_unique<DrawCanvas>(220, 120, kWhite));
            const CRect rect(0, 0, 220, 120);
            if (type == DockingCaptionOwner::typeMiniFrame) {
                theme->DrawFloatingFrame(canvases.back()->dc(), &owner, rect);
            } else if (type == DockingCaptionOwner::typeSidePanel) {
                theme->DrawSidePanel(canvases.back()->dc(), &owner, rect);
            } else {
                theme->DrawPane(canvases.back()->dc(), &owner, rect);
            }
        }
        ExpectSamePixels(*canvases[0], *canvases[1], 220, 120, "drawing", 13);
        ExpectSamePixels(*canvases[0], *canvases[2], 220, 120, "drawing", 20);
    }
}

// The face is entry 31 when active and 30 when inactive. The corner pixels are in entry 51 and the
// line between them in the splitter face colour, which is why (0, 0) and (1, 0) differ.
TEST(DockingThemes, VisioPaneFaceCornersLinesAndFrame)
{
    Theme theme(5);
    for (BOOL active : {TRUE, FALSE}) {
        Container owner;
        owner.m_active = active;
        owner.m_title = L"";
        DrawCanvas canvas(200, 100, kWhite);
        theme->DrawPane(canvas.dc(), &owner, CRect(0, 0, 200, 100));
        const COLORREF face = theme->GetColor(active ? 31 : 30);
        EXPECT_EQ(canvas.At(0, 0), theme->GetColor(51)) << active;
        EXPECT_EQ(canvas.At(199, 99), theme->GetColor(51)) << active;
        EXPECT_EQ(canvas.At(1, 0), theme->m_clrSplitterFace.GetColor()) << "line along the top";
        EXPECT_EQ(canvas.At(1, 60), face) << active;
        // The page frame one pixel outside the client rectangle, in the tab frame colour.
        CRect client(0, 0, 200, 100);
        // The owner shows no tabs, so the page frame takes one pixel on each side: left 3 + 1 = 4,
        // and the frame itself is drawn in column 3, just outside the rectangle.
        theme->AdjustCaptionRect(&owner, client);
        EXPECT_EQ(client, CRect(4, theme->GetCaptionBand() + 1, 196, 96));
        EXPECT_NE(canvas.At(client.left - 1, 60), face) << active;
        // Four lines at -3, -1, +1, +3 from the caption's middle, 18 when active, else 38.
        const int middle = (2 + 2 + theme->m_nCaptionFontHeight) / 2;
        const COLORREF line = theme->GetColor(active ? 18 : 38);
        for (int offset : {-3, -1, 1, 3}) {
            EXPECT_EQ(canvas.At(20, middle + offset), line) << active << " " << offset;
        }
        EXPECT_EQ(canvas.At(20, middle), face) << active;
        EXPECT_EQ(canvas.At(20, middle - 2), face) << active;
    }
}

// On the caption's side the band replaces the 3-pixel edge and is not added to it: the top is the
// band alone, 18 for a text height of 13. A vertical caption takes the left side instead. Without
// tabs each side moves in by one more pixel, so 3 becomes 4 and the band becomes band + 1.
TEST(DockingThemes, VisioCaptionRectangleTable)
{
    // Adds a switch for the caption, so that the rows without one can be tested with the same
    // owner type.
    struct VisioOwner : Container {
        BOOL m_caption = TRUE;
        BOOL IsCaptionVisible() const override { return m_caption; }
    };
    Theme theme(5);
    const int band = theme->GetCaptionBand();
    struct Case {
        BOOL caption;
        BOOL vertical;
        BOOL tabs;
        CRect expected;
    };
    const Case cases[] = {
        {TRUE, FALSE, TRUE, CRect(3, band, 197, 97)},
        {TRUE, TRUE, TRUE, CRect(band, 3, 197, 97)},
        {FALSE, FALSE, TRUE, CRect(3, 3, 197, 97)},
        {TRUE, FALSE, FALSE, CRect(4, band + 1, 196, 96)},
        {FALSE, FALSE, FALSE, CRect(4, 4, 196, 96)},
    };
    for (const Case& c : cases) {
        VisioOwner owner;
        owner.m_caption = c.caption;
        owner.m_vertical = c.vertical;
        owner.m_tabs = c.tabs;
        CRect rect(0, 0, 200, 100);
        theme->AdjustCaptionRect(&owner, rect);
        EXPECT_EQ(rect, c.expected) << c.caption << c.vertical << c.tabs;
    }
}

// From the outside in, the left edge is face, highlight, face, and the right edge ends in shadow
// and black, which together look raised. The caption's content starts at column 3.
TEST(DockingThemes, VisioFloatingFrameByActiveState)
{
    Theme theme(19);
    for (BOOL active : {TRUE, FALSE}) {
        Container owner;
        owner.m_type = DockingCaptionOwner::typeMiniFrame;
        owner.m_active = active;
        owner.m_title = L"";
        DrawCanvas canvas(200, 100, kWhite);
        theme->DrawFloatingFrame(canvas.dc(), &owner, CRect(0, 0, 200, 100));
        const COLORREF face = theme->GetColor(active ? 31 : 30);
        EXPECT_EQ(canvas.At(0, 50), face);
        EXPECT_EQ(canvas.At(199, 50), kBlack);
        EXPECT_EQ(canvas.At(1, 50), theme->GetColor(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.At(198, 50), theme->GetColor(COLOR_BTNSHADOW));
        EXPECT_EQ(canvas.At(2, 50), face);
        EXPECT_EQ(canvas.At(3, 4), face) << "caption fill";
        // Lines from left + 14 (no title) in index 18 when active, else 38.
        const int middle = (3 + 3 + theme->m_nCaptionFontHeight + 3) / 2;
        EXPECT_EQ(canvas.At(3 + 14 + 2, middle - 3), theme->GetColor(active ? 18 : 38));
        EXPECT_EQ(canvas.At(3 + 14 - 2, middle - 3), face);
    }
}

// Theme 2 fills a band with the splitter face and lays the caption gradient inside it with its
// corners cut. Theme 7 derives from the same look but has outlines in place of the band and the
// dots. Both parts run under the blue scheme.
TEST(DockingThemes, Office2003CaptionBandDotsAndOutline)
{
    Scheme scheme(CUTKColorManager::schemeLunaBlue);
    {
        Theme theme(2);
        Container owner;
        owner.m_title = L"";
        DrawCanvas canvas(200, 60, kWhite);
        theme->DrawCaption(canvas.dc(), &owner, CRect(0, 0, 200, 60));
        const COLORREF face = theme->m_clrSplitterFace.GetColor();
        EXPECT_EQ(canvas.At(0, 0), face);
        EXPECT_EQ(canvas.At(1, 1), face) << "the gradient's corner pixels are clipped";
        EXPECT_EQ(canvas.At(199, 10), face);
        EXPECT_NE(canvas.At(2, 1), face);
        // Gripper dots: 2 by 2 in entry 38, entry 5 one pixel below right, every 4 pixels.
        EXPECT_EQ(canvas.At(3, 3), theme->GetColor(38));
        EXPECT_EQ(canvas.At(4, 4), theme->GetColor(38));
        EXPECT_EQ(canvas.At(5, 5), theme->GetColor(5));
        EXPECT_EQ(canvas.At(3, 7), theme->GetColor(38));
        // The band is font height + 3 rows thick, so this is its last row, where the gradient has
        // already ended.
        EXPECT_EQ(canvas.At(3, theme->m_nCaptionFontHeight + 2), face) << "band below";
        GetColorManager()->SetSystemTheme(CUTKColorManager::schemeLunaBlue);
        EXPECT_EQ(theme->GetCaptionGripperRect(&owner), CRect(0, 0, 10, theme->m_nCaptionFontHeight));
    }
    // Theme 7: no band, no dots; lines in entry 54 on the left, top and right.
    Theme theme(7);
    Container owner;
    owner.m_title = L"";
    DrawCanvas canvas(200, 60, kWhite);
    theme->DrawCaption(canvas.dc(), &owner, CRect(0, 0, 200, 60));
    // The first row below the caption. With a text height of 20 the font height is 23, so the
    // caption covers rows 0 to 25 and row 26 is still the canvas white.
    const int bottom = theme->m_nCaptionFontHeight + 3;
    EXPECT_EQ(canvas.At(100, 0), theme->GetColor(54));
    EXPECT_EQ(canvas.At(0, bottom - 1), theme->GetColor(54));
    EXPECT_EQ(canvas.At(199, bottom - 1), theme->GetColor(54));
    EXPECT_NE(canvas.At(100, bottom - 1), theme->GetColor(54)) << "open at the bottom";
    EXPECT_EQ(canvas.At(100, bottom), kWhite) << "the caption is caption height + 3 thick";
    EXPECT_NE(canvas.At(3, 3), theme->GetColor(38)) << "no dots";
}

// No scheme is selected, because the outline is entry 54 of the fixed colours, which do not follow
// one. Unlike theme 7, the outline is closed at the bottom as well.
TEST(DockingThemes, Office2007OutlookCaptionOutlineAndHighlight)
{
    Theme theme(12);
    Container owner;
    owner.m_title = L"";
    DrawCanvas canvas(200, 60, kWhite);
    theme->DrawCaption(canvas.dc(), &owner, CRect(0, 0, 200, 60));
    const int bottom = theme->m_nCaptionFontHeight + 3;
    for (const POINT p : {POINT{0, 0}, POINT{100, 0}, POINT{0, bottom - 1}, POINT{199, 5},
                          POINT{100, bottom - 1}}) {
        EXPECT_EQ(canvas.At(p.x, p.y), RGB(101, 147, 207)) << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(100, 1), kWhite);
    EXPECT_EQ(canvas.At(1, bottom - 3), kWhite);
    EXPECT_EQ(canvas.At(100, bottom), kWhite) << "nothing below the band";
    // The highlight and the blank canvas are both white. A pixel two rows further in that is not
    // white shows that the gradient begins inside the highlight.
    EXPECT_NE(canvas.At(100, 3), kWhite);
}

// The outline leaves out the side that meets the pane: the bottom of a horizontal caption and the
// right of a vertical one. A side panel's caption has no outline at all. Rectangles exclude their
// right and bottom edges, so a width of 100 has its last line in column 99.
TEST(DockingThemes, Beta2CaptionOutlineOpenTowardsThePane)
{
    Scheme scheme(CUTKColorManager::schemeLunaSilver);
    Theme theme(15);
    // The border colour is a member of the derived class. Number 15 builds exactly this class, as
    // the first test checks, so the static cast holds.
    auto* studio = static_cast<CUTKDockingPaneVisualStudio2005Beta2Theme*>(theme.paint);
    EXPECT_EQ(studio->m_clrCaptionBorder, RGB(145, 155, 156));
    EXPECT_EQ(studio->m_clrActiveCaption.clrLight.GetColor(), RGB(211, 212, 221));
    EXPECT_EQ(studio->m_clrNormalCaption.clrDark.GetColor(), RGB(240, 240, 245));
    EXPECT_EQ(studio->m_clrNormalCaptionText.GetColor(), kBlack);
    const COLORREF border = RGB(145, 155, 156);
    struct Case {
        int type;
        BOOL vertical;
        CRect rect;
        std::vector<POINT> outline;
        std::vector<POINT> open;
    };
    const Case cases[] = {
        {DockingCaptionOwner::typeTabbedContainer, FALSE, CRect(0, 0, 100, 20),
         {{50, 0}, {0, 10}, {99, 10}}, {{50, 19}}},
        {DockingCaptionOwner::typeTabbedContainer, TRUE, CRect(0, 0, 20, 100),
         {{10, 0}, {0, 50}, {10, 99}}, {{19, 50}}},
        {DockingCaptionOwner::typeSidePanel, FALSE, CRect(0, 0, 100, 20), {},
         {{50, 0}, {0, 10}, {99, 10}}},
    };
    for (const Case& c : cases) {
        Container owner;
        owner.m_type = c.type;
        DrawCanvas canvas(100, 100, kWhite);
        const COLORREF text =
            studio->DrawCaptionBackground(canvas.dc(), &owner, c.rect, TRUE, c.vertical);
        // Drawing the background also returns the colour for the title that goes on it. The
        // caption is drawn as active here, so that is the active text colour.
        EXPECT_EQ(text, studio->m_clrActiveCaptionText.GetColor());
        for (const POINT& p : c.outline) {
            EXPECT_EQ(canvas.At(p.x, p.y), border) << c.type << c.vertical << " " << p.x << "," << p.y;
        }
        for (const POINT& p : c.open) {
            EXPECT_NE(canvas.At(p.x, p.y), border) << c.type << c.vertical << " " << p.x << "," << p.y;
            // Together with the check above this tells an open side from one that was never drawn:
            // the pixel is neither the border nor the white the canvas started with.
            EXPECT_NE(canvas.At(p.x, p.y), kWhite) << "the gradient fills it";
        }
    }
}

// With a scheme the colours are fixed values; without one they come from the system's caption
// colours, index 19 for the inactive text and 27 for the dark end of the active gradient.
TEST(DockingThemes, Beta1ColoursByScheme)
{
    {
        Scheme scheme(CUTKColorManager::schemeLunaOlive);
        Theme theme(6);
        EXPECT_EQ(theme->m_clrSplitterGradient.clrLight.GetColor(), RGB(229, 229, 215));
        EXPECT_EQ(theme->m_clrNormalCaption.clrDark.GetColor(), RGB(238, 239, 229));
        EXPECT_EQ(theme->m_clrNormalCaptionText.GetColor(), kBlack);
    }
    Scheme none(CUTKColorManager::schemeNone);
    Theme theme(6);
    EXPECT_EQ(theme->m_clrNormalCaptionText.GetColor(), theme->GetColor(19));
    EXPECT_EQ(theme->m_clrActiveCaption.clrDark.GetColor(), theme->GetColor(27));
}

// A docked caption leaves its title out, so a long title and an empty one have to give the same
// picture. The floating frame in the next test does show it.
TEST(DockingThemes, VisualStudio6CaptionHasBarsAndNoTitle)
{
    Theme theme(14);
    DrawCanvas titled(200, 40, kWhite);
    DrawCanvas untitled(200, 40, kWhite);
    Container a;
    a.m_title = L"A rather long pane title";
    Container b;
    b.m_title = L"";
    theme->DrawCaption(titled.dc(), &a, CRect(0, 0, 200, 40));
    theme->DrawCaption(untitled.dc(), &b, CRect(0, 0, 200, 40));
    ExpectSamePixels(titled, untitled, 200, 40, "caption", 14);
    // With a font height of 18 the middle is (2 + 18 + 1) / 2 = 10. Rows 7 and 11 are then
    // highlight and row 9 is shadow, the edges of the bars, which begin at column 4.
    const int middle = (2 + theme->m_nCaptionFontHeight + 1) / 2;
    EXPECT_EQ(untitled.At(4, middle - 3), theme->GetColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(untitled.At(4, middle - 1), theme->GetColor(COLOR_BTNSHADOW));
    EXPECT_EQ(untitled.At(4, middle + 1), theme->GetColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(untitled.At(3, middle - 3), theme->GetColor(COLOR_BTNFACE));
}

// A floating frame's caption is all that names its pane: drawn with the title, it shows it in
// the caption's text colour.
TEST(DockingThemes, VisualStudio6FloatingFrameShowsItsTitle)
{
    Theme theme(14);
    for (const BOOL active : {TRUE, FALSE}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        DrawCanvas titled(200, 40, kWhite);
        DrawCanvas untitled(200, 40, kWhite);
        Container a;
        a.m_type = DockingCaptionOwner::typeMiniFrame;
        a.m_active = active;
        a.m_title = L"Notes";
        Container b;
        b.m_type = DockingCaptionOwner::typeMiniFrame;
        b.m_active = active;
        b.m_title = L"";
        theme->DrawFloatingFrame(titled.dc(), &a, CRect(0, 0, 200, 40));
        theme->DrawFloatingFrame(untitled.dc(), &b, CRect(0, 0, 200, 40));
        const COLORREF text = theme->GetCaptionTextColor(active);
        int inked = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Counts a pixel only if it has the text colour with the title and not without it,
                // so frame lines and button glyphs in the same colour drop out.
                inked += titled.At(x, y) == text && untitled.At(x, y) != text ? 1 : 0;
            }
        }
        // A lower limit and not an exact count, because the number of inked pixels depends on the
        // installed font, and smoothed edges do not have the exact text colour.
        EXPECT_GE(inked, 24) << "the title in the caption's text colour";
    }
}

// Each theme gives its two strips their own colour sets. The rows pair a theme with a scheme so
// that fixed colours, system colours and luna drawing are each reached.
TEST(DockingThemes, TabColourSetsOwnedByTheThemes)
{
    using Beta1 = CUTKDockingPaneVisualStudio2005Beta1Theme;
    {
        // Flat panel tabs of the Visual Studio 2003 look are framed in the dark shadow.
        Theme theme(1);
        CUTKTabPaintManager::CColorSet* panel = theme->GetPanelTabPaintManager()->GetColorSet();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_clrFrameBorder.GetColor(), ::GetSysColor(COLOR_3DDKSHADOW));
    }
    struct Case {
        int number;
        int scheme;
        // Whether the pane strip has the pane variant of the set. The panel strip does not have it
        // in any row, and theme 15 uses the panel variant for both strips.
        BOOL paneSetOfPane;
        BOOL studio2003Kind;
    };
    const Case cases[] = {{6, 0, TRUE, FALSE}, {6, 1, TRUE, FALSE}, {15, 2, FALSE, TRUE},
                          {9, 3, TRUE, TRUE},  {9, 0, TRUE, TRUE}};
    for (const Case& c : cases) {
        Scheme scheme(c.scheme);
        Theme theme(c.number);
        auto* pane = dynamic_cast<Beta1::CColorSetVisualStudio2005*>(
            theme->GetPaneTabPaintManager()->GetColorSet());
        auto* panel = dynamic_cast<Beta1::CColorSetVisualStudio2005*>(
            theme->GetPanelTabPaintManager()->GetColorSet());
        ASSERT_NE(pane, nullptr) << c.number;
        ASSERT_NE(panel, nullptr) << c.number;
        EXPECT_EQ(pane->m_bPaneSet, c.paneSetOfPane) << c.number;
        EXPECT_FALSE(panel->m_bPaneSet) << c.number;
        // Both kinds pass the casts above, so this second cast is what tells the 2003 kind from
        // the plain 2005 one.
        EXPECT_EQ(dynamic_cast<Beta1::CColorSetVisualStudio2003*>(pane) != nullptr,
                  c.studio2003Kind)
            << c.number;
        // Selects which colours to expect. Row {9, 3} takes the fixed frame colours and row {9, 0}
        // the system's. Row {6, 1} matches neither branch and is checked by the block for theme 6
        // further down.
        const BOOL luna = c.scheme >= 1 && c.scheme <= 3;
        if (c.studio2003Kind && luna) {
            EXPECT_EQ(panel->m_clrFrameBorder.GetColor(), RGB(113, 111, 100)) << c.number;
            EXPECT_EQ(panel->m_clrButtonSelected.GetColor(), RGB(113, 111, 100)) << c.number;
            EXPECT_FALSE(panel->m_bLunaDrawing);
        } else if (c.scheme == 0) {
            EXPECT_EQ(panel->m_clrFrameBorder.GetColor(), ::GetSysColor(COLOR_3DDKSHADOW));
            EXPECT_EQ(pane->m_clrFrameBorder.GetColor(), ::GetSysColor(COLOR_WINDOWTEXT));
            EXPECT_EQ(pane->m_clrHeaderFace.clrLight.GetColor(), ::GetSysColor(COLOR_BTNFACE));
        }
        // The selected button of a pane set is mixed from system colours under every scheme
        // listed, so this check stands outside the choice by scheme.
        if (c.paneSetOfPane) {
            EXPECT_EQ(pane->m_clrButtonSelected.GetColor(),
                      CUTKColorManager::MixColors(::GetSysColor(COLOR_HIGHLIGHT),
                                                  ::GetSysColor(COLOR_WINDOW), 2))
                << c.number;
        }
        if (c.number == 6 && c.scheme == 1) {
            EXPECT_TRUE(pane->m_bLunaDrawing);
            EXPECT_EQ(pane->m_clrHeaderFace.clrLight.GetColor(), RGB(229, 229, 215));
            EXPECT_EQ(pane->m_clrHeaderFace.clrDark.GetColor(), RGB(244, 241, 231));
            EXPECT_EQ(pane->m_clrButtonHighlight.GetColor(), kWhite);
        }
        if (c.scheme == 3) {
            EXPECT_EQ(pane->m_clrHeaderFace.clrLight.GetColor(), RGB(215, 215, 229));
        }
    }
}

// The system as the global colour manager sees it while a test runs: the button face given by
// the test, the other colours the real ones, and a count of the colour rebuilds (each asks for
// the tree-view border once, as its last step). The real system is back at the end of the scope.
struct CountedSystem {
    // The hooks are plain function pointers and carry no object, so the state they use has to be
    // static. The constructor does not reset the face; the test sets it before each theme.
    static inline COLORREF face = RGB(212, 208, 200);
    static inline int rebuilds = 0;
    static COLORREF Colour(int index)
    {
        return index == COLOR_BTNFACE ? face : ::GetSysColor(index);
    }
    static int Depth() { return 32; }
    static BOOL NoTheme(LPWSTR, LPWSTR) { return FALSE; }
    static BOOL NoBorder(COLORREF*)
    {
        ++rebuilds;
        return FALSE;
    }
    CountedSystem()
    {
        CUTKColorManager::SystemHooks hooks;
        hooks.pfnSysColor = Colour;
        hooks.pfnScreenBitsPerPixel = Depth;
        hooks.pfnThemeName = NoTheme;
        hooks.pfnTreeViewBorderColor = NoBorder;
        GetColorManager()->SetHooks(hooks);
        // Cleared after the hooks are installed, so that counting begins with the calls the test
        // makes itself.
        rebuilds = 0;
    }
    ~CountedSystem()
    {
        GetColorManager()->SetHooks(CUTKColorManager::SystemHooks{});
        // Putting the hooks back does not by itself replace colours already read. Without this
        // rebuild the manager could hand the test's button face to the tests that follow.
        RefreshGlobalColors();
    }
    CountedSystem(const CountedSystem&) = delete;
    CountedSystem& operator=(const CountedSystem&) = delete;
};

TEST(DockingThemes, MadeAndRefreshedFromOneRebuildOfTheGlobalColours)
{
    const CountedSystem system;
    // Declared after the system, so it is destroyed first: the scheme goes back to automatic while
    // the hooks are still installed, and the rebuild from the real system comes last.
    const Scheme scheme(CUTKColorManager::schemeNone);
    for (const int number : {0, 1, 3, 9, 12, 15}) {
        // The previous turn left the green face behind, so both the colour and the count are set
        // again before each theme is built.
        CountedSystem::face = RGB(212, 208, 200);
        CountedSystem::rebuilds = 0;
        // Built without the Theme helper, whose constructor refreshes as well and would add a
        // second rebuild to the count.
        CUTKDockingPanePaintManager* paint = CreateDockingPanePaintTheme(number);
        // Every tab manager and colour set of the theme refreshes while it is built; the colours
        // they start from are read once.
        EXPECT_EQ(CountedSystem::rebuilds, 1) << number;
        // A refresh after a colour change rebuilds once, and every part sees the new colour.
        CountedSystem::face = RGB(10, 120, 30);
        CountedSystem::rebuilds = 0;
        paint->RefreshMetrics();
        EXPECT_EQ(CountedSystem::rebuilds, 1) << number;
        EXPECT_EQ(paint->GetColor(COLOR_BTNFACE), RGB(10, 120, 30)) << number;
        // Shows that the single rebuild comes before the parts copy their colours: the tab colour
        // set of theme 9 already has the new face after the one refresh.
        if (number == 9) {
            EXPECT_EQ(paint->GetPaneTabPaintManager()->GetColorSet()->m_clrHeaderFace.clrLight
                          .GetColor(),
                      RGB(10, 120, 30));
        }
        for (CUTKTabPaintManager* tabs :
             {paint->GetPaneTabPaintManager(), paint->GetPanelTabPaintManager()}) {
            CountedSystem::rebuilds = 0;
            // Refreshed on its own, outside its theme, a tab manager has no enclosing guard and
            // does the one rebuild itself.
            tabs->RefreshMetrics();
            EXPECT_EQ(CountedSystem::rebuilds, 1) << number;
        }
        // The checks above use EXPECT, so a failure does not leave the loop before the theme is
        // released.
        paint->InternalRelease();
    }
    // Outside a refresh every call rebuilds.
    CountedSystem::rebuilds = 0;
    RefreshGlobalColors();
    RefreshGlobalColors();
    EXPECT_EQ(CountedSystem::rebuilds, 2);
    // The outermost guard rebuilds once; inside it neither a refresh nor another guard does.
    {
        // Its constructor does the rebuild, which takes the count from 2 to 3. The refresh and the
        // inner guard find the colours already fresh, and leaving the scope adds nothing, so the
        // count is still 3 afterwards.
        const CUTKGlobalColorsFresh fresh;
        RefreshGlobalColors();
        const CUTKGlobalColorsFresh inner;
    }
    EXPECT_EQ(CountedSystem::rebuilds, 3);
}

TEST(DockingThemes, Office2003FloatingFrameAndSidePanel)
{
    Scheme scheme(CUTKColorManager::schemeLunaOlive);
    Theme theme(2);
    // The frame uses the inactive caption's dark colour whether or not it is active, so one value
    // is expected in both turns of the loop.
    const COLORREF inactiveDark = theme->m_clrNormalCaption.clrDark.GetColor();
    for (BOOL active : {TRUE, FALSE}) {
        Container frame;
        frame.m_type = DockingCaptionOwner::typeMiniFrame;
        frame.m_active = active;
        frame.m_title = L"";
        DrawCanvas canvas(200, 100, kWhite);
        theme->DrawFloatingFrame(canvas.dc(), &frame, CRect(0, 0, 200, 100));
        EXPECT_EQ(canvas.At(0, 50), theme->GetColor(43));
        EXPECT_EQ(canvas.At(1, 50), theme->GetColor(43));
        EXPECT_EQ(canvas.At(2, 50), inactiveDark) << "innermost frame redrawn";
        EXPECT_EQ(canvas.At(2, 2), theme->GetColor(43)) << "its corners kept";
        EXPECT_EQ(canvas.At(197, 97), theme->GetColor(43));
        // The first row under the caption, which starts at row 3 and is font height + 3 thick.
        // With a text height of 13 the font height is 20 and the row is 26.
        const int below = 3 + theme->m_nCaptionFontHeight + 3;
        EXPECT_EQ(canvas.At(3, below), inactiveDark);
        EXPECT_EQ(canvas.At(196, below), inactiveDark);
        EXPECT_EQ(canvas.At(100, below), kWhite) << "nothing drawn inside the frame";
    }
    // A left side panel: filled with the caption's dark colour, framed in index 6, a strip
    // caption height + 2 wide along its left edge.
    Container panel;
    panel.m_type = DockingCaptionOwner::typeSidePanel;
    panel.m_side = 0;
    panel.m_active = FALSE;
    // The strip is computed from the owner alone, so the client rectangle has to be set before the
    // call below. It lies one pixel inside the client for the frame: with a font height of 20 it
    // covers columns 1 to 22.
    panel.m_client.SetRect(0, 0, 120, 200);
    const CRect strip = theme->GetSidePanelCaptionRect(&panel);
    EXPECT_EQ(strip, CRect(1, 1, 1 + theme->m_nCaptionFontHeight + 2, 199));
    DrawCanvas canvas(120, 200, kWhite);
    theme->DrawSidePanel(canvas.dc(), &panel, CRect(0, 0, 120, 200));
    EXPECT_EQ(canvas.At(0, 100), theme->GetColor(6));
    EXPECT_EQ(canvas.At(119, 100), theme->GetColor(6));
    EXPECT_EQ(canvas.At(100, 100), inactiveDark);
    // The right edge of a rectangle is outside it, so this is the first column next to the strip,
    // and it has the panel's fill.
    EXPECT_EQ(canvas.At(strip.right, 100), inactiveDark);
}
