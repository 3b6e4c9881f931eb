// Tracking and keyboard navigation with real keys: the thread's keyboard hook sees only real
// input, so keys are typed with SendInput into an active window of this process. Covers the
// arrow table on horizontal and vertical bars in both reading orders, Home and End, Escape one
// level, Return, duplicate mnemonics, keys kept from a focused edit, Alt, auto-repeat and
// deactivation, hover and keyboard-cue settings.
#include "tests/toolkit/commandbars/CommandBarTestBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKKeyboardManager.h"
#include "toolkit/commandbars/CUTKMouseManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using bartest::TestBar;

namespace {

// Dispatches what arrives until the queue has stayed empty for a few rounds.
void Settle()
{
    // Input from SendInput reaches the queue with a delay, so a single empty poll proves little.
    // Each dispatched message sets the quiet count back to zero, and five empty polls in a row,
    // each followed by a 5 ms sleep, end the loop. The cap of 400 rounds ends it even if some
    // window keeps posting messages.
    for (int quiet = 0, rounds = 0; quiet < 5 && rounds < 400; ++rounds) {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            quiet = 0;
        } else {
            ++quiet;
            ::Sleep(5);
        }
    }
}

// These keys share their scan codes with the numeric keypad, and the extended flag is what tells
// the two apart.
BOOL IsExtendedKey(WORD vk)
{
    switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
        return TRUE;
    default:
        return FALSE;
    }
}

// Sends one half of a keystroke and dispatches its consequences before returning, so the caller
// can check the state at once. Sending a down without an up leaves the key held, which the Alt and
// Ctrl tests use.
void KeyEvent(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    ::SendInput(1, &in, sizeof(in));
    Settle();
}

// The release is sent only after the down has been dispatched completely. A command that runs its
// own message loop on the down therefore finishes before the release exists.
void Press(WORD vk)
{
    KeyEvent(vk, false);
    KeyEvent(vk, true);
}

// Saves a system setting of SystemParametersInfo and puts it back at the end of the test.
class SpiSetting {
public:
    // The old value must be read before the new one is written. These set actions take the BOOL
    // itself in the pointer argument, hence the cast, while the get action takes a real address.
    // The last argument of 0 neither stores the change in the user profile nor broadcasts it.
    SpiSetting(UINT get, UINT set, BOOL value) : m_set(set)
    {
        ::SystemParametersInfoW(get, 0, &m_saved, 0);
        ::SystemParametersInfoW(set, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(value)), 0);
    }
    // Running in the destructor, the restore also happens when a failed ASSERT returns early from
    // the test.
    ~SpiSetting() { ::SystemParametersInfoW(m_set, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(m_saved)), 0); }
    // A copy would write the saved value back a second time, at the end of its own lifetime.
    SpiSetting(const SpiSetting&) = delete;
    SpiSetting& operator=(const SpiSetting&) = delete;

private:
    UINT m_set;
    BOOL m_saved = FALSE;
};

// An active site window with one bar of four buttons owned by it; menu animation and fade off
// while the test runs so that nothing depends on timing.
struct Tracking : ::testing::Test {
    // As members declared before the site, the two settings take effect before any window exists
    // and are restored after the site is gone, since members are destroyed in reverse order.
    SpiSetting animation{SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, FALSE};
    SpiSetting fade{SPI_GETMENUFADE, SPI_SETMENUFADE, FALSE};
    bartest::Site site;
    // Given up through InternalRelease in TearDown, not with delete.
    TestBar* bar = new TestBar();

