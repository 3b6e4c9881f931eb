// Bar layout through WM_SIZEPARENT: bars take their edges, the view the rest, after every
// resize; queries move nothing; delayed layout runs on the idle pass; toolbar buttons from
// the resource are updated from the command handlers.
#include "tests/platform/framework/frame/FrameTestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests how a frame divides its client area among toolbar, status bar and view, and how the
// toolbar is loaded, updated and asked for tips. The fixture sends a new-file command through the
// application, which creates the document and the frame with its bars. Window rectangles are read
// in screen coordinates and converted to the frame's client area before they are compared. The
// expected toolbar height comes from the bar's own CalcFixedLayout, so it follows the bar's real
// metrics. Teardown closes everything, so the frame pointer is good for one test only.
CRect ChildRect(CWnd* child, CWnd* parent)
{
    CRect rect;
    child->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return rect;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTemplate();
        // The command goes through the message map to OnFileNew, which opens a document from the
        // only template and makes its frame the main window.
        ASSERT_TRUE(TheApp().OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr));
        frame = dynamic_cast<TestFrame*>(TheApp().m_pMainWnd);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use frame
        // without checking it.
        ASSERT_NE(frame, nullptr);
        PumpPending();
    }
    void TearDown() override { CloseEverything(); }

    // Checks toolbar on top, status bar at the bottom, view in between.
    void ExpectLayout()
    {
        CRect client;
        frame->GetClientRect(&client);
        const CRect tool = ChildRect(&frame->m_wndToolBar, frame);
        const CRect status = ChildRect(&frame->m_wndStatusBar, frame);
        const CRect view = ChildRect(frame->GetActiveView(), frame);
        // Neither stretched nor vertical: only the height is used, because the docked bar is as
        // wide as the client area.
        const CSize toolSize = frame->m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
        EXPECT_EQ(tool, CRect(0, 0, client.right, toolSize.cy));
        EXPECT_EQ(status.bottom, client.bottom);
        EXPECT_EQ(status.Width(), client.Width());
        EXPECT_GT(status.Height(), 0);
        // The view has to begin where the toolbar ends and end where the status bar begins, so a
        // gap fails as well as an overlap.
        EXPECT_EQ(view, CRect(0, tool.bottom, client.right, status.top));
    }

    TestFrame* frame = nullptr;
};

TEST_F(LayoutTest, BarsAndViewShareTheClientAreaAfterEachResize)
{
    // The window first grows and then shrinks below its first size, so both directions are laid
    // out. These are outer sizes, and the client area is smaller.
    const SIZE sizes[] = {{500, 400}, {640, 480}, {320, 260}};
    for (const SIZE& size : sizes) {
        frame->MoveWindow(20, 20, size.cx, size.cy);
        PumpPending();
        ExpectLayout();
        // The flag guards against nested layouts. Left set, it would block the next one.
        EXPECT_FALSE(frame->m_bInRecalcLayout);
    }
}

TEST_F(LayoutTest, HiddenBarGivesItsRoomToTheView)
{
    frame->MoveWindow(20, 20, 500, 400);
    frame->m_wndToolBar.ShowWindow(SW_HIDE);
    frame->RecalcLayout();
    // A hidden bar takes no room, so the view moves up to the top edge.
    EXPECT_EQ(ChildRect(frame->GetActiveView(), frame).top, 0);
    frame->m_wndToolBar.ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    ExpectLayout();
}

