// Global hot keys registered for real on a window of this test: the ids of a first start and the
// settings that change them, one key per command, keys taken from another command, test
// registrations that leave nothing behind, keys that another process holds (a helper program),
// failures to unregister that keep their entries, the edits of the options page, and the frame's
// mapping of a hot-key id to its command.
#include "player/shell/keys/GHKSupp.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/frame/MainFrame.h"
#include "player/shell/keys/AccelSupp.h"
#include "tests/player/shell/HotKeyHolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr DWORD kCtrlShiftN = 5111823;
constexpr DWORD kCtrlShiftO = 5177359;
const DWORD kCtrlShiftK = MakeKeyValue('K', FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT);
const DWORD kCtrlShiftM = MakeKeyValue('M', FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT);
const DWORD kPlayPause = MakeKeyValue(VK_MEDIA_PLAY_PAUSE, FVIRTKEY | FNOINVERT);

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

UINT Modifiers(DWORD keyValue)
{
    return ((keyValue & FALT) ? MOD_ALT : 0) | ((keyValue & FCONTROL) ? MOD_CONTROL : 0) |
           ((keyValue & FSHIFT) ? MOD_SHIFT : 0);
}

// A plain top-level window the keys are registered on.
struct TestWindow {
    HWND hwnd = ::CreateWindowExW(0, L"STATIC", L"hot keys", WS_OVERLAPPED, 0, 0, 100, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    ~TestWindow()
    {
        if (::IsWindow(hwnd)) {
            ::DestroyWindow(hwnd);
        }
    }
};

// Whether some other window could take the key now (so nobody holds it), released at once.
bool KeyIsFree(DWORD keyValue)
{
    TestWindow probe;
    if (!::RegisterHotKey(probe.hwnd, 77, Modifiers(keyValue), HIWORD(keyValue))) {
        return false;
    }
    ::UnregisterHotKey(probe.hwnd, 77);
    return true;
}

// Settings as a start finds them: the hot-key items reset, then those given.
void ResetHotKeySettings()
{
    AppSettings().Item(SETT_GlobalHotkeys).Reset();
    AppSettings().Item(SETT_HKG_Use).Reset();
    AppSettings().Item(SETT_HKG_Multimed).Reset();
}

void SetStoredList(const std::vector<std::wstring>& entries)
{
    TypedValue& list = AppSettings().Item(SETT_GlobalHotkeys);
    list.Reset();
    list.SetListSize(0);
    list.MarkSet();
    for (const std::wstring& entry : entries) {
        const uint32_t n = list.ListCount();
        list.InsertListEntry(n);
        list.ListEntry(n)->SetStringValue(entry.c_str());
    }
}

struct Expected {
    WORD command;
    int id;
    DWORD keyValue;
};

void ExpectRegistered(const GHKSupp& hotKeys, const std::vector<Expected>& expected)
{
    ASSERT_EQ(expected.size(), hotKeys.Registered().size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const GHK_ASSIGNED_HK& hk = hotKeys.Registered()[i];
        EXPECT_EQ(expected[i].command, hk.command) << "row " << i;
        EXPECT_EQ(expected[i].id, hk.id) << "row " << i;
        EXPECT_EQ(expected[i].keyValue, hk.keyValue) << "row " << i;
    }
}

class GHKSuppTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetHotKeySettings();
        hotKeys.SetWindow(window.hwnd);
    }
    void TearDown() override
    {
        hotKeys.UnregisterAll();
        ResetHotKeySettings();
    }

    TestWindow window;
    GHKSupp hotKeys;
};

const std::vector<Expected> kMediaRows = {{0, 3, MakeKeyValue(VK_MEDIA_NEXT_TRACK, 3)},
                                          {0, 4, MakeKeyValue(VK_MEDIA_PREV_TRACK, 3)},
                                          {0, 5, MakeKeyValue(VK_MEDIA_STOP, 3)},
                                          {0, 6, MakeKeyValue(VK_MEDIA_PLAY_PAUSE, 3)}};

}  // namespace

