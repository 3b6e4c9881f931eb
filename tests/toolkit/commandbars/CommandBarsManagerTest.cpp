// The command bars manager: the walk to the next shown bar as a table, and on a real frame
// the bars it makes and places, a single relayout after removing them all, the delayed layout
// carried out at idle, hidden commands and the customise selection.
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "tests/toolkit/commandbars/CommandBarsManagerTestDocks.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// ---- the walk to the next shown bar ----

struct WalkCase {
    const char* what;
    // Bars are numbered 0 to count - 1; in start and expected, -1 stands for no bar.
    int count;
    unsigned shown;  // bit i: bar i is shown
    int start;
    int direction;
    int expected;
};

// Answers from a bit mask behind the context pointer, so the walk can be tested without bars or
// windows. With 0xA, binary 1010, index 1 gives 1 and index 2 gives 0.
BOOL ShownBit(int index, void* context)
{
    return (*static_cast<unsigned*>(context) >> index) & 1u;
}

// The walk steps from the start, wraps at most once and ends when it is back where it began. A
// start inside the range is therefore returned even if it is hidden, while -1 has nothing to come
// back to and gives -1 when no bar is shown.
TEST(CommandBarsManager, NextVisibleBarWalk)
{
    // 0xA shows bars 1 and 3 of four, 0x11 bars 0 and 4 of five. In the row that wraps past the
    // end, start 3 going forward comes to bar 0, finds it hidden and stops at bar 1. From outside,
    // +1 begins at bar 0 and -1 at the last bar.
    const WalkCase cases[] = {
        {"no bars", 0, 0x0, -1, +1, -1},
        {"none shown from outside", 4, 0x0, -1, +1, -1},
        {"none shown from outside backwards", 4, 0x0, -1, -1, -1},
        {"first shown from outside", 4, 0xA, -1, +1, 1},
        {"last shown from outside backwards", 4, 0xA, -1, -1, 3},
        {"next forward", 4, 0xA, 1, +1, 3},
        {"wraps past the end once", 4, 0xA, 3, +1, 1},
        {"wraps below zero once", 4, 0xA, 1, -1, 3},
        {"only the start is shown", 4, 0x4, 2, +1, 2},
        {"only the start is shown backwards", 4, 0x4, 2, -1, 2},
        {"none shown comes back to the start", 3, 0x0, 0, +1, 0},
        {"no direction is the start", 3, 0x7, 1, 0, 1},
        {"skips hidden bars", 5, 0x11, 0, +1, 4},
        {"skips hidden bars backwards", 5, 0x11, 4, -1, 0},
        {"a hidden start is still the way back", 3, 0x0, 1, -1, 1},
    };
    for (const WalkCase& c : cases) {
        unsigned shown = c.shown;
        EXPECT_EQ(c.expected,
                  CUTKCommandBars::NextVisibleIndex(c.count, c.start, c.direction, ShownBit, &shown))
            << c.what;
    }
}

// ---- a real frame with a manager ----

// Counts its immediate layouts and the customise-selection notices it receives.
class CountingFrame : public CFrameWnd {
public:
    // Counts layouts that are carried out. A delayed layout first sets the idleLayout flag and
    // gets here later, which lets a test tell the two apart.
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        ++m_layouts;
        CFrameWnd::RecalcLayout(bNotify);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CUTKCommandBars::kMsgCustomizeSelChanged)
            ++m_selectionNotices;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    int m_layouts = 0;
    int m_selectionNotices = 0;
};

// A visible frame with a view, a manager and four empty dock bars. Bars returned by AddBar belong
// to the manager's array, so a test that wants to look at one after its removal has to take a
// reference of its own.
class ManagerHost {
public:
    ManagerHost()
    {
        m_frame = new CountingFrame;
        m_frame->Create(nullptr, L"manager host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(40, 40, 640, 440));
        // AFX_IDW_PANE_FIRST makes this window the pane that gets the client area left over by the
        // bars. Its size of 10 by 10 is replaced by the layout, and its rectangle then tells how
        // much room the bars took.
        m_view = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   m_frame->GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(AFX_IDW_PANE_FIRST), nullptr, nullptr);
        m_bars = new CUTKCommandBars;
        m_bars->SetSite(m_frame);
        orvane::test::GiveDockBars(m_bars, m_frame);
    }
    ~ManagerHost()
    {
        // The manager goes first, while the frame set as its site still exists. The frame deletes
        // itself in the course of DestroyWindow, so m_frame must not be used after it.
        m_bars->InternalRelease();
        m_frame->DestroyWindow();
    }
    ManagerHost(const ManagerHost&) = delete;
    ManagerHost& operator=(const ManagerHost&) = delete;

