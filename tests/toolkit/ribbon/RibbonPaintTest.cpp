// The ribbon painters: their metrics rules, the trace of a lookup with no creator installed,
// the tab state with the minimised-ribbon rule, the faces drawn from the probe image set
// (office2007_probe.dll, every state and nine-grid region its own colour,
// tests/toolkit/themes/Office2007Probe.h) read back pixel by pixel, and the
// system theme's markup: every template parses and renders, the layers a group draws, the
// quick-access path's numbers, and the metrics it overrides.
#include "tests/toolkit/common/DebugOutputCatcher.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/themes/Office2007Probe.h"
#include "tests/toolkit/themes/ScopedProbeSet.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/common/NonClientMetrics.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/paint/CUTKRibbonSystemTheme.h"
#include "toolkit/ribbon/paint/RibbonMarkupCache.h"
#include "toolkit/ribbon/paint/RibbonMarkupTemplates.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/RibbonPainterSeam.h"

#include <windows.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace office2007probe;
using orvane::test::DrawCanvas;

namespace {

// The colour each canvas starts with in most tests. A pixel that still has it was not painted,
// which is how the tests prove that nothing was drawn.
constexpr COLORREF kPaper = RGB(250, 250, 250);

// What a probe pixel shows: the image it belongs to (of those asked), its state and region.
struct Seen {
    std::string image;  // empty: none of them
    // The start value -1 matches no state a table expects, so a check of the state alone also
    // fails when no image was found.
    int state = -1;
    int region = -1;
};

// Decodes one pixel against the images asked for, in their order, and stops at the first that
// fits. A test therefore names just the images it cares about, and an empty image name means the
// pixel belongs to none of those.
Seen Read(const DrawCanvas& canvas, int x, int y, std::initializer_list<const char*> images)
{
    Seen seen;
    for (const char* image : images) {
        if (DecodeProbe(image, canvas.At(x, y), &seen.state, &seen.region)) {
            seen.image = image;
            return seen;
        }
    }
    // The decoder writes through the pointers it is given, so the state is put back before a miss
    // is reported.
    seen.state = -1;
    return seen;
}

// A theme and a ribbon painter of either kind over it, refreshed.
template <class Painter>
class PainterOn {
public:
    // The order matters: the painter takes some of its metrics from the theme, such as the text
    // height, so the theme is refreshed before the painter is made and refreshed.
    PainterOn() : theme(CUTKPaintManager::CreateTheme(utkThemeDefault))
    {
        theme->RefreshMetrics();
        painter = new Painter(theme);
        painter->RefreshMetrics();
    }
    ~PainterOn()
    {
        // The painter was built on the theme, so it is released first.
        painter->InternalRelease();
        theme->InternalRelease();
    }
    // The destructor releases both objects; a copy would release them a second time.
    PainterOn(const PainterOn&) = delete;
    PainterOn& operator=(const PainterOn&) = delete;

    // Both are open to the tests, which change the theme's fields and then refresh the painter by
    // hand.
    CUTKPaintManager* theme;
    Painter* painter;
};

// A control whose popup state the test sets.
class TestControl : public CUTKControl {
public:
    // Lets a test show a control as open without opening a popup.
    BOOL IsPopupOpen() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

// Returns a new control that the caller owns; the tests put it straight into a unique_ptr.
// Selected and pressed are ints and not flags, because some states depend on values above 1.
TestControl* MakeControl(CRect rc, int selected = 0, int pressed = 0, BOOL open = FALSE)
{
    auto* control = new TestControl();
    control->SetRect(rc);
    control->m_selected = selected;
    control->m_pressed = pressed;
    control->m_bOpen = open;
    return control;
}

// ---- metrics

TEST(RibbonPaintMetrics, GroupCaptionAndTabHeightRules)
{
    // The sign of a font height is ignored. The cases fit one rule: take the larger of the two
    // sizes, give 17 up to size 12, and above that one and a half times the size, cut down. So 13
    // gives 19, 20 gives 30 and 30 gives 45, while a theme font of 0 or 11 changes nothing.
    struct Case {
        int menuFont;
        int themeFont;
        int caption;
    };
    for (const Case c : {Case{-11, 0, 17}, Case{20, 0, 30}, Case{-20, 0, 30}, Case{-13, 0, 19},
                         Case{-12, 0, 17}, Case{-11, 20, 30}, Case{-11, 12, 17},
                         Case{-30, 11, 45}}) {
        EXPECT_EQ(CUTKRibbonPaintManager::GroupCaptionHeightFor(c.menuFont, c.themeFont),
                  c.caption)
            << c.menuFont << " " << c.themeFont;
    }
    struct Tab {
        int edit;
        int tabs;
    };
    // Up to an edit height of 22 the tabs are 23 high; above it they are the edit height plus 2,
    // so the step from 22 to 23 moves the tabs from 23 to 25.
    for (const Tab t : {Tab{0, 23}, Tab{22, 23}, Tab{23, 25}, Tab{24, 26}, Tab{40, 42}}) {
        EXPECT_EQ(CUTKRibbonPaintManager::TabsHeightFor(t.edit), t.tabs) << t.edit;
    }
}

TEST(RibbonPaintMetrics, RefreshFollowsTheThemeAndTheSystem)
{
    PainterOn<CUTKRibbonPaintManager> on;
    const NonClientMetrics metrics;
    // Wine's menu font is 11 pixels high: 17 for the group captions.
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, -11);
    EXPECT_EQ(on.painter->GetGroupCaptionHeight(), 17);
    // The caption follows the system's caption height plus one pixel but does not fall under 18.
    EXPECT_EQ(on.painter->GetCaptionHeight(),
              std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, 18));
    struct Case {
        int textHeight;
        int fontHeight;
        int tabs;
        int caption;
    };
    // With text height 24 the edit height is 24 and the tabs 24 + 2 = 26. With 0 or 22 the edit
    // height is 22 and the tabs stay at 23. The font height acts on the group caption alone: 20
    // makes it 30, 12 leaves it at 17.
    for (const Case c : {Case{0, 0, 23, 17}, Case{24, 0, 26, 17}, Case{22, 20, 23, 30},
                         Case{30, 12, 32, 17}}) {
        // The values are written straight into the theme and only the painter is refreshed, so
        // what changes afterwards comes from these two fields.
        on.theme->m_nTextHeight = c.textHeight;
        on.theme->m_nFontHeight = c.fontHeight;
        on.painter->RefreshMetrics();
        EXPECT_EQ(on.painter->GetTabsHeight(), c.tabs) << c.textHeight;
        EXPECT_EQ(on.painter->GetGroupCaptionHeight(), c.caption) << c.fontHeight;
        EXPECT_EQ(on.painter->GetEditHeight(), std::max(c.textHeight, 22));
    }
    // The ribbon font is the theme's regular font.
    LOGFONT mine = {};
    LOGFONT theirs = {};
    // GetLogFont returns 0 when it fails, and both structures start zeroed; without these two
    // asserts, two failed calls would compare as equal fonts.
    ASSERT_NE(on.painter->GetRibbonFont()->GetLogFont(&mine), 0);
    ASSERT_NE(on.theme->m_fontRegular.GetLogFont(&theirs), 0);
    EXPECT_EQ(mine.lfHeight, theirs.lfHeight);
    EXPECT_STREQ(mine.lfFaceName, theirs.lfFaceName);
}

TEST(RibbonPaintMetrics, ThemesMakeTheirPainterOfTheRightKindOnce)
{
    // Which kind of painter a theme should make, with or without an image set. The default, native
    // XP and Office 2003 themes are tried without a set, the two image themes in both situations.
    struct Case {
        int theme;
        bool imageSet;
        bool system;
    };
    // Themes 5 and 6 draw the ribbon from the images when the program carries a set, in
    // system colours from markup when it carries none.
    for (const Case c : {Case{utkThemeDefault, false, true}, Case{utkThemeNativeXP, false, true},
                         Case{utkThemeOffice2003, false, true},
                         Case{utkThemeOffice2007, true, false},
                         Case{utkThemeOffice2007, false, true}, Case{utkThemeRibbon, true, false},
                         Case{utkThemeRibbon, false, true}}) {
        // Held by a pointer because a set is wanted in some cases only. It lives until the end of
        // the pass, so it is still there while the theme and its painter are used and released.
        std::unique_ptr<ScopedProbeSet> probe;
        if (c.imageSet) {
            probe = std::make_unique<ScopedProbeSet>(nullptr, ScopedProbeSet::kNoModule);
        }
        CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(c.theme);
        theme->RefreshMetrics();
        CUTKRibbonPaintManager* painter = CUTKRibbonPaintManager::FromTheme(theme);
        ASSERT_NE(painter, nullptr) << c.theme;
        // The plain painter is the base class, so the cast tells the two kinds apart: it succeeds
        // for the system theme's painter alone.
        EXPECT_EQ(dynamic_cast<CUTKRibbonSystemTheme*>(painter) != nullptr, c.system) << c.theme;
        // A second lookup must give the same object, which shows that the theme keeps its painter
        // and does not make one for each call.
        EXPECT_EQ(CUTKRibbonPaintManager::FromTheme(theme), painter);
        EXPECT_EQ(painter->GetPaintManager(), theme);
        // Refreshed once made.
        EXPECT_EQ(painter->GetTabsHeight(), 23);
        // The painter came from the lookup and is not released here; the test gives up just the
        // theme it created.
        theme->InternalRelease();
    }
    // A lookup with no theme is allowed and finds nothing.
    EXPECT_EQ(CUTKRibbonPaintManager::FromTheme(nullptr), nullptr);
}

TEST(RibbonPaintMetrics, ALookupWithoutTheCreatorSaysSoInTheTrace)
{
    constexpr const wchar_t* kTraced = L"creator is not installed";
    // The creator is one setting for the whole process. It is remembered here and put back at the
    // end, because other tests look up painters through it.
    const UTKRibbonPainterCreator installed = UTKGetRibbonPainterCreator();
    ASSERT_NE(installed, nullptr);
    struct Case {
        bool creator;
        bool traced;
    };
    // The first case shows that a normal lookup leaves no such trace, the second that the message
    // appears once the creator is gone.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        UTKSetRibbonPainterCreator(c.creator ? installed : nullptr);
        CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(utkThemeDefault);
        orvane::test::DebugOutputCatcher trace;
        // Clearing right before the lookup keeps output from creating the theme out of the result.
        orvane::test::DebugOutputCatcher::Clear();
        IUTKRibbonPartPainter* painter = RibbonPopupPainter::ForTheme(theme);
        EXPECT_EQ(trace.Contains(kTraced), c.traced) << c.creator;
        // Without a creator the theme has no ribbon painter and the parts draw their own way.
        EXPECT_EQ(painter != nullptr, c.creator);
        theme->InternalRelease();
    }
    // No fatal check stands between changing the creator and this line, so a failed expectation
    // still gets here and later tests find the creator installed.
    UTKSetRibbonPainterCreator(installed);
}

