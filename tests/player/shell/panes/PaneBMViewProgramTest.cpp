// The bookmark pane in the program with the sample presentation (five markers) and real input:
// three columns, the selection following the play position with "BMSelForPos", a double click
// and Enter moving the position (the video shows the new frame), the list reached and a bookmark
// chosen from the keyboard alone (F6 between the window's parts), the context menu, its keys
// placing the pane, the copy of two rows as text on the real clipboard with no temporary file
// left, the column widths kept across a restart, the name column taking the free width, names
// in Chinese and emoji drawn in their glyphs, names in every script (and the control panel's
// Arabic title) drawn as the system draws each of their runs in a font that has it, and a name
// in each script the interface fonts lack shown in the pane, the window's title (active and
// inactive, as the script text draws it in the caption font, a long one cut with an ellipsis)
// and File > Properties without a missing glyph's box where the set-up gives the system a face
// for it.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/panes/ClipboardHelpers.h"
#include "tests/support/ScriptInk.h"
#include "tests/toolkit/common/text/ScriptRunInk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ToolkitInk.h"
#include "tests/player/EngineLibraryCheck.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;


std::wstring Sample() { return Quoted(orvane::test::MediaPath(L"sample.wmv")); }

// ---- the list in the player's process ----

std::wstring ItemText(HWND list, int row, int column)
{
    RemoteMemory remote(list, sizeof(LVITEMW) + 512);
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = 256;
    item.pszText = reinterpret_cast<LPWSTR>(remote.At(sizeof(LVITEMW)));
    remote.Write(&item, sizeof item);
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote.At(0)));
    wchar_t text[256] = {};
    remote.Read(text, sizeof text - sizeof(wchar_t), sizeof(LVITEMW));
    return text;
}

int RowCount(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnWidth(HWND list, int column)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
}

std::vector<int> SelectedRows(HWND list)
{
    std::vector<int> rows;
    for (int row = -1;;) {
        row = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                              LVNI_SELECTED));
        if (row < 0) {
            return rows;
        }
        rows.push_back(row);
    }
}

// One run of the program on the real engine with its main window in front and the bookmark
// list found.
class Session : public ProgramSession {
public:
    Session(const wchar_t* name, const std::wstring& settings, const std::wstring& args,
            std::vector<std::wstring> env = {})
        : ProgramSession(name, args, Engine::Real, settings, std::move(env))
    {
        FindList();
    }

    void Start(const std::wstring& args)
    {
        ProgramSession::Start(args);
        FindList();
    }

    int Close()
    {
        list = nullptr;
        return ProgramSession::Close();
    }

    // The stored column widths ("Cols" of the bookmark window's state).
    std::string StoredColumns() const
    {
        const std::string text = SettingsText();
        const size_t record = text.find("<BMWnd>");
        if (record == std::string::npos) {
            return std::string();
        }
        const size_t at = text.find("<Cols>", record);
        if (at == std::string::npos || at > text.find("</BMWnd>", record)) {
            return std::string();
        }
        const size_t start = at + 6;
        return text.substr(start, text.find('<', start) - start);
    }

    HWND list = nullptr;

private:
    void FindList()
    {
        if (main == nullptr) {
            return;
        }
        WaitFor([this] { return RowCount(BookmarkList(main)) > 0; }, 10000);
        list = BookmarkList(main);
        Front();
        ::Sleep(300);
    }
};

const wchar_t* const kNames[] = {L"Introduction", L"Background", L"Method", L"Results",
                                 L"Summary"};
// As the Time column shows them: a blank after each keeps the last digit clear of the edge.
const wchar_t* const kTimes[] = {L"0.0 ", L"3.0 ", L"7.5 ", L"11.0 ", L"15.5 "};

