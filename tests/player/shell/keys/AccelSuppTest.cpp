// The keyboard shortcuts without input: the defaults of accelerators 128, the merge of stored
// differences, pruning, assigning and removing keys, commit and cancel against a real
// accelerator table, a failing table creation, key texts against the system's key names, the
// shortcut texts with global hot keys, the key list box and the bars' shortcut manager.
#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/keys/CQ_ShortcutManager.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Key values as the settings hold them (virtual key high, accelerator flags low).
constexpr DWORD kCtrlB = 0x0042000B;        // 4325387
// The high word is the virtual key, here 0x4E for 'N'. The low word 0x0B is FCONTROL 8 + FNOINVERT
// 2 + FVIRTKEY 1, so the stored decimal is 78 * 65536 + 11 = 5111819.
constexpr DWORD kCtrlN = 0x004E000B;        // 5111819
// FSHIFT adds 4 to the low word, so this sorts directly after Ctrl+N wherever keys are ordered by
// value.
constexpr DWORD kCtrlShiftN = 0x004E000F;   // 5111823
// By default this key belongs to Play, so the tests use it to take a key away from another
// command.
constexpr DWORD kCtrlP = 0x0050000B;        // 5242891
constexpr DWORD kCtrlT = 0x0054000B;        // 5505035

constexpr UINT kStop = ID_PLAY_STOP;
constexpr UINT kPlay = ID_PLAY_PLAY;
// Neither this command nor the next has a row in kDefaults. Any key they hold in a test therefore
// comes from a stored entry or an assignment.
constexpr UINT kBMCopy = 32852;
constexpr UINT kBMGoTo = 32846;

// Holds the three ACCEL fields in a form that can be compared, so that expected and real tables
// can be checked as whole vectors, order included.
struct Row {
    WORD key;
    BYTE flags;
    WORD cmd;
};

// Accelerators 128 as the player ships them.
const std::vector<Row> kDefaults = {
    {'N', 0x0B, ID_FILE_NEW},           {'O', 0x0B, ID_FILE_OPEN},
    {'O', 0x1B, ID_FILE_OPEN_URL},      {VK_RETURN, 0x13, ID_FILE_PROP},
    {VK_F8, 0x03, ID_OPTIONS_VOLUME_DOWN}, {VK_F7, 0x03, ID_OPTIONS_VOLUME_MUTE},
    {VK_F9, 0x03, ID_OPTIONS_VOLUME_UP}, {'J', 0x0B, ID_PLAY_GO_JUMP},
    {VK_END, 0x0B, ID_PLAY_GO_TOEND},   {VK_LEFT, 0x0B, ID_PLAY_GO_TOLEFT},
    {VK_RIGHT, 0x0B, ID_PLAY_GO_TORIGHT}, {VK_HOME, 0x0B, ID_PLAY_GO_TOSTART},
    {'U', 0x0B, ID_PLAY_PAUSE},         {'P', 0x0B, ID_PLAY_PLAY},
    {'T', 0x0B, ID_PLAY_STOP},
};

std::vector<Row> RowsOf(const std::vector<ACCEL>& table)
{
    std::vector<Row> rows;
    for (const ACCEL& a : table) {
        rows.push_back(Row{a.key, a.fVirt, a.cmd});
    }
    return rows;
}

// Reads the rows back from the system's table rather than from the object under test. A null
// handle gives an empty vector, and at most 64 rows are copied.
std::vector<Row> RowsOf(HACCEL table)
{
    std::vector<ACCEL> copy(64);
    const int n = table != nullptr ? ::CopyAcceleratorTableW(table, copy.data(), 64) : 0;
    copy.resize(static_cast<size_t>(n > 0 ? n : 0));
    return RowsOf(copy);
}

// The vector comparisons in EXPECT_EQ find this operator through Row's namespace; without it they
// would not compile.
bool operator==(const Row& a, const Row& b)
{
    return a.key == b.key && a.flags == b.flags && a.cmd == b.cmd;
}

// An entry as stored: a record {Cmd, Key}, or raw text that is no record.
struct Stored {
    const wchar_t* cmd;
    const wchar_t* key;  // null: `cmd` is the entry's raw text
};

