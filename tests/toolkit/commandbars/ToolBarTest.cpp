// Toolbars on a real frame under Xvfb, without a manager: toolbar 128's controls and groups,
// damaged and odd-sized resources, a control supplied by the frame, the frame's layout through
// WM_SIZEPARENT, the floating caption's buttons and sizing borders, WM_CLOSE, and the button
// states read back by WM_PRINTCLIENT in theme 0 and theme 3 (themed or classic by the run).
#include "tests/toolkit/commandbars/BarsHostFrame.h"

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/common/ThemeRun.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CClientDC.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using orvane::test::DrawCanvas;

namespace {

// Creates the frame with the bars asked for, shows it without activating it and lets the pending
// messages run, so a test starts with windows that have been laid out. The creation is checked
// with EXPECT because this function returns a value.
std::unique_ptr<CBarsHostFrame> MakeHost(BOOL menuBar = TRUE, BOOL toolBar = TRUE)
{
    auto host = std::make_unique<CBarsHostFrame>();
    const RECT rc{40, 40, 640, 400};
    EXPECT_TRUE(host->CreateHost(rc, menuBar, toolBar));
    host->ShowWindow(SW_SHOWNA);
    CBarsHostFrame::Pump();
    return host;
}

// The window goes first, then the messages still waiting are handled while the C++ object exists,
// and only then is the object deleted. The caller's pointer is null afterwards, and a null pointer
// or a frame without a window is accepted.
void DestroyHost(std::unique_ptr<CBarsHostFrame>& host)
{
    if (host && host->GetSafeHwnd() != nullptr) {
        host->DestroyWindow();
    }
    CBarsHostFrame::Pump();
    host.reset();
}

// Gives the child's window rectangle in the parent's client coordinates, so a bar at the very top
// of the frame has top 0 wherever the frame is on the screen.
CRect ChildRect(CWnd* child, CWnd* parent)
{
    CRect rc;
    child->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
}

// The ids of the controls the resource made (the bar's own temporary controls left out).
std::vector<UINT> ControlIds(CUTKCommandBar* bar)
{
    std::vector<UINT> ids;
    for (int i = 0; i < bar->GetControlCount(); ++i) {
        if (!bar->GetControl(i)->IsTemporary()) {
            ids.push_back(static_cast<UINT>(bar->GetControl(i)->GetID()));
        }
    }
    return ids;
}

// Rectangles are compared as text where a failure should show all four numbers in readable form.
std::string Text(const CRect& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom);
}

TEST(ToolBarResource, Toolbar128BuildsNineControlsInThreeGroups)
{
    auto host = MakeHost(FALSE, TRUE);
    CUTKToolBar* bar = host->m_pToolBar;
    const std::vector<UINT> expected{57600, 57601, 32793, 32795, 32869, 32874, 32786, 32834, 32854};
    // The resource has twelve items, three of them zeros. The nine others become controls in the
    // same order, and a zero only marks the next one as the start of a group.
    EXPECT_EQ(ControlIds(bar), expected);
    for (int i = 0; i < bar->GetControlCount(); ++i) {
        const UINT id = static_cast<UINT>(bar->GetControl(i)->GetID());
        const BOOL group = id == 32869 || id == 32834 || id == 32854;
        EXPECT_EQ(bar->GetControl(i)->GetBeginGroup(), group) << id;
    }
    // The chevron is the bar's own: temporary, and hidden while everything fits (no manager,
    // so no room is reserved for it).
    CUTKControl* chevron = bar->GetControls()->FindControlById(CUTKToolBar::kExpandButtonId);
    ASSERT_NE(chevron, nullptr);
    EXPECT_TRUE(chevron->IsTemporary());
    EXPECT_FALSE(chevron->IsVisible());
    EXPECT_EQ(bar->GetBarID(), 128u);
    // The frame hears of each created control once; the separators cause no notice.
    EXPECT_EQ(host->m_createdNotices, 9);
    ASSERT_NE(bar->GetControls()->GetOriginalControls(), nullptr);
    EXPECT_EQ(bar->GetControls()->GetOriginalControls()->GetCount(), 9);
    // 16 pixels wide: the icon size stays the default.
    EXPECT_EQ(bar->GetIconSizeField(), CSize(0, 0));
    DestroyHost(host);
}

