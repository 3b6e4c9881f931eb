// The shipped Office 2007 images through the image set itself: with this program's own
// resources as the set's module, every key of the style-text vocabulary answers, every image
// a reader asks for loads through the set and fits the reader's states and margins, and what
// the painters really ask while they draw (the set's draw observer) is held by the set, fits
// and is in the readers' table.
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/tabmanager/TabHost.h"
#include "tests/toolkit/themes/Office2007Asks.h"
#include "tests/toolkit/themes/ThemeShowcase.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/CUTKProgressBase.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/themes/SkinFrameSubject.h"
#include "toolkit/themes/StatusBarRecords.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using orvane::test::DrawCanvas;
using orvane::test::ExpandedOffice2007Asks;
using orvane::test::Office2007Margins;
using orvane::test::TabHost;

// Selects the typed getter that the vocabulary test compares with the raw text: Colour goes
// through GetImageColor, Integer through GetImageInt and Rectangle through GetImageRect. A new
// kind needs its own case in that switch.
enum class Kind { Colour, Integer, Rectangle };

// Section and key together name one value. The key alone is not enough:
// MenuPopupExpandedGripperDark is listed under both Toolbar and Ribbon. The pointers refer to
// string literals, so a Key owns nothing.
struct Key {
    const wchar_t* section;
    const wchar_t* key;
    Kind kind;
};

// Every section and key the painters read (colours unless marked).
const Key kVocabulary[] = {
    {L"StatusBar", L"StatusBarText", Kind::Colour},
    {L"StatusBar", L"StatusBarShadow", Kind::Colour},
    {L"StatusBar", L"StatusBarFaceTopDark", Kind::Colour},
    {L"StatusBar", L"StatusBarFaceTopLight", Kind::Colour},
    {L"StatusBar", L"StatusBarFaceBottomDark", Kind::Colour},
    {L"StatusBar", L"StatusBarFaceBottomLight", Kind::Colour},
    {L"Toolbar", L"DockBarFace", Kind::Colour},
    {L"Toolbar", L"ToolbarFaceDark", Kind::Colour},
    {L"Toolbar", L"ToolbarFaceLight", Kind::Colour},
    {L"Toolbar", L"ToolbarFaceShadow", Kind::Colour},
    {L"Toolbar", L"ControlToolbarExpandDark", Kind::Colour},
    {L"Toolbar", L"ControlToolbarExpandLight", Kind::Colour},
    {L"Toolbar", L"ControlHighlightPopupedDark", Kind::Colour},
    {L"Toolbar", L"ControlHighlightPopupedLight", Kind::Colour},
    {L"Toolbar", L"MenuPopupGripperDark", Kind::Colour},
    {L"Toolbar", L"MenuPopupGripperLight", Kind::Colour},
    {L"Toolbar", L"MenuPopupExpandedGripperDark", Kind::Colour},
    {L"Toolbar", L"MenuPopupExpandedGripperLight", Kind::Colour},
    {L"Toolbar", L"MenuPopupTearOffGripper", Kind::Colour},
    {L"Toolbar", L"MenuBarText", Kind::Colour},
    {L"Toolbar", L"MenuPopupBorder", Kind::Colour},
    {L"Toolbar", L"ToolbarGripper", Kind::Colour},
    {L"Toolbar", L"FloatingBarGripper", Kind::Colour},
    {L"Toolbar", L"FloatingBarGripperText", Kind::Colour},
    {L"Toolbar", L"FloatingBarBorder", Kind::Colour},
    {L"Toolbar", L"ToolbarFace", Kind::Colour},
    {L"Toolbar", L"ToolbarSeparator", Kind::Colour},
    {L"Toolbar", L"ControlDisabledIcon", Kind::Colour},
    {L"Toolbar", L"ControlLabel", Kind::Colour},
    {L"Toolbar", L"ControlEditBorder", Kind::Colour},
    {L"Toolbar", L"ControlDisabledIconDark", Kind::Colour},
    {L"Toolbar", L"ControlDisabledIconLight", Kind::Colour},
    {L"Toolbar", L"ControlGallerySelected", Kind::Colour},
    {L"Toolbar", L"ControlGalleryNormal", Kind::Colour},
    {L"Toolbar", L"ControlGalleryBorder", Kind::Colour},
    {L"Window", L"WindowFrame", Kind::Colour},
    {L"Window", L"ButtonFace", Kind::Colour},
    {L"Window", L"HighlightSelected", Kind::Colour},
    {L"Window", L"HighlightSelectedBorder", Kind::Colour},
    {L"Window", L"HighlightPressed", Kind::Colour},
    {L"Window", L"HighlightPressedBorder", Kind::Colour},
    {L"Window", L"HighlightChecked", Kind::Colour},
    {L"Window", L"HighlightCheckedBorder", Kind::Colour},
    {L"Window", L"HighlightSelectedDark", Kind::Colour},
    {L"Window", L"HighlightSelectedLight", Kind::Colour},
    {L"Window", L"HighlightCheckedDark", Kind::Colour},
    {L"Window", L"HighlightCheckedLight", Kind::Colour},
    {L"Window", L"HighlightPressedDark", Kind::Colour},
    {L"Window", L"HighlightPressedLight", Kind::Colour},
    {L"Window", L"BorderActive0", Kind::Colour},
    {L"Window", L"BorderActive1", Kind::Colour},
    {L"Window", L"BorderActive2", Kind::Colour},
    {L"Window", L"BorderActive3", Kind::Colour},
    {L"Window", L"BorderInactive0", Kind::Colour},
    {L"Window", L"BorderInactive1", Kind::Colour},
    {L"Window", L"BorderInactive2", Kind::Colour},
    {L"Window", L"BorderInactive3", Kind::Colour},
    {L"Window", L"CaptionTextActiveTitle", Kind::Colour},
    {L"Window", L"CaptionTextInActive", Kind::Colour},
    {L"Window", L"CaptionTextActive", Kind::Colour},
    {L"Window", L"FlatFrame", Kind::Integer},
    {L"Window", L"TooltipLight", Kind::Colour},
    {L"Window", L"TooltipDark", Kind::Colour},
    {L"Window", L"TooltipBorder", Kind::Colour},
    {L"Window", L"EdgeHighLightColor", Kind::Colour},
    {L"Workspace", L"AppWorkspace", Kind::Colour},
    {L"Workspace", L"WorkspaceClientTop", Kind::Colour},
    {L"Workspace", L"WorkspaceClientMiddle", Kind::Colour},
    {L"Workspace", L"WorkspaceClientBottom", Kind::Colour},
    {L"MessageBar", L"MessageBarDark", Kind::Colour},
    {L"MessageBar", L"MessageBarLight", Kind::Colour},
    {L"MessageBar", L"MessageBarFrame", Kind::Colour},
    {L"MessageBar", L"MessageBarText", Kind::Colour},
    {L"MessageBar", L"MessageBar", Kind::Colour},
    {L"Ribbon", L"GroupClientText", Kind::Colour},
    {L"Ribbon", L"ControlEditNormal", Kind::Colour},
    {L"Ribbon", L"MenuPopupText", Kind::Colour},
    {L"Ribbon", L"MenuPopupGripper", Kind::Colour},
    {L"Ribbon", L"MenuPopupExpandedGripperDark", Kind::Colour},
    {L"Ribbon", L"MenuPopupExpandedGripperLight", Kind::Colour},
    {L"Ribbon", L"ControlHighlightText", Kind::Colour},
    {L"Ribbon", L"MenuPopupSeparator", Kind::Colour},
    {L"Ribbon", L"RibbonText", Kind::Colour},
    {L"Ribbon", L"RibbonGrayText", Kind::Colour},
    {L"Ribbon", L"MenuPopupGripperShadow", Kind::Colour},
    {L"Ribbon", L"RibbonFace", Kind::Colour},
    {L"Ribbon", L"TabNormalText", Kind::Colour},
    {L"Ribbon", L"TabSelectedText", Kind::Colour},
    {L"Ribbon", L"RibbonInactiveFace", Kind::Colour},
    {L"Ribbon", L"GroupCaptionText", Kind::Colour},
    {L"Ribbon", L"MinimizedFrameEdgeHighLight", Kind::Colour},
    {L"Ribbon", L"MinimizedFrameEdgeShadow", Kind::Colour},
    {L"Ribbon", L"RecentFileListEdgeShadow", Kind::Colour},
    {L"Ribbon", L"RecentFileListEdgeHighLight", Kind::Colour},
    {L"Ribbon", L"RecentFileListBackground", Kind::Colour},
    {L"Ribbon", L"FileButtonText", Kind::Colour},
    {L"Ribbon", L"GroupSpacing", Kind::Integer},
    {L"Ribbon", L"FileButtonMargin", Kind::Rectangle},
    {L"DockingPane", L"Splitter", Kind::Colour},
    {L"DockingPane", L"SplitterDark", Kind::Colour},
    {L"DockingPane", L"SplitterLight", Kind::Colour},
    {L"DockingPane", L"NormalCaptionDark", Kind::Colour},
    {L"DockingPane", L"NormalCaptionLight", Kind::Colour},
    {L"DockingPane", L"NormalCaptionText", Kind::Colour},
    {L"DockingPane", L"ActiveCaptionDark", Kind::Colour},
    {L"DockingPane", L"ActiveCaptionLight", Kind::Colour},
    {L"DockingPane", L"ActiveCaptionText", Kind::Colour},
    {L"DockingPane", L"WordSplitter", Kind::Colour},
    {L"DockingPane", L"WordPaneBackground", Kind::Colour},
    {L"DockingPane", L"WordPaneBorder", Kind::Colour},
    {L"DockingPane", L"WordNormalCaption", Kind::Colour},
    {L"DockingPane", L"WordCaptionText", Kind::Colour},
    {L"DockingPane", L"WordActiveCaption", Kind::Colour},
    {L"TabManager", L"FrameBorder", Kind::Colour},
    {L"TabManager", L"DarkShadow", Kind::Colour},
    {L"TabManager", L"LightShadow", Kind::Colour},
    {L"TabManager", L"AccessBorder", Kind::Colour},
    {L"TabManager", L"AccessHeader", Kind::Colour},
};