    // Returns null when the manager refuses the bar. The buttons get ids derived from the bar id,
    // 1000 to 1002 for bar 100, and the idle pass at the end leaves the frame laid out for
    // measuring.
    CUTKToolBar* AddBar(const wchar_t* title, int position, UINT id, int buttons = 3)
    {
        CUTKToolBar* bar = m_bars->Add(title, position);
        if (bar == nullptr)
            return nullptr;
        bar->SetBarID(id);
        for (int i = 0; i < buttons; ++i)
            bar->GetControls()->Add(utkControlButton, static_cast<int>(id * 10 + i))->SetCaption(L"Button");
        Idle();
        return bar;
    }
    // The frame's idle pass, as the message loop runs it.
    void Idle()
    {
        // Posted messages are handled first, until the queue is empty. The idle message is then
        // sent, not posted, so a pending layout has been carried out when Idle returns.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
    BOOL LayoutPending() const { return (m_frame->m_nIdleFlags & CFrameWnd::idleLayout) != 0; }
    // A docked bar is a child of its dock bar while the view is a child of the frame. Converting
    // both from screen to frame coordinates makes their rectangles comparable.
    CRect ChildRect(HWND child) const
    {
        CRect rc;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, m_frame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }

    CountingFrame* m_frame = nullptr;  // deletes itself when destroyed
    HWND m_view = nullptr;
    CUTKCommandBars* m_bars = nullptr;
};

TEST(CommandBarsManager, AddPlacesBarsDockedOrFloatingAndRefusesBadPositions)
{
    ManagerHost host;
    CUTKToolBar* top = host.AddBar(L"Top", utkBarTop, 100);
    CUTKToolBar* left = host.AddBar(L"Left", utkBarLeft, 101);
    CUTKToolBar* floating = host.AddBar(L"Floating", utkBarFloating, 102);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, floating);
    EXPECT_EQ(3, host.m_bars->GetCount());

    struct Expected {
        CUTKToolBar* bar;
        int position;
    };
    for (const Expected& e : {Expected{top, utkBarTop}, Expected{left, utkBarLeft}}) {
        EXPECT_EQ(e.position, e.bar->GetPosition());
        CUTKDockBar* dock = host.m_bars->GetDockBar(e.position);
        ASSERT_NE(nullptr, dock);
        EXPECT_EQ(dock, e.bar->GetDockBar());
        // Entry 0 of a dock bar is its leading separator, so a docked bar is found at 1 or later.
        EXPECT_GT(dock->FindBar(e.bar), 0);
        EXPECT_EQ(dock->GetSafeHwnd(), ::GetParent(e.bar->GetSafeHwnd()));
    }
    EXPECT_EQ(utkBarFloating, floating->GetPosition());
    EXPECT_EQ(nullptr, floating->GetDockBar());
    EXPECT_NE(0u, floating->GetStyle() & WS_POPUP);
    EXPECT_EQ(host.m_frame->GetSafeHwnd(), ::GetWindow(floating->GetSafeHwnd(), GW_OWNER));

    // The top bar takes its row above the view, the left one its column beside it.
    const CRect view = host.ChildRect(host.m_view);
    const CRect topRect = host.ChildRect(top->GetSafeHwnd());
    const CRect leftRect = host.ChildRect(left->GetSafeHwnd());
    // Touching edges are fine: right and bottom of a rectangle are exclusive, so a bar ending at y
    // 30 and a view starting at 30 do not overlap.
    EXPECT_LE(topRect.bottom, view.top);
    EXPECT_LE(leftRect.right, view.left);
    EXPECT_GT(topRect.Height(), 0);

