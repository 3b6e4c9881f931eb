// The MDI tab strip as a command-bar control: its defaults and copies, a plain button without a
// tab client, and in a real toolbar over a real MDI frame: tabs for the children, its size
// across and along the bar in every position, the strip laid out in the control, a click that
// activates a child, children filling the whole client, and removal letting the client go;
// the group menu as a popup bar of the frame's command bars.
#include "tests/toolkit/controls/ControlBarHost.h"
#include "tests/toolkit/tabmanager/MdiTabHost.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControlTabWorkspace.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

using orvane::test::BarWindow;
using orvane::test::ControlSite;
using orvane::test::MdiTabHost;

namespace {

constexpr DWORD kDockCommit = CUTKControls::kLayoutHorzDock | CUTKControls::kLayoutCommit;

// A toolbar with the workspace control, over an MDI frame whose client shows its tabs there.
class ControlHost {
public:
    explicit ControlHost(int position = utkBarTop) : m_bar(m_site, utkBarTypeNormal, position)
    {
        m_control = new CUTKControlTabWorkspace();
        m_bar.Controls()->InsertAt(m_control, -1);
        m_control->SetTabClient(m_mdi.m_client.get());
        MdiTabHost::Pump(50);
    }
    ~ControlHost() { m_bar.Controls()->RemoveAll(); }

    void LayOut()
    {
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        DWORD flags = kDockCommit;
        (void)m_bar.Controls()->CalcToolBarLayout(CDC::FromHandle(memory), 600, flags,
                                                  CRect(1, 1, 1, 1));
        ::DeleteDC(memory);
    }

    MdiTabHost m_mdi{3};
    ControlSite m_site;
    BarWindow m_bar;
    CUTKControlTabWorkspace* m_control = nullptr;  // owned by the bar
};

}  // namespace

TEST(MdiTabControl, DefaultsAndCopies)
{
    CUTKControls controls;
    auto* control = new CUTKControlTabWorkspace();
    controls.InsertAt(control, -1);
    EXPECT_EQ(220, control->GetWidth());
    EXPECT_EQ(0x12u, control->GetFlags());
    EXPECT_EQ(utkControlButton, control->GetType());
    CUTKControl* clone = control->Clone(FALSE);
    ASSERT_NE(nullptr, clone);
    EXPECT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CUTKControlTabWorkspace)));
    EXPECT_EQ(220, clone->GetWidth());
    clone->InternalRelease();
    // Without a tab client: a plain button, no tooltips, nothing to lay out.
    EXPECT_EQ(nullptr, control->GetTabClient());
    EXPECT_EQ(nullptr, static_cast<CUTKTabClientWnd::CWorkspace*>(control)->GetPaintManager());
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(-1, control->OnToolHitTest(CPoint(5, 5), &info));
    control->SetRect(CRect(0, 0, 220, 24));
    EXPECT_EQ(CRect(0, 0, 220, 24), control->CUTKControl::GetRect());
}

TEST(MdiTabControl, InAToolbarTheTabsFollowTheChildren)
{
    ControlHost host;
    CUTKTabClientWnd& client = *host.m_mdi.m_client;
    CUTKControlTabWorkspace* control = host.m_control;
    ASSERT_EQ(static_cast<CUTKTabClientWnd::CWorkspace*>(control), client.GetControlWorkspace());
    ASSERT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ(static_cast<CUTKTabClientWnd::CWorkspace*>(control), client.GetWorkspace(0));
    EXPECT_EQ(3, control->GetTabCount());
    EXPECT_FALSE(client.IsGrouping());
    // The client holds no strip of its own: the children fill it.
    for (HWND child : host.m_mdi.m_children) {
        EXPECT_EQ(host.m_mdi.ClientRect(), host.m_mdi.ChildRect(child));
    }
    // Tabs go and come with the children.
    HWND fourth = host.m_mdi.AddChild();
    EXPECT_EQ(4, control->GetTabCount());
    ::DestroyWindow(fourth);
    MdiTabHost::Pump(50);
    EXPECT_EQ(3, control->GetTabCount());
    // Group commands need grouping, which the bar's strip does not offer.
    EXPECT_FALSE(client.IsWorkspaceCommandEnabled(CUTKTabClientWndLayout::commandNewBeside));
}