// The set as the program starts it: its module is this program, which links the shipped set.
CUTKOffice2007Images* ShippedSet()
{
    CUTKOffice2007Images* set = GetOffice2007Images();
    // GetModuleHandleW(nullptr) gives the module of the running executable and adds no reference,
    // so there is no handle to free. The module is set on each call, so a test does not depend on
    // another having run first.
    set->SetResourceModule(::GetModuleHandleW(nullptr));
    return set;
}

TEST(Office2007SetCompleteness, EveryVocabularyKeyAnswers)
{
    CUTKOffice2007Images* set = ShippedSet();
    // Checked once with ASSERT, because an invalid set would otherwise fail again for each key
    // below and bury the cause.
    ASSERT_TRUE(set->IsValid());
    for (const Key& key : kVocabulary) {
        SCOPED_TRACE(testing::Message() << "[" << CStringA(key.section).GetString() << "] "
                                        << CStringA(key.key).GetString());
        // The raw text is tested before any typed getter, since a getter can answer with a
        // fallback value and so hide a key that is absent.
        EXPECT_FALSE(set->GetStyleValue(key.section, key.key).IsEmpty());
        switch (key.kind) {
        case Kind::Colour: {
            // Three numbers each within a byte: the colour is no default the reader invents.
            int r = -1, g = -1, b = -1;
            const CStringA text(set->GetStyleValue(key.section, key.key));
            // The %i conversion also takes hexadecimal with a 0x prefix and octal with a leading
            // zero, so "010" reads as 8. Fewer than three numbers ends the whole test here, as the
            // comparisons below need all three parts.
            ASSERT_EQ(std::sscanf(text.GetString(), "%i %i %i", &r, &g, &b), 3);
            // RGB keeps just the low byte of each part, so this equality alone could accept a bad
            // text: a part of 300 becomes 44 on this side. The range check that follows catches
            // such a value.
            EXPECT_EQ(set->GetImageColor(key.section, key.key), RGB(r, g, b));
            for (int part : {r, g, b}) {
                EXPECT_TRUE(part >= 0 && part <= 255) << part;
            }
            break;
        }
        case Kind::Integer:
            // The third argument is an unlikely fallback. Getting -12345 back means that the text
            // gave no number, while any other integer, zero included, passes.
            EXPECT_NE(set->GetImageInt(key.section, key.key, -12345), -12345);
            break;
        case Kind::Rectangle:
            // The fallback has -1 on each side so that it differs from the expected result: all
            // zeros can then come only from the stored text. The expected value suits
            // FileButtonMargin, the one Rectangle key in the table; another key with other numbers
            // needs its own expectation.
            EXPECT_EQ(set->GetImageRect(key.section, key.key, CRect(-1, -1, -1, -1)),
                      CRect(0, 0, 0, 0));
            break;
        }
    }
}

