// The player's toolbar tips with real mouse input (SendInput under Xvfb): the player's command
// tip with its shortcut once, ampersands as the player's bars treat them, and the tip shown and
// kept while another window is the active one.
#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/frame/CQ_CommandBars.h"
#include "player/shell/frame/CQ_ToolBar.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "player/shell/keys/CQ_ShortcutManager.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handles messages for the whole time given, however quiet the queue is. Tips appear by timers, so
// draining the queue once would not do. The short sleep between rounds keeps the wait from using a
// full processor.
void PumpFor(DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    MSG msg;
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(10);
    }
}

// Pumps until the condition holds or the time is up (a hung tip fails, never hangs).
template <typename Condition>
bool PumpUntil(Condition condition, DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    MSG msg;
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // The condition is tested only after the queue is drained, so it sees the effect of the
        // messages just handled. Success returns at once without using up the time.
        if (condition()) {
            return true;
        }
        ::Sleep(10);
    }
    // One last test after the time is up catches a condition that came true during the final
    // sleep, and gives a proper answer for a time of zero.
    return condition();
}

// Absolute mouse input runs from 0 to 65535 across the primary screen, so pixels are scaled by the
// screen size less one. On a screen 1280 wide, x = 1279 becomes 65535 and x = 640 becomes 32793,
// rounded down. Without MOUSEEVENTF_ABSOLUTE the values would be taken as a distance from the
// current position.
void MoveMouse(POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

// The player's shortcut texts for the test: one plain, one with ampersands.
class TestTexts : public IShortcutTexts {
public:
    std::wstring GetShortcutText(UINT id) override
    {
        if (id == ID_FILE_OPEN) {
            return L"Ctrl+O";
        }
        if (id == ID_FILE_PROP) {
            // One doubled and one single ampersand in the same text, so a single tip shows how
            // each of them is treated.
            return L"Alt+&&Enter&x";
        }
        return L"";
    }
};

// The frame as the core sees it: only the shortcut texts matter to the tips.
class FakeShell final : public IPlayerShell {
public:
    // The bars are only borrowed. The fixture takes the shell out of use before it destroys the
    // frame that they belong to.
    explicit FakeShell(CUTKCommandBars* bars) : m_bars(bars) {}
    HWND GetWindow() override { return nullptr; }
    double GetDuration() override { return 0; }
    void UpdatePosition() override {}
    BOOL IsPaneVisible(UINT) override { return FALSE; }
    void SetPaneSize(UINT, int, int) override {}
    HACCEL GetAccelTable() override { return nullptr; }
    int GetSelectedBookmarkCount() override { return 0; }
    void OnStop() override {}
    void OnPlay() override {}
    void OnSpeedLess() override {}
    void OnSpeedMore() override {}
    void OnPause() override {}
    void OnGoLeft() override {}
    void OnGoRight() override {}
    void OnGoToStart() override {}
    void OnGoToEnd() override {}
    void OnGoLeftFrame() override {}
    void OnGoRightFrame() override {}
    void ResetSpeed() override {}
    void RefreshBookmarks() override {}
    void OnPositionSliderScroll(UINT, HWND) override {}
    void OnAudioLevelData(int, const WAVEFORMATEX*, const BYTE*, long) override {}
    void TrackSpeedMenu(HWND, HWND) override {}
    // The text is fetched through the bars' shortcut manager and not from TestTexts directly, so
    // the tips exercise the whole way from the shell through CQ_ShortcutManager to the texts.
    std::wstring GetShortcutText(unsigned id) override
    {
        CString text;
        // No manager and a command without a shortcut both end in an empty text, so a caller need
        // not tell them apart.
        if (m_bars->GetShortcutManager() == nullptr ||
            !m_bars->GetShortcutManager()->GetShortcut(static_cast<int>(id), text)) {
            return L"";
        }
        return static_cast<LPCWSTR>(text);
    }
    void OnSpeedEdit() override {}
    void ApplySpeed(double) override {}
    void PlayAtSpeed(double) override {}

private:
    CUTKCommandBars* m_bars;
};

class TipFrame : public CUTKFrameWnd {
public:
    BOOL CreateHost()
    {
        if (!Create(nullptr, L"Player bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    CRect(60, 60, 560, 300))) {
            return FALSE;
        }
        if (!m_view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST)) {
            return FALSE;
        }
        if (!InitCommandBars(RUNTIME_CLASS(CQ_CommandBars))) {
            ADD_FAILURE() << "no command bars";
            return FALSE;
        }
        // The player's options and shortcut manager are set before the first toolbar is added, so
        // the bar is created with them already in place.
        InitPlayerCommandBars(GetCommandBars(), &m_texts);
        m_pToolBar = GetCommandBars()->Add(L"Main toolbar", 0, RUNTIME_CLASS(CQ_ToolBar));
        if (m_pToolBar == nullptr || !m_pToolBar->LoadToolBar(128)) {
            ADD_FAILURE() << "toolbar 128 not loaded";
            return FALSE;
        }
        (void)GetCommandBars()->GetImageManager()->SetIconsFromToolBar(128, 131, 0);
        ShowWindow(SW_SHOWNORMAL);
        RecalcLayout();
        // The pump loops of these tests have no idle processing, so the command update that
        // normally runs when idle is sent by hand. The second layout then works with the updated
        // buttons.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        RecalcLayout();
        return TRUE;
    }
    // Screen centre of the button of a command.
    POINT ButtonCentre(UINT id)
    {
        CUTKControls* controls = m_pToolBar->GetControls();
        for (int i = 0; i < m_pToolBar->GetControlCount(); ++i) {
            CUTKControl* control = m_pToolBar->GetControl(i);
            if (control != nullptr && static_cast<UINT>(control->GetID()) == id) {
                // The control's rectangle is in the toolbar's client coordinates, while the mouse
                // input needs screen coordinates, hence the conversion of the centre.
                CRect rc = control->GetRect();
                POINT p = rc.CenterPoint();
                m_pToolBar->ClientToScreen(&p);
                return p;
            }
        }
        (void)controls;
        // A command without a button gives a point off the screen, which Hover recognises by its
        // negative x.
        return POINT{-1, -1};
    }

    TestTexts m_texts;
    CWnd m_view;
    CUTKToolBar* m_pToolBar = nullptr;
};

// The text of the tool the bar filter registered last.
std::wstring TipText(CQ_ToolTipContext* context)
{
    CWnd* tip = context->GetBarToolTipWindow();
    if (tip == nullptr || tip->m_hWnd == nullptr) {
        // This text differs from any real tip, so a failed comparison shows at once that there was
        // no window to ask.
        return L"<no tip>";
    }
    TTTOOLINFOW info = context->GetBarLastToolInfo();
    wchar_t text[512] = {};
    // The V1 size leaves out the last field of the structure. Older versions of the tip control
    // refuse the larger size, and the text would then stay empty.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.lpszText = text;
    tip->SendMessage(TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool TipShown(CQ_ToolTipContext* context)
{
    CWnd* tip = context->GetBarToolTipWindow();
    return tip != nullptr && tip->m_hWnd != nullptr && tip->IsWindowVisible();
}

size_t Count(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Each test gets its own frame with the player's bars, a shell registered as the main frame and a
// second top-level window that can take the activation. The tests hover over a button and then
// read the tip through the bars' context.
class ShellToolbarTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // InitPlayerCommandBars changes these static classes for the whole process, so TearDown
        // has to put them back.
        m_menuClass = CUTKCommandBars::m_pMenuBarClass;
        m_popupClass = CUTKCommandBars::m_pPopupBarClass;
        m_frame = new TipFrame();
        ASSERT_TRUE(m_frame->CreateHost());
        m_shell = new FakeShell(m_frame->GetCommandBars());
        SetMainFrame(m_shell);
        m_context = dynamic_cast<CQ_ToolTipContext*>(m_frame->GetCommandBars()->GetToolTipContext());
        ASSERT_NE(m_context, nullptr);
        // The other window starts at x = 620 and the frame ends at 560, so it can be active
        // without covering the toolbar.
        ASSERT_TRUE(m_other.CreateEx(0, L"STATIC", L"Another application",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(620, 60, 900, 300),
                                     nullptr, 0));
        PumpFor(200);
    }
    void TearDown() override
    {
        // The shell is unregistered first, because its borrowed bars go away with the frame and
        // the object itself is deleted further down.
        SetMainFrame(nullptr);
        if (m_other.m_hWnd != nullptr) {
            m_other.DestroyWindow();
        }
        if (m_frame != nullptr && m_frame->m_hWnd != nullptr) {
            m_frame->DestroyWindow();
        }
        delete m_shell;
        CUTKCommandBars::m_pMenuBarClass = m_menuClass;
        CUTKCommandBars::m_pPopupBarClass = m_popupClass;
        // The pointer ends up outside both windows, so the next test does not begin with it
        // resting on a button.
        MoveMouse(POINT{1000, 900});
        PumpFor(100);
    }
    void Hover(UINT id)
    {
        // Away first, so the button is entered afresh; then onto it in two steps.
        MoveMouse(POINT{1000, 900});
        PumpFor(150);
        POINT p = m_frame->ButtonCentre(id);
        // A failed assert leaves only this helper; the calling test goes on and then fails while
        // waiting for the tip.
        ASSERT_GE(p.x, 0);
        MoveMouse(POINT{p.x - 2, p.y});
        PumpFor(50);
        MoveMouse(p);
    }

    TipFrame* m_frame = nullptr;
    FakeShell* m_shell = nullptr;
    CQ_ToolTipContext* m_context = nullptr;
    CWnd m_other;
    CRuntimeClass* m_menuClass = nullptr;
    CRuntimeClass* m_popupClass = nullptr;
};

TEST_F(ShellToolbarTips, PlayersTipWithTheShortcutOnceOverAnotherActiveWindow)
{
    ::SetForegroundWindow(m_other.m_hWnd);
    // The change of the foreground window may take a while, so it is waited for. Hovering earlier
    // could test the tip over a window that is still active.
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_other.m_hWnd; }, 2000));
    Hover(ID_FILE_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return TipShown(m_context); }, 5000)) << "no tip appeared";
    // Showing the tip must not activate the player's frame.
    EXPECT_EQ(::GetForegroundWindow(), m_other.m_hWnd);
    const std::wstring text = TipText(m_context);
    EXPECT_EQ(text, L"Open (Ctrl+O)");
    EXPECT_EQ(Count(text, L"Ctrl+O"), 1u);
    // Above the active window, and not taken down by the next move while inactive.
    CRect tipRect;
    m_context->GetBarToolTipWindow()->GetWindowRect(&tipRect);
    POINT p = m_frame->ButtonCentre(ID_FILE_OPEN);
    // One pixel from the centre is still the same button, so this move gives no reason for the tip
    // to go away.
    MoveMouse(POINT{p.x + 1, p.y + 1});
    PumpFor(300);
    EXPECT_TRUE(TipShown(m_context));
    CRect shot;
    m_frame->GetWindowRect(&shot);
    // The tip may reach beyond the frame, so the picture covers both rectangles and a margin of 4
    // pixels.
    shot.UnionRect(&shot, &tipRect);
    shot.InflateRect(4, 4);
    shelltest::Shot(L"shell-toolbar-tip.bmp", shot);
}