TEST(BookmarkPane, ThreeColumnsAndTheSelectionFollowsThePlayPosition)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-follow", L"<BMSelForPos>1</BMSelForPos>", Sample() + L" /P");
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.list, nullptr);
    ASSERT_EQ(RowCount(s.list), 5);
    HWND header = reinterpret_cast<HWND>(::SendMessageW(s.list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    for (int row = 0; row < 5; ++row) {
        wchar_t number[8];
        swprintf(number, 8, L"%3i", row + 1);
        EXPECT_EQ(ItemText(s.list, row, 0), number);
        EXPECT_EQ(ItemText(s.list, row, 1), kTimes[row]);
        EXPECT_EQ(ItemText(s.list, row, 2), kNames[row]);
    }
    EXPECT_NE(::SendMessageW(s.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT,
              0);
    // The name column took what the other two left when the pane was first laid out.
    EXPECT_GT(ColumnWidth(s.list, 2), ColumnWidth(s.list, 0));

    // Playing from 0: the selection moves from the first bookmark to the next ones in turn.
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
    std::vector<int> seen;
    const ULONGLONG end = ::GetTickCount64() + 14000;
    bool shot = false;
    while (::GetTickCount64() < end && (seen.empty() || seen.back() < 3)) {
        const std::vector<int> rows = SelectedRows(s.list);
        if (rows.size() == 1 && (seen.empty() || seen.back() != rows[0])) {
            seen.push_back(rows[0]);
        }
        if (!shot && !seen.empty() && seen.back() == 2) {
            ::Sleep(300);
            RECT frame{};
            ::GetWindowRect(s.main, &frame);
            shelltest::Shot(L"shell-bookmarks-following.bmp", frame);
            shot = true;
        }
        ::Sleep(50);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 2);
    EXPECT_EQ(0, s.Close());
}

// Switched off, and as a new user finds it (the setting absent: Bookmarks > Select bookmark for
// current position starts unchecked, as the README says): playing selects nothing.
TEST(BookmarkPane, WithoutFollowingThePositionSelectsNothing)
{
    ASSERT_TRUE(EngineLibraryThere());
    const struct {
        const char* name;
        const wchar_t* run;
        const wchar_t* settings;
    } cases[] = {{"off", L"bm-nofollow", L"<BMSelForPos>0</BMSelForPos>"},
                 {"a new user's", L"bm-newuser", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.run, c.settings, Sample() + L" /P");
        ASSERT_NE(s.list, nullptr);
        ASSERT_TRUE(WaitTrace(s.run, L"Play from", kProgramStartMs));
        for (int i = 0; i < 40; ++i) {
            EXPECT_TRUE(SelectedRows(s.list).empty());
            ::Sleep(100);
        }
        EXPECT_EQ(0, s.Close());
    }
}

// The README's pane table says a drag of the Bookmarks caption does nothing: dragged by the
// real mouse, the pane stays docked where it was, and no floating frame comes.
TEST(BookmarkPane, ADragOfItsCaptionLeavesThePaneDocked)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-drag", L"", Sample());
    ASSERT_NE(s.list, nullptr);
    HWND pane = PaneFrame(s.main, 1002);
    ASSERT_NE(pane, nullptr);
    const RECT before = Rect(pane);
    const RECT box = Rect(::GetParent(pane));
    ASSERT_GT(before.top - box.top, 8) << "a caption above the pane";
    const POINT caption{box.left + 30, (box.top + before.top) / 2};
    const DWORD process = ProcessOf(s.main);
    auto topWindows = [process] {
        int count = 0;
        FirstWindow([&](HWND window) {
            count += ProcessOf(window) == process && ::IsWindowVisible(window) &&
                             ::GetWindow(window, GW_OWNER) == nullptr
                         ? 1
                         : 0;
            return false;
        });
        return count;
    };
    const int windows = topWindows();
    MoveTo(caption);
    Mouse(caption, MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 10; ++step) {
        MoveTo(POINT{caption.x - 20 * step, caption.y + 15 * step});
    }
    ReleaseAt(POINT{caption.x - 200, caption.y + 150});
    ::Sleep(1000);
    pane = PaneFrame(s.main, 1002);
    ASSERT_NE(pane, nullptr) << "the pane left the frame: it floats";
    EXPECT_EQ(::GetAncestor(pane, GA_ROOT), s.main) << "the pane is still the frame's";
    const RECT after = Rect(pane);
    EXPECT_TRUE(::EqualRect(&before, &after)) << "the pane did not move";
    EXPECT_EQ(topWindows(), windows) << "no floating frame";
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, DoubleClickAndEnterMoveThePositionAndShowTheFrame)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-goto", L"<BMSelForPos>1</BMSelForPos>", Sample());
    ASSERT_NE(s.list, nullptr);
    HWND camera = VideoWindow(s.main, L"Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Shown(camera); }, 5000));
    ::Sleep(500);
    std::vector<COLORREF> before = PixelGrid(camera, 12);
    const size_t seeks = CountOf(ReadTrace(s.run), L"Seek ");

    // Double click on "Results": the position moves to 11 s and the frame there is shown.
    DoubleClick(ListRowPoint(s.list, 3));
    ASSERT_TRUE(WaitTrace(s.run, L"Seek 11.000", 5000));
    EXPECT_TRUE(WaitFor([&] { return Differing(before, PixelGrid(camera, 12)) > 10; }, 5000))
        << "the camera shows the frame at the bookmark";
    EXPECT_EQ(SelectedRows(s.list), std::vector<int>{3});

    // Enter on "Background" (selected by a click, which moves nothing).
    Click(ListRowPoint(s.list, 1));
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>{1}; }, 3000));
    ::Sleep(300);
    EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks + 1) << "a click alone moves nothing";
    before = PixelGrid(camera, 12);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitTrace(s.run, L"Seek 3.000", 5000));
    EXPECT_TRUE(WaitFor([&] { return Differing(before, PixelGrid(camera, 12)) > 10; }, 5000));
    EXPECT_EQ(SelectedRows(s.list), std::vector<int>{1});

    // Below the last row a double click does nothing.
    RECT last = ListRowRect(s.list, 4);
    RECT list{};
    ::GetWindowRect(s.list, &list);
    if (list.bottom - last.bottom > 20) {
        DoubleClick(POINT{last.left + 20, last.bottom + 10});
        ::Sleep(800);
        EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks + 2);
    }
    EXPECT_EQ(0, s.Close());
}

// Which of the main window's parts holds the keyboard: 0 the video, 1 the bookmark list, 2 the
// volume and level pane, 3 the control panel; -1 none of them.
int PartWithFocus(HWND main, HWND list)
{
    const HWND focus = FocusIn(main);
    if (focus == nullptr) {
        return -1;
    }
    HWND volume = PaneFrame(main, 1526);
    HWND panel = ControlPanel(main);
    if (focus == list) {
        return 1;
    }
    if (volume != nullptr && ::IsChild(volume, focus)) {
        return 2;
    }
    if (panel != nullptr && (focus == panel || ::IsChild(panel, focus))) {
        return 3;
    }
    return ::GetParent(focus) == main ? 0 : -1;
}

// From the keyboard alone: F6 goes from the video to the bookmarks, the volume and level pane
// and the control panel and round again (Shift+F6 back), Tab moves within the panel, and a
// bookmark is chosen with the arrows and Enter.
TEST(BookmarkPane, TheKeyboardAloneReachesTheListAndChoosesABookmark)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-keys", L"", Sample());
    ASSERT_NE(s.list, nullptr);
    ::Sleep(500);
    // Wherever the focus is at first, four presses visit each part once.
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i) {
        const int before = PartWithFocus(s.main, s.list);
        Press(VK_F6);
        ASSERT_TRUE(WaitFor([&] { return PartWithFocus(s.main, s.list) != before; }, 3000))
            << "F6 moved nothing from part " << before;
        visited.push_back(PartWithFocus(s.main, s.list));
    }
    std::vector<int> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
    // The order: each part's next one.
    for (size_t i = 1; i < visited.size(); ++i) {
        EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4);
    }

    // To the list, then a bookmark by the arrows and Enter.
    for (int i = 0; i < 4 && PartWithFocus(s.main, s.list) != 1; ++i) {
        Press(VK_F6);
        ::Sleep(200);
    }
    ASSERT_EQ(PartWithFocus(s.main, s.list), 1) << "F6 never reached the bookmark list";
    Press(VK_HOME);
    Press(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>{1}; }, 3000));
    Press(VK_RETURN);
    EXPECT_TRUE(WaitTrace(s.run, L"Seek 3.000", 5000)) << "Enter goes to the bookmark";

    // Shift+F6 goes back to the video; F6 twice more from the list is the control panel, where
    // Tab moves from control to control and stays in the panel.
    Press(VK_F6, {VK_SHIFT});
    EXPECT_TRUE(WaitFor([&] { return PartWithFocus(s.main, s.list) == 0; }, 3000));
    for (int i = 0; i < 3; ++i) {
        Press(VK_F6);
        ::Sleep(200);
    }
    ASSERT_TRUE(WaitFor([&] { return PartWithFocus(s.main, s.list) == 3; }, 3000));
    const HWND first = FocusIn(s.main);
    Press(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return FocusIn(s.main) != first; }, 3000)) << "Tab moved nothing";
    EXPECT_EQ(PartWithFocus(s.main, s.list), 3) << "Tab left the panel";
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, ContextMenuCopiesTwoRowsAsTextAndHidesThePane)
{
    ASSERT_TRUE(EngineLibraryThere());
    // The program's temporary folder is one of the test's own, to see what stays in it.
    const std::wstring temp = RunsDir() + L"\\bm-copy-temp";
    ::CreateDirectoryW(temp.c_str(), nullptr);
    for (const std::wstring& name : FilesIn(temp)) {
        ::DeleteFileW((temp + L"\\" + name).c_str());
    }
    Session s(L"bm-copy", L"", Sample(), {L"TMP=" + temp, L"TEMP=" + temp});
    ASSERT_NE(s.list, nullptr);
    PutOnClipboard(L"before");
    const size_t seeks = CountOf(ReadTrace(s.run), L"Seek ");

    // The menu opens and closes with Escape: nothing chosen, nothing copied.
    RightClick(ListRowPoint(s.list, 4));
    ASSERT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 3000));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([] { return VisibleMenu() == nullptr; }, 3000));
    EXPECT_TRUE(WaitTrace(s.run, L"Bookmark menu: 0", 3000));

    // "Background" by a click, "Method" added with Shift+Down.
    Click(ListRowPoint(s.list, 1));
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>{1}; }, 3000));
    Key(VK_SHIFT, true);
    Press(VK_DOWN);
    Key(VK_SHIFT, false);
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>({1, 2}); }, 3000))
        << SelectedRows(s.list).size();
    RightClick(ListRowPoint(s.list, 2));
    ASSERT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 3000));
    ::Sleep(200);
    Press('C');
    ASSERT_TRUE(WaitTrace(s.run, L"Bookmarks copied: 2", 5000));
    EXPECT_EQ(ClipboardText(), L"0000:00:03.0 Background\r\n0000:00:07.5 Method\r\n");
    EXPECT_TRUE(FilesIn(temp).empty()) << "no temporary file survives the copy";
    EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks) << "the menu moved nothing";

    // "Hide Bookmarks panel".
    RightClick(ListRowPoint(s.list, 0));
    ASSERT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 3000));
    ::Sleep(200);
    Press('H');
    EXPECT_TRUE(WaitFor([&] { return !Shown(::GetParent(::GetParent(s.list))); }, 5000));
    EXPECT_EQ(0, s.Close());
}