// Walks the readers' table rather than any painter, so it also covers images and state counts that
// none of the drawing tests below happen to reach.
TEST(Office2007SetCompleteness, EveryAskedImageLoadsThroughTheSetAndFits)
{
    CUTKOffice2007Images* set = ShippedSet();
    for (const auto& one : ExpandedOffice2007Asks()) {
        SCOPED_TRACE(one.name);
        CUTKOffice2007Image* image = set->LoadFile(CString(one.name.c_str()));
        ASSERT_NE(image, nullptr);
        const CSize extent = image->GetExtent();
        // The margins are asked for with the image's real width because a table entry may give
        // different margins for different widths. They must therefore be worked out after the
        // image has loaded.
        const Office2007Margins m = one.ask.MarginsFor(extent.cx);
        // The states are stacked from top to bottom in equal rows. A height of 66 with 3 states
        // gives rows of 22, while 67 would leave one pixel row over and shift the later states.
        // ASSERT stops here because the row checks below rely on exact division.
        ASSERT_EQ(extent.cy % one.ask.states, 0);
        for (int state = 0; state < one.ask.states; ++state) {
            const CRect source = image->GetSource(state, one.ask.states);
            EXPECT_EQ(source.Height(), extent.cy / one.ask.states);
            // The top and bottom margins are cut from a single state and not from the whole image.
            // With margins of 3 and 3, a state needs at least 6 rows, or the two bands would
            // overlap. The next line holds the same rule for the width.
            EXPECT_GE(source.Height(), m.top + m.bottom);
            EXPECT_GE(source.Width(), m.left + m.right);
        }
        // The limit applies to the whole image with all its states stacked, so adding a state to a
        // tall image can break it even though each row stays small.
        EXPECT_LE(extent.cx, CUTKOffice2007Images::kStagingSize);
        EXPECT_LE(extent.cy, CUTKOffice2007Images::kStagingSize);
    }
    // Comes after the last use of any image pointer obtained from LoadFile. The other tests that
    // load or draw images end the same way, so each starts without relying on images left by the
    // one before.
    set->RemoveAll();
}

// Everything the set is asked while it is installed as the draw observer.
class AskRecorder : public IUTKOffice2007DrawObserver {
public:
    // One request for a single row of an image: state counts from zero, and count is the number of
    // rows the reader divides the image into.
    struct State {
        std::string name;
        int state;
        int count;
    };
    // The source is in pixels of the whole image, so a later state has a larger top. The margins
    // are four edge widths stored in a CRect, not the corners of an area: (3, 3, 3, 3) means 3
    // pixels on each side.
    struct Drawn {
        std::string name;
        CRect source;
        CRect margins;
    };
    // Files the name under held or missing according to the set's answer. The name is copied into
    // a std::string, so the record does not depend on the caller's buffer. Repeated requests are
    // kept, which lets a test check the exact number of requests.
    void OnImageRequested(LPCWSTR name, BOOL found) override
    {
        (found ? m_found : m_missing).push_back(std::string(CStringA(name).GetString()));
    }
    void OnStateRequested(LPCWSTR name, int state, int count) override
    {
        m_states.push_back({std::string(CStringA(name).GetString()), state, count});
    }
    // Both rectangles are copied by value into the record, so the checks can run after the drawing
    // code has returned and its locals are gone.
    void OnImageDrawn(LPCWSTR name, const RECT& source, const RECT& margins) override
    {
        m_drawn.push_back({std::string(CStringA(name).GetString()), source, margins});
    }
    std::vector<std::string> m_found;
    // Any entry here becomes a failure in ExpectAsksFit, even when the painter copes with the
    // absent image and draws something else.
    std::vector<std::string> m_missing;
    std::vector<State> m_states;
    std::vector<Drawn> m_drawn;
};

// Installs the recorder for one scope.
class Observing {
public:
    // Keeps plain pointers to both objects and owns neither. The recorder must be declared outside
    // the observed block, so that it outlives the observer's installation and can still be read
    // afterwards.
    Observing(CUTKOffice2007Images* set, AskRecorder* recorder) : m_set(set)
    {
        m_set->SetDrawObserver(recorder);
    }
    // Sets the observer to null instead of restoring an earlier one, so these scopes must not be
    // nested: the end of an inner scope would also silence the outer recorder. As a destructor it
    // runs when an ASSERT leaves the block early, too.
    ~Observing() { m_set->SetDrawObserver(nullptr); }
    // A copy would have its own destructor and would remove the observer while the first object's
    // scope was still open.
    Observing(const Observing&) = delete;
    Observing& operator=(const Observing&) = delete;

private:
    CUTKOffice2007Images* m_set;
};

// Name and state count must match in the same row. The search goes on past a row with the right
// name and another count, so an image may be listed once for each way it is divided.
bool InReadersTable(const std::string& name, int count)
{
    for (const auto& one : ExpandedOffice2007Asks()) {
        if (one.name == name && one.ask.states == count) {
            return true;
        }
    }
    return false;
}

