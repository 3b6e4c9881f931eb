// The bookmark pane in the program with the sample presentation (five markers) and real input:
// three columns, the selection following the play position with "BMSelForPos", a double click
// and Enter moving the position (the video shows the new frame), the context menu, the copy of
// two rows as text on the real clipboard with no temporary file left, and the column widths
// kept across a restart.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using shelltest::WaitFor;

// Bounds each wait by itself, not a whole run: Start can spend it once on the main window and once
// more on the trace, and Close spends it again on the exit.
constexpr DWORD kStartMs = 30000;

// Each test asks this before it builds a Session, because Session prepares its run for the real
// engine. Without the library the tests are skipped instead of failing.
bool RealEngineBuilt() { return FileExistsAt(BinDir() + L"\\QVPVideo.dll"); }

// The quotes keep a path with spaces one argument; a test may append options after them, as with "
// /P".
std::wstring Sample() { return L"\"" + orvane::test::MediaPath(L"sample.wmv") + L"\""; }

// ---- input ----

void Key(WORD vk, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    // One call sends one transition, so a key stays down until a second call releases it. The copy
    // test holds Shift this way around a press of Down.
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(30);
}

void Press(WORD vk)
{
    Key(vk, true);
    Key(vk, false);
}

// Absolute mouse input runs from 0 to 65535 across the primary screen, whatever its size. Dividing
// by the size less one puts the last pixel on 65535: at a width of 1920, x = 959 gives 959 * 65535
// / 1919 = 32750. The product comes first because the integer quotient alone would be 0 for every
// pixel but the last.
INPUT MouseAt(POINT screen, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65535) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    // Without this flag the numbers would be read as a distance to move, not a place.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void Mouse(POINT at, DWORD flags)
{
    INPUT input = MouseAt(at, flags);
    ::SendInput(1, &input, sizeof input);
    ::Sleep(40);
}

// A button event without the move flag acts where the pointer already is, so the click helpers
// below call this first.
void MoveTo(POINT at) { Mouse(at, MOUSEEVENTF_MOVE); }

void LeftClick(POINT at)
{
    MoveTo(at);
    Mouse(at, MOUSEEVENTF_LEFTDOWN);
    Mouse(at, MOUSEEVENTF_LEFTUP);
}

void DoubleClick(POINT at)
{
    MoveTo(at);
    // All four events go in with one SendInput call, so no other input gets between them and the
    // pause in Mouse cannot stretch the gap past the system's double-click time.
    INPUT input[4] = {MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(at, MOUSEEVENTF_LEFTUP),
                      MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(at, MOUSEEVENTF_LEFTUP)};
    ::SendInput(4, input, sizeof(INPUT));
    ::Sleep(100);
}

void RightClick(POINT at)
{
    MoveTo(at);
    Mouse(at, MOUSEEVENTF_RIGHTDOWN);
    Mouse(at, MOUSEEVENTF_RIGHTUP);
}

// ---- the list in the player's process ----

