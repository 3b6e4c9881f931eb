// The tray control: its texts as pure functions, and with a real window standing for the main
// frame, the real notification area (Wine's X11 tray: a standalone tray window with one child
// per icon) and real clicks: minimise to the tray, a click restores, the right-click menu from
// the tray with the pause state and the hot keys, the chosen command posted; taskbar mode
// without icon; refusals of the notification area.
#include "player/shell/tray/TrayCtrl.h"

#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/keys/GHKSupp.h"
#include "tests/player/core/FakeShell.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/TrayTestInput.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using orvane::test::Centre;
using orvane::test::ClickAt;
using orvane::test::TrayIconWindows;

// The expected tips are built as this name plus an ending, so it must match what FormatTrayTip
// puts in front character for character.
constexpr wchar_t kProgram[] = L"Orvane Presentation Player";

// ---- pure functions ----

struct TipCase {
    const wchar_t* path;
    bool modified;
    bool playing;
    bool paused;
    const wchar_t* ending;  // the tip after the program name
};

TEST(TrayTexts, TipFromStateAndFile)
{
    // The file name is what follows the last backslash. A path that ends in one, such as
    // C:\talks\, therefore has no name and gives "Untitled", as the empty path does. A modified
    // file gets an asterisk behind its name, so D:\a\b.wmv ends in "b.wmv*".
    const TipCase cases[] = {
        {L"C:\\talks\\lecture.wmv", false, true, true, L" [Playing/Paused]. lecture.wmv"},
        {L"C:\\talks\\lecture.wmv", false, true, false, L" [Playing]. lecture.wmv"},
        {L"C:\\talks\\lecture.wmv", false, false, false, L" [Stopped]. lecture.wmv"},
        // Paused without playing is no state of its own.
        {L"lecture.wmv", false, false, true, L" [Stopped]. lecture.wmv"},
        {L"", false, false, false, L" [Stopped]. Untitled"},
        {L"C:\\talks\\", false, true, false, L" [Playing]. Untitled"},
        {L"D:\\a\\b.wmv", true, false, false, L" [Stopped]. b.wmv*"},
    };
    for (const TipCase& c : cases) {
        EXPECT_EQ(FormatTrayTip(c.path, c.modified, c.playing, c.paused),
                  std::wstring(kProgram) + c.ending)
            << c.path;
    }
}

TEST(TrayTexts, MenuCommandsOfTemplateItems)
{
    // The left ids belong to the menu template, the right ones to the program's commands. The
    // mapping runs one way: an id outside the template's commands gives 0, and so does
    // ID_PLAY_PLAY itself when it is passed as an item.
    const struct {
        UINT item;
        UINT command;
    } cases[] = {
        {32875, ID_OPEN_MAIN_WND}, {32876, ID_FILE_NEW},   {32877, ID_FILE_OPEN},
        {32879, ID_PLAY_PLAY},     {32881, ID_PLAY_PAUSE}, {32882, ID_PLAY_STOP},
        {32883, ID_APP_EXIT},      {32878, 0u},            {32880, 0u},
        {0, 0u},                   {ID_PLAY_PLAY, 0u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayMenuCommand(c.item), c.command) << c.item;
    }
}

TEST(TrayTexts, MenuItemTexts)
{
    // Only the pause command swaps its text with the pause state; "&Open..." stays as it is
    // although paused is true there. The key text is joined on after a tab, which a menu draws as
    // a right-hand column.
    const struct {
        UINT command;
        const wchar_t* templ;
        bool paused;
        bool hotKeys;
        const wchar_t* hotKey;
        const wchar_t* text;
    } cases[] = {
        {ID_PLAY_PAUSE, L"Pa&use/Continue", false, false, L"", L"Pa&use"},
        {ID_PLAY_PAUSE, L"Pa&use/Continue", true, false, L"", L"Contin&ue"},
        {ID_PLAY_PAUSE, L"Pa&use/Continue", true, true, L"Play/Pause", L"Contin&ue\tPlay/Pause"},
        {ID_FILE_OPEN, L"&Open...", true, true, L"Ctrl + Shift + O", L"&Open...\tCtrl + Shift + O"},
        // In use but none for the command: the tab alone.
        {ID_PLAY_STOP, L"Sto&p", false, true, L"", L"Sto&p\t"},
        // Not in use: a registered key is not shown.
        {ID_FILE_NEW, L"&Close", false, false, L"Ctrl + Shift + N", L"&Close"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayMenuItemText(c.command, c.templ, c.paused, c.hotKeys, c.hotKey), c.text)
            << c.templ;
    }
}

