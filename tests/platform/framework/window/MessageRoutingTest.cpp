// Message maps end to end on real windows: handlers with cracked arguments, base-class
// chaining, registered messages, commands from controls and menus, update-UI passes,
// reflection to controls, notification ranges, the handler probe and exceptions thrown by
// handlers.
#include "tests/platform/framework/window/TestApp.h"

#include "platform/framework/window/AfxState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Sends messages to real windows and checks which handler gets them and what comes back.
// RoutingWnd maps commands, notifications and plain messages to handlers that count calls or store
// arguments, and passes the rest on to BaseWnd's map; ReflectingEdit takes its own notifications
// before the parent sees them. The fixture makes a new RoutingWnd for each test and offers helpers
// for child controls and WM_NOTIFY. The later tests turn to creation: NestingWnd makes windows
// inside its own WM_CREATE, and FirstMessageWnd logs messages from the very first one. They also
// read the thread state, which must hold no pending window or hook afterwards.
constexpr UINT kButtonHandled = 1001;
constexpr UINT kButtonUnhandled = 1002;
constexpr UINT kButtonUpdateOnly = 1003;
constexpr UINT kEditId = 1004;
constexpr UINT kStaticId = 1005;
constexpr UINT kMenuCommand = 2001;
constexpr UINT kDisabledCommand = 2002;

// The number is handed out at run time, so unlike the ids above it cannot be a compile-time
// constant. It has its own map macro for that reason.
const UINT kRegisteredMessage = ::RegisterWindowMessageW(L"OrvaneFrameworkTestMessage");

// Base window: a handler the derived class inherits through the map chain.
class BaseWnd : public CWnd {
public:
    int baseAppCalls = 0;

protected:
    LRESULT OnBaseApp(WPARAM wParam, LPARAM)
    {
        ++baseAppCalls;
        // Gives a result that the default procedure would not: 21 comes back as 42.
        return static_cast<LRESULT>(wParam) * 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_MESSAGE(WM_APP + 1, OnBaseApp)
END_MESSAGE_MAP()

class RoutingWnd : public BaseWnd {
public:
    // Starts at -1, a size no test sends, so a handler that did not run is noticed.
    int sizeCx = -1;
    int sizeCy = -1;
    CPoint lastClick{-1, -1};
    int registeredCalls = 0;
    int handledClicks = 0;
    int menuCommands = 0;
    int disabledCommands = 0;
    int editChangesSeenByParent = 0;
    // Keeps the ids, not just a count, so a test can see both how often the range handler ran and
    // for which control.
    std::vector<UINT> rangeCommands;
    std::vector<UINT> rangeNotifies;
    int clickNotifies = 0;
    int idleUpdates = 0;
    // Chooses what OnThrow throws: a framework exception or a standard one.
    BOOL throwCException = TRUE;

    BOOL CreateTop()
    {
        // Created without WS_VISIBLE, so the window stays hidden; the messages in these tests are
        // sent to it directly.
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)),
                        L"routing", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, nullptr, nullptr);
    }

    // This id has an update handler but no command handler. Enabling it here must be enough to
    // keep the button enabled in an update pass.
    void OnUpdateButtonUpdateOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

protected:
    void OnSize(UINT, int cx, int cy)
    {
        sizeCx = cx;
        sizeCy = cy;
    }
    void OnLButtonDown(UINT, CPoint point) { lastClick = point; }
    LRESULT OnRegistered(WPARAM, LPARAM lParam)
    {
        ++registeredCalls;
        // Returns a value derived from lParam, so 10 must come back as 11.
        return lParam + 1;
    }
    void OnButtonHandled() { ++handledClicks; }
    void OnMenuCommand() { ++menuCommands; }
    void OnDisabledCommand() { ++disabledCommands; }
    // Must win over OnDisabledCommand: the framework asks this handler first and drops the command
    // when it is disabled.
    void OnUpdateDisabledCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnEditChange() { ++editChangesSeenByParent; }
    void OnCommandRange(UINT nID) { rangeCommands.push_back(nID); }
    void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult)
    {
        // The value written to pResult below becomes the return value of SendMessage. The handlers
        // use different values (77, 5 and 9), so a test can tell which one answered.
        rangeNotifies.push_back(nID);
        *pResult = 77;
    }
    void OnClickNotify(NMHDR*, LRESULT* pResult)
    {
        ++clickNotifies;
        *pResult = 5;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++idleUpdates;
        return 0;
    }
    LRESULT OnThrow(WPARAM, LPARAM)
    {
        // The framework exception is thrown as a pointer to a heap object, the standard one by
        // value, so they need different catch clauses.
        if (throwCException) {
            throw new CUserException;
        }
        throw std::runtime_error("not a framework exception");
    }
    DECLARE_MESSAGE_MAP()
};

