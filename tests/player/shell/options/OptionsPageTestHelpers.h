// Helpers of the playback and networking pages' program tests: the settings dialog opened by the
// Options menu, a page found by its controls, real clicks and keys, the focus and the texts of
// controls in the player's process, and a guard that cancels a dialog a failed test left open.
#pragma once

#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace pagetest {

constexpr DWORD kWaitMs = 10000;

using shelltest::ClickOn;
using shelltest::CloseBy;
using shelltest::DialogGuard;
using shelltest::Enabled;
using shelltest::OpenSettings;

inline std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

inline bool Checked(HWND button)
{
    return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

using playertest::FocusIn;

// The items of a combo box in another process (their texts are carried across).
inline std::vector<std::wstring> ComboTexts(HWND combo)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        if (::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 511) {
            ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
        }
        texts.push_back(text);
    }
    return texts;
}

inline int ComboSelection(HWND combo)
{
    return static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// Chooses a combo entry as a user does: the list dropped by a click, Home, Down to the entry,
// Enter.
inline void ChooseComboEntry(HWND combo, int index)
{
    ClickOn(combo);
    shelltest::Press(VK_HOME);
    for (int i = 0; i < index; ++i) {
        shelltest::Press(VK_DOWN);
    }
    shelltest::Press(VK_RETURN);
    ::Sleep(300);
}

// The text of a list-view cell in another process: the item record and its text buffer live in
// memory allocated there, since the system carries no pointers of these messages across.
inline std::wstring ListViewCell(HWND list, int row, int column)
{
    constexpr int kChars = 260;
    playertest::RemoteMemory memory(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(memory.At(sizeof(LVITEMW)));
    item.cchTextMax = kChars;
    wchar_t text[kChars] = {};
    if (!memory.Write(&item, sizeof item) || !memory.Write(text, sizeof text, sizeof item)) {
        return L"<no memory>";
    }
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(memory.At(0)));
    memory.Read(text, sizeof text, sizeof item);
    text[kChars - 1] = 0;
    return text;
}

inline int ListViewSelection(HWND list)
{
    return static_cast<int>(
        ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Types text into the focused control as real keyboard input (each character as typed).
inline void TypeText(const std::wstring& text)
{
    for (wchar_t c : text) {
        INPUT input[2] = {};
        for (INPUT& i : input) {
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof(INPUT));
        ::Sleep(20);
    }
    ::Sleep(200);
}

// Replaces an edit field's text by real input: a click into it, End, Shift+Home to select the
// old text, then the new text over it.
inline void ReplaceText(HWND edit, const std::wstring& text)
{
    ClickOn(edit);
    shelltest::Press(VK_END);
    shelltest::Press(VK_HOME, {VK_SHIFT});
    ::Sleep(100);
    TypeText(text);
}

struct OwnedDialogSearch {
    DWORD pid;
    HWND exclude;
    int controlId;
    HWND found;
};

inline BOOL CALLBACK MatchOwnedDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedDialogSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && window != search->exclude && ::IsWindowVisible(window) &&
        ::GetDlgItem(window, search->controlId) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of the dialog's process, other than the dialog, holding a control
// with that id (a dialog the page opened).
inline HWND WaitDialogWith(HWND dialog, int controlId, DWORD ms = kWaitMs)
{
    OwnedDialogSearch search{0, dialog, controlId, nullptr};
    ::GetWindowThreadProcessId(dialog, &search.pid);
    shelltest::WaitFor(
        [&] {
            search.found = nullptr;
            ::EnumWindows(MatchOwnedDialog, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        ms);
    return search.found;
}

// Selects a page by the keyboard in the tree: a click into the tree's empty lower part, Home,
// then Down to the page. (The menu's mnemonic may reach the tree as a typed letter and select
// the page it starts, so a test does not rely on the stored page.)
inline void ChoosePage(HWND dialog, int index)
{
    HWND tree = ::GetDlgItem(dialog, 1821);
    RECT r{};
    ::GetWindowRect(tree, &r);
    shelltest::Click({(r.left + r.right) / 2, r.bottom - 10});
    ::Sleep(300);
    shelltest::Press(VK_HOME);
    for (int i = 0; i < index; ++i) {
        shelltest::Press(VK_DOWN);
    }
    ::Sleep(400);
}

// The page of the dialog that holds a control with that id.
inline HWND PageWithControl(HWND dialog, int controlId)
{
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, controlId) != nullptr) {
            return child;
        }
    }
    return nullptr;
}

inline void ShotOf(HWND window, const wchar_t* name)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    shelltest::Shot(name, r);
}

}  // namespace pagetest
