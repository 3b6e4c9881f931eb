// The shipped Office 2007 images through the image set itself: with this program's own
// resources as the set's module, every key of the style-text vocabulary answers, every image
// a reader asks for loads through the set and fits the reader's states and margins, and what
// the painters really ask while they draw (the set's draw observer) is held by the set, fits
// and is in the readers' table.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/tabmanager/TabHost.h"
#include "tests/toolkit/themes/Office2007Asks.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/controls/CUTKProgressBase.h"
#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/themes/CUTKOffice2007Images.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using orvane::test::DrawCanvas;
using orvane::test::ExpandedOffice2007Asks;
using orvane::test::Office2007Margins;
using orvane::test::TabHost;

enum class Kind { Colour, Integer, Rectangle };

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
    set->SetResourceModule(::GetModuleHandleW(nullptr));
    return set;
}

TEST(Office2007SetCompleteness, EveryVocabularyKeyAnswers)
{
    CUTKOffice2007Images* set = ShippedSet();
    ASSERT_TRUE(set->IsValid());
    for (const Key& key : kVocabulary) {
        SCOPED_TRACE(testing::Message() << "[" << CStringA(key.section).GetString() << "] "
                                        << CStringA(key.key).GetString());
        EXPECT_FALSE(set->GetStyleValue(key.section, key.key).IsEmpty());
        switch (key.kind) {
        case Kind::Colour: {
            // Three numbers each within a byte: the colour is no default the reader invents.
            int r = -1, g = -1, b = -1;
            const CStringA text(set->GetStyleValue(key.section, key.key));
            ASSERT_EQ(std::sscanf(text.GetString(), "%i %i %i", &r, &g, &b), 3);
            EXPECT_EQ(set->GetImageColor(key.section, key.key), RGB(r, g, b));
            for (int part : {r, g, b}) {
                EXPECT_TRUE(part >= 0 && part <= 255) << part;
            }
            break;
        }
        case Kind::Integer:
            EXPECT_NE(set->GetImageInt(key.section, key.key, -12345), -12345);
            break;
        case Kind::Rectangle:
            EXPECT_EQ(set->GetImageRect(key.section, key.key, CRect(-1, -1, -1, -1)),
                      CRect(0, 0, 0, 0));
            break;
        }
    }
}

TEST(Office2007SetCompleteness, EveryAskedImageLoadsThroughTheSetAndFits)
{
    CUTKOffice2007Images* set = ShippedSet();
    for (const auto& one : ExpandedOffice2007Asks()) {
        SCOPED_TRACE(one.name);
        CUTKOffice2007Image* image = set->LoadFile(CString(one.name.c_str()));
        ASSERT_NE(image, nullptr);
        const CSize extent = image->GetExtent();
        const Office2007Margins m = one.ask.MarginsFor(extent.cx);
        ASSERT_EQ(extent.cy % one.ask.states, 0);
        for (int state = 0; state < one.ask.states; ++state) {
            const CRect source = image->GetSource(state, one.ask.states);
            EXPECT_EQ(source.Height(), extent.cy / one.ask.states);
            EXPECT_GE(source.Height(), m.top + m.bottom);
            EXPECT_GE(source.Width(), m.left + m.right);
        }
        EXPECT_LE(extent.cx, CUTKOffice2007Images::kStagingSize);
        EXPECT_LE(extent.cy, CUTKOffice2007Images::kStagingSize);
    }
    set->RemoveAll();
}

// Everything the set is asked while it is installed as the draw observer.
class AskRecorder : public IUTKOffice2007DrawObserver {
public:
    struct State {
        std::string name;
        int state;
        int count;
    };
    struct Drawn {
        std::string name;
        CRect source;
        CRect margins;
    };
    void OnImageRequested(LPCWSTR name, BOOL found) override
    {
        (found ? m_found : m_missing).push_back(std::string(CStringA(name).GetString()));
    }
    void OnStateRequested(LPCWSTR name, int state, int count) override
    {
        m_states.push_back({std::string(CStringA(name).GetString()), state, count});
    }
    void OnImageDrawn(LPCWSTR name, const RECT& source, const RECT& margins) override
    {
        m_drawn.push_back({std::string(CStringA(name).GetString()), source, margins});
    }
    std::vector<std::string> m_found;
    std::vector<std::string> m_missing;
    std::vector<State> m_states;
    std::vector<Drawn> m_drawn;
};