// Replaces the whole list with the given entries, in their order. An empty key text still makes a
// record, meaning a command with no keys, while a null key stores the text as it is, to test
// entries that cannot be parsed.
void SetList(TypedValue& list, const std::vector<Stored>& entries)
{
    list.SetListSize(0);
    for (const Stored& e : entries) {
        const uint32_t at = list.ListCount();
        list.InsertListEntry(at);
        if (e.key == nullptr) {
            list.ListEntry(at)->SetStringValue(e.cmd);
            continue;
        }
        CmdKeyRecord record;
        record.SetCmd(e.cmd);
        record.SetKey(e.key);
        list.ListEntry(at)->SetStringValue(record.ToText());
    }
}

// The working list as {Cmd, Key} pairs.
std::vector<std::pair<std::wstring, std::wstring>> EntriesOf(const TypedValue& list)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (uint32_t i = 0; i < list.ListCount(); ++i) {
        CmdKeyRecord record;
        // An entry that is no record is kept with the marker <raw> instead of being dropped, so
        // the number and order of entries stay visible in a comparison.
        if (record.Parse(list.ListEntry(i)->GetStringValue())) {
            out.emplace_back(record.Cmd(), record.Key());
        } else {
            out.emplace_back(list.ListEntry(i)->GetStringValue(), L"<raw>");
        }
    }
    return out;
}

using Entries = std::vector<std::pair<std::wstring, std::wstring>>;

// The system's name of a key, as the keyboard (under Wine: X) gives it.
std::wstring SystemName(UINT vk)
{
    // GetKeyNameTextW expects the scan code from bit 16 upwards, hence the shift. The extended-key
    // bit 24 stays clear, so the tests write the names of Home, End and the arrow keys out instead
    // of asking here.
    wchar_t name[32] = {};
    ::GetKeyNameTextW(static_cast<LONG>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16, name, 16);
    std::wstring text = name;
    // Key texts are joined with ", ", so a key whose own name is a comma would look like a
    // separator. The expected text needs the same replacement as the tested one, for the period as
    // well.
    for (wchar_t& c : text) {
        if (c == L',') {
            c = L'<';
        } else if (c == L'.') {
            c = L'>';
        }
    }
    return text;
}

// Each test works on the settings shared by the whole process and on m_table, which stands in for
// the frame's accelerator handle. The settings are emptied before and after each test so that no
// stored key or hot-key switch reaches another one.
class AccelSuppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings().Item(SETT_Shortcuts).SetListSize(0);
        AppSettings().Item(SETT_HKG_Use).Clear();
    }
    void TearDown() override
    {
        // The object under test replaces the handle through the pointer given to Init, so this
        // frees whichever table is in place at the end. It is null after a commit with no keys
        // left.
        if (m_table != nullptr) {
            ::DestroyAcceleratorTable(m_table);
        }
        AppSettings().Item(SETT_Shortcuts).SetListSize(0);
        AppSettings().Item(SETT_HKG_Use).Clear();
    }
    // A fresh object over a frame's table as loaded, after these stored differences (the table
    // an earlier object installed holds its current rows, not the defaults).
    void Start(AccelSupp& accel, const std::vector<Stored>& stored)
    {
        if (m_table != nullptr) {
            ::DestroyAcceleratorTable(m_table);
        }
        m_table = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
        ASSERT_NE(m_table, nullptr) << "accelerators 128 are in the test's resources";
        m_loaded = m_table;
        // The differences must be stored before Init, because Init reads them, prunes them and
        // installs the merged table.
        SetList(AppSettings().Item(SETT_Shortcuts), stored);
        accel.Init(&m_table);
    }

    // Shared with the object under test, which writes a new handle here whenever it installs a
    // table. Do not keep a copy for reading rows across a commit.
    HACCEL m_table = nullptr;
    // Kept only to compare handles and show that Init put another table in place of the loaded
    // one.
    HACCEL m_loaded = nullptr;
};

