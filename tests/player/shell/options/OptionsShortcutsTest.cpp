// The shortcuts page in the program, by real keys into its key field and real clicks: a new key
// assigned, a key of another command asked about (No keeps both rows, Yes moves the key and
// both rows change), a fourth key refused with the message naming three, a key removed, the
// defaults restored, Assign without a row and Remove without a key doing nothing; Apply makes
// the key run its command in the frame, Cancel leaves the table as it was.
#include "player/core/program/PlayerResource.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/options/OptionsKeysTestHelpers.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using keystest::AnswerBox;
using keystest::BoxText;
using keystest::ClickOn;
using keystest::DialogGuard;
using keystest::Enabled;
using keystest::ListBoxTexts;
using keystest::ListRows;
using keystest::RowOf;
using keystest::TextOf;
using keystest::TypeKey;
using shelltest::CountOf;
using shelltest::ProgramSession;

constexpr int kCommandList = 1787;
constexpr int kKeyList = 1640;
constexpr int kHotKey = 1646;
constexpr int kAssign = 1642;
constexpr int kAssignedText = 1645;
constexpr int kRemove = 1292;
constexpr int kRestore = 1578;

// The shortcuts page starts selected.
const wchar_t* const kOnShortcutsPage = L"<SettingsTab>3</SettingsTab>";

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

struct ShortcutsPage : keystest::KeysPage {
    std::wstring KeysOf(UINT command) const { return Column(command, 1); }
    std::wstring NameOf(UINT command) const { return Column(command, 0); }
};

ShortcutsPage OpenPage(ProgramSession& s)
{
    ShortcutsPage p;
    keystest::OpenKeysPage(s, p, kKeyList, kHotKey, 3);
    return p;
}

void CloseDialog(HWND dialog, int button)
{
    EXPECT_TRUE(shelltest::CloseBy(dialog, button)) << "the dialog closed by button " << button;
}


