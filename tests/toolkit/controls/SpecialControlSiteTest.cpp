// Special controls at a real site under Xvfb: the window list over a real MDI client with
// twelve children (nine numbered items), its second expansion next to a real menu item when
// the child ids start at 1, the selector's 0x1006 notification, and the hyperlink running a
// program through the shell, which leaves a marker file.
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "tests/toolkit/controls/ControlBarHost.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/controls/CUTKControlHyperlink.h"
#include "toolkit/controls/CUTKControlSelector.h"
#include "toolkit/controls/CUTKControlWindowList.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Handles everything queued for the thread, so that creation and destruction messages do not run
// into the next step of a test. On WM_QUIT it posts the quit again and returns at once; going on
// would fetch the same quit without end.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A framework MDI frame with a real MDI client and children titled "Doc 1 & co" ...
class MdiSite {
public:
    MdiSite(UINT firstChildId, int children)
    {
        WNDCLASSW wc = {};
        // MDI children need DefMDIChildProcW in place of DefWindowProcW, since it works with the
        // client window on activation, sizing and the like.
        wc.lpfnWndProc = ::DefMDIChildProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OrvaneWindowListChild";
        ::RegisterClassW(&wc);

        m_frame = new CMDIFrameWnd();
        // EXPECT is used here because the ASSERT macros contain a return statement that does not
        // compile in a constructor.
        EXPECT_TRUE(m_frame->Create(nullptr, L"MDI frame", WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 600, 400)));
        m_frame->ShowWindow(SW_SHOW);
        // The client numbers its children upwards from firstChildId: with 0xFF00 the third child
        // gets 0xFF02. The null window menu means that the client adds no entries of its own to a
        // menu.
        CLIENTCREATESTRUCT ccs = {nullptr, firstChildId};
        m_frame->m_hWndMDIClient =
            ::CreateWindowExW(0, L"MDICLIENT", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 600, 400,
                              m_frame->GetSafeHwnd(), nullptr, wc.hInstance, &ccs);
        EXPECT_NE(nullptr, m_frame->m_hWndMDIClient);
        for (int i = 1; i <= children; ++i) {
            std::wstring title = L"Doc " + std::to_wstring(i) + L" & co";
            MDICREATESTRUCTW mcs = {};
            mcs.szClass = L"OrvaneWindowListChild";
            mcs.szTitle = title.c_str();
            mcs.hOwner = wc.hInstance;
            mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
            // WM_MDICREATE is sent and not posted, so the title string and the structure only have
            // to live until the call returns.
            HWND child = reinterpret_cast<HWND>(::SendMessageW(
                m_frame->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
            EXPECT_NE(nullptr, child);
            // The child created last is also the active one, which the tests rely on for the check
            // mark.
            m_last = child;
        }
        Pump();
    }
    ~MdiSite()
    {
        // The frame frees itself during this call, so m_frame must not be used afterwards.
        m_frame->DestroyWindow();
        Pump();
    }
    CMDIFrameWnd* frame() const { return m_frame; }
    HWND lastChild() const { return m_last; }

private:
    CMDIFrameWnd* m_frame = nullptr;  // deletes itself when destroyed
    HWND m_last = nullptr;
};

// A bar without a window whose owner site is the frame, holding a menu-like row of controls.
class SiteBar {
public:
    // The bar is created with new and given back through InternalRelease, not delete. A test
    // declares its SiteBar after the frame, or in an inner block, so that the bar goes before the
    // site it refers to.
    explicit SiteBar(CWnd* site)
    {
        m_bar = new CUTKCommandBar();
        m_bar->SetOwnerWindow(site);
    }
    ~SiteBar() { m_bar->InternalRelease(); }
    CUTKCommandBar* bar() const { return m_bar; }
    CUTKControls* controls() const { return m_bar->GetControls(); }

private:
    CUTKCommandBar* m_bar;
};

std::wstring TestDirectory()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    // Keeps the trailing backslash, so a file name can be appended directly: C:\bin\test.exe gives
    // C:\bin\. Without a backslash npos + 1 wraps to 0 and the result is empty.
    return dir.substr(0, dir.find_last_of(L'\\') + 1);
}

}  // namespace