TEST_F(AccelSuppTest, WithNothingStoredTheFifteenDefaultsInResourceOrderAreInstalled)
{
    AccelSupp accel;
    Start(accel, {});
    EXPECT_EQ(RowsOf(accel.DefaultTable()), kDefaults);
    EXPECT_EQ(RowsOf(accel.CurrentTable()), kDefaults);
    for (const ACCEL& a : accel.DefaultTable()) {
        // Both bits are part of every key value in these tests. A default without FNOINVERT would
        // give Ctrl+T the low word 0x09 instead of 0x0B, and so a number other than 5505035.
        EXPECT_EQ(a.fVirt & (FVIRTKEY | FNOINVERT), FVIRTKEY | FNOINVERT) << a.cmd;
    }
    EXPECT_NE(m_table, m_loaded) << "a table of its own replaces the loaded one";
    EXPECT_EQ(RowsOf(m_table), kDefaults);
    EXPECT_TRUE(accel.IsDefault());
    EXPECT_FALSE(accel.IsModified());
}

TEST_F(AccelSuppTest, StoredDifferencesMergeIntoTheDefaults)
{
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        // Keys expected per command afterwards (in current-table order).
        std::vector<std::pair<UINT, std::vector<DWORD>>> keys;
        // Zero means that no command holds Ctrl+B.
        UINT ownerOfCtrlB;
    };
    // A stored entry replaces all default keys of its command: Stop with 5242891 holds Ctrl+P
    // alone, not Ctrl+T as well, and Play loses Ctrl+P. In "abc,4325387,-5" the two bad items drop
    // out and one key remains, whereas four valid numbers void the entry, so Stop keeps Ctrl+T.
    const Case cases[] = {
        {"Ctrl+P given to Stop", {{L"Stop", L"5242891"}}, {{kStop, {kCtrlP}}, {kPlay, {}}}, 0},
        {"four keys: ignored whole",
         {{L"Stop", L"4325387,5111823,5242891,1"}},
         {{kStop, {kCtrlT}}, {kPlay, {kCtrlP}}},
         0},
        {"unknown command", {{L"Nope", L"4325387"}}, {{kStop, {kCtrlT}}}, 0},
        {"names compared exactly", {{L"stop", L"4325387"}}, {{kStop, {kCtrlT}}}, 0},
        {"no record", {{L"(garbage", nullptr}}, {{kStop, {kCtrlT}}}, 0},
        {"items that are no numbers are skipped",
         {{L"Stop", L"abc,4325387,-5"}},
         {{kStop, {kCtrlB}}},
         kStop},
        {"empty keys: no shortcut at all", {{L"Stop", L""}}, {{kStop, {}}}, 0},
        {"a stored key leaves its default owner",
         {{L"Play", L"5505035"}},
         {{kPlay, {kCtrlT}}, {kStop, {}}},
         0},
        {"two entries on one key: both rows, the earlier first",
         {{L"BMCopy", L"4325387"}, {L"BMGoTo", L"4325387"}},
         {{kBMCopy, {kCtrlB}}, {kBMGoTo, {kCtrlB}}},
         kBMCopy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccelSupp accel;
        Start(accel, c.stored);
        for (const auto& [command, keys] : c.keys) {
            EXPECT_EQ(accel.CollectKeys(command, false), keys) << command;
        }
        // When two rows share the key, the earlier row answers, which is why BMCopy and not BMGoTo
        // is expected in the last case.
        EXPECT_EQ(accel.FindCommandByKey(kCtrlB), c.ownerOfCtrlB);
        // What the frame translates is what the questions answer.
        EXPECT_EQ(RowsOf(m_table), RowsOf(accel.CurrentTable()));
    }
}