    // A position that is neither docked nor floating makes no bar at all.
    EXPECT_EQ(nullptr, host.m_bars->Add(L"Nowhere", 7));
    EXPECT_EQ(3, host.m_bars->GetCount());
    // A class that is no toolbar neither.
    EXPECT_EQ(nullptr, host.m_bars->Add(L"Popup", utkBarTop, RUNTIME_CLASS(CUTKPopupBar)));
    EXPECT_EQ(3, host.m_bars->GetCount());

    EXPECT_EQ(top, host.m_bars->FindCommandBar(100));
    // Indices follow the order of adding, so the left bar is 1 and 3 is the first index past the
    // end. GetAt gives null on either side of the range.
    EXPECT_EQ(1, host.m_bars->IndexOf(left));
    EXPECT_EQ(nullptr, host.m_bars->GetAt(3));
    EXPECT_EQ(nullptr, host.m_bars->GetAt(-1));
}

TEST(CommandBarsManager, MenuBarIsBarOneDockedOnTop)
{
    ManagerHost host;
    CUTKToolBar* menu = host.m_bars->SetMenu(L"Menu Bar", 0);
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(menu, host.m_bars->GetMenuBar());
    EXPECT_EQ(1u, menu->GetBarID());
    EXPECT_EQ(CString(L"Menu Bar"), menu->GetTitle());
    EXPECT_EQ(utkBarTop, menu->GetPosition());
    EXPECT_EQ(host.m_bars->GetDockBar(utkBarTop), menu->GetDockBar());
    // A menu that cannot be loaded leaves no half-made bar behind, in the array or a dock bar.
    CUTKDockBar* top = host.m_bars->GetDockBar(utkBarTop);
    // Counted after the first menu bar is docked, so a bar or separator left over from the failed
    // call below would show as a difference.
    const int entries = top->GetCount();
    EXPECT_EQ(nullptr, host.m_bars->SetMenu(L"Missing", 0x7FF0));
    EXPECT_EQ(1, host.m_bars->GetCount());
    EXPECT_EQ(entries, top->GetCount());
}

TEST(CommandBarsManager, BarWithIdZeroIsNeverFound)
{
    ManagerHost host;
    CUTKToolBar* bar = host.AddBar(L"Zero", utkBarTop, 0);
    ASSERT_NE(nullptr, bar);
    // The bar does exist with id 0. The lookup refuses the number itself, so a bar that was given
    // no other id is not found by accident.
    EXPECT_EQ(0u, bar->GetBarID());
    EXPECT_EQ(nullptr, host.m_bars->FindCommandBar(0));
}

TEST(CommandBarsManager, NextVisibleBarSkipsHiddenAndEmptyBars)
{
    ManagerHost host;
    CUTKToolBar* first = host.AddBar(L"First", utkBarTop, 100);
    CUTKToolBar* hidden = host.AddBar(L"Hidden", utkBarTop, 101);
    CUTKToolBar* third = host.AddBar(L"Third", utkBarTop, 102);
    ASSERT_TRUE(first && hidden && third);
    // With bar 1 hidden, bars 0 and 2 remain. From 2 going forward the walk wraps to 0; going
    // backwards it passes 1 and lands on 0 as well. From -1 it gives the first or the last shown
    // bar, by direction.
    hidden->SetVisible(FALSE);
    host.Idle();
    EXPECT_EQ(2, host.m_bars->GetNextVisibleBar(0, +1));
    EXPECT_EQ(0, host.m_bars->GetNextVisibleBar(2, +1));
    EXPECT_EQ(0, host.m_bars->GetNextVisibleBar(2, -1));
    EXPECT_EQ(0, host.m_bars->GetNextVisibleBar(-1, +1));
    EXPECT_EQ(2, host.m_bars->GetNextVisibleBar(-1, -1));
}