// Margins a reader of the table draws the image with (none counts: the rows beside a ribbon
// caption and parts drawn at their own size).
bool MarginsInReadersTable(const std::string& name, const CRect& margins, int width)
{
    // IsRectNull is true only when all four values are zero. IsRectEmpty would be wrong here:
    // margins of (3, 3, 3, 3) enclose no area and would count as empty, so real margins would pass
    // without being looked up.
    if (margins.IsRectNull()) {
        return true;
    }
    for (const auto& one : ExpandedOffice2007Asks()) {
        // The width is that of the whole loaded image, not of the drawn source, which may be
        // narrower. This matches how the table test above derives its margins.
        const Office2007Margins m = one.ask.MarginsFor(width);
        if (one.name == name && m.left == margins.left && m.top == margins.top &&
            m.right == margins.right && m.bottom == margins.bottom) {
            return true;
        }
    }
    return false;
}

// Each image asked is held by the set; each state count asked divides the image, is one the
// readers' table lists; each drawn source lies in the image, with margins the table lists, as
// high as its top and bottom margins (a shorter one draws nothing), and the image is as wide
// as its side margins (a narrower source, like the progress body's last columns, draws at its
// own width).
void ExpectAsksFit(CUTKOffice2007Images* set, const AskRecorder& asked)
{
    // Uses a failure that does not stop the function, so one run lists each missing request and
    // still checks the images that were found.
    for (const std::string& name : asked.m_missing) {
        ADD_FAILURE() << name << " asked for but not in the shipped set";
    }
    for (const AskRecorder::State& one : asked.m_states) {
        SCOPED_TRACE(one.name);
        // Callers run this after their Observing scope has closed, so nothing these LoadFile calls
        // might report can be added to the lists while they are being walked.
        CUTKOffice2007Image* image = set->LoadFile(CString(one.name.c_str()));
        // An ASSERT in this helper returns from the helper alone. The calling test carries on and
        // still reaches its RemoveAll, so a caller must not assume that all records were checked.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetExtent().cy % one.count, 0) << one.count << " states";
        EXPECT_TRUE(one.state >= 0 && one.state < one.count) << one.state << " of " << one.count;
        EXPECT_TRUE(InReadersTable(one.name, one.count)) << one.count << " states";
    }
    for (const AskRecorder::Drawn& one : asked.m_drawn) {
        SCOPED_TRACE(one.name);
        CUTKOffice2007Image* image = set->LoadFile(CString(one.name.c_str()));
        ASSERT_NE(image, nullptr);
        const CRect whole(CPoint(0, 0), image->GetExtent());
        CRect inside;
        // The intersection equals the source only when the source lies wholly inside. For a 20 by
        // 60 image, a source of (0, 40, 20, 80) is cut to (0, 40, 20, 60) and fails. An empty
        // source away from the origin fails too, since IntersectRect then yields all zeros.
        inside.IntersectRect(whole, one.source);
        EXPECT_EQ(inside, one.source);
        EXPECT_GE(one.source.Height(), one.margins.top + one.margins.bottom);
        EXPECT_GE(whole.Width(), one.margins.left + one.margins.right);
        EXPECT_TRUE(MarginsInReadersTable(one.name, one.margins, whole.Width()))
            << "margins " << one.margins.left << "," << one.margins.top << ","
            << one.margins.right << "," << one.margins.bottom;
    }
}

// A progress control without a window: it supplies a fixed rectangle, ignores redraw requests and
// names no painter, because the test hands it straight to the painter under test.
class TestProgress : public CUTKProgressBase {
public:
    explicit TestProgress(CRect rc) : m_rc(rc) {}
    void GetProgressRect(CRect* rc) override { *rc = m_rc; }
    void RedrawProgress() override {}
    CUTKProgressPaintManager* GetProgressPaintManager() override { return nullptr; }

private:
    CRect m_rc;
};

TEST(Office2007SetCompleteness, TheProgressPainterAsksOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    // kAdoptRef takes over the reference that CreateTheme returns, so there is no separate
    // release. The painter below receives a plain pointer and is declared later, which means it is
    // destroyed before the theme.
    const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(utkThemeDefault),
                                          kAdoptRef);
    CUTKProgressOffice2007Theme painter(theme.Get());
    DrawCanvas canvas(120, 20, RGB(255, 255, 255));
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        // Covers the empty and full bar, one step in from each end, and the middle. The steps
        // beside the ends matter most, as there the filled part is at its narrowest or stops just
        // short of the full width.
        for (int pos : {0, 1, 50, 99, 100}) {
            TestProgress progress(CRect(0, 0, 104, 12));
            progress.SetRange(0, 100);
            progress.SetPos(pos);
            painter.DrawProgressBar(canvas.dc(), &progress);
        }
    }
    // Without this check the test would pass when nothing was drawn at all, because ExpectAsksFit
    // simply loops over empty lists.
    EXPECT_FALSE(asked.m_drawn.empty());
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

// A scroll bar or slider of a fixed rectangle and range, for the scroll painters.
class TestScroll : public CUTKScrollBase {
public:
    TestScroll(CUTKScrollBarPaintManager* painter, CRect rc, BOOL vertical, int style)
        : m_painter(painter), m_rc(rc)
    {
        SetScrollBarStyle(style);
        // The direction is set before the recalculation so that the layout can use it, and again
        // afterwards so that drawing sees the requested direction whatever the recalculation
        // leaves in the record. The overrides below may be called from here, which is why the
        // painter and rectangle are set in the initialiser list.
        GetScrollBarPosInfo().vertical = vertical;
        RecalcScrollBar();
        GetScrollBarPosInfo().vertical = vertical;
    }
    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return nullptr; }
    void GetScrollBarRect(CRect* rc) override { *rc = m_rc; }
    // Fills in only these four fields. By the usual scroll bar rule the last position is 100 - 20
    // + 1 = 81, so position 30 lies clear of both ends. That leaves track on either side of the
    // thumb for the two page parts.
    void GetScrollInfo(SCROLLINFO* si) override
    {
        si->nMin = 0;
        si->nMax = 100;
        si->nPage = 20;
        si->nPos = 30;
    }
    void DoScroll(int, int) override {}
    void RedrawScrollBar() override {}
    CUTKScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_painter; }