TEST(ToolBarResource, IdZeroTruncatedAndMissingAnswerFalseAndLeaveNoControls)
{
    auto host = MakeHost(FALSE, TRUE);
    CUTKToolBar* bar = host->m_pToolBar;
    const UINT ids[] = {0, 129, 131, 999};
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        // Filling the bar before each failing load is what gives the count of 0 its meaning: the
        // failed load has to clear the buttons that were there.
        ASSERT_TRUE(bar->LoadToolBar(128, FALSE));
        EXPECT_FALSE(bar->LoadToolBar(id, FALSE));
        EXPECT_EQ(bar->GetControlCount(), 0);
    }
    DestroyHost(host);
}

TEST(ToolBarResource, OnlyAWidthOtherThan16SetsTheIconSize)
{
    auto host = MakeHost(FALSE, TRUE);
    CUTKToolBar* bar = host->m_pToolBar;
    ASSERT_TRUE(bar->LoadToolBar(145, TRUE));  // 16 by 15
    // Only the width is compared with 16, so a height of 15 does not make this an unusual icon
    // size, and the field stays at 0 by 0.
    EXPECT_EQ(bar->GetIconSizeField(), CSize(0, 0));
    ASSERT_TRUE(bar->LoadToolBar(130, TRUE));  // 24 by 24
    EXPECT_EQ(bar->GetIconSizeField(), CSize(24, 24));
    EXPECT_EQ(bar->GetControlCount(), 2);
    EXPECT_TRUE(bar->GetControl(1)->GetBeginGroup());
    // Without icons the size is not touched.
    bar->SetIconSize(CSize(0, 0));
    ASSERT_TRUE(bar->LoadToolBar(130, FALSE));
    EXPECT_EQ(bar->GetIconSizeField(), CSize(0, 0));
    DestroyHost(host);
}

TEST(ToolBarResource, FrameSuppliedControlSitsUnderTheIdLeftInTheRecord)
{
    auto host = MakeHost(FALSE, TRUE);
    // From here on the frame answers the creation of 32793 with a control of its own, which
    // carries id 40001. It must take the third place instead of being added to the row, so the
    // total stays at nine and 32793 can no longer be found.
    host->m_supplyId = 32793;
    host->m_supplyNewId = 40001;
    ASSERT_TRUE(host->m_pToolBar->LoadToolBar(128, FALSE));
    CUTKControl* third = host->m_pToolBar->GetControl(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third, host->m_pSupplied);
    EXPECT_EQ(third->GetID(), 40001);
    EXPECT_EQ(host->m_pToolBar->GetControls()->FindControlById(32793), nullptr);
    EXPECT_EQ(host->m_pToolBar->GetControlCount(), 9);
    DestroyHost(host);
}

TEST(ToolBarReset, BackToTheLoadedButtonsOnlyForBuiltInBarsWithAnId)
{
    auto host = MakeHost(FALSE, TRUE);
    CUTKToolBar* bar = host->m_pToolBar;
    const std::vector<UINT> loaded = ControlIds(bar);
    // Index 0 is removed twice because the remaining buttons move up; this takes out 57600 and
    // 57601.
    bar->GetControls()->RemoveAt(0);
    bar->GetControls()->RemoveAt(0);
    const std::vector<UINT> changed = ControlIds(bar);
    ASSERT_EQ(changed.size(), loaded.size() - 2);
    EXPECT_TRUE(bar->IsCustomized());
    // Not built in, or without a bar id: nothing happens.
    bar->SetBuiltIn(FALSE);
    bar->Reset(FALSE);
    EXPECT_EQ(ControlIds(bar), changed);
    // Each of the two conditions is broken alone while the other holds, so both are shown to be
    // needed.
    bar->SetBuiltIn(TRUE);
    bar->SetBarID(0);
    bar->Reset(FALSE);
    EXPECT_EQ(ControlIds(bar), changed);
    // Built in with its id: the snapshot's controls come back, and the site is told.
    bar->SetBarID(128);
    bar->Reset(FALSE);
    EXPECT_EQ(ControlIds(bar), loaded);
    // The group start is checked as well, since restoring the ids alone would lose the bar's
    // separators.
    EXPECT_TRUE(bar->GetControls()->FindControlById(32869)->GetBeginGroup());
    EXPECT_FALSE(bar->IsCustomized());
    DestroyHost(host);
}