// The settings a start finds and what it registers.
TEST_F(GHKSuppTest, StartUpIdsFollowTheSettings)
{
    struct Case {
        const char* what;
        int use;         // "HKG_Use", -1 absent
        int multimedia;  // "HKG_Multimed", -1 absent (defaults to on)
        bool storedList;
        std::vector<std::wstring> entries;
        std::vector<Expected> registered;
    };
    std::vector<Expected> defaultsAndMedia = {{ID_FILE_NEW, 1, kCtrlShiftN},
                                              {ID_FILE_OPEN, 2, kCtrlShiftO}};
    defaultsAndMedia.insert(defaultsAndMedia.end(), kMediaRows.begin(), kMediaRows.end());
    std::vector<Expected> onlyMedia = {{0, 1, MakeKeyValue(VK_MEDIA_NEXT_TRACK, 3)},
                                       {0, 2, MakeKeyValue(VK_MEDIA_PREV_TRACK, 3)},
                                       {0, 3, MakeKeyValue(VK_MEDIA_STOP, 3)},
                                       {0, 4, MakeKeyValue(VK_MEDIA_PLAY_PAUSE, 3)}};
    const Case cases[] = {
        {"first start, hot keys in use", 1, -1, false, {}, defaultsAndMedia},
        {"hot keys not in use", -1, -1, false, {}, {}},
        {"hot keys switched off", 0, 1, false, {}, {}},
        // The media keys follow their own setting at start-up too.
        {"media keys off", 1, 0, false, {}, {{ID_FILE_NEW, 1, kCtrlShiftN},
                                             {ID_FILE_OPEN, 2, kCtrlShiftO}}},
        {"an empty stored list is no hot key", 1, 1, true, {}, onlyMedia},
        {"stored list", 1, 0, true,
         {L"(Cmd=Play,Key=" + std::to_wstring(kCtrlShiftK) + L")",
          L"(Cmd=Nope,Key=" + std::to_wstring(kCtrlShiftM) + L")",
          L"no record",
          L"(Cmd=Stop,Key=" + std::to_wstring(kCtrlShiftM) + L")"},
         {{ID_PLAY_PLAY, 1, kCtrlShiftK}, {ID_PLAY_STOP, 2, kCtrlShiftM}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetHotKeySettings();
        if (c.use >= 0) {
            AppSettings().Item(SETT_HKG_Use).SetInt(c.use);
        }
        if (c.multimedia >= 0) {
            AppSettings().Item(SETT_HKG_Multimed).SetInt(c.multimedia);
        }
        if (c.storedList) {
            SetStoredList(c.entries);
        }
        hotKeys.Init();
        ExpectRegistered(hotKeys, c.registered);
        for (const Expected& e : c.registered) {
            EXPECT_EQ(e.command, hotKeys.CommandOfHotKeyId(static_cast<WPARAM>(e.id)));
            EXPECT_FALSE(KeyIsFree(e.keyValue)) << "held while registered";
        }
        EXPECT_EQ(0u, hotKeys.CommandOfHotKeyId(0));
        EXPECT_EQ(L"", hotKeys.UnregisterAll());
        EXPECT_TRUE(hotKeys.Registered().empty());
        for (const Expected& e : c.registered) {
            EXPECT_TRUE(KeyIsFree(e.keyValue)) << "released";
        }
    }
    // The entry that names no command left the working list; the record that does not parse
    // stays as it was.
    EXPECT_EQ(3u, hotKeys.WorkingList().ListCount());
    EXPECT_FALSE(hotKeys.HasCommandName(L"Nope"));
    EXPECT_TRUE(hotKeys.IsModified());
}

TEST_F(GHKSuppTest, OneKeyPerCommandAndPerKey)
{
    GHK_ASSIGNED_HK close = {window.hwnd, ID_FILE_NEW, 0, kCtrlShiftN};
    EXPECT_EQ(L"", hotKeys.Register(close));
    EXPECT_EQ(1, close.id);
    // The same key for the same command again: still one.
    GHK_ASSIGNED_HK again = close;
    EXPECT_EQ(L"", hotKeys.Register(again));
    ExpectRegistered(hotKeys, {{ID_FILE_NEW, 1, kCtrlShiftN}});

    // Another command takes the key away from the first.
    GHK_ASSIGNED_HK open = {window.hwnd, ID_FILE_OPEN, 0, kCtrlShiftN};
    EXPECT_EQ(L"", hotKeys.Register(open));
    ExpectRegistered(hotKeys, {{ID_FILE_OPEN, 2, kCtrlShiftN}});
    EXPECT_EQ(0u, hotKeys.CommandOfHotKeyId(1));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_OPEN), hotKeys.CommandOfHotKeyId(2));

    // Another key for the same command replaces its key under the same id; the old key is
    // released, and the command's text names the key that works.
    GHK_ASSIGNED_HK moved = {window.hwnd, ID_FILE_OPEN, 0, kCtrlShiftM};
    EXPECT_EQ(L"", hotKeys.Register(moved));
    ExpectRegistered(hotKeys, {{ID_FILE_OPEN, 2, kCtrlShiftM}});
    EXPECT_TRUE(KeyIsFree(kCtrlShiftN));
    EXPECT_FALSE(KeyIsFree(kCtrlShiftM));
    EXPECT_EQ(KeyValueText(kCtrlShiftM), hotKeys.GetRegisteredHotKeyText(ID_FILE_OPEN));
    EXPECT_EQ(L"Ctrl+Shift+" + KeyText('M', 0), hotKeys.GetRegisteredHotKeyText(ID_FILE_OPEN));
    EXPECT_TRUE(hotKeys.IsCommandRegistered(ID_FILE_OPEN));
    EXPECT_FALSE(hotKeys.IsCommandRegistered(ID_FILE_NEW));
    EXPECT_EQ(L"", hotKeys.GetRegisteredHotKeyText(ID_FILE_NEW));
}