TEST(TrayTexts, TipCutToTheSystemField)
{
    // The file name alone has 204 characters (200 plus ".wmv"). The assertion below makes sure
    // that the tip really is over the limit, as otherwise the cut would not be tested.
    const std::wstring longPath = L"C:\\" + std::wstring(200, L'x') + L".wmv";
    const std::wstring tip = FormatTrayTip(longPath, false, true, true);
    ASSERT_GT(tip.size(), kTrayTipMax);
    EXPECT_EQ(TrayTipText(tip), tip.substr(0, kTrayTipMax));
    EXPECT_EQ(TrayTipText(L"short"), L"short");
    // The boundary case: a text of exactly kTrayTipMax characters must come back whole, which an
    // off-by-one in the cut would break.
    const std::wstring exact(kTrayTipMax, L'a');
    EXPECT_EQ(TrayTipText(exact), exact);
}

// ---- the real notification area ----

std::vector<LPARAM> g_notifies;
// Command ids in order of arrival. FrameProc only records them, so a chosen menu command has no
// further effect in these tests.
std::vector<UINT> g_commands;
// Lets a test act while a menu is open, when its own code is blocked inside the menu's loop. The
// callbacks capture the test's locals by reference, so they must not run after the test body has
// returned.
std::function<void()> g_onMenuTimer;
constexpr UINT_PTR kMenuTimer = 77;