    // Position and type are set before the window is created, and the buttons are added to the
    // finished window. Command ids count up from 101 in caption order, so the default captions
    // give Open 101, Play 102, Stop 103 and Exit 104. Activation comes last so that typed keys
    // find the site focused.
    void Make(int position, int type, BOOL rtl, std::vector<const wchar_t*> captions = {L"&Open", L"&Play", L"&Stop", L"E&xit"})
    {
        bar->SetPosition(position);
        bar->SetType(type);
        ASSERT_TRUE(bartest::CreateBarWindow(bar, site.m_window, CRect(100, 100, 300, 200),
                                             rtl ? WS_EX_LAYOUTRTL : 0));
        bar->AddButtons(captions, 101, bartest::TestBar::IsVerticalPosition(position));
        Activate();
    }
    // Typed keys go to the focused window of the foreground thread. The messages that activation
    // causes are drained here, before a test starts tracking, because deactivation ends tracking.
    // Tests that create a second bar call this again afterwards.
    void Activate()
    {
        ::SetForegroundWindow(site.m_window);
        ::SetActiveWindow(site.m_window);
        ::SetFocus(site.m_window);
        Settle();
    }
    void TearDown() override
    {
        // A tracking bar is registered with the thread's keyboard and mouse managers, which
        // outlive this test, so it leaves tracking while its window still exists.
        if (bar->GetTrackingMode() != 0)
            bar->SetTrackingMode(0, TRUE, FALSE);
        bar->DestroyWindow();
        bar->InternalRelease();
        Settle();
    }
};

} // namespace

// As the checks show, the second argument of SetTrackingMode asks for the first control to be
// selected on entry, and the third says whether the keyboard started the tracking.
TEST_F(Tracking, EnteringAndLeavingRegistersWithTheThreadManagers)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    CUTKKeyboardManager* keys = GetThreadKeyboardManager();
    CUTKMouseManager* mouse = GetThreadMouseManager();
    EXPECT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    EXPECT_EQ(bar->GetSelectedIndex(), 0) << "select first";
    EXPECT_TRUE(keys->IsKeyboardHooked());
    EXPECT_TRUE(mouse->IsTracked(bar));
    EXPECT_FALSE(bar->IsEnteredByMouse());
    // The result reports entering or leaving, not a change of value: going from 1 to 2 stores the
    // 2 but returns FALSE.
    EXPECT_FALSE(bar->SetTrackingMode(2, FALSE, FALSE)) << "already tracking: only stored";
    EXPECT_EQ(bar->GetTrackingMode(), 2);
    EXPECT_TRUE(bar->SetTrackingMode(0, TRUE, FALSE));
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    EXPECT_FALSE(keys->IsKeyboardHooked()) << "the hook exists only while a sink does";
    EXPECT_FALSE(mouse->IsTracked(bar));
    EXPECT_FALSE(bar->SetTrackingMode(0, TRUE, FALSE));
    // Entered without the keyboard and without a selection request, the bar counts as entered by
    // the mouse and no control is hot.
    EXPECT_TRUE(bar->SetTrackingMode(1, FALSE, FALSE));
    EXPECT_TRUE(bar->IsEnteredByMouse());
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
}

TEST_F(Tracking, SetSelectedTwiceChangesNothingAndStartsTheHoverTimerForTheMouseOnly)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    EXPECT_TRUE(bar->SetSelected(1, utkSelectKeyboardPrev));
    // The control keeps the way it was selected, not just a flag: 3 here for
    // utkSelectKeyboardPrev, 1 below for the mouse, and 0 once another control takes over.
    EXPECT_EQ(bar->GetControl(1)->GetSelected(), 3);
    // Control 1 is already selected, so the new reason does not replace the old one.
    EXPECT_FALSE(bar->SetSelected(1, utkSelectMouse));
    EXPECT_EQ(bar->GetKeyboardSelection(), utkSelectKeyboardPrev) << "nothing changed";
    EXPECT_TRUE(bar->SetSelected(2, utkSelectMouse));
    EXPECT_EQ(bar->GetControl(1)->GetSelected(), 0);
    EXPECT_EQ(bar->GetControl(2)->GetSelected(), 1);
    EXPECT_EQ(GetThreadMouseManager()->GetSelected(), bar);
    // The bar has controls 0 to 3. Index 9 returns FALSE but still drops the selection of control
    // 2, which leaves -1.
    EXPECT_FALSE(bar->SetSelected(9, utkSelectMouse)) << "no such control";
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
}