TEST_F(GHKSuppTest, TestRegistrationLeavesNothingRegistered)
{
    EXPECT_EQ(L"", hotKeys.TestRegister(kCtrlShiftK));
    EXPECT_TRUE(KeyIsFree(kCtrlShiftK));
    EXPECT_TRUE(hotKeys.Registered().empty());
    // The test id is free for the next test of another key.
    EXPECT_EQ(L"", hotKeys.TestRegister(kCtrlShiftM));
    EXPECT_TRUE(KeyIsFree(kCtrlShiftM));
    EXPECT_EQ(L"", hotKeys.GetUnavailableMediaKeysText());
    EXPECT_TRUE(KeyIsFree(kPlayPause));

    // Without a main window nothing is tried.
    GHKSupp windowless;
    EXPECT_EQ(nullptr, windowless.MainWindow());
    EXPECT_EQ(L"", windowless.TestRegister(kCtrlShiftK));
    EXPECT_EQ(L"", windowless.RegisterAll(true));
    EXPECT_TRUE(windowless.Registered().empty());
}

// Keys that another program took first.
TEST_F(GHKSuppTest, KeysHeldByAnotherProcess)
{
    shelltest::HotKeyHolder holder(L"GHK holder", {kCtrlShiftN, kPlayPause});
    ASSERT_TRUE(holder.Ready());

    const std::wstring reserved = L"Failed to register global hotkey \"Ctrl+Shift+" +
                                  KeyText('N', 0) + L"\".\nSystem error 1409 (";
    EXPECT_EQ(0u, hotKeys.TestRegister(kCtrlShiftN).find(reserved)) << hotKeys.TestRegister(
        kCtrlShiftN);
    EXPECT_EQ(L"Play/Pause", hotKeys.GetUnavailableMediaKeysText());

    GHK_ASSIGNED_HK close = {window.hwnd, ID_FILE_NEW, 0, kCtrlShiftN};
    EXPECT_EQ(0u, hotKeys.Register(close).find(reserved));
    EXPECT_TRUE(hotKeys.Registered().empty()) << "nothing listed that is not registered";

    // The options dialog's re-registration after the command list exists names the command
    // by its menu path; the other keys are registered all the same.
    BuildCommandList(::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)));
    ASSERT_EQ(L"File - Close", CommandDisplayName(ID_FILE_NEW));
    EXPECT_EQ(L"", hotKeys.UnregisterAll());
    hotKeys.SetDefaults();
    const std::wstring failed = hotKeys.RegisterAll(true);
    EXPECT_EQ(L"Failed to set the following global hotkeys:\r\n\r\n"
              L"Command: \"File - Close\"; Hotkey: \"Ctrl+Shift+" +
                  KeyText('N', 0) +
                  L"\"\r\n"
                  L"Command: \"Play/Pause\"; Hotkey: \"Play/Pause\"\r\n"
                  L"\r\nIt is likely these hotkeys are used as global hotkeys in another "
                  L"application.",
              failed);
    ExpectRegistered(hotKeys, {{ID_FILE_OPEN, 2, kCtrlShiftO},
                               {0, 3, MakeKeyValue(VK_MEDIA_NEXT_TRACK, 3)},
                               {0, 4, MakeKeyValue(VK_MEDIA_PREV_TRACK, 3)},
                               {0, 5, MakeKeyValue(VK_MEDIA_STOP, 3)}});
}