TEST(RibbonPaintMetrics, StyleKeysOfTheImageSetAndTheSystemThemesOwn)
{
    // A null style takes the set's default, the other one switches the flat frame on. The
    // remaining keys are expected to read the same in both.
    for (LPCWSTR style : {static_cast<LPCWSTR>(nullptr), kFlatStyle}) {
        ScopedProbeSet set(style);
        ASSERT_TRUE(set.found);
        const BOOL flat = style != nullptr;
        {
            PainterOn<CUTKRibbonPaintManager> on;
            CUTKRibbonPaintManager* p = on.painter;
            EXPECT_EQ(p->GetGroupSpacing(), kGroupSpacing);
            EXPECT_EQ(p->IsFlatFrame(), flat);
            EXPECT_EQ(p->GetFileButtonMargin(), CRect(kFileButtonMargin));
            EXPECT_EQ(p->m_clrRibbonFace, ProbeKeyColor("RIBBON", "RIBBONFACE"));
            EXPECT_EQ(p->m_clrRibbonInactiveFace, ProbeKeyColor("RIBBON", "RIBBONINACTIVEFACE"));
            EXPECT_EQ(p->m_clrGroupCaptionText, ProbeKeyColor("RIBBON", "GROUPCAPTIONTEXT"));
            EXPECT_EQ(p->m_clrFileButtonText, ProbeKeyColor("RIBBON", "FILEBUTTONTEXT"));
            EXPECT_EQ(p->m_clrMinimizedFrameEdgeShadow,
                      ProbeKeyColor("RIBBON", "MINIMIZEDFRAMEEDGESHADOW"));
            EXPECT_EQ(p->m_clrRecentFileListEdgeHighLight,
                      ProbeKeyColor("RIBBON", "RECENTFILELISTEDGEHIGHLIGHT"));
            CUTKTabPaintManager::CColorSet* colors = p->GetTabPaintManager()->GetColorSet();
            // A highlighted tab shares the normal text colour, and the selected tab alone has a
            // key of its own.
            EXPECT_EQ(static_cast<COLORREF>(colors->m_clrButtonText),
                      ProbeKeyColor("RIBBON", "TABNORMALTEXT"));
            EXPECT_EQ(static_cast<COLORREF>(colors->m_clrHighlightText),
                      ProbeKeyColor("RIBBON", "TABNORMALTEXT"));
            EXPECT_EQ(static_cast<COLORREF>(colors->m_clrSelectedText),
                      ProbeKeyColor("RIBBON", "TABSELECTEDTEXT"));
        }
        {
            // Whatever the set says: spacing 2, no flat frame, system colours.
            PainterOn<CUTKRibbonSystemTheme> on;
            // The same set is still loaded in this block, so these values show that the system
            // painter does not take them from it.
            EXPECT_EQ(on.painter->GetGroupSpacing(), 2);
            EXPECT_FALSE(on.painter->IsFlatFrame());
            EXPECT_EQ(on.painter->m_clrRibbonFace, ::GetSysColor(COLOR_BTNFACE));
            EXPECT_EQ(on.painter->m_clrGroupCaptionText, ::GetSysColor(COLOR_BTNTEXT));
            EXPECT_EQ(on.painter->m_clrMinimizedFrameEdgeShadow, ::GetSysColor(COLOR_BTNSHADOW));
            CUTKTabPaintManager::CColorSet* colors =
                on.painter->GetTabPaintManager()->GetColorSet();
            EXPECT_EQ(static_cast<COLORREF>(colors->m_clrSelectedText),
                      ::GetSysColor(COLOR_BTNTEXT));
        }
    }
}

TEST(RibbonPaintMetrics, WithoutStyleTextColoursStayUnsetAndSpacingDefaults)
{
    // The program's own module holds no style text.
    GetOffice2007Images()->SetResourceModule(AfxGetInstanceHandle(), nullptr, FALSE);
    // The painter is made after the module has been switched, because it reads the style while its
    // metrics are refreshed.
    PainterOn<CUTKRibbonPaintManager> on;
    // CLR_NONE is the "no colour" value, -1 as a COLORREF. A painter without style text keeps it
    // in its colour fields, so drawing code has to test for it before filling.
    EXPECT_EQ(on.painter->m_clrRibbonFace, CLR_NONE);
    EXPECT_EQ(on.painter->m_clrGroupCaptionText, CLR_NONE);
    EXPECT_EQ(on.painter->GetGroupSpacing(), 2);
    EXPECT_FALSE(on.painter->IsFlatFrame());
    EXPECT_EQ(on.painter->GetFileButtonMargin(), CRect(0, 0, 0, 0));
    // A colour -1 is never handed to GDI: the fills leave the canvas as it was.
    DrawCanvas canvas(20, 20, kPaper);
    std::unique_ptr<TestControl> control(MakeControl(CRect(0, 0, 20, 20)));
    // The face is asked for with no image and no colour behind it. The pixel in the middle must
    // still be paper, as a fill with -1 would have changed it.
    on.painter->DrawSystemButtonFace(canvas.dc(), control.get(), CRect(0, 0, 20, 20), FALSE);
    EXPECT_EQ(canvas.At(10, 10), kPaper);
}

TEST(RibbonPaintMetrics, TabStripSettings)
{
    PainterOn<CUTKRibbonPaintManager> on;
    CUTKTabPaintManager* tabs = on.painter->GetTabPaintManager();
    ASSERT_NE(tabs, nullptr);
    // The casts prove that the strip uses the ribbon's own appearance and colour sets, not sets of
    // the tab manager that happen to have similar values.
    EXPECT_NE(dynamic_cast<CUTKRibbonPaintManager::CRibbonAppearanceSet*>(tabs->GetAppearanceSet()),
              nullptr);
    EXPECT_NE(dynamic_cast<CUTKRibbonPaintManager::CRibbonColorSet*>(tabs->GetColorSet()),
              nullptr);
    EXPECT_EQ(tabs->GetLayout(), CUTKTabPaintManager::layoutSizeToFit);
    EXPECT_TRUE(tabs->m_bHotTracking);
    EXPECT_FALSE(tabs->m_bFillBackground);
    EXPECT_FALSE(tabs->m_bStaticFrame);
    EXPECT_EQ(tabs->m_nClientFrame, 1);
    EXPECT_TRUE(tabs->m_bStripPrefix);
    // A squeezed tab's caption ends in an ellipsis (the tab tests read it from the screen).
    EXPECT_TRUE(tabs->m_bDrawTextEndEllipsis);
    EXPECT_FALSE(tabs->m_bDrawFocusRect);
    EXPECT_FALSE(tabs->m_bClipHeader);
    EXPECT_EQ(tabs->m_rcItemMargin, CRect(0, 2, 0, 2));
    EXPECT_EQ(tabs->m_rcButtonMargin, CRect(4, 0, 4, 0));
    EXPECT_EQ(tabs->m_nExtraLength, 21);
    EXPECT_EQ(tabs->GetAppearanceSet()->GetHeaderMargin(), CRect(0, 1, 0, 0));
    // The header is one pixel higher than the tabs, the same pixel the header margin has at its
    // top: 23 for the tabs gives 24.
    EXPECT_EQ(tabs->GetAppearanceSet()->GetHeaderHeight(nullptr), on.painter->GetTabsHeight() + 1);
}

// ---- the tab state

TEST(RibbonPaintTabs, StateWithTheMinimisedRibbonRule)
{
    // Six inputs in the order ResolveTabState takes them, then the three results.
    struct Row {
        BOOL selected, hot, managerFocus, minimized, popupOpen, controlHot;
        BOOL isSelected, isFocused, isHighlighted;
    };
    // On a ribbon that is not minimised the tab's own flags pass through, and focus counts for the
    // selected tab alone. With the popup open the tab is shown as plainly selected, whatever is
    // hot. With the popup closed it is not selected, and it is highlighted when it is hot itself
    // or when the strip is hot and the manager had the focus.
    const Row rows[] = {
        {1, 0, 1, 0, 0, 0, 1, 1, 0},  // selected in a focused strip
        {1, 1, 0, 0, 0, 0, 1, 0, 1},  // selected and hot
        {0, 1, 1, 0, 0, 0, 0, 0, 1},  // another tab hot
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 0, 1, 1, 1, 0, 1, 0, 0},  // minimised, its popup open: selected only
        {1, 1, 1, 1, 1, 1, 1, 0, 0},
        {1, 0, 1, 1, 0, 0, 0, 0, 0},  // minimised, popup closed: not selected
        {1, 1, 0, 1, 0, 0, 0, 0, 1},  //   but highlighted while hot
        {1, 0, 1, 1, 0, 1, 0, 0, 1},  //   or while the strip is hot and it was focused
        {1, 0, 0, 1, 0, 1, 0, 0, 0},  //   (not when it was not focused)
        {0, 1, 0, 1, 0, 0, 0, 0, 1},  // another tab of a minimised ribbon
    };
    for (const Row& r : rows) {
        const RibbonTabState s = CUTKRibbonPaintManager::ResolveTabState(
            r.selected, r.hot, r.managerFocus, r.minimized, r.popupOpen, r.controlHot);
        // The pointer difference is the row's index, which names the failing row.
        EXPECT_EQ(s.selected, r.isSelected) << &r - rows;
        EXPECT_EQ(s.focused, r.isFocused) << &r - rows;
        EXPECT_EQ(s.highlighted, r.isHighlighted) << &r - rows;
    }
}