TEST(OptionsShortcuts, AssignAskRefuseRemoveAndRestoreByRealKeys)
{
    ProgramSession s(L"options-shortcuts", L"", playertest::Engine::Fake, kOnShortcutsPage,
                     keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    const ShortcutsPage p = OpenPage(s);
    ASSERT_NE(p.dialog, nullptr) << "the settings dialog opened";
    DialogGuard guard{p.dialog};
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(::IsWindowVisible(p.page)) << "the shortcuts page is shown";

    // Every command of the list, the first selected, the defaults in the keys column.
    auto rows = p.Rows();
    ASSERT_GE(rows.size(), 40u);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+P");
    EXPECT_EQ(p.KeysOf(ID_FILE_OPEN), L"Ctrl+O");
    EXPECT_FALSE(Enabled(p.Item(kAssign))) << "nothing captured yet";
    EXPECT_FALSE(Enabled(p.Item(kRestore))) << "the defaults are shown";

    p.Select(ID_PLAY_PLAY);
    EXPECT_EQ(ListBoxTexts(p.Item(kKeyList)), std::vector<std::wstring>{L"Ctrl+P"});

    // A free key: unassigned, then the command's second key.
    TypeKey(p.Item(kHotKey), 'K', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"[unassigned]");
    EXPECT_TRUE(Enabled(p.Item(kAssign)));
    ClickOn(p.Item(kAssign));
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+Shift+K, Ctrl+P");
    EXPECT_EQ(ListBoxTexts(p.Item(kKeyList)).size(), 2u);
    EXPECT_TRUE(Enabled(p.Item(kRestore)));
    EXPECT_TRUE(Enabled(::GetDlgItem(p.dialog, 5))) << "Apply follows the change";

    // The open command's key: asked; No keeps both rows, Yes moves it and both rows change.
    const std::wstring openName = p.NameOf(ID_FILE_OPEN);
    TypeKey(p.Item(kHotKey), 'O', {VK_CONTROL});
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"Shortcut: " + openName);
    ClickOn(p.Item(kAssign));
    HWND box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr) << "the conflict question\n" << keystest::DescribeWindows();
    EXPECT_NE(BoxText(box).find(L"already assigned to the \"" + openName + L"\" shortcut(s)."),
              std::wstring::npos)
        << Narrow(BoxText(box));
    EXPECT_NE(playertest::BoxAnswerButton(box, IDCANCEL), nullptr) << "Yes, No and Cancel";
    ASSERT_TRUE(AnswerBox(box, IDNO));
    EXPECT_EQ(p.KeysOf(ID_FILE_OPEN), L"Ctrl+O");
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+Shift+K, Ctrl+P");
    ClickOn(p.Item(kAssign));
    box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerBox(box, IDYES));
    EXPECT_EQ(p.KeysOf(ID_FILE_OPEN), L"");
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+Shift+K, Ctrl+O, Ctrl+P");

    // A key the command has already: nothing, not even a question.
    TypeKey(p.Item(kHotKey), 'P', {VK_CONTROL});
    ClickOn(p.Item(kAssign));
    EXPECT_EQ(keystest::WaitMessageBox(p.dialog, 1000), nullptr);

    // A fourth key is refused with the message naming three, before any question.
    TypeKey(p.Item(kHotKey), 'N', {VK_CONTROL});
    ClickOn(p.Item(kAssign));
    box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr) << "the limit message";
    EXPECT_EQ(BoxText(box), L"You cannot assign more than 3 shortcut keys to a command.");
    ASSERT_TRUE(AnswerBox(box, IDOK));
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+Shift+K, Ctrl+O, Ctrl+P");
    EXPECT_EQ(p.KeysOf(ID_FILE_NEW), L"Ctrl+N") << "the other command keeps the key";

    RECT rc{};
    ::GetWindowRect(p.dialog, &rc);
    shelltest::Shot(shelltest::ClassicRun() ? L"options-shortcuts-classic.bmp"
                                              : L"options-shortcuts-themed.bmp",
                    rc);

    // Remove: a key selected in the list, then Remove; the row follows.
    EXPECT_FALSE(Enabled(p.Item(kRemove))) << "no key selected";
    ClickOn(p.Item(kKeyList));
    shelltest::Press(VK_HOME);
    ::Sleep(200);
    const std::vector<std::wstring> before = ListBoxTexts(p.Item(kKeyList));
    ASSERT_EQ(before.size(), 3u);
    const int selected =
        static_cast<int>(::SendMessageW(p.Item(kKeyList), LB_GETCURSEL, 0, 0));
    ASSERT_GE(selected, 0);
    EXPECT_TRUE(Enabled(p.Item(kRemove)));
    ClickOn(p.Item(kRemove));
    const std::vector<std::wstring> after = ListBoxTexts(p.Item(kKeyList));
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY).find(before[static_cast<size_t>(selected)]),
              std::wstring::npos);

    // Remove without a selected key and Assign without a selected row do nothing.
    ::SendMessageW(p.page, WM_COMMAND, MAKEWPARAM(kRemove, BN_CLICKED),
                   reinterpret_cast<LPARAM>(p.Item(kRemove)));
    EXPECT_EQ(ListBoxTexts(p.Item(kKeyList)).size(), 2u);
    TypeKey(p.Item(kHotKey), 'L', {VK_CONTROL, VK_SHIFT});
    keystest::ClearListSelection(p.Item(kCommandList));
    ASSERT_EQ(keystest::SelectedRow(p.Rows()), -1);
    const auto unselected = p.Rows();
    ::SendMessageW(p.page, WM_COMMAND, MAKEWPARAM(kAssign, BN_CLICKED),
                   reinterpret_cast<LPARAM>(p.Item(kAssign)));
    const auto unchanged = p.Rows();
    for (size_t i = 0; i < unselected.size() && i < unchanged.size(); ++i) {
        EXPECT_EQ(unchanged[i].columns[1], unselected[i].columns[1]) << "row " << i;
    }

    // Restore defaults: the built-in table, the first row, the button disabled again.
    ClickOn(p.Item(kRestore));
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+P");
    EXPECT_EQ(p.KeysOf(ID_FILE_OPEN), L"Ctrl+O");
    EXPECT_TRUE(p.Rows()[0].selected);
    EXPECT_FALSE(Enabled(p.Item(kRestore)));

    CloseDialog(p.dialog, IDCANCEL);
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    EXPECT_EQ(CountOf(trace, L"Answ: 7 IDNO"), 1u) << Narrow(trace);
    EXPECT_EQ(CountOf(trace, L"Answ: 6 IDYES"), 1u);
    EXPECT_EQ(s.SettingsText().find("<Cmd>Play</Cmd>"), std::string::npos) << "nothing stored";
}