TEST_F(LayoutTest, QueryReportsTheRestWithoutMovingAnything)
{
    frame->MoveWindow(20, 20, 500, 400);
    PumpPending();
    const CRect viewBefore = ChildRect(frame->GetActiveView(), frame);
    const CRect toolBefore = ChildRect(&frame->m_wndToolBar, frame);
    CRect smaller(0, 0, 200, 150);
    CRect rest;
    // The id range 0 to 0xFFFF takes in every child, and the pane id names the one that gets the
    // remainder. With reposQuery the remainder is written to rest, computed from the 200 by 150
    // rectangle and not from the real client area.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, &smaller);
    const int toolHeight = frame->m_wndToolBar.CalcFixedLayout(FALSE, TRUE).cy;
    EXPECT_EQ(rest.top, toolHeight);
    EXPECT_EQ(rest.right, 200);
    // The status bar takes its height off the bottom, so less than 150 is left.
    EXPECT_LT(rest.bottom, 150);
    EXPECT_EQ(ChildRect(frame->GetActiveView(), frame), viewBefore);
    EXPECT_EQ(ChildRect(&frame->m_wndToolBar, frame), toolBefore);

    // Unstretched query: the bars' total size.
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rest, &smaller,
                          FALSE);
    EXPECT_EQ(rest.left, 0);
    EXPECT_EQ(rest.top, 0);
    EXPECT_GE(rest.bottom, toolHeight);
}

TEST_F(LayoutTest, DelayedLayoutRunsOnTheIdlePass)
{
    frame->MoveWindow(20, 20, 500, 400);
    PumpPending();
    ::ShowWindow(frame->m_wndToolBar.m_hWnd, SW_HIDE);  // no layout yet
    frame->DelayRecalcLayout();
    // The request only sets flags. The view still lies below the room of the hidden toolbar until
    // the idle pass.
    EXPECT_EQ(frame->m_nIdleFlags & (CFrameWnd::idleLayout | CFrameWnd::idleNotify),
              static_cast<UINT>(CFrameWnd::idleLayout | CFrameWnd::idleNotify));
    EXPECT_GT(ChildRect(frame->GetActiveView(), frame).top, 0);
    TheApp().OnIdle(0);
    EXPECT_EQ(ChildRect(frame->GetActiveView(), frame).top, 0);
    // The idle pass clears the flags, so the next one does not repeat the layout.
    EXPECT_EQ(frame->m_nIdleFlags, 0u);
}

TEST_F(LayoutTest, ToolbarButtonsComeFromTheResource)
{
    CToolBar& bar = frame->m_wndToolBar;
    ASSERT_EQ(bar.GetCount(), 5);
    struct Case {
        UINT id;
        int index;
    };
    // The separator takes index 2, which puts ID_TOOL_CHECKED at 3. An id that is not on the bar
    // gives -1.
    const Case cases[] = {{ID_TOOL_ENABLED, 0}, {ID_TOOL_UNHANDLED, 1}, {ID_TOOL_CHECKED, 3},
                          {ID_DOC_COMMAND, 4},  {12345, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(bar.CommandToIndex(c.id), c.index) << c.id;
    }
    EXPECT_EQ(bar.GetItemID(2), 0u);
    EXPECT_NE(LOWORD(bar.GetButtonStyle(2)) & BTNS_SEP, 0);
    UINT id = 0;
    UINT style = 0;
    int image = -1;
    bar.GetButtonInfo(3, id, style, image);
    EXPECT_EQ(id, static_cast<UINT>(ID_TOOL_CHECKED));
    // Indexes 0 and 1 use images 0 and 1, and the separator at 2 uses none, so the button at index
    // 3 has image 2.
    EXPECT_EQ(image, 2);  // separators take no image
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE).cx, 32767);
    const CSize fixed = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_GT(fixed.cx, 4 * 16);
    EXPECT_GE(fixed.cy, 15 + 7);
}

TEST_F(LayoutTest, ToolbarResourceLayoutsAndBrokenOnes)
{
    CToolBar bar;
    // This second bar gets an id of its own, apart from the frame's toolbar, and is created
    // without WS_VISIBLE.
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP, CRect(0, 0, 0, 0),
                             AFX_IDW_TOOLBAR + 1));
    EXPECT_EQ(bar.GetToolTips(), nullptr);  // no tips asked for
    EXPECT_FALSE(bar.LoadToolBar(IDR_BROKEN_TOOLBAR));
    EXPECT_FALSE(bar.LoadToolBar(999));
    // Neither failed load may leave buttons behind.
    EXPECT_EQ(bar.GetCount(), 0);
    // The 16-bit layout with its version word loads as well.
    ASSERT_TRUE(bar.LoadToolBar(IDR_WORD_TOOLBAR));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_DOC_COMMAND), 2);
    EXPECT_EQ(bar.GetItemID(1), 0u);
    // The bar is a local object, so its window is destroyed before the object goes out of scope.
    bar.DestroyWindow();
}