TEST(RibbonPaintTabs, ContextColourNames)
{
    // Seven colours sit at 1 to 7. Index 0 means no context, and 8 is one past the last, so both
    // give an empty name.
    const wchar_t* const names[] = {L"", L"BLUE", L"YELLOW", L"GREEN", L"RED",
                                    L"PURPLE", L"CYAN", L"ORANGE", L""};
    for (int c = 0; c <= 8; ++c) {
        EXPECT_STREQ(CUTKRibbonPaintManager::GetContextTabColorName(c), names[c]);
    }
    // Numbers below the range are answered with an empty name too, not with a null pointer.
    EXPECT_STREQ(CUTKRibbonPaintManager::GetContextTabColorName(-1), L"");
    EXPECT_STREQ(CUTKRibbonPaintManager::ContextImageName(L"CONTEXTTAB%sHEADER", 4),
                 L"CONTEXTTABREDHEADER");
}

// One row of the tab face table: the state given, and the image and state read at the centre
// of the tab (an empty image: nothing drawn).
struct TabRow {
    // The colour number of a contextual tab, 0 for an ordinary one; it chooses the image as
    // GetContextTabColorName does.
    int context;
    BOOL selected, focused, highlighted, pressed;
    const char* image;
    int state;
};

// Draws each row on a canvas of its own and reads the middle pixel, so nothing left by an earlier
// row can pass for a face. Region is checked along with image and state, since the middle of a
// stretched image must come from its centre part.
void CheckTabRows(CUTKRibbonPaintManager* painter, const TabRow* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const TabRow& r = rows[i];
        DrawCanvas canvas(40, 24, kPaper);
        RibbonTabState state;
        state.selected = r.selected;
        state.focused = r.focused;
        state.highlighted = r.highlighted;
        // Pressed is passed beside the state because ResolveTabState does not produce it.
        painter->DrawTabFace(canvas.dc(), CRect(0, 0, 40, 24), r.context, state, r.pressed);
        // The list holds each image the tables can expect, so a face taken from the wrong one of
        // them is reported by its name.
        const Seen seen = Read(canvas, 20, 12,
                               {"RIBBONTAB", "CONTEXTTABBLUE", "CONTEXTTABRED", kTallTabResource});
        // With nothing expected the pixel must be paper. The row ends here, because the
        // comparisons below would build a string from a null pointer.
        if (r.image == nullptr) {
            EXPECT_EQ(canvas.At(20, 12), kPaper) << "row " << i;
            continue;
        }
        EXPECT_EQ(seen.image, r.image) << "row " << i;
        EXPECT_EQ(seen.state, r.state) << "row " << i;
        EXPECT_EQ(seen.region, kCentre) << "row " << i;
    }
}

TEST(RibbonPaintTabs, TabFacesOverTheProbeSet)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    // Focus wins over hot for the selected tab (state 5 either way); without focus, hot gives 4
    // and plain gives 3. Pressed needs the highlight: with it the state is 2, alone it draws
    // nothing. The contextual image has fewer states, so selected with or without hot is 1 in both
    // cases.
    const TabRow rows[] = {
        {0, 1, 1, 0, 0, "RIBBONTAB", 5},
        {0, 1, 1, 1, 0, "RIBBONTAB", 5},
        {0, 1, 0, 1, 0, "RIBBONTAB", 4},
        {0, 1, 0, 0, 0, "RIBBONTAB", 3},
        {0, 0, 0, 1, 1, "RIBBONTAB", 2},
        {0, 0, 0, 1, 0, "RIBBONTAB", 1},
        {0, 0, 0, 0, 1, nullptr, 0},
        {0, 0, 0, 0, 0, nullptr, 0},
        // A contextual tab image under 70 pixels: 3 states.
        {1, 1, 1, 0, 0, "CONTEXTTABBLUE", 2},
        {1, 1, 0, 1, 0, "CONTEXTTABBLUE", 1},
        {4, 1, 0, 0, 0, "CONTEXTTABRED", 1},
        {4, 0, 0, 1, 0, "CONTEXTTABRED", 0},
        {4, 0, 0, 0, 1, nullptr, 0},
    };
    CheckTabRows(on.painter, rows, std::size(rows));
}

TEST(RibbonPaintTabs, ContextTab70PixelsHighIsFiveStates)
{
    ScopedProbeSet set(kTallTabStyle);
    // Without this style the tall image is not in use and the rows for colour 7 would fail for a
    // reason that has nothing to do with the painter.
    ASSERT_TRUE(set.found);
    PainterOn<CUTKRibbonPaintManager> on;
    // A focused or hot selected tab borrows state 5 of the ordinary tab image. The tall image
    // supplies the plain selected state 3 and the hot state 1.
    const TabRow rows[] = {
        {7, 1, 1, 0, 0, "RIBBONTAB", 5},
        {7, 1, 0, 1, 0, "RIBBONTAB", 5},
        {7, 1, 0, 0, 0, kTallTabResource, 3},
        {7, 0, 0, 1, 0, kTallTabResource, 1},
        {7, 0, 0, 0, 0, nullptr, 0},
        // The other colours keep their 22-pixel images.
        {1, 1, 0, 0, 0, "CONTEXTTABBLUE", 1},
    };
    CheckTabRows(on.painter, rows, std::size(rows));
}

TEST(RibbonPaintTabs, MinimisedRibbonSelectedTabOverTheProbeSet)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    struct Row {
        BOOL popupOpen, hot, controlHot;
        const char* image;
        int state;
    };
    // These rows join the two steps tested apart above: the rule for a minimised ribbon resolves
    // the state, and the face is drawn from it. With the popup closed and the tab or strip hot,
    // the selected tab looks like any hot tab, state 1; with the popup open it stays at 3.
    for (const Row r : {Row{TRUE, FALSE, FALSE, "RIBBONTAB", 3},
                        Row{TRUE, TRUE, TRUE, "RIBBONTAB", 3},
                        Row{FALSE, FALSE, FALSE, nullptr, 0},
                        Row{FALSE, TRUE, FALSE, "RIBBONTAB", 1},
                        Row{FALSE, FALSE, TRUE, "RIBBONTAB", 1}}) {
        // Selected, manager focus and minimised are fixed at TRUE, which leaves the popup and the
        // two hot flags to vary.
        const RibbonTabState state =
            CUTKRibbonPaintManager::ResolveTabState(TRUE, r.hot, TRUE, TRUE, r.popupOpen,
                                                    r.controlHot);
        DrawCanvas canvas(40, 24, kPaper);
        on.painter->DrawTabFace(canvas.dc(), CRect(0, 0, 40, 24), 0, state, FALSE);
        const Seen seen = Read(canvas, 20, 12, {"RIBBONTAB"});
        if (r.image == nullptr) {
            EXPECT_EQ(canvas.At(20, 12), kPaper);
        } else {
            EXPECT_EQ(seen.state, r.state) << r.popupOpen << r.hot << r.controlHot;
        }
    }
}

// ---- groups and buttons

TEST(RibbonPaintGroups, GroupFacesOverTheProbeSet)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    const int cap = on.painter->GetGroupCaptionHeight();
    // The caption is asserted first, because the place where the caption band is read below is
    // worked out from it.
    ASSERT_EQ(cap, 17);
    const CRect group(0, 0, 60, 90);
    struct Row {
        int context;
        BOOL highlighted;
        const char* client;
        const char* caption;
    };
    for (const Row r : {Row{0, FALSE, "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION"},
                        Row{0, TRUE, "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION"},
                        // The colour's own group client covers the caption band too.
                        Row{1, FALSE, "CONTEXTTABBLUEGROUPCLIENT", "CONTEXTTABBLUEGROUPCLIENT"},
                        Row{6, TRUE, "CONTEXTTABCYANGROUPCLIENT", "CONTEXTTABCYANGROUPCLIENT"}}) {
        SCOPED_TRACE(r.client);
        // The canvas is 4 pixels wider than the group, as the separator reaches past the group's
        // right edge at 60.
        DrawCanvas canvas(64, 90, kPaper);
        on.painter->DrawGroupFace(canvas.dc(), group, r.context, r.highlighted);
        const Seen client = Read(canvas, 30, 30, {r.client});
        // For an ordinary group the client and the caption are two images, each showing its own
        // centre. For a contextual group the same image is read at both places.
        EXPECT_EQ(client.image, r.client);
        EXPECT_EQ(client.state, r.highlighted ? 1 : 0);
        EXPECT_EQ(client.region, kCentre);
        // Row 90 - 8 = 82 lies well inside the caption band, which takes the lowest 17 rows above
        // the group's edge.
        const Seen caption = Read(canvas, 30, 90 - cap / 2, {r.caption});
        EXPECT_EQ(caption.image, r.caption);
        EXPECT_EQ(caption.state, r.highlighted ? 1 : 0);
        EXPECT_EQ(caption.region, kCentre);
        // The separator from r - 1 to r + 2.
        EXPECT_EQ(Read(canvas, 60, 40, {"RIBBONGROUPSEPARATOR"}).image, "RIBBONGROUPSEPARATOR");
        // The separator covers 59 to 61, so 60 shows it and 58 must not.
        EXPECT_EQ(Read(canvas, 58, 40, {"RIBBONGROUPSEPARATOR"}).image, "");
    }
}