// Installs the recorder for one scope.
class Observing {
public:
    Observing(CUTKOffice2007Images* set, AskRecorder* recorder) : m_set(set)
    {
        m_set->SetDrawObserver(recorder);
    }
    ~Observing() { m_set->SetDrawObserver(nullptr); }
    Observing(const Observing&) = delete;
    Observing& operator=(const Observing&) = delete;

private:
    CUTKOffice2007Images* m_set;
};

bool InReadersTable(const std::string& name, int count)
{
    for (const auto& one : ExpandedOffice2007Asks()) {
        if (one.name == name && one.ask.states == count) {
            return true;
        }
    }
    return false;
}

// Each image asked is held by the set; each state count asked divides the image, is one the
// readers' table lists; each drawn source lies in the image and is as high as its top and
// bottom margins (a shorter one draws nothing), and the image is as wide as its side margins
// (a narrower source, like the progress body's last columns, draws at its own width).
void ExpectAsksFit(CUTKOffice2007Images* set, const AskRecorder& asked)
{
    for (const std::string& name : asked.m_missing) {
        ADD_FAILURE() << name << " asked for but not in the shipped set";
    }
    for (const AskRecorder::State& one : asked.m_states) {
        SCOPED_TRACE(one.name);
        CUTKOffice2007Image* image = set->LoadFile(CString(one.name.c_str()));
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
        inside.IntersectRect(whole, one.source);
        EXPECT_EQ(inside, one.source);
        EXPECT_GE(one.source.Height(), one.margins.top + one.margins.bottom);
        EXPECT_GE(whole.Width(), one.margins.left + one.margins.right);
    }
}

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
    const CUTKRef<CUTKPaintManager> theme(CUTKPaintManager::CreateTheme(utkThemeDefault),
                                          kAdoptRef);
    CUTKProgressOffice2007Theme painter(theme.Get());
    DrawCanvas canvas(120, 20, RGB(255, 255, 255));
    AskRecorder asked;
    {
        Observing observing(set, &asked);
        for (int pos : {0, 1, 50, 99, 100}) {
            TestProgress progress(CRect(0, 0, 104, 12));
            progress.SetRange(0, 100);
            progress.SetPos(pos);
            painter.DrawProgressBar(canvas.dc(), &progress);
        }
    }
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
        GetScrollBarPosInfo().vertical = vertical;
        RecalcScrollBar();
        GetScrollBarPosInfo().vertical = vertical;
    }
    BOOL IsScrollBarEnabled() const override { return TRUE; }
    CWnd* GetParentWindow() const override { return nullptr; }
    void GetScrollBarRect(CRect* rc) override { *rc = m_rc; }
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
        slider.RefreshMetrics();
        gallery.RefreshMetrics();
        TestScroll zoom(&slider, CRect(0, 0, 200, 20), FALSE, 0);
        const double ticks[] = {0, 50, 100};
        zoom.SetTicks(ticks, 3);
        DrawEveryHotPart(&slider, canvas.dc(), zoom);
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
    ASSERT_EQ(asked.m_found, std::vector<std::string>{"TOOLTIPFRAME"});
    ExpectAsksFit(set, asked);
    // The frame's magenta centre is keyed out: the style's gradient shows, white at the top
    // to "TooltipDark" at the bottom.
    EXPECT_NE(canvas.At(30, 12), RGB(255, 0, 255));
    EXPECT_NE(canvas.At(30, 3), RGB(255, 0, 255));
    EXPECT_NE(canvas.At(30, 20), canvas.At(30, 3));
    // The frame's edge column, stretched down the side between its 3-pixel corners.
    EXPECT_EQ(canvas.At(0, 12), RGB(0x76, 0x90, 0xB4));
    set->RemoveAll();
}

// A tab strip whose hot tab the test chooses.
class HotTabHost : public TabHost {
public:
    void SetHot(CUTKTabManagerItem* item) { m_pHighlighted = item; }
};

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
                    host.SetCurSel(1);
                    const CRect bounds(0, 0, 320, 240);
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

}  // namespace