namespace {

// One row of the table: with control "from" hot on a bar of four, pressing the key must leave
// control "want" hot. Equal numbers mean that the key moves nothing.
struct ArrowCase {
    int position;
    BOOL rtl;
    WORD key;
    int from;
    int want;
};

class ArrowKeys : public Tracking, public ::testing::WithParamInterface<ArrowCase> {};

} // namespace

TEST_P(ArrowKeys, MoveTheHotControl)
{
    const ArrowCase& c = GetParam();
    Make(c.position, utkBarTypeNormal, c.rtl);
    // No first control is requested, because the next line selects the starting control of the
    // row.
    ASSERT_TRUE(bar->SetTrackingMode(1, FALSE, TRUE));
    bar->SetSelected(c.from, utkSelectKeyboard);
    Press(c.key);
    EXPECT_EQ(bar->GetSelectedIndex(), c.want);
    // Even a key that moves nothing, such as Down on a horizontal bar, must leave the bar
    // tracking.
    EXPECT_NE(bar->GetTrackingMode(), 0);
    ASSERT_FALSE(site.m_keys.empty()) << "the site hears of every key";
    EXPECT_EQ(site.m_keys.back(), c.key);
}

// Moves wrap at both ends: on four buttons Left from 0 gives 3 and Right from 3 gives 0. Reading
// order swaps only the horizontal arrows, so on a right-to-left vertical bar Down still goes from
// 2 to 3. Home and End go to 0 and 3 whatever the orientation or order.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowKeys,
    ::testing::Values(
        // Horizontal, left to right: Left and Right move; Up and Down open nothing here.
        ArrowCase{utkBarTop, FALSE, VK_RIGHT, 0, 1}, ArrowCase{utkBarTop, FALSE, VK_LEFT, 1, 0},
        ArrowCase{utkBarTop, FALSE, VK_LEFT, 0, 3}, ArrowCase{utkBarTop, FALSE, VK_RIGHT, 3, 0},
        ArrowCase{utkBarTop, FALSE, VK_DOWN, 1, 1}, ArrowCase{utkBarTop, FALSE, VK_UP, 1, 1},
        // Horizontal, right to left: the arrows swap.
        ArrowCase{utkBarTop, TRUE, VK_RIGHT, 1, 0}, ArrowCase{utkBarTop, TRUE, VK_LEFT, 1, 2},
        // Vertical: Up and Down move, Left and Right open or close popups.
        ArrowCase{utkBarLeft, FALSE, VK_DOWN, 0, 1}, ArrowCase{utkBarLeft, FALSE, VK_UP, 0, 3},
        ArrowCase{utkBarLeft, FALSE, VK_RIGHT, 1, 1}, ArrowCase{utkBarLeft, FALSE, VK_LEFT, 1, 1},
        ArrowCase{utkBarRight, TRUE, VK_DOWN, 2, 3}, ArrowCase{utkBarRight, TRUE, VK_LEFT, 2, 2},
        // Home and End everywhere.
        ArrowCase{utkBarTop, FALSE, VK_END, 1, 3}, ArrowCase{utkBarTop, FALSE, VK_HOME, 2, 0},
        ArrowCase{utkBarLeft, TRUE, VK_END, 0, 3}, ArrowCase{utkBarLeft, TRUE, VK_HOME, 3, 0}));

TEST_F(Tracking, HiddenControlsAreSkipped)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    // A hidden control keeps its index, so Right from 0 passes over 1 and lands on 2 without
    // renumbering.
    bar->GetControl(1)->SetVisible(FALSE);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    Press(VK_RIGHT);
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
}