TEST(CommandBarsManager, RemoveAllRelaysOutOnceAtTheEnd)
{
    ManagerHost host;
    // The remainder spreads the bars over the sides: 100 % 4 is 0, 101 gives 1, 102 gives 2 and
    // 103 gives 3. RemoveAll thus has to empty four dock bars.
    for (UINT id = 100; id < 104; ++id)
        ASSERT_NE(nullptr, host.AddBar(L"Bar", static_cast<int>(id % 4), id));
    host.Idle();
    // The handles are kept because the bars themselves may be gone after RemoveAll, while IsWindow
    // can still be asked about a handle.
    std::vector<HWND> windows;
    for (int i = 0; i < host.m_bars->GetCount(); ++i)
        windows.push_back(host.m_bars->GetAt(i)->GetSafeHwnd());
    host.m_frame->m_layouts = 0;
    // A layout still pending from adding the bars would make the check after RemoveAll pass for
    // the wrong reason.
    ASSERT_FALSE(host.LayoutPending());

    host.m_bars->RemoveAll();
    EXPECT_EQ(0, host.m_frame->m_layouts) << "no relayout while the bars go";
    EXPECT_TRUE(host.LayoutPending()) << "one delayed relayout at the end";
    EXPECT_EQ(0, host.m_bars->GetCount());
    for (HWND window : windows)
        EXPECT_FALSE(::IsWindow(window));
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(1, host.m_bars->GetDockBar(position)->GetCount()) << "only the leading separator";
    host.m_bars->FlushDelayedLayout();
    EXPECT_EQ(1, host.m_frame->m_layouts);
    EXPECT_FALSE(host.LayoutPending());

    // Removing docked bars one by one lays the frame out after each.
    for (UINT id = 100; id < 103; ++id)
        ASSERT_NE(nullptr, host.AddBar(L"Bar", utkBarTop, id));
    host.m_frame->m_layouts = 0;
    // Index 0 is taken again and again because the remaining bars move down; counting upwards
    // would skip some.
    while (host.m_bars->GetCount() > 0)
        host.m_bars->Remove(host.m_bars->GetAt(0));
    // A lower bound: three bars need at least one layout each, and a removal may cause more than
    // one.
    EXPECT_GE(host.m_frame->m_layouts, 3);
    // Unknown and null bars are ignored.
    host.m_bars->Remove(nullptr);
}

TEST(CommandBarsManager, DelayedLayoutRunsAtIdle)
{
    ManagerHost host;
    host.Idle();
    const CRect before = host.ChildRect(host.m_view);
    host.m_frame->m_layouts = 0;
    // TRUE asks for a delayed layout, so the flag is set and the counter stays at 0 until the idle
    // message arrives.
    host.m_bars->RecalcFrameLayout(TRUE);
    EXPECT_TRUE(host.LayoutPending());
    EXPECT_EQ(0, host.m_frame->m_layouts);
    // The frame's idle pass lays it out once.
    host.m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(host.LayoutPending());
    EXPECT_EQ(1, host.m_frame->m_layouts);
    // A bar docked later asks for the same: after the idle pass the view is below its row.
    CUTKToolBar* bar = host.m_bars->Add(L"Late", utkBarTop);
    ASSERT_NE(nullptr, bar);
    // The bar comes from the manager's own Add because AddBar ends in an idle pass, which would
    // carry out the layout before it could be seen pending.
    bar->GetControls()->Add(utkControlButton, 500)->SetCaption(L"Button");
    host.m_bars->RecalcFrameLayout(TRUE);
    EXPECT_TRUE(host.LayoutPending());
    host.m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(host.LayoutPending());
    const CRect after = host.ChildRect(host.m_view);
    const CRect row = host.ChildRect(bar->GetSafeHwnd());
    EXPECT_GT(after.top, before.top);
    EXPECT_LE(row.bottom, after.top);
}

TEST(CommandBarsManager, ToggleVisibleAndCustomizeModeMarkTheOptionsChanged)
{
    ManagerHost host;
    CUTKToolBar* bar = host.AddBar(L"Bar", utkBarTop, 100);
    ASSERT_NE(nullptr, bar);
    CUTKCommandBarsOptions* options = host.m_bars->GetCommandBarsOptions();
    // Cleared before a step whose effect on the flag is checked; otherwise an earlier change would
    // make the check pass.
    options->bDirty = FALSE;
    host.m_bars->ToggleVisible(0);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(options->bDirty);
    host.m_bars->ToggleVisible(0);
    EXPECT_TRUE(bar->IsVisible());
    options->bDirty = FALSE;
    host.m_bars->ToggleVisible(9);
    EXPECT_TRUE(options->bDirty) << "a bad index still marks the options";

    options->bDirty = FALSE;
    host.m_bars->SetCustomizeMode(TRUE);
    EXPECT_TRUE(options->bDirty);
    EXPECT_TRUE(host.m_bars->IsCustomizeMode());
    EXPECT_TRUE(host.m_bars->IsLastCustomizeMode());
    EXPECT_TRUE(host.m_bars->IsKeyboardCuesVisible()) << "cues show while customising";
    host.m_bars->SetCustomizeMode(FALSE);
    EXPECT_FALSE(host.m_bars->IsCustomizeMode());
}