// kButtonUnhandled has no entry here, and the update test depends on that. Both ends of a range
// belong to it: 3000 to 3009 takes ten ids, and 2999 and 3010 fall outside.
BEGIN_MESSAGE_MAP(RoutingWnd, BaseWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_REGISTERED_MESSAGE(kRegisteredMessage, OnRegistered)
    ON_BN_CLICKED(kButtonHandled, OnButtonHandled)
    ON_UPDATE_COMMAND_UI(kButtonUpdateOnly, OnUpdateButtonUpdateOnly)
    ON_COMMAND(kMenuCommand, OnMenuCommand)
    ON_COMMAND(kDisabledCommand, OnDisabledCommand)
    ON_UPDATE_COMMAND_UI(kDisabledCommand, OnUpdateDisabledCommand)
    ON_EN_CHANGE(kEditId, OnEditChange)
    ON_COMMAND_RANGE(3000, 3009, OnCommandRange)
    ON_NOTIFY_RANGE(NM_CLICK, 4000, 4009, OnNotifyRange)
    ON_NOTIFY(NM_CLICK, 4100, OnClickNotify)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(WM_APP + 9, OnThrow)
END_MESSAGE_MAP()

// An edit control that takes its own change notifications (reflection).
class ReflectingEdit : public CWnd {
public:
    int changes = 0;
    // Decides whether the parent hears of a change after the control has counted it. By default
    // the control keeps it.
    bool passOn = false;
    int reflectedNotifies = 0;
    // Owned by this object and deleted in its destructor, so the handle is good for comparison as
    // long as the object lives.
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    ~ReflectingEdit() override { ::DeleteObject(brush); }

protected:
    BOOL OnChange()
    {
        ++changes;
        return passOn ? FALSE : TRUE;  // FALSE: the parent gets it too
    }
    void OnReflectedClick(NMHDR*, LRESULT* pResult)
    {
        ++reflectedNotifies;
        *pResult = 9;
    }
    // The test compares the handle returned here with the answer of the parent's WM_CTLCOLOREDIT,
    // which shows that the question was passed to the control.
    HBRUSH CtlColor(CDC*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_EDIT ? brush : nullptr; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingEdit, CWnd)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedClick)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A class template over its base window class, as site classes mixed into frames are.
template <class TBase>
class SiteWnd : public TBase {
public:
    int appCalls = 0;

protected:
    LRESULT OnSiteApp(WPARAM wParam, LPARAM)
    {
        ++appCalls;
        return static_cast<LRESULT>(wParam) + 1;
    }
    DECLARE_MESSAGE_MAP()
};

// The chain leads to whichever base the template is given, so with BaseWnd the entry for WM_APP +
// 1 is found after this map's own WM_APP + 30.
BEGIN_TEMPLATE_MESSAGE_MAP(SiteWnd, TBase, TBase)
    ON_MESSAGE(WM_APP + 30, OnSiteApp)
END_MESSAGE_MAP()

class MessageRoutingTest : public testing::Test {
protected:
    void SetUp() override
    {
        TheTestApp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may take
        // wnd.m_hWnd as valid.
        ASSERT_TRUE(wnd.CreateTop()) << "no display?";
    }
    void TearDown() override
    {
        // Skipped when a test has already destroyed the window.
        if (wnd.m_hWnd != nullptr) {
            wnd.DestroyWindow();
        }
    }

    HWND AddChild(LPCTSTR cls, DWORD style, UINT id, LPCTSTR text = L"")
    {
        // A plain system control with no framework object. For a child window the menu parameter
        // carries the control id, hence the casts.
        return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 20,
                                 wnd.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 ::GetModuleHandleW(nullptr), nullptr);
    }

    LRESULT SendNotify(HWND hFrom, UINT id, int code)
    {
        // NM_ codes are negative, while the header field is unsigned, so the cast keeps the bits.
        // The structure can live on the stack because SendMessage returns only after the handlers
        // are done.
        NMHDR hdr{hFrom, id, static_cast<UINT>(code)};
        return wnd.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
    }

    RoutingWnd wnd;
};

