// Helpers of the key pages' program tests: the settings dialog opened by the Options menu, its
// page, real clicks on its controls, list-view rows read from the player's process (a list view
// does not carry its texts across processes, so they go through memory allocated there), the
// conflict questions answered by clicking their buttons, and the hot-key holder program.
#pragma once

#include "tests/player/shell/HotKeyHolder.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace keystest {

constexpr DWORD kWaitMs = 10000;

using playertest::RemoteMemory;
using shelltest::Centre;
using shelltest::ClickOn;
using shelltest::DialogGuard;
using shelltest::Enabled;
using shelltest::OpenSettings;

// WM_GETTEXT, which is carried across processes (GetWindowText would give only the caption the
// system keeps, empty for an edit control of another process).
inline std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// The program's environment: real message boxes (program tests otherwise have them answered OK
// without a window).
inline std::vector<std::wstring> Environment()
{
    return {L"ORVANE_MSGBOX_ANSWER="};
}

struct Row {
    std::vector<std::wstring> columns;
    LPARAM data = 0;
    bool selected = false;
};

// Every row of a report list view in another process: its column texts, data and selection.
inline std::vector<Row> ListRows(HWND list, int columns)
{
    std::vector<Row> rows;
    constexpr size_t kTextChars = 260;
    RemoteMemory memory(list, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        Row row;
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.mask = LVIF_TEXT | (c == 0 ? LVIF_PARAM | LVIF_STATE : 0);
            item.iItem = i;
            item.iSubItem = c;
            item.stateMask = LVIS_SELECTED;
            item.pszText = reinterpret_cast<wchar_t*>(memory.At(sizeof(LVITEMW)));
            item.cchTextMax = kTextChars;
            const wchar_t empty = 0;
            memory.Write(&empty, sizeof empty, sizeof(LVITEMW));
            memory.Write(&item, sizeof item);
            ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory.At(0)));
            wchar_t text[kTextChars] = {};
            memory.Read(text, sizeof text, sizeof(LVITEMW));
            text[kTextChars - 1] = 0;
            row.columns.push_back(text);
            if (c == 0) {
                LVITEMW back{};
                memory.Read(&back, sizeof back);
                row.data = back.lParam;
                row.selected = (back.state & LVIS_SELECTED) != 0;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

inline int RowOf(const std::vector<Row>& rows, UINT command)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].data == static_cast<LPARAM>(command)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline int SelectedRow(const std::vector<Row>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].selected) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes the selection away from every row (there is no plain user gesture for that in a
// single-selection list whose rows fill it).
inline void ClearListSelection(HWND list)
{
    RemoteMemory memory(list, sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    memory.Write(&item, sizeof item);
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(memory.At(0)));
}

// Selects a row as a user would: scrolled into view, then a click on its label.
inline void SelectRow(HWND list, int index)
{
    ASSERT_GE(index, 0);
    ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
    RemoteMemory memory(list, sizeof(RECT));
    RECT rect{};
    rect.left = LVIR_LABEL;
    memory.Write(&rect, sizeof rect);
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(memory.At(0)));
    memory.Read(&rect, sizeof rect);
    POINT at{rect.left + 8, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(list, &at);
    shelltest::Click(at);
    ::Sleep(300);
}

// The texts of a list box in another process (list-box texts are carried across).
inline std::vector<std::wstring> ListBoxTexts(HWND listBox)
{
    std::vector<std::wstring> texts;
    const int count = static_cast<int>(::SendMessageW(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        ::SendMessageW(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// Types a combination into the focused hot-key field after a click into it.
inline void TypeKey(HWND hotKey, WORD vk, std::vector<WORD> modifiers)
{
    ClickOn(hotKey);
    shelltest::Press(vk, std::move(modifiers));
    ::Sleep(250);
}

// The page child of the dialog that holds a control with that id.
inline HWND PageWithControl(HWND dialog, int controlId, int markerId)
{
    HWND page = nullptr;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgItem(child, controlId) != nullptr && ::GetDlgItem(child, markerId) != nullptr) {
            page = child;
        }
    }
    return page;
}

// Shows a page by a click on its item in the dialog's tree.
inline void ClickTreeItem(HWND dialog, int index)
{
    HWND tree = ::GetDlgItem(dialog, 1821);
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < index && item != nullptr; ++i) {
        item = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    ASSERT_NE(item, nullptr) << "tree item " << index;
    RemoteMemory memory(tree, sizeof(RECT));
    // The item goes in where the rectangle comes back.
    RECT rect{};
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    std::memcpy(&rect, &item, sizeof item);
    memory.Write(&rect, sizeof rect);
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(memory.At(0)));
    memory.Read(&rect, sizeof rect);
    POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(tree, &at);
    shelltest::Click(at);
    ::Sleep(400);
}

// A key page of the settings dialog: its command list (id 1787) read with so many columns.
struct KeysPage {
    HWND dialog = nullptr;
    HWND page = nullptr;
    int columns = 2;

    HWND Item(int id) const { return ::GetDlgItem(page, id); }
    std::vector<Row> Rows() const { return ListRows(Item(1787), columns); }
    // A column of the command's row; "<no row>" when the command is not listed.
    std::wstring Column(UINT command, size_t column) const
    {
        const auto rows = Rows();
        const int row = RowOf(rows, command);
        return row >= 0 ? rows[static_cast<size_t>(row)].columns[column] : L"<no row>";
    }
    void Select(UINT command) const { SelectRow(Item(1787), RowOf(Rows(), command)); }
};

// Opens the settings dialog and finds the key page holding both controls; shows it by its tree
// item when the dialog came up on another page (the menu's "S" can reach the tree as a search
// for "Shortcuts", which then shows that page instead of the stored one).
inline void OpenKeysPage(shelltest::ProgramSession& s, KeysPage& p, int controlId, int markerId,
                         int treeIndex)
{
    p.dialog = OpenSettings(s);
    if (p.dialog != nullptr) {
        p.page = PageWithControl(p.dialog, controlId, markerId);
        if (p.page != nullptr && !::IsWindowVisible(p.page)) {
            ClickTreeItem(p.dialog, treeIndex);
        }
    }
}


struct BoxSearch {
    DWORD pid;
    HWND exclude;
    HWND found;
};

inline BOOL CALLBACK MatchBox(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<BoxSearch*>(param);
    wchar_t cls[16] = {};
    ::GetClassNameW(window, cls, 16);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && window != search->exclude && ::IsWindowVisible(window) &&
        lstrcmpW(cls, L"#32770") == 0 &&
        ::GetDlgItem(window, playertest::kBoxMessage) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A message box of the player's process other than the dialog.
inline HWND WaitMessageBox(HWND dialog, DWORD ms = kWaitMs)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(dialog, &pid);
    BoxSearch search{pid, dialog, nullptr};
    shelltest::WaitFor(
        [&] {
            search.found = nullptr;
            ::EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        ms);
    return search.found;
}

inline BOOL CALLBACK DescribeChild(HWND window, LPARAM param)
{
    auto* out = reinterpret_cast<std::wstring*>(param);
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    *out += L"  child " + std::to_wstring(::GetDlgCtrlID(window)) + L" " + cls + L" \"" +
            TextOf(window) + L"\"" + (::IsWindowVisible(window) ? L"" : L" (hidden)") + L"\n";
    return TRUE;
}

inline BOOL CALLBACK DescribeTop(HWND window, LPARAM param)
{
    auto* out = reinterpret_cast<std::wstring*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (!::IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t cls[32] = {};
    ::GetClassNameW(window, cls, 32);
    *out += L"top pid " + std::to_wstring(pid) + L" " + cls + L" \"" + TextOf(window) + L"\"\n";
    if (lstrcmpW(cls, L"#32770") == 0) {
        ::EnumChildWindows(window, DescribeChild, param);
    }
    return TRUE;
}

// The visible top-level windows with the children of dialogs, for failure messages.
inline std::string DescribeWindows()
{
    std::wstring out;
    ::EnumWindows(DescribeTop, reinterpret_cast<LPARAM>(&out));
    return std::string(out.begin(), out.end());
}

inline std::wstring BoxText(HWND box) { return playertest::BoxMessage(box); }

// Answers a message box by clicking the button of that answer; true when the box went away.
inline bool AnswerBox(HWND box, int answer)
{
    HWND target = playertest::BoxAnswerButton(box, answer);
    if (target == nullptr) {
        return false;
    }
    ::SetForegroundWindow(box);
    ::Sleep(150);
    ClickOn(target);
    return shelltest::WaitFor([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 5000);
}

using KeyHolder = shelltest::HotKeyHolder;

}  // namespace keystest