TEST(ToolBarCustomize, AddOrRemoveListTogglesButtonsAndBringsBackRemovedOnes)
{
    auto host = MakeHost(FALSE, FALSE);
    // The manager and the bar each start with one reference that belongs to this test. The manager
    // needs its site, and the bar its manager and position, before the bar's window is created.
    auto* bars = new CUTKCommandBars;
    bars->SetSite(host.get());
    auto* bar = new CUTKToolBar;
    bar->SetCommandBars(bars);
    bar->SetBarPosition(utkBarTop);
    ASSERT_TRUE(bar->Create(host.get(), FALSE));
    ASSERT_TRUE(bar->LoadToolBar(128, FALSE));
    // Unlike ControlIds, this counts temporary controls too, so it lists everything the popup
    // shows.
    auto entriesOf = [&](CUTKCommandBar* popup) {
        std::vector<UINT> ids;
        for (int i = 0; i < popup->GetControlCount(); ++i) {
            ids.push_back(static_cast<UINT>(popup->GetControl(i)->GetID()));
        }
        return ids;
    };
    CUTKPopupBar* list = CUTKPopupBar::CreatePopupBar(bars);
    bar->BuildCustomizePopup(list);
    // The list has one entry per button in the order of the bar, followed by the reset entry,
    // which starts its own group.
    std::vector<UINT> expected = ControlIds(bar);
    expected.push_back(CUTKToolBar::kResetId);
    EXPECT_EQ(entriesOf(list), expected);
    EXPECT_TRUE(list->GetControl(list->GetControlCount() - 1)->GetBeginGroup());
    CUTKControl* first = list->GetControl(0);
    EXPECT_TRUE(first->GetChecked());
    EXPECT_TRUE(first->GetEnabled());
    // Unticking hides the button (hide flag 0x10), ticking shows it again.
    first->OnExecute();
    // The entry acts on the bar's own control, which stays in the bar and only gets the hide flag.
    // Other hide flags may be set at the same time, so just this bit is tested.
    EXPECT_NE(bar->GetControl(0)->GetHideFlags() & 0x10, 0u);
    EXPECT_FALSE(first->GetChecked());
    first->OnExecute();
    EXPECT_EQ(bar->GetControl(0)->GetHideFlags() & 0x10, 0u);
    list->InternalRelease();

    // A button removed from the bar comes back from the snapshot, hidden and unticked.
    bar->GetControls()->Remove(bar->GetControls()->FindControlById(32874));
    ASSERT_EQ(bar->GetControls()->FindControlById(32874), nullptr);
    list = CUTKPopupBar::CreatePopupBar(bars);
    bar->BuildCustomizePopup(list);
    // Building the list changes the bar as well: a button that is in the snapshot but missing from
    // the bar is put back, hidden, so that its entry has something to show when it is ticked.
    CUTKControl* back = bar->GetControls()->FindControlById(32874);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetHideFlags() & 0x10, 0u);
    CUTKControl* entry = list->GetControls()->FindControlById(32874);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->GetChecked());
    list->InternalRelease();
    // The window is destroyed while its frame and manager still exist. After that the test drops
    // its references to the bar and the manager, and the frame, which is the manager's site, goes
    // last.
    bar->DestroyWindow();
    bar->InternalRelease();
    bars->InternalRelease();
    DestroyHost(host);
}