TEST_F(MessageRoutingTest, HandlersGetCrackedArguments)
{
    // Width travels in the low word of lParam and height in the high word.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(123, 45));
    EXPECT_EQ(wnd.sizeCx, 123);
    EXPECT_EQ(wnd.sizeCy, 45);
    // Negative coordinates survive the cracking (client coordinates left of the window).
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 17));
    EXPECT_EQ(wnd.lastClick, CPoint(-5, 17));
}

TEST_F(MessageRoutingTest, BaseClassMapAndRegisteredMessage)
{
    // RoutingWnd has no entry for this message, so the answer must come from the inherited map.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 1, 21, 0), 42);
    EXPECT_EQ(wnd.baseAppCalls, 1);
    EXPECT_EQ(wnd.SendMessage(kRegisteredMessage, 0, 10), 11);
    EXPECT_EQ(wnd.registeredCalls, 1);
    // A message nobody maps goes to the default procedure.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 2, 0, 0), 0);
}

TEST_F(MessageRoutingTest, ControlCommandReachesParent)
{
    HWND button = AddChild(L"BUTTON", BS_PUSHBUTTON, kButtonHandled, L"go");
    ASSERT_NE(button, nullptr);
    ::SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(wnd.handledClicks, 1);
}

TEST_F(MessageRoutingTest, MenuCommandsHonourUpdateHandlers)
{
    // A zero notification code with a zero lParam marks a menu command, as no control handle comes
    // with it.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommand, 0), 0);
    EXPECT_EQ(wnd.menuCommands, 1);
    // Disabled by its update handler: the command is swallowed, not executed.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, 0), 0);
    EXPECT_EQ(wnd.disabledCommands, 0);
}

TEST_F(MessageRoutingTest, UpdatePassDisablesControlsWithoutHandler)
{
    // Four cases for one pass: a command handler, nothing, an update handler alone, and an
    // automatic check box that has neither.
    HWND handled = AddChild(L"BUTTON", BS_PUSHBUTTON, kButtonHandled);
    HWND unhandled = AddChild(L"BUTTON", BS_PUSHBUTTON, kButtonUnhandled);
    HWND updateOnly = AddChild(L"BUTTON", BS_PUSHBUTTON, kButtonUpdateOnly);
    HWND autoCheck = AddChild(L"BUTTON", BS_AUTOCHECKBOX, 1010);
    wnd.UpdateDialogControls(&wnd, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(handled));
    EXPECT_FALSE(::IsWindowEnabled(unhandled));
    EXPECT_TRUE(::IsWindowEnabled(updateOnly)) << "an update handler that enables counts";
    EXPECT_TRUE(::IsWindowEnabled(autoCheck)) << "automatic buttons need no handler";
    // Without disable-if-no-handler nothing is disabled.
    ::EnableWindow(unhandled, TRUE);
    wnd.UpdateDialogControls(&wnd, FALSE);
    EXPECT_TRUE(::IsWindowEnabled(unhandled));
}

TEST_F(MessageRoutingTest, ReflectionReachesTheControl)
{
    HWND hEdit = AddChild(L"EDIT", ES_AUTOHSCROLL, kEditId);
    ReflectingEdit edit;
    // Has to come before the text changes: until the object is attached, there is nothing to
    // reflect EN_CHANGE to.
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    ::SetWindowTextW(hEdit, L"abc");
    EXPECT_EQ(edit.changes, 1);
    EXPECT_EQ(wnd.editChangesSeenByParent, 0) << "reflected and handled: the parent is skipped";
    edit.passOn = true;
    ::SetWindowTextW(hEdit, L"abcd");
    // The count goes on from 1 to 2 because the control sees the change first even when it passes
    // it on; the parent's count rises only now.
    EXPECT_EQ(edit.changes, 2);
    EXPECT_EQ(wnd.editChangesSeenByParent, 1);

    // The 9 is the control's own result, carried back through the parent's WM_NOTIFY.
    EXPECT_EQ(SendNotify(hEdit, kEditId, NM_CLICK), 9);
    EXPECT_EQ(edit.reflectedNotifies, 1);

    HDC dc = ::GetDC(hEdit);
    // The system asks the parent for an edit control's colours, so the message goes to wnd with
    // the control's handle in lParam.
    const LRESULT brush = wnd.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                          reinterpret_cast<LPARAM>(hEdit));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), edit.brush);
    ::ReleaseDC(hEdit, dc);
    // The edit object leaves scope here, but its window lives until TearDown, so the two must be
    // parted first.
    edit.UnsubclassWindow();
}

