// The tooltip windows under Xvfb: the toolkit's window and the common-controls tooltip shown
// by real mouse input (SendInput), placement below the cursor, at the work area's edges and
// below an exclude rectangle, click suppression, the mouse hook, the delay logic against a set
// clock, the Office 2007 look, and the HTML kind falling back to plain text.
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/common/TooltipTestHost.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextKinds.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/common/TooltipLayout.h"
#include "toolkit/markup/host/CUTKMarkupToolTip.h"

#include <memory>

#include <gtest/gtest.h>

using namespace orvane::test;

namespace {

// Real input, then a pump so that the tooltips see it.
void MoveTo(POINT p)
{
    // The qualified name reaches the input helper; without it this function would call itself.
    realinput::MoveTo(p);
    PumpMessages(30);
}

// Press and release are separate calls, so a test that sends LEFTDOWN keeps the button held until
// something sends LEFTUP.
void Button(DWORD flags)
{
    realinput::Button(flags);
    PumpMessages(30);
}

// Pumps until the window's visibility is as wanted, at most a few seconds (a bound on a
// wait, not a measured time).
bool WaitVisible(HWND window, bool visible, DWORD limitMs = 4000)
{
    const DWORD start = GetTickCount();
    // IsWindowVisible gives a BOOL, so it is turned into a bool before it is compared. The state
    // is tested ahead of the time limit: a window that is already as wanted returns without
    // pumping.
    while ((IsWindowVisible(window) != FALSE) != visible) {
        // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32.
        if (GetTickCount() - start > limitMs) {
            return false;
        }
        PumpMessages(20);
    }
    return true;
}

// Screen coordinates with right and bottom exclusive, so the placement tests can compare them
// directly with cursor positions, and right minus left is the width.
RECT WindowRectOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Holds the context and the host window that a test hovers over. Start builds the host with its
// two tools; real mouse moves then reach the host, which reports them to its context, and Tip and
// OwnTip look up the window that the context made for them.
class TooltipInput : public ::testing::Test {
protected:
    // The button state belongs to the session, not to one test, so a press left over from
    // elsewhere would still count as held here.
    void SetUp() override { Button(MOUSEEVENTF_LEFTUP); }
    void TearDown() override
    {
        // StandardTooltipShowsTitleAndText ends with the button down, and a failed ASSERT can
        // leave a test before its release, so the release has to happen here too.
        Button(MOUSEEVENTF_LEFTUP);
        // The host's pointer is cleared before the fixture is destroyed, so messages sent while
        // the host window goes down no longer reach the context.
        m_host.context = nullptr;
    }
    // Makes a host at a screen position with tools 1 and 2, whose rectangles are in client
    // coordinates. The ASSERT macros return from the function they stand in, so the return type
    // must stay void.
    void Start(int kind, int x = 100, int y = 100)
    {
        m_context.SetStyle(kind);
        // Read back so that a kind the context does not take fails here and not later as a tip of
        // the wrong kind.
        ASSERT_EQ(m_context.GetStyle(), kind);
        ASSERT_TRUE(m_host.CreateHost(x, y, 300, 120));
        m_host.tools = {{1,
                         {10, 10, 110, 60},
                         L"Alpha tool",
                         L"Alpha",
                         L"The first tool, whose tip has a title"},
                        {2, {150, 10, 250, 60}, L"Beta tool"}};
        // Attached only after the tools are in place, so nothing sent while the window is being
        // created finds a context.
        m_host.context = &m_context;
        SetForegroundWindow(m_host.m_hWnd);
        PumpMessages(30);
    }
    // Goes through the CWnd, so it serves the common-controls tooltip as well as the toolkit's
    // window. It is null until the context has made a tip window.
    HWND Tip() const
    {
        CWnd* tip = m_context.GetToolTipWindow();
        return tip != nullptr ? tip->m_hWnd : nullptr;
    }
    // Typed access to the tool, title, delay and hook state, which a window handle cannot give.
    CUTKToolTipContextToolTip* OwnTip() const { return m_context.OwnTip(); }

    // Declared before the host and therefore destroyed after it.
    TestContext m_context;
    TipHost m_host;
};

}  // namespace