// The list stands for the bar's buttons, not for their commands: a button whose command the
// frame greys keeps its entry named, ticked and able to hide and show it, through every update
// of the open list.
TEST(ToolBarCustomize, AddOrRemoveEntriesOfGreyedCommandsStayNamedTickedAndToggle)
{
    auto host = MakeHost(FALSE, FALSE);
    host->m_disabledId = 57600;
    auto* bars = new CUTKCommandBars;
    bars->SetSite(host.get());
    auto* bar = new CUTKToolBar;
    bar->SetCommandBars(bars);
    bar->SetBarPosition(utkBarTop);
    ASSERT_TRUE(bar->Create(host.get(), FALSE));
    ASSERT_TRUE(bar->LoadToolBar(128, FALSE));
    CUTKControl* button = bar->GetControls()->FindControlById(57600);
    ASSERT_NE(button, nullptr);
    // Only a tooltip names this button, as icon-only buttons usually are.
    button->SetTooltip(L"Close");
    // This is the premise of the test: with a caption present, the name expected for the entry
    // below would not prove that the tooltip is used as a substitute.
    ASSERT_TRUE(button->GetCaption().IsEmpty());

    CUTKPopupBar* list = CUTKPopupBar::CreatePopupBar(bars);
    list->SetOwnerWindow(host.get());
    bar->BuildCustomizePopup(list);
    ASSERT_TRUE(list->PopupAt(200, 150));
    // Runs the update that normally happens when the application is idle. TRUE asks for commands
    // without a handler to be disabled, so an entry treated as an ordinary command would be greyed
    // here.
    auto update = [&] {
        list->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        CBarsHostFrame::Pump();
    };
    update();
    CUTKControl* entry = list->GetControls()->FindControlById(57600);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetCaption(), CString(L"Close"));
    EXPECT_TRUE(entry->GetEnabled());
    EXPECT_TRUE(entry->GetChecked());
    // A click from the keyboard, as Return gives: the button hides, the tick goes.
    entry->OnClick(TRUE, CPoint(0, 0));
    // The flag is read from the bar's button and the tick from the entry; the two must keep in
    // step, also after the next update.
    EXPECT_NE(button->GetHideFlags() & 0x10, 0u);
    update();
    EXPECT_TRUE(entry->GetEnabled());
    EXPECT_FALSE(entry->GetChecked());
    entry->OnKeyboardActivate();
    EXPECT_EQ(button->GetHideFlags() & 0x10, 0u);
    update();
    EXPECT_TRUE(entry->GetChecked());
    // The frame's own commands on the bar never ran.
    EXPECT_TRUE(host->m_commands.empty());

    // The list is still open, so its tracking is ended before the reference to it is dropped.
    list->SetTrackingMode(FALSE, TRUE, FALSE);
    list->InternalRelease();
    bar->DestroyWindow();
    bar->InternalRelease();
    bars->InternalRelease();
    DestroyHost(host);
}

TEST(ToolBarLayout, BarsTakeTheTopOfTheFrameThroughSizeParent)
{
    auto host = MakeHost();
    CRect client;
    host->GetClientRect(&client);
    const CRect menu = ChildRect(host->m_pMenuBar, host.get());
    const CRect tool = ChildRect(host->m_pToolBar, host.get());
    // The menu is drawn by a bar, so the frame's window itself must not have a menu, which would
    // take up room a second time.
    EXPECT_EQ(::GetMenu(host->GetSafeHwnd()), nullptr);
    EXPECT_EQ(menu.top, 0);
    EXPECT_GT(menu.Height(), 10);
    EXPECT_EQ(menu.Width(), client.Width());  // stretched (flag 0x40)
    // The bars are stacked without a gap: the toolbar begins at the row where the menu bar ends.
    EXPECT_EQ(tool.top, menu.bottom);
    EXPECT_GT(tool.Height(), 16);
    EXPECT_LE(tool.Width(), client.Width());
    // A query moves nothing and reports the height the bars take.
    CRect rest;
    // The range 0 to 0xFFFF takes in child windows of any id. With reposQuery the area left over
    // is written to rest, so its top is the height used by the bars.
    host->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, nullptr, TRUE);
    EXPECT_EQ(rest.top, tool.bottom);
    // Hiding the toolbar gives its room back.
    host->m_pToolBar->SetVisible(FALSE);
    EXPECT_FALSE(host->m_pToolBar->IsWindowVisible());
    host->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, nullptr, TRUE);
    // The freed height shows up in the query at once, without a layout call from the test.
    EXPECT_EQ(rest.top, menu.bottom);
    DestroyHost(host);
}

