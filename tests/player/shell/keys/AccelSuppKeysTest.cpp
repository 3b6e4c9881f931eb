// The keyboard shortcuts in a real frame with the player's bars, by real input (SendInput under
// Xvfb): after a changed "Shortcuts" a key runs its new command and the old one nothing, the
// menu and the toolbar tip show the new text, and a change committed while the frame runs is
// shown and translated at once.
#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/settings/Sett.h"
#include "player/shell/frame/CQ_CommandBars.h"
#include "player/shell/frame/CQ_ToolBar.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/keys/CQ_ShortcutManager.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControl.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The frame whose pump runs: keys go through the frame's translation as in the program.
CWnd* g_pumpFrame = nullptr;

// Takes what is queued and returns without waiting for more. A message that the frame's
// translation consumes, such as a shortcut key, must not be dispatched again, or the key would
// also reach the focused window. With no pump frame set, messages are dispatched plainly.
void PumpOnce()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (g_pumpFrame != nullptr && g_pumpFrame->m_hWnd != nullptr &&
            CWnd::WalkPreTranslateTree(g_pumpFrame->m_hWnd, &msg)) {
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Alternates draining the queue with a look at the condition, about every 10 ms. The time limit is
// checked between drains, so a dispatch that enters a menu's own loop can hold it up past the
// limit.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (::GetTickCount64() < end) {
        PumpOnce();
        if (condition()) {
            return true;
        }
        ::Sleep(10);
    }
    // One last look for a condition that came true during the final sleep; with ms 0 this is the
    // sole look and nothing is pumped.
    return condition();
}

