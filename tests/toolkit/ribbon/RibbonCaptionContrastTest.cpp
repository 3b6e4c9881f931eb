// How well every caption a user reads in a ribbon frame reads, in every paint theme (0 to 7:
// the system frame's colours, and in 5 and 6 the toolkit's Office 2007 images), the frame
// active and inactive, each text in Latin, Khmer, Thai, Devanagari and Arabic letters: the
// frame's title in the caption row (the row read from the screen with the title and without
// it: each pixel the title changed against what it was drawn over), a tab's caption and a
// group's caption (read from the screen: each pixel against the commonest colour of its row),
// and the minimise, maximise and close glyphs against their button's face. One oracle for the
// whole sweep: a text's strongest 24 pixels, a glyph's 8, read at 4.5 : 1 or better (themed and
// classic runs); the figures are printed a line each.
#include "tests/toolkit/commandbars/FrameLoop.h"
#include "tests/toolkit/common/ContrastRatio.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using frametest::Settle;
using frametest::WaitFor;

// A text in each script a user may name a document, a tab or a group in.
struct Script {
    const char* name;
    const wchar_t* text;
};
const Script kScripts[] = {
    {"Latin", L"Caption contrast Wg"},
    {"Khmer",
     L"\u17AF\u1780\u179F\u17B6\u179A \u1797\u17B6\u179F\u17B6\u1781\u17D2\u1798\u17C2\u179A"},
    {"Thai", L"\u0E40\u0E2D\u0E01\u0E2A\u0E32\u0E23 \u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22"},
    {"Devanagari",
     L"\u0926\u0938\u094D\u0924\u093E\u0935\u0947\u091C\u093C \u0939\u093F\u0928\u094D\u0926\u0940"},
    {"Arabic", L"\u0645\u0633\u062A\u0646\u062F \u0639\u0631\u0628\u064A"},
};

// How many of a caption's pixels, and of a glyph's, must reach the ratio: a short word has
// several times as many at its full ink, a one-pixel cross of the smallest glyph twice as many.
constexpr size_t kTextPixels = 24;
constexpr size_t kGlyphPixels = 8;

// One figure of the sweep.
struct Figure {
    int theme;
    std::string kind;    // title, tab, group, or the button's name
    std::string script;  // "" for a glyph
    bool active;
    double ratio;
    int pixels;  // the text's pixels (changed, or its strokes)
    std::string detail;
};

class Sweep {
public:
    explicit Sweep(ribbontest::RibbonTestFrame* frame) : m_frame(frame) {}

    // Every caption's text set, the frame redrawn and given time to draw.
    void SetTexts(const wchar_t* title, const wchar_t* tab, const wchar_t* group)
    {
        m_frame->SetWindowText(title);
        Tab()->SetCaption(tab);
        Group()->SetCaption(group);
        m_frame->GetRibbon()->OnRecalcLayout();
        ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_frame->PumpFor(200);
    }

    CUTKRibbonTab* Tab() const { return m_frame->GetTabById(ribbontest::kTabHome); }
    CUTKRibbonGroup* Group() const { return Tab()->GetGroups()->GetAt(0); }

    // The caption row, clear of the window's corners, in screen coordinates.
    CRect TitleRow() const
    {
        CUTKFrameSkinHook* hook = m_frame->GetRibbon()->GetFrameHook();
        CRect window;
        m_frame->GetWindowRect(&window);
        return CRect(window.left + 8, window.top + 2, window.right - 8,
                     window.top + hook->GetCaptionHeight() - 2);
    }

    // The selected tab inside its edges.
    CRect TabText() const
    {
        CRect rc = Tab()->GetRect();
        m_frame->GetRibbon()->ClientToScreen(&rc);
        rc.DeflateRect(3, 3);
        return rc;
    }

    // The band under the group's controls its caption is drawn in, inside its edges.
    CRect GroupText() const
    {
        CUTKRibbonPaintManager* paint = m_frame->GetRibbon()->GetRibbonPaintManager();
        const int height = paint != nullptr ? paint->GetGroupCaptionHeight() : 0;
        CRect rc = Group()->GetRect();
        rc.top = rc.bottom - std::max(height, 14) - 1;
        rc.bottom -= 1;
        rc.DeflateRect(3, 2);
        m_frame->GetRibbon()->ClientToScreen(&rc);
        return rc;
    }