TEST(ToolBarLayout, ANarrowFrameHidesButtonsBehindTheChevronWhichShowsThem)
{
    auto host = MakeHost(FALSE, TRUE);
    CUTKToolBar* bar = host->m_pToolBar;
    // At 140 pixels the frame is too narrow for nine buttons. The layout is run explicitly so that
    // the check below does not depend on when the size change is handled.
    host->MoveWindow(40, 40, 140, 200);
    host->RecalcLayout();
    CBarsHostFrame::Pump();
    ASSERT_TRUE(bar->IsControlsHidden());
    auto* chevron = dynamic_cast<CUTKToolBar::CControlButtonExpand*>(
        bar->GetControls()->FindControlById(CUTKToolBar::kExpandButtonId));
    ASSERT_NE(chevron, nullptr);
    EXPECT_TRUE(chevron->IsVisible());
    EXPECT_TRUE(chevron->HasHiddenControls());
    CRect client;
    bar->GetClientRect(&client);
    // The chevron has to lie inside the bar even though the buttons do not all fit, or the hidden
    // ones could not be reached.
    EXPECT_LE(chevron->GetRect().right, client.right);
    EXPECT_GE(chevron->GetRect().Width(), CUTKToolBar::kExpandReserve - 1);
    int hidden = 0;
    for (int i = 0; i < bar->GetControlCount(); ++i) {
        // The comparison yields 0 or 1 and is added up. It asks for exactly 0x02, so a button that
        // is hidden for another reason as well is not counted as one that did not fit.
        hidden += bar->GetControl(i)->GetHideFlags() == 0x02;
    }
    ASSERT_GT(hidden, 0);
    // Opening the chevron shows a popup toolbar with the buttons that did not fit.
    ASSERT_TRUE(bar->SetPopuped(chevron->GetIndex(), FALSE));
    CBarsHostFrame::Pump();
    CUTKCommandBar* popup = CUTKCommandBar::FromSite(chevron->GetCommandBarSite());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsKindOf(RUNTIME_CLASS(CUTKPopupToolBar)));
    // Every button left out of the bar must turn up in the popup, and nothing else may.
    EXPECT_EQ(popup->GetControlCount(), hidden);
    EXPECT_TRUE(popup->IsWindowVisible());
    bar->SetTrackingMode(FALSE, TRUE, FALSE);
    CBarsHostFrame::Pump();
    // Ending the tracking destroys the popup's window, while the popup object can still be asked
    // for its handle.
    EXPECT_EQ(popup->GetSafeHwnd(), nullptr);
    DestroyHost(host);
}

TEST(ToolBarFloating, CaptionButtonsOfTheFortyAndThirtyPixelCases)
{
    CRect hide;
    CRect expand;
    // The buttons are placed from the right with a margin of 3. For width 40 and size 14 the hide
    // button runs from 40 - 3 - 14 = 23 to 37, and the expand button sits directly to its left,
    // from 9 to 23.
    CUTKToolBar::CalcCaptionButtons(40, 14, TRUE, TRUE, hide, expand);
    EXPECT_EQ(hide, CRect(23, 3, 37, 17));
    EXPECT_EQ(expand, CRect(9, 3, 23, 17));
    // At width 30 the hide button starts at 13, so the expand button would start at -1. It does
    // not fit and gets an empty rectangle.
    CUTKToolBar::CalcCaptionButtons(30, 14, TRUE, TRUE, hide, expand);
    EXPECT_EQ(hide, CRect(13, 3, 27, 17));
    EXPECT_TRUE(expand.IsRectEmpty());
    // Without a hide button the expand button moves into the place at the right edge.
    CUTKToolBar::CalcCaptionButtons(40, 14, FALSE, TRUE, hide, expand);
    EXPECT_TRUE(hide.IsRectEmpty());
    EXPECT_EQ(expand, CRect(23, 3, 37, 17));
}

class FloatingBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = MakeHost(FALSE, FALSE);
        bar = new CUTKToolBar;
        bar->SetTitle(L"Floating");
        // The position is set before the window is created, because the window's style and its
        // owner depend on it.
        bar->SetBarPosition(utkBarFloating);
        ASSERT_TRUE(bar->Create(host.get(), TRUE));
        ASSERT_TRUE(bar->LoadToolBar(128, TRUE));
        // The buttons were loaded after the window was created, so the bar has to be laid out once
        // more before its size and button rectangles can be checked.
        bar->OnRecalcLayout();
        CBarsHostFrame::Pump();
    }
    void TearDown() override
    {
        // The floating bar is owned by the frame's window, and Windows destroys owned windows
        // together with their owner. It is therefore taken down first, while the test still
        // controls the order.
        if (bar->GetSafeHwnd() != nullptr) {
            bar->DestroyWindow();
        }
        bar->InternalRelease();
        DestroyHost(host);
    }
    std::unique_ptr<CBarsHostFrame> host;
    CUTKToolBar* bar = nullptr;
};

