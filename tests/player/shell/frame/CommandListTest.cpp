// The command tables and the command list as tables: stored names both ways, display names from
// the program's main menu (and from step texts the frame writes into it), trace names, media key
// names, key values and key texts against the system's own key names.
#include "player/shell/commands/CommandList.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/shell/commands/CommandIds.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Maps the virtual key to its scan code and shifts that into bits 16 to 23, where GetKeyNameTextW
// looks for it. The name follows the active keyboard layout, so expectations built from it hold on
// machines with different layouts.
std::wstring SystemKeyName(UINT virtualKey)
{
    // Zeroed, so a key for which the system writes no name comes back as an empty string.
    wchar_t name[64] = {};
    ::GetKeyNameTextW(static_cast<LONG>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16),
                      name, 64);
    return name;
}

// Builds the form in which key names are expected from KeyText: a comma becomes < and a period
// becomes >, while other characters stay. A key the system names "," is thus expected as "<".
std::wstring ListSeparatorsReplaced(std::wstring text)
{
    for (wchar_t& c : text) {
        c = c == L',' ? L'<' : c == L'.' ? L'>' : c;
    }
    return text;
}

// The display names of the program's main menu, in menu order.
const std::vector<std::pair<UINT, std::wstring>> kMenuCommands = {
    {ID_FILE_OPEN, L"File - Open"},
    {ID_FILE_OPEN_URL, L"File - Open URL"},
    {ID_FILE_NEW, L"File - Close"},
    {ID_FILE_PROP, L"File - Properties"},
    {ID_APP_EXIT, L"File - Exit"},
    {ID_VIEW_VIDEO_ONLY_CAMERA, L"View - Video - Show only Camera video"},
    {ID_VIEW_VIDEO_ONLY_SCREEN, L"View - Video - Show only Screen video"},
    {ID_VIEW_VIDEO_CAMERA_UP, L"View - Video - Show Camera up, Screen down"},
    {ID_VIEW_VIDEO_CAMERA_LEFT, L"View - Video - Show Camera left, Screen right"},
    {ID_VIEW_BM_HIDE, L"View - Bookmarks - Hide"},
    {ID_VIEW_BM_LEFT, L"View - Bookmarks - Show left"},
    {ID_VIEW_BM_RIGHT, L"View - Bookmarks - Show right"},
    {ID_VIEW_BM_TOP, L"View - Bookmarks - Show top"},
    {ID_VIEW_BM_BOTTOM, L"View - Bookmarks - Show bottom"},
    {ID_VIEW_SHOW_VOL, L"View - Show Volume and Level Panel"},
    {ID_VIEW_FULLSCREEN, L"View - Full screen"},
    {ID_PLAY_PLAY, L"Play - Play"},
    {ID_PLAY_PAUSE, L"Play - Pause"},
    {ID_PLAY_STOP, L"Play - Stop"},
    {ID_PLAY_SPEED_LESS, L"Play - Playback speed - Decrease playback speed"},
    {ID_PLAY_SPEED_01, L"Play - Playback speed - Set normal playback speed"},
    {ID_PLAY_SPEED_LAST_USED, L"Play - Playback speed - Set last used playback speed"},
    {ID_PLAY_SPEED_MORE, L"Play - Playback speed - Increase playback speed"},
    {ID_PLAY_SPEED_EDIT, L"Play - Playback speed - Edit list of playback speed values"},
    {ID_PLAY_GO_TOSTART, L"Play - Go - To Start"},
    {ID_PLAY_GO_TOLEFT, L"Play - Go - Left by ... "},
    {ID_PLAY_GO_TOLEFT_FRAME, L"Play - Go - Left by one frame"},
    {ID_PLAY_GO_TORIGHT_FRAME, L"Play - Go - Right by one frame"},
    {ID_PLAY_GO_TORIGHT, L"Play - Go - Right by ... "},
    {ID_PLAY_GO_TOEND, L"Play - Go - To End"},
    {ID_PLAY_GO_JUMP, L"Play - Go - Jump to time"},
    {ID_PLAY_GO_ADD_CURR_POS, L"Play - Go - Add current position to the Jump list"},
    {ID_PLAY_GO_STEP_LESS, L"Play - Go - Use previous step"},
    {ID_PLAY_GO_STEP_MORE, L"Play - Go - Use next step"},
    {ID_PLAY_GO_STEPLIST_EDIT, L"Play - Go - Edit step list"},
    {ID_BM_GOTO, L"Bookmarks - Go to bookmark"},
    {ID_BM_SELFORCURPOS, L"Bookmarks - Select bookmark for current position"},
    {ID_BM_COPY, L"Bookmarks - Copy bookmark"},
    {ID_OPTIONS_SETTINGS, L"Options - Settings"},
    {ID_OPTIONS_VOLUME_UP, L"Options - Volume Up/Down - Volume Up"},
    {ID_OPTIONS_VOLUME_DOWN, L"Options - Volume Up/Down - Volume Down"},
    {ID_OPTIONS_VOLUME_MUTE, L"Options - Volume Up/Down - Mute"},
    {ID_OPTIONS_SYS_MIXER, L"Options - System mixer"},
    {ID_OPTIONS_SYS_SETTINGS, L"Options - System settings"},
};