TEST(WindowList, TwelveChildrenGiveNineNumberedItems)
{
    // The first window id is static and shared by all lists, so the test sets it before use and
    // does not depend on what ran earlier.
    CUTKControlWindowList::SetFirstWindowId(0xFF00);
    MdiSite site(0xFF00, 12);
    SiteBar bar(site.frame());
    CUTKControls* controls = bar.controls();
    auto* placeholder = new CUTKControlWindowList();
    controls->InsertAt(placeholder, 0);
    // Set on the placeholder so that the loop below can show that the flag passes to the first
    // item only.
    placeholder->SetFlags(utkFlagWrapRow);

    placeholder->OnCalcDynamicSize(0);
    // The placeholder stays at index 0, now hidden, and the items follow at 1 to 9. Twelve
    // children thus give 10 controls and not 13.
    ASSERT_EQ(10, controls->GetCount());
    EXPECT_NE(0u, placeholder->GetHideFlags() & utkHideGeneric);
    HWND active = reinterpret_cast<HWND>(
        ::SendMessageW(site.frame()->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    ASSERT_EQ(site.lastChild(), active);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        CUTKControl* item = controls->GetAt(n);
        EXPECT_TRUE(item->IsTemporary());
        EXPECT_EQ(0xFF00 + n - 1, item->GetID());
        CString expected;
        // The item's own & marks its digit as the access key, while the & from the window title is
        // doubled so that it is shown as a character. Doc 3 & co becomes &3 Doc 3 && co.
        expected.Format(L"&%d Doc %d && co", n, n);
        EXPECT_EQ(expected, item->GetCaption());
        EXPECT_EQ(n == 1, item->GetBeginGroup() != FALSE);
        EXPECT_EQ(0xEF1F, item->GetHelpId());
        EXPECT_EQ(n == 1 ? static_cast<DWORD>(utkFlagNoUpdate | utkFlagWrapRow)
                         : static_cast<DWORD>(utkFlagNoUpdate),
                  item->GetFlags());
        // The twelfth (active) child is not among the first nine.
        EXPECT_FALSE(item->GetChecked());
        EXPECT_EQ(CString(L"Activates this window"), item->GetDescription());
        EXPECT_EQ(CString(L"Activate Window"), item->GetTooltip());
    }
}

TEST(WindowList, SecondExpansionNeitherDuplicatesNorDeletesTheRealItemAfterIt)
{
    // Children numbered from 1: the first window id falls to 1, so every id is "not below" it.
    CUTKControlWindowList::SetFirstWindowId(0xFF00);
    MdiSite site(1, 3);
    SiteBar bar(site.frame());
    CUTKControls* controls = bar.controls();
    auto* placeholder = new CUTKControlWindowList();
    controls->InsertAt(placeholder, 0);
    // An ordinary item directly behind the list. Its id 0xE130 is above the first window id of 1,
    // so the id alone cannot tell it from a window item; the temporary mark can.
    CUTKControl* closeAll = controls->Add(utkControlButton, 0xE130, L"", -1, FALSE);
    closeAll->SetCaption(L"Close &All");

    // The second round has to replace the items of the first. If they were kept, the count would
    // be 8 and not 5; if every id from 1 upwards were removed, closeAll would be lost.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        placeholder->OnCalcDynamicSize(0);
        EXPECT_EQ(1u, CUTKControlWindowList::GetFirstWindowId());
        ASSERT_EQ(5, controls->GetCount());
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(n, controls->GetAt(n)->GetID());
            EXPECT_TRUE(controls->GetAt(n)->IsTemporary());
        }
        EXPECT_TRUE(controls->GetAt(3)->GetChecked());  // the last child is active
        EXPECT_EQ(closeAll, controls->GetAt(4));
    }
    // Puts the shared first id back, since this test lowered it to 1.
    CUTKControlWindowList::SetFirstWindowId(0xFF00);
}