TEST_F(FloatingBar, OwnedPopupWithItsHideButtonInTheCaption)
{
    EXPECT_NE(bar->GetStyle() & WS_POPUP, 0u);
    EXPECT_EQ(bar->GetStyle() & WS_CHILD, 0u);
    EXPECT_NE(bar->GetStyle() & MFS_SYNCACTIVE, 0u);
    EXPECT_EQ(::GetWindow(bar->GetSafeHwnd(), GW_OWNER), host->GetSafeHwnd());
    CRect window;
    bar->GetWindowRect(&window);
    CUTKControl* hide = bar->GetControls()->FindControlById(CUTKToolBar::kHideButtonId);
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(hide->IsTemporary());
    CClientDC dc(bar);
    // The height the paint manager reports for the gripper is both the caption height and the side
    // of the square button.
    const int caption = bar->GetPaintManager()->DrawCommandBarGripper(&dc, bar, FALSE).cy;
    EXPECT_GT(caption, 8);
    // For a window 200 wide and a caption of 14, this is the rectangle from 183, 3 to 197, 17.
    const CRect expected(window.Width() - 3 - caption, 3, window.Width() - 3, caption + 3);
    EXPECT_EQ(Text(hide->GetRect()), Text(expected));
    // Without a manager there is no chevron.
    EXPECT_EQ(bar->GetControls()->FindControlById(CUTKToolBar::kExpandButtonId), nullptr);
    // Executing the hide button hides the bar.
    hide->OnExecute();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->IsWindowVisible());
}

TEST_F(FloatingBar, SizingBordersTopFirstAndNoCorners)
{
    CRect w;
    bar->GetWindowRect(&w);
    // The first three points are in corners, where a usual sizing frame would answer with a
    // diagonal. Here the top and bottom edges win over the sides, so a corner sizes in one
    // direction only.
    struct Case {
        POINT pt;
        LRESULT hit;
    } cases[] = {
        {{w.left + 2, w.top + 2}, HTTOP},
        {{w.right - 1, w.top}, HTTOP},
        {{w.left + 2, w.bottom - 1}, HTBOTTOM},
        {{w.left, w.top + w.Height() / 2}, HTLEFT},
        {{w.right - 2, w.top + w.Height() / 2}, HTRIGHT},
        {{w.left + w.Width() / 2, w.top + w.Height() / 2}, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x - w.left << "," << c.pt.y - w.top);
        EXPECT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit);
    }
}

TEST_F(FloatingBar, CloseIsIgnored)
{
    // The default handling of this message would destroy the window, so the bar has to swallow it
    // and stay visible.
    bar->SendMessage(WM_CLOSE);
    CBarsHostFrame::Pump();
    EXPECT_TRUE(::IsWindow(bar->GetSafeHwnd()));
    EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(FloatingBar, FloatStatusShowsHidesEnablesAndAnswersSyncActive)
{
    EXPECT_EQ(bar->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    // Hiding through this message is temporary: a later FS_SHOW brings the window back, which it
    // must not do after SetVisible(FALSE).
    EXPECT_EQ(bar->SendMessage(WM_FLOATSTATUS, FS_HIDE), 0);
    EXPECT_FALSE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(bar->IsWindowVisible());
    bar->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(bar->IsWindowEnabled());
    bar->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(bar->IsWindowEnabled());
    // A bar the user hid stays as it is.
    bar->SetVisible(FALSE);
    bar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_FALSE(bar->IsWindowVisible());
    // Floating bars never take the activation from the frame.
    EXPECT_EQ(bar->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(host->GetSafeHwnd()),
                               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);
}

// ---- button states by WM_PRINTCLIENT ----

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    // Rows follow one another, so with a width of 100 the pixel at x 5, y 2 has index 205. There
    // is no range check; the caller must stay inside the client area.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Shot Print(CWnd* wnd)
{
    CRect client;
    wnd->GetClientRect(&client);
    // The canvas starts in a magenta that stands out from the bar's colours, so a pixel the bar
    // fails to paint can be recognised later.
    DrawCanvas canvas(client.Width(), client.Height(), RGB(255, 0, 255));
    wnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.hdc()), PRF_CLIENT);
    Shot shot;
    shot.width = client.Width();
    shot.height = client.Height();
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            shot.pixels.push_back(canvas.At(x, y));
        }
    }
    return shot;
}

// Both shots must come from the same window at the same size, and rc must lie within it, as both
// are read at the same coordinates.
int DifferingPixels(const Shot& a, const Shot& b, const CRect& rc)
{
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            count += a.At(x, y) != b.At(x, y);
        }
    }
    return count;
}