private:
    CUTKScrollBarPaintManager* m_painter;
    CRect m_rc;
};

// Each scroll part hot in turn, and none.
void DrawEveryHotPart(CUTKScrollBarPaintManager* painter, CDC* dc, TestScroll& scroll)
{
    for (int hot : {UTK_HTNONE, UTK_HTSCROLLUP, UTK_HTSCROLLDOWN, UTK_HTSCROLLUPPAGE,
                    UTK_HTSCROLLDOWNPAGE, UTK_HTSCROLLTHUMB}) {
        // Writing the hot part into the position record stands in for mouse tracking. The last
        // value stays in the object, so each call of this function sets the part again before it
        // draws.
        scroll.GetScrollBarPosInfo().hotPart = hot;
        painter->DrawScrollBar(dc, &scroll);
    }
}

TEST(Office2007SetCompleteness, TheSliderAndGalleryScrollPaintersAskOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(utkThemeDefault),
                                          kAdoptRef);
    CUTKSliderOffice2007Theme slider(theme.Get());
    CUTKControlGalleryOffice2007Theme gallery(theme.Get());
    DrawCanvas canvas(220, 220, RGB(255, 255, 255));
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        // The metrics are refreshed inside the observed block, so images requested while a painter
        // prepares itself are checked along with those requested while it draws.
        slider.RefreshMetrics();
        gallery.RefreshMetrics();
        TestScroll zoom(&slider, CRect(0, 0, 200, 20), FALSE, 0);
        // The ticks sit at both ends and in the middle of the 0 to 100 range that GetScrollInfo
        // reports. The count passed below must match the length of this array.
        const double ticks[] = {0, 50, 100};
        zoom.SetTicks(ticks, 3);
        DrawEveryHotPart(&slider, canvas.dc(), zoom);
        // Each style is drawn in both directions with six hot settings, giving 2 x 2 x 6 = 24
        // gallery draws. The rectangle is turned along with the direction flag: 200 by 17 across,
        // 17 by 200 down.
        for (int style : {5, 6}) {
            TestScroll across(&gallery, CRect(0, 0, 200, 17), FALSE, style);
            DrawEveryHotPart(&gallery, canvas.dc(), across);
            TestScroll down(&gallery, CRect(0, 0, 17, 200), TRUE, style);
            DrawEveryHotPart(&gallery, canvas.dc(), down);
        }
    }
    EXPECT_FALSE(asked.m_drawn.empty());
    for (const char* name : {"SLIDERTHUMB", "CONTROLGALLERYSCROLLTHUMBVERTICAL",
                             "CONTROLGALLERYSCROLLTHUMBHORIZONTAL"}) {
        // Naming the thumbs guards against a layout that leaves no room for one: the other parts
        // would still fill the list, and the general check would pass without having seen a thumb.
        EXPECT_NE(std::find_if(asked.m_drawn.begin(), asked.m_drawn.end(),
                               [&](const AskRecorder::Drawn& d) { return d.name == name; }),
                  asked.m_drawn.end())
            << name << " never drawn";
    }
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

TEST(Office2007SetCompleteness, TheOffice2007TooltipFrameKeepsItsGradientInside)
{
    CUTKOffice2007Images* set = ShippedSet();
    DrawCanvas canvas(60, 24, RGB(255, 255, 255));
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        auto context = UTKAdoptRef(new CUTKToolTipContext());
        context->SetStyle(CUTKToolTipContext::kindOffice2007);
        CUTKToolTipContextToolTip tip(context.Get());
        tip.DrawBackground(canvas.dc(), nullptr, CRect(0, 0, 60, 24));
    }
    // Compares the whole list, so exactly one request must have succeeded. A second request, even
    // for the same image, fails here as well as a different name.
    ASSERT_EQ(asked.m_found, std::vector<std::string>{"TOOLTIPFRAME"});
    ExpectAsksFit(set, asked);
    // The frame's magenta centre is keyed out: the style's gradient shows, white at the top
    // to "TooltipDark" at the bottom.
    EXPECT_NE(canvas.At(30, 12), RGB(255, 0, 255));
    // Rows 3 and 20 are the first and last between the 3-pixel corners of a 24-pixel-high frame:
    // 24 - 3 - 1 = 20. Comparing them shows that the inside changes down its height instead of
    // being one flat colour.
    EXPECT_NE(canvas.At(30, 3), RGB(255, 0, 255));
    EXPECT_NE(canvas.At(30, 20), canvas.At(30, 3));
    // The frame's edge column, stretched down the side between its 3-pixel corners.
    EXPECT_EQ(canvas.At(0, 12), RGB(0x76, 0x90, 0xB4));
    set->RemoveAll();
}

// A tab strip whose hot tab the test chooses.
class HotTabHost : public TabHost {
public:
    // Sets the strip's highlighted item directly, so no mouse message is needed. The item belongs
    // to the host and must come from the same one.
    void SetHot(CUTKTabManagerItem* item) { m_pHighlighted = item; }
};

// Looks only at what was drawn. An image that was requested and found but not painted does not
// count, so this is a stronger test than a search of m_found.
bool Drawn(const AskRecorder& asked, const char* name)
{
    return std::find_if(asked.m_drawn.begin(), asked.m_drawn.end(), [&](const auto& d) {
               return d.name == name;
           }) != asked.m_drawn.end();
}

