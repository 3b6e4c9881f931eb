// A combo box whose list drop-down is a stand-in (FakeComboPopup in ControlSiteDoubles.h), with
// no command bar linked: what the combo asks of its list as a user sees it. The items and the
// selection are the list's, the combo's text follows the selection, keys of the focused combo
// move in the list, an unconfirmed choice is rolled back, and typed text finds its item.
#include "tests/toolkit/controls/ControlSiteDoubles.h"
#include "tests/toolkit/controls/ControlTestSite.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/ControlTextEntry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvane::test::ControlTestSite;
using orvane::test::FakeComboList;
using orvane::test::FakeControlServices;
using orvane::test::FakeControlSite;
using orvane::test::Joined;

std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i) {
        narrow += static_cast<char>(text[i]);
    }
    return narrow;
}

constexpr int kComboId = 300;

// A combo box on a stand-in bar whose owner window records the notifications, its drop-down the
// stand-in list; the items "Apple", "Banana", "Cherry" added through the combo.
struct ComboOnStandIns {
    ComboOnStandIns()
    {
        services.textFieldBars.comboList = &list;
        bar.ownerSite = owner.Wnd();
        combo = dynamic_cast<CUTKControlComboBox*>(bar.Controls()->Add(utkControlComboBox,
                                                                       kComboId));
        if (combo != nullptr) {
            for (const wchar_t* item : {L"Apple", L"Banana", L"Cherry"}) {
                combo->AddString(item);
            }
        }
        list.popup.calls.clear();
    }

    // The notification codes the owner window received, in order.
    std::vector<int> Notified() const
    {
        std::vector<int> codes;
        for (const ControlTestSite::Notification& n : owner.received) {
            codes.push_back(n.code);
        }
        return codes;
    }

    // Declared in the order they must outlive each other: the bar goes first, taking the combo,
    // which lets go of its list.
    FakeControlServices services;
    ControlTestSite owner;
    FakeComboList list;
    FakeControlSite bar;
    CUTKControlComboBox* combo = nullptr;
};

TEST(ComboOnStandInPopup, TheItemsAreTheListsAndTheListCallsBackItsCombo)
{
    ComboOnStandIns h;
    ASSERT_NE(nullptr, h.combo);
    EXPECT_EQ(h.combo, h.list.popup.owner) << "the list made for it calls it back";
    EXPECT_FALSE(h.list.itemIcons);
    EXPECT_EQ(&h.list.popup, h.combo->GetComboPopupSite());
    ASSERT_EQ(3u, h.list.popup.items.size());
    EXPECT_EQ("Banana", Narrow(h.list.popup.items[1]));
    EXPECT_EQ(3, h.combo->GetCount());

    h.list.popup.items.emplace_back(L"Damson");
    EXPECT_EQ(4, h.combo->GetCount()) << "the count is the list's";
    h.combo->ResetContent();
    EXPECT_EQ("ResetContent", Joined(h.list.popup.calls));
    EXPECT_EQ(0, h.combo->GetCount());

    // Gone, the combo is no longer the list's to call back.
    h.bar.Controls()->Remove(h.combo);
    EXPECT_EQ(nullptr, h.list.popup.owner);
}

TEST(ComboOnStandInPopup, AComboWithItemIconsAsksForAListWithThem)
{
    FakeControlServices services;
    FakeComboList list;
    services.textFieldBars.comboList = &list;
    auto* combo = new CUTKControlComboBox(TRUE);
    EXPECT_TRUE(list.itemIcons);
    EXPECT_EQ(combo, list.popup.owner);
    combo->InternalRelease();
    EXPECT_EQ(nullptr, list.popup.owner);
}

TEST(ComboOnStandInPopup, TheSelectionIsTheListsAndTheTextFollowsIt)
{
    ComboOnStandIns h;
    ASSERT_NE(nullptr, h.combo);
    EXPECT_EQ(-1, h.combo->GetCurSel());

    h.combo->SetCurSel(1);
    EXPECT_EQ("SetCurSel 1", Joined(h.list.popup.calls));
    EXPECT_EQ(1, h.list.popup.selection);
    EXPECT_EQ("Banana", Narrow(h.combo->GetEditText())) << "the text of the list's selection";
    EXPECT_EQ("Banana", Narrow(h.combo->GetText()));
    EXPECT_EQ(std::vector<int>{kUtkNotifyComboSelChange}, h.Notified());

    // The list moved on its own (a click in it): the combo reads its selection from the list.
    h.list.popup.selection = 2;
    EXPECT_EQ(2, h.combo->GetCurSel());
    EXPECT_EQ("Cherry", Narrow(h.combo->GetListText()));

    h.combo->SetCurSel(-1);
    EXPECT_EQ(-1, h.list.popup.selection);
    EXPECT_EQ("", Narrow(h.combo->GetEditText())) << "no selection, no text";
}