TEST_F(MessageRoutingTest, CommandAndNotificationRanges)
{
    struct Case {
        UINT id;
        bool inRange;
    };
    // Tries both ends of the range, its middle and the nearest id on either side.
    const Case cases[] = {{3000, true}, {3005, true}, {3009, true}, {3010, false}, {2999, false}};
    for (const Case& c : cases) {
        wnd.rangeCommands.clear();
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(wnd.rangeCommands.size(), c.inRange ? 1u : 0u) << c.id;
    }
    HWND child = AddChild(L"STATIC", 0, 4005);
    // The first id past the range of 4000 to 4009.
    HWND outside = AddChild(L"STATIC", 0, 4010);
    EXPECT_EQ(SendNotify(child, 4005, NM_CLICK), 77);
    ASSERT_EQ(wnd.rangeNotifies.size(), 1u);
    EXPECT_EQ(wnd.rangeNotifies[0], 4005u);
    // An unmapped notification falls through to the default answer 0, and the list keeps its
    // single entry.
    EXPECT_EQ(SendNotify(outside, 4010, NM_CLICK), 0);
    EXPECT_EQ(wnd.rangeNotifies.size(), 1u);
    // Another code from a control in the range is not taken by the NM_CLICK entry.
    EXPECT_EQ(SendNotify(child, 4005, NM_DBLCLK), 0);
    EXPECT_EQ(wnd.rangeNotifies.size(), 1u);
    HWND single = AddChild(L"STATIC", 0, 4100);
    EXPECT_EQ(SendNotify(single, 4100, NM_CLICK), 5);
    EXPECT_EQ(wnd.clickNotifies, 1);
}