TEST_F(AccelSuppTest, EntriesEqualToTheDefaultsArePrunedAtStart)
{
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        Entries left;
    };
    // An entry goes when its keys equal the command's defaults. An unknown name or BMCopy has no
    // defaults, so an empty key text equals them and is pruned. Stop has Ctrl+T by default, so its
    // empty text is a real difference and must stay.
    const Case cases[] = {
        {"default keys of Stop", {{L"Stop", L"5505035"}}, {}},
        {"unknown name without keys", {{L"Nope", L""}}, {}},
        {"unknown name with keys stays", {{L"Nope", L"4325387"}}, {{L"Nope", L"4325387"}}},
        {"no keys for a command without defaults", {{L"BMCopy", L""}}, {}},
        {"Stop without keys stays", {{L"Stop", L""}}, {{L"Stop", L""}}},
        {"later entries move up",
         {{L"Stop", L"5505035"}, {L"Play", L""}, {L"GoEnd", L"5505035"}},
         {{L"Play", L""}, {L"GoEnd", L"5505035"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccelSupp accel;
        Start(accel, c.stored);
        EXPECT_EQ(EntriesOf(accel.Entries()), c.left);
    }
}

TEST_F(AccelSuppTest, AssigningAndRemovingKeysKeepOnlyTheDifferences)
{
    using Step = std::pair<char, std::pair<UINT, DWORD>>;  // 'a' assign / 'r' remove
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Entries entries;
        std::vector<std::pair<UINT, std::vector<DWORD>>> keys;
    };
    // Taking a key changes two commands. After Ctrl+P goes to Stop, Play differs from its defaults
    // by having no key and gets an empty entry, while Stop gets both keys in ascending order. In
    // the last case Ctrl+N comes from FileNew, and the refused Ctrl+P leaves no entry for Play.
    const Case cases[] = {
        {"Ctrl+P to Stop: Play loses it",
         {{'a', {kStop, kCtrlP}}},
         {{L"Play", L""}, {L"Stop", L"5242891,5505035"}},
         {{kStop, {kCtrlP, kCtrlT}}, {kPlay, {}}}},
        {"a key the command has already",
         {{'a', {kStop, kCtrlT}}},
         {},
         {{kStop, {kCtrlT}}}},
        {"removing the only key leaves the command without shortcut",
         {{'r', {kStop, kCtrlT}}},
         {{L"Stop", L""}},
         {{kStop, {}}}},
        {"the default key given back vanishes from the list",
         {{'r', {kStop, kCtrlT}}, {'a', {kStop, kCtrlT}}},
         {},
         {{kStop, {kCtrlT}}}},
        {"defaults given back in another order",
         {{'a', {kStop, kCtrlB}}, {'r', {kStop, kCtrlT}}, {'r', {kStop, kCtrlB}},
          {'a', {kStop, kCtrlT}}},
         {},
         {{kStop, {kCtrlT}}}},
        {"a fourth key changes nothing, its owner keeps it",
         {{'a', {kBMCopy, kCtrlB}}, {'a', {kBMCopy, kCtrlShiftN}}, {'a', {kBMCopy, kCtrlN}},
          {'a', {kBMCopy, kCtrlP}}},
         {{L"BMCopy", L"4325387,5111819,5111823"}, {L"FileNew", L""}},
         {{kBMCopy, {kCtrlB, kCtrlN, kCtrlShiftN}}, {kPlay, {kCtrlP}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccelSupp accel;
        Start(accel, {});
        for (const Step& s : c.steps) {
            const UINT command = s.second.first;
            const DWORD key = s.second.second;
            if (s.first == 'a') {
                // The hot-key control's modifiers: HOTKEYF_CONTROL 2, HOTKEYF_SHIFT 1.
                const UINT modifiers = ((key & FCONTROL) ? HOTKEYF_CONTROL : 0) |
                                       ((key & FSHIFT) ? HOTKEYF_SHIFT : 0);
                // The shift yields the virtual key, for example 0x0050000B >> 16 = 0x50, 'P'.
                // FVIRTKEY and FNOINVERT are not passed on; AssignKey has to add them for the
                // entry to read 5242891.
                accel.AssignKey(command, key >> 16, modifiers);
            } else {
                accel.RemoveKey(command, key, true);
            }
        }
        EXPECT_EQ(EntriesOf(accel.Entries()), c.entries);
        for (const auto& [command, keys] : c.keys) {
            std::vector<DWORD> held = accel.CollectKeys(command, false);
            // Edits can leave a command's rows in any order, so the keys are sorted before they
            // are compared with the ascending lists above.
            std::sort(held.begin(), held.end());
            EXPECT_EQ(held, keys) << command;
        }
    }
}

TEST_F(AccelSuppTest, AFourthKeyIsRefusedBeforeItsOwnerLosesIt)
{
    AccelSupp accel;
    Start(accel, {{L"BMCopy", L"4325387,5111819,5111823"}});
    // The merge moved Ctrl+N from FileNew to BMCopy, yet the entries checked below name only
    // BMCopy: a key lost through the merge adds no entry for its former owner.
    EXPECT_EQ(accel.FindCommandByKey(kCtrlN), kBMCopy);
    EXPECT_FALSE(accel.AssignKey(kBMCopy, 'P', HOTKEYF_CONTROL));
    // Had the key been taken from Play before the limit of three was checked, the refusal would
    // leave Ctrl+P without any command.
    EXPECT_EQ(accel.FindCommandByKey(kCtrlP), kPlay);
    EXPECT_EQ(EntriesOf(accel.Entries()), (Entries{{L"BMCopy", L"4325387,5111819,5111823"}}));
    // One of its own keys may still be assigned again.
    EXPECT_TRUE(accel.AssignKey(kBMCopy, 'B', HOTKEYF_CONTROL));
    EXPECT_EQ(accel.CollectKeys(kBMCopy, false).size(), 3u);
}

TEST_F(AccelSuppTest, EditsReachTheFrameOnlyOnCommitAndCancelRestoresThem)
{
    AccelSupp accel;
    Start(accel, {});
    // Comparing handles shows whether a new table was installed, even where the rows would be the
    // same.
    const HACCEL installed = m_table;
    ASSERT_TRUE(accel.AssignKey(kStop, 'P', HOTKEYF_CONTROL));
    EXPECT_TRUE(accel.IsModified());
    EXPECT_FALSE(accel.IsDefault());
    EXPECT_EQ(m_table, installed);
    EXPECT_EQ(RowsOf(m_table), kDefaults) << "the frame keeps its keys while editing";

    // Cancel returns to the last committed state, which is the defaults here because nothing was
    // committed yet. The frame's table was never touched, so its handle must stay the same.
    accel.Cancel();
    EXPECT_FALSE(accel.IsModified());
    EXPECT_TRUE(accel.IsDefault());
    EXPECT_EQ(RowsOf(accel.CurrentTable()), kDefaults);
    EXPECT_EQ(m_table, installed);

    ASSERT_TRUE(accel.AssignKey(kStop, 'P', HOTKEYF_CONTROL));
    // Commit does two things that are checked below: it installs a new table in the frame and
    // writes the working list to the settings.
    accel.Commit();
    EXPECT_FALSE(accel.IsModified());
    EXPECT_NE(m_table, installed);
    EXPECT_EQ(RowsOf(m_table), RowsOf(accel.CurrentTable()));
    EXPECT_EQ(EntriesOf(AppSettings().Item(SETT_Shortcuts)),
              (Entries{{L"Play", L""}, {L"Stop", L"5242891,5505035"}}));

    // Back to the defaults and committed: the stored list is empty again.
    accel.RestoreDefaults();
    // Restoring the defaults is an edit like any other. IsModified measures against the committed
    // state, not against the defaults, so it stays true until the next commit.
    EXPECT_TRUE(accel.IsModified());
    accel.Commit();
    EXPECT_EQ(AppSettings().Item(SETT_Shortcuts).ListCount(), 0u);
    EXPECT_EQ(RowsOf(m_table), kDefaults);
}

TEST_F(AccelSuppTest, WithoutAnyKeyLeftTheFrameHasNoAccelerators)
{
    AccelSupp accel;
    Start(accel, {});
    // Every command in kDefaults owns exactly one key, so one removal per row empties the table.
    // MakeKeyValue joins the two parts, for example 'T' and 0x0B to 0x0054000B.
    for (const Row& r : kDefaults) {
        accel.RemoveKey(r.cmd, MakeKeyValue(r.key, r.flags), true);
    }
    EXPECT_TRUE(accel.CurrentTable().empty());
    accel.Commit();
    // The system makes no accelerator table with zero entries, so the frame's handle becomes null
    // and code using it must expect that.
    EXPECT_EQ(m_table, nullptr);
    // And a key given afterwards brings a table back.
    ASSERT_TRUE(accel.AssignKey(kStop, 'T', HOTKEYF_CONTROL));
    accel.Commit();
    EXPECT_EQ(RowsOf(m_table), (std::vector<Row>{{'T', 0x0B, ID_PLAY_STOP}}));
}

// A table maker that fails as the system does when it runs out of memory.
class FailingAccelSupp : public AccelSupp {
public:
    // Stays off during Start, so that Init can install a working table for the later failure to
    // leave in place.
    bool fail = false;

protected:
    HACCEL CreateTable(ACCEL* entries, int count) override
    {
        // The error code is set by hand because the test looks for it in the trace:
        // ERROR_NOT_ENOUGH_MEMORY is 8, traced as 0x8.
        if (fail) {
            ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return AccelSupp::CreateTable(entries, count);
    }
};

TEST_F(AccelSuppTest, AFailedTableCreationKeepsTheOldTableAndIsTraced)
{
    FailingAccelSupp accel;
    Start(accel, {});
    const HACCEL installed = m_table;
    ASSERT_TRUE(accel.AssignKey(kStop, 'P', HOTKEYF_CONTROL));
    accel.fail = true;
    // Cleared right before Apply, so that the texts found afterwards can only come from the failed
    // creation.
    RecentLogText().Clear();
    EXPECT_FALSE(accel.Apply());
    EXPECT_EQ(m_table, installed);
    // Reading rows through the handle proves more than comparing it: a destroyed table would give
    // none. The old table may therefore go only after the new one exists.
    EXPECT_EQ(RowsOf(m_table), kDefaults) << "the old table is still alive";
    const std::wstring trace = RecentLogText().Text();
    EXPECT_NE(trace.find(L"CreateAcceleratorTable(...)"), std::wstring::npos) << trace;
    EXPECT_NE(trace.find(L"0x8"), std::wstring::npos) << "the system error code: " << trace;

    accel.fail = false;
    // The edit outlives the failure, so a second Apply installs it without assigning the key
    // again.
    EXPECT_TRUE(accel.Apply());
    EXPECT_EQ(RowsOf(m_table), RowsOf(accel.CurrentTable()));
}

TEST_F(AccelSuppTest, KeyTextsUseTheSystemsKeyNames)
{
    AccelSupp accel;
    // The comma key is chosen because its own name could contain the character that separates keys
    // in the text.
    Start(accel, {{L"BMCopy", L"12320779"}});  // Ctrl and the comma key (0xBC)
    ASSERT_TRUE(accel.AssignKey(ID_FILE_NEW, 'N', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    struct Case {
        UINT command;
        std::wstring text;
    };
    const Case cases[] = {
        {ID_FILE_PROP, L"Alt+Enter"},  // the keyboard's name, where the system says Return
        {ID_OPTIONS_VOLUME_MUTE, SystemName(VK_F7)},
        {ID_FILE_OPEN_URL, L"Ctrl+Alt+" + SystemName('O')},
        {ID_PLAY_GO_TOSTART, L"Ctrl+Home"},
        {ID_PLAY_GO_TOEND, L"Ctrl+End"},
        {ID_PLAY_GO_TOLEFT, L"Ctrl+Left"},
        // Sorted by key value: Ctrl before Ctrl+Shift.
        {ID_FILE_NEW, L"Ctrl+" + SystemName('N') + L", Ctrl+Shift+" + SystemName('N')},
        {kBMCopy, L"Ctrl+" + SystemName(VK_OEM_COMMA)},
        {ID_OPTIONS_SETTINGS, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accel.GetKeysText(c.command), c.text) << c.command;
    }
    // BMCopy has a single key, so any comma here would have to come from the key's name.
    EXPECT_EQ(accel.GetKeysText(kBMCopy).find(L','), std::wstring::npos);
}

std::wstring HotKeyOfOpen(UINT command, void* context)
{
    // The context is the test's counter, so each question put to the source is counted, including
    // those answered with an empty text.
    ++*static_cast<int*>(context);
    return command == ID_FILE_OPEN || command == ID_OPTIONS_SETTINGS ? L"Ctrl+Shift+O" : L"";
}

TEST_F(AccelSuppTest, ShortcutTextAddsTheGlobalHotKeyWhileHotKeysAreUsed)
{
    AccelSupp accel;
    Start(accel, {});
    int asked = 0;
    accel.SetHotKeyTextSource(&HotKeyOfOpen, &asked);
    const std::wstring open = L"Ctrl+" + SystemName('O');
    struct Case {
        int use;  // "HKG_Use": -1 absent
        UINT command;
        std::wstring text;
    };
    // The separator appears only between two texts that are both present: Settings has no
    // accelerator and shows the hot key alone, and End has no hot key and shows its accelerator
    // alone.
    const Case cases[] = {
        {-1, ID_FILE_OPEN, open},
        {0, ID_FILE_OPEN, open},
        {1, ID_FILE_OPEN, open + L", Ctrl+Shift+O"},
        {1, ID_OPTIONS_SETTINGS, L"Ctrl+Shift+O"},
        {1, ID_PLAY_GO_TOEND, L"Ctrl+End"},
        {1, kBMCopy, L""},
    };
    for (const Case& c : cases) {
        if (c.use < 0) {
            AppSettings().Item(SETT_HKG_Use).Clear();
        } else {
            AppSettings().Item(SETT_HKG_Use).SetInt(c.use);
        }
        EXPECT_EQ(accel.GetShortcutText(c.command), c.text) << c.use << " " << c.command;
    }
    // Four of the six cases have the setting at 1. The absent and the zero setting must not reach
    // the source at all.
    EXPECT_EQ(asked, 4) << "the hot keys are asked only while they are in use";
}

TEST_F(AccelSuppTest, KeyListBoxHoldsTheCommandsKeysWithTheirValues)
{
    AccelSupp accel;
    // Ctrl+T is stored first although its value is larger. The list box is expected to keep this
    // order, unlike GetKeysText, which sorts by value.
    Start(accel, {{L"Stop", L"5505035,4325387"}});
    HWND list = ::CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    accel.FillKeyList(kStop, list);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    const std::pair<std::wstring, DWORD> expected[] = {
        {L"Ctrl+" + SystemName('T'), kCtrlT}, {L"Ctrl+" + SystemName('B'), kCtrlB}};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[64] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(text, expected[i].first);
        // The item data carries the full key value, so a selected line can be turned back into a
        // key without reading its text.
        EXPECT_EQ(static_cast<DWORD>(::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)),
                  expected[i].second);
    }
    ::DestroyWindow(list);
}

TEST_F(AccelSuppTest, TheBarsShortcutManagerAnswersFromTheCurrentTable)
{
    AccelSupp accel;
    Start(accel, {});
    CQ_ShortcutManager manager(nullptr, &accel);
    // The text starts filled so that a manager which leaves it alone would be noticed.
    CString text = L"left alone";
    EXPECT_TRUE(manager.GetShortcut(kStop, text));
    EXPECT_EQ(std::wstring(text), L"Ctrl+" + SystemName('T'));
    EXPECT_FALSE(manager.GetShortcut(kBMCopy, text));
    // The text still held Stop's shortcut from the call before. A command without keys must empty
    // it as well as return false, or the old shortcut would show.
    EXPECT_TRUE(text.IsEmpty());
    // An edit shows at once, before it is committed.
    ASSERT_TRUE(accel.AssignKey(kBMCopy, 'B', HOTKEYF_CONTROL));
    EXPECT_TRUE(manager.GetShortcut(kBMCopy, text));
    EXPECT_EQ(std::wstring(text), L"Ctrl+" + SystemName('B'));
}

TEST(AccelSuppKeyList, FormatSortsAndParseTakesAtMostThreeNumbers)
{
    EXPECT_EQ(FormatKeyList({5505035, 4325387}), L"4325387,5505035");
    EXPECT_EQ(FormatKeyList({}), L"");
    // Compared as signed numbers, 0xFFFFFFFF would be -1 and come first.
    EXPECT_EQ(FormatKeyList({0xFFFFFFFF, 1}), L"1,4294967295") << "unsigned order";
    bool tooMany = false;
    EXPECT_EQ(ParseKeyList(L"1,x,3", &tooMany), (std::vector<DWORD>{1, 3}));
    EXPECT_FALSE(tooMany);
    // The first three numbers are still returned, so the flag is what tells a caller to ignore the
    // whole entry, as the merge does.
    EXPECT_EQ(ParseKeyList(L"1,2,3,4", &tooMany), (std::vector<DWORD>{1, 2, 3}));
    EXPECT_TRUE(tooMany);
    // The number is 2 to the power of 32. It must be skipped and not wrap round to key 0. The flag
    // pointer may be left out.
    EXPECT_EQ(ParseKeyList(L"4294967296"), (std::vector<DWORD>{})) << "beyond 32 bits";
    EXPECT_EQ(ParseKeyList(L""), (std::vector<DWORD>{}));
}

}  // namespace
