// The global hot keys page in the program with real clicks and keys: the defaults (two rows,
// everything below the switch disabled), Remove, Remove all and Restore defaults; the status
// column ("OK", "Shortcut", "Reserved by another application" with one trace line per refresh)
// against a holder program that takes Ctrl+Shift+N while the dialog has released it; a hot key
// moved from another command after the question; Apply refused while a key is both shortcut and
// hot key; and the keys registered again once the dialog is closed (the holder then gets 1409).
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
using keystest::ListRows;
using keystest::RowOf;
using keystest::TextOf;
using keystest::TypeKey;
using shelltest::CountOf;
using shelltest::ProgramSession;

constexpr int kEnable = 1789;
constexpr int kCommandList = 1787;
constexpr int kShowAll = 1790;
constexpr int kKeyLabel = 1792;
constexpr int kHotKey = 1646;
constexpr int kAssign = 1642;
constexpr int kRemove = 1292;
constexpr int kRemoveAll = 1293;
constexpr int kAssignedLabel = 1788;
constexpr int kAssignedText = 1645;
constexpr int kMultimedia = 1786;
constexpr int kRestore = 1578;
constexpr int kReservedKeys = 1647;

constexpr DWORD kCtrlShiftN = 5111823;
constexpr DWORD kPlayPause = (static_cast<DWORD>(VK_MEDIA_PLAY_PAUSE) << 16) | FVIRTKEY | FNOINVERT;
constexpr wchar_t kReserved[] = L"Reserved by another application";
constexpr wchar_t kStatusTrace[] = L"TestRegisterGHK(";

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

using HotkeysPage = keystest::KeysPage;

HotkeysPage OpenPage(ProgramSession& s)
{
    HotkeysPage p;
    p.columns = 3;
    keystest::OpenKeysPage(s, p, kEnable, kHotKey, 4);
    return p;
}

void CloseDialog(HWND dialog, int button)
{
    EXPECT_TRUE(shelltest::CloseBy(dialog, button)) << "the dialog closed by button " << button;
}


void Front(HWND dialog)
{
    ::SetForegroundWindow(dialog);
    shelltest::WaitFor([&] { return ::GetForegroundWindow() == dialog; }, 2000);
    ::Sleep(200);
}