TEST(RibbonPaintGroups, OptionQuickAccessAndScrollButtonStates)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    // One control state and the image state each of the three kinds of button should show for it.
    struct Row {
        int selected, pressed;
        BOOL open;
        int option, quick, scroll;
    };
    // The kinds weigh the flags differently. The option and scroll buttons show 2 when pressed,
    // even without being selected, and take no notice of an open popup. The quick-access buttons
    // show 2 when their popup is open and take no notice of pressed.
    for (const Row r : {Row{0, 0, FALSE, 0, 0, 0}, Row{1, 0, FALSE, 1, 1, 1},
                        Row{1, 1, FALSE, 2, 1, 2}, Row{0, 1, FALSE, 2, 0, 2},
                        Row{0, 0, TRUE, 0, 2, 0}, Row{1, 0, TRUE, 1, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << r.selected << r.pressed << r.open);
        {
            std::unique_ptr<TestControl> c(
                MakeControl(CRect(0, 0, 15, 14), r.selected, r.pressed, r.open));
            DrawCanvas canvas(15, 14, kPaper);
            EXPECT_EQ(on.painter->DrawGroupOptionButton(canvas.dc(), c.get(), TRUE),
                      CSize(15, 14));
            EXPECT_EQ(Read(canvas, 7, 7, {"RIBBONOPTIONBUTTON"}).state, r.option);
        }
        {
            std::unique_ptr<TestControl> c(
                MakeControl(CRect(0, 0, 13, 22), r.selected, r.pressed, r.open));
            DrawCanvas canvas(13, 22, kPaper);
            // Both quick-access faces go onto the same canvas one after the other. The second must
            // cover the first, as its image is what the second read has to find.
            on.painter->DrawQuickAccessButton(canvas.dc(), c.get());
            EXPECT_EQ(Read(canvas, 6, 11, {"RIBBONQUICKACCESSBUTTON"}).state, r.quick);
            on.painter->DrawQuickAccessMoreButton(canvas.dc(), c.get());
            EXPECT_EQ(Read(canvas, 6, 11, {"RIBBONQUICKACCESSMORE"}).state, r.quick);
        }
        for (BOOL left : {TRUE, FALSE}) {
            std::unique_ptr<TestControl> c(
                MakeControl(CRect(0, 0, 12, 40), r.selected, r.pressed, r.open));
            DrawCanvas canvas(12, 40, kPaper);
            on.painter->DrawGroupsScrollButton(canvas.dc(), c.get(), left);
            const char* face = left ? "RIBBONGROUPSSCROLLLEFT" : "RIBBONGROUPSSCROLLRIGHT";
            const char* glyph =
                left ? "RIBBONGROUPSSCROLLLEFTGLYPH" : "RIBBONGROUPSSCROLLRIGHTGLYPH";
            // Read near the upper left corner, away from the glyph, so it is the face that shows.
            EXPECT_EQ(Read(canvas, 1, 3, {face}).state, r.scroll);
            // The glyph at its own size (5 x 9), centred.
            EXPECT_EQ(Read(canvas, 6, 20, {glyph}).state, r.scroll);
            // Centring 5 x 9 in 12 x 40 puts the glyph's first pixel at (12 - 5) / 2 = 3 and (40 -
            // 9) / 2 = 15. Column 2 is just outside it.
            EXPECT_EQ(Read(canvas, 3, 15, {glyph}).image, glyph);
            EXPECT_EQ(Read(canvas, 2, 20, {glyph}).image, "");
        }
    }
}

TEST(RibbonPaintGroups, GroupPopupButtonFaceAndSize)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    struct Row {
        int selected;
        BOOL open;
        int context;
        const char* image;
        int state;
    };
    // An open popup gives state 2 even though the control is selected too. A context number swaps
    // in that colour's image, here 3 for green, with the states unchanged.
    for (const Row r : {Row{0, FALSE, 0, "RIBBONGROUPBUTTON", 0},
                        Row{1, FALSE, 0, "RIBBONGROUPBUTTON", 1},
                        Row{1, TRUE, 0, "RIBBONGROUPBUTTON", 2},
                        Row{1, FALSE, 3, "CONTEXTTABGREENGROUPBUTTON", 1}}) {
        std::unique_ptr<TestControl> c(MakeControl(CRect(0, 0, 42, 66), r.selected, 0, r.open));
        c->SetCaption(L"Paste");
        DrawCanvas canvas(42, 66, kPaper);
        const CSize size =
            on.painter->DrawGroupPopupButtonFace(canvas.dc(), c.get(), TRUE, TRUE, r.context);
        // The height is three edit rows, 3 x 22 = 66, which is also the height of the control. The
        // width has only a lower limit here, because it may grow with the caption text.
        EXPECT_EQ(size.cy, 3 * on.painter->GetEditHeight());
        EXPECT_GE(size.cx, 42);
        const Seen seen = Read(canvas, 4, 30, {r.image});
        EXPECT_EQ(seen.image, r.image);
        EXPECT_EQ(seen.state, r.state);
    }
}

TEST(RibbonPaintGroups, SystemButtonImageByWidthAndTheOffsetOfANegativeTop)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    // Where the button lies, its state, and the image with its first row on the canvas. The first
    // row is what reveals the size and the centring.
    struct Row {
        CRect rc;
        int selected;
        BOOL open;
        const char* image;
        int state;
        int firstRow;  // the image's first row on the canvas (at its own size, centred)
    };
    // The larger image is used when both sides exceed 54; 54 x 60 and 55 x 54 still take the
    // smaller one. The first rows follow from centring: the smaller image starts at 8 in a height
    // of 54 and at 11 in 60, which fits a height of 38, and the larger one starts at (55 - 52) / 2
    // = 1.
    for (const Row r :
         {Row{CRect(0, 0, 54, 54), 0, FALSE, "FRAMESYSTEMBUTTON", 0, 8},
          Row{CRect(0, 0, 54, 60), 1, FALSE, "FRAMESYSTEMBUTTON", 1, 11},
          Row{CRect(0, 0, 55, 55), 0, TRUE, "FRAMESYSTEMBUTTON52", 2, 1},
          Row{CRect(0, 0, 55, 54), 0, FALSE, "FRAMESYSTEMBUTTON", 0, 8},
          // A top of -3: drawn in the bar, everything centred 3 pixels up from there.
          Row{CRect(0, -3, 54, 51), 0, FALSE, "FRAMESYSTEMBUTTON", 0, 5}}) {
        SCOPED_TRACE(r.image);
        std::unique_ptr<TestControl> c(MakeControl(r.rc, r.selected, 0, r.open));
        DrawCanvas canvas(60, 60, kPaper);
        on.painter->DrawSystemButtonFace(canvas.dc(), c.get(), r.rc, TRUE);
        const int x = (r.rc.left + r.rc.right) / 2;
        // The pixel above must still be paper. Together with the hit one row lower this fixes the
        // image's top edge exactly.
        EXPECT_EQ(canvas.At(x, r.firstRow - 1), kPaper);
        const Seen seen = Read(canvas, x, r.firstRow, {r.image});
        EXPECT_EQ(seen.image, r.image);
        EXPECT_EQ(seen.state, r.state);
    }
}

TEST(RibbonPaintGroups, FileButtonStates)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    // The three passes are idle, selected, and selected with the popup open, and the state drawn
    // equals the loop number.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<TestControl> c(MakeControl(CRect(0, 0, 56, 22), i >= 1, 0, i == 2));
        c->SetStyle(CUTKPaintManager::kButtonIcon);
        DrawCanvas canvas(56, 22, kPaper);
        on.painter->DrawSystemButtonFace(canvas.dc(), c.get(), CRect(0, 0, 56, 22), FALSE);
        const Seen seen = Read(canvas, 28, 11, {"FILEBUTTON"});
        EXPECT_EQ(seen.state, i);
        EXPECT_EQ(seen.region, kCentre);
    }
}

// A group as the controls see it, joined or not.
class TestGroup : public IUTKControlGroup {
public:
    // Whether the buttons are joined is all the tests vary; the group reports itself visible in
    // each case.
    explicit TestGroup(BOOL joined) : m_joined(joined) {}
    BOOL IsControlsGrouping() const override { return m_joined; }
    BOOL IsGroupVisible() const override { return TRUE; }

private:
    BOOL m_joined;
};

// A strip of buttons of one group: the place of each decides the segment.
class Strip {
public:
    // Each entry adds one button 22 pixels wide, placed right after the one before it. TRUE starts
    // a new run within the strip, and joined FALSE makes the same strip one of separate buttons.
    explicit Strip(std::initializer_list<BOOL> beginGroups, BOOL joined = TRUE)
        : m_group(joined)
    {
        int x = 0;
        for (BOOL begin : beginGroups) {
            CUTKControl* control = m_controls.Add(CUTKPaintManager::kControlButton, 100 + x);
            control->SetBeginGroup(begin);
            control->SetRect(CRect(x, 0, x + 22, 22));
            control->SetControlGroup(&m_group);
            x += 22;
        }
    }
    ~Strip()
    {
        // Each control holds a plain pointer to the group, which is a member of this object, so
        // the pointers are cleared before the strip goes away.
        for (int i = 0; i < Count(); ++i) {
            At(i)->SetControlGroup(nullptr);
        }
    }
    // The controls point at this object's own group, and a copy's controls would still point at
    // the original's.
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;
    CUTKControl* At(int i) const { return m_controls.GetAt(i); }
    int Count() const { return m_controls.GetCount(); }

private:
    TestGroup m_group;
    CUTKControls m_controls;
};

TEST(RibbonPaintGroups, GroupedButtonSegmentsAndStates)
{
    ScopedProbeSet set;
    PainterOn<CUTKRibbonPaintManager> on;
    // The flags make a run of three and a run of two. A button is the left end when it begins a
    // run, the right end when the next one begins another or there is none, and the centre
    // otherwise.
    Strip strip({TRUE, FALSE, FALSE, TRUE, FALSE});
    const char* expected[] = {"TOOLBARBUTTONSSPECIALLEFT", "TOOLBARBUTTONSSPECIALCENTER",
                              "TOOLBARBUTTONSSPECIALRIGHT", "TOOLBARBUTTONSSPECIALLEFT",
                              "TOOLBARBUTTONSSPECIALRIGHT"};
    for (int i = 0; i < strip.Count(); ++i) {
        // Wide enough for the whole strip, since each button draws at its own offset; the middle
        // of button i is at 22 * i + 11.
        DrawCanvas canvas(22 * strip.Count(), 22, kPaper);
        EXPECT_TRUE(on.painter->DrawGroupedButtonFace(canvas.dc(), strip.At(i)));
        EXPECT_EQ(Read(canvas, 22 * i + 11, 11, {expected[i]}).image, expected[i]) << i;
    }
    // The first button of a strip begins a run even without the flag, and with no neighbour it
    // gets the image for a single button.
    Strip single({FALSE});
    DrawCanvas canvas(22, 22, kPaper);
    EXPECT_TRUE(on.painter->DrawGroupedButtonFace(canvas.dc(), single.At(0)));
    EXPECT_EQ(Read(canvas, 11, 11, {"TOOLBARBUTTONSSPECIALSINGLE"}).state, 0);
    // A group that is not joined: the theme draws the face.
    Strip loose({TRUE, FALSE}, FALSE);
    DrawCanvas paper(44, 22, kPaper);
    // FALSE tells the caller that the face is still to be drawn, so the canvas must be untouched.
    EXPECT_FALSE(on.painter->DrawGroupedButtonFace(paper.dc(), loose.At(0)));
    EXPECT_EQ(paper.At(11, 11), kPaper);

    // The inputs of GroupedButtonState in its argument order. Selected and pressed take values up
    // to 3 here, and not every value counts the same.
    struct Row {
        BOOL enabled;
        int selected, pressed;
        BOOL checked, open;
        int state;
    };
    // Disabled: selected 2 or 3 gives 1, otherwise 0. Enabled: an open popup gives 3 before
    // anything else is looked at. Then pressed together with selected gives 2, even when checked,
    // and pressed 2 or 3 gives 2 without selected. Checked is 4 when selected and 3 when not. What
    // remains is 1 for selected alone or pressed 1 alone, and 0 for neither.
    for (const Row r : {Row{0, 0, 0, 0, 0, 0}, Row{0, 2, 0, 0, 0, 1}, Row{0, 3, 0, 0, 0, 1},
                        Row{0, 1, 0, 0, 0, 0}, Row{1, 0, 0, 0, 1, 3}, Row{1, 1, 1, 0, 1, 3},
                        Row{1, 0, 0, 1, 0, 3}, Row{1, 1, 0, 1, 0, 4}, Row{1, 1, 1, 1, 0, 2},
                        Row{1, 0, 2, 0, 0, 2}, Row{1, 0, 3, 0, 0, 2}, Row{1, 1, 1, 0, 0, 2},
                        Row{1, 1, 0, 0, 0, 1}, Row{1, 0, 1, 0, 0, 1}, Row{1, 0, 0, 0, 0, 0}}) {
        EXPECT_EQ(CUTKRibbonPaintManager::GroupedButtonState(r.enabled, r.selected, r.pressed,
                                                             r.checked, r.open),
                  r.state)
            << r.enabled << r.selected << r.pressed << r.checked << r.open;
    }
}