// Ctrl+Shift+key in the frame right after a dialog closed; pressed once more when the frame
// did not trace the command (Wine may hand the first keys to the window that is leaving).
bool PressInFrame(ProgramSession& s, WORD key, const wchar_t* traced, size_t count)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        s.Front();
        ::Sleep(300);
        shelltest::Press(key, {VK_CONTROL, VK_SHIFT});
        if (shelltest::WaitCount(s.run, traced, count, keystest::kWaitMs / 2)) {
            return true;
        }
    }
    return false;
}

TEST(OptionsShortcuts, ApplyMakesTheKeyWorkAndCancelKeepsTheOldTable)
{
    ProgramSession s(L"options-shortcuts-apply", L"", playertest::Engine::Fake, kOnShortcutsPage,
                     keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    {
        const ShortcutsPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ASSERT_NE(p.page, nullptr);
        p.Select(ID_FILE_NEW);
        TypeKey(p.Item(kHotKey), 'K', {VK_CONTROL, VK_SHIFT});
        ClickOn(p.Item(kAssign));
        EXPECT_EQ(p.KeysOf(ID_FILE_NEW), L"Ctrl+Shift+K, Ctrl+N");
        HWND apply = ::GetDlgItem(p.dialog, 5);
        ASSERT_TRUE(Enabled(apply));
        ClickOn(apply);
        EXPECT_TRUE(shelltest::WaitFor([&] { return !Enabled(apply); }, keystest::kWaitMs));
        // Apply stores what it applies: the file holds the key while the dialog is still open.
        const std::string applied = s.SettingsText();
        const size_t at = applied.find("<Shortcuts>");
        EXPECT_NE(at, std::string::npos) << applied;
        EXPECT_NE(applied.find(std::to_string((static_cast<unsigned>('K') << 16) |
                                              (FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT))),
                  std::string::npos)
            << applied;
        if (at != std::string::npos) {
            std::printf("Stored by Apply: %s\n",
                        applied.substr(at, applied.find("</Shortcuts>", at) + 12 - at).c_str());
        }
        const auto rows = p.Rows();
        EXPECT_EQ(keystest::SelectedRow(rows), RowOf(rows, ID_FILE_NEW))
            << "the selection stays after Apply";
        CloseDialog(p.dialog, IDOK);
    }
    // The frame runs the new key at once.
    EXPECT_TRUE(PressInFrame(s, 'K', L"FILE_NEW bgn", 1));

    // A key assigned and then cancelled does nothing in the frame.
    {
        const ShortcutsPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ASSERT_NE(p.page, nullptr);
        p.Select(ID_FILE_NEW);
        TypeKey(p.Item(kHotKey), 'M', {VK_CONTROL, VK_SHIFT});
        ClickOn(p.Item(kAssign));
        EXPECT_EQ(p.KeysOf(ID_FILE_NEW), L"Ctrl+Shift+K, Ctrl+Shift+M, Ctrl+N");
        CloseDialog(p.dialog, IDCANCEL);
    }
    s.Front();
    ::Sleep(300);
    shelltest::Press('M', {VK_CONTROL, VK_SHIFT});
    EXPECT_TRUE(PressInFrame(s, 'K', L"FILE_NEW bgn", 2));
    ::Sleep(500);
    EXPECT_EQ(CountOf(s.Trace(), L"FILE_NEW bgn"), 2u) << "Ctrl+Shift+M ran nothing";
    EXPECT_EQ(0, s.Close());
    // Stored: the applied key (Ctrl+Shift+K), not the cancelled one.
    const std::string text = s.SettingsText();
    const std::string k = std::to_string((static_cast<unsigned>('K') << 16) |
                                         (FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT));
    const std::string m = std::to_string((static_cast<unsigned>('M') << 16) |
                                         (FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT));
    EXPECT_NE(text.find(k), std::string::npos) << text.substr(0, 4000);
    EXPECT_EQ(text.find(m), std::string::npos);
}

// A global hot key's combination: asked about (string 132) while hot keys are in use, and the
// hot key goes with Yes; with hot keys switched off in the dialog it is assigned at once and
// the hot key stays.
TEST(OptionsShortcuts, GlobalHotKeyCombinationAskedOnlyWhileHotKeysAreInUse)
{
    ProgramSession s(L"options-shortcuts-hotkey", L"", playertest::Engine::Fake,
                     L"<SettingsTab>3</SettingsTab><HKG_Use>1</HKG_Use>", keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    const ShortcutsPage p = OpenPage(s);
    ASSERT_NE(p.dialog, nullptr);
    DialogGuard guard{p.dialog};
    ASSERT_NE(p.page, nullptr);
    HWND hotkeysPage = keystest::PageWithControl(p.dialog, 1789, kHotKey);
    ASSERT_NE(hotkeysPage, nullptr);
    HWND hotkeysList = ::GetDlgItem(hotkeysPage, kCommandList);
    ASSERT_EQ(ListRows(hotkeysList, 3).size(), 2u) << "the two default hot keys";

    const std::wstring closeName = p.NameOf(ID_FILE_NEW);
    p.Select(ID_PLAY_PLAY);
    TypeKey(p.Item(kHotKey), 'N', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"Global Hotkey: " + closeName);
    ClickOn(p.Item(kAssign));
    HWND box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr) << "the conflict question\n" << keystest::DescribeWindows();
    EXPECT_NE(BoxText(box).find(L"already assigned to the \"" + closeName + L"\" global hotkey."),
              std::wstring::npos)
        << Narrow(BoxText(box));
    ASSERT_TRUE(AnswerBox(box, IDYES));
    EXPECT_EQ(p.KeysOf(ID_PLAY_PLAY), L"Ctrl+Shift+N, Ctrl+P");

    // Hot keys switched off on their page: Ctrl+Shift+O goes to Stop without a question.
    keystest::ClickTreeItem(p.dialog, 4);
    ClickOn(::GetDlgItem(hotkeysPage, 1789));
    EXPECT_EQ(::SendMessageW(::GetDlgItem(hotkeysPage, 1789), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Refilled by the switch: the Close command lost its hot key to Play.
    auto rows = ListRows(hotkeysList, 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].data, static_cast<LPARAM>(ID_FILE_OPEN));
    keystest::ClickTreeItem(p.dialog, 3);
    ASSERT_TRUE(::IsWindowVisible(p.page));
    p.Select(ID_PLAY_STOP);
    TypeKey(p.Item(kHotKey), 'O', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"[unassigned]");
    ClickOn(p.Item(kAssign));
    EXPECT_EQ(keystest::WaitMessageBox(p.dialog, 1000), nullptr) << "no question";
    EXPECT_EQ(p.KeysOf(ID_PLAY_STOP), L"Ctrl+Shift+O, Ctrl+T");
    rows = ListRows(hotkeysList, 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columns[1], L"Ctrl+Shift+O") << "the hot key stays";

    CloseDialog(p.dialog, IDCANCEL);
    EXPECT_EQ(0, s.Close());
}

}  // namespace