TEST_F(Tracking, EscapeLeavesOneLevel)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    TestBar* child = new TestBar();
    // This link makes the child a level below the bar, so that Escape has a parent to fall back
    // to.
    child->m_parentBar = bar;
    child->SetPosition(utkBarPopup);
    child->SetType(utkBarTypePopup);
    ASSERT_TRUE(bartest::CreateBarWindow(child, site.m_window, CRect(100, 130, 200, 230)));
    child->AddButtons({L"&New", L"&Close"}, 201, TRUE);
    Activate();
    // The parent enters first, in mode 2, and the child after it, so the child is the one that
    // gets the next key. The first Escape takes the child to 0 and the parent from 2 to 1, and the
    // second takes the parent to 0.
    ASSERT_TRUE(bar->SetTrackingMode(2, TRUE, TRUE));
    ASSERT_TRUE(child->SetTrackingMode(1, TRUE, TRUE));
    Press(VK_ESCAPE);
    EXPECT_EQ(child->GetTrackingMode(), 0);
    EXPECT_EQ(child->GetSelectedIndex(), -1);
    EXPECT_EQ(bar->GetTrackingMode(), 1) << "the parent tracks on";
    Press(VK_ESCAPE);
    EXPECT_EQ(bar->GetTrackingMode(), 0);
    // The child goes before TearDown destroys the bar that its m_parentBar points to.
    child->DestroyWindow();
    child->InternalRelease();
}

TEST_F(Tracking, ReturnExecutesTheHotControl)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    // Entry selects control 0, Right moves to control 1, and Return then sends that control's id,
    // 102.
    Press(VK_RIGHT);
    Press(VK_RETURN);
    ASSERT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(site.m_commands[0], 102);
}

TEST_F(Tracking, SameMnemonicSelectsWithoutExecutingAndMovesOn)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE, {L"&File", L"&View", L"&Format", L"&Help"});
    // Nothing is selected at first, so the search for F starts at the front: it finds 0, then 2,
    // then wraps to 0 again.
    ASSERT_TRUE(bar->SetTrackingMode(1, FALSE, TRUE));
    Press('F');
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    EXPECT_TRUE(site.m_commands.empty());
    Press('F');
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
    EXPECT_TRUE(site.m_commands.empty());
    Press('F');
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    // A unique mnemonic executes.
    Press('V');
    ASSERT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(site.m_commands[0], 102);
}

TEST_F(Tracking, NoLetterReachesAFocusedEditWhileTracking)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 250, 200, 24,
                                  site.m_window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetFocus(edit);
    Settle();
    // This first half is the control experiment. It proves that typed keys do reach the edit, so
    // the empty text later on can only come from tracking. Without Shift the letter arrives in
    // lower case.
    Press('Q');
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(text, L"q") << "without tracking the edit types";
    ::SetWindowTextW(edit, L"");
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    // Q belongs to no caption, yet it must be swallowed just like O, which does choose a button.
    Press('Q');
    Press('O');
    ::GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(text, L"");
    ASSERT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(site.m_commands[0], 101) << "'O' chose Open";
    ::DestroyWindow(edit);
}

// What the command's own message loop typed: the command chosen by its letter focuses a window
// of its own, as a dialog run from a menu item focuses its first control.
std::wstring g_typedInCommand;
// Keeps the nested loop from running more than once per test. The test resets it before installing
// the hook.
bool g_commandLoopRan = false;

// A WH_CALLWNDPROC hook runs before the window procedure receives a sent message. It can therefore
// hold up the WM_COMMAND for id 101 and pump messages at that point, while the letter's key down
// is still being handled.
LRESULT CALLBACK RunModalLoopOnOpen(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && info != nullptr && info->message == WM_COMMAND &&
        LOWORD(info->wParam) == 101 && !g_commandLoopRan) {
        // Set before pumping, because messages dispatched by the loop below pass through this same
        // hook.
        g_commandLoopRan = true;
        HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 250,
                                      200, 24, info->hwnd, nullptr, nullptr, nullptr);
        ::SetFocus(edit);
        // Unsigned subtraction gives the right elapsed time even if the tick count wraps in
        // between.
        const DWORD start = ::GetTickCount();
        MSG msg;
        // The half second gives a character message still under way time to arrive at the focused
        // edit, where it would show up as text.
        while (::GetTickCount() - start < 500) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(5);
        }
        wchar_t text[32] = {};
        ::GetWindowTextW(edit, text, 32);
        g_typedInCommand = text;
        ::DestroyWindow(edit);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A command chosen by its letter runs its own message loop inside the key's handling (a modal