TEST(CommandBarsManager, DragControlNoticeOnlyOnChange)
{
    ManagerHost host;
    CUTKToolBar* bar = host.AddBar(L"Bar", utkBarTop, 100);
    ASSERT_NE(nullptr, bar);
    CUTKControl* control = bar->GetControls()->GetAt(0);
    host.m_frame->m_selectionNotices = 0;
    host.m_bars->SetDragControl(control);
    EXPECT_EQ(1, host.m_frame->m_selectionNotices);
    EXPECT_EQ(control, host.m_bars->GetDragControl());
    host.m_bars->SetDragControl(control);
    EXPECT_EQ(1, host.m_frame->m_selectionNotices) << "the same control sends nothing";
    // Going from a control to none is a change too, so a second notice is sent.
    host.m_bars->SetDragControl(nullptr);
    EXPECT_EQ(2, host.m_frame->m_selectionNotices);
}

TEST(CommandBarsManager, CanDockWithinTwentyPixelsOfADockBar)
{
    ManagerHost host;
    ASSERT_NE(nullptr, host.AddBar(L"Bar", utkBarTop, 100));
    CUTKDockBar* top = host.m_bars->GetDockBar(utkBarTop);
    CUTKDockBar* left = host.m_bars->GetDockBar(utkBarLeft);
    CRect rc;
    top->GetWindowRect(&rc);
    const CPoint middle((rc.left + rc.right) / 2, rc.top);
    EXPECT_EQ(top, host.m_bars->CanDock(CPoint(middle.x, rc.top - 20)));
    EXPECT_EQ(nullptr, host.m_bars->CanDock(CPoint(middle.x, rc.top - 21 - 200)));
    // The preferred dock bar is tried first.
    CRect leftRect;
    left->GetWindowRect(&leftRect);
    // This point lies on the left edge of the left dock and the bottom edge of the top one, so it
    // is within the margin of both. Passing left decides between them.
    const CPoint corner(leftRect.left, rc.bottom);
    EXPECT_EQ(left, host.m_bars->CanDock(corner, left));
    // The margin rule itself.
    const RECT box{100, 100, 200, 120};
    struct Near {
        POINT pt;
        BOOL inside;
    };
    // The box grows by 20 on each side to 80, 80, 220, 140, with right and bottom exclusive. So x
    // 80 and 219 are inside, 79 and 220 outside, and y 139 is inside while 140 is outside.
    for (const Near& n : {Near{{80, 100}, TRUE}, Near{{79, 100}, FALSE}, Near{{219, 139}, TRUE},
                          Near{{220, 110}, FALSE}, Near{{150, 80}, TRUE}, Near{{150, 140}, FALSE}})
        EXPECT_EQ(n.inside, CUTKCommandBars::IsNearDockRect(box, n.pt)) << n.pt.x << "," << n.pt.y;
}

// ---- hidden commands, without windows ----