// Keys of a focused combo without an edit window: where each goes.
struct KeyCase {
    const char* name;
    UINT key;
    BOOL answer;
    const char* listCalls;  // what the list was handed
    int selection;          // the list's selection after, from "Apple" selected
    const char* text;       // what the combo shows after
};

TEST(ComboOnStandInPopup, KeysOfTheFocusedComboMoveInTheList)
{
    const KeyCase cases[] = {
        {"down", VK_DOWN, ControlTextEntry::kKeyHandled, "key 40", 1, "Banana"},
        {"end", VK_END, ControlTextEntry::kKeyHandled, "key 35", 2, "Cherry"},
        {"up at the top", VK_UP, ControlTextEntry::kKeyHandled, "key 38", 0, "Apple"},
        {"a letter", 'C', ControlTextEntry::kKeyHandled, "key 67", 0, "Apple"},
        {"tab", VK_TAB, ControlTextEntry::kKeyNotHandled, "", 0, "Apple"},
        {"return", VK_RETURN, ControlTextEntry::kKeyNotHandled, "", 0, "Apple"},
        {"F4 opens the drop-down", VK_F4, ControlTextEntry::kKeyHandled, "", 0, "Apple"},
    };
    for (const KeyCase& c : cases) {
        ComboOnStandIns h;
        ASSERT_NE(nullptr, h.combo);
        h.combo->SetCurSel(0);
        h.combo->SetFocused(TRUE);
        h.list.popup.calls.clear();
        EXPECT_EQ(c.answer, h.combo->OnHookKeyDown(c.key, 0)) << c.name;
        EXPECT_EQ(std::string(c.listCalls), Joined(h.list.popup.calls)) << c.name;
        EXPECT_EQ(c.selection, h.combo->GetCurSel()) << c.name;
        EXPECT_EQ(std::string(c.text), Narrow(h.combo->GetText())) << c.name;
    }
    // Not focused, the combo keeps its keys to itself.
    ComboOnStandIns h;
    ASSERT_NE(nullptr, h.combo);
    EXPECT_EQ(ControlTextEntry::kKeyNotHandled, h.combo->OnHookKeyDown(VK_DOWN, 0));
    EXPECT_EQ("", Joined(h.list.popup.calls));
}

TEST(ComboOnStandInPopup, TheWheelOverTheFocusedComboMovesInTheList)
{
    ComboOnStandIns h;
    ASSERT_NE(nullptr, h.combo);
    h.combo->SetCurSel(1);
    EXPECT_FALSE(h.combo->OnHookMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0))) << "not focused";
    h.combo->SetFocused(TRUE);
    h.list.popup.calls.clear();
    EXPECT_TRUE(h.combo->OnHookMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0)));
    EXPECT_EQ("Cherry", Narrow(h.combo->GetText()));
    EXPECT_TRUE(h.combo->OnHookMouseWheel(0, WHEEL_DELTA, CPoint(0, 0)));
    EXPECT_EQ("Banana", Narrow(h.combo->GetText()));
    EXPECT_EQ("key 40, key 38", Joined(h.list.popup.calls)) << "towards the user is down";
}

// A choice moved in the list with the keys, then the combo left.
struct LeaveCase {
    const char* name;
    bool execute;  // Enter: the choice confirmed first
    bool escape;   // left by Escape, else by the focus moving away
    int selection;
    const char* text;
    int lastNotified;
};