TEST(Office2007SetCompleteness, TheImageDrawnTabAppearancesAskOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        // The loops make 2 appearances x 2 colour sets x 4 positions x 2 hot tabs = 32 draws, each
        // on a new canvas. One recorder gathers them all, so a name expected below needs to turn
        // up in just one combination.
        for (int appearance : {10, 11}) {
            for (int colours : {32, 128}) {
                for (int position : {CUTKTabPaintManager::positionTop,
                                     CUTKTabPaintManager::positionLeft,
                                     CUTKTabPaintManager::positionBottom,
                                     CUTKTabPaintManager::positionRight}) {
                    HotTabHost host;
                    host.m_paint->SetAppearance(appearance);
                    host.m_paint->SetColor(colours);
                    host.m_paint->SetPosition(position);
                    for (int i = 0; i < 4; ++i) {
                        host.AddItem(-1)->SetCaption(L"Tab");
                    }
                    // Indexes start at zero, so the second of four tabs is selected. It has a
                    // neighbour before it and others after it, and the hot loop below can pick it
                    // (1) or the unselected tab next to it (2).
                    host.SetCurSel(1);
                    const CRect bounds(0, 0, 320, 240);
                    // The layout must come before any drawing and use the same bounds as
                    // DrawTabControl, or the tabs would be painted from positions that do not fit
                    // the canvas.
                    host.LayOut(bounds);
                    // The selected tab hot, then another tab hot.
                    for (int hot : {1, 2}) {
                        host.SetHot(host.GetItem(hot));
                        DrawCanvas canvas(bounds.right, bounds.bottom, RGB(255, 255, 255));
                        host.m_paint->DrawTabControl(&host, canvas.dc(), bounds);
                    }
                }
            }
        }
    }
    for (const char* name : {"TABCONTROLPAGE", "RIBBONTAB", "ACCESSTAB"}) {
        EXPECT_TRUE(Drawn(asked, name)) << name << " never drawn";
    }
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

