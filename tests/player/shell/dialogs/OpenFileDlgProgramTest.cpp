// The open-file dialog in the program: Ctrl+O in QVP.exe, details view, the second column's
// header clicked twice by the real mouse, cancelled; the program stores "FileDlgParams" as the
// frame's rectangle followed by 28716,1,1 and, started again, opens the dialog alike.
#include "tests/player/shell/OpenDialogTestHelpers.h"

#include "tests/player/PlayerTestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace playertest;

namespace {

using namespace shelltest;

// Used twice: as the limit for the main window to appear after a start, and in CloseProgram as the
// limit for the process to end.
constexpr DWORD kStartMs = 30000;

// Presses the keys in the order given and releases them in reverse, all in one SendInput batch.
// {VK_CONTROL, 'O'} becomes Ctrl down, O down, O up, Ctrl up, so Ctrl is held around the whole O
// stroke.
void SendKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> input;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        input.push_back(down);
    }
    // end() lies past the last key, so the step back comes before the read; an empty list skips
    // the loop.
    for (auto it = keys.end(); it != keys.begin();) {
        --it;
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(up);
    }
    ::SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

// The program's open dialog: a top-level window of its process titled "Open".
HWND FindOpenDialog(DWORD processId)
{
    // Another process may own a window with the same title, so the search resumes after each
    // mismatch instead of stopping at the first hit.
    for (HWND window = ::FindWindowW(nullptr, L"Open"); window != nullptr;
         window = ::FindWindowExW(nullptr, window, nullptr, L"Open")) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == processId) {
            return window;
        }
    }
    return nullptr;
}

// Both handles stay null if no dialog came; a dialog with a null list means its file view was not
// found in time.
struct Opened {
    HWND dialog = nullptr;
    HWND list = nullptr;
};

// Ctrl+O on the main window; the dialog with its file list, or nulls.
Opened OpenWithKeys(DWORD processId, HWND main)
{
    Opened opened;
    ::SetForegroundWindow(main);
    // SendInput types into whichever window is in the foreground, so the keys wait until that is
    // the main window.
    WaitFor([&] { return ::GetForegroundWindow() == main; }, 3000);
    SendKeys({VK_CONTROL, 'O'});
    // The lambda assigns as it tests, so the handle that ends the wait is already in
    // opened.dialog.
    if (!WaitFor([&] { return (opened.dialog = FindOpenDialog(processId)) != nullptr; },
                 10000)) {
        return opened;
    }
    WaitFor([&] {
        HWND view = FindChildOfClass(opened.dialog, L"SHELLDLL_DefView");
        // The view can exist before its list does, so both are looked up afresh on each poll.
        opened.list = view != nullptr ? ::GetDlgItem(view, 1) : nullptr;
        return opened.list != nullptr;
    }, 10000);
    return opened;
}

bool IsDetails(HWND list)
{
    // The view type is a two-bit value, not a set of flags: LVS_LIST (3) contains the bit of
    // LVS_REPORT (1), hence the mask and the comparison of the whole value.
    return (::GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
}

// Gives left, right, top, bottom, the order of the stored text and not that of RECT. Coordinates
// print unsigned, so -10 reads 4294967286.
std::wstring NormalRectText(HWND dialog)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(dialog, &placement);
    const RECT& rc = placement.rcNormalPosition;
    // Four numbers of up to ten digits, three commas and the terminator need 44 characters.
    wchar_t text[64];
    std::swprintf(text, 64, L"%u,%u,%u,%u", static_cast<UINT>(rc.left),
                  static_cast<UINT>(rc.right), static_cast<UINT>(rc.top),
                  static_cast<UINT>(rc.bottom));
    return text;
}

void Cancel(HWND dialog, DWORD processId)
{
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return FindOpenDialog(processId) == nullptr; }, 5000);
}

void CloseProgram(const CHandle& process, HWND main)
{
    ::PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitPlayer(process, kStartMs), 0);
}

TEST(OpenDialogInTheProgram, DetailsAndSecondColumnDescendingKeptAcrossRuns)
{
    const PlayerRun run = PrepareRun(L"opendialog", Engine::Fake);
    // Filled by the first run and compared in the second, so it outlives both blocks.
    std::wstring rect;
    {
        CHandle process = StartPlayer(run, L"");
        ASSERT_TRUE(process);
        const DWORD pid = ::GetProcessId(process);
        HWND main = WaitMainWindow(pid, kStartMs);
        ASSERT_NE(main, nullptr);
        Opened opened = OpenWithKeys(pid, main);
        ASSERT_NE(opened.dialog, nullptr) << "Ctrl+O opened no dialog";
        ASSERT_NE(opened.list, nullptr);
        EXPECT_FALSE(IsDetails(opened.list)) << "nothing stored yet: the platform's view";
        ::SendMessageW(::GetParent(opened.list), WM_COMMAND, 28716, 0);
        ASSERT_TRUE(WaitFor([&] { return IsDetails(opened.list); }, 3000));
        ::SetWindowPos(opened.dialog, nullptr, 45, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::Sleep(300);
        // The second column's header: right of the first column's width.
        HWND header = reinterpret_cast<HWND>(::SendMessageW(opened.list, LVM_GETHEADER, 0, 0));
        ASSERT_NE(header, nullptr);
        RECT headerRect{};
        ::GetWindowRect(header, &headerRect);
        const int first = static_cast<int>(::SendMessageW(opened.list, LVM_GETCOLUMNWIDTH, 0, 0));
        // With the header's left edge at 100 and a first column 200 wide, x is 315: 15 pixels into
        // the second column, clear of the divider.
        const POINT second{headerRect.left + first + 15, (headerRect.top + headerRect.bottom) / 2};
        // The pause outlasts the double-click time, so the clicks count separately: the first
        // sorts ascending, the second descending.
        for (int i = 0; i < 2; ++i) {
            Click(second);
            ::Sleep(::GetDoubleClickTime() + 200);
        }
        // Read while the dialog still exists; after Cancel the handle no longer names a window.
        rect = NormalRectText(opened.dialog);
        Cancel(opened.dialog, pid);
        EXPECT_TRUE(WaitTrace(run, (L"FileDlgParams=[" + rect + L",28716,1,1]").c_str(), 5000))
            << "trace: " << std::string(rect.begin(), rect.end());
        CloseProgram(process, main);
    }
    {
        // The same run is started again, which is what lets the second process find what the first
        // one stored.
        CHandle process = StartPlayer(run, L"");
        ASSERT_TRUE(process);
        const DWORD pid = ::GetProcessId(process);
        HWND main = WaitMainWindow(pid, kStartMs);
        ASSERT_NE(main, nullptr);
        Opened opened = OpenWithKeys(pid, main);
        ASSERT_NE(opened.dialog, nullptr);
        ASSERT_NE(opened.list, nullptr);
        EXPECT_TRUE(WaitFor([&] { return IsDetails(opened.list); }, 3000));
        EXPECT_EQ(NormalRectText(opened.dialog), rect);
        Cancel(opened.dialog, pid);
        CloseProgram(process, main);
    }
}

}  // namespace
