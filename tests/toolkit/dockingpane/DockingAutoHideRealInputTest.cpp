// Auto-hidden panes under the real mouse: the driver script (tab_real_input.sh) moves and
// clicks with xdotool and takes screenshots when asked. The player's road: the pin hides the
// pane to a tab on the edge panel, pointing at the tab slides it out, leaving slides it in, the
// pin in the slid-out window puts it back docked where it was, and a frame resize closes a
// slid-out window. Without the script the tests skip. Runs themed and classic.
#include "tests/toolkit/dockingpane/TabbedHostFrame.h"
#include "tests/toolkit/dockingpane/XInputDriver.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

using orvane::test::DescribeTree;
using orvane::test::TabbedHostFrame;

namespace {

std::string RunName()
{
    const char* run = std::getenv("ORVANE_THEME_RUN");
    return run != nullptr && *run != '\0' ? run : "themed";
}

class DockingAutoHideRealInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (orvane::test::XInputDir().empty()) {
            GTEST_SKIP() << "needs the X input driver (tab_real_input.sh)";
        }
        ASSERT_TRUE(m_frame.CreateHost(CRect(60, 60, 700, 500)));
        ::SetWindowPos(m_frame.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_manager = m_frame.m_pManager;
        m_bottom = m_manager->CreatePane(4002, CRect(0, 0, 200, 120), 3);
        m_right = m_manager->CreatePane(4000, CRect(0, 0, 200, 120), 1);
        ASSERT_NE(m_bottom, nullptr);
        ASSERT_NE(m_right, nullptr);
        m_bottom->SetTitle(L"Volume and level");
        m_right->SetTitle(L"Bookmarks");
        m_manager->ShowPane(m_right, FALSE);
        m_manager->ShowPane(m_bottom, FALSE);
        // The player's panes: dragged by the caption nothing moves, the pin is live.
        m_right->SetOptions(0x24);
        m_bottom->SetOptions(0x24);
        m_frame.RecalcLayout();
        ::SetForegroundWindow(m_frame.m_hWnd);
        m_frame.PumpFor(300);
    }

    bool Drive(const std::string& action, DWORD settle = 250)
    {
        return orvane::test::DriveXInput(action, [this](DWORD ms) { m_frame.PumpFor(ms); },
                                         settle);
    }

    static std::string At(HWND window, CPoint client)
    {
        ::ClientToScreen(window, &client);
        return std::to_string(client.x) + " " + std::to_string(client.y);
    }

    bool Shot(const std::string& state)
    {
        CRect rect;
        ::GetWindowRect(m_frame.m_hWnd, &rect);
        return Drive("shot " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                     std::to_string(rect.Width()) + " " + std::to_string(rect.Height()) +
                     " docking-autohide-" + state + "-" + RunName() + ".png");
    }

    // Pumps until done() or about ms milliseconds.
    bool WaitFor(const std::function<bool()>& done, DWORD ms)
    {
        const ULONGLONG end = ::GetTickCount64() + ms;
        while (!done()) {
            if (::GetTickCount64() >= end) {
                return false;
            }
            m_frame.PumpFor(20);
        }
        return true;
    }

    CUTKDockingPaneTabbedContainer* ContainerOf(CUTKDockingPane* pane) const
    {
        CUTKDockingPaneBase* parent = pane->GetContainer();
        return parent != nullptr && parent->GetType() == dockingPaneTypeTabbedContainer
                   ? static_cast<CUTKDockingPaneTabbedContainer*>(parent)
                   : nullptr;
    }

    CUTKDockingPaneAutoHidePanel* Panel(int side) const
    {
        return static_cast<CUTKDockingPaneAutoHidePanel*>(
            m_manager->GetLiveLayout()->m_wndPanels[side]);
    }