TEST(WindowList, WithoutAnMdiClientThePlaceholderShows)
{
    // A collection without a bar has no site and so no MDI client to list.
    CUTKControls controls;
    auto* placeholder = new CUTKControlWindowList();
    controls.InsertAt(placeholder, 0);
    // Hidden beforehand, so that the flags reading 0 afterwards prove that the expansion shows the
    // placeholder again.
    placeholder->SetHideFlags(utkHideGeneric);
    placeholder->OnCalcDynamicSize(0);
    EXPECT_EQ(1, controls.GetCount());
    EXPECT_EQ(0u, placeholder->GetHideFlags());
}

namespace {

// A frame that records the 0x2862 notifications its controls send.
class NotifyFrame : public CMDIFrameWnd {
public:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == kUtkControlNotifyMessage) {
            const auto* record = reinterpret_cast<const NMHDR*>(lParam);
            // Only the code is kept, because the record belongs to the sender. The message still
            // goes on to the base class, so recording does not change how it is handled.
            m_codes.push_back(static_cast<int>(record->code));
        }
        return CMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    std::vector<int> m_codes;
};

}  // namespace

TEST(Selector, SelectionChangesNotifyTheSite)
{
    auto* frame = new NotifyFrame();
    ASSERT_TRUE(frame->Create(nullptr, L"site", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    {
        // The inner block releases the bar and its selector while the frame, their owner site,
        // still exists.
        SiteBar bar(frame);
        auto* selector = new CUTKControlSelector();
        bar.controls()->InsertAt(selector, 0);
        // 140 x 112 is a grid of 5 x 4 cells of 28 pixels. The point (40, 70) lies in column 40 /
        // 28 + 1 = 2 and row 70 / 28 + 1 = 3, and (90, 20) gives 4 x 1.
        selector->SetRect(CRect(0, 0, 140, 112));
        selector->OnCalcDynamicSize(0);        // forced: one notification
        selector->OnMouseMove(CPoint(40, 70));  // 2 x 3
        selector->OnMouseMove(CPoint(41, 71));  // unchanged: none
        selector->OnMouseMove(CPoint(90, 20));  // 4 x 1
        // Three equal codes: the forced one and one for each of the two real changes. A fourth
        // would mean that a move within the same cell had notified.
        const std::vector<int> expected(3, kUtkNotifySelectorChanged);
        EXPECT_EQ(expected, frame->m_codes);
        EXPECT_EQ(CSize(4, 1), selector->GetSelection());
    }
    frame->DestroyWindow();
    Pump();
}

TEST(Hyperlink, ExecutingOpensItsTooltipTextNotItsCaption)
{
    const std::wstring program = TestDirectory() + L"toolkit_hyperlink_marker.exe";
    const std::wstring marker = TestDirectory() + L"toolkit_hyperlink_marker.marker";
    ::DeleteFileW(marker.c_str());
    // Stops early when the helper program is absent; otherwise the test would wait the full time
    // for a marker that cannot appear.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(program.c_str()));

    auto* link = new CUTKControlHyperlink();
    // Caption and tooltip differ on purpose of the check: only opening the tooltip's path can
    // produce the marker file.
    link->SetCaption(L"does-not-exist.exe");
    link->SetTooltip(program.c_str());
    link->OnClick(FALSE, CPoint(1, 1));
    // The shell starts the program on its own; wait for its marker (bounded, not timed).
    bool found = false;
    // At most 300 waits of 100 ms, about 30 seconds, and it ends as soon as the marker exists.
    for (int i = 0; i < 300 && !found; ++i) {
        found = ::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!found)
            ::Sleep(100);
    }
    EXPECT_TRUE(found);
    ::DeleteFileW(marker.c_str());
    // The link was never put into a collection, so the test releases it itself.
    link->InternalRelease();
}

TEST(CheckBox, SpaceBarExecutesAsByKeyboard)
{
    auto* frame = new NotifyFrame();
    ASSERT_TRUE(frame->Create(nullptr, L"site", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    {
        SiteBar bar(frame);
        for (int type : {utkControlCheckBox, utkControlRadioButton}) {
            SCOPED_TRACE(type);
            // Cleared for each type, so that the exact comparison below sees only this control's
            // notifications.
            frame->m_codes.clear();
            CUTKControl* control = bar.controls()->Add(type, 500 + type, L"", -1, FALSE);
            ASSERT_NE(nullptr, control);
            EXPECT_EQ(type, control->GetType());
            const char* expected =
                type == utkControlCheckBox ? "CUTKControlCheckBox" : "CUTKControlRadioButton";
            EXPECT_STREQ(expected, control->GetRuntimeClass()->m_lpszClassName);
            // Return is not taken by these controls: the hook answers FALSE and nothing is sent.
            // Space is taken and sends exactly one execute notification.
            EXPECT_FALSE(control->OnHookKeyDown(VK_RETURN, 0));
            EXPECT_TRUE(frame->m_codes.empty());
            EXPECT_TRUE(control->OnHookKeyDown(VK_SPACE, 0));
            EXPECT_EQ(std::vector<int>{kUtkNotifyExecute}, frame->m_codes);
        }
    }
    frame->DestroyWindow();
    Pump();
}

namespace {

// Sets the thread's idea of the left button (GetKeyState) and answers the previous state.
void SetLeftButtonDown(bool down)
{
    // The whole key table is read first, so that writing it back changes the left button only. The
    // change applies to the calling thread and lasts until it is set again; nothing is returned,
    // so the caller puts the button up itself.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit, 0x80, is what GetKeyState reports as down.
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

}  // namespace

TEST(Selector, DraggingPastTheEdgeGrowsTheGridUpToItsMaximum)
{
    orvane::test::ControlSite site;
    orvane::test::BarWindow window(site);
    CUTKCommandBar* bar = window.m_bar;
    struct Case {
        const char* name;
        CSize max;
        bool buttonDown;
        CPoint pointer;  // in the bar's client area
        CSize grid;      // after the selection ends
        bool cleared;    // selection emptied
    };
    // All cases start from a 5 x 4 grid of 28 pixel cells. A pointer at x = 200 is in column 200 /
    // 28 + 1 = 8, so the grid becomes 8 x 4; its row 3 already fits. At y = 400 the row would be
    // 15, which the maximum cuts to 6. A grid already at its maximum loses its selection, and with
    // the button up nothing changes.
    const Case cases[] = {
        {"grows right", {12, 12}, true, {200, 60}, {8, 4}, false},
        {"grows down, capped", {12, 6}, true, {60, 400}, {5, 6}, false},
        {"at its maximum", {5, 4}, true, {200, 60}, {5, 4}, true},
        {"button up", {12, 12}, false, {200, 60}, {5, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* selector = new CUTKControlSelector();
        selector->SetItemsMax(c.max);
        bar->GetControls()->InsertAt(selector, 0);
        selector->OnCalcDynamicSize(0);
        selector->SetRect(CRect(0, 0, 140, 112));
        selector->OnMouseMove(CPoint(30, 30));  // 2 x 2 selected
        ASSERT_EQ(CSize(2, 2), selector->GetSelection());

        // The selector reads the real cursor when its selection ends, so the client point is
        // converted and the cursor moved there before SetSelected is called.
        POINT screen = c.pointer;
        ::ClientToScreen(bar->GetSafeHwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        SetLeftButtonDown(c.buttonDown);
        selector->SetSelected(utkSelectedNone);
        // The key state outlives the case, so it is reset before anything else runs.
        SetLeftButtonDown(false);

        EXPECT_EQ(c.grid, selector->GetGridSize());
        if (c.cleared) {
            EXPECT_EQ(CSize(0, 0), selector->GetSelection());
        } else if (c.grid != CSize(5, 4)) {
            // The grid followed the pointer into the new cells.
            EXPECT_EQ(CUTKControlSelector::CalcSelection(c.pointer, selector->GetRect().TopLeft(),
                                                         CSize(28, 28), c.grid),
                      selector->GetSelection());
        } else {
            EXPECT_EQ(CSize(2, 2), selector->GetSelection());
        }
        // Each case inserts a new selector at index 0; removing the old one keeps a grown grid or
        // a lower maximum from reaching the next case.
        bar->GetControls()->RemoveAll();
    }
    ::SetCursorPos(780, 580);
}