// Stands in for the main frame's window procedure: tray notifications go to the control, commands
// are recorded, and the menu timer runs the current test's callback.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_APP + 1: {
        // Recorded before the control sees it, so that the list also holds notifications the
        // control does not handle.
        g_notifies.push_back(lParam);
        LRESULT result = 0;
        // True means that the control dealt with the notification and set the result; otherwise
        // the message goes on to DefWindowProcW.
        if (TheTray().OnTrayNotify(wParam, lParam, &result)) {
            return result;
        }
        break;
    }
    case WM_COMMAND:
        g_commands.push_back(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        // Dispatched by the menu's own loop while it tracks.
        if (wParam == kMenuTimer && g_onMenuTimer) {
            g_onMenuTimer();
            return 0;
        }
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void Pump()
{
    // Empties the queue without waiting for more. A dispatched right-click can open the tray menu,
    // whose own message loop then runs inside DispatchMessageW, so this function does not return
    // until that menu has closed.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps until the condition holds or a few seconds passed; a bound, not a measurement.
bool PumpUntil(const std::function<bool()>& done, DWORD bound = 5000)
{
    const ULONGLONG end = ::GetTickCount64() + bound;
    while (!done()) {
        // The bound is looked at only between two pumps. A menu left open holds Pump and with it
        // this check, which is why a menu callback has to be able to end the menu itself.
        if (::GetTickCount64() > end) {
            return false;
        }
        Pump();
        ::Sleep(10);
    }
    // One more pass, so that messages still queued when the condition came true are handled before
    // the caller goes on to its checks.
    Pump();
    return true;
}

// Changes the stored value only. The tray mode reaches the control through ReadSettings, which
// UseMode calls afterwards.
void SetSetting(SettKey key, int value)
{
    TypedValue& item = AppSettings().Item(key);
    item.SetInt(value);
    item.MarkSet();
}

// Gives each test a fresh frame window, while the tray control, playback, command states and
// settings are shared by the whole process. SetUp and TearDown therefore put those back, so that
// one test does not pass its state on to the next.
class TrayCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        // The class stays registered between tests. From the second test in a process on,
        // registering it again fails and the window is created from the first registration, so the
        // result is not checked.
        wc.lpszClassName = L"TrayTestFrame";
        ::RegisterClassW(&wc);
        frame = ::CreateWindowExW(0, L"TrayTestFrame", L"Tray test frame", WS_OVERLAPPEDWINDOW,
                                  200, 150, 400, 300, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(frame, nullptr);
        shell.window = frame;
        TheTray().SetShell(&shell);
        g_notifies.clear();
        g_commands.clear();
        g_onMenuTimer = nullptr;
        PlaybackTestAccess(ThePlayback()).MarkStopped();
        TheCommandStates() = COMMAND_STATES{};
        AppSettings().Item(SETT_HKG_Use).Reset();
        // Other icons may already be in the notification area, so the tests compare against this
        // count and not against zero.
        baseline = TrayIconWindows().size();
    }
    void TearDown() override
    {
        // Comes before the window is destroyed, because the notification area identifies an icon
        // by its window and id.
        TheTray().RemoveIcon();
        ::KillTimer(frame, kMenuTimer);
        ::DestroyWindow(frame);
        // The control holds a pointer to a member of this fixture, which goes away with the test.
        TheTray().SetShell(nullptr);
        AppSettings().Item(SETT_MinimizeToTray).Reset();
        AppSettings().Item(SETT_HKG_Use).Reset();
        TheTray().ReadSettings();
        // The notification area drops an icon in its own time. Waiting here keeps a late one out
        // of the next test's baseline.
        PumpUntil([&] { return TrayIconWindows().size() <= baseline; });
    }
    // Switches the mode without touching window or icon; those follow at the next MinimizeApp,
    // RestoreApp or ApplyTrayMode.
    void UseMode(bool tray)
    {
        SetSetting(SETT_MinimizeToTray, tray ? 1 : 0);
        TheTray().ReadSettings();
    }
    // WS_EX_APPWINDOW is the style that puts a top-level window on the taskbar.
    bool AppWindowStyle() const
    {
        return (::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    }
    // The icon's window, once the notification area shows one more than before.
    HWND WaitForIcon()
    {
        if (!PumpUntil([&] { return TrayIconWindows().size() > baseline; })) {
            return nullptr;
        }
        // Takes the last window in the list as the newest icon, so it should be called while only
        // the control's icon has been added since SetUp.
        return TrayIconWindows().back();
    }

    HWND frame = nullptr;
    playertest::FakeShell shell;
    size_t baseline = 0;
};

TEST_F(TrayCtrlTest, NothingWithoutMainFrame)
{
    // With no shell there is no frame to act on, so each call has to report false, even for a
    // genuine button press.
    TheTray().SetShell(nullptr);
    UseMode(true);
    EXPECT_FALSE(TheTray().MinimizeApp());
    EXPECT_FALSE(TheTray().RestoreApp());
    EXPECT_FALSE(TheTray().ApplyTrayMode());
    EXPECT_FALSE(TheTray().AddIcon());
    LRESULT result = 0;
    EXPECT_FALSE(TheTray().OnTrayNotify(1, WM_LBUTTONDOWN, &result));
    EXPECT_FALSE(TheTray().IsIconAdded());
    TheTray().SetShell(&shell);
}

TEST_F(TrayCtrlTest, MinimiseHidesAndIconClickRestores)
{
    UseMode(true);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().MinimizeApp());
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_TRUE(TheTray().IsMinimized());
    EXPECT_TRUE(TheTray().IsIconAdded());
    EXPECT_FALSE(AppWindowStyle()) << "the icon stands for the taskbar button";
    // The tip of the state at the time the icon came.
    EXPECT_EQ(TheTray().Tip(), std::wstring(kProgram) + L" [Stopped]. Untitled");
    // IsIconAdded is the control's own record; the icon's window appears later, so it has to be
    // waited for before it can be clicked.
    HWND icon = WaitForIcon();
    ASSERT_NE(icon, nullptr) << "no icon in the notification area";

    // A real left click (true would be the right button). It travels through the notification area
    // back to FrameProc as WM_APP + 1 and from there to OnTrayNotify.
    ClickAt(Centre(icon), false);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(frame) != FALSE; }))
        << "the icon click did not restore";
    // The pointer's move comes first; the press is what restores.
    EXPECT_NE(std::find(g_notifies.begin(), g_notifies.end(), WM_LBUTTONDOWN), g_notifies.end());
    EXPECT_FALSE(TheTray().IsMinimized());
    // Restored in tray mode the icon stays.
    EXPECT_TRUE(TheTray().IsIconAdded());
    // Exactly one more than before: restoring must not add a second icon.
    EXPECT_EQ(TrayIconWindows().size(), baseline + 1);
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(TrayCtrlTest, TipFollowsTheState)
{
    UseMode(true);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().RestoreApp());
    ASSERT_TRUE(TheTray().IsIconAdded());
    PlaybackTestAccess(ThePlayback()).MarkPlaying();
    PlaybackTestAccess(ThePlayback()).MarkPaused(TRUE);
    // The test changes the playback state directly, then asks for the new tip; the marks alone are
    // not relied on to refresh it.
    TheTray().UpdateTip();
    EXPECT_EQ(TheTray().Tip(), std::wstring(kProgram) + L" [Playing/Paused]. Untitled");
    const std::wstring longText(300, L'y');
    TheTray().SetTip(longText);
    EXPECT_EQ(TheTray().Tip(), longText.substr(0, kTrayTipMax));
    // Without an icon nothing is handed to the notification area.
    UseMode(false);
    ASSERT_TRUE(TheTray().RestoreApp());
    EXPECT_FALSE(TheTray().IsIconAdded());
    // Ignored for want of an icon, so Tip still returns the cut text set before.
    TheTray().SetTip(L"gone");
    EXPECT_EQ(TheTray().Tip(), longText.substr(0, kTrayTipMax));
}