// The theme draws the joined faces through a ribbon painter only once it has one. The same call is
// therefore made before and after the first lookup and compared.
TEST(RibbonPaintGroups, ThemesAskTheRibbonPainterForJoinedGroupFaces)
{
    ScopedProbeSet set;
    CUTKPaintManager* theme = CUTKPaintManager::CreateTheme(utkThemeOffice2007);
    theme->RefreshMetrics();
    Strip joined({TRUE, FALSE});
    Strip loose({TRUE, FALSE}, FALSE);
    const char* special = "TOOLBARBUTTONSSPECIALLEFT";
    {
        // No ribbon asked yet: the theme's own face.
        DrawCanvas canvas(44, 22, kPaper);
        theme->DrawControlEntry(canvas.dc(), joined.At(0));
        EXPECT_EQ(Read(canvas, 11, 11, {special}).image, "");
    }
    // This lookup makes the painter for the theme; its result matters just for its effect on the
    // next draw.
    ASSERT_NE(CUTKRibbonPaintManager::FromTheme(theme), nullptr);
    {
        DrawCanvas canvas(44, 22, kPaper);
        theme->DrawControlEntry(canvas.dc(), joined.At(0));
        EXPECT_EQ(Read(canvas, 11, 11, {special}).image, special);
    }
    {
        DrawCanvas canvas(44, 22, kPaper);
        // With the painter in place, a group that is not joined still gets the theme's ordinary
        // face.
        theme->DrawControlEntry(canvas.dc(), loose.At(0));
        EXPECT_EQ(Read(canvas, 11, 11, {special}).image, "");
    }
    theme->InternalRelease();
}

// ---- the system theme

class CountingSystemTheme : public CUTKRibbonSystemTheme {
public:
    using CUTKRibbonSystemTheme::CUTKRibbonSystemTheme;
    // Notes which templates are drawn and in what order, then draws them as the base class does,
    // so a test can check the list and the pixels from one call.
    void DrawMarkup(CDC* pDC, CRect rc, LPCWSTR markup) override
    {
        // The pointer is stored, not the text. Comparing the vectors therefore compares addresses,
        // which works as long as the painter passes the template constants themselves.
        drawn.push_back(markup);
        CUTKRibbonSystemTheme::DrawMarkup(pDC, rc, markup);
    }
    std::vector<LPCWSTR> drawn;
};

TEST(RibbonSystemTheme, EveryTemplateParsesAndRenders)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    ASSERT_NE(context, nullptr);
    // The count guards the loop below: a template dropped from the table would otherwise go
    // unnoticed.
    ASSERT_EQ(std::size(ribbonmarkup::kAllTemplates), 27u);
    for (const auto& t : ribbonmarkup::kAllTemplates) {
        SCOPED_TRACE(CStringA(t.name).GetString());
        // This one is a format with numbers to fill in and would not be valid markup as it stands,
        // so it is formatted first for a place 60 wide and 22 high.
        const CString text = t.text == ribbonmarkup::kQuickAccessPathFormat
                                 ? CUTKRibbonSystemTheme::FormatQuickAccessPath(60, 22)
                                 : CString(t.text);
        CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, text);
        ASSERT_NE(element, nullptr);
        DrawCanvas canvas(90, 60, RGB(255, 0, 255));
        const RECT rc = {0, 0, 90, 60};
        MarkupRenderElement(element, canvas.hdc(), &rc);
        // Counts the pixels that differ from the canvas's fill. More than none is enough, as the
        // aim is to show that the template renders at all.
        int changed = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 90; ++x) {
                changed += canvas.At(x, y) != RGB(255, 0, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 0);
        // If parsing or rendering had kept a reference, the count would be above 1 and the element
        // would outlive its holder.
        EXPECT_EQ(element->GetRefCount(), 1) << "the holder has the last reference";
    }
}

// The path is a text, so it is compared as one. The figures come from two inputs: h is the height
// less 4, m is half of h, and w is the width plus 11. The straight edge runs to w - m, 71 - 9 =
// 62.
TEST(RibbonSystemTheme, QuickAccessPathNumbers)
{
    // Height 22: h 18, m 9; 60 wide: w 71.
    EXPECT_STREQ(CUTKRibbonSystemTheme::FormatQuickAccessPath(60, 22),
                 L"<Path Data='M0 0 S 9 0 9 18 L 62 18 S 71 18 71 9 l 0 0 S  71 0 62 0 Z' "
                 L"Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' ></Path>");
    // A height of 4 leaves h and m at 0, and with width 0 w is 11. The path collapses to a line
    // but stays well formed, with no negative number in it.
    EXPECT_STREQ(CUTKRibbonSystemTheme::FormatQuickAccessPath(0, 4),
                 L"<Path Data='M0 0 S 0 0 0 0 L 11 0 S 11 0 11 0 l 0 0 S  11 0 11 0 Z' "
                 L"Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' ></Path>");
}

TEST(RibbonSystemTheme, GroupLayersAndTabFaces)
{
    // The counting painter is used since the layers of a group overlap, and the finished pixels
    // would not tell which templates made them.
    PainterOn<CountingSystemTheme> on;
    using namespace ribbonmarkup;
    struct Row {
        BOOL highlighted;
        std::vector<LPCWSTR> layers;
    };
    // A highlighted group swaps the frame and the caption for their hot versions and adds an inner
    // layer last, on top of both.
    for (const Row& r : {Row{TRUE, {kGroupHotFrameMarkup, kGroupCaptionHotMarkup,
                                    kGroupHotInnerMarkup}},
                         Row{FALSE, {kGroupFrameMarkup, kGroupCaptionMarkup}}}) {
        on.painter->drawn.clear();
        DrawCanvas canvas(60, 90, kPaper);
        on.painter->DrawGroupFace(canvas.dc(), CRect(0, 0, 60, 90), 0, r.highlighted);
        // The vectors compare in order, so layers drawn the wrong way round fail as well.
        EXPECT_EQ(on.painter->drawn, r.layers);
        // The frame's left edge (the markup engine draws a border's outer edge one pixel in).
        EXPECT_NE(canvas.At(1, 45), kPaper);
    }
    struct Tab {
        BOOL selected, focused, highlighted;
        LPCWSTR markup;
    };
    // Here, too, focus comes before hot for a selected tab. A tab with no flag set draws no
    // template at all.
    for (const Tab t : {Tab{1, 1, 1, kTabSelectedFocusedMarkup}, Tab{1, 0, 1, kTabSelectedHotMarkup},
                        Tab{1, 0, 0, kTabSelectedMarkup}, Tab{0, 0, 1, kTabHotMarkup},
                        Tab{0, 0, 0, nullptr}}) {
        on.painter->drawn.clear();
        DrawCanvas canvas(40, 24, kPaper);
        RibbonTabState state;
        state.selected = t.selected;
        state.focused = t.focused;
        state.highlighted = t.highlighted;
        on.painter->DrawTabFace(canvas.dc(), CRect(0, 0, 40, 24), 0, state, FALSE);
        EXPECT_EQ(on.painter->drawn,
                  t.markup != nullptr ? std::vector<LPCWSTR>{t.markup} : std::vector<LPCWSTR>{});
    }
}

// A group placed and collapsed by the test.
class PlacedGroup : public CUTKRibbonGroup {
public:
    // Sets the rectangle directly, so the group has a place without a ribbon having laid it out.
    void Place(CRect rc) { m_rect = rc; }
    void Collapse(BOOL collapsed) { m_collapsed = collapsed; }
};

TEST(RibbonSystemTheme, CollapsedGroupDrawsNoLayerAndTheCaptionSitsInItsBand)
{
    PainterOn<CountingSystemTheme> on;
    // Reference counted, so it is given up with InternalRelease at the end and not held in a
    // unique_ptr.
    PlacedGroup* group = new PlacedGroup();
    group->Place(CRect(0, 0, 80, 90));
    group->SetCaption(L"&Clipboard");
    {
        DrawCanvas canvas(80, 90, RGB(255, 255, 255));
        on.painter->DrawGroup(canvas.dc(), group);
        // An expanded group that is not hot draws its two layers, frame and caption.
        EXPECT_EQ(on.painter->drawn.size(), 2u);
        // The caption's text in the button text colour, inside the caption band only.
        const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
        // Text pixels are counted in two areas. Some must lie in the band, which starts at row 90
        // - 17 - 1 = 72, and none above it. The columns at both edges are left out, so the frame
        // is not mistaken for text.
        int inBand = 0;
        int above = 0;
        for (int y = 0; y < 90; ++y) {
            for (int x = 2; x < 78; ++x) {
                if (canvas.At(x, y) == text) {
                    (y >= 90 - 17 - 1 ? inBand : above) += 1;
                }
            }
        }
        EXPECT_GT(inBand, 0);
        EXPECT_EQ(above, 0);
    }
    on.painter->drawn.clear();
    // The same group, collapsed: DrawGroup must then leave the canvas alone, layers and caption
    // both.
    group->Collapse(TRUE);
    DrawCanvas canvas(80, 90, kPaper);
    on.painter->DrawGroup(canvas.dc(), group);
    EXPECT_TRUE(on.painter->drawn.empty());
    EXPECT_EQ(canvas.At(40, 45), kPaper);
    group->InternalRelease();
}