// Memory in the window's process for the list messages that carry a pointer.
class Remote {
public:
    // The system does not carry the structures of these list messages across processes, so their
    // addresses must be valid in the process that owns the window. The block is allocated there,
    // and the access rights are those needed to allocate, write and read it. If opening or
    // allocating fails, the member stays null and the destructor passes over it.
    Remote(HWND window, size_t bytes)
    {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        m_process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                  FALSE, pid);
        if (m_process != nullptr) {
            m_base = static_cast<BYTE*>(
                ::VirtualAllocEx(m_process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
        }
    }
    // The block has to be freed while the process handle is still open. MEM_RELEASE takes a size
    // of 0 and gives back the whole allocation.
    ~Remote()
    {
        if (m_base != nullptr) {
            ::VirtualFreeEx(m_process, m_base, 0, MEM_RELEASE);
        }
        if (m_process != nullptr) {
            ::CloseHandle(m_process);
        }
    }
    // A copy would free the same block and close the same handle a second time.
    Remote(const Remote&) = delete;
    Remote& operator=(const Remote&) = delete;

    // The address means something only in the other process: it may be put into a message or a
    // structure written there, but not dereferenced here.
    BYTE* At(size_t offset) const { return m_base + offset; }
    void Write(const void* data, size_t bytes, size_t offset = 0)
    {
        ::WriteProcessMemory(m_process, m_base + offset, data, bytes, nullptr);
    }
    void Read(void* data, size_t bytes, size_t offset = 0) const
    {
        ::ReadProcessMemory(m_process, m_base + offset, data, bytes, nullptr);
    }

private:
    HANDLE m_process = nullptr;
    BYTE* m_base = nullptr;
};

// One remote block holds the LVITEMW and, right behind it, 512 bytes for the text, which is 256
// characters. The list fills in the text through pszText, so that pointer has to be the remote
// address. The structure is written in this build's layout, so both processes need the same
// pointer size.
std::wstring ItemText(HWND list, int row, int column)
{
    Remote remote(list, sizeof(LVITEMW) + 512);
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = 256;
    item.pszText = reinterpret_cast<LPWSTR>(remote.At(sizeof(LVITEMW)));
    remote.Write(&item, sizeof item);
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote.At(0)));
    wchar_t text[256] = {};
    // Reads 510 of the 512 bytes, so the last character of the local buffer stays zero and the
    // text is terminated however long it was.
    remote.Read(text, sizeof text - sizeof(wchar_t), sizeof(LVITEMW));
    return text;
}

// The row's rectangle on the screen.
RECT RowRect(HWND list, int row)
{
    Remote remote(list, sizeof(RECT));
    // LVM_GETITEMRECT takes its question in the left member: which part of the row is wanted. The
    // answer overwrites the same structure, so the rectangle is written to the list's process
    // first and read back afterwards.
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    remote.Write(&rect, sizeof rect);
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(remote.At(0)));
    // The answer is in the list's client coordinates. The mapping that follows treats the
    // rectangle as two corner points and moves both to the screen, where the mouse helpers expect
    // them.
    remote.Read(&rect, sizeof rect);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A point 20 pixels in from the row's left edge and halfway down: a row from 40 to 57 is hit at
// 48. The row must be scrolled into view for a click to reach it.
POINT RowPoint(HWND list, int row)
{
    const RECT rect = RowRect(list, row);
    return POINT{rect.left + 20, (rect.top + rect.bottom) / 2};
}