// dialog does): that loop must not see the letter again as typed text.
TEST_F(Tracking, ItemLetterIsNotTypedIntoTheCommandsOwnWindow)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    // A marker that differs from the expected empty string, so the last check cannot pass if the
    // loop did not run.
    g_typedInCommand = L"(not run)";
    g_commandLoopRan = false;
    HHOOK loop = ::SetWindowsHookExW(WH_CALLWNDPROC, RunModalLoopOnOpen, nullptr,
                                     ::GetCurrentThreadId());
    ASSERT_NE(loop, nullptr);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    // The hook's loop starts and ends within this call, so the hook can be removed right after it.
    Press('O');
    ::UnhookWindowsHookEx(loop);
    EXPECT_TRUE(g_commandLoopRan);
    ASSERT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(site.m_commands[0], 101);
    EXPECT_EQ(g_typedInCommand, L"");
}

TEST_F(Tracking, AltClosesEverythingButItsAutoRepeatDoesNot)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    // A fresh press of Alt ends tracking on this bar, which has no popup open.
    Press(VK_MENU);
    EXPECT_EQ(bar->GetTrackingMode(), 0);

    // Two downs with no up between them are what a held key produces: Windows marks the second as
    // a repeat. Tracking starts between the two, so the bar sees only the repeat and must keep
    // mode 1.
    KeyEvent(VK_MENU, false);              // Alt held down...
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    KeyEvent(VK_MENU, false);              // ...repeats
    EXPECT_EQ(bar->GetTrackingMode(), 1);
    // Alt must come up again, or the keys of later tests would arrive as Alt combinations.
    KeyEvent(VK_MENU, true);
}

// WM_ACTIVATEAPP with FALSE is what Windows sends when another application becomes active. Sent
// within the same thread, it has been handled when SendMessage returns, so the checks need no
// Settle.
TEST_F(Tracking, DeactivationClosesAndTrackLostLeaves)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    ::SendMessageW(site.m_window, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(bar->GetTrackingMode(), 0);
    EXPECT_FALSE(GetThreadMouseManager()->IsTracked(bar));
}

TEST_F(Tracking, KeysDuringTheTrackLockAreEaten)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    // The lock is changed by +1 and -1. While it is held, Right is neither acted on nor reported
    // to the site. After the matching -1 the same key moves from 0 to 1.
    bar->AddTrackLock(1);
    Press(VK_RIGHT);
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    EXPECT_TRUE(site.m_keys.empty()) << "locked: the site hears nothing either";
    bar->AddTrackLock(-1);
    Press(VK_RIGHT);
    EXPECT_EQ(bar->GetSelectedIndex(), 1);
}

// Option 2 follows the system setting, 0 shows the cues even when the system hides them, and 1
// hides them even when the system shows them. Each block sets the system value for its own scope,
// and it is restored at the closing brace.
TEST_F(Tracking, KeyboardCuesFollowTheSystemWhenAsked)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    EXPECT_TRUE(bar->IsKeyboardCuesVisible()) << "without command bars cues always show";
    CUTKCommandBars* owner = new CUTKCommandBars();
    bar->SetCommandBars(owner);
    {
        SpiSetting cues(SPI_GETKEYBOARDCUES, SPI_SETKEYBOARDCUES, FALSE);
        owner->GetCommandBarsOptions()->SetShowKeyboardCues(2);
        EXPECT_FALSE(bar->IsKeyboardCuesVisible());
        EXPECT_TRUE(owner->IsKeyboardCuesHiddenUntilAlt());
        owner->GetCommandBarsOptions()->SetShowKeyboardCues(0);
        EXPECT_TRUE(bar->IsKeyboardCuesVisible());
    }
    {
        SpiSetting cues(SPI_GETKEYBOARDCUES, SPI_SETKEYBOARDCUES, TRUE);
        owner->GetCommandBarsOptions()->SetShowKeyboardCues(2);
        EXPECT_TRUE(bar->IsKeyboardCuesVisible());
        owner->GetCommandBarsOptions()->SetShowKeyboardCues(1);
        EXPECT_FALSE(bar->IsKeyboardCuesVisible());
    }
    // The bar outlives the owner here, so it is detached before the owner is released.
    bar->SetCommandBars(nullptr);
    owner->InternalRelease();
}