TEST(CommandBarsManager, HiddenCommandsAndUnusedPopups)
{
    auto* bars = new CUTKCommandBars;
    CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions();
    options->mapHiddenCommands.SetAt(200, TRUE);
    options->mapHiddenCommands.SetAt(201, TRUE);
    EXPECT_TRUE(bars->IsCommandHidden(200));
    EXPECT_FALSE(bars->IsCommandHidden(300));

    options->bDirty = FALSE;
    bars->SetCommandUsed(300);
    EXPECT_FALSE(options->bDirty) << "an id that is not hidden is not recorded";
    bars->SetCommandUsed(201);
    EXPECT_TRUE(options->bDirty);
    EXPECT_FALSE(bars->IsCommandHidden(201));

    auto* bar = new CUTKToolBar;
    // The bar knows its manager but is not in the manager's array, so the test holds its one
    // reference and releases it at the end.
    bar->SetCommandBars(bars);
    CUTKControls* controls = bar->GetControls();
    CUTKControl* button = controls->Add(utkControlButton, 200);
    CUTKControl* popup = controls->Add(utkControlPopup, 0);
    CUTKControl* emptySplit = controls->Add(utkControlSplitButtonPopup, 0);
    EXPECT_TRUE(bars->IsControlHidden(button));
    EXPECT_FALSE(bars->IsControlHidden(popup)) << "a popup without a bar is not hidden";
    for (CUTKControl* control : {popup, emptySplit}) {
        CUTKPopupBar* own = CUTKPopupBar::CreatePopupBar(bars);
        // The cast has to succeed for both controls, as a split button popup is a popup control
        // too. The control takes its own reference to the bar, so the creation reference can be
        // given back right after.
        DYNAMIC_DOWNCAST(CUTKControlPopup, control)->SetCommandBar(own);
        own->InternalRelease();
    }
    CUTKCommandBar* child = CUTKCommandBar::FromSite(popup->GetCommandBarSite());
    ASSERT_NE(nullptr, child);
    child->GetControls()->Add(utkControlButton, 200);
    EXPECT_TRUE(bars->IsControlHidden(popup)) << "every child hidden";
    // Command 201 was hidden until SetCommandUsed above, so it is now a shown child next to the
    // hidden 200, and one shown child is enough.
    child->GetControls()->Add(utkControlButton, 201);
    EXPECT_FALSE(bars->IsControlHidden(popup)) << "a used child shows the popup";
    ASSERT_NE(nullptr, CUTKCommandBar::FromSite(emptySplit->GetCommandBarSite()));
    EXPECT_EQ(0,
              CUTKCommandBar::FromSite(emptySplit->GetCommandBarSite())->GetControls()->GetCount());
    EXPECT_FALSE(bars->IsControlHidden(emptySplit)) << "an empty popup is not hidden";
    // With auto-hiding off, the content that hid the popup before, command 200 alone, no longer
    // does. The child is emptied and refilled to get back to exactly that state.
    options->bAutoHideUnusedPopups = FALSE;
    child->GetControls()->RemoveAll();
    child->GetControls()->Add(utkControlButton, 200);
    EXPECT_FALSE(bars->IsControlHidden(popup));

    // The bar points at the manager, so it is released first.
    bar->InternalRelease();
    bars->InternalRelease();
}

// A toolbar that counts how many of its kind are gone.
class CountedToolBar : public CUTKToolBar {
    DECLARE_DYNCREATE(CountedToolBar)

public:
    // Runs when the last reference is let go, so the count tells of real deletion and not just of
    // removal from the array.
    ~CountedToolBar() override { ++s_gone; }
    static int s_gone;
};
IMPLEMENT_DYNCREATE(CountedToolBar, CUTKToolBar)
int CountedToolBar::s_gone = 0;

// A command target that is no bar, counted the same way.
class CountedTarget : public CCmdTarget {
    // Creatable by its runtime class as well, so Add does make an object and has to find out
    // afterwards that it is no toolbar.
    DECLARE_DYNCREATE(CountedTarget)

public:
    ~CountedTarget() override { ++s_gone; }
    static int s_gone;
};
IMPLEMENT_DYNCREATE(CountedTarget, CCmdTarget)
int CountedTarget::s_gone = 0;