// This and the column width are plain numbers in the message's result, so they need no memory in
// the other process.
int RowCount(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnWidth(HWND list, int column)
{
    return static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
}

// The search starts after the row given, so -1 begins at the top and each hit is the start of the
// next search. With rows 1 and 2 selected the answers are 1, 2, -1. The result is therefore in
// ascending order, and the tests compare it directly with a list of rows.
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

struct ListSearch {
    HWND found;
};

// Finds the list by its place: a window with the pane's text, its first child, and in that the
// control with id 1002. A window with the same text but no such control is passed over and the
// search goes on. Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchBookmarkList(HWND window, LPARAM param)
{
    wchar_t text[32] = {};
    ::GetWindowTextW(window, text, 32);
    if (wcscmp(text, L"QVP Pane") == 0) {
        HWND view = ::GetWindow(window, GW_CHILD);
        HWND list = view != nullptr ? ::GetDlgItem(view, 1002) : nullptr;
        if (list != nullptr) {
            reinterpret_cast<ListSearch*>(param)->found = list;
            return FALSE;
        }
    }
    return TRUE;
}

// Null until the pane and its list exist, so Start can poll it. Windows at any depth below the
// main window are looked at.
HWND BookmarkList(HWND main)
{
    ListSearch search{nullptr};
    ::EnumChildWindows(main, MatchBookmarkList, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A null window leaves the rectangle at zeros and counts as not shown. So does a window that is
// visible but has no area, or one whose parent is hidden.
bool Shown(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return window != nullptr && ::IsWindowVisible(window) && r.right > r.left && r.bottom > r.top;
}

struct OwnedSearch {
    HWND owner;
    HWND found;
};

// Comparing the owner as well as the text keeps a window of another program with the same title
// from being taken.
BOOL CALLBACK MatchCamera(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    if (::GetWindow(window, GW_OWNER) == search->owner && wcscmp(text, L"Camera") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The camera video's window (under Wine a borderless window the main window owns).
HWND CameraWindow(HWND main)
{
    OwnedSearch search{main, nullptr};
    ::EnumWindows(MatchCamera, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A grid of the window's pixels on the screen.
std::vector<COLORREF> Pixels(HWND window)
{
    // Takes 11 by 11 points at the twelfths of the client area, 121 in all, leaving out the edges.
    // A width of 480 is read at 40, 80 and so on up to 440.
    std::vector<COLORREF> out;
    RECT rc{};
    ::GetClientRect(window, &rc);
    // The colours come from the screen and not from the window, so they are what a user would see.
    // Anything lying over the window is read too.
    HDC screen = ::GetDC(nullptr);
    for (int y = 1; y < 12; ++y) {
        for (int x = 1; x < 12; ++x) {
            POINT point{rc.right * x / 12, rc.bottom * y / 12};
            ::ClientToScreen(window, &point);
            out.push_back(::GetPixel(screen, point.x, point.y));
        }
    }
    ::ReleaseDC(nullptr, screen);
    return out;
}

// Counts the places where two grids differ, over their common length. The tests ask for more than
// 10 of 121, so a few changed pixels do not pass for a new frame.
int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Only one window can have the clipboard open at a time, so opening it is tried up to 50 times, 20
// ms apart. The result is empty when the clipboard holds no text.
std::wstring ClipboardText()
{
    std::wstring text;
    for (int i = 0; i < 50 && !::OpenClipboard(nullptr); ++i) {
        ::Sleep(20);
    }
    // The handle stays the clipboard's own: it is unlocked but not freed, and the text is copied
    // out before the clipboard is closed.
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// The assertion leaves only this function; the calling test records the failure and goes on.
void PutOnClipboard(const wchar_t* text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // SetClipboardData wants a movable block and owns it once it succeeds, so the block is not
    // freed here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(block), text, bytes);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
}

// A folder that is missing gives the same empty result as one with nothing in it. Names of
// subfolders are listed as well.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(name);
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    return names;
}

// "#32768" is the system's window class for menus. The search is not tied to a process, so a menu
// of another program would be found too.
HWND OpenPopupMenu()
{
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    return menu != nullptr && ::IsWindowVisible(menu) ? menu : nullptr;
}

// One run of the program with its main window in front and the bookmark list found.
class Session {
public:
    // The run's folder has to be prepared before the settings can go into it, and the settings
    // have to be there before the program starts. Empty settings write no file.
    Session(const wchar_t* name, const std::wstring& settings, const std::wstring& args,
            const std::vector<std::wstring>& env = {})
        : run(PrepareRun(name, Engine::Real))
    {
        if (!settings.empty()) {
            WriteSettings(settings);
        }
        Start(args, env);
    }
    // Ends the program even when a failed assertion leaves the test early. After an explicit Close
    // it does nothing.
    ~Session() { Close(); }

    // May be called again after Close: the run and its settings folder stay, which is how a
    // restart is tested. The environment applies to this start only. On failure main or list stays
    // null, and the tests check for that before they go on.
    void Start(const std::wstring& args, const std::vector<std::wstring>& env = {})
    {
        process = StartPlayer(run, args, env);
        main = process ? WaitMainWindow(::GetProcessId(process), kStartMs) : nullptr;
        if (main == nullptr) {
            return;
        }
        WaitTrace(run, L"Init: shown", kStartMs);
        // Waits for a first row as well as for the list, so the tests find it filled. The null
        // check has to come first, since the list may not exist yet.
        WaitFor([this] { return BookmarkList(main) != nullptr && RowCount(BookmarkList(main)) > 0; },
                10000);
        list = BookmarkList(main);
        ::SetForegroundWindow(main);
        // SendInput goes to whatever window is in front, so the tests' keys need the main window
        // there.
        WaitFor([this] { return ::GetForegroundWindow() == main; }, 2000);
        ::Sleep(300);
    }

    // Returns the program's exit code, or -1 when none is running. The close command is posted, so
    // a slow exit is bounded by the wait below and not by the message.
    int Close()
    {
        if (!process) {
            return -1;
        }
        if (main != nullptr) {
            ::PostMessageW(main, WM_CLOSE, 0, 0);
        }
        const int code = WaitPlayer(process, kStartMs);
        // Assigning an empty handle closes the old one and marks the session as ended, so a second
        // Close returns at once.
        process = CHandle();
        main = nullptr;
        list = nullptr;
        return code;
    }

    // Replaces the whole file with the given members, inserted as they are, so they must be
    // well-formed XML. Call it while the program is not running: the program stores its state in
    // this file too.
    void WriteSettings(const std::wstring& members) const
    {
        const std::wstring text =
            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            L"<QVRSettRoot Vers=\"1.0\"><Settings><QVRSettVers>1.0</QVRSettVers>" +
            members + L"</Settings></QVRSettRoot>\r\n";
        if (FILE* f = _wfopen((run.settings + L"\\QVPSettings.xml").c_str(), L"wb")) {
            // Each wide character becomes one byte, which agrees with the declared UTF-8 only for
            // ASCII text.
            const std::string bytes(text.begin(), text.end());
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
    }

    std::string SettingsText() const
    {
        std::string bytes;
        if (FILE* f = _wfopen((run.settings + L"\\QVPSettings.xml").c_str(), L"rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
                bytes.append(buffer, n);
            }
            fclose(f);
        }
        return bytes;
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
        // Other records may have a "Cols" too: one found beyond the end of this record is not the
        // bookmark window's and counts as absent.
        if (at == std::string::npos || at > text.find("</BMWnd>", record)) {
            return std::string();
        }
        // 6 is the length of "<Cols>". From "<Cols>95,60,80</Cols>" the result is "95,60,80".
        const size_t start = at + 6;
        return text.substr(start, text.find('<', start) - start);
    }

    PlayerRun run;
    CHandle process;
    HWND main = nullptr;
    HWND list = nullptr;
};

// The sample's markers in row order. The times below share the index and are in the list's short
// form; the copied text writes them longer, as 0000:00:03.0 for 3.0.
const wchar_t* const kNames[] = {L"Introduction", L"Background", L"Method", L"Results",
                                 L"Summary"};
const wchar_t* const kTimes[] = {L"0.0", L"3.0", L"7.5", L"11.0", L"15.5"};

TEST(BookmarkPane, ThreeColumnsAndTheSelectionFollowsThePlayPosition)
{
    if (!RealEngineBuilt()) {
        GTEST_SKIP() << "engine library not built";
    }
    Session s(L"bm-follow", L"<BMSelForPos>1</BMSelForPos>", Sample() + L" /P");
    ASSERT_NE(s.main, nullptr);
    ASSERT_NE(s.list, nullptr);
    ASSERT_EQ(RowCount(s.list), 5);
    HWND header = reinterpret_cast<HWND>(::SendMessageW(s.list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    for (int row = 0; row < 5; ++row) {
        wchar_t number[8];
        // Row numbers are padded to three places, so the first row reads as two spaces and a 1.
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
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kStartMs));
    std::vector<int> seen;
    // The third marker lies at 7.5 s, so 14 seconds leave room for a slow start. The loop ends
    // sooner once the fourth row, at 11.0 s, is selected.
    const ULONGLONG end = ::GetTickCount64() + 14000;
    bool shot = false;
    while (::GetTickCount64() < end && (seen.empty() || seen.back() < 3)) {
        const std::vector<int> rows = SelectedRows(s.list);
        // Records changes only: a poll that finds no single selected row is ignored, and a row
        // that stays selected is entered once.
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

TEST(BookmarkPane, WithoutFollowingThePositionSelectsNothing)
{
    if (!RealEngineBuilt()) {
        GTEST_SKIP() << "engine library not built";
    }
    Session s(L"bm-nofollow", L"<BMSelForPos>0</BMSelForPos>", Sample() + L" /P");
    ASSERT_NE(s.list, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"Play from", kStartMs));
    // Forty looks 100 ms apart cover about four seconds of play, enough to pass the second marker
    // at 3.0 s, where following would have moved the selection.
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(SelectedRows(s.list).empty());
        ::Sleep(100);
    }
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, DoubleClickAndEnterMoveThePositionAndShowTheFrame)
{
    if (!RealEngineBuilt()) {
        GTEST_SKIP() << "engine library not built";
    }
    Session s(L"bm-goto", L"<BMSelForPos>1</BMSelForPos>", Sample());
    ASSERT_NE(s.list, nullptr);
    HWND camera = CameraWindow(s.main);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(WaitFor([&] { return Shown(camera); }, 5000));
    ::Sleep(500);
    std::vector<COLORREF> before = Pixels(camera);
    // Later counts are compared with this one, so seeks made while the presentation opened do not
    // matter.
    const size_t seeks = CountOf(ReadTrace(s.run), L"Seek ");

    // Double click on "Results": the position moves to 11 s and the frame there is shown.
    DoubleClick(RowPoint(s.list, 3));
    ASSERT_TRUE(WaitTrace(s.run, L"Seek 11.000", 5000));
    EXPECT_TRUE(WaitFor([&] { return Differing(before, Pixels(camera)) > 10; }, 5000))
        << "the camera shows the frame at the bookmark";
    EXPECT_EQ(SelectedRows(s.list), std::vector<int>{3});

    // Enter on "Background" (selected by a click, which moves nothing).
    LeftClick(RowPoint(s.list, 1));
    // Enter acts on the selected row, so the click has to have taken effect before the key is
    // sent.
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>{1}; }, 3000));
    ::Sleep(300);
    EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks + 1) << "a click alone moves nothing";
    // A new base for the comparison: the camera now shows the frame at 11 s, and Enter has to
    // change that one.
    before = Pixels(camera);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitTrace(s.run, L"Seek 3.000", 5000));
    EXPECT_TRUE(WaitFor([&] { return Differing(before, Pixels(camera)) > 10; }, 5000));
    EXPECT_EQ(SelectedRows(s.list), std::vector<int>{1});

    // Below the last row a double click does nothing.
    RECT last = RowRect(s.list, 4);
    RECT list{};
    ::GetWindowRect(s.list, &list);
    // The click lands 10 pixels below the last row, so this part runs only when the list has more
    // than 20 pixels free there. The expected count stays at two seeks, one from the double click
    // and one from Enter.
    if (list.bottom - last.bottom > 20) {
        DoubleClick(POINT{last.left + 20, last.bottom + 10});
        ::Sleep(800);
        EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks + 2);
    }
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, ContextMenuCopiesTwoRowsAsTextAndHidesThePane)
{
    if (!RealEngineBuilt()) {
        GTEST_SKIP() << "engine library not built";
    }
    // The program's temporary folder is one of the test's own, to see what stays in it.
    const std::wstring temp = TestDir() + L"\\bm-copy-temp";
    ::CreateDirectoryW(temp.c_str(), nullptr);
    // The folder outlives a test run, so files left by an earlier one are removed before it is
    // checked for being empty.
    for (const std::wstring& name : FilesIn(temp)) {
        ::DeleteFileW((temp + L"\\" + name).c_str());
    }
    Session s(L"bm-copy", L"", Sample(), {L"TMP=" + temp, L"TEMP=" + temp});
    ASSERT_NE(s.list, nullptr);
    // A known text the copy has to replace; otherwise rows left on the clipboard by an earlier run
    // could pass for the result.
    PutOnClipboard(L"before");
    const size_t seeks = CountOf(ReadTrace(s.run), L"Seek ");

    // The menu opens and closes with Escape: nothing chosen, nothing copied.
    RightClick(RowPoint(s.list, 4));
    ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() != nullptr; }, 3000));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() == nullptr; }, 3000));
    EXPECT_TRUE(WaitTrace(s.run, L"Bookmark menu: 0", 3000));

    // "Background" by a click, "Method" added with Shift+Down.
    LeftClick(RowPoint(s.list, 1));
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>{1}; }, 3000));
    Key(VK_SHIFT, true);
    Press(VK_DOWN);
    Key(VK_SHIFT, false);
    ASSERT_TRUE(WaitFor([&] { return SelectedRows(s.list) == std::vector<int>({1, 2}); }, 3000))
        << SelectedRows(s.list).size();
    // The click falls on a row that is already selected, so both rows stay selected for the copy.
    RightClick(RowPoint(s.list, 2));
    ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() != nullptr; }, 3000));
    ::Sleep(200);
    Press('C');
    ASSERT_TRUE(WaitTrace(s.run, L"Bookmarks copied: 2", 5000));
    EXPECT_EQ(ClipboardText(), L"0000:00:03.0 Background\r\n0000:00:07.5 Method\r\n");
    EXPECT_TRUE(FilesIn(temp).empty()) << "no temporary file survives the copy";
    EXPECT_EQ(CountOf(ReadTrace(s.run), L"Seek "), seeks) << "the menu moved nothing";

    // "Hide Bookmarks panel".
    RightClick(RowPoint(s.list, 0));
    ASSERT_TRUE(WaitFor([] { return OpenPopupMenu() != nullptr; }, 3000));
    ::Sleep(200);
    Press('H');
    // Two parents up from the list is the pane: the list sits in the view and the view in the
    // pane, the same path MatchBookmarkList goes down.
    EXPECT_TRUE(WaitFor([&] { return !Shown(::GetParent(::GetParent(s.list))); }, 5000));
    EXPECT_EQ(0, s.Close());
}