TEST_F(TooltipInput, ToolkitWindowShowsBelowTheCursorAfterItsDelay)
{
    // With titles on, tool 1 shows its title "Alpha" and its description as the text, in place of
    // "Alpha tool".
    m_context.ShowTitleAndDescription(TRUE);
    Start(CUTKToolTipContext::kindFramed);
    const POINT alpha = m_host.ScreenPoint(1);
    MoveTo(alpha);
    ASSERT_NE(Tip(), nullptr);
    CUTKToolTipContextToolTip* tip = OwnTip();
    ASSERT_NE(tip, nullptr);
    // The first tip waits 500 ms. Within 200 ms of a tip, another tool's tip comes at once;
    // InitialAndReshowDelays steps through that limit.
    EXPECT_EQ(tip->GetInitialDelay(), 500);
    EXPECT_EQ(tip->GetReshowDelay(), 200);
    ASSERT_TRUE(WaitVisible(Tip(), true));
    EXPECT_EQ(tip->GetCurrentTool().uId, 1u);
    EXPECT_EQ(std::wstring(tip->GetTitle()), L"Alpha");
    EXPECT_EQ(std::wstring(tip->GetCurrentTool().strText),
              L"The first tool, whose tip has a title");
    EXPECT_TRUE(tip->OwnsMouseHook());
    const RECT r = WindowRectOf(Tip());
    // The tip's left edge is at the cursor's x and its top one cursor height below the cursor's y:
    // a cursor at (160, 150) with a height of 20 puts the tip at (160, 170).
    EXPECT_EQ(r.left, alpha.x);
    EXPECT_EQ(r.top, alpha.y + TooltipLayout::CurrentCursorHeight());
    EXPECT_EQ(GetClassLongPtrW(Tip(), GCL_STYLE) & CS_DROPSHADOW, 0u)
        << "the framed kind has no drop shadow";
    // An owned window stays above its owner and is destroyed with it.
    EXPECT_EQ(GetWindow(Tip(), GW_OWNER), m_host.m_hWnd);
    EXPECT_TRUE(GetWindowLongW(Tip(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    HoldForScreenshot();

    // The next tool's tip replaces it.
    MoveTo(m_host.ScreenPoint(2));
    // Waits for the tool's id and not for visibility: the window may still be showing tool 1, and
    // WaitVisible would then return at once and prove nothing.
    const DWORD start = GetTickCount();
    while (tip->GetCurrentTool().uId != 2u && GetTickCount() - start < 4000) {
        PumpMessages(20);
    }
    EXPECT_EQ(tip->GetCurrentTool().uId, 2u);
    EXPECT_TRUE(IsWindowVisible(Tip()));

    // Onto another window of the program that reports nothing to the context: only the mouse
    // hook sees that, and it hides the tip.
    TipHost other;
    // The first host spans y 100 to 220 and this one 400 to 520, so they do not overlap. Creating
    // it may move the activation, which is why the first host is brought back to the front.
    ASSERT_TRUE(other.CreateHost(100, 400, 300, 120));
    SetForegroundWindow(m_host.m_hWnd);
    PumpMessages(30);
    // The tip must have outlived the second window's creation, so that the hiding below comes from
    // the mouse moves.
    EXPECT_TRUE(IsWindowVisible(Tip()));
    MoveTo(POINT{150, 450});
    MoveTo(POINT{160, 455});
    EXPECT_TRUE(WaitVisible(Tip(), false));
    // Hiding is more than making the window invisible: the hook is given up and the current tool
    // emptied as well.
    EXPECT_FALSE(tip->OwnsMouseHook());
    EXPECT_TRUE(tip->GetCurrentTool().IsEmpty());
}

TEST_F(TooltipInput, WorkAreaEdgesMoveTheTip)
{
    RECT work{};
    GetMultiMonitorApi()->GetWorkAreaFromCursor(&work);
    // The beta tool sits a few pixels from the work area's right and bottom edges.
    Start(CUTKToolTipContext::kindFramed, work.right - 260, work.bottom - 75);
    // The long text forces the shift to the left. In a work area 1920 wide the host starts at 1660
    // and the tool at 1810 or beyond, which leaves at most 110 pixels to its right.
    m_host.tools[1].text = L"A tip too wide to fit at the right edge of the screen";
    const POINT beta = m_host.ScreenPoint(2, 0, 10);
    MoveTo(beta);
    ASSERT_TRUE(WaitVisible(Tip(), true));
    const RECT r = WindowRectOf(Tip());
    // With a work area ending at 1920 the tip ends at 1916. With the cursor at y 1020 the flipped
    // tip ends at 1017, clear of the cursor.
    EXPECT_EQ(r.right, work.right - 4) << "moved left to end 4 pixels inside";
    EXPECT_EQ(r.bottom, beta.y - 3) << "flipped above the cursor";
}

TEST_F(TooltipInput, ExcludeRectanglePlacesTheTipBelowIt)
{
    m_context.ShowImage(TRUE);  // tools carry the extended record
    Start(CUTKToolTipContext::kindFramed);
    // The rectangle reaches 10 pixels below the tool (70 against 60), so a tip placed below the
    // tool alone would fail. Its lower left corner, mapped to the screen, is where the tip must
    // start, wherever the cursor is within the tool.
    m_host.tools[0].exclude = RECT{10, 10, 110, 70};
    MoveTo(m_host.ScreenPoint(1));
    ASSERT_TRUE(WaitVisible(Tip(), true));
    POINT corner = {10, 70};
    ClientToScreen(m_host.m_hWnd, &corner);
    const RECT r = WindowRectOf(Tip());
    EXPECT_EQ(r.left, corner.x);
    EXPECT_EQ(r.top, corner.y);
}

TEST_F(TooltipInput, ClickHidesTheTipUntilAnotherToolIsShown)
{
    Start(CUTKToolTipContext::kindFramed);
    const POINT alpha = m_host.ScreenPoint(1);
    MoveTo(alpha);
    ASSERT_TRUE(WaitVisible(Tip(), true));
    // Only the press is sent before the check, so the hiding cannot be due to the release.
    Button(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(WaitVisible(Tip(), false));
    // The click leaves the window inactive as well as hidden; the move onto tool 2 has to make it
    // active again.
    EXPECT_FALSE(OwnTip()->IsActive());
    Button(MOUSEEVENTF_LEFTUP);
    // Each move is a new chance for the tool to start waiting. The initial delay is 500 ms, so 900
    // ms of pumping would bring up the tip if either move had started it.
    MoveTo(POINT{alpha.x + 3, alpha.y + 2});
    MoveTo(POINT{alpha.x + 5, alpha.y + 3});
    // Well past the initial delay: the clicked tool stays without a tip.
    PumpMessages(900);
    EXPECT_FALSE(IsWindowVisible(Tip()));
    MoveTo(m_host.ScreenPoint(2));
    ASSERT_TRUE(WaitVisible(Tip(), true));
    EXPECT_EQ(OwnTip()->GetCurrentTool().uId, 2u);
}

TEST_F(TooltipInput, StandardTooltipShowsTitleAndText)
{
    m_context.ShowTitleAndDescription(TRUE);
    Start(CUTKToolTipContext::kindStandard);
    MoveTo(m_host.ScreenPoint(1));
    ASSERT_NE(Tip(), nullptr);
    wchar_t className[64] = {};
    GetClassNameW(Tip(), className, 64);
    // The class name shows that the context made the system's control and not the toolkit's own
    // window.
    EXPECT_STREQ(className, TOOLTIPS_CLASSW);
    ASSERT_TRUE(WaitVisible(Tip(), true));
    TTTOOLINFOW current{};
    // The V2 size leaves out the record's last field, lpReserved, which older common controls do
    // not accept.
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    ASSERT_TRUE(SendMessageW(Tip(), TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 1u);
    EXPECT_EQ(current.hwnd, m_host.m_hWnd);
    HoldForScreenshot();
    Button(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(WaitVisible(Tip(), false)) << "a click deactivates the common-controls tip too";
}

TEST_F(TooltipInput, OfficeLookCutsTheCornersAndDrawsGreyText)
{
    Start(CUTKToolTipContext::kindOffice2007);
    MoveTo(m_host.ScreenPoint(2));
    ASSERT_TRUE(WaitVisible(Tip(), true));
    CUTKToolTipContextToolTip* tip = OwnTip();
    ASSERT_TRUE(tip->HasRoundedRegion());
    // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
    // belongs to the test, which deletes it below; the window keeps its own.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(Tip(), region), ERROR);
    const RECT r = WindowRectOf(Tip());
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // Points are relative to the window's upper left corner. At that corner one pixel is cut: (0,
    // 0) is outside while its neighbours (1, 0) and (0, 1) are inside. The last column and row are
    // w - 1 and h - 1.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, false}, {w - 1, 0, false}, {0, h - 1, false},   {w - 1, h - 1, false},
                 {1, 0, true},  {0, 1, true},      {w / 2, h / 2, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(PtInRegion(region, c.x, c.y) != FALSE, c.inside) << c.x << "," << c.y;
    }
    DeleteObject(region);
    // A class style is shared by all windows of the class, so this kind and the framed kind, which
    // has no shadow, cannot use the same class.
    EXPECT_NE(GetClassLongPtrW(Tip(), GCL_STYLE) & CS_DROPSHADOW, 0u);
    EXPECT_EQ(m_context.GetTipTextColor(), RGB(76, 76, 76));
    HoldForScreenshot();
}

namespace {

// The toolkit window driven through its own protocol, with the cursor set directly, the delay
// timer fired by hand and the reshow delay measured against the window's own clock.
class TooltipClock : public TooltipInput {
protected:
    // Makes a tip window by hand, gives it the host's tools through TTM_ADDTOOLW and activates it,
    // for the tests that use Relay. Tests that use Hover without calling this work on the window
    // the context makes for itself.
    void StartWindow()
    {
        Start(CUTKToolTipContext::kindFramed);
        m_tip = std::make_unique<ClockTip>(&m_context);
        m_tip->CreateToolTipWindow(&m_host, TTS_ALWAYSTIP | TTS_NOPREFIX);
        ASSERT_NE(m_tip->m_hWnd, nullptr);
        for (const TipTool& tool : m_host.tools) {
            TTTOOLINFOW info{};
            // The V1 record ends at lpszText, which is all that the fields set here need.
            info.cbSize = TTTOOLINFOW_V1_SIZE;
            info.hwnd = m_host.m_hWnd;
            info.uId = tool.id;
            info.rect = tool.rect;
            info.lpszText = const_cast<LPWSTR>(tool.text);
            ASSERT_TRUE(
                SendMessageW(m_tip->m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
        }
        // Without this the window would ignore every relay, as the end of InitialAndReshowDelays
        // checks.
        SendMessageW(m_tip->m_hWnd, TTM_ACTIVATE, TRUE, 0);
    }
    void TearDown() override
    {
        // The tip goes before the base class pumps messages, and while the context and the host it
        // was made with still exist. In tests that never called StartWindow the pointer is null
        // and this does nothing.
        m_tip.reset();
        TooltipInput::TearDown();
    }
    // The cursor over a tool and a mouse message relayed to the window.
    void Relay(UINT_PTR id, UINT message = WM_MOUSEMOVE)
    {
        // The real cursor and msg.pt get the same point, so it does not matter which of them the
        // window reads. SendMessage returns after the window has handled the relay, so a test can
        // check the state on its next line without pumping.
        const POINT p = m_host.ScreenPoint(id);
        SetCursorPos(p.x, p.y);
        MSG msg{};
        msg.hwnd = m_host.m_hWnd;
        msg.message = message;
        msg.pt = p;
        SendMessageW(m_tip->m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    // Stands in for the wait: the timer message is handled before this returns. The handle is a
    // parameter so that it serves both m_tip and a window made by the context.
    void FireDelay(HWND tip)
    {
        SendMessageW(tip, WM_TIMER, CUTKToolTipContextToolTip::kDelayTimer, 0);
    }
    // The cursor over a tool and a mouse move reported by the host to its context.
    void Hover(UINT_PTR id)
    {
        // Goes through the context and not straight to the window, so the context's own
        // registering and deleting of tools is tested as well.
        const POINT p = m_host.ScreenPoint(id);
        SetCursorPos(p.x, p.y);
        m_context.FilterToolTipMessage(&m_host, WM_MOUSEMOVE, 0, 0);
    }

    std::unique_ptr<ClockTip> m_tip;
};

}  // namespace

TEST_F(TooltipClock, InitialAndReshowDelays)
{
    StartWindow();
    ClockTip* tip = m_tip.get();
    Relay(1);
    EXPECT_TRUE(tip->IsDelayTimerRunning()) << "the first tip waits for the initial delay";
    EXPECT_EQ(tip->GetPendingTool().uId, 1u);
    EXPECT_FALSE(IsWindowVisible(tip->m_hWnd));
    Relay(1);
    EXPECT_TRUE(tip->IsDelayTimerRunning()) << "moving within the tool keeps waiting";
    FireDelay(tip->m_hWnd);
    EXPECT_TRUE(IsWindowVisible(tip->m_hWnd));
    EXPECT_EQ(tip->GetCurrentTool().uId, 1u);
    EXPECT_FALSE(tip->IsDelayTimerRunning());

    // The uId of an empty tool, so the table can state "nothing is waiting" as an id like the
    // others.
    const UINT_PTR none = static_cast<UINT_PTR>(-1);
    // The steps run in order, each on the state left by the one before. 150 is under the reshow
    // delay of 200, so tool 2 replaces tool 1 without a timer; 200 is not under it, so tool 1
    // waits while tool 2 stays current. The last step needs the tool that the step before left
    // waiting.
    struct Step {
        const char* name;
        DWORD advance;  // ms added to the clock before the relay
        UINT_PTR tool;
        UINT_PTR current;
        UINT_PTR pending;
    } steps[] = {
        {"within the reshow delay: at once", 150, 2, 2, none},
        {"at the reshow delay: waits", 200, 1, 2, 1},
        {"back on the shown tool: the waiting one is dropped", 0, 2, 2, none},
        {"well after: waits", 5000, 1, 2, 1},
        {"moving within the waiting tool keeps waiting", 100, 1, 2, 1},
    };
    for (const Step& s : steps) {
        tip->now += s.advance;
        Relay(s.tool);
        EXPECT_EQ(tip->GetCurrentTool().uId, s.current) << s.name;
        EXPECT_EQ(tip->GetPendingTool().uId, s.pending) << s.name;
        // The timer runs exactly while a tool is waiting; a timer without one, or the reverse,
        // fails here.
        EXPECT_EQ(tip->IsDelayTimerRunning() != FALSE, s.pending != none) << s.name;
    }
    FireDelay(tip->m_hWnd);
    EXPECT_EQ(tip->GetCurrentTool().uId, 1u);
    // A deactivation hides the tip and drops what waits.
    tip->now += 5000;
    // Leaves tool 1 shown and tool 2 waiting, so that the deactivation has both to clear.
    Relay(2);
    SendMessageW(tip->m_hWnd, TTM_ACTIVATE, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(tip->m_hWnd));
    EXPECT_FALSE(tip->IsDelayTimerRunning());
    EXPECT_TRUE(tip->GetPendingTool().IsEmpty());
    Relay(1);
    EXPECT_FALSE(tip->IsDelayTimerRunning()) << "an inactive window ignores relays";
}

TEST_F(TooltipClock, MovingToAnotherToolAfterTheReshowDelayShowsItAfterItsDelay)
{
    // The context registers the next tool, relays the move (the tool starts waiting) and then
    // deletes the shown tool, which hides its tip: the waiting tool must survive that.
    m_context.make = TestContext::Make::clock;
    Start(CUTKToolTipContext::kindFramed);
    Hover(1);
    // The cast succeeds only if the context made a ClockTip, so make has to be set before the
    // first Hover creates the window.
    auto* tip = dynamic_cast<ClockTip*>(m_context.GetToolTipWindow());
    ASSERT_NE(tip, nullptr);
    FireDelay(tip->m_hWnd);
    ASSERT_EQ(tip->GetCurrentTool().uId, 1u);
    // Past the 200 ms reshow delay, so that tool 2 has to wait; sooner, it would show at once and
    // nothing would be waiting when tool 1 is deleted.
    tip->now += 5000;
    Hover(2);
    EXPECT_FALSE(IsWindowVisible(tip->m_hWnd)) << "the old tool's tip went with its tool";
    EXPECT_EQ(tip->GetPendingTool().uId, 2u);
    EXPECT_TRUE(tip->IsDelayTimerRunning());
    FireDelay(tip->m_hWnd);
    EXPECT_TRUE(IsWindowVisible(tip->m_hWnd));
    EXPECT_EQ(tip->GetCurrentTool().uId, 2u);
}

TEST_F(TooltipClock, ClickedToolIsNotShownAgainUntilAnotherTipWas)
{
    StartWindow();
    ClockTip* tip = m_tip.get();
    Relay(1);
    FireDelay(tip->m_hWnd);
    ASSERT_EQ(tip->GetCurrentTool().uId, 1u);
    // The host relays the click (its buttons as the window sees them: none held).
    Relay(1, WM_LBUTTONDOWN);
    EXPECT_EQ(tip->GetClickedTool().uId, 1u);
    EXPECT_FALSE(IsWindowVisible(tip->m_hWnd));
    // The clock is moved past the reshow delay so that the remembered click alone decides: any
    // other tool would start the timer here.
    tip->now += 5000;
    Relay(1);
    EXPECT_FALSE(tip->IsDelayTimerRunning()) << "the clicked tool waits for nothing";
    tip->now += 5000;
    Relay(2);
    FireDelay(tip->m_hWnd);
    EXPECT_EQ(tip->GetCurrentTool().uId, 2u);
    EXPECT_TRUE(tip->GetClickedTool().IsEmpty()) << "another tip clears the click";
    tip->now += 5000;
    // With the click forgotten, tool 1 waits like any other tool.
    Relay(1);
    EXPECT_EQ(tip->GetPendingTool().uId, 1u);
}

TEST_F(TooltipClock, DeletingTheShownToolHidesIt)
{
    StartWindow();
    ClockTip* tip = m_tip.get();
    Relay(1);
    FireDelay(tip->m_hWnd);
    ASSERT_TRUE(IsWindowVisible(tip->m_hWnd));
    EXPECT_TRUE(tip->OwnsMouseHook());
    // A tool is identified by its window and id together, so the rectangle and text can stay zero.
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.hwnd = m_host.m_hWnd;
    info.uId = 1;
    SendMessageW(tip->m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(IsWindowVisible(tip->m_hWnd));
    EXPECT_TRUE(tip->GetCurrentTool().IsEmpty());
    EXPECT_FALSE(tip->OwnsMouseHook());
    // StartWindow added two tools. The refused records below must leave this count as it is.
    EXPECT_EQ(tip->GetToolCount(), 1);
    // Bad records are refused.
    EXPECT_EQ(SendMessageW(tip->m_hWnd, TTM_ADDTOOLW, 0, 0), FALSE);
    // Eight bytes are fewer than even the V1 record has, so the fields after them must not be
    // relied on.
    info.cbSize = 8;
    EXPECT_EQ(SendMessageW(tip->m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)), FALSE);
    EXPECT_EQ(SendMessageW(tip->m_hWnd, TTM_WINDOWFROMPOINT, 0, 0), 0);
    EXPECT_EQ(tip->GetToolCount(), 1);
}

TEST_F(TooltipClock, HtmlTipWithoutBrowserShowsItsTextPlainly)
{
    Start(CUTKToolTipContext::kindHTML);
    Hover(2);
    ASSERT_NE(Tip(), nullptr);
    // The HTML window answers the same timer id as the plain one, so its delay can be fired by
    // hand too.
    FireDelay(Tip());
    auto* html = dynamic_cast<CUTKToolTipContext::CHTMLToolTip*>(m_context.GetToolTipWindow());
    ASSERT_NE(html, nullptr);
    EXPECT_FALSE(html->HasBrowser());
    ASSERT_TRUE(IsWindowVisible(Tip())) << "the text shows although no browser could be made";
    EXPECT_EQ(GetDlgItem(Tip(), 0xE900), nullptr) << "no browser host window";
    // The plain window's size for the same text.
    CUTKToolTipContextToolTip probe(&m_context);
    probe.CreateToolTipWindow(&m_host, WS_POPUP);
    ASSERT_NE(probe.m_hWnd, nullptr);
    CUTKToolTipContextToolTip::TOOLITEM item;
    item.hWnd = m_host.m_hWnd;
    item.uId = 2;
    // Must equal tool 2's text in Start, or the two sizes would be of different texts.
    item.strText = L"Beta tool";
    const SIZE plain = probe.CalcToolTipSize(&item);
    const RECT r = WindowRectOf(Tip());
    EXPECT_EQ(r.right - r.left, plain.cx);
    EXPECT_EQ(r.bottom - r.top, plain.cy);
}

TEST_F(TooltipClock, OtherKindsShowTheirText)
{
    struct Case {
        int kind;
        bool shows;
    } cases[] = {
        {CUTKToolTipContext::kindRichEdit, true},   // the text services show it
        {CUTKToolTipContext::kindMarkup, true},     // not markup: the plain window
        {CUTKToolTipContext::kindLuna, true},
    };
    CUTKMarkupToolTip::Install(&m_context);
    for (const Case& c : cases) {
        m_context.SetStyle(c.kind);
        // Only the first pass creates the host. Start sets the style itself, so the call above
        // matters for the later passes.
        if (m_host.m_hWnd == nullptr) {
            Start(c.kind);
        }
        Hover(1);
        CUTKToolTipContextToolTip* tip = OwnTip();
        ASSERT_NE(tip, nullptr) << c.kind;
        FireDelay(Tip());
        EXPECT_EQ(IsWindowVisible(Tip()) != FALSE, c.shows) << c.kind;
        EXPECT_EQ(tip->GetCurrentTool().IsEmpty() == FALSE, c.shows) << c.kind;
        // Leaves the tested kind, so that the next row's SetStyle is a real change of kind.
        m_context.SetStyle(CUTKToolTipContext::kindFramed);
    }
}

TEST_F(TooltipClock, CallbackTextIsAskedAndBoundedByItsBuffer)
{
    Start(CUTKToolTipContext::kindFramed);
    // A tool whose text is asked of a window that fills all 80 characters unterminated.
    struct Answer {
        // Fills szText to its last character with no terminator, so a reader that looked for one
        // would run on into the fields behind it. The leading ampersand makes the handling of
        // prefixes visible in the length.
        static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message == WM_NOTIFY) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                if (info->hdr.code == TTN_GETDISPINFOW) {
                    for (wchar_t& c : info->szText) {
                        c = L'x';
                    }
                    info->szText[0] = L'&';
                    return 0;
                }
            }
            return DefWindowProcW(window, message, wParam, lParam);
        }
    };
    HWND answering = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     nullptr, nullptr);
    ASSERT_NE(answering, nullptr);
    // Replacing the procedure of a STATIC window saves registering a class. The old procedure is
    // not needed, because Proc hands everything else to DefWindowProcW.
    SetWindowLongPtrW(answering, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Answer::Proc));
    // The answer is an ampersand and 79 times x. With TTS_NOPREFIX the ampersand is ordinary text
    // and all 80 characters stay; without it the ampersand is a prefix mark and is dropped,
    // leaving 79.
    struct Case {
        bool noPrefix;
        int length;
    } cases[] = {{true, 80}, {false, 79}};
    for (const Case& c : cases) {
        // The first argument holds the style bits to remove, the second those to add.
        m_context.ModifyToolTipStyle(c.noPrefix ? 0 : TTS_NOPREFIX, c.noPrefix ? TTS_NOPREFIX : 0);
        CUTKToolTipContextToolTip probe(&m_context);
        // A new item for each case: GetToolText clears bTextCallback, so a reused one would not
        // ask again.
        CUTKToolTipContextToolTip::TOOLITEM item;
        item.hWnd = answering;
        item.uId = 9;
        item.bTextCallback = TRUE;
        const CString text = probe.GetToolText(&item);
        EXPECT_EQ(text.GetLength(), c.length);
        EXPECT_FALSE(item.bTextCallback) << "asked once";
    }
    DestroyWindow(answering);
}