// The manager's array holds one reference per bar, whether the manager made the bar or was
// handed it, and Remove and RemoveAll let it go exactly once.
TEST(CommandBarsManager, TheBarArrayLetsEachBarGoOnce)
{
    struct Way {
        const char* name;
        bool made;       // made by the manager, else handed in by the caller
        bool removeAll;  // else Remove
    };
    for (const Way& way : {Way{"made, Remove", true, false}, Way{"made, RemoveAll", true, true},
                           Way{"handed in, Remove", false, false},
                           Way{"handed in, RemoveAll", false, true}}) {
        SCOPED_TRACE(way.name);
        ManagerHost host;
        CUTKCommandBars* bars = host.m_bars;
        CUTKToolBar* bar = nullptr;
        if (way.made) {
            bar = host.AddBar(L"Made", utkBarTop, 501);
            ASSERT_NE(nullptr, bar);
            EXPECT_EQ(1, bar->m_dwRef) << "the array took over the creation reference";
            // Without this the array's reference would be the last one, and the removal would
            // delete the bar before the checks that use it.
            bar->InternalAddRef();  // the test's, to look at the bar afterwards
        } else {
            bar = new CUTKToolBar;  // the test's reference
            bar->SetCommandBars(bars);
            bars->Add(bar);
            // Adding the same bar again must change nothing. A second entry would make the count 2
            // and m_dwRef 3.
            bars->Add(bar);
        }
        EXPECT_EQ(2, bar->m_dwRef) << "the test's and the array's";
        EXPECT_EQ(1, bars->GetCount());
        if (way.removeAll)
            bars->RemoveAll();
        else
            bars->Remove(bar);
        EXPECT_EQ(0, bars->GetCount());
        EXPECT_EQ(-1, bars->IndexOf(bar));
        // InternalRelease returns the number of references left, and 0 means this call deleted the
        // bar. Had the array kept its reference, 1 would be left; had it released twice, the bar
        // would already be gone.
        EXPECT_EQ(0u, bar->InternalRelease()) << "only the test's reference was left";
    }
}

// What the manager makes and cannot use goes at once: a bar it cannot place, an object of a
// class that is no toolbar; a bar it placed goes when it is removed.
TEST(CommandBarsManager, WhatTheManagerMakesAndCannotUseIsFreed)
{
    ManagerHost host;
    CountedToolBar::s_gone = 0;
    CountedTarget::s_gone = 0;
    // The bar is made before the bad position is found out, so the manager holds the creation
    // reference and has to release it.
    EXPECT_EQ(nullptr, host.m_bars->Add(L"Nowhere", 7, RUNTIME_CLASS(CountedToolBar)));
    EXPECT_EQ(1, CountedToolBar::s_gone) << "the bar that could not be placed";
    EXPECT_EQ(nullptr, host.m_bars->Add(L"No bar", utkBarTop, RUNTIME_CLASS(CountedTarget)));
    EXPECT_EQ(1, CountedTarget::s_gone) << "the object that is no toolbar";
    EXPECT_EQ(0, host.m_bars->GetCount());

    CUTKToolBar* placed = host.m_bars->Add(L"Placed", utkBarTop, RUNTIME_CLASS(CountedToolBar));
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(1, CountedToolBar::s_gone);
    // The test has no reference of its own here, so placed must not be used after this call.
    host.m_bars->Remove(placed);
    EXPECT_EQ(2, CountedToolBar::s_gone) << "the placed bar goes with the array's reference";
}

TEST(CommandBarsManager, BarListsHoldOneReferenceEach)
{
    auto* bars = new CUTKCommandBars;
    CUTKCommandBarList list(bars);
    auto* bar = new CUTKToolBar;
    bar->SetBarID(7);
    // Add takes over the reference it is passed. UTKHoldRef adds one for it, so the test keeps the
    // creation reference and can still use bar after RemoveAll.
    EXPECT_EQ(bar, list.Add(UTKHoldRef<CUTKCommandBar>(bar)));  // the list's
    EXPECT_TRUE(list.Contains(bar));
    EXPECT_EQ(bar, list.FindBar(7));
    EXPECT_EQ(nullptr, list.FindBar(8));
    EXPECT_EQ(nullptr, list.GetAt(1));
    list.RemoveAll();
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0u, bar->InternalRelease()) << "the list released its reference only";

    CUTKPopupBar* popup = CUTKPopupBar::CreatePopupBar(bars);
    // The creation reference is handed over here without UTKHoldRef, so the test does not release
    // popup itself. Adding also marks it as a context menu.
    bars->GetContextMenus()->Add(popup);
    EXPECT_TRUE(popup->IsContextMenu());
    bars->InternalRelease();  // releases the context menus with the popup
}

} // namespace