TEST_F(TrayCtrlTest, RightClickMenuFromTheTray)
{
    UseMode(true);
    SetSetting(SETT_HKG_Use, 1);
    GHKSupp keys;
    keys.SetWindow(frame);
    keys.SetHotKey(ID_FILE_OPEN, kDefaultOpenHotKey);
    keys.SetHotKey(ID_FILE_NEW, kDefaultCloseHotKey);
    keys.RegisterAll(false);
    SetGlobalHotKeys(&keys);
    // Playback is marked stopped in SetUp, yet the menu below shows "Contin&ue": the pause text
    // follows this flag, not the playback state.
    TheCommandStates().flags[kCmdPaused] = 1;

    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().MinimizeApp());
    ASSERT_FALSE(::IsWindowVisible(frame));
    HWND icon = WaitForIcon();
    ASSERT_NE(icon, nullptr);

    std::vector<std::wstring> texts;
    // GetMenuDefaultItem returns -1 for a menu without a default, so -2 can only mean that the
    // callback never read it.
    int defaultItem = -2;
    bool visibleWhileShown = true;
    bool clicked = false;
    int ticks = 0;
    // Runs about every 100 ms inside the menu's loop. It waits until the popup is visible, reads
    // the menu, clicks one item, and from then on only counts ticks until the menu closes.
    g_onMenuTimer = [&] {
        HMENU menu = TheTray().MenuBeingShown();
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || popup == nullptr || !::IsWindowVisible(popup)) {
            return;
        }
        // At 100 ms a tick this gives up after about ten seconds. The bound of PumpUntil cannot do
        // it, since Pump is held by the open menu.
        if (++ticks > 100) {
            ::EndMenu();  // the click was lost: end the menu rather than hang
            return;
        }
        if (clicked) {
            return;
        }
        texts.clear();
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            texts.push_back(text);
        }
        defaultItem = static_cast<int>(::GetMenuDefaultItem(menu, TRUE, 0));
        visibleWhileShown = ::IsWindowVisible(frame) != FALSE;
        RECT rc{};
        ::GetWindowRect(popup, &rc);
        shelltest::Shot(L"shell-tray-menu.bmp", rc);
        RECT item{};
        // Position 6 is the pause item, with separators counted: open window 0, separator 1, close
        // 2, open 3, separator 4, play 5, pause 6. If the rectangle is not available yet, clicked
        // stays false and the next tick tries again.
        if (::GetMenuItemRect(nullptr, menu, 6, &item)) {
            clicked = true;
            ClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2}, false);
        }
    };
    ::SetTimer(frame, kMenuTimer, 100, nullptr);
    ClickAt(Centre(icon), true);
    ASSERT_TRUE(PumpUntil([&] { return !g_commands.empty(); }, 10000))
        << "no command came from the tray menu";
    ::KillTimer(frame, kMenuTimer);

    EXPECT_FALSE(visibleWhileShown) << "the menu from the tray restored the window";
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_EQ(TheTray().MenuBeingShown(), nullptr);
    EXPECT_EQ(g_commands, std::vector<UINT>{ID_PLAY_PAUSE});
    EXPECT_EQ(defaultItem, 0);
    const std::wstring openKey = keys.GetRegisteredHotKeyText(ID_FILE_OPEN);
    const std::wstring closeKey = keys.GetRegisteredHotKeyText(ID_FILE_NEW);
    EXPECT_FALSE(openKey.empty()) << "Ctrl+Shift+O not registered";
    // With hot keys in use each command carries a tab, even when no key follows it, while
    // separators read as empty strings. The close key is not asserted, as an unregistered one
    // would simply leave the tab alone.
    const std::vector<std::wstring> expected = {
        L"Open main &window\t", L"",       L"&Close\t" + closeKey, L"&Open...\t" + openKey, L"",
        L"Pla&y\t",             L"Contin&ue\t", L"Sto&p\t",           L"",
        L"&Quit Orvane Presentation Player\t"};
    EXPECT_EQ(texts, expected);

    // The key object is local to this test, so its keys are released and the global pointer
    // cleared before it goes out of scope.
    keys.UnregisterAll();
    SetGlobalHotKeys(nullptr);
}