// The side of the main window's client area the pane stands at: the one its middle is nearest
// to, counted in shares of the area's width and height.
char PaneSide(HWND main, HWND pane)
{
    RECT client{};
    ::GetClientRect(main, &client);
    ::MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT at{};
    ::GetWindowRect(pane, &at);
    const double dx = ((at.left + at.right) - (client.left + client.right)) / 2.0 /
                      std::max(1L, client.right - client.left);
    const double dy = ((at.top + at.bottom) - (client.top + client.bottom)) / 2.0 /
                      std::max(1L, client.bottom - client.top);
    if (std::abs(dx) > std::abs(dy)) {
        return dx < 0 ? 'L' : 'R';
    }
    return dy < 0 ? 'T' : 'B';
}

// Each placement item's underlined key, pressed in the open menu, moves the pane there; a letter
// no item underlines (F) leaves the menu open and chooses nothing.
TEST(BookmarkPane, ContextMenuKeysPlaceThePaneWhereTheirItemsSay)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-keys", L"", Sample());
    ASSERT_NE(s.list, nullptr);
    const HWND pane = ::GetParent(::GetParent(s.list));
    EXPECT_EQ(PaneSide(s.main, pane), 'R') << "the pane starts on the right";
    const auto openMenu = [&] {
        RightClick(ListRowPoint(s.list, 0));
        EXPECT_TRUE(WaitFor([] { return VisibleMenu() != nullptr; }, 3000)) << "no menu";
        ::Sleep(200);
    };

    const struct {
        WORD key;
        int item;
        char side;
    } cases[] = {{'B', 8, 'B'}, {'L', 5, 'L'}, {'O', 7, 'T'}, {'R', 6, 'R'}};
    for (const auto& c : cases) {
        openMenu();
        Press(c.key);
        const std::wstring chosen = L"Bookmark menu: " + std::to_wstring(c.item);
        EXPECT_TRUE(WaitTrace(s.run, chosen.c_str(), 5000)) << static_cast<char>(c.key);
        EXPECT_TRUE(WaitFor([&] { return PaneSide(s.main, pane) == c.side; }, 5000))
            << static_cast<char>(c.key) << ": the pane stands at " << PaneSide(s.main, pane);
        EXPECT_TRUE(WaitFor([] { return VisibleMenu() == nullptr; }, 3000));
    }

    // F, which no item underlines: the menu stays, then Escape closes it with nothing chosen.
    openMenu();
    Press('F');
    ::Sleep(500);
    EXPECT_NE(VisibleMenu(), nullptr) << "F closed the menu";
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([] { return VisibleMenu() == nullptr; }, 3000));
    EXPECT_TRUE(WaitTrace(s.run, L"Bookmark menu: 0", 3000));
    EXPECT_EQ(PaneSide(s.main, pane), 'R') << "F moved the pane";
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, ColumnWidthsAreKeptAcrossARestart)
{
    ASSERT_TRUE(EngineLibraryThere());
    // Stored 120, 0, 80: the time column takes its default.
    Session s(L"bm-columns",
              L"<WndStates><BMWnd><Cols>120,0,80</Cols></BMWnd></WndStates>", Sample());
    ASSERT_NE(s.list, nullptr);
    EXPECT_EQ(ColumnWidth(s.list, 0), 120);
    const int timeDefault = ColumnWidth(s.list, 1);
    EXPECT_GT(timeDefault, 20);
    EXPECT_EQ(ColumnWidth(s.list, 2), 80);

    // The user drags the divider after the number column 25 pixels to the left.
    HWND header = reinterpret_cast<HWND>(::SendMessageW(s.list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT headerRect{};
    ::GetWindowRect(header, &headerRect);
    const POINT divider{headerRect.left + 120 - 1, (headerRect.top + headerRect.bottom) / 2};
    MoveTo(divider);
    Mouse(divider, MOUSEEVENTF_LEFTDOWN);
    for (int dx = 5; dx <= 25; dx += 5) {
        MoveTo(POINT{divider.x - dx, divider.y});
    }
    ReleaseAt(POINT{divider.x - 25, divider.y});
    ASSERT_TRUE(WaitFor([&] { return ColumnWidth(s.list, 0) == 95; }, 3000))
        << ColumnWidth(s.list, 0);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.StoredColumns(), "95," + std::to_string(timeDefault) + ",80");

    // The next run shows them again.
    s.Start(Sample());
    ASSERT_NE(s.list, nullptr);
    EXPECT_EQ(ColumnWidth(s.list, 0), 95);
    EXPECT_EQ(ColumnWidth(s.list, 1), timeDefault);
    EXPECT_EQ(ColumnWidth(s.list, 2), 80);
    EXPECT_EQ(0, s.Close());

    // Two numbers are ignored: every column takes its default.
    s.WriteSettings(L"<WndStates><BMWnd><Cols>120,80</Cols></BMWnd></WndStates>");
    s.Start(Sample());
    ASSERT_NE(s.list, nullptr);
    EXPECT_LT(ColumnWidth(s.list, 0), 95) << "the number column's own width";
    EXPECT_EQ(ColumnWidth(s.list, 1), timeDefault);
    EXPECT_NE(ColumnWidth(s.list, 2), 80);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.StoredColumns().substr(0, 3).find("120"), std::string::npos);
}