TEST_F(ShellToolbarTips, AmpersandsAsThePlayersBarsShowThem)
{
    ::SetForegroundWindow(m_frame->m_hWnd);
    PumpFor(100);
    Hover(ID_FILE_PROP);
    ASSERT_TRUE(PumpUntil([&] { return TipShown(m_context); }, 5000)) << "no tip appeared";
    // "&&" shows one ampersand; a single one disappears.
    EXPECT_EQ(TipText(m_context), L"Properties (Alt+&Enterx)");
}

TEST_F(ShellToolbarTips, TheToolkitShortcutStepWouldRepeatTheShortcut)
{
    // The player's tips carry their shortcut: with the toolkit's own step switched back on the
    // text gets it a second time, which is why the player switches it off.
    m_frame->GetCommandBars()->GetCommandBarsOptions()->bToolBarAccelTips = TRUE;
    ::SetForegroundWindow(m_frame->m_hWnd);
    PumpFor(100);
    Hover(ID_FILE_OPEN);
    ASSERT_TRUE(PumpUntil([&] { return TipShown(m_context); }, 5000)) << "no tip appeared";
    // One of the two comes from the player's own tip text and the other from the toolkit's step.
    // The option needs no resetting, since each test creates new bars.
    EXPECT_EQ(Count(TipText(m_context), L"Ctrl+O"), 2u);
}

}  // namespace
