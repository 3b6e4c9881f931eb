// The ribbon host program run as a user runs it, one process per run: a saved ribbon loads into
// a fresh host and saves the same bytes again (the state, not the command line, decides what is
// saved); the state is saved when the frame closes, so a control the user added to the quick
// access toolbar is there after a restart; a customisable ribbon started from its saved state
// puts every control where it was; a damaged or missing file, a state that would break the
// ribbon, a document type declaration or an encoding it cannot tell is refused with a message
// and the host goes on with the ribbon built in code, keeping a refused file aside before the
// close saves over it; UTF-16 loads with or without its mark; a resize prints the ribbon's row
// of the width table; a real click on a tab reaches the frame as a printed notification and one
// on a quick-access button as a printed command; a double click on the system button closes
// the frame and the program ends.
#include "tests/toolkit/common/RealInput.h"
#include "tests/toolkit/ribbon/PathSpellings.h"
#include "tests/toolkit/ribbon/RibbonHostRun.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "tests/toolkit/ribbon/SavedStateEdits.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ribbonhosttest;

struct StateRow {
    const wchar_t* name;
    const wchar_t* savedBy;   // options of the run that saves the file loaded
    const wchar_t* loadedBy;  // options of the fresh host that loads it and saves again
};

// Each row: one host saves, a fresh host with other options loads that file and saves again;
// the second file holds the same bytes. The first saves, in order.
std::vector<std::string> SaveLoadSave(const std::vector<StateRow>& rows)
{
    const std::wstring folder = Folder();
    std::vector<std::string> firsts;
    for (const StateRow& row : rows) {
        SCOPED_TRACE(std::string(row.name, row.name + std::wcslen(row.name)));
        const std::wstring first = folder + row.name + L"-1.xml";
        const std::wstring second = folder + row.name + L"-2.xml";
        ::DeleteFileW(first.c_str());
        ::DeleteFileW(second.c_str());
        EXPECT_EQ(
            RunHost(std::wstring(row.savedBy) + L" --save " + Quoted(first) + L" --exit-after 1",
                    std::wstring(row.name) + L"-save"),
            0);
        const std::string saved = ReadBytes(first);
        EXPECT_NE(saved.find("<Ribbon"), std::string::npos) << saved.substr(0, 200);
        EXPECT_EQ(RunHost(std::wstring(row.loadedBy) + L" --load " + Quoted(first) + L" --save " +
                              Quoted(second) + L" --exit-after 1",
                          std::wstring(row.name) + L"-load"),
                  0);
        EXPECT_EQ(FirstDifference(saved, ReadBytes(second)), "");
        firsts.push_back(saved);
    }
    return firsts;
}

TEST(RibbonHostProgram, SavedStateLoadsIntoAFreshHostAndSavesTheSameBytes)
{
    // The loaded state wins over the fresh host's own: a minimised ribbon loads into a
    // restored host and the other way round, in both themes, framed by the ribbon or not.
    const std::vector<std::string> firsts = SaveLoadSave({
        {L"minimized6", L"--theme 6 --minimized", L"--theme 6"},
        {L"restored6", L"--theme 6", L"--theme 6 --minimized"},
        {L"minimized3", L"--theme 3 --minimized --hook", L"--theme 3 --width 1100"},
    });
    ASSERT_EQ(firsts.size(), 3u);
    EXPECT_NE(firsts[0], firsts[1]) << "the minimised flag is not in the state";
    EXPECT_NE(firsts[0].find("Minimized=\"1\""), std::string::npos) << firsts[0];
}

TEST(RibbonHostProgram, ACustomizableRibbonsTabsLoadIntoAFreshHostAndSaveTheSameBytes)
{
    const std::vector<std::string> firsts = SaveLoadSave({
        {L"customizable6", L"--theme 6 --customizable", L"--theme 6 --customizable"},
        {L"customizable3", L"--theme 3 --customizable --minimized", L"--theme 3 --customizable"},
    });
    ASSERT_EQ(firsts.size(), 2u);
    // The tabs (the last contextual one), a control deep in them and the system button.
    for (const char* part : {"<Tabs", "Id=\"1004\"", "Id=\"1223\"", "<SystemButton"}) {
        EXPECT_NE(firsts[0].find(part), std::string::npos) << part;
    }
}