TEST_F(TrayCtrlTest, MenuOfAVisibleWindowWithoutHotKeys)
{
    UseMode(true);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().RestoreApp());
    std::vector<std::wstring> texts;
    g_onMenuTimer = [&] {
        HMENU menu = TheTray().MenuBeingShown();
        // An empty list also means "not read yet", so the menu is read only once.
        if (menu == nullptr || !texts.empty()) {
            return;
        }
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            texts.push_back(text);
        }
        ::EndMenu();
    };
    ::SetTimer(frame, kMenuTimer, 100, nullptr);
    ::PostMessageW(frame, WM_APP + 1, 1, WM_RBUTTONDOWN);
    ASSERT_TRUE(PumpUntil([&] { return !texts.empty() && TheTray().MenuBeingShown() == nullptr; }));
    ::KillTimer(frame, kMenuTimer);
    // Seven commands and three separators.
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[6], L"Pa&use");
    EXPECT_EQ(texts[3], L"&Open...");
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(g_commands.empty()) << "a cancelled menu sends nothing";
}

TEST_F(TrayCtrlTest, TaskbarModeHasNoIcon)
{
    UseMode(true);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().RestoreApp());
    ASSERT_NE(WaitForIcon(), nullptr);
    // Switched to the taskbar: restoring removes the icon and gives the window its button.
    UseMode(false);
    ASSERT_TRUE(TheTray().RestoreApp());
    EXPECT_FALSE(TheTray().IsIconAdded());
    EXPECT_TRUE(AppWindowStyle());
    EXPECT_TRUE(PumpUntil([&] { return TrayIconWindows().size() == baseline; }));

    // Minimised by the system command the window stays iconic, without an icon.
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(TheTray().MinimizeApp());
    // A minimised window still counts as visible to IsWindowVisible, so both checks hold together;
    // only hiding it, as tray mode does, makes the second one fail.
    EXPECT_TRUE(::IsIconic(frame));
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_FALSE(TheTray().IsIconAdded());
    Pump();
    EXPECT_EQ(TrayIconWindows().size(), baseline);

    // The mode applied while minimised: into the tray hides, back to the taskbar shows iconic.
    UseMode(true);
    ASSERT_TRUE(TheTray().ApplyTrayMode());
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_TRUE(TheTray().IsIconAdded());
    EXPECT_FALSE(AppWindowStyle());
    UseMode(false);
    ASSERT_TRUE(TheTray().ApplyTrayMode());
    EXPECT_TRUE(::IsWindowVisible(frame));
    // Leaving the tray brings the window back as a taskbar button, still minimised and not opened.
    EXPECT_TRUE(::IsIconic(frame));
    EXPECT_FALSE(TheTray().IsIconAdded());
    EXPECT_TRUE(AppWindowStyle());
}