    // Every caption of every script, in the frame's present state.
    void MeasureTexts(int theme, bool active)
    {
        for (const Script& script : kScripts) {
            SetTexts(L"", script.text, script.text);
            const std::vector<COLORREF> emptyRow = orvane::test::ReadScreen(TitleRow());
            SetTexts(script.text, script.text, script.text);
            AddChanged(theme, script.name, active, orvane::test::ReadScreen(TitleRow()),
                       emptyRow);
            AddRead(theme, "tab", script.name, active, orvane::test::ReadScreen(TabText()),
                    kTextPixels, TabText());
            AddRead(theme, "group", script.name, active, orvane::test::ReadScreen(GroupText()),
                    kTextPixels, GroupText());
        }
    }

    // The glyph of each caption button the ribbon shows against the button's face.
    void MeasureGlyphs(int theme, bool active)
    {
        const struct {
            int id;
            const char* name;
        } buttons[] = {{SC_MINIMIZE, "minimise"}, {SC_MAXIMIZE, "maximise"},
                       {SC_RESTORE, "restore"},   {SC_CLOSE, "close"}};
        for (const auto& button : buttons) {
            CUTKControl* control = m_frame->GetRibbon()->GetControls()->FindControlById(button.id);
            if (control == nullptr || !control->IsVisible() || control->GetRect().IsRectEmpty()) {
                continue;
            }
            AddRead(theme, button.name, "", active,
                    orvane::test::ReadScreen(m_frame->ControlScreenRect(control)), kGlyphPixels,
                    m_frame->ControlScreenRect(control));
        }
    }

    const std::vector<Figure>& Figures() const { return m_figures; }

private:
    // The title's ink as its strongest pixels show it: each pixel the title changed against
    // the pixel it was drawn over.
    void AddChanged(int theme, const char* script, bool active, const std::vector<COLORREF>& with,
                    const std::vector<COLORREF>& without)
    {
        std::vector<std::pair<double, size_t>> ranked;
        for (size_t i = 0; i < std::min(with.size(), without.size()); ++i) {
            if (with[i] != without[i]) {
                ranked.push_back({orvane::test::ContrastRatio(with[i], without[i]), i});
            }
        }
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        if (ranked.empty()) {
            Add({theme, "title", script, active, 1, 0, "nothing drawn"});
            return;
        }
        const auto& kth = ranked[std::min(kTextPixels, ranked.size()) - 1];
        const COLORREF ink = with[kth.second];
        const COLORREF back = without[kth.second];
        char detail[128];
        std::snprintf(detail, sizeof detail,
                      "ink #%02X%02X%02X on #%02X%02X%02X, %.2f : 1 (strongest pixel %.2f)",
                      GetRValue(ink), GetGValue(ink), GetBValue(ink), GetRValue(back),
                      GetGValue(back), GetBValue(back), kth.first, ranked.front().first);
        Add({theme, "title", script, active, kth.first, static_cast<int>(ranked.size()), detail});
    }