    // Clicks the pin in the caption of the pane's container with the real mouse.
    bool ClickPin(CUTKDockingPane* pane)
    {
        CUTKDockingPaneTabbedContainer* container = ContainerOf(pane);
        if (container == nullptr || container->GetSafeHwnd() == nullptr) {
            return false;
        }
        CUTKDockingPaneCaptionButton* pin =
            container->FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide);
        if (pin == nullptr || pin->GetRect().IsRectEmpty()) {
            return false;
        }
        return Drive("click " + At(container->GetSafeHwnd(), pin->GetRect().CenterPoint()));
    }

    // Points at the pane's tab on the panel and waits until its window is fully out.
    bool HoverTab(CUTKDockingPaneAutoHidePanel* panel, CUTKDockingPane* pane)
    {
        for (const auto* group : panel->GetGroups()) {
            for (int i = 0; i < group->GetItemCount(); ++i) {
                if (group->GetItem(i)->GetData() != pane) {
                    continue;
                }
                const CRect tab = group->GetItem(i)->GetRect();
                if (!Drive("move " + At(panel->GetSafeHwnd(), tab.CenterPoint()))) {
                    return false;
                }
                return WaitFor(
                    [&] {
                        CUTKDockingPaneAutoHideWnd* open = panel->GetOpenWindow();
                        return open != nullptr &&
                               open->GetCurrentStep() == open->GetStepCount() - 1;
                    },
                    4000);
            }
        }
        return false;
    }

    bool MoveAway()
    {
        // Over the client view, far from the right edge.
        return Drive("move " + At(m_frame.m_hWnd, CPoint(60, 60)));
    }

    int CountAction(int paneId, int action) const
    {
        const std::vector<int> actions = m_frame.ActionsOf(paneId);
        return static_cast<int>(std::count(actions.begin(), actions.end(), action));
    }

    TabbedHostFrame m_frame;
    CUTKDockingPaneManager* m_manager = nullptr;
    CUTKDockingPane* m_bottom = nullptr;
    CUTKDockingPane* m_right = nullptr;
};

TEST_F(DockingAutoHideRealInputTest, PinHoverLeaveAndPinBack)
{
    CUTKDockingPaneTabbedContainer* holder = ContainerOf(m_right);
    ASSERT_NE(holder, nullptr);
    const CRect former = holder->GetPaneWindowRect();
    const std::string tree = DescribeTree(m_manager->GetTopContainer());
    EXPECT_TRUE(Shot("docked"));

    // The pin: the pane becomes a tab on the right edge's panel.
    ASSERT_TRUE(ClickPin(m_right));
    ASSERT_TRUE(m_right->IsHidden());
    CUTKDockingPaneAutoHidePanel* panel = Panel(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSafeHwnd(), nullptr);
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    MoveAway();
    m_frame.PumpFor(300);
    EXPECT_TRUE(Shot("hidden"));

    // Pointing at the tab slides the pane out, without the focus.
    m_frame.m_notices.clear();
    ASSERT_TRUE(HoverTab(panel, m_right));
    CUTKDockingPaneAutoHideWnd* window = panel->GetOpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return CountAction(4000, actionExpanded) == 1; }, 1000));
    EXPECT_EQ(CountAction(4000, actionExpanding), 1);
    CRect out;
    ::GetWindowRect(window->GetSafeHwnd(), &out);
    EXPECT_EQ(out.Width(), window->GetFullRect().Width());
    EXPECT_TRUE(Shot("slidout"));

    // Leaving it: after the countdown it slides in and closes.
    ASSERT_TRUE(MoveAway());
    EXPECT_TRUE(WaitFor([&] { return panel->GetOpenWindow() == nullptr; }, 4000));
    EXPECT_EQ(CountAction(4000, actionCollapsing), 1);
    EXPECT_EQ(CountAction(4000, actionCollapsed), 1);
    m_frame.PumpFor(200);
    EXPECT_TRUE(Shot("slidin"));

    // Out again, the pin in its caption puts it back where it was docked.
    ASSERT_TRUE(HoverTab(panel, m_right));
    ASSERT_NE(panel->GetOpenWindow(), nullptr);
    ASSERT_TRUE(ClickPin(m_right));
    m_frame.PumpFor(300);
    EXPECT_FALSE(m_right->IsHidden());
    EXPECT_EQ(ContainerOf(m_right), holder);
    EXPECT_EQ(holder->GetPaneWindowRect(), former);
    EXPECT_EQ(DescribeTree(m_manager->GetTopContainer()), tree);
    EXPECT_EQ(panel->GetSafeHwnd(), nullptr);
    MoveAway();
    m_frame.PumpFor(200);
    EXPECT_TRUE(Shot("pinnedback"));
}

TEST_F(DockingAutoHideRealInputTest, FrameResizeClosesASlidOutWindow)
{
    ASSERT_TRUE(ClickPin(m_bottom));
    CUTKDockingPaneAutoHidePanel* panel = Panel(3);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(HoverTab(panel, m_bottom));
    CUTKDockingPaneAutoHideWnd* window = panel->GetOpenWindow();
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    // Still over the tab: the window would stay; the frame grows.
    ::SetWindowPos(m_frame.m_hWnd, nullptr, 0, 0, 700, 480, SWP_NOMOVE | SWP_NOZORDER);
    m_frame.PumpFor(200);
    EXPECT_EQ(panel->GetOpenWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_TRUE(m_bottom->IsHidden());
}

}  // namespace