TEST(RibbonHostProgram, ADamagedOrMissingFileIsRefusedWithAMessageAndTheBuiltRibbonShows)
{
    const std::wstring folder = Folder();
    const std::wstring good = folder + L"good.xml";
    ASSERT_EQ(RunHost(L"--save " + Quoted(good) + L" --exit-after 1", L"good"), 0);
    const std::string saved = ReadBytes(good);
    ASSERT_GT(saved.size(), 40u);
    const std::wstring cut = folder + L"cut.xml";
    WriteBytes(cut, saved.substr(0, saved.size() / 2));
    const std::wstring other = folder + L"other.xml";
    WriteBytes(other, "<Settings><Value>1</Value></Settings>");
    const std::wstring empty = folder + L"empty.xml";
    WriteBytes(empty, "");
    // Edited by hand: a quick-access count past its entries, and an id that is no number.
    const auto edited = [&](const std::string& from, const std::string& to,
                            const std::wstring& name) {
        std::string text = saved;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        WriteBytes(folder + name, text);
        return folder + name;
    };
    const std::wstring counted =
        edited("<QuickAccessControls Count=\"3\">", "<QuickAccessControls Count=\"9\">",
               L"count.xml");
    const std::wstring named = edited("Id=\"1303\"", "Id=\"twelve\"", L"twelve.xml");
    // A count in words, Redo's id in hexadecimal and as a command the ribbon has not got.
    const std::wstring worded =
        edited("<QuickAccessControls Count=\"3\">", "<QuickAccessControls Count=\"three\">",
               L"three.xml");
    const std::wstring hex = edited("Id=\"1303\"", "Id=\"0x517\"", L"hex.xml");
    const std::wstring unknown = edited("Id=\"1303\"", "Id=\"4242\"", L"unknown.xml");
    // Text in no encoding an XML file has: UTF-16 cut in half a character, and a Latin-1 byte
    // in what is read as UTF-8.
    const std::wstring half = folder + L"half.xml";
    WriteBytes(half, std::string("\xFF\xFE<\0R\0i", 7));
    const std::wstring latin1 = edited("Caption=\"&amp;Redo\"", "Caption=\"R\xE9" "do\"", L"latin1.xml");
    // Files that cannot be loaded: the message names the file, the host shows the ribbon it
    // builds (its three quick-access commands) and ends normally.
    const std::wstring refused[] = {cut,    folder + L"missing.xml", other,   empty, counted, named,
                                    worded, hex,                     unknown, half,  latin1};
    int n = 0;
    for (const std::wstring& file : refused) {
        const std::string name(file.begin() + static_cast<std::ptrdiff_t>(folder.size()),
                               file.end());
        SCOPED_TRACE(name);
        HostRun run(L"--load " + Quoted(file) + L" --exit-after 1",
                    L"refused" + std::to_wstring(n++));
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        EXPECT_NE(run.Err().find(name), std::string::npos) << run.Err();
        EXPECT_NE(run.Out().find("quick 1301 1302 1303\n"), std::string::npos) << run.Out();
        EXPECT_NE(run.Out().find("shown\n"), std::string::npos) << run.Out();
    }
    // Bad options still end the program before it shows anything.
    struct Row {
        std::wstring args;
        const char* says;
    } rows[] = {
        {L"--width 20 --exit-after 1", "size"},
        {L"--colour 3", "--colour"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.says);
        std::string err;
        EXPECT_EQ(RunHost(row.args, L"refused" + std::to_wstring(n++), &err), 2);
        EXPECT_NE(err.find(row.says), std::string::npos) << err;
    }
}

TEST(RibbonHostProgram, HelpPrintsEveryOptionAndEnds)
{
    HostRun run(L"--help", L"help");
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.Wait(), 0) << run.Err();
    EXPECT_EQ(run.Err(), "");
    for (const char* option : {"--theme N", "--width W", "--height H", "--left X", "--top Y",
                               "--hook", "--minimized", "--customizable", "--load F", "--save F",
                               "--list-groups", "--exit-after MS", "--help"}) {
        EXPECT_NE(run.Out().find(option), std::string::npos) << option << "\n" << run.Out();
    }
    EXPECT_EQ(run.Out().find("shown"), std::string::npos) << "the frame showed";
}

TEST(RibbonHostProgram, ACustomizableRibbonStartedFromItsSavedStateShowsEverythingInItsPlace)
{
    for (const wchar_t* theme : {L"6", L"3"}) {
        SCOPED_TRACE(std::string("theme ") + static_cast<char>(theme[0]));
        const std::wstring state = Folder() + L"customizable-places-" + theme + L".xml";
        ::DeleteFileW(state.c_str());
        const std::wstring options =
            std::wstring(L"--theme ") + theme + L" --width 1000 --customizable ";
        HostRun saving(options + L"--save " + Quoted(state) + L" --exit-after 1",
                       std::wstring(L"places-save-") + theme);
        ASSERT_TRUE(saving.Started());
        ASSERT_EQ(saving.Wait(), 0) << saving.Err();
        HostRun loading(options + L"--load " + Quoted(state) + L" --exit-after 1",
                        std::wstring(L"places-load-") + theme);
        ASSERT_TRUE(loading.Started());
        ASSERT_EQ(loading.Wait(), 0) << loading.Err();
        EXPECT_EQ(loading.Err(), "");
        const std::string before = PlaceLines(saving.Out());
        ASSERT_NE(before.find("place tab 0 "), std::string::npos) << saving.Out();
        EXPECT_EQ(FirstDifference(before, PlaceLines(loading.Out())), "");
    }
}