TEST_F(LayoutTest, IdlePassUpdatesToolbarButtons)
{
    CToolBar& bar = frame->m_wndToolBar;
    TheApp().OnIdle(0);
    struct Case {
        UINT id;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {ID_TOOL_ENABLED, true, false},    // has a command handler
        {ID_TOOL_UNHANDLED, false, false}, // nobody handles it
        {ID_TOOL_CHECKED, true, true},     // update handler enables and checks
        {ID_DOC_COMMAND, true, true},
    };
    for (const Case& c : cases) {
        const int index = bar.CommandToIndex(c.id);
        ASSERT_GE(index, 0);
        // GetButtonStyle packs the button style into the low word and the state into the high
        // word.
        const UINT state = HIWORD(bar.GetButtonStyle(index));
        EXPECT_EQ((state & TBSTATE_ENABLED) != 0, c.enabled) << c.id;
        EXPECT_EQ((state & TBSTATE_CHECKED) != 0, c.checked) << c.id;
    }
    // A button click reaches the route like a menu command.
    auto* doc = static_cast<TestDoc*>(frame->GetActiveDocument());
    // The message carries the toolbar's handle, as a real click does. The frame routes it on until
    // the document's handler counts it.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_DOC_COMMAND, BN_CLICKED),
                       reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(doc->docCommands, 1);
}

TEST_F(LayoutTest, ButtonTipsComeFromThePromptStrings)
{
    struct Case {
        UINT id;
        const wchar_t* tip;
    };
    // One string resource serves both the status text and the tip: for ID_TOOL_ENABLED the pane
    // shows "Enabled tool" and the tip reads "Enabled".
    const Case cases[] = {{ID_DOC_COMMAND, L"Document command"},
                          {ID_TOOL_ENABLED, L"Enabled"},
                          {ID_TOOL_UNHANDLED, L""}};  // no string
    for (const Case& c : cases) {
        // The zeroed flags mean that idFrom is a command id and not a window handle.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = frame->m_wndToolBar.m_hWnd;
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_NEEDTEXTW;
        frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(std::wstring(info.szText), c.tip) << c.id;
    }
    EXPECT_NE(frame->m_wndToolBar.GetToolTips(), nullptr);
    // The indicator pane shows its string.
    EXPECT_EQ(std::wstring(frame->m_wndStatusBar.GetPaneText(1)), L"Enabled tool");
}

// Keeps the test application on screen for a while when asked (for a screenshot): disabled, run
// with --gtest_also_run_disabled_tests and ORVANE_FRAME_DEMO_MS.
TEST_F(LayoutTest, DISABLED_ShowForInspection)
{
    wchar_t value[32] = {};
    if (::GetEnvironmentVariableW(L"ORVANE_FRAME_DEMO_MS", value, 32) == 0) {
        GTEST_SKIP() << "set ORVANE_FRAME_DEMO_MS to keep the window up";
    }
    frame->MoveWindow(40, 40, 560, 380);
    static_cast<TestDoc*>(frame->GetActiveDocument())->text = L"frame, toolbar, view, status";
    // Setting the text repaints nothing by itself. OnDraw shows it on the next paint.
    frame->GetActiveView()->Invalidate();
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(_wtoi(value));
    while (::GetTickCount() < end) {
        // No message loop runs in a test, so the idle pass that updates the buttons is called by
        // hand.
        TheApp().OnIdle(0);
        PumpPending();
        ::Sleep(20);
    }
}

}  // namespace