// A hot key can be released only by the thread of its window: a failed release keeps the
// entry, so that a later call still releases it and its id is not handed out twice.
TEST_F(GHKSuppTest, FailedUnregistrationKeepsTheEntries)
{
    AppSettings().Item(SETT_HKG_Use).SetInt(1);
    AppSettings().Item(SETT_HKG_Multimed).SetInt(0);
    hotKeys.Init();
    ASSERT_EQ(2u, hotKeys.Registered().size());
    std::wstring failed;
    std::thread([&] { failed = hotKeys.UnregisterAll(); }).join();
    EXPECT_EQ(0u, failed.find(L"Failed to unregister global hotkey \"Ctrl+Shift+")) << failed;
    EXPECT_EQ(2u, CountOf(failed, L"Failed to unregister")) << failed;
    ExpectRegistered(hotKeys, {{ID_FILE_NEW, 1, kCtrlShiftN}, {ID_FILE_OPEN, 2, kCtrlShiftO}});
    EXPECT_FALSE(KeyIsFree(kCtrlShiftN));

    GHK_ASSIGNED_HK play = {window.hwnd, ID_PLAY_PLAY, 0, kCtrlShiftK};
    EXPECT_EQ(L"", hotKeys.Register(play));
    EXPECT_EQ(3, play.id) << "the kept ids are not handed out again";

    EXPECT_EQ(L"", hotKeys.UnregisterAll());
    EXPECT_TRUE(hotKeys.Registered().empty());
    EXPECT_TRUE(KeyIsFree(kCtrlShiftN));
    EXPECT_TRUE(KeyIsFree(kCtrlShiftO));
    EXPECT_TRUE(KeyIsFree(kCtrlShiftK));

    // A key whose window is gone went with it: dropped without a failure.
    HWND gone = ::CreateWindowExW(0, L"STATIC", L"gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    GHK_ASSIGNED_HK stop = {gone, ID_PLAY_STOP, 0, kCtrlShiftM};
    EXPECT_EQ(L"", hotKeys.Register(stop));
    ::DestroyWindow(gone);
    EXPECT_TRUE(KeyIsFree(kCtrlShiftM));
    EXPECT_EQ(L"", hotKeys.UnregisterAll());
    EXPECT_TRUE(hotKeys.Registered().empty());
}

// The working list as the options page edits it.
TEST_F(GHKSuppTest, EditCommitAndCancel)
{
    hotKeys.Init();
    EXPECT_TRUE(hotKeys.Registered().empty()) << "hot keys not in use";
    EXPECT_TRUE(hotKeys.IsDefault());
    EXPECT_FALSE(hotKeys.IsModified());
    EXPECT_TRUE(hotKeys.HasEntries());
    EXPECT_EQ(kCtrlShiftO, hotKeys.GetKeyOfCommand(ID_FILE_OPEN));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), hotKeys.FindCommandByKey(kCtrlShiftN));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW),
              hotKeys.FindCommandByHotKey('N', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    EXPECT_EQ(L"Ctrl+Shift+" + KeyText('O', 0), hotKeys.GetStoredHotKeyText(ID_FILE_OPEN));
    EXPECT_EQ(L"", hotKeys.GetStoredHotKeyText(ID_PLAY_STOP));
    EXPECT_EQ(0u, hotKeys.GetKeyOfCommand(12345));

    hotKeys.SetHotKey(ID_PLAY_STOP, kCtrlShiftK);
    EXPECT_TRUE(hotKeys.HasCommand(ID_PLAY_STOP));
    EXPECT_FALSE(hotKeys.IsDefault()) << "a third entry";
    EXPECT_TRUE(hotKeys.IsModified());
    hotKeys.SetHotKey(ID_PLAY_STOP, kCtrlShiftM);
    EXPECT_EQ(3u, hotKeys.WorkingList().ListCount()) << "one entry per command";
    EXPECT_EQ(kCtrlShiftM, hotKeys.GetKeyOfCommand(ID_PLAY_STOP));
    hotKeys.Cancel();
    EXPECT_FALSE(hotKeys.HasCommand(ID_PLAY_STOP));
    EXPECT_FALSE(hotKeys.IsModified());

    hotKeys.RemoveHotKey(ID_FILE_NEW);
    hotKeys.SetHotKey(ID_PLAY_STOP, kCtrlShiftK);
    hotKeys.Commit();
    EXPECT_FALSE(hotKeys.IsModified());
    const TypedValue& stored = AppSettings().Item(SETT_GlobalHotkeys);
    ASSERT_EQ(2u, stored.ListCount());
    EXPECT_EQ(L"(Cmd=FileOpen,Key=5177359)", std::wstring(stored.ListEntry(0)->GetStringValue()));
    EXPECT_EQ(L"(Cmd=Stop,Key=" + std::to_wstring(kCtrlShiftK) + L")",
              std::wstring(stored.ListEntry(1)->GetStringValue()));

    // A new start reads the committed list; Remove all leaves a present, empty list that the
    // next start keeps empty.
    GHKSupp next;
    next.SetWindow(window.hwnd);
    next.Init();
    EXPECT_EQ(kCtrlShiftK, next.GetKeyOfCommand(ID_PLAY_STOP));
    next.RemoveHotKey(ID_FILE_OPEN);
    next.RemoveHotKey(ID_PLAY_STOP);
    EXPECT_FALSE(next.HasEntries());
    next.Commit();
    GHKSupp third;
    third.Init();
    EXPECT_FALSE(third.HasEntries());
    third.SetDefaults();
    EXPECT_TRUE(third.IsDefault());
    // Restore defaults over a longer list gives exactly the two again.
    third.SetHotKey(ID_PLAY_STOP, kCtrlShiftK);
    third.SetHotKey(ID_PLAY_PLAY, kCtrlShiftM);
    third.SetDefaults();
    EXPECT_TRUE(third.IsDefault());
    EXPECT_EQ(2u, third.WorkingList().ListCount());
}