// Another holder of the frame's icon makes the notification area refuse ours.
BOOL ForeignIcon(HWND window, DWORD message)
{
    NOTIFYICONDATAW data{};
    data.cbSize = 952;
    data.hWnd = window;
    // The same window and id as the control's icon, so the notification area takes both for one
    // icon: a second add or a second delete is refused.
    data.uID = 1;
    data.uFlags = NIF_ICON;
    data.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    return ::Shell_NotifyIconW(message, &data);
}

TEST_F(TrayCtrlTest, RefusedAddKeepsTheWindowReachable)
{
    UseMode(false);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().RestoreApp());
    UseMode(true);
    ASSERT_TRUE(ForeignIcon(frame, NIM_ADD));
    ::ShowWindow(frame, SW_MINIMIZE);
    EXPECT_FALSE(TheTray().MinimizeApp()) << "NIM_ADD was refused";
    EXPECT_FALSE(TheTray().IsIconAdded());
    EXPECT_FALSE(TheTray().IsMinimized());
    EXPECT_TRUE(::IsWindowVisible(frame)) << "the window stays minimised on the taskbar";
    EXPECT_TRUE(::IsIconic(frame));
    // Applying tray mode without an icon keeps the taskbar button.
    TheTray().ApplyTrayMode();
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_TRUE(AppWindowStyle());
    // The control does not count this icon as its own, so the test has to take it away itself.
    ASSERT_TRUE(ForeignIcon(frame, NIM_DELETE));
}

TEST_F(TrayCtrlTest, RefusedDeleteKeepsTheIconAdded)
{
    UseMode(true);
    ::ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(TheTray().RestoreApp());
    ASSERT_TRUE(TheTray().IsIconAdded());
    // The icon goes behind the control's back: its own delete is refused.
    ASSERT_TRUE(ForeignIcon(frame, NIM_DELETE));
    UseMode(false);
    // The refused delete leaves the icon counted as added, so a later RemoveIcon tries again and
    // does not take the work as done.
    TheTray().RemoveIcon();
    EXPECT_TRUE(TheTray().IsIconAdded());
    // Adding again is no second NIM_ADD while the control counts the icon as added.
    EXPECT_TRUE(TheTray().AddIcon());
    // Given back, the icon can be removed again.
    ASSERT_TRUE(ForeignIcon(frame, NIM_ADD));
    TheTray().RemoveIcon();
    EXPECT_FALSE(TheTray().IsIconAdded());
}

}  // namespace