// Ids are written as numbers here, not as ID_ constants, so a changed constant cannot change the
// expectation along with the table.
TEST(CommandList, StoredNamesBothWays)
{
    EXPECT_EQ(57600u, CommandIdOfName(L"FileNew"));
    // The lookup is case-sensitive. 0 is the answer for no match, and also for an empty or null
    // name.
    EXPECT_EQ(0u, CommandIdOfName(L"filenew"));
    EXPECT_EQ(0u, CommandIdOfName(L""));
    EXPECT_EQ(0u, CommandIdOfName(nullptr));
    EXPECT_EQ(32812u, CommandIdOfName(L"SpeedMore"));
    EXPECT_EQ(L"VideoMode", CommandNameOfId(32869));
    EXPECT_EQ(L"ViewBMVis", CommandNameOfId(32874));
    // An id without a stored name, 0 included, gives an empty string.
    EXPECT_EQ(L"", CommandNameOfId(12345));
    EXPECT_EQ(L"", CommandNameOfId(0));
    EXPECT_STREQ(L"FileNew", CommandNameTable[0].name);
    EXPECT_STREQ(L"SysSet", CommandNameTable[kCommandNameCount - 1].name);
    // Sets drop repeats, so their sizes after the loop count distinct names and distinct ids. 46
    // of each means that no row shares its name or id with another in a table of 46.
    std::set<std::wstring> names;
    std::set<WORD> ids;
    for (const CommandNameEntry& row : CommandNameTable) {
        names.insert(row.name);
        ids.insert(row.id);
        // The round trip must hold for each row: the name finds the row's id, and the id finds the
        // same name.
        EXPECT_EQ(row.id, CommandIdOfName(row.name)) << row.name;
        EXPECT_EQ(row.name, CommandNameOfId(row.id));
        // Ties the three tables together: a command with a stored name must not be excluded, and
        // must have a trace name, since "?" is the answer for an id that has none.
        EXPECT_FALSE(IsExcludedCommand(row.id)) << row.name;
        EXPECT_STRNE(L"?", CommandSymbolName(row.id)) << row.name;
    }
    EXPECT_EQ(46u, names.size());
    EXPECT_EQ(46u, ids.size());
}