// The pixels a text takes in the list's own font (asked in the player's process).
int StringWidth(HWND list, const std::wstring& text)
{
    RemoteMemory remote(list, (text.size() + 1) * sizeof(wchar_t));
    remote.Write(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return static_cast<int>(
        ::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(remote.At(0))));
}

int ListClientWidth(HWND list)
{
    RECT client{};
    ::GetClientRect(list, &client);
    return client.right;
}

// Stored widths narrower than the pane: they are kept, and the name column takes the free
// width to the list's edge, so no name is cut while an empty area fills the rest; the number
// column dragged narrower by the real mouse gives the name its pixels; what is stored is what
// the user set, never the fill.
TEST(BookmarkPane, StoredWidthsKeptAndTheNameTakesTheFreeWidth)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-fill", L"<WndStates><BMWnd><Cols>30,69,60</Cols></BMWnd></WndStates>",
              Sample());
    ASSERT_NE(s.list, nullptr);
    const int client = ListClientWidth(s.list);
    std::printf("list %d pixels wide: columns %d, %d, %d\n", client, ColumnWidth(s.list, 0),
                ColumnWidth(s.list, 1), ColumnWidth(s.list, 2));
    ASSERT_GT(client, 30 + 69 + 60) << "the pane is wider than the stored columns";
    EXPECT_EQ(ColumnWidth(s.list, 0), 30);
    EXPECT_EQ(ColumnWidth(s.list, 1), 69);
    EXPECT_EQ(ColumnWidth(s.list, 2), client - 30 - 69) << "the name reaches the list's edge";
    for (int row = 0; row < RowCount(s.list); ++row) {
        const std::wstring name = ItemText(s.list, row, 2);
        // A column shows its text with 6 pixels of margin on either side.
        EXPECT_LE(StringWidth(s.list, name) + 12, ColumnWidth(s.list, 2))
            << std::string(name.begin(), name.end()) << " is cut";
    }
    Shot(ClassicRun() ? L"bookmarks-fill-classic.bmp" : L"bookmarks-fill.bmp",
         Rect(::GetParent(::GetParent(s.list))));

    // The divider after the number column, 10 pixels to the left by the real mouse.
    HWND header = reinterpret_cast<HWND>(::SendMessageW(s.list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT headerRect{};
    ::GetWindowRect(header, &headerRect);
    const POINT divider{headerRect.left + 30 - 1, (headerRect.top + headerRect.bottom) / 2};
    MoveTo(divider);
    Mouse(divider, MOUSEEVENTF_LEFTDOWN);
    for (int dx = 2; dx <= 10; dx += 2) {
        MoveTo(POINT{divider.x - dx, divider.y});
    }
    ReleaseAt(POINT{divider.x - 10, divider.y});
    ASSERT_TRUE(WaitFor([&] { return ColumnWidth(s.list, 0) == 20; }, 3000))
        << ColumnWidth(s.list, 0);
    EXPECT_TRUE(WaitFor([&] { return ColumnWidth(s.list, 2) == client - 20 - 69; }, 3000))
        << "the name took the freed pixels: " << ColumnWidth(s.list, 2);
    EXPECT_EQ(0, s.Close());
    std::printf("stored <Cols>%s</Cols>\n", s.StoredColumns().c_str());
    EXPECT_EQ(s.StoredColumns(), "20,69,60") << "the user's widths, not the fill";
}

// The width of the last glyph the screen shows in a cell of a list row: the inked pixel columns
// from the rightmost one leftwards up to the first clean column (0 when nothing is inked).
int LastGlyphWidth(const RECT& cell)
{
    const std::vector<DWORD> pixels = ScreenPixels(cell);
    const int w = cell.right - cell.left;
    const int h = cell.bottom - cell.top;
    auto inked = [&](int x) {
        for (int y = 0; y < h; ++y) {
            const DWORD p = pixels[static_cast<size_t>(y) * w + x];
            if ((p >> 16 & 0xFF) < 128 && (p >> 8 & 0xFF) < 128 && (p & 0xFF) < 128) {
                return true;
            }
        }
        return false;
    };
    int x = w - 1;
    while (x >= 0 && !inked(x)) {
        --x;
    }
    int width = 0;
    for (; x >= 0 && inked(x); --x) {
        ++width;
    }
    return width;
}

// The one-hour lecture with 300 markers in a new user's pane: the last bookmark's time,
// "59:48.0", shows whole. The Time column is wide enough for it, and on the screen its last
// digit is as wide as the same digit at the end of the row's number, "300", which the list
// draws left-aligned (today the time's last pixel column was cut off: "59:48.C"); the columns
// fit the list beside its vertical scroll bar.
TEST(BookmarkPane, TimeColumnShowsTheLastTimeOfAnHourLongLectureWhole)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-hour", L"", Quoted(orvane::test::MediaPath(L"hour-300-markers.wmv")));
    ASSERT_NE(s.list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return RowCount(s.list) == 300; }, 10000)) << RowCount(s.list);
    const std::wstring last = ItemText(s.list, 299, 1);
    EXPECT_EQ(last.substr(0, last.find_last_not_of(L' ') + 1), L"59:48.0");
    ::SendMessageW(s.list, LVM_ENSUREVISIBLE, 299, FALSE);
    const RECT row = ListRowRect(s.list, 299);
    const int number = ColumnWidth(s.list, 0);
    const int time = ColumnWidth(s.list, 1);
    const RECT numberCell{row.left, row.top, row.left + number, row.bottom};
    const RECT timeCell{row.left + number, row.top, row.left + number + time, row.bottom};
    Shot(ClassicRun() ? L"bookmarks-hour-classic.bmp" : L"bookmarks-hour.bmp",
         Rect(::GetParent(::GetParent(s.list))));
    EXPECT_LE(StringWidth(s.list, last) + 12, time) << "the column is narrower than its time";
    // The rows' scroll bar narrowed the list: the name column gave the room back, so no
    // horizontal scroll bar hides the last row's bottom.
    EXPECT_TRUE(WaitFor([&] { return (::GetWindowLongW(s.list, GWL_STYLE) & WS_HSCROLL) == 0; },
                        3000))
        << "columns " << number << ", " << time << ", " << ColumnWidth(s.list, 2) << " in "
        << ListClientWidth(s.list);
    int numberZero = 0;
    int timeZero = 0;
    EXPECT_TRUE(WaitFor([&] {
        numberZero = LastGlyphWidth(numberCell);
        timeZero = LastGlyphWidth(timeCell);
        return numberZero > 0 && timeZero == numberZero;
    }, 5000)) << "the time's last \"0\" shows " << timeZero << " pixels of the "
              << numberZero << " of the number's";
    EXPECT_EQ(0, s.Close());
}

