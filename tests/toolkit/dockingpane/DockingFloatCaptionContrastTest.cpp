// How well a floating frame's title reads in its caption, as the screen shows it: in every
// docking theme, with the system's caption and with the theme's own, the title in Latin, Khmer,
// Thai, Devanagari and Arabic letters, through a round of activations (floated while the main
// frame is active, another program's window active, the frame, the main frame, another
// program's again, the frame again). The caption band is read from the screen with the title
// and without it; the title reads when its 24 strongest pixels reach 4.5 : 1 against what they
// were drawn over, in every script and step, and the caption shows the state it should (the one
// it showed the first time in that state). Every caption shows its title, and shows its letters:
// the same word with other letters in the same places draws other pixels, where boxes would
// draw the same. Themed and classic runs; the figures are printed a line each.
#include "tests/toolkit/common/ContrastRatio.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "tests/toolkit/dockingpane/CaptionTitles.h"
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using orvane::test::TabbedHostFrame;

namespace {

constexpr double kRatio = 4.5;

// Who has the activation at a step of the round.
enum class Holder { other, frame, host };

struct Step {
    Holder holder;
    const char* name;
};
const Step kRound[] = {
    {Holder::host, "floated, main active"},
    {Holder::other, "inactive"},
    {Holder::frame, "active"},
    {Holder::host, "main frame active"},
    {Holder::other, "inactive again"},
    {Holder::frame, "active again"},
};

// The frame's caption band on the screen, inside its border and left of its buttons.
CRect CaptionBand(CUTKDockingPaneMiniWnd* frame)
{
    CRect window;
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    CRect client;
    ::GetClientRect(frame->GetSafeHwnd(), &client);
    ::MapWindowPoints(frame->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    return CRect(window.left + 4, window.top + 3, window.right - 64, client.top - 1);
}

COLORREF Commonest(const std::vector<COLORREF>& pixels)
{
    std::map<COLORREF, int> counts;
    for (const COLORREF p : pixels) {
        ++counts[p];
    }
    return counts.empty() ? CLR_INVALID
                          : std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
}

std::string Hex(COLORREF c)
{
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return out;
}

class FloatCaptionSweep {
public:
    FloatCaptionSweep()
    {
        m_ok = m_host.CreateHost(CRect(60, 60, 560, 460)) != FALSE;
        if (!m_ok) {
            return;
        }
        m_manager = m_host.m_pManager;
        // A window of no one's that takes the activation from both frames, clear of the caption.
        m_other = new CFrameWnd;  // deletes itself when destroyed
        m_ok = m_other->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW, CRect(620, 300, 900, 460));
        if (m_ok) {
            m_other->ShowWindow(SW_SHOW);
        }
        // The frame floats while the main frame is active.
        Activate(Holder::host);
        m_pane = m_manager->CreatePane(4002, CRect(0, 0, 200, 140), 3);
        m_frame = m_pane != nullptr ? m_manager->FloatPane(m_pane, CRect(620, 80, 900, 240))
                                    : nullptr;
        m_ok = m_ok && m_frame != nullptr;
        m_host.PumpFor(100);
    }

    ~FloatCaptionSweep()
    {
        if (m_other->GetSafeHwnd() != nullptr) {
            m_other->DestroyWindow();
        }
        m_host.DestroyWindow();
    }

    bool Ok() const { return m_ok; }

    void SetLook(int theme, BOOL themedFrame)
    {
        m_manager->m_bThemedFloatingFrames = themedFrame;
        m_manager->SetTheme(theme);
        m_host.PumpFor(100);
    }

    // Gives the activation (and the focus) to the step's holder.
    void Activate(Holder holder)
    {
        HWND window = holder == Holder::other   ? m_other->GetSafeHwnd()
                      : holder == Holder::frame ? m_frame->GetSafeHwnd()
                                                : m_host.GetSafeHwnd();
        ::SetForegroundWindow(window);
        ::SetActiveWindow(window);
        if (holder == Holder::frame) {
            m_pane->SetFocus();
        } else {
            ::SetFocus(window);
        }
        m_host.PumpFor(120);
    }

    // The caption band without a title, and with one.
    std::vector<COLORREF> Empty() { return Caption(L""); }
    std::vector<COLORREF> Titled(const wchar_t* title) { return Caption(title); }

    CUTKDockingPaneMiniWnd* Frame() const { return m_frame; }

private:
    std::vector<COLORREF> Caption(const wchar_t* title)
    {
        m_pane->SetTitle(title);
        m_frame->SetWindowText(title);
        ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        m_host.PumpFor(15);
        return orvane::test::ReadScreen(CaptionBand(m_frame));
    }

    TabbedHostFrame m_host;
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_pane = nullptr;
    CUTKDockingPaneMiniWnd* m_frame = nullptr;
    CFrameWnd* m_other = nullptr;
    bool m_ok = false;
};

// One look (the system's caption or the theme's own) over every theme, script and step.
void SweepLook(BOOL themedFrame)
{
    FloatCaptionSweep sweep;
    ASSERT_TRUE(sweep.Ok());
    const char* run = orvane::test::ClassicRun() ? "classic" : "themed";
    const char* look = themedFrame ? "own caption" : "system caption";
    int measured = 0;
    int below = 0;
    int wrongState = 0;
    int boxed = 0;
    for (int theme = 0; theme <= 19; ++theme) {
        sweep.SetLook(theme, themedFrame);
        // The caption's background the first time in each state: a later step in the same
        // state shows the same (a theme that draws both states alike passes either way).
        std::map<bool, COLORREF> first;
        for (const Step& step : kRound) {
            sweep.Activate(step.holder);
            // The system's caption follows the main frame's activation; the theme's own shows
            // where the focus is.
            const bool active = step.holder == Holder::frame ||
                                (step.holder == Holder::host && !themedFrame);
            const std::vector<COLORREF> without = sweep.Empty();
            const COLORREF background = Commonest(without);
            // The letters are looked at once in each state.
            const bool firstInState = first.count(active) == 0;
            if (firstInState) {
                first[active] = background;
            }
            const bool same = first[active] == background;
            EXPECT_TRUE(same) << "docking theme " << theme << ", " << look << ", " << step.name
                              << ": the caption's background " << Hex(background)
                              << " is not the one it showed the first time "
                              << (active ? "active" : "inactive") << ", " << Hex(first[active]);
            wrongState += same ? 0 : 1;
            for (const orvane::test::CaptionTitle& title : orvane::test::kCaptionTitles) {
                const std::vector<COLORREF> titled = sweep.Titled(title.text);
                const orvane::test::TitleReading reading =
                    orvane::test::ReadTitle(titled, without);
                const std::string where = std::string("docking theme ") + std::to_string(theme) +
                                          ", " + look + ", " + title.script + ", " + step.name;
                if (firstInState) {
                    const bool letters = sweep.Titled(title.otherLetters) != titled;
                    boxed += letters ? 0 : 1;
                    EXPECT_TRUE(letters) << where << ": other letters draw the same pixels (boxes)";
                }
                std::printf("%s docking theme %2d %s %-10s %-20s: ink %s on %s, %.2f : 1 "
                            "(strongest %.2f, %d pixels)\n",
                            run, theme, look, title.script, step.name, Hex(reading.ink).c_str(),
                            Hex(reading.back).c_str(), reading.ratio, reading.strongest,
                            reading.pixels);
                ++measured;
                below += reading.ratio < kRatio ? 1 : 0;
                // Too few changed pixels to read as a title read as 1 : 1: none shown.
                EXPECT_GE(reading.ratio, kRatio)
                    << where << " (" << reading.pixels << " pixels of title)";
            }
        }
        if (!themedFrame &&
            ::GetSysColor(COLOR_ACTIVECAPTION) != ::GetSysColor(COLOR_INACTIVECAPTION)) {
            EXPECT_NE(first[true], first[false])
                << "docking theme " << theme << ": the system's caption looked alike active "
                << "and inactive";
        }
    }
    std::printf("%s floating titles with the %s below %.1f : 1: %d of %d; in the wrong state: "
                "%d; in boxes: %d\n",
                run, look, kRatio, below, measured, wrongState, boxed);
}

}  // namespace

TEST(DockingFloatCaptionContrast, TheInactiveTitleReadsInEveryThemeAndScript)
{
    SweepLook(FALSE);
}

TEST(DockingFloatCaptionContrast, TheOwnCaptionsTitleReadsInEveryThemeScriptAndState)
{
    SweepLook(TRUE);
}