// Each test runs once per theme, with the theme number as its parameter.
class ButtonStates : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The theme is chosen before the frame exists, so the bars are created and measured in it.
        CUTKPaintManager::SetTheme(GetParam());
        host = MakeHost(FALSE, TRUE);
        bar = host->m_pToolBar;
        bar->SetFlags(bar->GetFlags() | utkFlagStretched);
        host->RecalcLayout();
        // An idle pass fetches the command states from the frame before the first picture;
        // otherwise a later difference could come from that first update.
        host->Idle();
        CBarsHostFrame::Pump();
    }
    void TearDown() override
    {
        DestroyHost(host);
        // The theme applies to the whole process, so it is put back for the tests that follow,
        // after the windows using it are gone.
        CUTKPaintManager::SetTheme(0);
    }
    // The id must belong to a control in the bar, as the result of the search is used without a
    // check.
    CRect RectOf(UINT id) const
    {
        return bar->GetControls()->FindControlById(static_cast<int>(id))->GetRect();
    }
    std::unique_ptr<CBarsHostFrame> host;
    CUTKToolBar* bar = nullptr;
};

TEST_P(ButtonStates, HotPressedCheckedAndDisabledDifferFromNormal)
{
    const UINT probe = 32874;
    const CRect rc = RectOf(probe);
    ASSERT_FALSE(rc.IsRectEmpty());
    const Shot normal = Print(bar);
    // Nothing outside the bar's background was left unpainted.
    EXPECT_NE(normal.At(rc.left + 1, rc.top + 1), RGB(255, 0, 255));

    CUTKControl* control = bar->GetControls()->FindControlById(static_cast<int>(probe));
    bar->SetSelected(control->GetIndex(), utkSelectMouse);
    const Shot hot = Print(bar);
    // More than ten pixels must change inside the button, so a stray pixel is not taken for a
    // visible state.
    EXPECT_GT(DifferingPixels(normal, hot, rc), 10) << "hot";

    control->SetPressed(utkPressedMouse);
    const Shot pressed = Print(bar);
    EXPECT_GT(DifferingPixels(normal, pressed, rc), 10) << "pressed";
    control->SetPressed(utkPressedNone);
    bar->SetSelected(-1, utkSelectMouse);
    // An exact match shows that the states were undone and that painting is repeatable. Without
    // this the differences counted in this test would prove nothing.
    EXPECT_EQ(DifferingPixels(normal, Print(bar), rc), 0) << "back to normal";

    host->m_checkedId = probe;
    host->Idle();
    EXPECT_TRUE(control->GetChecked());
    const Shot checked = Print(bar);
    EXPECT_GT(DifferingPixels(normal, checked, rc), 10) << "checked";

    // The tick is taken away in the same step, so the next picture differs from the normal one by
    // the disabled state alone.
    host->m_checkedId = 0;
    host->m_disabledId = probe;
    host->Idle();
    EXPECT_FALSE(control->GetEnabled());
    const Shot disabled = Print(bar);
    EXPECT_GT(DifferingPixels(normal, disabled, rc), 10) << "disabled";
    // The other buttons are untouched.
    const CRect other = RectOf(57600);
    EXPECT_EQ(DifferingPixels(normal, disabled, other), 0);
}

TEST_P(ButtonStates, MenuBarUnderlinesFollowTheKeyboardCues)
{
    auto withMenu = MakeHost(TRUE, FALSE);
    CUTKMenuBar* menuBar = withMenu->m_pMenuBar;
    CUTKPaintManager* paint = menuBar->GetPaintManager();
    const int saved = paint->m_nShowKeyboardCues;
    // The setting lives in the paint manager, which outlasts this menu bar, so the saved value is
    // put back right after the two pictures.
    paint->m_nShowKeyboardCues = 1;
    const Shot shown = Print(menuBar);
    paint->m_nShowKeyboardCues = 0;
    const Shot hidden = Print(menuBar);
    paint->m_nShowKeyboardCues = saved;
    // "&File": only the underline under the F differs, inside the caption's rectangle.
    const CRect file = menuBar->GetControl(0)->GetRect();
    const int inside = DifferingPixels(shown, hidden, file);
    EXPECT_GE(inside, 3);
    // An underline is short and thin, so fewer pixels change than the item is wide; a caption that
    // moved or was redrawn differently would exceed that.
    EXPECT_LT(inside, file.Width());
    const CRect all(0, 0, shown.width, shown.height);
    EXPECT_GE(DifferingPixels(shown, hidden, all), 6 * 3);  // one per caption of menu 128
    DestroyHost(withMenu);
}

INSTANTIATE_TEST_SUITE_P(Themes, ButtonStates, ::testing::Values(0, 3));

} // namespace