// A cell of the list on the screen (row, column), asked across processes.
RECT ListCellRect(HWND list, int row, int column)
{
    RemoteMemory remote(list, sizeof(RECT));
    RECT rect{LVIR_LABEL, column, 0, 0};
    remote.Write(&rect, sizeof rect);
    ::SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote.At(0)));
    remote.Read(&rect, sizeof rect);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The ink of a window's part on the screen: each pixel that stands apart from its background
// (its most common colour), whatever the colours (a selected row is drawn in others).
orvane::test::InkPicture ScreenInk(const RECT& rect)
{
    return orvane::test::InkOf(ScreenPixels(rect), rect.right - rect.left,
                               rect.bottom - rect.top);
}

// The ink of a cell's text.
std::vector<bool> TextInk(const RECT& cell) { return ScreenInk(cell).ink; }

int InkCount(const std::vector<bool>& ink)
{
    return static_cast<int>(std::count(ink.begin(), ink.end(), true));
}

int DifferingInk(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

// Bookmark names in Chinese and in emoji show their glyphs, not the boxes a font without them
// draws: each name's ink is set against that of a name of as many private-use characters,
// which no font draws.
TEST(BookmarkPane, NamesInOtherScriptsShowTheirGlyphs)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-scripts", L"", Quoted(orvane::test::MediaPath(L"script-names.wmv")));
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.list, nullptr);
    ASSERT_EQ(RowCount(s.list), 4);
    const std::wstring pua(1, static_cast<wchar_t>(0xE000));
    ASSERT_EQ(ItemText(s.list, 0, 2), L"\u4E2D\u6587\u4E66\u7B7E");
    ASSERT_EQ(ItemText(s.list, 1, 2), L"\u263A\u2764");
    ASSERT_EQ(ItemText(s.list, 2, 2), pua + pua + pua + pua);
    ASSERT_EQ(ItemText(s.list, 3, 2), pua + pua);
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    RECT frame{};
    ::GetWindowRect(s.main, &frame);
    shelltest::Shot(L"shell-bookmarks-scripts.bmp", frame);
    // One width for every cell: the name column's, from its left.
    std::vector<std::vector<bool>> ink;
    for (int row = 0; row < 4; ++row) {
        ink.push_back(TextInk(ListCellRect(s.list, row, 2)));
    }
    const int fourBoxes = InkCount(ink[2]);
    const int twoBoxes = InkCount(ink[3]);
    ASSERT_GT(twoBoxes, 10) << "the private-use names draw the boxes";
    ASSERT_GT(fourBoxes, twoBoxes);
    const struct {
        const char* name;
        int row;
        int boxes;  // the row of as many boxes as the name has characters
    } names[] = {{"Chinese", 0, 2}, {"emoji", 1, 3}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        const std::vector<bool>& drawn = ink[static_cast<size_t>(n.row)];
        const std::vector<bool>& boxes = ink[static_cast<size_t>(n.boxes)];
        EXPECT_GT(InkCount(drawn), 10) << "the name draws something";
        // Boxes drawn again differ in no pixel; glyphs in a third of the boxes' ink at least.
        EXPECT_GT(DifferingInk(drawn, boxes), InkCount(boxes) / 3) << "drawn as boxes";
    }
    EXPECT_EQ(0, s.Close());
}