TEST(MdiTabControl, SizeAcrossAndAlongTheBar)
{
    struct Case {
        int position;
        BOOL vertical;
        int tabPosition;
    } cases[] = {
        {utkBarTop, FALSE, CUTKTabPaintManager::positionTop},
        {utkBarBottom, FALSE, CUTKTabPaintManager::positionBottom},
        {utkBarLeft, TRUE, CUTKTabPaintManager::positionLeft},
        {utkBarRight, TRUE, CUTKTabPaintManager::positionRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ControlHost host(c.position);
        CUTKControlTabWorkspace* control = host.m_control;
        CUTKTabPaintManager* paint = host.m_mdi.m_client->GetPaintManager();
        const int header = paint->GetAppearanceSet()->GetHeaderHeight(control);
        EXPECT_EQ(c.tabPosition, control->GetPosition());
        const CSize size = control->GetSize(nullptr);
        EXPECT_EQ(c.vertical ? CSize(header, 220) : CSize(220, header), size);
        // A static frame adds two across.
        paint->m_bStaticFrame = TRUE;
        const CSize framed = control->GetSize(nullptr);
        EXPECT_EQ(c.vertical ? CSize(header + 2, 220) : CSize(220, header + 2), framed);
        paint->m_bStaticFrame = FALSE;
    }
}

TEST(MdiTabControl, LaidOutAndClickedInTheBar)
{
    ControlHost host;
    CUTKControlTabWorkspace* control = host.m_control;
    host.LayOut();
    const CRect rect = control->CUTKControl::GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    EXPECT_EQ(rect, control->GetControlRect());
    for (int i = 0; i < control->GetItemCount(); ++i) {
        CRect tab = control->GetItem(i)->GetRect();
        EXPECT_TRUE(rect.PtInRect(tab.TopLeft())) << i;
    }
    // A mouse click on the first tab activates its child (the release is already queued).
    HWND first = host.m_mdi.m_children[0];
    host.m_mdi.m_client->ActivateChild(host.m_mdi.m_children[2]);
    MdiTabHost::Pump(20);
    ASSERT_NE(first, host.m_mdi.Active());
    const CPoint point = host.m_mdi.m_client->FindItem(first)->GetRect().CenterPoint();
    host.m_bar.Up(point);
    control->OnClick(FALSE, point);
    MdiTabHost::Pump(20);
    EXPECT_EQ(first, host.m_mdi.Active());
    EXPECT_EQ(host.m_mdi.m_client->FindItem(first), control->GetSelectedItem());
    EXPECT_NE(::GetCapture(), host.m_bar.Hwnd());
    // A keyboard click does nothing.
    HWND second = host.m_mdi.m_children[1];
    control->SetSelectedItem(host.m_mdi.m_client->FindItem(second));
    control->OnClick(TRUE, CPoint(0, 0));
    EXPECT_EQ(first, host.m_mdi.Active());

    // Tooltips for tabs shown shorter than their text only (the default behaviour).
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(0, control->OnToolHitTest(point, &info));
    EXPECT_EQ(0, control->OnToolHitTest(CPoint(rect.right + 50, rect.top), &info));
}

TEST(MdiTabControl, RemovedFromItsBarItLetsTheClientGo)
{
    ControlHost host;
    CUTKTabClientWnd& client = *host.m_mdi.m_client;
    host.m_bar.Controls()->Remove(host.m_control);
    EXPECT_EQ(nullptr, client.GetControlWorkspace());
    EXPECT_EQ(0, client.GetWorkspaceCount());
    // The next update gives the client a group of its own with every child.
    client.UpdateContents();
    ASSERT_EQ(1, client.GetWorkspaceCount());
    EXPECT_EQ(3, client.GetWorkspace(0)->GetTabCount());
}

namespace {

// What the shown popup bar held; filled by a timer while the menu's loop runs.
std::vector<int>& SeenMenuIds()
{
    static std::vector<int> ids;
    return ids;
}

BOOL CALLBACK CollectPopup(HWND window, LPARAM)
{
    auto* popup = dynamic_cast<CUTKPopupBar*>(CWnd::FromHandlePermanent(window));
    if (popup == nullptr || !::IsWindowVisible(window)) {
        return TRUE;
    }
    for (int i = 0; i < popup->GetControlCount(); ++i) {
        CUTKControl* control = popup->GetControl(i);
        if (control->IsVisible()) {
            SeenMenuIds().push_back(control->GetID());
        }
    }
    return FALSE;
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    static int ticks = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectPopup, 0);
    if (!SeenMenuIds().empty() || ++ticks > 100) {
        ::KillTimer(nullptr, id);
        GetThreadMouseManager()->SendTrackLost();
    }
}

}  // namespace

TEST(MdiTabControl, TheGroupMenuIsAPopupBarOfTheFramesCommandBars)
{
    MdiTabHost mdi(3);
    CUTKTabClientWnd& client = *mdi.m_client;
    EXPECT_EQ(nullptr, CUTKControlTabWorkspace::FindCommandBars(mdi.m_frame));
    CUTKCommandBars* bars =
        UTKFrameSite::CreateCommandBars(mdi.m_frame, RUNTIME_CLASS(CUTKCommandBars));
    ASSERT_NE(nullptr, bars);
    EXPECT_EQ(bars, CUTKControlTabWorkspace::FindCommandBars(mdi.m_frame));

    CUTKControlTabWorkspace::InstallWorkspaceMenu();
    SeenMenuIds().clear();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, CloseMenu);
    ASSERT_NE(0u, timer);
    client.ShowContextMenu(mdi.ClientRect().CenterPoint());
    ::KillTimer(nullptr, timer);
    // One group of three tabs: the two new-group commands, then the extra command.
    EXPECT_EQ((std::vector<int>{CUTKTabClientWndLayout::commandNewBelow,
                                CUTKTabClientWndLayout::commandNewBeside,
                                CUTKControlTabWorkspace::kMenuExtraCommand}),
              SeenMenuIds());
    CUTKTabClientWnd::SetContextMenuHandler(nullptr);
    UTKFrameSite::ReleaseCommandBars(bars);
}