// Stops at the frame's view (a static control) and gives it.
BOOL CALLBACK FindView(HWND child, LPARAM found)
{
    wchar_t name[32] = {};
    ::GetClassNameW(child, name, 32);
    if (_wcsicmp(name, L"Static") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The text of the frame's view, where the host tells the user what it could not do.
std::string ViewText(HWND frame)
{
    HWND view = nullptr;
    ::EnumChildWindows(frame, FindView, reinterpret_cast<LPARAM>(&view));
    if (view == nullptr) {
        return "(no view)";
    }
    wchar_t text[1024] = {};
    ::GetWindowTextW(view, text, 1024);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

// The text with every `from` as `to`.
std::string ReplacedEvery(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A customisable state that reads whole yet would break the ribbon on every start, edited as a
// user might (no tab with a group, none shown, no group showing a control, a control's width,
// height, icons, press repeat, type, class, command, button style or hide flags, the ribbon's
// button and icon sizes, the application button's command or its hiding, a blank tab, tabs,
// groups, quick-access entries and a group's control twice, a tab, a group or the quick access
// toolbar under a parent that reads none, CompactMode 0 on the root): refused
// with its reason, on the error output and in the frame's view, and the ribbon built in code
// shows, every control where a host without a state puts it.
TEST(RibbonHostProgram, AStateThatWouldBreakTheRibbonIsRefusedAndTheReasonShown)
{
    const std::wstring folder = Folder();
    const std::wstring good = folder + L"breaking-good.xml";
    ::DeleteFileW(good.c_str());
    HostRun plain(L"--customizable --save " + Quoted(good) + L" --exit-after 1", L"breaking-plain");
    ASSERT_TRUE(plain.Started());
    ASSERT_EQ(plain.Wait(), 0) << plain.Err();
    const std::string saved = ReadBytes(good);
    const std::string built = PlaceLines(plain.Out());
    ASSERT_NE(built.find("place command 1208 "), std::string::npos) << plain.Out();
    const size_t tabs = saved.find("<Tabs>");
    const size_t tabsEnd = saved.find("</Tabs>");
    ASSERT_TRUE(tabs != std::string::npos && tabsEnd != std::string::npos) << saved;
    // The Home tab and its Clipboard group, each whole.
    const size_t home = saved.find("<Tab ");
    const std::string homeTab = saved.substr(home, saved.find("</Tab>", home) + 6 - home);
    const size_t clipboard = saved.find("<Group ");
    const std::string clipboardGroup =
        saved.substr(clipboard, saved.find("</Group>", clipboard) + 8 - clipboard);
    // Bold and Paste, each one element.
    const auto element = [&saved](const std::string& start) {
        const size_t at = saved.find(start);
        return at == std::string::npos ? start : saved.substr(at, saved.find("/>", at) + 2 - at);
    };
    const std::string bold = element("<Control Class=\"CUTKControlButton\" Id=\"1205\"");
    // Italic and Underline, from the first's id to the second's caption.
    const size_t italic = saved.find("Id=\"1206\" Caption=");
    const std::string italicToUnderline =
        saved.substr(italic, saved.find("Id=\"1207\" Caption=") + 18 - italic);
    const std::string paste = element("<Control Class=\"CUTKControlButton\" Id=\"1201\"");
    // The quick access toolbar, whole.
    const size_t quick = saved.find("<QuickAccessControls");
    ASSERT_NE(quick, std::string::npos) << saved;
    const std::string quickAccess = saved.substr(
        quick, saved.find("</QuickAccessControls>", quick) + 22 - quick);
    struct Row {
        const wchar_t* name;
        std::string from;
        std::string to;
        const char* says;
        // Every `from` replaced, not the first only; before that, every `first` taken out.
        bool every = false;
        std::string first = {};
    } rows[] = {
        {L"no-tab", saved.substr(tabs, tabsEnd + 7 - tabs), "<Tabs></Tabs>",
         "the ribbon has no tab"},
        // Nothing to be seen or reached: no tab, no group, empty frames.
        {L"tabs-hidden", "<Tab ", "<Tab Visible=\"0\" ",
         "every one of the ribbon's 4 tabs is hidden", true},
        {L"groups-hidden", "<Group ", "<Group Visible=\"0\" ",
         "no shown tab has a shown group with a control", true},
        {L"controls-hidden", "<Control Class=", "<Control HideFlags=\"-1\" Class=",
         "a CUTKControlButton hidden by flags 0xFFFFFFFF, which no ribbon sets", true,
         " HideFlags=\"128\""},
        // Paste gone from its group.
        {L"paste-hidden", "Id=\"1201\" Caption", "Id=\"1201\" HideFlags=\"-1\" Caption",
         "a CUTKControlButton hidden by flags 0xFFFFFFFF, which no ribbon sets"},
        {L"paste-style-99", "Id=\"1201\" Caption", "Id=\"1201\" Style=\"99\" Caption",
         "a CUTKControlButton of button style 99, outside 0 to 5"},
        {L"paste-style-minus-5", "Id=\"1201\" Caption", "Id=\"1201\" Style=\"-5\" Caption",
         "a CUTKControlButton of button style -5, outside 0 to 5"},
        // The ribbon's own sizes: an empty pale area over the frame.
        {L"buttons-5000", "<Ribbon CompactMode=\"1\"",
         "<Ribbon CompactMode=\"1\" ButtonSize=\"5000, 5000\"",
         "the ribbon's buttons 5000 by 5000 pixels, outside 0 to 256"},
        {L"buttons-minus-10", "<Ribbon CompactMode=\"1\"",
         "<Ribbon CompactMode=\"1\" ButtonSize=\"-10, -10\"",
         "the ribbon's buttons -10 by -10 pixels, outside 0 to 256"},
        {L"icons-1000", "<Ribbon CompactMode=\"1\"",
         "<Ribbon CompactMode=\"1\" IconSize=\"1000, 1000\"",
         "the ribbon's icons 1000 by 1000 pixels, outside 0 to 256"},
        // The application button whose menu would never open.
        {L"system-4242", "<SystemButton Type=\"2\" Id=\"1400\"",
         "<SystemButton Type=\"2\" Id=\"4242\"",
         "the application button on command 4242, where the ribbon's is 1400"},
        // Twice what the ribbon has once.
        {L"tab-twice", homeTab, homeTab + homeTab, "tab 1001 more than once"},
        {L"tab-other-id", "Caption=\"&amp;Insert\" Id=\"1002\"",
         "Caption=\"&amp;Insert\" Id=\"1001\"", "tab 1001 more than once"},
        {L"group-twice", clipboardGroup, clipboardGroup + clipboardGroup,
         "group 1101 more than once"},
        {L"quick-twice", "<Control2 Class=\"CUTKControlButton\" Id=\"1303\"",
         "<Control2 Class=\"CUTKControlButton\" Id=\"1301\"",
         "command 1301 more than once in the quick access toolbar"},
        // The values read where the root says they are not: an empty state, saved so.
        {L"compact-0", "CompactMode=\"1\"", "CompactMode=\"0\"",
         "its values are attributes, where its CompactMode says elements"},
        {L"font-narrow", "Id=\"1208\" Caption=\"Font\" Width=\"110\"",
         "Id=\"1208\" Caption=\"Font\" Width=\"-50\"",
         "a CUTKControlComboBox -50 pixels wide, outside 0 to 512"},
        {L"font-wide", "Id=\"1208\" Caption=\"Font\" Width=\"110\"",
         "Id=\"1208\" Caption=\"Font\" Width=\"100000\"",
         "a CUTKControlComboBox 100000 pixels wide, outside 0 to 512"},
        {L"edit-as-combo", "Class=\"CUTKControlEdit\" Type=\"6\" Id=\"1230\"",
         "Class=\"CUTKControlEdit\" Type=\"5\" Id=\"1230\"",
         "a CUTKControlEdit of type 5, where its class has 6"},
        {L"redo-as-combo", "<Control2 Class=\"CUTKControlButton\" Id=\"1303\"",
         "<Control2 Class=\"CUTKControlComboBox\" Id=\"1303\"",
         "command 1303 as a CUTKControlComboBox, which the ribbon has as a CUTKControlButton"},
        {L"redo-unknown", "<Control2 Class=\"CUTKControlButton\" Id=\"1303\"",
         "<Control2 Class=\"CUTKControlButton\" Id=\"4242\"",
         "a control's command 4242 is none of the ribbon's"},
        // Every group empty: flags that only a vertical bar and a bar's own layout set, which
        // nothing in a ribbon clears.
        {L"controls-vertical", "<Control Class=", "<Control HideFlags=\"4\" Class=",
         "a CUTKControlButton hidden by flags 0x4, which no ribbon sets", true,
         " HideFlags=\"128\""},
        {L"controls-layout", "<Control Class=", "<Control HideFlags=\"8\" Class=",
         "a CUTKControlButton hidden by flags 0x8, which no ribbon sets", true,
         " HideFlags=\"128\""},
        // The application button gone, and with it its menu and the recent presentations.
        {L"system-hidden", "<SystemButton Type=\"2\" Id=\"1400\" Flags=\"24\"",
         "<SystemButton Type=\"2\" Id=\"1400\" Flags=\"24\" HideFlags=\"1\"",
         "the application button hidden by flags 0x1, where the ribbon's shows"},
        {L"home-blank", "Caption=\"&amp;Home\"", "Caption=\"\"", "tab 1001 without a caption"},
        {L"home-mark-only", "Caption=\"&amp;Home\"", "Caption=\"&amp;\"",
         "tab 1001 without a caption"},
        {L"home-zero-width", "Caption=\"&amp;Home\"", "Caption=\"\xE2\x80\x8B\"",
         "tab 1001 without a caption"},
        {L"clipboard-blank", "Caption=\"Clipboard\"", "Caption=\"\xC2\xAD\"",
         "group 1101 without a caption"},
        {L"context-blank", "ContextCaption=\"Picture Tools\"", "ContextCaption=\"\"",
         "tab 1003 without the caption of its context", true},
        {L"paste-icons-48", "Caption=\"&amp;Paste\" TooltipText=\"Paste\"",
         "Caption=\"&amp;Paste\" TooltipText=\"Paste\" IconSize=\"48, 48\"",
         "a CUTKControlButton with icons 48 by 48 pixels, where the ribbon lays out the bar's"},
        {L"buttons-64", "<Ribbon CompactMode=\"1\"",
         "<Ribbon CompactMode=\"1\" ButtonSize=\"64, 64\"",
         "the ribbon's buttons 64 by 64 pixels, where it lays out its theme's"},
        // An element moved under a parent that reads no such element: refused, not dropped.
        {L"tab-in-groups", "<Groups>", "<Groups>" + homeTab,
         "it holds a Tab in Groups, where the ribbon reads none", false, homeTab},
        {L"group-in-tabs", "<Tabs>", "<Tabs>" + clipboardGroup,
         "it holds a Group in Tabs, where the ribbon reads none", false, clipboardGroup},
        {L"quick-in-tab", "<Groups>", quickAccess + "<Groups>",
         "it holds a QuickAccessControls in Tab, where the ribbon reads none", false,
         quickAccess},
        // The gallery over its group's caption, and out of its group.
        {L"gallery-tall", "Width=\"190\" Height=\"60\"", "Width=\"190\" Height=\"100000\"",
         "a CUTKControlGallery 100000 pixels high, outside 0 to 256"},
        {L"gallery-negative", "Width=\"190\" Height=\"60\"", "Width=\"190\" Height=\"-5\"",
         "a CUTKControlGallery -5 pixels high, outside 0 to 256"},
        // Groups collapsed around a combo box wider than any ribbon.
        {L"font-window-wide", "Id=\"1208\" Caption=\"Font\" Width=\"110\"",
         "Id=\"1208\" Caption=\"Font\" Width=\"32767\"",
         "a CUTKControlComboBox 32767 pixels wide, outside 0 to 512"},
        {L"paste-icons", "Caption=\"&amp;Paste\" TooltipText=\"Paste\"",
         "Caption=\"&amp;Paste\" TooltipText=\"Paste\" IconSize=\"1000, 1000\"",
         "a CUTKControlButton with icons 1000 by 1000 pixels, outside 0 to 256"},
        {L"paste-repeat", "Caption=\"&amp;Paste\" TooltipText=\"Paste\"",
         "Caption=\"&amp;Paste\" TooltipText=\"Paste\" ExecuteOnPressInterval=\"-5\"",
         "a CUTKControlButton repeating every -5 ms while pressed, outside 0 to 10000"},
        // Italic and Underline each starting a row of the joined Font group, under the combo
        // boxes and Bold: four rows, the last under the group's caption.
        {L"font-four-rows", italicToUnderline,
         ReplacedEvery(italicToUnderline, "\" Caption=", "\" Flags=\"128\" Caption="),
         "group 1102 in 4 rows of controls, more than the 3 a group holds"},
        // A button twice in its group: the copies push the group's other controls out.
        {L"bold-twice", bold, bold + bold, "command 1205 more than once in group 1102"},
        {L"paste-twice", paste, paste + paste, "command 1201 more than once in group 1101"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Narrow(row.name));
        std::string text = saved;
        if (!row.first.empty()) {
            text = ReplacedEvery(text, row.first, "");
        }
        ASSERT_NE(text.find(row.from), std::string::npos) << row.from;
        if (row.every) {
            text = ReplacedEvery(text, row.from, row.to);
        } else {
            text.replace(text.find(row.from), row.from.size(), row.to);
        }
        const std::wstring file = folder + L"breaking-" + row.name + L".xml";
        WriteBytes(file, text);
        HostRun run(L"--customizable --load " + Quoted(file) + L" --exit-after 50000",
                    std::wstring(L"breaking-") + row.name);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitOut("shown\n")) << run.Out() << run.Err();
        const std::string refusal = Narrow(file) + ": the ribbon state is damaged: " + row.says;
        std::string err = run.Err();
        err.erase(std::remove(err.begin(), err.end(), '\r'), err.end());
        EXPECT_EQ(err, refusal + "\n");
        const HWND frame = run.Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(ViewText(frame), refusal);
        EXPECT_EQ(FirstDifference(built, PlaceLines(run.Out())), "");
        ::PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(run.Wait(15000), 0) << run.Out() << run.Err();
    }
}

// A customisable state saved by a fresh host, and the places that host printed.
struct SavedState {
    std::string bytes;
    std::string places;
};

SavedState SaveCustomizable(const std::wstring& name)
{
    const std::wstring file = Folder() + name + L".xml";
    ::DeleteFileW(file.c_str());
    HostRun run(L"--customizable --save " + Quoted(file) + L" --exit-after 1", name);
    EXPECT_TRUE(run.Started());
    EXPECT_EQ(run.Wait(), 0) << run.Err();
    return {ReadBytes(file), PlaceLines(run.Out())};
}

std::wstring FromUtf8(const std::string& utf8)
{
    const int chars =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(chars), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                          chars);
    return text;
}

// A document type declaration in any form (it would empty the state, and a save would then
// write an empty one over it), an entity the file does not define, an encoding it cannot tell:
// refused in words, before anything is parsed, and the built ribbon shows.
TEST(RibbonHostProgram, ADeclarationAnEntityOrAnUntoldEncodingIsRefusedInWords)
{
    const std::wstring folder = Folder();
    const SavedState good = SaveCustomizable(L"declared-good");
    const std::string& saved = good.bytes;
    ASSERT_NE(good.places.find("place command 1208 "), std::string::npos) << good.places;
    const std::string doctype =
        "the file is no ribbon state: a document type declaration is not allowed";
    std::string entityUsed = saved;
    entityUsed.replace(entityUsed.find("Caption=\"&amp;Paste\""), 20, "Caption=\"&paste;\"");
    std::string utf32;
    for (const char c : saved) {
        utf32 += std::string{c, '\0', '\0', '\0'};
    }
    const struct {
        const wchar_t* name;
        std::string bytes;
        std::string says;
    } rows[] = {
        {L"doctype", "<!DOCTYPE Ribbon>\n" + saved, doctype},
        {L"declared-doctype", "<?xml version=\"1.0\"?>\n<!DOCTYPE Ribbon>\n" + saved, doctype},
        {L"internal-entity",
         "<!DOCTYPE Ribbon [<!ENTITY paste \"&#38;Paste\">]>\n" + entityUsed, doctype},
        {L"external-dtd", "<!DOCTYPE Ribbon SYSTEM \"ribbon.dtd\">\n" + saved, doctype},
        {L"parameter-entity", "<!DOCTYPE Ribbon [<!ENTITY % p \"\"> %p;]>\n" + saved, doctype},
        // What the parser skips before a declaration: a second byte order mark, a no-break
        // space.
        {L"two-marks-entity",
         "\xEF\xBB\xBF\xEF\xBB\xBF<!DOCTYPE Ribbon [<!ENTITY paste \"EntityPaste\">]>\n" +
             entityUsed,
         doctype},
        {L"two-marks", "\xEF\xBB\xBF\xEF\xBB\xBF<!DOCTYPE Ribbon>\n" + saved, doctype},
        {L"two-marks-system",
         "\xEF\xBB\xBF\xEF\xBB\xBF<!DOCTYPE Ribbon SYSTEM \"ribbon.dtd\">\n" + saved, doctype},
        {L"no-break-space", "\xC2\xA0<!DOCTYPE Ribbon [<!ENTITY paste \"EntityPaste\">]>\n" +
                                entityUsed,
         doctype},
        {L"undefined-entity", entityUsed,
         "the file is no XML document: it refers to the entity &paste;, which it does not define"},
        {L"utf32", utf32, "the file is UTF-32 text, which a ribbon state is never saved as"},
        {L"utf32-marked", std::string("\xFF\xFE\0\0", 4) + utf32,
         "the file is UTF-32 text, which a ribbon state is never saved as"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Narrow(row.name));
        const std::wstring file = folder + L"declared-" + row.name + L".xml";
        WriteBytes(file, row.bytes);
        HostRun run(L"--customizable --load " + Quoted(file) + L" --exit-after 1",
                    std::wstring(L"declared-") + row.name);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        EXPECT_EQ(WithoutCarriageReturns(run.Err()), Narrow(file) + ": " + row.says + "\n");
        EXPECT_EQ(FirstDifference(good.places, PlaceLines(run.Out())), "");
    }
}

// A state refused at the start is not written over by the close's save: it is kept aside as
// "<file>.bad" (a second refusal as "<file>.2.bad", the first copy kept), and the file then
// holds the ribbon's state, which loads without a word. A refused file the close does not save
// over stays as it was; a missing one leaves no copy.
TEST(RibbonHostProgram, ARefusedStateIsKeptAsideBeforeTheCloseSavesOverIt)
{
    const std::wstring folder = Folder();
    const SavedState good = SaveCustomizable(L"kept-good");
    const std::string& saved = good.bytes;
    const struct {
        const wchar_t* name;
        std::string bytes;
    } rows[] = {
        {L"doctype", "<!DOCTYPE Ribbon>\n" + saved},
        {L"compact-0", ReplacedEvery(saved, "CompactMode=\"1\"", "CompactMode=\"0\"")},
        {L"tabs-hidden", ReplacedEvery(saved, "<Tab ", "<Tab Visible=\"0\" ")},
        {L"cut", saved.substr(0, saved.size() / 2)},
    };
    const auto run = [](const std::wstring& args, const std::wstring& name) {
        HostRun host(L"--customizable " + args + L" --exit-after 1", name);
        EXPECT_TRUE(host.Started());
        EXPECT_EQ(host.Wait(), 0) << host.Err();
        return host.Out();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(Narrow(row.name));
        const std::wstring file = folder + L"kept-" + row.name + L".xml";
        const std::wstring bad = file + L".bad";
        const std::wstring second = file + L".2.bad";
        ::DeleteFileW(bad.c_str());
        ::DeleteFileW(second.c_str());
        WriteBytes(file, row.bytes);
        const std::string out = run(L"--load " + Quoted(file) + L" --save " + Quoted(file),
                                    std::wstring(L"kept-") + row.name);
        EXPECT_NE(out.find("kept " + Narrow(bad) + "\n"), std::string::npos) << out;
        EXPECT_EQ(ReadBytes(bad), row.bytes) << "the refused state is not kept as it was";
        EXPECT_EQ(FirstDifference(saved, ReadBytes(file)), "");
        HostRun again(L"--customizable --load " + Quoted(file) + L" --exit-after 1",
                      std::wstring(L"kept-again-") + row.name);
        ASSERT_TRUE(again.Started());
        EXPECT_EQ(again.Wait(), 0);
        EXPECT_EQ(again.Err(), "");
    }
    // Refused once more: a copy beside the first, which stays.
    const std::wstring file = folder + L"kept-doctype.xml";
    WriteBytes(file, "<!DOCTYPE Ribbon>\n" + saved);
    run(L"--load " + Quoted(file) + L" --save " + Quoted(file), L"kept-doctype-second");
    EXPECT_EQ(ReadBytes(file + L".bad"), "<!DOCTYPE Ribbon>\n" + saved);
    EXPECT_EQ(ReadBytes(file + L".2.bad"), "<!DOCTYPE Ribbon>\n" + saved);
    // Saved elsewhere: the refused file stays, and no copy is made.
    const std::wstring other = folder + L"kept-other.xml";
    const std::wstring elsewhere = folder + L"kept-elsewhere.xml";
    const std::string refused = "<!DOCTYPE Ribbon>\n" + saved;
    WriteBytes(other, refused);
    ::DeleteFileW((other + L".bad").c_str());
    run(L"--load " + Quoted(other) + L" --save " + Quoted(elsewhere), L"kept-other");
    EXPECT_EQ(ReadBytes(other), refused);
    EXPECT_EQ(::GetFileAttributesW((other + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FirstDifference(saved, ReadBytes(elsewhere)), "");
    // A missing file is no refused state: nothing to keep.
    const std::wstring missing = folder + L"kept-missing.xml";
    ::DeleteFileW(missing.c_str());
    ::DeleteFileW((missing + L".bad").c_str());
    run(L"--load " + Quoted(missing) + L" --save " + Quoted(missing), L"kept-missing");
    EXPECT_EQ(::GetFileAttributesW((missing + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FirstDifference(saved, ReadBytes(missing)), "");
}

// A refused state is kept aside whatever path the save names it by: the "\\?\" form, the Z:
// path of the same file, its 8.3 short name, letter case, ".." and '/' all name the loaded
// file, which the close would write over.
TEST(RibbonHostProgram, ARefusedStateIsKeptWhateverPathTheSaveNamesItBy)
{
    const std::wstring folder = Folder();
    const SavedState good = SaveCustomizable(L"spelt-good");
    const std::string refused = "<!DOCTYPE Ribbon>\n" + good.bytes;
    const std::wstring file = folder + L"Spelt ribbon state.xml";
    WriteBytes(file, refused);
    for (const ribbontest::PathSpelling& row : ribbontest::OtherSpellings(file)) {
        SCOPED_TRACE(Narrow(row.name));
        ASSERT_FALSE(row.path.empty());
        WriteBytes(file, refused);
        for (const std::wstring& kept : {file + L".bad", file + L".2.bad"}) {
            ::DeleteFileW(kept.c_str());
        }
        HostRun run(L"--customizable --load " + Quoted(file) + L" --save " + Quoted(row.path) +
                        L" --exit-after 1",
                    std::wstring(L"spelt-") + row.name);
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.Wait(), 0) << run.Err();
        EXPECT_NE(run.Out().find("kept "), std::string::npos) << run.Out();
        EXPECT_EQ(ReadBytes(file + L".bad"), refused) << "the refused state is lost";
        EXPECT_EQ(FirstDifference(good.bytes, ReadBytes(file)), "");
    }
}

// The same state in another encoding XML allows, marked by its byte order mark (and named in
// its declaration or not) or UTF-16 without it, loads as the UTF-8 file does: a second save
// gives that file's bytes.
TEST(RibbonHostProgram, AStateInUtf16OrWithAByteOrderMarkLoads)
{
    const std::wstring folder = Folder();
    const SavedState good = SaveCustomizable(L"encoded-1");
    const std::string& saved = good.bytes;
    ASSERT_NE(saved.find("<Tabs>"), std::string::npos) << saved.substr(0, 200);
    const std::wstring text = FromUtf8(saved);
    const std::wstring declared16 = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + text;
    struct Row {
        const wchar_t* name;
        std::string bytes;
    } rows[] = {
        {L"utf8-mark", "\xEF\xBB\xBF" + saved},
        {L"utf8-declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + saved},
        {L"utf16le", Utf16(text, false)},
        {L"utf16be", Utf16(text, true)},
        {L"utf16le-declared", Utf16(declared16, false)},
        {L"utf16be-declared", Utf16(declared16, true)},
        // Without the mark, as a user's editor may write it: "<\0" and "\0<" tell the order.
        {L"utf16le-unmarked", Utf16(text, false, false)},
        {L"utf16be-unmarked", Utf16(text, true, false)},
        {L"utf16le-unmarked-declared", Utf16(declared16, false, false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Narrow(row.name));
        const std::wstring file = folder + L"encoded-" + row.name + L".xml";
        const std::wstring second = folder + L"encoded-" + row.name + L"-2.xml";
        WriteBytes(file, row.bytes);
        ::DeleteFileW(second.c_str());
        std::string err;
        EXPECT_EQ(RunHost(L"--customizable --load " + Quoted(file) + L" --save " +
                              Quoted(second) + L" --exit-after 1",
                          std::wstring(L"encoded-") + row.name, &err),
                  0);
        EXPECT_EQ(err, "");
        EXPECT_EQ(FirstDifference(saved, ReadBytes(second)), "");
    }
}

void ClickAt(POINT pt, int count)
{
    orvane::test::realinput::MoveTo(pt);
    ::Sleep(100);
    for (int i = 0; i < count; ++i) {
        orvane::test::realinput::Buttons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        ::Sleep(60);
    }
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms = 10000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > ms) {
            return false;
        }
        ::Sleep(50);
    }
    return true;
}

POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

TEST(RibbonHostProgram, RealClicksReachTheFrameAndTheSystemButtonClosesIt)
{
    HostRun run(L"--theme 6 --width 900 --exit-after 50000", L"clicks");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitOut("shown\n")) << run.Out() << run.Err();
    RECT insert{};
    RECT system{};
    ASSERT_TRUE(run.Place("tab 1", &insert)) << run.Out();
    ASSERT_TRUE(run.Place("system", &system)) << run.Out();
    ::Sleep(300);
    // The strip tells the frame of the first tab's selection at start; the click asks the frame
    // once more before the tab changes and tells it after.
    char changing[48];
    std::snprintf(changing, sizeof(changing), "notify %d %d\n", kRibbonIdTabStrip,
                  static_cast<int>(TCN_SELCHANGING));
    char changed[48];
    std::snprintf(changed, sizeof(changed), "notify %d %d\n", kRibbonIdTabStrip,
                  static_cast<int>(TCN_SELCHANGE));
    ASSERT_EQ(CountOf(run.Out(), changing), 1u) << run.Out();
    ClickAt(Centre(insert), 1);
    EXPECT_TRUE(WaitFor([&] { return CountOf(run.Out(), changing) == 2; })) << run.Out();
    EXPECT_TRUE(WaitFor([&] { return CountOf(run.Out(), changed) == 2; })) << run.Out();
    EXPECT_LT(run.Out().find(changing, run.Out().find("shown")),
              run.Out().find(changed, run.Out().find("shown")));
    // A quick-access button runs its command.
    RECT save{};
    ASSERT_TRUE(run.Place("command " + std::to_string(ribbontest::kSave), &save)) << run.Out();
    ::Sleep(600);
    ClickAt(Centre(save), 1);
    EXPECT_TRUE(WaitFor([&] {
        return CountOf(run.Out(), "command " + std::to_string(ribbontest::kSave) + " 0\n") == 1;
    })) << run.Out();
    ::Sleep(600);  // past the double-click time: the next clicks are a pair of their own
    ClickAt(Centre(system), 2);
    EXPECT_EQ(run.Wait(15000), 0) << "the frame did not close: " << run.Out();
}

void RightClickAt(POINT pt)
{
    orvane::test::realinput::MoveTo(pt);
    ::Sleep(100);
    orvane::test::realinput::Buttons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
}

TEST(RibbonHostProgram, AControlAddedToQuickAccessIsThereAfterARestart)
{
    const std::wstring state = Folder() + L"restart.xml";
    ::DeleteFileW(state.c_str());
    {
        HostRun run(L"--theme 6 --width 900 --load " + Quoted(state) + L" --save " +
                        Quoted(state) + L" --exit-after 50000",
                    L"restart-1");
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitOut("shown\n")) << run.Out() << run.Err();
        EXPECT_NE(run.Out().find("quick 1301 1302 1303\n"), std::string::npos) << run.Out();
        RECT cut{};
        ASSERT_TRUE(run.Place("command " + std::to_string(ribbontest::kCut), &cut)) << run.Out();
        ::Sleep(300);
        // The control's customise menu, then its "Add to Quick Access Toolbar" by its key.
        RightClickAt(Centre(cut));
        ::Sleep(800);
        orvane::test::realinput::Key('A');
        ::Sleep(800);
        // Closed as a user closes it: the frame's close box (Alt+F4 from its system menu).
        const HWND frame = run.Frame();
        ASSERT_NE(frame, nullptr);
        ::PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(run.Wait(15000), 0) << run.Out() << run.Err();
        EXPECT_NE(run.Out().find("saved\n"), std::string::npos) << run.Out() << run.Err();
    }
    HostRun again(L"--theme 6 --width 900 --load " + Quoted(state) + L" --exit-after 1",
                  L"restart-2");
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(again.Wait(), 0) << again.Err();
    EXPECT_EQ(again.Err(), "");
    EXPECT_NE(again.Out().find("quick 1301 1302 1303 1202\n"), std::string::npos)
        << again.Out();
}

TEST(RibbonHostProgram, AResizePrintsItsRowOfTheWidthTable)
{
    // Rows of docs/ribbon-widths.md, in the order a user drags the frame narrower and back.
    struct Row {
        int width;
        const char* row;
    } rows[] = {
        {1280, "LMMM ----- MMMM LMM -- 142"}, {600, "LMMM ----- MMMM MMM -- 142"},
        {520, "SSSS ----- SSSM MMM -- 142"},  {400, "SSSS ----- SSSM C -- 142"},
        {280, "SSSS C C C -- 142"},          {249, "SSSS C C C -- 0"},
        {960, "LMMM ----- MMMM LMM -- 142"},
    };
    HostRun run(L"--theme 6 --width 1000 --left 0 --exit-after 50000", L"resize");
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitOut("shown\n")) << run.Out() << run.Err();
    const HWND frame = run.Frame();
    ASSERT_NE(frame, nullptr);
    RECT window{};
    RECT client{};
    ::GetWindowRect(frame, &window);
    ::GetClientRect(frame, &client);
    const int extra = (window.right - window.left) - (client.right - client.left);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        ::SetWindowPos(frame, nullptr, 0, 0, row.width + extra, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const std::string line = "row " + std::to_string(row.width) + " " + row.row + "\n";
        EXPECT_TRUE(run.WaitOut(line, 10000)) << run.Out();
    }
}

}  // namespace