// The font of the program's dialogs and lists (MS Shell Dlg, 8 points), and the control panel's
// title font (Microsoft Sans Serif, 9 points, in the screen's character set), at this screen's
// pixels.
LOGFONTW ScreenFont(const wchar_t* face, int tenthsOfPoint)
{
    LOGFONTW font{};
    HDC screen = ::GetDC(nullptr);
    font.lfHeight = -::MulDiv(tenthsOfPoint, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    font.lfCharSet = static_cast<BYTE>(::GetTextCharset(screen));
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    ::lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

// Bookmarks named in every script users' files carry, and an Arabic title: each run of a name
// stands in its cell as the system draws that run in the font the set-up links for its script
// (emoji past the basic plane one glyph each, a Chinese word beside an Arabic one both drawn,
// Hebrew, Devanagari and Thai shaped), left to right, with no box of a missing glyph; the
// control panel's title shows its Arabic joined in a font that has it.
TEST(BookmarkPane, NamesInEveryScriptDrawAsTheSystemDrawsThem)
{
    ASSERT_TRUE(EngineLibraryThere());
    Session s(L"bm-world", L"<BMSelForPos>0</BMSelForPos>",
              Quoted(orvane::test::MediaPath(L"world-names.wmv")));
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.list, nullptr);
    ASSERT_EQ(RowCount(s.list), 6);
    struct Run {
        std::wstring text;
        const wchar_t* face;
    };
    const std::wstring arabic =
        L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645";
    const struct {
        const char* what;
        std::wstring name;
        std::vector<Run> runs;  // left to right
    } rows[] = {
        {"emoji past the basic plane", L"\xD83C\xDF93\xD83D\xDCDA",
         {{L"\xD83C\xDF93\xD83D\xDCDA", L"Symbola"}}},
        {"Chinese beside Arabic", L"\x4E2D\x6587 \x0639\x0631\x0628\x064A",
         {{L"\x4E2D\x6587", L"WenQuanYi Micro Hei"}, {L"\x0639\x0631\x0628\x064A", L"Noto Sans Arabic UI"}}},
        {"Hebrew", L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD",
         {{L"\x05E9\x05DC\x05D5\x05DD \x05E2\x05D5\x05DC\x05DD", L"DejaVu Sans"}}},
        {"Devanagari", L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E",
         {{L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E",
           L"Noto Sans Devanagari UI"}}},
        {"Thai", L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35\x0E04\x0E23\x0E31\x0E1A",
         {{L"\x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35\x0E04\x0E23\x0E31\x0E1A", L"Noto Sans Thai UI"}}},
        {"Arabic", arabic, {{arabic, L"Noto Sans Arabic UI"}}},
    };
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    RECT frame{};
    ::GetWindowRect(s.main, &frame);
    shelltest::Shot(L"shell-bookmarks-world.bmp", frame);
    const LOGFONTW listFont = ScreenFont(L"MS Shell Dlg", 80);
    const orvane::test::InkPicture box = orvane::test::ReferenceInk(listFont, L"Tahoma", L"\x0378");
    for (int row = 0; row < 6; ++row) {
        const auto& r = rows[row];
        SCOPED_TRACE(r.what);
        ASSERT_EQ(ItemText(s.list, row, 2), r.name);
        const orvane::test::InkPicture drawn = ScreenInk(ListCellRect(s.list, row, 2));
        int left = -1;
        for (const Run& run : r.runs) {
            const orvane::test::InkPicture reference =
                orvane::test::ScriptRunInk(listFont, run.face, run.text);
            ASSERT_GT(reference.Count(), 10) << "the linked face draws the run";
            orvane::test::InkMatch where;
            EXPECT_TRUE(orvane::test::HoldsInk(drawn, reference, &where))
                << "the run differs in " << where.differing << " of " << reference.Count()
                << " pixels from its drawing in its face";
            EXPECT_GT(where.x, left) << "runs left to right";
            left = where.x;
        }
        EXPECT_FALSE(box.Count() > 0 && orvane::test::HoldsInk(drawn, box, nullptr))
            << "a missing glyph's box";
    }
    // The title: Arabic, in a face the title's own (which has none) is linked to.
    HWND title = ::GetDlgItem(ControlPanel(s.main), 1007);
    ASSERT_NE(title, nullptr);
    const std::wstring titleText = L"\x0645\x062D\x0627\x0636\x0631\x0629 \x0627\x0644\x062E\x0637\x0648\x0637";
    wchar_t shown[64] = {};
    ::GetWindowTextW(title, shown, 64);
    ASSERT_EQ(titleText, std::wstring(shown));
    RECT titleRect{};
    ::GetWindowRect(title, &titleRect);
    const orvane::test::InkPicture reference = orvane::test::ScriptRunInk(
        ScreenFont(L"Microsoft Sans Serif", 90), L"Noto Sans Arabic UI", titleText);
    ASSERT_GT(reference.Count(), 10);
    orvane::test::InkMatch where;
    EXPECT_TRUE(orvane::test::HoldsInk(ScreenInk(titleRect), reference, &where))
        << "the title differs in " << where.differing << " of " << reference.Count()
        << " pixels from its drawing in a face that has Arabic";
    EXPECT_EQ(0, s.Close());
}

// Where a name is shown, what the system draws: its glyphs as the script's face draws them,
// glyphs smaller than that face draws them at the place's size (no box), or boxes where it
// cannot draw the script at all (the README's list).
enum class Shows { Glyphs, Small, Boxes };

struct ScriptName {
    const char* script;
    std::wstring name;  // a bookmark of every-script.wmv, in the same order
    const wchar_t* face;  // a face the set-up has for the script
    Shows pane;
    Shows properties;  // the path field, which shows the file's name
    // The pane shapes the script itself (Khmer, which Uniscribe under Wine leaves in the order
    // typed): its name there is the toolkit's drawing of it, which toolkit_khmer_crosscheck
    // holds to a browser's, not Uniscribe's.
    bool shapedByToolkit = false;
    // Whether the title's name is compared with the script text's drawing off the screen: the
    // skin tone's square is drawn hatched on the screen and solid on a bitmap.
    bool titlePixels = true;
};

constexpr Shows G = Shows::Glyphs;
constexpr Shows S = Shows::Small;
constexpr Shows B = Shows::Boxes;

// The dialog's fields are drawn by the system's own controls: Wine takes no font for characters
// past the basic plane there; the pane draws every run itself, and the window's title is drawn
// again over the system's caption through the same script text.
const ScriptName kScriptNames[] = {
    {"Ethiopic", L"\x1230\x120B\x121D \x12D3\x1208\x121D", L"Noto Sans Ethiopic", G, G},
    {"Tibetan", L"\x0F56\x0F40\x0FB2\x0F0B\x0F64\x0F72\x0F66\x0F0B\x0F56\x0F51\x0F7A\x0F0B"
                L"\x0F63\x0F7A\x0F42\x0F66",
     L"Noto Serif Tibetan", G, S},
    {"Khmer", L"\x179F\x17BD\x179F\x17D2\x178F\x17B8", L"Noto Sans Khmer UI", G, G, true},
    {"Tamil", L"\x0BB5\x0BA3\x0B95\x0BCD\x0B95\x0BAE\x0BCD", L"Noto Sans Tamil UI", G, G},
    {"Myanmar", L"\x1019\x1004\x103A\x1039\x1002\x101C\x102C\x1015\x102B", L"Noto Sans Myanmar UI",
     G, G},
    {"Devanagari", L"\x0928\x092E\x0938\x094D\x0924\x0947", L"Noto Sans Devanagari UI", G, G},
    {"Sinhala", L"\x0D86\x0DBA\x0DD4\x0DB6\x0DDD\x0DC0\x0DB1\x0DCA", L"Noto Sans Sinhala UI", G, G},
    {"Hebrew", L"\x05E9\x05DC\x05D5\x05DD", L"DejaVu Sans", G, G},
    {"emoji", L"\xD83C\xDF93\xD83D\xDCDA", L"Symbola", G, B},
    {"a joined sequence", L"\xD83D\xDC69\x200D\xD83D\xDCBB", L"Symbola", G, B},
    {"a flag", L"\xD83C\xDDEB\xD83C\xDDF7", L"Symbola", G, B},
    {"a skin tone", L"\xD83D\xDC4D\xD83C\xDFFD", L"Symbola", G, B, false, false},
};

// The boxes a missing glyph leaves in a picture: the box the font draws for a character no font
// has, or the box of the face the system gives for a face it lacks (a control falling back to
// a face the system does not have), counted where they stand.
int Boxes(const orvane::test::InkPicture& drawn, const LOGFONTW& font)
{
    const int own = orvane::test::CountInk(
        drawn, orvane::test::ReferenceInk(font, font.lfFaceName, L"\x0378"));
    const int lacking = orvane::test::CountInk(
        drawn, orvane::test::ReferenceInk(font, L"No Face Of This Name", L"\x0378"));
    return std::max(own, lacking);
}

void ExpectShows(Shows shows, int boxes, const char* place)
{
    if (shows != Shows::Boxes) {
        EXPECT_EQ(boxes, 0) << place << ": boxes of missing glyphs";
    } else {
        EXPECT_GT(boxes, 0) << place << ": the README says the system draws boxes here";
    }
}

// The caption font of the window titles, as the system gives it.
LOGFONTW CaptionFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfCaptionFont;
}

// The text of the window's title bar on the screen: inside the sizing frame and the caption's
// height (not the line under it), right of its icon, left of its three buttons (each two pixels
// narrower than the metric, with a gap of two before the close button and after it).
RECT TitleTextRect(HWND window)
{
    RECT text{};
    ::GetWindowRect(window, &text);
    const int frameX = ::GetSystemMetrics(SM_CXSIZEFRAME);
    text.top += ::GetSystemMetrics(SM_CYSIZEFRAME);
    text.bottom = text.top + ::GetSystemMetrics(SM_CYCAPTION) - 1;
    text.left += frameX + ::GetSystemMetrics(SM_CXSMICON) + 3;
    text.right -= frameX + 3 * ::GetSystemMetrics(SM_CXSIZE) - 2;
    return text;
}