TEST(RibbonSystemTheme, GroupedButtonFaceIsTheSegmentOfAnIdleControl)
{
    PainterOn<CountingSystemTheme> on;
    using namespace ribbonmarkup;
    // Three buttons in one run, so that each of the left, centre and right segments comes up once.
    Strip strip({TRUE, FALSE, FALSE});
    const LPCWSTR segments[] = {kSegmentLeftMarkup, kSegmentCenterMarkup, kSegmentRightMarkup};
    for (int i = 0; i < strip.Count(); ++i) {
        // Idle: the segment is the whole face.
        on.painter->drawn.clear();
        DrawCanvas canvas(66, 22, kPaper);
        // TRUE means the face is finished and the theme adds nothing.
        EXPECT_TRUE(on.painter->DrawGroupedButtonFace(canvas.dc(), strip.At(i)));
        EXPECT_EQ(on.painter->drawn, std::vector<LPCWSTR>{segments[i]});
        // Checked or pressed: the segment under the theme's own face.
        strip.At(i)->m_checked = 1;
        on.painter->drawn.clear();
        // The segment is drawn and yet the answer is FALSE: the theme goes on to draw its checked
        // or pressed face over it. A caller must not read FALSE as "nothing was drawn".
        EXPECT_FALSE(on.painter->DrawGroupedButtonFace(canvas.dc(), strip.At(i)));
        EXPECT_EQ(on.painter->drawn, std::vector<LPCWSTR>{segments[i]});
        strip.At(i)->m_checked = 0;
        strip.At(i)->m_pressed = 1;
        on.painter->drawn.clear();
        EXPECT_FALSE(on.painter->DrawGroupedButtonFace(canvas.dc(), strip.At(i)));
        EXPECT_EQ(on.painter->drawn, std::vector<LPCWSTR>{segments[i]});
        // Each flag is taken back before the next is set, so each case tests one flag by itself.
        strip.At(i)->m_pressed = 0;
        // A hot control: nothing, the theme's hot face.
        on.painter->drawn.clear();
        strip.At(i)->m_selected = 1;
        EXPECT_FALSE(on.painter->DrawGroupedButtonFace(canvas.dc(), strip.At(i)));
        EXPECT_TRUE(on.painter->drawn.empty());
        strip.At(i)->m_selected = 0;
    }
    Strip single({FALSE});
    on.painter->drawn.clear();
    DrawCanvas canvas(22, 22, kPaper);
    // A button alone in its run has no segment and uses the ordinary button template as its whole
    // face.
    EXPECT_TRUE(on.painter->DrawGroupedButtonFace(canvas.dc(), single.At(0)));
    EXPECT_EQ(on.painter->drawn, std::vector<LPCWSTR>{kButtonFaceMarkup});
    Strip loose({TRUE}, FALSE);
    on.painter->drawn.clear();
    // A strip that is not joined leaves the face to the theme and draws no template.
    EXPECT_FALSE(on.painter->DrawGroupedButtonFace(canvas.dc(), loose.At(0)));
    EXPECT_TRUE(on.painter->drawn.empty());
}

TEST(RibbonSystemTheme, GlyphButtonsDrawInSystemColours)
{
    // These buttons have no image in the system theme, so single pixels of the drawn shapes are
    // checked against the system colours.
    PainterOn<CUTKRibbonSystemTheme> on;
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    {
        std::unique_ptr<TestControl> c(MakeControl(CRect(0, 0, 13, 22)));
        DrawCanvas canvas(13, 22, kPaper);
        on.painter->DrawQuickAccessButton(canvas.dc(), c.get());
        // cx 6, cy 11: the dark bar at cy - 3, the light one below it, the dark triangle's tip.
        EXPECT_EQ(canvas.At(6, 8), text);
        EXPECT_EQ(canvas.At(6, 9), light);
        EXPECT_EQ(canvas.At(6, 13), text);
    }
    {
        std::unique_ptr<TestControl> c(MakeControl(CRect(0, 0, 12, 40)));
        DrawCanvas canvas(12, 40, kPaper);
        on.painter->DrawGroupsScrollButton(canvas.dc(), c.get(), TRUE);
        // Left: (cx - 1, cy), (cx + 1, cy - 2), (cx + 1, cy + 2) with cx 6, cy 20.
        EXPECT_EQ(canvas.At(5, 20), text);
        EXPECT_EQ(canvas.At(7, 18), text);
        EXPECT_EQ(canvas.At(7, 22), text);
    }
    {
        std::unique_ptr<TestControl> c(MakeControl(CRect(0, 0, 15, 14)));
        DrawCanvas canvas(15, 14, kPaper);
        EXPECT_EQ(on.painter->DrawGroupOptionButton(canvas.dc(), c.get(), TRUE), CSize(15, 14));
        // x0 4, y0 3: black corner, white inner corner, the white pixel at (x0 + 4, y0 + 3).
        EXPECT_EQ(canvas.At(4, 3), RGB(0, 0, 0));
        EXPECT_EQ(canvas.At(5, 4), RGB(255, 255, 255));
        EXPECT_EQ(canvas.At(8, 6), RGB(255, 255, 255));
        // The last pixel is 6 to the right of and 6 below the black corner at (4, 3), which pins
        // down the extent of the glyph.
        EXPECT_EQ(canvas.At(10, 9), RGB(0, 0, 0));
    }
}

// ---- caption text on glass, through the visual styles wrapper's entry points

struct GlowRecord {
    int opened = 0;
    std::wstring themeClass;
    // Unlike the other fields this is an input: a test sets it to choose what FakeIsAppThemed
    // answers.
    BOOL themed = TRUE;
    RECT bufferRect = {};
    int bufferFormat = -1;
    int texts = 0;
    int part = -1;
    int state = -1;
    DWORD flags = 0;
    RECT textRect = {};
    DWORD optionFlags = 0;
    int glowSize = -1;
    std::wstring text;
    std::wstring face;
    int ended = 0;
    BOOL updated = FALSE;
};
// The functions are reached through plain function pointers that carry no object, so the record
// has to be global. A test resets it before each draw.
GlowRecord g_glow;

HTHEME WINAPI FakeOpen(HWND, LPCWSTR classList)
{
    ++g_glow.opened;
    g_glow.themeClass = classList;
    // Any handle that is not null will do, because it only comes back to the other functions here
    // and they do not look into it.
    return reinterpret_cast<HTHEME>(0x1234);
}
HRESULT WINAPI FakeClose(HTHEME) { return S_OK; }
BOOL WINAPI FakeIsAppThemed() { return g_glow.themed; }
// Notes the rectangle and format asked for and hands the target DC back as the buffer's DC. What
// the painter selects into the buffer can then be read from a real DC in FakeText.
HPAINTBUFFER WINAPI FakeBegin(HDC target, const RECT* rc, BP_BUFFERFORMAT format,
                              BP_PAINTPARAMS*, HDC* paintDC)
{
    g_glow.bufferRect = *rc;
    g_glow.bufferFormat = format;
    *paintDC = target;
    // A null buffer would mean failure, so an arbitrary value that is not null stands for success.
    return reinterpret_cast<HPAINTBUFFER>(0x5678);
}
// Records the arguments and draws nothing, so the tests with theming on check the call and not the
// pixels.
HRESULT WINAPI FakeText(HTHEME, HDC dc, int part, int state, LPCWSTR text, int count,
                        DWORD flags, LPRECT rc, const DTTOPTS* options)
{
    ++g_glow.texts;
    g_glow.part = part;
    g_glow.state = state;
    g_glow.flags = flags;
    g_glow.textRect = *rc;
    g_glow.optionFlags = options->dwFlags;
    g_glow.glowSize = options->iGlowSize;
    // The count is used as a length, so the painter has to pass the real number of characters. The
    // usual -1 for "up to the terminator" would become a huge size here.
    g_glow.text.assign(text, static_cast<size_t>(count));
    // The face name of the font selected at the moment of the call shows whether the caption font
    // was in place when the text was drawn.
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    g_glow.face = face;
    return S_OK;
}
HRESULT WINAPI FakeEnd(HPAINTBUFFER, BOOL update)
{
    ++g_glow.ended;
    // TRUE asks for the buffer to be copied to the target; with FALSE the text would be thrown
    // away.
    g_glow.updated = update;
    return S_OK;
}