TEST_F(MessageRoutingTest, HandlerProbeDoesNotExecute)
{
    AFX_CMDHANDLERINFO info{};
    // With an info structure passed in, the search fills in target and entry instead of calling
    // the handler, so menuCommands must stay 0.
    EXPECT_TRUE(wnd.OnCmdMsg(kMenuCommand, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_NE(info.pEntry, nullptr);
    EXPECT_EQ(wnd.menuCommands, 0);
    AFX_CMDHANDLERINFO none{};
    EXPECT_FALSE(wnd.OnCmdMsg(9999, CN_COMMAND, nullptr, &none));
}

TEST_F(MessageRoutingTest, MenuItemsUpdatedOnInitMenuPopup)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kMenuCommand, L"handled");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, kDisabledCommand, L"disabled by handler");
    // One below the command range that starts at 3000, so neither a command nor an update handler
    // exists for it.
    popup.AppendMenu(MF_STRING, 2999, L"no handler");
    // TRUE asks for items without a handler to be greyed. The three items give the three outcomes:
    // left alone, greyed by the update handler, and greyed for lack of any handler.
    CCmdUI::UpdateMenu(&wnd, &popup, TRUE);
    EXPECT_EQ(popup.GetMenuState(kMenuCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(popup.GetMenuState(kDisabledCommand, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(popup.GetMenuState(2999, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(MessageRoutingTest, ExceptionInHandlerReachesTheApplication)
{
    TestApp& app = TheTestApp();
    app.exceptionMessages.clear();
    wnd.throwCException = TRUE;
    // The exception must not come out of SendMessage. The caller gets 0x5A5A as the result, and
    // the application has noted the message that was being handled.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 9, 0, 0), 0x5A5A);
    ASSERT_EQ(app.exceptionMessages.size(), 1u);
    EXPECT_EQ(app.exceptionMessages[0], WM_APP + 9);
    // Other C++ exceptions are stopped at the window procedure too.
    wnd.throwCException = FALSE;
    EXPECT_EQ(wnd.SendMessage(WM_APP + 9, 0, 0), 0x5A5A);
    // The list is not cleared between the two throws, so the second brings it to 2.
    EXPECT_EQ(app.exceptionMessages.size(), 2u);
    // The window still works afterwards.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 1, 1, 0), 2);
}

TEST_F(MessageRoutingTest, TemplateMapChainsToItsBase)
{
    SiteWnd<BaseWnd> site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), L"site", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr));
    // The template's own handler adds 1, giving 5 for 4, while the base's handler below doubles,
    // giving 6 for 3.
    EXPECT_EQ(site.SendMessage(WM_APP + 30, 4, 0), 5);
    EXPECT_EQ(site.appCalls, 1);
    EXPECT_EQ(site.SendMessage(WM_APP + 1, 3, 0), 6) << "the base's entries are still found";
    site.DestroyWindow();
}

// A window that, while it is being created, makes a framework child window and a plain one.
class NestingWnd : public CWnd {
public:
    class ChildWnd : public CWnd {
    public:
        int creates = 0;

    protected:
        int OnCreate(LPCREATESTRUCT)
        {
            ++creates;
            // Zero lets the creation go on; -1 would make the window be destroyed again.
            return 0;
        }
        DECLARE_MESSAGE_MAP()
    };

    int creates = 0;
    // Taken while the outer window is still being created, as the state after CreateEx would not
    // show when the hook went.
    bool hookGoneInCreate = false;
    ChildWnd child;
    HWND plain = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT)
    {
        ++creates;
        // Read before the two inner windows are made, so it tells about the outer creation alone.
        hookGoneInCreate = AfxGetThreadState()->m_hHookOldCbtFilter == nullptr;
        (void)child.CreateEx(0, AfxRegisterWndClass(0), L"child", WS_CHILD, 0, 0, 10, 10,
                             m_hWnd, nullptr);
        // Made by a direct system call with no object behind it. A hook still in place would
        // wrongly tie this window to an object.
        plain = ::CreateWindowExW(0, L"STATIC", L"plain", WS_CHILD, 0, 0, 10, 10, m_hWnd,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingWnd::ChildWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(NestingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The creation hook attaches the window being made before its first message and is gone once
// it has: windows made during that creation are attached only when made through the framework.
TEST_F(MessageRoutingTest, WindowsMadeDuringACreationAreAttachedOnlyThroughTheFramework)
{
    NestingWnd outer;
    ASSERT_TRUE(outer.CreateEx(0, AfxRegisterWndClass(0), L"outer", WS_POPUP, 0, 0, 50, 50,
                               nullptr, nullptr));
    EXPECT_EQ(outer.creates, 1) << "attached before its creation message";
    EXPECT_TRUE(outer.hookGoneInCreate);
    ASSERT_NE(outer.child.m_hWnd, nullptr);
    EXPECT_EQ(outer.child.creates, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.child.m_hWnd), &outer.child);
    ASSERT_NE(outer.plain, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(outer.plain), nullptr);
    // After the nested creations the thread state must be clear again, or the next window made on
    // this thread could be taken for one still waiting.
    EXPECT_EQ(AfxGetThreadState()->m_hHookOldCbtFilter, nullptr);
    EXPECT_EQ(AfxGetThreadState()->m_pWndInit, nullptr);
    // Takes both inner windows along, so the child object is detached before it leaves scope with
    // outer.
    outer.DestroyWindow();
}

// Records what the object sees of its window: the messages, whether it was told of the
// window before the first of them, and how often it was let go.
class FirstMessageWnd : public CWnd {
public:
    std::vector<UINT> messages;
    bool presubclassedBeforeFirst = false;
    bool presubclassed = false;
    int postNcDestroys = 0;
    // Makes WindowProc answer FALSE to WM_NCCREATE, which makes the system give up the creation.
    bool refuseCreation = false;

protected:
    void PreSubclassWindow() override { presubclassed = true; }
    void PostNcDestroy() override { ++postNcDestroys; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The log is empty only during the first message, so this check has to stand before
        // push_back. It tells whether PreSubclassWindow had run by then.
        if (messages.empty()) {
            presubclassedBeforeFirst = presubclassed;
        }
        // Logged before the refusal below, so a refused WM_NCCREATE is in the list too.
        messages.push_back(message);
        if (message == WM_NCCREATE && refuseCreation) {
            return FALSE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A framework class's windows keep the framework's procedure from their first message on:
// the object is attached before it (no creation hook, no per-window subclassing), windows made
// without an object get the system's default handling, and a window can still be subclassed
// and given back.
TEST_F(MessageRoutingTest, FrameworkClassWindowsAreAttachedAtTheirFirstMessage)
{
    // The one class name is used for all windows below, with and without an object behind them.
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS);
    ASSERT_NE(cls, nullptr);
    struct Case {
        DWORD style;
        UINT first;
    };
    // An overlapped window is asked for its sizes before its creation message.
    const Case cases[] = {{WS_OVERLAPPEDWINDOW, WM_GETMINMAXINFO}, {WS_POPUP, WM_NCCREATE}};
    for (const Case& c : cases) {
        // A new object for each case, so that messages.front() is this window's first message.
        FirstMessageWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, cls, L"first", c.style, 0, 0, 80, 60, nullptr, nullptr));
        ASSERT_FALSE(wnd.messages.empty());
        EXPECT_EQ(wnd.messages.front(), c.first);
        EXPECT_TRUE(wnd.presubclassedBeforeFirst);
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
        // The wide call matters: for a Unicode window the ANSI one may return a special handle
        // instead of the procedure's address, and the comparison would fail.
        EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(wnd.m_hWnd, GWLP_WNDPROC)),
                  AfxWndProc);
        EXPECT_EQ(AfxGetThreadState()->m_pWndInit, nullptr);
        EXPECT_EQ(AfxGetThreadState()->m_hHookOldCbtFilter, nullptr);
        // The default handling still answers.
        wnd.SetWindowText(L"renamed");
        wchar_t text[16] = {};
        ::GetWindowTextW(wnd.m_hWnd, text, 16);
        EXPECT_STREQ(text, L"renamed");
        wnd.DestroyWindow();
        // Exactly one call, as PostNcDestroy is the last thing the object hears of its window.
        EXPECT_EQ(wnd.postNcDestroys, 1);
        EXPECT_EQ(wnd.m_hWnd, nullptr);
    }
    // Made without an object: nothing is attached, the system's handling answers.
    HWND raw = ::CreateWindowExW(0, cls, L"raw", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr,
                                 AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(raw, nullptr);
    // The class uses the framework's procedure, yet a window made by a direct system call must not
    // end up in the handle map.
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    wchar_t text[16] = {};
    ::GetWindowTextW(raw, text, 16);
    EXPECT_STREQ(text, L"raw");
    FirstMessageWnd later;
    // From here on the existing window's messages run through the object, so its log starts now
    // and not at creation.
    ASSERT_TRUE(later.SubclassWindow(raw));
    ::SetWindowTextW(raw, L"seen");
    // Searches the whole log, as other messages may come before WM_SETTEXT.
    EXPECT_NE(std::find(later.messages.begin(), later.messages.end(), UINT(WM_SETTEXT)),
              later.messages.end());
    // Gives the handle back and leaves the window alive, so the test can go on using it and must
    // destroy it itself.
    EXPECT_EQ(later.UnsubclassWindow(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    ::SetWindowTextW(raw, L"after");
    ::GetWindowTextW(raw, text, 16);
    EXPECT_STREQ(text, L"after");
    ::DestroyWindow(raw);
    // A creation refused at its first message: the object is let go once and holds nothing.
    FirstMessageWnd refused;
    refused.refuseCreation = true;
    EXPECT_FALSE(refused.CreateEx(0, cls, L"refused", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr));
    EXPECT_EQ(refused.m_hWnd, nullptr);
    // Even a window refused at WM_NCCREATE gets its final cleanup, and the object must hear of it
    // once, not twice.
    EXPECT_EQ(refused.postNcDestroys, 1);
    EXPECT_EQ(AfxGetThreadState()->m_pWndInit, nullptr);
}

}  // namespace