TEST(BookmarkPane, ColumnWidthsAreKeptAcrossARestart)
{
    if (!RealEngineBuilt()) {
        GTEST_SKIP() << "engine library not built";
    }
    // Stored 120, 0, 80: the time column takes its default.
    Session s(L"bm-columns",
              L"<WndStates><BMWnd><Cols>120,0,80</Cols></BMWnd></WndStates>", Sample());
    ASSERT_NE(s.list, nullptr);
    EXPECT_EQ(ColumnWidth(s.list, 0), 120);
    // The default is not written into the test but taken from the program, then compared after the
    // restart and after the rejected settings.
    const int timeDefault = ColumnWidth(s.list, 1);
    EXPECT_GT(timeDefault, 20);
    EXPECT_EQ(ColumnWidth(s.list, 2), 80);

    // The user drags the divider after the number column 25 pixels to the left.
    HWND header = reinterpret_cast<HWND>(::SendMessageW(s.list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT headerRect{};
    ::GetWindowRect(header, &headerRect);
    // The last pixel of the 120 wide column, where the header lets its divider be grabbed. With
    // the header's left edge at 300 this is x = 419.
    const POINT divider{headerRect.left + 120 - 1, (headerRect.top + headerRect.bottom) / 2};
    MoveTo(divider);
    Mouse(divider, MOUSEEVENTF_LEFTDOWN);
    // Moves in five steps of 5 pixels, as a hand would, with the button held. The column ends at
    // 120 - 25 = 95.
    for (int dx = 5; dx <= 25; dx += 5) {
        MoveTo(POINT{divider.x - dx, divider.y});
    }
    Mouse(POINT{divider.x - 25, divider.y}, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return ColumnWidth(s.list, 0) == 95; }, 3000))
        << ColumnWidth(s.list, 0);
    EXPECT_EQ(0, s.Close());
    // Read after Close, since the widths are stored at exit. The time column's 0 has been replaced
    // by the width it really had.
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
    // The run before stored 95, so a smaller width shows that neither the 120 in the file nor the
    // old width was used.
    EXPECT_LT(ColumnWidth(s.list, 0), 95) << "the number column's own width";
    EXPECT_EQ(ColumnWidth(s.list, 1), timeDefault);
    EXPECT_NE(ColumnWidth(s.list, 2), 80);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.StoredColumns().substr(0, 3).find("120"), std::string::npos);
}

}  // namespace