// The condition is never true, so the full time is spent pumping. It gives things that should not
// happen the time to show themselves.
void PumpFor(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// Injects one key edge into the system's input, which goes to the foreground window. The message
// is handled at a later pump, not inside this call.
void Key(WORD vk, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
}

// Ctrl has to enclose the key. All four edges may be queued before the first is pumped: the key
// state that translation sees follows the messages already taken from the queue, so Ctrl still
// counts as down at the key's turn.
void PressCtrl(WORD vk)
{
    Key(VK_CONTROL, true);
    Key(vk, true);
    Key(vk, false);
    Key(VK_CONTROL, false);
}

void MoveMouse(POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute moves use a scale of 0 to 65535 across the primary screen, so the last pixel maps
    // to 65535. On a screen 1280 wide, x 640 gives 640 * 65535 / 1279 = 32793. The product is
    // 32-bit and fits for coordinates up to 32768.
    input.mi.dx = static_cast<LONG>((screen.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

// Places the pointer first, since the button events carry no position of their own. Down and up go
// in one call so that no other input falls between them. The caller must pump afterwards for the
// click to take effect.
void Click(POINT screen)
{
    MoveMouse(screen);
    ::Sleep(30);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// The key's name as the system's keyboard layout gives it, so the expected texts hold under
// another layout too. The scan code belongs in bits 16 and up of the argument, hence the shift. An
// unknown key gives an empty string.
std::wstring SystemName(UINT vk)
{
    wchar_t name[32] = {};
    ::GetKeyNameTextW(static_cast<LONG>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16, name, 16);
    return name;
}

std::wstring Ctrl(UINT vk) { return L"Ctrl+" + SystemName(vk); }

// The frame as the core sees it: the tips ask it for shortcut texts, which it takes from the
// bars' shortcut manager as the program's frame does.
class FakeShell final : public IPlayerShell {
public:
    // The bars are borrowed from the frame, so this shell must be unhooked before the frame's
    // window goes.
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
    // An empty string stands for both a missing shortcut manager and a command without a key.
    std::wstring GetShortcutText(unsigned id) override
    {
        CString text;
        CUTKShortcutManager* manager = m_bars->GetShortcutManager();
        if (manager == nullptr || !manager->GetShortcut(static_cast<int>(id), text)) {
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

// A frame with the player's bars over the player's shortcuts; it records the commands it gets.
class KeysFrame : public CUTKFrameWnd {
public:
    // The shortcuts are borrowed from the fixture and must outlive the frame's use of them.
    explicit KeysFrame(AccelSupp* accel) : m_accel(accel) {}

    // Builds the frame in the order its parts depend on each other: window, accelerator table,
    // view, bars, then menu and toolbar. It stops at the first failure and leaves the rest
    // unbuilt, which SetUp turns into a failed test.
    BOOL CreateHost()
    {
        if (!Create(nullptr, L"Player keys", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                    CRect(60, 60, 620, 320))) {
            return FALSE;
        }
        m_hAccelTable =
            ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
        if (!m_view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST)) {
            return FALSE;
        }
        // GetCommandBars is used from here on, so this has to succeed first.
        if (!InitCommandBars(RUNTIME_CLASS(CQ_CommandBars))) {
            return FALSE;
        }
        InitPlayerCommandBars(GetCommandBars(), m_accel);
        if (GetCommandBars()->SetMenu(L"Main menu", IDR_MAINFRAME) == nullptr) {
            return FALSE;
        }
        m_toolBar = GetCommandBars()->Add(L"Main toolbar", 0, RUNTIME_CLASS(CQ_ToolBar));
        if (m_toolBar == nullptr || !m_toolBar->LoadToolBar(IDR_MAINFRAME)) {
            return FALSE;
        }
        (void)GetCommandBars()->GetImageManager()->SetIconsFromToolBar(IDR_MAINFRAME, 131, 0);
        ShowWindow(SW_SHOWNORMAL);
        RecalcLayout();
        // Runs the idle update of the controls by hand, because the test's pump has no idle phase;
        // the second layout then works with the updated controls.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        RecalcLayout();
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A high word of 1 with no control handle marks a command from an accelerator. It is
        // recorded and swallowed, so Ctrl+B yields ID_FILE_NEW in the list without the command
        // being carried out. Menu commands have a high word of 0 and take the normal way.
        if (lParam == 0 && HIWORD(wParam) == 1) {
            commands.push_back(LOWORD(wParam));  // from an accelerator
            return TRUE;
        }
        return CUTKFrameWnd::OnCommand(wParam, lParam);
    }

    // The control's rectangle is in its bar's client coordinates, while the mouse helpers need
    // screen coordinates.
    static POINT Centre(CUTKCommandBar* bar, CUTKControl* control)
    {
        POINT p = control->GetRect().CenterPoint();
        bar->ClientToScreen(&p);
        return p;
    }
    // The first toolbar control with that command, or null; needs the toolbar that CreateHost
    // loads.
    CUTKControl* ToolButton(UINT id)
    {
        for (int i = 0; i < m_toolBar->GetControlCount(); ++i) {
            if (static_cast<UINT>(m_toolBar->GetControl(i)->GetID()) == id) {
                return m_toolBar->GetControl(i);
            }
        }
        return nullptr;
    }
    // The menu bar's popup whose caption is that text ("&File").
    CUTKControl* MenuPopup(const wchar_t* caption)
    {
        // Without a menu bar the loop does not start and the result is null, which MenuText
        // reports as a text of its own.
        CUTKMenuBar* menu = GetCommandBars()->GetMenuBar();
        for (int i = 0; menu != nullptr && i < menu->GetControlCount(); ++i) {
            if (menu->GetControl(i)->GetCaption() == caption) {
                return menu->GetControl(i);
            }
        }
        return nullptr;
    }

    std::vector<UINT> commands;
    CUTKToolBar* m_toolBar = nullptr;

private:
    AccelSupp* m_accel;
    CWnd m_view;
};

// Reads the shortcut text an open menu shows, from a timer inside the menu's own loop, then
// closes the menu by Esc; a menu that does not open or close is closed by the watchdog.
struct MenuProbe {
    KeysFrame* frame = nullptr;
    CUTKControl* popup = nullptr;
    UINT command = 0;
    // This text also remains when the menu opened but held no control with the command, so a
    // failed comparison shows it.
    std::wstring text = L"<menu not seen>";
    const wchar_t* shot = nullptr;  // screenshot of the open menu, when named
    bool seen = false;
    int ticks = 0;
};
// A timer procedure gets no pointer of the caller's, so the probe is passed through here. It
// points at a local of MenuText and must be set for as long as the timer runs.
MenuProbe* g_probe = nullptr;

void CALLBACK ProbeTick(HWND, UINT, UINT_PTR, DWORD)
{
    MenuProbe& p = *g_probe;
    ++p.ticks;
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(p.popup->GetCommandBarSite());
    // The menu is read once, on the first tick that finds its bar visible; later ticks just count
    // towards the watchdog.
    if (!p.seen && bar != nullptr && bar->m_hWnd != nullptr && ::IsWindowVisible(bar->m_hWnd)) {
        for (int i = 0; i < bar->GetControlCount(); ++i) {
            if (static_cast<UINT>(bar->GetControl(i)->GetID()) == p.command) {
                p.text = static_cast<LPCWSTR>(bar->GetControl(i)->GetShortcutText());
            }
        }
        // Set before the Esc keys are sent, so that further ticks do not send more of them into
        // the frame.
        p.seen = true;
        if (p.shot != nullptr) {
            CRect shot;
            p.frame->GetWindowRect(&shot);
            CRect menuRect;
            bar->GetWindowRect(&menuRect);
            // The open menu can reach beyond the frame, so the picture covers both rectangles.
            shot.UnionRect(&shot, &menuRect);
            shelltest::Shot(p.shot, shot);
        }
        Key(VK_ESCAPE, true);
        Key(VK_ESCAPE, false);
        Key(VK_ESCAPE, true);
        Key(VK_ESCAPE, false);
    }
    // At 50 ms a tick this begins with tick 101, about 5050 ms in, and repeats at each tick until
    // the timer is killed. It comes before the 8000 ms limit in MenuText.
    if (p.ticks > 100) {  // five seconds
        p.frame->GetCommandBars()->ClosePopups();
    }
}

// Each test gets a fresh frame over the same two stored shortcut changes. Settings, bar classes
// and the main frame are shared by the whole process, so TearDown puts them back or clears them.
class ShortcutKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_menuClass = CUTKCommandBars::m_pMenuBarClass;
        m_popupClass = CUTKCommandBars::m_pPopupBarClass;
        // Stored differences: Ctrl+P runs Stop, Close has Ctrl+B instead of Ctrl+N.
        TypedValue& list = AppSettings().Item(SETT_Shortcuts);
        list.SetListSize(0);
        // The key's code is the high part of the number: 5242891 is 80 * 65536 + 11 and 80 is 'P';
        // 4325387 is 66 * 65536 + 11 and 66 is 'B'.
        const wchar_t* stored[][2] = {{L"Stop", L"5242891"}, {L"FileNew", L"4325387"}};
        for (const auto& entry : stored) {
            CmdKeyRecord record;
            record.SetCmd(entry[0]);
            record.SetKey(entry[1]);
            // Inserting at the current count appends; the new entry is then the one at the count
            // less one.
            list.InsertListEntry(list.ListCount());
            list.ListEntry(list.ListCount() - 1)->SetStringValue(record.ToText());
        }
        m_frame = new KeysFrame(&m_accel);
        ASSERT_TRUE(m_frame->CreateHost());
        g_pumpFrame = m_frame;
        m_shell = new FakeShell(m_frame->GetCommandBars());
        SetMainFrame(m_shell);
        // Gets the address of the frame's table handle, not its value, so a later commit can put a
        // new table in the frame. The table must have been loaded by CreateHost before this.
        m_accel.Init(&m_frame->m_hAccelTable);
        m_context =
            dynamic_cast<CQ_ToolTipContext*>(m_frame->GetCommandBars()->GetToolTipContext());
        ASSERT_NE(m_context, nullptr);
        ::SetForegroundWindow(m_frame->m_hWnd);
        // Injected keys go to whichever window is in front, so the tests cannot start until the
        // frame is there.
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_frame->m_hWnd; }, 3000));
        m_frame->SetFocus();
        PumpFor(200);
    }
    void TearDown() override
    {
        // Runs after a failed SetUp too, hence the null checks below. The shell is unhooked before
        // the window is destroyed, because it holds a pointer to the frame's bars.
        SetMainFrame(nullptr);
        g_pumpFrame = nullptr;
        if (m_frame != nullptr && m_frame->m_hWnd != nullptr) {
            m_frame->DestroyWindow();
        }
        delete m_shell;
        CUTKCommandBars::m_pMenuBarClass = m_menuClass;
        CUTKCommandBars::m_pPopupBarClass = m_popupClass;
        AppSettings().Item(SETT_Shortcuts).SetListSize(0);
        // Parks the pointer outside the frame's place (60 to 620 by 60 to 320), so the next frame
        // does not open under it and raise a tip.
        MoveMouse(POINT{1000, 900});
        PumpFor(100);
    }

    // Ctrl and each key in turn; the commands the frame got.
    std::vector<UINT> Keys(const std::vector<WORD>& keys, size_t expected)
    {
        m_frame->commands.clear();
        for (WORD vk : keys) {
            PressCtrl(vk);
            PumpFor(50);
        }
        // The expected count just ends the wait early and is not a check. Surplus commands still
        // arrive during the pause below, and the caller's comparison of the whole list catches
        // them.
        PumpUntil([&] { return m_frame->commands.size() >= expected; }, 3000);
        PumpFor(200);  // a key that should run nothing has had its time
        return m_frame->commands;
    }

    // Opens the popup with a real click and returns the shortcut text the probe read for the
    // command. A text in angle brackets tells that the popup or the command was not found.
    std::wstring MenuText(const wchar_t* caption, UINT command, const wchar_t* shot = nullptr)
    {
        MenuProbe probe;
        probe.frame = m_frame;
        probe.popup = m_frame->MenuPopup(caption);
        probe.command = command;
        probe.shot = shot;
        if (probe.popup == nullptr) {
            return L"<no menu " + std::wstring(caption) + L">";
        }
        g_probe = &probe;
        // The timer must run before the click: the menu's own loop holds up the pump, and the
        // ticks are what reads and closes the menu from inside it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &ProbeTick);
        Click(KeysFrame::Centre(m_frame->GetCommandBars()->GetMenuBar(), probe.popup));
        PumpUntil([&] { return probe.seen || probe.ticks > 100; }, 8000);
        // Lets the remaining Esc keys be handled here and not by the next step of the test.
        PumpFor(300);
        ::KillTimer(nullptr, timer);
        m_frame->GetCommandBars()->ClosePopups();
        g_probe = nullptr;
        return probe.text;
    }

    std::wstring TipOf(UINT command)
    {
        // Leaving the toolbar first takes down a tip from an earlier call, which could otherwise
        // pass for the new one.
        MoveMouse(POINT{1000, 900});
        PumpFor(150);
        CUTKControl* button = m_frame->ToolButton(command);
        if (button == nullptr) {
            return L"<no button>";
        }
        POINT p = KeysFrame::Centre(m_frame->m_toolBar, button);
        // Two moves two pixels apart make sure the button sees the pointer moving, which a single
        // jump to an unchanged place would not.
        MoveMouse(POINT{p.x - 2, p.y});
        PumpFor(50);
        MoveMouse(p);
        auto shown = [&] {
            CWnd* tip = m_context->GetBarToolTipWindow();
            return tip != nullptr && tip->m_hWnd != nullptr && tip->IsWindowVisible();
        };
        if (!PumpUntil(shown, 5000)) {
            return L"<no tip>";
        }
        TTTOOLINFOW info = m_context->GetBarLastToolInfo();
        wchar_t text[512] = {};
        // The older, shorter structure size is accepted by both the old and the new common
        // controls. The structure is a copy, so its text pointer can be aimed at the local buffer,
        // whose 512 characters are the limit passed along.
        info.cbSize = TTTOOLINFOW_V1_SIZE;
        info.lpszText = text;
        m_context->GetBarToolTipWindow()->SendMessage(TTM_GETTEXTW, 512,
                                                      reinterpret_cast<LPARAM>(&info));
        return text;
    }

    AccelSupp m_accel;
    KeysFrame* m_frame = nullptr;
    FakeShell* m_shell = nullptr;
    CQ_ToolTipContext* m_context = nullptr;
    CRuntimeClass* m_menuClass = nullptr;
    CRuntimeClass* m_popupClass = nullptr;
};

TEST_F(ShortcutKeys, StoredChangesRunTheirNewCommandsAndShowTheirTexts)
{
    // Ctrl+N has no command now; Ctrl+P runs Stop, Ctrl+B runs Close, Ctrl+O is untouched.
    EXPECT_EQ(Keys({'N', 'P', 'B', 'O'}, 3),
              (std::vector<UINT>{ID_PLAY_STOP, ID_FILE_NEW, ID_FILE_OPEN}));
    // Menu and tip are checked apart from the keys, since they take their texts from the shortcut
    // manager and not from the accelerator table.
    EXPECT_EQ(MenuText(L"&Play", ID_PLAY_STOP), Ctrl('P'));
    EXPECT_EQ(MenuText(L"&Play", ID_PLAY_PLAY), L"") << "Play lost its key";
    EXPECT_EQ(MenuText(L"&File", ID_FILE_NEW), Ctrl('B'));
    const std::wstring tip = TipOf(ID_FILE_NEW);
    EXPECT_NE(tip.find(L" (" + Ctrl('B') + L")"), std::wstring::npos) << tip;
    EXPECT_EQ(tip.find(Ctrl('N')), std::wstring::npos) << tip;
}

TEST_F(ShortcutKeys, ACommittedChangeIsShownAndTranslatedAtOnce)
{
    // Kept for comparison with the handle after the commit, not for use as a table.
    const HACCEL before = m_frame->m_hAccelTable;
    // Takes the hot-key control's modifier flag, which has a different value from the accelerator
    // flag for Ctrl. The new key is added beside Ctrl+B and does not replace it.
    ASSERT_TRUE(m_accel.AssignKey(ID_FILE_NEW, 'K', HOTKEYF_CONTROL));
    // Not committed yet: the frame still translates the old table.
    EXPECT_EQ(Keys({'K', 'B'}, 1), (std::vector<UINT>{ID_FILE_NEW}));
    m_accel.Commit();
    EXPECT_NE(m_frame->m_hAccelTable, before);
    EXPECT_EQ(Keys({'K', 'B'}, 2), (std::vector<UINT>{ID_FILE_NEW, ID_FILE_NEW}));
    // Both keys are listed, the stored one first and the newly assigned one after it.
    const std::wstring both = Ctrl('B') + L", " + Ctrl('K');
    EXPECT_EQ(MenuText(L"&File", ID_FILE_NEW, L"shell-shortcut-menu.bmp"), both);
    const std::wstring tip = TipOf(ID_FILE_NEW);
    EXPECT_NE(tip.find(L" (" + both + L")"), std::wstring::npos) << tip;
    // Back to the defaults: Ctrl+N closes again, Ctrl+P plays.
    m_accel.RestoreDefaults();
    m_accel.Commit();
    // Ctrl+K has lost its command along with the stored changes, so three keys give two commands.
    EXPECT_EQ(Keys({'N', 'P', 'K'}, 2), (std::vector<UINT>{ID_FILE_NEW, ID_PLAY_PLAY}));
    EXPECT_EQ(MenuText(L"&File", ID_FILE_NEW), Ctrl('N'));
}

}  // namespace