template <class Fn>
FARPROC Proc(Fn fn)
{
    // Goes through void* because a direct cast between unlike function types draws a warning from
    // some compilers.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

class GlowPainter : public CUTKRibbonPaintManager {
public:
    using CUTKRibbonPaintManager::CUTKRibbonPaintManager;
    // The painter calls this to open the theme for a caption. Overriding it puts the functions
    // above in place without touching the painter's drawing code.
    void OpenCaptionTheme(CUTKWinThemeWrapper* pWrapper, HWND) override
    {
        using Slot = CUTKWinThemeWrapper::EntryTable;
        // The wrapper gets a table of its own, so the changed entries stay with this wrapper and
        // do not reach others in the process.
        CUTKWinThemeWrapper::EntryTable& table = pWrapper->SetOwnTable(nullptr);
        table.Set(Slot::slotOpenThemeData, Proc(FakeOpen));
        table.Set(Slot::slotCloseThemeData, Proc(FakeClose));
        table.Set(Slot::slotIsAppThemed, Proc(FakeIsAppThemed));
        table.Set(Slot::slotBeginBufferedPaint, Proc(FakeBegin));
        table.Set(Slot::slotDrawThemeTextEx, Proc(FakeText));
        table.Set(Slot::slotEndBufferedPaint, Proc(FakeEnd));
        // Comes last, since opening already goes through the table: the entry for OpenThemeData
        // must be in place by then.
        pWrapper->OpenThemeData(nullptr, L"WINDOW");
    }
};

TEST(RibbonPaintCaption, GlowTextThroughBufferedPaintAndThemeText)
{
    PainterOn<GlowPainter> on;
    // Created maximised but not visible. The window is there so that the painter can ask whether
    // it is zoomed, which the assert below confirms before any row relies on it.
    HWND maximized = ::CreateWindowExW(0, L"STATIC", L"Frame", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE,
                                       0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(maximized, nullptr);
    ASSERT_TRUE(::IsZoomed(maximized));
    CUTKFramePaintManager* frame = on.theme->GetFramePaintManager();
    LOGFONT captionFont = {};
    ASSERT_NE(frame->m_fontFrameCaption.GetLogFont(&captionFont), 0);
    struct Case {
        HWND window;
        BOOL active;
        int part;
        int state;
    };
    // A maximised window takes part 5, a missing one part 1. The state is 1 for an active window
    // and 2 for an inactive one, whichever part is used.
    for (const Case c : {Case{nullptr, TRUE, 1, 1}, Case{nullptr, FALSE, 1, 2},
                         Case{maximized, TRUE, 5, 1}, Case{maximized, FALSE, 5, 2}}) {
        // A fresh record for each row, so the counts below stand for this one draw.
        g_glow = GlowRecord();
        DrawCanvas canvas(200, 30, kPaper);
        on.painter->DrawGlowCaptionText(canvas.dc(), CRect(20, 4, 120, 24), L"Presentation",
                                        c.window, c.active);
        EXPECT_EQ(g_glow.themeClass, L"WINDOW");
        // The buffer reaches 5 pixels further than the text on the left and right, 20 to 15 and
        // 120 to 125, and keeps its height. The text itself is drawn in the original rectangle.
        EXPECT_EQ(CRect(g_glow.bufferRect), CRect(15, 4, 125, 24));
        EXPECT_EQ(g_glow.bufferFormat, BPBF_TOPDOWNDIB);
        ASSERT_EQ(g_glow.texts, 1);
        EXPECT_EQ(g_glow.part, c.part);
        EXPECT_EQ(g_glow.state, c.state);
        EXPECT_EQ(g_glow.flags,
                  static_cast<DWORD>(DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER));
        EXPECT_EQ(CRect(g_glow.textRect), CRect(20, 4, 120, 24));
        EXPECT_EQ(g_glow.optionFlags, static_cast<DWORD>(DTT_COMPOSITED | DTT_GLOWSIZE));
        EXPECT_EQ(g_glow.glowSize, 8);
        EXPECT_EQ(g_glow.text, L"Presentation");
        // The font read from the DC must be the frame's caption font, so the painter has to select
        // it into the buffer's DC before drawing.
        EXPECT_EQ(g_glow.face, captionFont.lfFaceName);
        // One end for the one begin: a buffer that was opened must be closed, and with the update
        // flag set.
        EXPECT_EQ(g_glow.ended, 1);
        EXPECT_TRUE(g_glow.updated);
    }
    // Without application theming: plain black text, no buffered paint.
    g_glow = GlowRecord();
    // The theme still opens through the same table, but the application reports itself as not
    // themed, which sends the painter down its plain path.
    g_glow.themed = FALSE;
    DrawCanvas canvas(200, 30, kPaper);
    on.painter->DrawGlowCaptionText(canvas.dc(), CRect(20, 4, 120, 24), L"Presentation", nullptr,
                                    TRUE);
    EXPECT_EQ(g_glow.texts, 0);
    EXPECT_EQ(g_glow.ended, 0);
    int black = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            black += canvas.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    // A handful of pure black pixels is enough to show that text was drawn. The exact number
    // depends on the font and its smoothing, so it is not fixed.
    EXPECT_GT(black, 10);
    ::DestroyWindow(maximized);
}

TEST(RibbonPaintCaption, NoCompositionMeansNoRectIsInTheCaption)
{
    // No ribbon at all is a valid question, and the answer is no.
    EXPECT_FALSE(CUTKRibbonPaintManager::IsRectInCaption(nullptr, CRect(0, 0, 100, 100)));
    CUTKRibbonBar ribbon;
    ASSERT_TRUE(ribbon.IsRibbonBar());
    // The premise of the loop: without a glass caption no rectangle qualifies, neither one across
    // the upper left corner nor one of a single pixel.
    ASSERT_FALSE(ribbon.IsFrameGlassCaption());
    for (const CRect rc : {CRect(0, 0, 100, 100), CRect(-10, -10, 10, 10), CRect(0, 0, 1, 1)}) {
        EXPECT_FALSE(CUTKRibbonPaintManager::IsRectInCaption(&ribbon, rc));
    }
}

}  // namespace

// ---- the parsed templates

// The pixels of a template parsed anew and rendered into a canvas of that size.
std::vector<COLORREF> FreshRender(CUTKMarkupContext* context, LPCWSTR text, int cx, int cy)
{
    // The yardstick for the cache tests: text, tree and canvas are new on each call, so nothing
    // from an earlier size can linger.
    DrawCanvas canvas(cx, cy, kPaper);
    CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, text);
    const RECT rc{0, 0, cx, cy};
    // Text that does not parse leaves plain paper, and the pixels are returned all the same.
    if (element != nullptr) {
        MarkupRenderElement(element, canvas.hdc(), &rc);
        element = nullptr;
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            pixels.push_back(canvas.At(x, y));
        }
    }
    return pixels;
}

// The same canvas and the same order of pixels as in FreshRender, so that the two vectors can be
// compared as a whole.
std::vector<COLORREF> CachedRender(RibbonMarkupCache& cache, LPCWSTR text, int cx, int cy)
{
    DrawCanvas canvas(cx, cy, kPaper);
    cache.Draw(canvas.hdc(), RECT{0, 0, cx, cy}, text);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            pixels.push_back(canvas.At(x, y));
        }
    }
    return pixels;
}

TEST(RibbonMarkupCache, AKeptTreeDrawsWhatAFreshParseDrawsAtEverySize)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    ASSERT_NE(context, nullptr);
    {
        // The cache sits in an inner block so that its trees are gone before the context they were
        // parsed in is released.
        RibbonMarkupCache cache(context);
        using namespace ribbonmarkup;
        const LPCWSTR texts[] = {kGroupFrameMarkup, kTabSelectedMarkup, kButtonFaceMarkup,
                                 kGroupCaptionMarkup};
        // Sizes in an order that makes each kept tree change its size back and forth.
        const SIZE sizes[] = {{60, 22}, {120, 90}, {60, 22}, {7, 3}, {200, 40}};
        for (const LPCWSTR text : texts) {
            // The size 60 x 22 comes up twice with a larger one between, which shows a tree that
            // kept something of its previous size.
            for (const SIZE size : sizes) {
                EXPECT_EQ(CachedRender(cache, text, size.cx, size.cy),
                          FreshRender(context, text, size.cx, size.cy))
                    << size.cx << "x" << size.cy;
            }
        }
        // Each text parsed once, every draw rendered.
        EXPECT_EQ(cache.GetCount(), std::size(texts));
        EXPECT_EQ(cache.GetParseCount(), std::size(texts));
        // Four texts at five sizes make 20 draws, while the parse count stays at four.
        EXPECT_EQ(cache.GetRenderCount(), std::size(texts) * std::size(sizes));
        // Emptied, each is parsed again on its next draw.
        cache.Clear();
        EXPECT_EQ(cache.GetCount(), 0u);
        EXPECT_EQ(CachedRender(cache, texts[0], 60, 22), FreshRender(context, texts[0], 60, 22));
        // The counter runs on through Clear, so one more parse makes five and not one.
        EXPECT_EQ(cache.GetParseCount(), std::size(texts) + 1);
    }
}

TEST(RibbonMarkupCache, TextThatDoesNotParseDrawsNothingAndIsParsedOnce)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    ASSERT_NE(context, nullptr);
    {
        RibbonMarkupCache cache(context);
        // The inner element has no end tag, so parsing fails.
        const LPCWSTR broken = L"<Border Background='Red'><Unclosed></Border>";
        // Three draws but one parse: the cache remembers the failure as well, and a broken
        // template does not cost a parse on each paint.
        for (int i = 0; i < 3; ++i) {
            DrawCanvas canvas(20, 20, kPaper);
            EXPECT_FALSE(cache.Draw(canvas.hdc(), RECT{0, 0, 20, 20}, broken));
            EXPECT_EQ(canvas.At(10, 10), kPaper);
        }
        EXPECT_EQ(cache.GetParseCount(), 1u);
        EXPECT_EQ(cache.GetRenderCount(), 0u);
        // A null DC and a null text are both answered with FALSE.
        EXPECT_FALSE(cache.Draw(nullptr, RECT{0, 0, 20, 20}, broken));
        EXPECT_FALSE(cache.Draw(nullptr, RECT{0, 0, 20, 20}, nullptr));
    }
}

TEST(RibbonMarkupCache, TheSystemThemeParsesEachTemplateOncePerColourScheme)
{
    PainterOn<CUTKRibbonSystemTheme> on;
    DrawCanvas canvas(200, 100, kPaper);
    using namespace ribbonmarkup;
    for (int i = 0; i < 5; ++i) {
        // The width changes with each pass, 60 to 64, and still no new parse is needed, as a tree
        // belongs to its text and not to its size.
        on.painter->DrawMarkup(canvas.dc(), CRect(0, 0, 60 + i, 24), kTabSelectedMarkup);
        on.painter->DrawMarkup(canvas.dc(), CRect(0, 30, 200, 100), kGroupsBackgroundMarkup);
    }
    EXPECT_EQ(on.painter->GetMarkupCache().GetParseCount(), 2u);
    // Two templates in five passes: 10 draws from 2 parsed trees.
    EXPECT_EQ(on.painter->GetMarkupCache().GetRenderCount(), 10u);
    // New colours (a scheme change, a theme change) come with a metrics refresh: the trees
    // with the old colours go.
    on.painter->RefreshMetrics();
    EXPECT_EQ(on.painter->GetMarkupCache().GetCount(), 0u);
    on.painter->DrawMarkup(canvas.dc(), CRect(0, 0, 60, 24), kTabSelectedMarkup);
    // Two parses before the refresh and one after it; the second template has not been drawn again
    // and so has not been parsed again.
    EXPECT_EQ(on.painter->GetMarkupCache().GetParseCount(), 3u);
}

// ---- faces copied back