TEST_F(Tracking, HoverTimerActsOnlyAfterTheLock)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    // Selecting by mouse is what starts the hover timer that the rest of the test looks for.
    ASSERT_TRUE(bar->SetSelected(1, utkSelectMouse));
    bar->AddTrackLock(1);
    // An expiry while locked does nothing and keeps the timer.
    ::SendMessageW(bar->GetSafeHwnd(), WM_TIMER, CUTKCommandBar::kHoverTimerId, 0);
    // KillTimer succeeds only for a timer that exists, so this both proves that the timer survived
    // the expiry and removes it.
    EXPECT_TRUE(::KillTimer(bar->GetSafeHwnd(), CUTKCommandBar::kHoverTimerId)) << "still running";
    bar->AddTrackLock(-1);
}

namespace {

// Moves the real pointer (absolute, in screen pixels) and presses or releases the left button.
INPUT MouseInput(int x, int y, DWORD buttons)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute pointer input runs from 0 to 65535 across the primary screen. Dividing by the width
    // minus one puts the last pixel exactly at the end, and adding half the width rounds to the
    // nearest step. With a width of 1920, x = 1919 gives 65535 and x = 0 gives 0.
    in.mi.dx = static_cast<LONG>((x * 65535 + ::GetSystemMetrics(SM_CXSCREEN) / 2) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    in.mi.dy = static_cast<LONG>((y * 65535 + ::GetSystemMetrics(SM_CYSCREEN) / 2) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    return in;
}

void MouseTo(int x, int y)
{
    INPUT in = MouseInput(x, y, 0);
    ::SendInput(1, &in, sizeof(in));
    Settle();
}

// Press and release go in together: the press starts a modal loop that reads the release.
void ClickAt(int x, int y)
{
    // SendInput inserts the events of one call in order, with no other input between them.
    INPUT in[2] = {MouseInput(x, y, MOUSEEVENTF_LEFTDOWN), MouseInput(x, y, MOUSEEVENTF_LEFTUP)};
    ::SendInput(2, in, sizeof(INPUT));
    Settle();
}

// Pumps until the condition holds, for at most about two seconds.
template <class F>
bool PumpUntil(F condition)
{
    // The condition is tested before each round, so one that already holds costs no pumping. It is
    // tested once more after the last round to give the result.
    for (int i = 0; i < 200 && !condition(); ++i) {
        Settle();
        ::Sleep(10);
    }
    return condition();
}

// Uses a real child window inside the site, since these tests move the actual pointer. The three
// buttons have ids 101 to 103.
struct MouseTracking : ::testing::Test {
    bartest::Site site;
    TestBar* bar = new TestBar();
    // Starts as the client corner (0, 0) and is turned into screen coordinates in SetUp. The tests
    // add offsets to it to aim at a button.
    POINT origin{0, 0};
    void SetUp() override
    {
        bar->SetPosition(utkBarTop);
        ASSERT_TRUE(bar->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)), L"bar",
                                  WS_CHILD | WS_VISIBLE, 10, 10, 200, 30, site.m_window, nullptr));
        bar->AddButtons({L"&Open", L"&Play", L"&Stop"}, 101);
        ::SetForegroundWindow(site.m_window);
        ::SetActiveWindow(site.m_window);
        Settle();
        ::ClientToScreen(bar->GetSafeHwnd(), &origin);
    }
    void TearDown() override
    {
        // Parks the pointer near the screen corner while the bar still exists, so that each test
        // leaves it in the same place.
        MouseTo(5, 5);
        bar->DestroyWindow();
        bar->InternalRelease();
        Settle();
    }
};

} // namespace

TEST_F(MouseTracking, MovesHotTrackAndLeavingClears)
{
    MouseTo(origin.x + 60, origin.y + 10);
    ASSERT_TRUE(PumpUntil([&] { return bar->GetSelectedIndex() == 1; }));
    EXPECT_EQ(bar->GetControl(1)->GetSelected(), 1) << "hot by the mouse";
    EXPECT_EQ(bar->GetKeyboardSelection(), utkSelectMouse);
    MouseTo(origin.x + 20, origin.y + 10);
    EXPECT_TRUE(PumpUntil([&] { return bar->GetSelectedIndex() == 0; }));
    // An offset of 150 is well below the bar, which is 30 pixels high.
    MouseTo(origin.x + 20, origin.y + 150);
    EXPECT_TRUE(PumpUntil([&] { return bar->GetSelectedIndex() == -1; })) << "the mouse left the bar";
}