// A skinned frame as the frame painters see it: a real (hidden) window, a 4-pixel border,
// minimise, maximise and close buttons (close hot), a caption 26 pixels high.
class FakeSkinFrame : public IUTKSkinFrame {
public:
    // Borrows the window handle. The test that creates the window destroys it after the last frame
    // object has gone.
    FakeSkinFrame(HWND window, BOOL active, BOOL captionVisible, BOOL statusBar)
        : m_window(window), m_active(active), m_captionVisible(captionVisible),
          m_statusBar(statusBar)
    {
    }
    HWND GetFrameWindow() const override { return m_window; }
    BOOL IsFrameActive() const override { return m_active; }
    int GetFrameBorderWidth() const override { return 4; }
    int GetCaptionButtonCount() const override { return 3; }
    BOOL GetCaptionButton(int index, UTKSkinCaptionButton* button) const override
    {
        if (index < 0 || index >= 3) {
            return FALSE;
        }
        const int ids[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
        CRect window;
        ::GetWindowRect(m_window, &window);
        // Buttons are placed from the right, inside the 4-pixel border and 26 pixels apart. In a
        // 400-pixel window, index 2 ends at 396 and spans 370 to 396, index 1 spans 344 to 370,
        // and index 0 spans 318 to 344. Only the window's width is used, because GetWindowRect
        // answers in screen coordinates.
        const int right = window.Width() - 4 - 26 * (2 - index);
        button->id = ids[index];
        button->rc = CRect(right - 26, 6, right, 26);
        button->bVisible = TRUE;
        button->bSelected = index == 2;
        button->bPressed = FALSE;
        button->bEnabled = TRUE;
        return TRUE;
    }
    // The height includes the 4-pixel top border above the 26-pixel caption, 30 in all, so the
    // buttons' bottom edge at 26 stays within it.
    int GetCaptionHeight() const override { return 4 + 26; }
    BOOL IsFrameCaptionVisible() const override { return m_captionVisible; }
    void DrawRibbonFrameCaption(CDC*) override {}
    BOOL HasSkinnedStatusBar(int* height) const override
    {
        // The caller may pass null when it wants only the yes or no. The height is written even
        // when the answer is no, so the return value decides whether it means anything.
        if (height != nullptr) {
            *height = 22;
        }
        return m_statusBar;
    }

private:
    HWND m_window;
    BOOL m_active;
    BOOL m_captionVisible;
    BOOL m_statusBar;
};

TEST(Office2007SetCompleteness, TheFrameImagePainterAsksOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(utkThemeDefault),
                                          kAdoptRef);
    CUTKFramePaintManager painter(theme.Get());
    // STATIC is a system window class, so nothing has to be registered, and without WS_VISIBLE the
    // window does not appear. Its width of 400 matches the canvas and feeds the button positions
    // in FakeSkinFrame.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    DrawCanvas canvas(400, 300, RGB(255, 255, 255));
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        painter.RefreshMetrics();
        for (BOOL active : {TRUE, FALSE}) {
            for (BOOL caption : {TRUE, FALSE}) {
                for (BOOL statusBar : {TRUE, FALSE}) {
                    // A new frame is built for each of the 2 x 2 x 2 = 8 combinations, since its
                    // flags are fixed at construction.
                    FakeSkinFrame frame(window, active, caption, statusBar);
                    painter.DrawFrame(canvas.dc(), &frame);
                }
            }
        }
        // Every glyph height (13, 17, 23) and button state, enabled and not.
        for (int id : {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
            for (int height : {14, 20, 30}) {
                for (int state = 0; state < 4; ++state) {
                    // State 0 is idle, 1 is hot, 2 is both hot and pressed, and 3 is disabled.
                    // With four buttons and three heights this makes 48 draws.
                    painter.DrawFrameCaptionButton(canvas.dc(), CRect(0, 0, 30, height), id,
                                                   state == 1 || state == 2, state == 2,
                                                   state != 3);
                }
            }
        }
    }
    ::DestroyWindow(window);
    for (const char* name :
         {"FRAMETOPLEFT", "FRAMETOPCENTER", "FRAMETOPRIGHT", "FRAMEBOTTOMLEFT", "STATUSBARLIGHT",
          "FRAMECAPTIONCLOSE13", "FRAMECAPTIONCLOSE17", "FRAMECAPTIONCLOSE23",
          "FRAMECAPTIONRESTORE23", "FRAMECAPTIONCLOSEBUTTON"}) {
        EXPECT_TRUE(Drawn(asked, name)) << name << " never drawn";
    }
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

TEST(Office2007SetCompleteness, TheOffice2007ThemeAsksOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    AskRecorder asked;
    for (int number : {utkThemeOffice, utkThemeOffice2003, utkThemeOffice2007}) {
        const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(number), kAdoptRef);
        DrawCanvas canvas(400, 300, RGB(255, 255, 255));
        // Declared after the theme and canvas, so it is removed before they are destroyed.
        // Creating the theme is not observed, while refreshing its metrics and all its drawing
        // are.
        Observing observing(set, &asked);
        theme->RefreshMetrics();
        theme->FillWorkspace(canvas.dc(), CRect(0, 0, 400, 300));
        orvane::test::ShowcaseToolbar toolbar(14);
        toolbar.Draw(theme.Get(), canvas.dc());
        // The message bar's close button, idle, hot and pressed.
        for (int state = 0; state < 3; ++state) {
            CUTKMessageBarButton button;
            button.m_nID = SC_CLOSE;
            // Here the states exclude each other: the pressed button is not also marked hot,
            // unlike the frame caption buttons above, where pressed implies hot.
            button.m_bHot = state == 1;
            button.m_bPressed = state == 2;
            button.m_rcButton = CRect(10, 10, 30, 30);
            theme->DrawMessageBarButton(canvas.dc(), &button);
        }
    }
    // The recorder collects the requests of all three themes, so this shows that at least one of
    // them drew the image, not that each did.
    EXPECT_TRUE(Drawn(asked, "WORKSPACETOPLEFT"));
    EXPECT_TRUE(Drawn(asked, "FRAMECAPTIONCLOSE17"));
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

// Every image the ribbon painter names, each contextual name in all seven colours: held by the
// shipped set and in the readers' table.
TEST(Office2007SetCompleteness, EveryRibbonPainterImageIsInTheSetAndTheTable)
{
    const char* const names[] = {
        "RIBBONTABBACKGROUNDDWM", "RIBBONQUICKACCESSFRAME", "RIBBONOPTIONBUTTON", "FRAMETOPLEFT",
        "FRAMETOPCENTER", "FRAMETOPRIGHT", "RIBBONQUICKACCESSAREA", "RIBBONQUICKACCESSAREADWM",
        "SYSTEMICONSEPARATOR", "RIBBONQUICKACCESSBUTTON", "RIBBONQUICKACCESSMORE",
        "RIBBONGROUPSSCROLLLEFT", "RIBBONGROUPSSCROLLRIGHT", "RIBBONGROUPSSCROLLLEFTGLYPH",
        "RIBBONGROUPSSCROLLRIGHTGLYPH", "MOREPOPUPBARFRAME", "POPUPBARFRAME",
        "RIBBONSYSTEMMENUBUTTON", "FRAMESYSTEMBUTTON52", "FRAMESYSTEMBUTTON", "FILEBUTTON",
        "RIBBONTAB", "RIBBONTABSEPARATOR", "CONTEXTTABSEPARATOR", "RIBBONGROUPS",
        "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION", "CONTEXTTABGROUPCLIENT",
        "CONTEXTTABGROUPCAPTION", "RIBBONGROUPSEPARATOR", "RIBBONGROUPPOPUPBACKGROUND",
        "RIBBONGROUPQUICKACCESS", "RIBBONGROUPBUTTON", "RIBBONGROUPBUTTONICON",
        "RIBBONSYSTEMMENU", "TOOLBARBUTTONSSPECIALSINGLE", "TOOLBARBUTTONSSPECIALLEFT",
        "TOOLBARBUTTONSSPECIALRIGHT", "TOOLBARBUTTONSSPECIALCENTER"};
    // The %s is replaced by a colour name, so the first pattern yields names such as
    // CONTEXTTABORANGE. A pattern added here is checked in seven colours without further change.
    const char* const contextual[] = {"CONTEXTTAB%s", "CONTEXTTAB%sBACKGROUND",
                                      "CONTEXTTAB%sHEADER", "CONTEXTTAB%sCLIENT",
                                      "CONTEXTTAB%sGROUPCLIENT", "CONTEXTTAB%sGROUPBUTTON",
                                      "CONTEXTTAB%sGROUPPOPUPBACKGROUND"};
    std::vector<std::string> all(std::begin(names), std::end(names));
    for (const char* format : contextual) {
        // Starts at 1 because 0 is not one of the seven contextual colours. The painter test below
        // does include 0, to draw the plain, non-contextual faces.
        for (int color = 1; color <= 7; ++color) {
            all.push_back(std::string(CStringA(CUTKRibbonPaintManager::ContextImageName(
                                                   CString(format), color))
                                          .GetString()));
        }
    }
    // Each of the 7 patterns adds 7 names to the 39 fixed ones, 88 in all. This would notice a
    // change to the colour loop that skipped or repeated a number.
    EXPECT_EQ(all.size(), std::size(names) + 7 * std::size(contextual));
    CUTKOffice2007Images* set = ShippedSet();
    // Kept in a local so that begin and end in the search below belong to the same container.
    // Calling the function twice there could compare iterators of two different lists.
    const auto asks = ExpandedOffice2007Asks();
    for (const std::string& name : all) {
        EXPECT_NE(set->LoadFile(CString(name.c_str())), nullptr) << name;
        EXPECT_NE(std::find_if(asks.begin(), asks.end(),
                               [&](const auto& one) { return one.name == name; }),
                  asks.end())
            << name << " not in the readers' table";
    }
    set->RemoveAll();
}

// A joined group as the controls see it.
class JoinedGroup : public IUTKControlGroup {
public:
    BOOL IsControlsGrouping() const override { return TRUE; }
    BOOL IsGroupVisible() const override { return TRUE; }
};

// A control of the faces below, its popup state the test's.
class RibbonFaceControl : public CUTKControl {
public:
    BOOL IsPopupOpen() const override { return m_bOpen; }
    BOOL m_bOpen = FALSE;
};

TEST(Office2007SetCompleteness, TheRibbonPainterAsksOnlyWhatTheSetHolds)
{
    CUTKOffice2007Images* set = ShippedSet();
    const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(utkThemeOffice2007),
                                          kAdoptRef);
    // Done before the observer is installed, so the theme's own requests stay out of the record.
    // The painter's refresh comes inside the block and is recorded.
    theme->RefreshMetrics();
    // Held as a plain pointer, not in a CUTKRef, so the InternalRelease after the drawing block
    // has to balance this new. No ASSERT may be added between the two, as its early return would
    // skip that release.
    auto* painter = new CUTKRibbonPaintManager(theme.Get());
    DrawCanvas canvas(120, 120, RGB(255, 255, 255));
    CDC* dc = canvas.dc();
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        painter->RefreshMetrics();
        for (int color = 0; color <= 7; ++color) {
            // Each bit switches one flag: 1 selected, 2 focused, 4 highlighted, 8 the last
            // argument. So 5 means selected and highlighted. All 16 combinations run for each of
            // the 8 colours, 128 tab faces in total.
            for (int bits = 0; bits < 16; ++bits) {
                RibbonTabState state;
                state.selected = (bits & 1) != 0;
                state.focused = (bits & 2) != 0;
                state.highlighted = (bits & 4) != 0;
                painter->DrawTabFace(dc, CRect(0, 0, 60, 24), color, state, (bits & 8) != 0);
            }
            for (BOOL hot : {FALSE, TRUE}) {
                painter->DrawGroupFace(dc, CRect(0, 0, 80, 90), color, hot);
            }
            auto tab = UTKAdoptRef(new CUTKRibbonTab());
            tab->SetContextColor(color);
            painter->DrawGroupsBackground(dc, tab.Get(), CRect(0, 0, 120, 92));
            for (int state = 0; state < 3; ++state) {
                auto control = UTKAdoptRef(new RibbonFaceControl());
                control->SetRect(CRect(0, 0, 42, 66));
                // The states build on each other: 0 is idle, 1 is selected, and 2 is selected,
                // pressed and with its popup open.
                control->m_selected = state >= 1;
                control->m_pressed = state == 2;
                control->m_bOpen = state == 2;
                for (BOOL ofGroup : {FALSE, TRUE}) {
                    painter->DrawGroupPopupButtonFace(dc, control.Get(), TRUE, ofGroup, color);
                }
            }
        }
        for (int state = 0; state < 3; ++state) {
            auto control = UTKAdoptRef(new RibbonFaceControl());
            control->m_selected = state >= 1;
            control->m_pressed = state == 2;
            control->m_bOpen = state == 2;
            // The same control is resized before each kind of button, since these calls take the
            // control instead of a rectangle. Moving a draw call past a SetRect would paint it at
            // another button's size.
            control->SetRect(CRect(0, 0, 15, 14));
            painter->DrawGroupOptionButton(dc, control.Get(), TRUE);
            control->SetRect(CRect(0, 0, 22, 22));
            painter->DrawQuickAccessButton(dc, control.Get());
            painter->DrawQuickAccessMoreButton(dc, control.Get());
            control->SetRect(CRect(0, 0, 12, 66));
            painter->DrawGroupsScrollButton(dc, control.Get(), TRUE);
            painter->DrawGroupsScrollButton(dc, control.Get(), FALSE);
            // Three large faces: 54 and 56 pixels square, then 54 high again but starting 3 pixels
            // above the canvas, from -3 to 51. The last checks that a negative top still leads to
            // a valid source and margins.
            for (const CRect rc : {CRect(0, 0, 54, 54), CRect(0, 0, 56, 56), CRect(0, -3, 54, 51)}) {
                painter->DrawSystemButtonFace(dc, control.Get(), rc, TRUE);
            }
            painter->DrawSystemButtonFace(dc, control.Get(), CRect(0, 0, 56, 22), FALSE);
        }
        JoinedGroup group;
        CUTKControls strip;
        // The flags split four buttons into two runs. The first three form one, giving a left, a
        // centre and a right part, and the fourth begins a run of its own and is drawn as a single
        // button.
        for (BOOL begin : {TRUE, FALSE, FALSE, TRUE}) {
            CUTKControl* control = strip.Add(CUTKPaintManager::kControlButton, 100);
            control->SetBeginGroup(begin);
            control->SetRect(CRect(0, 0, 22, 22));
            control->SetControlGroup(&group);
        }
        // Drawing waits until all four buttons are in the strip, because a button's part depends
        // on its neighbours: the third is the end of its run only because the fourth begins a new
        // one.
        for (int i = 0; i < strip.GetCount(); ++i) {
            painter->DrawGroupedButtonFace(dc, strip.GetAt(i));
        }
        // The group is a local object that the controls merely point to. Clearing the pointers
        // first means no control refers to it once the block has ended.
        for (int i = 0; i < strip.GetCount(); ++i) {
            strip.GetAt(i)->SetControlGroup(nullptr);
        }
    }
    painter->InternalRelease();
    // Names taken from each family of calls above, so a face that silently stops drawing is
    // noticed. Orange, blue, red and green variants appear, which shows that the colour number
    // really reaches the image names.
    for (const char* name :
         {"RIBBONTAB", "CONTEXTTABORANGE", "RIBBONGROUPCLIENT", "RIBBONGROUPCAPTION",
          "CONTEXTTABBLUEGROUPCLIENT", "RIBBONGROUPSEPARATOR", "RIBBONGROUPS",
          "CONTEXTTABREDCLIENT", "RIBBONGROUPQUICKACCESS", "RIBBONGROUPBUTTON",
          "CONTEXTTABGREENGROUPBUTTON", "RIBBONOPTIONBUTTON", "RIBBONQUICKACCESSBUTTON",
          "RIBBONQUICKACCESSMORE", "RIBBONGROUPSSCROLLLEFT", "RIBBONGROUPSSCROLLRIGHTGLYPH",
          "FRAMESYSTEMBUTTON", "FRAMESYSTEMBUTTON52", "FILEBUTTON",
          "TOOLBARBUTTONSSPECIALLEFT", "TOOLBARBUTTONSSPECIALCENTER",
          "TOOLBARBUTTONSSPECIALSINGLE"}) {
        EXPECT_TRUE(Drawn(asked, name)) << name << " never drawn";
    }
    ExpectAsksFit(set, asked);
    set->RemoveAll();
}

}  // namespace