TEST(CommandList, ExcludedIds)
{
    // 57616 and 57631 are the two ends of the recent-file ids, FILE_MRU_FILE1 to FILE_MRU_FILE16,
    // which are excluded as a range.
    for (UINT id : {2u, 32772u, 32790u, 32866u, 32870u, 57664u, 57667u, 57670u, 57616u, 57631u}) {
        EXPECT_TRUE(IsExcludedCommand(id)) << id;
    }
    // 57615 and 57632 lie one step outside the recent-file range, and 57665 lies between excluded
    // ids, so a range drawn too wide fails here.
    for (UINT id : {0u, 1u, 57615u, 57632u, 57665u, 32806u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(IsExcludedCommand(id)) << id;
    }
}

// One process-wide list: empty until built, built once, never rebuilt from another menu.
TEST(CommandList, BuiltOnceFromTheMainMenu)
{
    // Holds only while nothing in this process has built the list. A test that calls
    // BuildCommandList earlier in the same run would break it; WalkCommandMenu, used further down,
    // returns a list of its own.
    EXPECT_TRUE(CommandList().empty());
    EXPECT_EQ(L"", CommandDisplayName(ID_PLAY_GO_TOSTART));

    BuildCommandList();
    const std::vector<QVR_COMMAND>& list = CommandList();
    // Must stop the test on a mismatch, because the loop indexes kMenuCommands by the size of the
    // built list.
    ASSERT_EQ(kMenuCommands.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Comparing by index checks the order as well: the list has to follow the menu from top to
        // bottom.
        EXPECT_EQ(kMenuCommands[i].first, list[i].id) << i;
        EXPECT_EQ(kMenuCommands[i].second, list[i].name) << i;
    }
    EXPECT_EQ(L"Play - Go - To Start", CommandDisplayName(32826));
    // Compared as 16-bit ids.
    EXPECT_EQ(L"Play - Go - To Start", CommandDisplayName(0x10000 + 32826));
    // Ids left out of the list have no display name. The first recent file and the About command
    // are among the excluded ids.
    EXPECT_EQ(L"", CommandDisplayName(ID_VIEW_VIDEO));
    EXPECT_EQ(L"", CommandDisplayName(ID_FILE_MRU_FILE1));
    EXPECT_EQ(L"", CommandDisplayName(ID_APP_ABOUT));
    EXPECT_EQ(L"", CommandDisplayName(ID_HELP_DEBUG_FILES));

    // A menu with one item that gives the Play command another text. If the second build took
    // effect, the size would drop to 1 and the name would change.
    HMENU other = ::CreatePopupMenu();
    ::AppendMenuW(other, MF_STRING, ID_PLAY_PLAY, L"Another text");
    BuildCommandList(other);
    ::DestroyMenu(other);
    EXPECT_EQ(kMenuCommands.size(), CommandList().size());
    EXPECT_EQ(L"Play - Play", CommandDisplayName(ID_PLAY_PLAY));
}

// The texts the frame writes into the step items at run time give the same display names.
TEST(CommandList, RewrittenStepTextsKeepTheirNames)
{
    struct Case {
        UINT id;
        std::wstring text;
        const wchar_t* expected;
    };
    // The expected names lose the shortcut after the tab, the ampersands and the trailing dots:
    // "&Jump to time...\tCtrl+J" becomes "Jump to time". Step items lose their amount too, so 15s
    // and 1:00:00 both give "Left by ... ", with its trailing space. "&Le" must stay "Le", and "A
    // && B..." loses both ampersands, leaving two spaces.
    const std::vector<Case> cases = {
        {ID_PLAY_GO_TOLEFT, L"&Left by... \tCtrl+Left", L"Go - Left by ... "},
        {ID_PLAY_GO_TOLEFT, FormatResString(IDS_LEFT_BY, L"15s") + L"\tCtrl+Left",
         L"Go - Left by ... "},
        {ID_PLAY_GO_TOLEFT, FormatResString(IDS_LEFT_BY, L"1:00:00"), L"Go - Left by ... "},
        {ID_PLAY_GO_TORIGHT, FormatResString(IDS_RIGHT_BY, L"0.5s") + L"\tCtrl+Right",
         L"Go - Right by ... "},
        {ID_PLAY_GO_STEP_LESS, FormatResString(IDS_USE_PREV_STEP_MENU, L"2m") + L"\tAlt+Left",
         L"Go - Use previous step"},
        {ID_PLAY_GO_STEP_MORE, FormatResString(IDS_USE_NEXT_STEP_MENU, L"30s"),
         L"Go - Use next step"},
        {ID_PLAY_GO_JUMP, L"&Jump to time...\tCtrl+J", L"Go - Jump to time"},
        {ID_PLAY_GO_TOSTART, L"&Le", L"Go - Le"},
        {ID_PLAY_PLAY, L"A && B...", L"Go - A  B"},
    };
    for (const Case& c : cases) {
        // The root holds a single popup, "&Go", so the expected names begin with "Go - " and not
        // with "Play - Go - " as in the main menu.
        HMENU root = ::CreateMenu();
        HMENU go = ::CreatePopupMenu();
        ::AppendMenuW(go, MF_STRING, c.id, c.text.c_str());
        ::AppendMenuW(go, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(go, MF_STRING, ID_FILE_MRU_FILE1 + 3, L"Recent");
        ::AppendMenuW(go, MF_STRING, ID_PLAY_STOP, L"");
        ::AppendMenuW(root, MF_POPUP, reinterpret_cast<UINT_PTR>(go), L"&Go");
        // Besides the item under test, the popup holds a separator, a recent file and an item with
        // empty text. The walk must skip all three and return one entry.
        const std::vector<QVR_COMMAND> list = WalkCommandMenu(root);
        ::DestroyMenu(root);
        // Checked after the menu is destroyed, so a failure here does not leak it. Destroying the
        // root also destroys the attached popup.
        ASSERT_EQ(1u, list.size()) << c.expected;
        EXPECT_EQ(c.id, list[0].id);
        EXPECT_EQ(c.expected, list[0].name);
    }
}

TEST(CommandList, SymbolNames)
{
    EXPECT_EQ(82, CommandSymbolCount());
    // 0 gives an empty name, while other ids without a symbol, such as 3 or 57632, give "?".
    const std::vector<std::pair<UINT, const wchar_t*>> cases = {
        {0, L""},
        {1, L"OK"},
        {2, L"CANCEL"},
        {32806, L"PLAY_PLAY"},
        {32772, L"HELP_DEGUG_FILES"},
        {32790, L"PLAYR_JUMP_POPUPCMD"},
        {32866, L"HELP_HOMEPAGE"},
        {32870, L"OPEN_MAIN_WND"},
        {57616, L"FILE_MRU_FILE1"},
        {57631, L"FILE_MRU_FILE16"},
        {57664, L"APP_ABOUT"},
        {57667, L"HELP_FINDER"},
        {57670, L"HELP"},
        {1003, L"BUTTON_PLAY"},
        {1893, L"BUTTON_PAUSE"},
        {2355, L"BUTTON_FRAME_R"},
        {32789, L"?"},
        {57632, L"?"},
        {3, L"?"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_STREQ(name, CommandSymbolName(id)) << id;
    }
}

TEST(CommandList, MediaKeyNames)
{
    // Keys 173 to 179 have names; a key outside them, such as 180 or 0, gives its number in
    // decimal.
    const std::vector<std::pair<UINT, const wchar_t*>> cases = {
        {173, L"VOLUME_MUTE"},      {174, L"VOLUME_DOWN"},      {175, L"VOLUME_UP"},
        {176, L"MEDIA_NEXT_TRACK"}, {177, L"MEDIA_PREV_TRACK"}, {178, L"MEDIA_STOP"},
        {179, L"MEDIA_PLAY_PAUSE"}, {180, L"180"},              {0, L"0"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(name, MediaKeyName(key)) << key;
    }
}

TEST(CommandList, HotKeyToKeyValue)
{
    // The key goes into the high word and accelerator flags into the low one: FVIRTKEY and
    // FNOINVERT (0x03) are set in each case, Shift adds 0x04, Ctrl 0x08 and Alt 0x10. N with Ctrl
    // and Shift is 0x4E and 0x03 + 0x04 + 0x08 = 0x0F.
    EXPECT_EQ(0x004E000Fu, HotKeyToKeyValue(0x4E, HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    // 5111823 is 0x004E000F, the same value as above: the extended-key flag is dropped.
    EXPECT_EQ(5111823u, HotKeyToKeyValue(0x4E, HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_EXT));
    EXPECT_EQ(0x00700003u, HotKeyToKeyValue(VK_F1, 0));
    EXPECT_EQ(0x00250013u, HotKeyToKeyValue(VK_LEFT, HOTKEYF_ALT));
    EXPECT_EQ(0x00B3001Fu,
              HotKeyToKeyValue(VK_MEDIA_PLAY_PAUSE, HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_SHIFT));
}

TEST(CommandList, KeyTexts)
{
    const std::wstring comma = SystemKeyName(VK_OEM_COMMA);
    const std::wstring period = SystemKeyName(VK_OEM_PERIOD);
    // Without a name from the system, the expectation for the comma key would shrink to a bare
    // "Ctrl+".
    ASSERT_FALSE(comma.empty());
    struct Case {
        UINT key;
        UINT flags;
        std::wstring expected;
    };
    // Flags are the low word of a key value: 0x0B is 0x03 plus Ctrl, 0x13 is 0x03 plus Alt.
    // Modifiers appear in the order Ctrl, Alt, Shift, and the case without the 0x03 bits shows
    // that they don't affect the text.
    const std::vector<Case> cases = {
        {0x4E, 0x0F, L"Ctrl+Shift+N"},
        {0x4E, 0x03, L"N"},
        {0x4E, 0x1F, L"Ctrl+Alt+Shift+N"},
        {0x4E, FSHIFT | FALT, L"Alt+Shift+N"},
        // Enter by its name on the keyboard, where the system's key name says Return.
        {0x0D, 0x13, L"Alt+Enter"},
        {0xBC, 0x0B, L"Ctrl+" + ListSeparatorsReplaced(comma)},
        {0xBE, 0x03, ListSeparatorsReplaced(period)},
        {0xB0, 0x03, L"Next Track/Forward"},
        {0xB1, 0x03, L"Previous Track/Rewind"},
        {0xB2, 0x03, L"Stop"},
        {0xB3, 0x03, L"Play/Pause"},
        {VK_PRIOR, 0x0B, L"Ctrl+PgUp"},
        {VK_NEXT, 0x03, L"PgDown"},
        {VK_END, 0x03, L"End"},
        {VK_HOME, 0x03, L"Home"},
        {VK_LEFT, 0x0B, L"Ctrl+Left"},
        {VK_UP, 0x03, L"Up"},
        {VK_RIGHT, 0x07, L"Shift+Right"},
        {VK_DOWN, 0x03, L"Down"},
        {VK_INSERT, 0x03, L"Ins"},
        {VK_DELETE, 0x13, L"Alt+Del"},
        {VK_RETURN, 0x13, L"Alt+Enter"},
        {VK_F9, 0x03, ListSeparatorsReplaced(SystemKeyName(VK_F9))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, KeyText(c.key, c.flags)) << c.key << " " << c.flags;
        // The same key and flags packed into one value must give the same text.
        EXPECT_EQ(c.expected, KeyValueText(MakeKeyValue(c.key, c.flags)));
    }
    // A comma or a period never reaches the settings' comma-separated lists.
    for (UINT key = 1; key < 256; ++key) {
        // 0x1F sets all three modifiers, so the whole text is searched, prefix and key name
        // together.
        const std::wstring text = KeyText(key, 0x1F);
        EXPECT_EQ(std::wstring::npos, text.find_first_of(L",.")) << key;
    }
    // The value HotKeyToKeyValue gives for N with Ctrl and Shift reads back as that combination.
    EXPECT_EQ(L"Ctrl+Shift+N", KeyValueText(5111823));
}

}  // namespace