TEST(OptionsGlobalHotkeys, DefaultsDisabledRemoveRemoveAllAndRestore)
{
    ProgramSession s(L"options-hotkeys-defaults", L"", playertest::Engine::Fake,
                     L"<SettingsTab>4</SettingsTab>", keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    const HotkeysPage p = OpenPage(s);
    ASSERT_NE(p.dialog, nullptr) << "the settings dialog opened";
    DialogGuard guard{p.dialog};
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(::IsWindowVisible(p.page)) << "the global hot keys page is shown\n"
                                           << keystest::DescribeWindows();

    // Only the two commands with default hot keys; everything below the switch disabled.
    auto rows = p.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(p.Column(ID_FILE_NEW, 1), L"Ctrl+Shift+N");
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 1), L"Ctrl+Shift+O");
    EXPECT_EQ(p.Column(ID_FILE_NEW, 2), L"OK");
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 2), L"OK");
    EXPECT_TRUE(Enabled(p.Item(kEnable)));
    EXPECT_EQ(::SendMessageW(p.Item(kEnable), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    for (int id : {kCommandList, kShowAll, kKeyLabel, kHotKey, kAssign, kRemove, kRemoveAll,
                   kAssignedLabel, kAssignedText, kMultimedia}) {
        EXPECT_FALSE(Enabled(p.Item(id))) << "control " << id;
    }
    EXPECT_FALSE(Enabled(p.Item(kRestore))) << "the defaults are shown";

    // Switched on: the list and its buttons take part.
    ClickOn(p.Item(kEnable));
    for (int id : {kCommandList, kShowAll, kKeyLabel, kHotKey, kMultimedia, kRemove, kRemoveAll}) {
        EXPECT_TRUE(Enabled(p.Item(id))) << "control " << id;
    }
    EXPECT_FALSE(Enabled(p.Item(kAssign))) << "nothing captured";
    EXPECT_TRUE(Enabled(p.Item(kRestore)));

    // Remove with only hot-key commands listed removes the row.
    p.Select(ID_FILE_OPEN);
    rows = p.Rows();
    ASSERT_EQ(keystest::SelectedRow(rows), RowOf(rows, ID_FILE_OPEN));
    ASSERT_TRUE(Enabled(p.Item(kRemove)));
    ClickOn(p.Item(kRemove));
    rows = p.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].data, static_cast<LPARAM>(ID_FILE_NEW));
    EXPECT_TRUE(rows[0].selected);

    // With all commands listed the row stays, its columns empty.
    ClickOn(p.Item(kShowAll));
    ASSERT_GT(p.Rows().size(), 40u);
    p.Select(ID_FILE_NEW);
    ClickOn(p.Item(kRemove));
    EXPECT_EQ(p.Column(ID_FILE_NEW, 1), L"");
    EXPECT_EQ(p.Column(ID_FILE_NEW, 2), L"");
    EXPECT_FALSE(Enabled(p.Item(kRemoveAll))) << "no hot key left";

    // Restore defaults: the two keys, only their rows, the switches back.
    ClickOn(p.Item(kRestore));
    rows = p.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(p.Column(ID_FILE_NEW, 1), L"Ctrl+Shift+N");
    EXPECT_EQ(::SendMessageW(p.Item(kEnable), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(p.Item(kShowAll), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(::SendMessageW(p.Item(kMultimedia), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(Enabled(p.Item(kCommandList)));
    EXPECT_FALSE(Enabled(p.Item(kRestore)));

    // Assign without a selected row does nothing.
    ClickOn(p.Item(kEnable));
    TypeKey(p.Item(kHotKey), 'K', {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"[unassigned]");
    keystest::ClearListSelection(p.Item(kCommandList));
    ASSERT_EQ(keystest::SelectedRow(p.Rows()), -1);
    ::SendMessageW(p.page, WM_COMMAND, MAKEWPARAM(kAssign, BN_CLICKED),
                   reinterpret_cast<LPARAM>(p.Item(kAssign)));
    rows = p.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(p.Column(ID_FILE_NEW, 1), L"Ctrl+Shift+N");
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 1), L"Ctrl+Shift+O");
    ClickOn(p.Item(kEnable));

    // Remove all, then Cancel: the stored list is untouched.
    ClickOn(p.Item(kEnable));
    ClickOn(p.Item(kRemoveAll));
    EXPECT_EQ(p.Rows().size(), 0u);
    CloseDialog(p.dialog, IDCANCEL);
    EXPECT_EQ(0, s.Close());
    const std::string text = s.SettingsText();
    EXPECT_EQ(text.find("<HKG_Use>1</HKG_Use>"), std::string::npos) << "nothing applied";
}

TEST(OptionsGlobalHotkeys, StatusConflictsAndKeysRegisteredAgainAfterClosing)
{
    // Stop has Ctrl+Shift+O as its shortcut, also the open command's hot key.
    ProgramSession s(L"options-hotkeys-status", L"", playertest::Engine::Fake,
                     L"<SettingsTab>4</SettingsTab><HKG_Use>1</HKG_Use>"
                     L"<Shortcuts><el><Cmd>Stop</Cmd><Key>5177359</Key></el></Shortcuts>",
                     keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    {
        // The running program holds Ctrl+Shift+N.
        keystest::KeyHolder early(L"GHK early", {kCtrlShiftN}, 0);
        ASSERT_TRUE(early.Ready());
        EXPECT_EQ(early.Error(), 1409u);
    }
    const HotkeysPage p = OpenPage(s);
    ASSERT_NE(p.dialog, nullptr);
    DialogGuard guard{p.dialog};
    ASSERT_NE(p.page, nullptr);
    EXPECT_EQ(p.Column(ID_FILE_NEW, 2), L"OK");
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 2), L"Shortcut");
    EXPECT_TRUE(Enabled(p.Item(kCommandList)));
    {
        // With the dialog open the player holds none: another program can take the key, and
        // each refresh of its row shows it reserved and traces it once.
        EXPECT_FALSE(::IsWindowVisible(p.Item(kReservedKeys))) << "every media key is free";
        keystest::KeyHolder holder(L"GHK holder", {kCtrlShiftN, kPlayPause}, 2);
        ASSERT_TRUE(holder.Ready()) << "the holder took Ctrl+Shift+N and Play/Pause";
        Front(p.dialog);
        ClickOn(p.Item(kShowAll));
        EXPECT_EQ(p.Column(ID_FILE_NEW, 2), kReserved);
        EXPECT_TRUE(::IsWindowVisible(p.Item(kReservedKeys)));
        EXPECT_EQ(TextOf(p.Item(kReservedKeys)), L"Reserved keys: Play/Pause");
        EXPECT_EQ(p.Column(ID_FILE_OPEN, 2), L"Shortcut");
        EXPECT_EQ(CountOf(s.Trace(), kStatusTrace), 1u);
        RECT rc{};
        ::GetWindowRect(p.dialog, &rc);
        shelltest::Shot(shelltest::ClassicRun() ? L"options-global-hotkeys-classic.bmp"
                                                  : L"options-global-hotkeys-themed.bmp",
                        rc);
        ClickOn(p.Item(kShowAll));
        EXPECT_EQ(p.Rows().size(), 2u);
        EXPECT_EQ(CountOf(s.Trace(), kStatusTrace), 2u);
        ClickOn(p.Item(kShowAll));
        EXPECT_EQ(CountOf(s.Trace(), kStatusTrace), 3u);
    }

    // The open command's hot key given to Pause: asked; No keeps it, Yes moves it.
    p.Select(ID_PLAY_PAUSE);
    TypeKey(p.Item(kHotKey), 'O', {VK_CONTROL, VK_SHIFT});
    const std::wstring openName = p.Rows()[static_cast<size_t>(RowOf(p.Rows(), ID_FILE_OPEN))]
                                      .columns[0];
    EXPECT_EQ(TextOf(p.Item(kAssignedText)), L"Global Hotkey: " + openName);
    ClickOn(p.Item(kAssign));
    HWND box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr) << "the conflict question\n" << keystest::DescribeWindows();
    EXPECT_NE(BoxText(box).find(L"already assigned to the \"" + openName + L"\" global hotkey."),
              std::wstring::npos)
        << Narrow(BoxText(box));
    ASSERT_TRUE(AnswerBox(box, IDNO));
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 1), L"Ctrl+Shift+O");
    EXPECT_EQ(p.Column(ID_PLAY_PAUSE, 1), L"");
    ClickOn(p.Item(kAssign));
    box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerBox(box, IDYES));
    EXPECT_EQ(p.Column(ID_FILE_OPEN, 1), L"");
    EXPECT_EQ(p.Column(ID_PLAY_PAUSE, 1), L"Ctrl+Shift+O");
    EXPECT_EQ(p.Column(ID_PLAY_PAUSE, 2), L"Shortcut");

    // Apply while Ctrl+Shift+O is both a shortcut and a hot key: refused, nothing applied.
    HWND apply = ::GetDlgItem(p.dialog, 5);
    ASSERT_TRUE(Enabled(apply));
    ClickOn(apply);
    box = keystest::WaitMessageBox(p.dialog);
    ASSERT_NE(box, nullptr) << "the conflict message";
    const std::wstring message = BoxText(box);
    EXPECT_EQ(message.rfind(L"The following combination keystrokes are assigned as shortcuts and "
                            L"as global hotkeys:",
                            0),
              0u)
        << Narrow(message);
    EXPECT_NE(message.find(L"\"Ctrl+Shift+O\""), std::wstring::npos) << Narrow(message);
    ASSERT_TRUE(AnswerBox(box, IDOK));
    EXPECT_TRUE(::IsWindow(p.dialog)) << "the dialog stays open";
    EXPECT_TRUE(Enabled(apply));

    // Closed: the keys are registered again, so another program is refused Ctrl+Shift+N.
    CloseDialog(p.dialog, IDCANCEL);
    {
        keystest::KeyHolder late(L"GHK late", {kCtrlShiftN}, 0);
        ASSERT_TRUE(late.Ready());
        EXPECT_EQ(late.Error(), 1409u) << "ERROR_HOTKEY_ALREADY_REGISTERED";
    }
    EXPECT_EQ(0, s.Close());
    const std::string text = s.SettingsText();
    EXPECT_EQ(text.find("<Cmd>Pause</Cmd>"), std::string::npos) << text.substr(0, 4000);
}