namespace {

// A canvas wide enough for faces far apart, its rows shaded top to bottom (each row one
// colour, so that a face moved along a row finds the same pixels under it) with one patch of
// another colour where a face finds other pixels.
void ShadeRows(DrawCanvas& canvas)
{
    // Writes the 32-bit pixels directly, taking them as one block with the rows following each
    // other from the top.
    uint32_t* bits = &canvas.RawAt(0, 0);
    const int width = canvas.Width();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            // Adds the row number to each of the three colour bytes, so row 16 is 0x00304050. Far
            // down the canvas the sums carry into the next byte, which does no harm: a row still
            // has one value throughout.
            bits[y * width + x] = 0x00203040u + static_cast<uint32_t>(y) * 0x00010101u;
        }
    }
    // The patch lies in rows 120 to 139, columns 700 to 759. The faces placed at (700, 110) and
    // (705, 110) reach into it and find pixels there that a copy from the first rows would not
    // match.
    for (int y = 120; y < 140; ++y) {
        for (int x = 700; x < 760; ++x) {
            bits[y * width + x] = 0x00C08040u;
        }
    }
}

}  // namespace

// Every template at sizes of each kind of place (one as large as a groups' back, whose reach is
// looked for in the bands around it), drawn at places along a row (the same pixels under it:
// copied), at other rows and over the patch (other pixels: rendered), and over its own earlier
// draw: every pixel, alpha byte included, is what rendering each draw gives.
TEST(RibbonMarkupCache, AFaceCopiedAnywhereDrawsWhatRenderingDrawsThere)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    ASSERT_NE(context, nullptr);
    {
        RibbonMarkupCache kept(context);
        RibbonMarkupCache rendered(context);
        // The second cache is the reference: with keeping switched off it renders every draw, so
        // any difference between the canvases comes from copying.
        rendered.SetKeepPixels(false);
        // The places include neighbours a few pixels apart, so later faces overlap earlier ones.
        // At the place 1201 the face 300 wide runs past the canvas edge at 1400 and is cut there.
        const SIZE sizes[] = {{60, 22}, {41, 66}, {130, 92}, {22, 22}, {300, 93}};
        const POINT places[] = {{0, 4},    {3, 4},    {77, 4},    {250, 4},  {611, 4},
                                {1003, 4}, {1201, 4}, {40, 100},  {901, 100}, {700, 110},
                                {705, 110}, {333, 150}, {334, 150}, {1100, 151}};
        // With 27 templates, five sizes and 14 places each cache makes 1890 draws, of which the
        // first must copy more than 27 * 16 = 432.
        for (const auto& t : ribbonmarkup::kAllTemplates) {
            SCOPED_TRACE(CStringA(t.name).GetString());
            for (const SIZE size : sizes) {
                SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
                const CString text = t.text == ribbonmarkup::kQuickAccessPathFormat
                                         ? CUTKRibbonSystemTheme::FormatQuickAccessPath(
                                               size.cx, size.cy)
                                         : CString(t.text);
                DrawCanvas withKept(1400, 260, kPaper);
                DrawCanvas withRendered(1400, 260, kPaper);
                ShadeRows(withKept);
                ShadeRows(withRendered);
                // Both canvases get the same draws in the same order. Overlapping faces build on
                // what is already there, so a different order would give different pixels even
                // without copying.
                for (const POINT at : places) {
                    const RECT rc{at.x, at.y, at.x + size.cx, at.y + size.cy};
                    EXPECT_TRUE(kept.Draw(withKept.hdc(), rc, text));
                    EXPECT_TRUE(rendered.Draw(withRendered.hdc(), rc, text));
                }
                const uint32_t* a = &withKept.RawAt(0, 0);
                const uint32_t* b = &withRendered.RawAt(0, 0);
                // Raw values are compared, so the alpha byte counts too. One total per canvas is
                // checked, not each of the 364,000 pixels, to keep a failure readable.
                int differ = 0;
                for (int i = 0; i < 1400 * 260; ++i) {
                    differ += a[i] != b[i] ? 1 : 0;
                }
                EXPECT_EQ(differ, 0);
            }
        }
        // Along the first row most draws were copies; nothing of the other cache was.
        EXPECT_GT(kept.GetCopiedCount(), std::size(ribbonmarkup::kAllTemplates) * 4 * 4);
        // The reference must not have copied anything, or the comparison would prove nothing.
        EXPECT_EQ(rendered.GetCopiedCount(), 0u);
    }
}

// A face drawn where its pixels cannot be read back (not a 32-bit memory DC, a clip of
// several rectangles) or that reaches far beyond its rectangle is rendered every time, and
// draws what rendering draws; emptying the cache (as a colour change does) empties what was
// kept.
TEST(RibbonMarkupCache, FacesThatCannotBeCopiedAreRendered)
{
    CUTKRef<CUTKMarkupContext> context = MarkupCreateContext(nullptr);
    ASSERT_NE(context, nullptr);
    {
        RibbonMarkupCache cache(context);
        const RECT rc{10, 10, 70, 32};
        // A 24-bit bitmap.
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 100;
        // A negative height makes the bitmap run from the top down, so the bit depth, and not the
        // row order, is what differs from an ordinary canvas.
        info.bmiHeader.biHeight = -50;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The old bitmap is remembered because a bitmap still selected into a DC cannot be
        // deleted.
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        EXPECT_FALSE(RibbonFacePixels::CanKeep(memory));
        // The screen is not a memory DC, so its pixels are not kept either.
        EXPECT_FALSE(RibbonFacePixels::CanKeep(screen));
        // Three draws, because keeping starts with the second and a third would be the first that
        // could be copied. The count must still be zero.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(cache.Draw(memory, rc, ribbonmarkup::kButtonFaceMarkup));
        }
        EXPECT_EQ(cache.GetCopiedCount(), 0u);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);

        // A clip of two rectangles.
        DrawCanvas canvas(100, 50, kPaper);
        // The control case: the same canvas can be kept while it has no clip, so the refusal below
        // is due to the clip alone.
        EXPECT_TRUE(RibbonFacePixels::CanKeep(canvas.hdc()));
        // The gap from 30 to 40 between the two regions stops their union from being a single
        // rectangle.
        HRGN left = ::CreateRectRgn(0, 0, 30, 50);
        HRGN right = ::CreateRectRgn(40, 0, 100, 50);
        ::CombineRgn(left, left, right, RGN_OR);
        ::SelectClipRgn(canvas.hdc(), left);
        EXPECT_FALSE(RibbonFacePixels::CanKeep(canvas.hdc()));
        ::SelectClipRgn(canvas.hdc(), nullptr);
        ::DeleteObject(left);
        ::DeleteObject(right);

        // A face whose shape lies beyond the margin looked at: never kept, always drawn.
        const CString distant = L"<Canvas><Rectangle Canvas.Left='-200' Width='400' Height='10' "
                            L"Fill='#80FF0000'/></Canvas>";
        RECT reach{};
        // FindReach calls the function with a DC and a rectangle of its own and looks for how far
        // the drawing goes. The shape starts 200 pixels left of the face, and the answer is FALSE,
        // so no reach can be relied on.
        EXPECT_FALSE(RibbonFacePixels::FindReach(SIZE{20, 20}, [&](HDC dc, const RECT& at) {
            CUTKRef<CUTKMarkupUIElement> element = MarkupParseText(context, distant);
            if (element != nullptr) {
                // The tree is measured for the face's size before it is rendered, here 20 x 20.
                MarkupMeasureElement(element, 20, 20);
                MarkupRenderElement(element, dc, &at);
            }
        }, &reach));
        DrawCanvas again(400, 40, kPaper);
        // The counter covers the whole life of the cache, so its value before the draws is what
        // the value after them is compared with.
        const unsigned copied = cache.GetCopiedCount();
        for (int i = 0; i < 3; ++i) {
            cache.Draw(again.hdc(), RECT{190, 10, 210, 30}, distant);
        }
        EXPECT_EQ(cache.GetCopiedCount(), copied);
        // The face is 190..210, but its shape runs from -10 to 390. Pixel 10 is far outside the
        // face, so a change there shows that it was drawn in full.
        EXPECT_NE(again.At(10, 15), kPaper);

        // A size drawn once is only rendered; from its second draw on it is kept.
        DrawCanvas twice(100, 50, kPaper);
        cache.Draw(twice.hdc(), rc, ribbonmarkup::kGroupFrameMarkup);
        // Nothing is kept after one draw, so a size that does not come back costs no memory.
        EXPECT_EQ(cache.GetPixels().GetKeptCount(), 0u);
        // The second draw is 25 pixels lower: what counts is the size coming back, not the place.
        cache.Draw(twice.hdc(), RECT{rc.left, rc.top + 25, rc.right, rc.bottom + 25},
                   ribbonmarkup::kGroupFrameMarkup);
        EXPECT_EQ(cache.GetPixels().GetKeptCount(), 1u);
        // Nothing of a face visible (an empty clip; a known reach outside the clip): not
        // rendered, and no pixel changes.
        DrawCanvas clipped(100, 50, kPaper);
        // Taken after the two draws above, which have left a kept result and with it a known reach
        // for this size.
        const unsigned before = cache.GetCopiedCount();
        ::IntersectClipRect(clipped.hdc(), 0, 0, 0, 0);
        cache.Draw(clipped.hdc(), rc, ribbonmarkup::kGroupFrameMarkup);
        // A draw with nothing to show counts as a copy, since it was answered without rendering.
        EXPECT_EQ(cache.GetCopiedCount(), before + 1);
        ::SelectClipRgn(clipped.hdc(), nullptr);
        ::IntersectClipRect(clipped.hdc(), 80, 0, 100, 50);
        cache.Draw(clipped.hdc(), rc, ribbonmarkup::kGroupFrameMarkup);
        // The clip is 80..100 and the face 10..70. The known reach shows that the two do not meet,
        // so this draw ends the same way.
        EXPECT_EQ(cache.GetCopiedCount(), before + 2);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Asserted pixel by pixel, so the first changed pixel ends the test and is named
                // with its place.
                ASSERT_EQ(clipped.At(x, y), kPaper) << x << "," << y;
            }
        }
        // Kept results go with the trees.
        cache.Clear();
        EXPECT_EQ(cache.GetPixels().GetKeptCount(), 0u);
        // The memory count must return to zero together with the number of kept results, or the
        // cache would believe itself fuller than it is.
        EXPECT_EQ(cache.GetPixels().GetBytes(), 0u);
    }
}
