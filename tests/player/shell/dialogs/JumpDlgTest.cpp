// The jump-to-time dialog in process with real keys and clicks: a typed time comes back and is
// remembered first ("1:30,25" as "1:30.25", its equal "90.25" gone), the fields follow the
// typed text and write it back from their spins, a text that is no time keeps OK disabled and
// the fields unchanged, "Current" twice leaves one item (kept even when cancelled), 60 stored
// items show 50, and view-only returns -1 even through its OK button.
#include "player/core/settings/Sett.h"
#include "player/shell/dialogs/JumpDlg.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/dialogs/JumpDlgTestKeys.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using shelltest::Press;
using jumptest::Retype;

constexpr wchar_t kTitle[] = L"Jump to time";

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

std::wstring Item(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }

// What the driver saw of the dialog before it ended.
struct Seen {
    std::wstring combo;
    std::vector<std::wstring> fields;
    bool okEnabled = false;
    std::wstring okText;
    int count = -1;
    bool comboEnabled = true;
    bool fieldsEnabled = true;
    bool spinsEnabled = true;
};

Seen Look(HWND dialog)
{
    Seen seen;
    seen.combo = Item(dialog, IDC_JUMP_COMBO);
    for (int id : {1337, 1338, 1339, 1343}) {
        seen.fields.push_back(Item(dialog, id));
    }
    seen.okEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
    seen.okText = Item(dialog, IDOK);
    seen.count = static_cast<int>(
        ::SendDlgItemMessageW(dialog, IDC_JUMP_COMBO, CB_GETCOUNT, 0, 0));
    seen.comboEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_JUMP_COMBO)) != FALSE;
    for (int id : {1337, 1338, 1339, 1343}) {
        seen.fieldsEnabled = seen.fieldsEnabled && ::IsWindowEnabled(::GetDlgItem(dialog, id));
    }
    for (int id : {1340, 1341, 1342, 1344}) {
        seen.spinsEnabled = seen.spinsEnabled && ::IsWindowEnabled(::GetDlgItem(dialog, id));
    }
    return seen;
}

class JumpDialog : public testing::Test {
protected:
    void SetUp() override { AppSettings().Item(SETT_JumpTimes).SetStringValue(L""); }

    static void Store(const wchar_t* list)
    {
        AppSettings().Item(SETT_JumpTimes).SetStringValue(list);
    }
    static std::wstring Stored() { return AppSettings().Item(SETT_JumpTimes).GetStringValue(); }

    // Runs JumpTime::Ask while `drive` acts on the dialog with real input.
    static int RunDialog(BOOL viewOnly, const std::function<void(HWND)>& drive)
    {
        JumpTime dialog;
        return static_cast<int>(shelltest::RunModal(
            kTitle, [&] { return INT_PTR{dialog.Ask(viewOnly)}; }, drive));
    }
};

void WaitClosed()
{
    shelltest::WaitGone(kTitle, 3000);
}

TEST_F(JumpDialog, TypedTimeComesBackAndIsRememberedFirstInPlaceOfItsEqual)
{
    Store(L"90.25,0:05");
    Seen start;
    Seen typed;
    const int ms = RunDialog(FALSE, [&](HWND dialog) {
        start = Look(dialog);
        Retype(L"1:30,25");
        typed = Look(dialog);
        RECT rc{};
        ::GetWindowRect(dialog, &rc);
        shelltest::Shot(L"shell-jump-dialog.bmp", rc);
        Press(VK_RETURN);
        WaitClosed();
    });
    // The first item is selected and the fields follow it.
    EXPECT_EQ(start.combo, L"90.25");
    EXPECT_EQ(start.fields, (std::vector<std::wstring>{L"00", L"01", L"30", L"250"}));
    EXPECT_EQ(start.okText, L"Jump");
    EXPECT_EQ(start.count, 2);
    EXPECT_EQ(typed.combo, L"1:30,25") << "the typed text stays as typed";
    EXPECT_EQ(typed.fields, (std::vector<std::wstring>{L"00", L"01", L"30", L"250"}));
    EXPECT_TRUE(typed.okEnabled);
    EXPECT_EQ(ms, 90250);
    EXPECT_EQ(Stored(), L"1:30.25,0:05");
}

TEST_F(JumpDialog, FieldsFollowTypingAndWriteTheComboFromTheirSpins)
{
    Store(L"0:05");
    Seen afterTyping;
    Seen afterSpin;
    const int ms = RunDialog(FALSE, [&](HWND dialog) {
        Retype(L"2:03:04.5");
        afterTyping = Look(dialog);
        // The seconds spin's upper half, clicked twice.
        RECT spin{};
        ::GetWindowRect(::GetDlgItem(dialog, IDC_JUMP_SPIN_SECONDS), &spin);
        const POINT up{(spin.left + spin.right) / 2, spin.top + (spin.bottom - spin.top) / 4};
        for (int i = 0; i < 2; ++i) {
            shelltest::Click(up);
            ::Sleep(300);
        }
        afterSpin = Look(dialog);
        Press(VK_RETURN);
        WaitClosed();
    });
    EXPECT_EQ(afterTyping.combo, L"2:03:04.5");
    EXPECT_EQ(afterTyping.fields, (std::vector<std::wstring>{L"02", L"03", L"04", L"500"}));
    EXPECT_EQ(afterSpin.fields[2], L"6");
    EXPECT_EQ(afterSpin.combo, L"2:03:06.5") << "the fields write the shortest text";
    EXPECT_EQ(ms, (2 * 3600 + 3 * 60 + 6) * 1000 + 500);
    EXPECT_EQ(Stored(), L"2:03:06.5,0:05");
}