TEST_F(MouseTracking, ClickExecutesOnce)
{
    MouseTo(origin.x + 100, origin.y + 10);
    ClickAt(origin.x + 100, origin.y + 10);
    ASSERT_TRUE(PumpUntil([&] { return !site.m_commands.empty(); }));
    // The wait above ends at the first command. Pumping on gives a second, unwanted one time to be
    // recorded before the count is checked.
    Settle();
    ASSERT_EQ(site.m_commands.size(), 1u);
    EXPECT_EQ(site.m_commands[0], 103);
}

TEST_F(MouseTracking, TrackLockedBarsDoNotHotTrack)
{
    GetThreadMouseManager()->LockTracking();
    MouseTo(origin.x + 60, origin.y + 10);
    Settle();
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    GetThreadMouseManager()->UnlockTracking();
    // The exemption is set while tracking is unlocked, and the lock is then taken again, so the
    // second move runs under the same lock as the first.
    bar->SetTrackLockExempt(TRUE);
    GetThreadMouseManager()->LockTracking();
    // The target differs slightly from the earlier one because the pointer has to really move to
    // produce a new mouse message. Both points lie on control 1.
    MouseTo(origin.x + 65, origin.y + 12);
    EXPECT_TRUE(PumpUntil([&] { return bar->GetSelectedIndex() == 1; })) << "an exempt bar still does";
    // The mouse manager belongs to the thread, so a lock left behind would carry over into later
    // tests.
    GetThreadMouseManager()->UnlockTracking();
}

TEST_F(Tracking, CtrlTabMovesTrackingToTheNextBarAndTabAloneMovesTheHotControl)
{
    Make(utkBarTop, utkBarTypeNormal, FALSE);
    CUTKCommandBars* owner = new CUTKCommandBars();
    TestBar* second = new TestBar();
    second->SetPosition(utkBarTop);
    ASSERT_TRUE(bartest::CreateBarWindow(second, site.m_window, CRect(100, 220, 300, 250)));
    second->AddButtons({L"&Back", L"&Next"}, 301);
    Activate();
    bar->SetCommandBars(owner);
    second->SetCommandBars(owner);
    // Only the first bar is added for now, which sets up the case where Ctrl+Tab has no other bar
    // to go to. The second bar joins further down.
    owner->Add(bar);
    ASSERT_TRUE(bar->SetTrackingMode(1, TRUE, TRUE));
    Press(VK_TAB);
    EXPECT_EQ(bar->GetSelectedIndex(), 1) << "Tab alone: the next control";
    // With a single bar Ctrl+Tab falls back to the next control.
    KeyEvent(VK_CONTROL, false);
    // Tab moved the selection from 0 to 1, and this one moves it from 1 to 2 although Ctrl is
    // held.
    Press(VK_TAB);
    KeyEvent(VK_CONTROL, true);
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
    owner->Add(second);
    KeyEvent(VK_CONTROL, false);
    Press(VK_TAB);
    KeyEvent(VK_CONTROL, true);
    // With two bars in the list, the first leaves tracking and the second enters in mode 1 with
    // its first control hot.
    EXPECT_EQ(bar->GetTrackingMode(), 0);
    EXPECT_EQ(second->GetTrackingMode(), 1);
    EXPECT_EQ(second->GetSelectedIndex(), 0);
    // TearDown looks after the fixture's bar only, so the second bar is taken out of tracking
    // here. The list is emptied and the bar detached before the owner is released.
    second->SetTrackingMode(0, TRUE, FALSE);
    owner->RemoveAll();
    bar->SetCommandBars(nullptr);
    second->DestroyWindow();
    second->InternalRelease();
    owner->InternalRelease();
}