    // The text's ink as its strongest pixels show it: the background is the commonest colour,
    // and the ratio the one the text's `strong` most contrasting pixels all reach (a faint or
    // thinned stroke that touches the full ink in a pixel or two does not read).
    void AddRead(int theme, const char* kind, const char* script, bool active,
                 const std::vector<COLORREF>& pixels, size_t strong, const CRect& where)
    {
        // The faces are vertical gradients: each pixel is judged against its own row's
        // commonest colour.
        struct Ranked {
            double ratio;
            COLORREF ink;
            COLORREF back;
        };
        std::vector<Ranked> ranked;
        const int width = where.Width();
        for (int y = 0; y < where.Height(); ++y) {
            const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            const orvane::test::TextContrast read =
                orvane::test::MeasureTextContrast(std::vector<COLORREF>(row, row + width));
            for (int x = 0; x < width; ++x) {
                const COLORREF p = row[x];
                ranked.push_back({orvane::test::ContrastRatio(p, read.background), p,
                                  read.background});
            }
        }
        std::sort(ranked.begin(), ranked.end(),
                  [](const Ranked& a, const Ranked& b) { return a.ratio > b.ratio; });
        const Ranked& kth = ranked[std::min(strong, ranked.size()) - 1];
        int strokes = 0;
        for (const Ranked& r : ranked) {
            strokes += r.ratio >= 2 ? 1 : 0;
        }
        char detail[128];
        std::snprintf(detail, sizeof detail,
                      "ink #%02X%02X%02X on #%02X%02X%02X, %.2f : 1 (strongest pixel %.2f)",
                      GetRValue(kth.ink), GetGValue(kth.ink), GetBValue(kth.ink),
                      GetRValue(kth.back), GetGValue(kth.back), GetBValue(kth.back), kth.ratio,
                      ranked.front().ratio);
        Add({theme, kind, script, active, kth.ratio, strokes, detail});
    }

    void Add(const Figure& figure)
    {
        std::printf("%s ribbon theme %d %-8s %-10s %-8s: %s\n",
                    orvane::test::ClassicRun() ? "classic" : "themed", figure.theme,
                    figure.kind.c_str(), figure.script.c_str(),
                    figure.active ? "active" : "inactive", figure.detail.c_str());
        m_figures.push_back(figure);
    }

    ribbontest::RibbonTestFrame* m_frame;
    std::vector<Figure> m_figures;
};

}  // namespace

TEST(RibbonCaptionContrast, EveryCaptionReadsInEveryThemeScriptAndState)
{
    std::vector<Figure> figures;
    for (int theme = 0; theme <= 7; ++theme) {
        SCOPED_TRACE(theme);
        ribbontest::Options options;
        options.theme = theme;
        options.frameHook = TRUE;
        options.width = 700;
        options.height = 300;
        options.left = 20;
        options.top = 20;
        auto* frame = new ribbontest::RibbonTestFrame();
        frame->m_bDeleteOnDestroy = TRUE;
        ASSERT_TRUE(frame->CreateHost(options));
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
        frame->SetForegroundWindow();
        frame->PumpFor(150);
        CUTKFrameSkinHook* hook = frame->GetRibbon()->GetFrameHook();
        ASSERT_NE(hook, nullptr);
        ASSERT_TRUE(WaitFor([&] { return hook->IsFrameActive() != FALSE; }));

        Sweep sweep(frame);
        sweep.MeasureTexts(theme, true);
        sweep.MeasureGlyphs(theme, true);

        // Another window takes the activation; it lies below the ribbon.
        CRect window;
        frame->GetWindowRect(&window);
        CFrameWnd* other = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(other->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW,
                                  CRect(window.left + 100, window.bottom - 40, window.left + 300,
                                        window.bottom + 80)));
        other->ShowWindow(SW_SHOW);
        other->SetForegroundWindow();
        ASSERT_TRUE(WaitFor([&] { return hook->IsFrameActive() == FALSE; }));
        Settle();
        sweep.MeasureTexts(theme, false);
        sweep.MeasureGlyphs(theme, false);
        figures.insert(figures.end(), sweep.Figures().begin(), sweep.Figures().end());

        other->DestroyWindow();
        frame->DestroyWindow();
        Settle(50);
    }

    int below = 0;
    int glyphs = 0;
    for (const Figure& figure : figures) {
        const bool text = !figure.script.empty();
        glyphs += text ? 0 : 1;
        EXPECT_GT(figure.pixels, text ? 10 : 4)
            << figure.kind << " " << figure.script << " drawn, theme " << figure.theme;
        EXPECT_GE(figure.ratio, 4.5)
            << figure.kind << " " << figure.script << (figure.active ? " active" : " inactive")
            << ", theme " << figure.theme << ": " << figure.detail;
        below += figure.ratio < 4.5 ? 1 : 0;
    }
    // Three buttons, active and inactive, in each of the eight themes.
    EXPECT_EQ(glyphs, 3 * 2 * 8);
    std::printf("captions and glyphs below 4.5 : 1: %d of %zu\n", below, figures.size());
}