TEST_F(JumpDialog, TextThatIsNoTimeKeepsOkDisabledAndTheFieldsAsTheyWere)
{
    Store(L"0:05");
    Seen bad;
    Seen tooLong;
    bool openAfterEnter = false;
    const int ms = RunDialog(FALSE, [&](HWND dialog) {
        Retype(L"1:60");
        bad = Look(dialog);
        Retype(L"1234567890");
        tooLong = Look(dialog);
        Press(VK_RETURN);
        ::Sleep(500);
        openAfterEnter = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        Press(VK_ESCAPE);
        WaitClosed();
    });
    // The fields keep what the last time typed gave: "1:6" before "1:60".
    EXPECT_FALSE(bad.okEnabled);
    EXPECT_EQ(bad.combo, L"1:60");
    EXPECT_EQ(bad.fields, (std::vector<std::wstring>{L"00", L"01", L"06", L"0"}));
    // Ten digits overflow nothing: no time from the seventh digit on ("123456" is 34:17:36).
    EXPECT_FALSE(tooLong.okEnabled);
    EXPECT_EQ(tooLong.combo, L"1234567890");
    EXPECT_EQ(tooLong.fields, (std::vector<std::wstring>{L"34", L"17", L"36", L"0"}));
    EXPECT_TRUE(openAfterEnter) << "Enter on a disabled Jump ends nothing";
    EXPECT_EQ(ms, -1);
    EXPECT_EQ(Stored(), L"0:05") << "a cancelled dialog changes no list";
}

TEST_F(JumpDialog, CurrentTwiceLeavesOneItemKeptEvenWhenCancelled)
{
    Store(L"0:05,1:00");
    Seen after;
    const int ms = RunDialog(FALSE, [&](HWND dialog) {
        RECT button{};
        ::GetWindowRect(::GetDlgItem(dialog, IDC_JUMP_CURRENT), &button);
        const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        shelltest::Click(centre);
        ::Sleep(::GetDoubleClickTime() + 200);
        shelltest::Click(centre);
        ::Sleep(300);
        after = Look(dialog);
        Press(VK_ESCAPE);
        WaitClosed();
    });
    // Nothing is open, so the position is 0.
    EXPECT_EQ(after.combo, L"0.000");
    EXPECT_EQ(after.count, 3);
    EXPECT_EQ(ms, -1);
    EXPECT_EQ(Stored(), L"0.000,0:05,1:00");
}

TEST_F(JumpDialog, SixtyStoredItemsShowFiftyAndAnEmptyListShowsThePosition)
{
    std::wstring sixty;
    for (int i = 1; i <= 60; ++i) {
        sixty += (i > 1 ? L"," : L"") + std::to_wstring(i);
    }
    Store(sixty.c_str());
    Seen full;
    RunDialog(FALSE, [&](HWND dialog) {
        full = Look(dialog);
        Press(VK_ESCAPE);
        WaitClosed();
    });
    EXPECT_EQ(full.count, 50);
    EXPECT_EQ(full.combo, L"1");

    Store(L"bad,worse");
    Seen empty;
    RunDialog(FALSE, [&](HWND dialog) {
        empty = Look(dialog);
        Press(VK_ESCAPE);
        WaitClosed();
    });
    EXPECT_EQ(empty.count, 1);
    EXPECT_EQ(empty.combo, L"0.000");
    EXPECT_TRUE(empty.okEnabled);
}

// The position an empty list offers joins the list only when it is the time jumped to.
TEST_F(JumpDialog, OfferedPositionIsStoredOnlyWhenItIsTheTimeJumpedTo)
{
    const struct {
        const wchar_t* typed;  // null: the offered position as it is
        int ms;
        const wchar_t* stored;
    } cases[] = {
        {L"12.5", 12500, L"12.5"},
        {nullptr, 0, L"0.000"},
        {L"0", 0, L"0"},
    };
    for (const auto& c : cases) {
        Store(L"");
        const int ms = RunDialog(FALSE, [&](HWND) {
            if (c.typed != nullptr) {
                Retype(c.typed);
            }
            Press(VK_RETURN);
            WaitClosed();
        });
        EXPECT_EQ(ms, c.ms);
        EXPECT_EQ(Stored(), c.stored) << (c.typed ? std::string(c.typed, c.typed + std::wcslen(c.typed)) : "offered");
    }
}

TEST_F(JumpDialog, ViewOnlyShowsTheTimeAndGivesMinusOneThroughItsOkButton)
{
    Store(L"1:30.25,0:05");
    Seen seen;
    const int ms = RunDialog(TRUE, [&](HWND dialog) {
        seen = Look(dialog);
        RECT ok{};
        ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok);
        shelltest::Click({(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
        WaitClosed();
    });
    EXPECT_EQ(seen.okText, L"OK");
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_FALSE(seen.comboEnabled);
    EXPECT_FALSE(seen.fieldsEnabled);
    EXPECT_FALSE(seen.spinsEnabled);
    EXPECT_EQ(seen.combo, L"1:30.25");
    EXPECT_EQ(seen.fields, (std::vector<std::wstring>{L"00", L"01", L"30", L"250"}));
    EXPECT_EQ(ms, -1);
    EXPECT_EQ(Stored(), L"1:30.25,0:05");
}

}  // namespace