// Remove all, Apply, OK: the emptied list is stored at Apply and stays empty after a restart,
// where only the media keys are registered again (an absent list would bring the defaults).
TEST(OptionsGlobalHotkeys, EmptiedListStoredByApplyAndKeptAcrossARestart)
{
    ProgramSession s(L"options-hotkeys-emptied", L"", playertest::Engine::Fake,
                     L"<SettingsTab>4</SettingsTab>", keystest::Environment());
    ASSERT_NE(s.main, nullptr);
    {
        const HotkeysPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ASSERT_NE(p.page, nullptr);
        ClickOn(p.Item(kEnable));
        ClickOn(p.Item(kRemoveAll));
        EXPECT_EQ(p.Rows().size(), 0u);
        HWND apply = ::GetDlgItem(p.dialog, 5);
        ASSERT_TRUE(Enabled(apply));
        ClickOn(apply);
        EXPECT_TRUE(shelltest::WaitFor([&] { return !Enabled(apply); }, keystest::kWaitMs));
        const std::string applied = s.SettingsText();
        EXPECT_NE(applied.find("<HKG_Use>1</HKG_Use>"), std::string::npos) << applied;
        EXPECT_NE(applied.find("<GlobalHotkeys></GlobalHotkeys>"), std::string::npos)
            << "stored by Apply, before OK\n"
            << applied;
        CloseDialog(p.dialog, IDOK);
    }
    EXPECT_EQ(0, s.Close());
    const std::string stored = s.SettingsText();
    for (const char* key : {"<HKG_Use>", "<GlobalHotkeys>"}) {
        const size_t at = stored.find(key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << stored;
        std::printf("Stored: %s\n", stored.substr(at, stored.find('\n', at) - at).c_str());
    }

    s.Start(L"");
    ASSERT_NE(s.main, nullptr);
    EXPECT_TRUE(shelltest::WaitFor(
        [&] { return CountOf(s.Trace(), L"Global hotkeys: 4 registered") >= 1; },
        keystest::kWaitMs))
        << "the media keys only";
    EXPECT_EQ(CountOf(s.Trace(), L"Global hotkeys: 6 registered"), 0u);
    {
        keystest::KeyHolder other(L"GHK free", {kCtrlShiftN}, 1);
        ASSERT_TRUE(other.Ready());
        EXPECT_EQ(other.Error(), 0u) << "Ctrl+Shift+N is not the player's";
    }
    {
        const HotkeysPage p = OpenPage(s);
        ASSERT_NE(p.dialog, nullptr);
        DialogGuard guard{p.dialog};
        ASSERT_NE(p.page, nullptr);
        EXPECT_EQ(p.Rows().size(), 0u) << "the list is still empty";
        CloseDialog(p.dialog, IDCANCEL);
    }
    EXPECT_EQ(0, s.Close());
}

}  // namespace