// The ink of the window's title on the screen: the caption text colour of the state, apart from
// the caption's colour column by column (a caption's gradient runs across).
orvane::test::InkPicture TitleInk(HWND window, bool active)
{
    const RECT rect = TitleTextRect(window);
    return orvane::test::InkOfColumns(
        ScreenPixels(rect), rect.right - rect.left, rect.bottom - rect.top,
        ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
}

// The text as the toolkit's script text draws it in the caption font, in the caption's text
// colour on its colour in the state (smoothed and strengthened edges depend on both), cropped to
// its ink.
orvane::test::InkPicture CaptionTextInk(const std::wstring& text, bool active)
{
    const COLORREF ink = ::GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const COLORREF back = ::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    return orvane::test::ToolkitInkOn(CaptionFont(), text, 0, ink, back,
                                      SIZE{40 * static_cast<int>(text.size()), 60});
}

// The first and last columns of a picture's ink (-1 without any).
std::pair<int, int> InkColumns(const orvane::test::InkPicture& picture)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width; ++x) {
        for (int y = 0; y < picture.height; ++y) {
            if (picture.At(x, y)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

bool ColumnInked(const orvane::test::InkPicture& picture, int x)
{
    for (int y = 0; y < picture.height; ++y) {
        if (picture.At(x, y)) {
            return true;
        }
    }
    return false;
}

// The window's title in the state shows the name it starts with as the script text draws it in
// the caption font, first from the left (a right-to-left name too, as the system places the
// start of a title in a left-to-right window), with no box of a missing glyph; the boxes
// counted are returned.
int ExpectTitleShows(HWND window, const std::wstring& name, const std::wstring& after, bool active,
                     bool pixels = true)
{
    SCOPED_TRACE(active ? "active title" : "inactive title");
    wchar_t title[512] = {};
    ::GetWindowTextW(window, title, 512);
    EXPECT_EQ(std::wstring(title).rfind(name, 0), 0u) << "the title starts with the name";
    const orvane::test::InkPicture shown = TitleInk(window, active);
    const int boxes = Boxes(shown, CaptionFont());
    EXPECT_EQ(boxes, 0) << "boxes of missing glyphs in the title";
    // The name with what follows it in the title (a modifier's glyph may reach over the next
    // character).
    const orvane::test::InkPicture reference = CaptionTextInk(name + after, active);
    EXPECT_GT(reference.Count(), 10) << "the script text draws the name";
    // Looked for at the title's start alone: the path after it names the file again.
    orvane::test::InkPicture start = shown;
    const int first = InkColumns(shown).first;
    start.width = std::min(shown.width, std::max(0, first) + reference.width + 2);
    start.ink.clear();
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < start.width; ++x) {
            start.ink.push_back(shown.At(x, y));
        }
    }
    orvane::test::InkMatch where;
    EXPECT_TRUE(!pixels || orvane::test::HoldsInk(start, reference, &where))
        << "the title's start differs in " << where.differing << " of " << reference.Count()
        << " pixels from the script text's drawing of the name in the caption font (at "
        << where.x << ", the title's first ink at " << first << ")";
    return boxes;
}

// The font at the height of its line (its cell, where a negative height asks for the
// character's).
LOGFONTW LineHigh(const LOGFONTW& font)
{
    LOGFONTW line = font;
    HDC screen = ::GetDC(nullptr);
    HFONT handle = ::CreateFontIndirectW(&font);
    HGDIOBJ old = ::SelectObject(screen, handle);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::DeleteObject(handle);
    ::ReleaseDC(nullptr, screen);
    line.lfHeight = metrics.tmHeight;
    return line;
}

// A copy of every-script.wmv named after each script's sample, in a folder of this run.
class NamedCopies {
public:
    NamedCopies()
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"qvp-scripts-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
    }
    ~NamedCopies()
    {
        for (const std::wstring& file : m_files) {
            ::DeleteFileW(file.c_str());
        }
        ::RemoveDirectoryW(m_folder.c_str());
    }
    NamedCopies(const NamedCopies&) = delete;
    NamedCopies& operator=(const NamedCopies&) = delete;

    std::wstring Copy(const std::wstring& name)
    {
        const std::wstring file = m_folder + L"\\" + name + L".wmv";
        if (!::CopyFileW(orvane::test::MediaPath(L"every-script.wmv").c_str(), file.c_str(),
                         FALSE)) {
            return std::wstring();
        }
        m_files.push_back(file);
        return file;
    }

private:
    std::wstring m_folder;
    std::vector<std::wstring> m_files;
};