// The frame turns a hot key's id into its command through the program's hot-key object.
TEST_F(GHKSuppTest, FrameCommandOfAHotKeyId)
{
    EXPECT_EQ(0u, HotKeyCommand(1)) << "no hot-key object yet";
    AppSettings().Item(SETT_HKG_Use).SetInt(1);
    hotKeys.Init();
    SetGlobalHotKeys(&hotKeys);
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), HotKeyCommand(1));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_OPEN), HotKeyCommand(2));
    EXPECT_EQ(0u, HotKeyCommand(6)) << "a media key";
    EXPECT_EQ(0u, HotKeyCommand(7)) << "an id that maps to nothing";
    SetGlobalHotKeys(nullptr);
}

// Hot keys that are also keyboard shortcuts, in list order, as the options dialog lists them.
TEST_F(GHKSuppTest, ConflictsWithKeyboardShortcuts)
{
    hotKeys.Init();
    EXPECT_EQ(L"", hotKeys.GetConflictsText()) << "no shortcut object";
    ACCEL rows[] = {{FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 'O', ID_PLAY_PLAY},
                    {FVIRTKEY | FNOINVERT | FCONTROL, 'N', ID_FILE_NEW},
                    {FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 'K', ID_PLAY_STOP}};
    HACCEL table = ::CreateAcceleratorTableW(rows, 3);
    ASSERT_NE(nullptr, table);
    AppSettings().Item(SETT_Shortcuts).Reset();
    AccelSupp accel;
    accel.Init(&table);
    SetAppAccelSupp(&accel);
    EXPECT_EQ(L"\"Ctrl+Shift+" + KeyText('O', 0) + L"\"\r\n", hotKeys.GetConflictsText());
    hotKeys.SetHotKey(ID_PLAY_PAUSE, kCtrlShiftK);
    hotKeys.SetHotKey(ID_FILE_NEW, kCtrlShiftO);
    EXPECT_EQ(L"\"Ctrl+Shift+" + KeyText('O', 0) + L"\"\r\n\"Ctrl+Shift+" + KeyText('O', 0) +
                  L"\"\r\n\"Ctrl+Shift+" + KeyText('K', 0) + L"\"\r\n",
              hotKeys.GetConflictsText());
    SetAppAccelSupp(nullptr);
    ::DestroyAcceleratorTable(table);
}