TEST(ComboOnStandInPopup, AnUnconfirmedChoiceIsRolledBackWhenTheComboIsLeft)
{
    const LeaveCase cases[] = {
        {"focus moves away", false, false, 0, "Apple", kUtkNotifyComboKillFocus},
        {"escape", false, true, 0, "Apple", kUtkNotifyComboKillFocus},
        {"confirmed, then focus moves away", true, false, 2, "Cherry",
         kUtkNotifyComboKillFocus},
    };
    for (const LeaveCase& c : cases) {
        ComboOnStandIns h;
        ASSERT_NE(nullptr, h.combo);
        h.combo->SetCurSel(0);
        h.combo->SetFocused(TRUE);
        (void)h.combo->OnHookKeyDown(VK_DOWN, 0);
        (void)h.combo->OnHookKeyDown(VK_DOWN, 0);
        ASSERT_EQ(2, h.list.popup.selection) << c.name;
        if (c.execute) {
            h.combo->OnExecute();
        }
        h.owner.received.clear();
        if (c.escape) {
            (void)h.combo->OnHookKeyDown(VK_ESCAPE, 0);
        } else {
            h.combo->SetFocused(FALSE);
        }
        EXPECT_FALSE(h.combo->IsFocused()) << c.name;
        EXPECT_EQ(c.selection, h.list.popup.selection) << c.name << ": the list's selection";
        EXPECT_EQ(std::string(c.text), Narrow(h.combo->GetText())) << c.name;
        ASSERT_FALSE(h.Notified().empty()) << c.name;
        EXPECT_EQ(c.lastNotified, h.Notified().back()) << c.name;
    }
}

// An editable combo with its edit window in a real bar window: the list follows the text.
struct EditableCombo : ComboOnStandIns {
    EditableCombo()
    {
        bar.siteWnd = barWindow.Wnd();
        if (combo != nullptr) {
            combo->SetDropDown(TRUE);
            combo->SetRect(CRect(0, 0, 120, 22));
        }
        list.popup.calls.clear();
    }
    ~EditableCombo() { bar.Controls()->RemoveAll(); }

    ControlTestSite barWindow;
};

struct SyncCase {
    const char* text;
    const char* listCalls;
    int selection;
    int top;
};

TEST(ComboOnStandInPopup, TheListFollowsTheEditText)
{
    const SyncCase cases[] = {
        // The item the text names is chosen; the case of the letters does not matter.
        {"Banana", "SetCurSel 1", 1, 0},
        {"cherry", "SetCurSel 2", 2, 0},
        // The first item the text starts is brought to the top, nothing chosen.
        {"Ch", "SetTopIndex 2, SetCurSel 2, SetCurSel -1", -1, 2},
        // No item: nothing chosen, the list where it was.
        {"Kiwi", "SetCurSel -1", -1, 0},
    };
    for (const SyncCase& c : cases) {
        EditableCombo h;
        ASSERT_NE(nullptr, h.combo);
        ASSERT_NE(nullptr, h.combo->GetEditHwnd()) << "the edit window is in the bar window";
        h.combo->SetEditText(CString(c.text));
        h.list.popup.calls.clear();
        h.combo->SyncListWithText();
        EXPECT_EQ(std::string(c.listCalls), Joined(h.list.popup.calls)) << c.text;
        EXPECT_EQ(c.selection, h.list.popup.selection) << c.text;
        EXPECT_EQ(c.top, h.list.popup.top) << c.text;
    }
}

TEST(ComboOnStandInPopup, TypedTextIsCompletedFromTheList)
{
    struct Case {
        const char* typed;
        const char* text;  // in the field after
        DWORD selStart;    // the part the completion added is selected
        DWORD selEnd;
        int selection;
    };
    const Case cases[] = {
        {"ba", "Banana", 2, 6, 1},
        {"Cherry", "Cherry", 6, 6, 2},
        {"Kiwi", "Kiwi", 4, 4, -1},
    };
    for (const Case& c : cases) {
        EditableCombo h;
        ASSERT_NE(nullptr, h.combo);
        HWND edit = h.combo->GetEditHwnd();
        ASSERT_NE(nullptr, edit);
        h.combo->SetAutoComplete(TRUE);
        // What the user typed, the caret after it, and the window's change passed on as the bar
        // passes it.
        h.combo->SetEditText(CString(c.typed));
        const int end = static_cast<int>(std::string(c.typed).size());
        ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
        h.owner.received.clear();
        h.combo->OnEditChanged();

        EXPECT_EQ(std::string(c.text), Narrow(h.combo->GetEditText())) << c.typed;
        DWORD selStart = 0;
        DWORD selEnd = 0;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                       reinterpret_cast<LPARAM>(&selEnd));
        EXPECT_EQ(c.selStart, selStart) << c.typed;
        EXPECT_EQ(c.selEnd, selEnd) << c.typed;
        EXPECT_EQ(c.selection, h.list.popup.selection) << c.typed;
        EXPECT_EQ(std::vector<int>{kUtkNotifyComboEditChange}, h.Notified()) << c.typed;
    }
}

}  // namespace