// A name in each script the interface fonts lack, opened as a file of that name: its bookmark in
// the pane, the file's name in the window's title and in File > Properties, each read from the
// screen and its boxes of missing glyphs counted (the box the place's font draws for a
// character no font has). The pane shows each name as the system draws it in a face that has
// the script, the title (active, and inactive behind the dialog) as the script text draws it in
// the caption font with no box; where the system's own drawing cannot show a script, the README
// says so, and the boxes are there.
TEST(ScriptNames, EveryScriptShowsItsGlyphsInThePaneTheTitleAndProperties)
{
    ASSERT_TRUE(EngineLibraryThere());
    NamedCopies copies;
    const LOGFONTW listFont = ScreenFont(L"MS Shell Dlg", 80);
    const LOGFONTW boxFont = ScreenFont(L"Tahoma", 80);
    const int count = static_cast<int>(sizeof kScriptNames / sizeof kScriptNames[0]);
    for (int row = 0; row < count; ++row) {
        const ScriptName& n = kScriptNames[row];
        SCOPED_TRACE(n.script);
        const std::wstring file = copies.Copy(n.name);
        ASSERT_FALSE(file.empty()) << "the copy named in the script";
        Session s(L"script-names", L"<BMSelForPos>0</BMSelForPos>", Quoted(file));
        ASSERT_NE(s.main, nullptr);
        ASSERT_NE(s.list, nullptr);
        ASSERT_EQ(RowCount(s.list), count);
        ASSERT_EQ(ItemText(s.list, row, 2), n.name);
        MoveTo(POINT{5, 5});
        ::Sleep(500);

        // The bookmark in the pane: drawn as the system draws it in the script's face.
        const orvane::test::InkPicture cell = ScreenInk(ListCellRect(s.list, row, 2));
        const orvane::test::InkPicture reference =
            orvane::test::ReferenceInk(listFont, n.face, n.name);
        ASSERT_GT(reference.Count(), 10) << "the face draws the name";
        const int paneBoxes = Boxes(cell, boxFont);
        ExpectShows(n.pane, paneBoxes, "the bookmark pane");
        if (n.pane == Shows::Glyphs) {
            // The pane draws by the toolkit's script drawing: Khmer shaped by the toolkit itself,
            // a linked face's ink strengthened.
            const orvane::test::InkPicture inPane =
                n.shapedByToolkit ? orvane::test::ToolkitInk(listFont, n.name)
                                  : orvane::test::ScriptRunInk(listFont, n.face, n.name);
            orvane::test::InkMatch where;
            EXPECT_TRUE(orvane::test::HoldsInk(cell, inPane, &where))
                << "the name differs in " << where.differing << " of " << inPane.Count()
                << " pixels from its drawing in its face";
            if (n.shapedByToolkit) {
                // The letters in the order typed as the pane would draw the face, strengthened.
                const orvane::test::InkPicture typed =
                    orvane::test::ScriptRunInk(listFont, n.face, n.name);
                EXPECT_FALSE(orvane::test::HoldsInk(cell, typed, &where))
                    << "the name's letters stand side by side in the order typed: "
                    << where.differing + where.outside << " of " << typed.Count()
                    << " pixels differ";
            }
        }

        // The window's title, in front.
        s.Front();
        ::Sleep(300);
        const int titleBoxes = ExpectTitleShows(s.main, n.name, L".wmv", true, n.titlePixels);
        // Pictures of the first two: an Ethiopic title and a Tibetan one.
        const std::wstring shot = L"shell-script-names-" + std::to_wstring(row);
        if (row < 2) {
            shelltest::Shot((shot + L"-frame.bmp").c_str(), Rect(s.main));
        }

        // File > Properties: the path field ends in the file's name.
        HWND dialog = OpenByKeys(s, L"Presentation properties", [] {
            Press(VK_RETURN, {VK_MENU});
        });
        ASSERT_NE(dialog, nullptr);
        ::Sleep(500);
        HWND path = ::GetDlgItem(dialog, 1034);
        ASSERT_NE(shelltest::ItemText(dialog, 1034).find(n.name), std::wstring::npos);
        const int propertyBoxes = Boxes(ScreenInk(Rect(path)), boxFont);
        if (row < 2) {
            shelltest::Shot((shot + L"-properties.bmp").c_str(), Rect(dialog));
        }
        ExpectShows(n.properties, propertyBoxes, "File > Properties");
        // The window's title behind the dialog, inactive.
        const int inactiveBoxes = ExpectTitleShows(s.main, n.name, L".wmv", false, n.titlePixels);
        if (n.properties == Shows::Glyphs) {
            // A face missing for the script leaves boxes of another face's: the name must stand
            // there as its own face draws it, at the field's font size or at its line's height
            // (the size the field asks of the face it falls back to: a tall face like Tibetan's
            // draws smaller there).
            const orvane::test::InkPicture field = ScreenInk(Rect(path));
            orvane::test::InkMatch where;
            orvane::test::InkMatch lineWhere;
            const bool atSize = orvane::test::HoldsInk(field, reference, &where);
            const bool atLine = orvane::test::HoldsInk(
                field, orvane::test::ReferenceInk(LineHigh(listFont), n.face, n.name), &lineWhere);
            EXPECT_TRUE(atSize || atLine)
                << "the field's name differs in " << where.differing << " of "
                << reference.Count() << " pixels from its drawing in its face, in "
                << lineWhere.differing << " at its line's height";
        }
        std::cout << "[ boxes ] " << n.script << ": pane " << paneBoxes << ", properties "
                  << propertyBoxes << ", title " << titleBoxes << ", inactive title "
                  << inactiveBoxes << std::endl;
        Press(VK_ESCAPE);
        ::Sleep(300);
        EXPECT_EQ(0, s.Close());
    }
}

// A title too long for the caption: a file whose Hebrew name (right to left) runs past the
// caption, a Tibetan word after it. The name's start stands first beside the icon as the script
// text draws it, nothing shows as a box, the title's ink reaches the caption's buttons but
// stops before them, and it ends in an ellipsis, active and inactive.
TEST(ScriptNames, ALongTitleEndsInAnEllipsisBeforeTheButtons)
{
    ASSERT_TRUE(EngineLibraryThere());
    NamedCopies copies;
    std::wstring name;
    for (int word = 0; word < 12; ++word) {
        name += L"\x05E9\x05DC\x05D5\x05DD ";
    }
    name += L"\x0F56\x0F40\x0FB2\x0F0B\x0F64\x0F72\x0F66";
    const std::wstring file = copies.Copy(name);
    ASSERT_FALSE(file.empty());
    Session s(L"script-long-title", L"", Quoted(file));
    ASSERT_NE(s.main, nullptr);
    s.Front();
    MoveTo(POINT{5, 5});
    ::Sleep(500);
    const std::wstring start = L"\x05E9\x05DC\x05D5\x05DD";
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        HWND dialog = nullptr;
        if (!active) {
            dialog = OpenByKeys(s, L"Presentation properties", [] {
                Press(VK_RETURN, {VK_MENU});
            });
            ASSERT_NE(dialog, nullptr);
            ::Sleep(500);
        }
        ExpectTitleShows(s.main, start, L" ", active);
        const orvane::test::InkPicture shown = TitleInk(s.main, active);
        const int last = InkColumns(shown).second;
        EXPECT_GT(last, shown.width - 40) << "the title fills the caption up to its buttons";
        EXPECT_LT(last, shown.width) << "and stops before them";
        if (!active) {
            // (The dialog stands in front; the start and the boxes are what is read.)
            shelltest::Shot(L"shell-script-names-long-inactive.bmp", Rect(s.main));
            Press(VK_ESCAPE);
            ::Sleep(300);
            continue;
        }
        // It ends in an ellipsis: its last three marks are dots, each at most three pixels
        // wide and high, on one line (whatever face the cut run is drawn in).
        std::vector<std::pair<int, int>> marks;  // first and last column, from the end
        for (int x = last; x >= 0 && marks.size() < 3;) {
            int from = x;
            while (from > 0 && ColumnInked(shown, from - 1)) {
                --from;
            }
            marks.emplace_back(from, x);
            x = from - 1;
            while (x >= 0 && !ColumnInked(shown, x)) {
                --x;
            }
        }
        ASSERT_EQ(marks.size(), 3u);
        int top = shown.height;
        int bottom = -1;
        for (const auto& [from, to] : marks) {
            EXPECT_LE(to - from, 2) << "a dot's width";
            for (int x = from; x <= to; ++x) {
                for (int y = 0; y < shown.height; ++y) {
                    if (shown.At(x, y)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
        }
        EXPECT_LE(bottom - top, 2) << "three dots on one line end the title";
    }
    EXPECT_EQ(0, s.Close());
}

}  // namespace
