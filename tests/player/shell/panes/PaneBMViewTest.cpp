// The bookmark pane's window-free parts: the bookmark a position has reached, the column widths
// from the stored text, the copied lines with their index check, and the copy through a
// temporary file onto the real clipboard, which leaves no file behind whatever happens.
#include "player/shell/panes/PaneBMView.h"

#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "tests/player/core/SourceDoubles.h"
#include "tests/player/shell/panes/ClipboardHelpers.h"
#include "tests/player/core/playback/PlaybackTestAccess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using shelltest::ClipboardAnsi;
using shelltest::ClipboardText;
using shelltest::FilesIn;
using shelltest::PutOnClipboard;

std::vector<BM_Item> Marks(std::initializer_list<std::pair<double, const wchar_t*>> list)
{
    std::vector<BM_Item> out;
    for (const auto& [time, name] : list) {
        BM_Item item;
        item.time = time;
        item.name = name;
        out.push_back(item);
    }
    return out;
}

// The sample presentation's five markers.
const std::vector<BM_Item>& Sample()
{
    static const std::vector<BM_Item> marks = Marks({{0, L"Introduction"},
                                                     {3, L"Background"},
                                                     {7.5, L"Method"},
                                                     {11, L"Results"},
                                                     {15.5, L"Summary"}});
    return marks;
}

TEST(BookmarkIndexForTime, TheLastBookmarkNotLaterThanThePosition)
{
    const std::vector<BM_Item> three = Marks({{10, L"a"}, {20, L"b"}, {30, L"c"}});
    const struct {
        const std::vector<BM_Item>* marks;
        double seconds;
        int index;
    } cases[] = {
        {&three, 9.999, -1},
        {&three, 10, 0},
        {&three, 25, 1},
        {&three, 100, 2},
        {&three, -5, -1},
        // On the 5-microsecond grid: 2 microseconds early rounds onto the bookmark, 3 do not.
        {&three, 9.999998, 0},
        {&three, 9.999997, -1},
        {&three, 20, 1},
        {&three, 19.99999, 0},
        {&Sample(), 0, 0},
        {&Sample(), 2.999, 0},
        {&Sample(), 3, 1},
        {&Sample(), 7.4999, 1},
        {&Sample(), 15.5, 4},
        {&Sample(), 20, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BookmarkIndexForTime(*c.marks, c.seconds), c.index) << c.seconds;
    }
    EXPECT_EQ(BookmarkIndexForTime(std::vector<BM_Item>(), 5), -1);
}

TEST(BookmarkIndexForTime, StopsAtTheFirstLaterBookmark)
{
    // Out of order: the scan takes the array to be in time order and stops at 20.
    const std::vector<BM_Item> unordered = Marks({{10, L"a"}, {20, L"b"}, {15, L"c"}});
    EXPECT_EQ(BookmarkIndexForTime(unordered, 17), 0);
}

TEST(BookmarkTime, OutsideTheArrayIsMinusOne)
{
    EXPECT_EQ(BookmarkTime(Sample(), 0), 0);
    EXPECT_EQ(BookmarkTime(Sample(), 2), 7.5);
    EXPECT_EQ(BookmarkTime(Sample(), 5), -1);
    EXPECT_EQ(BookmarkTime(Sample(), -1), -1);
    EXPECT_EQ(BookmarkTime(std::vector<BM_Item>(), 0), -1);
}

TEST(BookmarkColumnWidths, StoredTextOrDefaultsWithTheNameFillingTheList)
{
    const int defaults[3] = {40, 90, 50};
    const struct {
        const wchar_t* stored;
        int client;
        int widths[3];
    } cases[] = {
        {L"", 300, {40, 90, 170}},          // defaults, the name filling the list
        {nullptr, 100, {40, 90, 50}},       // no room left: the name keeps its own width
        {L"120,80", 300, {40, 90, 170}},    // two numbers: ignored
        {L"1,2,3,4", 300, {40, 90, 170}},   // four: ignored
        {L"120,0,80", 200, {120, 90, 80}},  // 0 takes the default
        {L"120,-5,80", 200, {120, 90, 80}},
        {L"120,0,80", 300, {120, 90, 90}},  // the stored name widened to the list's edge
        {L"60,70,200", 100, {60, 70, 200}},
        {L"60,70,0", 300, {60, 70, 170}},   // the name's default fills after the stored two
        {L"x,y,z", 300, {40, 90, 170}},     // three parts, none a width
        // A 190-pixel pane (a 186-pixel list): the stored name is no longer cut off.
        {L"30,69,60", 186, {30, 69, 87}},
    };
    for (const auto& c : cases) {
        const BookmarkColumns columns = BookmarkColumnWidths(c.stored, defaults, c.client);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(columns.widths[i], c.widths[i])
                << (c.stored ? c.stored : L"(null)") << " in " << c.client << ", column " << i;
        }
    }
}

// What is stored is what the user set: the name's fill follows the list's width and is never
// kept; a dragged width is, and the fill comes back over it in a wider list.
TEST(BookmarkColumnFit, KeepsTheUsersWidthsAndFillsOnlyWhatIsShown)
{
    const int defaults[3] = {40, 90, 50};
    BookmarkColumnFit fit;
    fit.Load(L"30,69,60", defaults);
    EXPECT_EQ(fit.Shown(400).widths[2], 301);
    EXPECT_EQ(fit.Shown(120).widths[2], 60) << "narrower than the columns: the user's width";
    EXPECT_EQ(fit.StoredText(), L"30,69,60");

    fit.SetUserWidth(0, 50);
    fit.SetUserWidth(2, 150);
    fit.SetUserWidth(1, 0);   // not a width: kept as it was
    fit.SetUserWidth(3, 99);  // no such column
    EXPECT_EQ(fit.StoredText(), L"50,69,150");
    const BookmarkColumns shown = fit.Shown(400);
    EXPECT_EQ(shown.widths[0], 50);
    EXPECT_EQ(shown.widths[1], 69);
    EXPECT_EQ(shown.widths[2], 281);
    EXPECT_EQ(fit.Shown(200).widths[2], 150);

    BookmarkColumnFit fresh;
    fresh.Load(nullptr, defaults);
    EXPECT_EQ(fresh.Shown(300).widths[2], 170);
    EXPECT_EQ(fresh.StoredText(), L"40,90,50") << "the defaults, not the fill";
}

// The Time column's least width (its longest text's) holds over a narrower stored or dragged
// width, which stays the user's.
TEST(BookmarkColumnFit, TheTimeColumnIsAtLeastAsWideAsItsLongestText)
{
    const int defaults[3] = {40, 90, 50};
    BookmarkColumnFit fit;
    fit.Load(L"30,40,60", defaults);
    fit.SetLeast(1, 52);
    const BookmarkColumns shown = fit.Shown(300);
    EXPECT_EQ(shown.widths[1], 52);
    EXPECT_EQ(shown.widths[2], 300 - 30 - 52) << "the name fills after the widened time";
    EXPECT_EQ(fit.StoredText(), L"30,40,60") << "the user's width is kept";
    fit.SetLeast(1, 20);
    EXPECT_EQ(fit.Shown(300).widths[1], 40) << "a wider user's width stays";
    fit.SetLeast(1, -3);
    fit.SetLeast(5, 99);
    EXPECT_EQ(fit.Shown(300).widths[1], 40);
}

// Times past ten minutes and past the hour, each with the blank that keeps its last digit clear
// of the column's edge.
TEST(BookmarkTimeText, OneDecimalAndABlank)
{
    const struct {
        double seconds;
        const wchar_t* text;
    } cases[] = {
        {0, L"0.0 "},        {9.96, L"10.0 "},       {599.9, L"9:59.9 "},
        {600, L"10:00.0 "},  {3588, L"59:48.0 "},    {3600, L"1:00:00.0 "},
        {36000.04, L"10:00:00.0 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BookmarkTimeText(c.seconds), c.text) << c.seconds;
    }
}

// The time is the support library's ten-place form (hours in four digits), as the copy asks
// for it.
TEST(FormatBookmarkLines, TimeBlankNameAndEveryIndexChecked)
{
    std::vector<std::wstring> lines;
    EXPECT_EQ(FormatBookmarkLines(Sample(), {1, 3}, &lines), L"");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"0000:00:03.0 Background");
    EXPECT_EQ(lines[1], L"0000:00:11.0 Results");

    const std::vector<BM_Item> long_ = Marks({{3723.26, L"Late"}});
    EXPECT_EQ(FormatBookmarkLines(long_, {0}, &lines), L"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], L"0001:02:03.3 Late");

    // A row left from a longer list: refused whole, nothing read past the array.
    const std::wstring error = FormatBookmarkLines(Sample(), {1, 7}, &lines);
    EXPECT_NE(error.find(L"Bookmark 8"), std::wstring::npos) << error;
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(FormatBookmarkLines(Sample(), {-1}, &lines).empty());
    EXPECT_FALSE(FormatBookmarkLines(std::vector<BM_Item>(), {0}, &lines).empty());
}

// ---- the copy through the temporary file ----

std::wstring NewFolder(const wchar_t* name)
{
    wchar_t base[MAX_PATH];
    ::GetTempPathW(MAX_PATH, base);
    std::wstring folder = std::wstring(base) + L"orvane-bm-" + name +
                          std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

TEST(CopyBookmarksToClipboard, TwoRowsAsTextWithCrLfAndNoFileLeft)
{
    const std::wstring folder = NewFolder(L"copy");
    const BookmarkCopyResult result = CopyBookmarksToClipboard(Sample(), {1, 3}, folder);
    EXPECT_EQ(result.error, L"");
    EXPECT_EQ(result.deleteError, L"");
    EXPECT_EQ(result.tempPath, folder + L"\\~QVRBM.txt");
    EXPECT_EQ(ClipboardText(), L"0000:00:03.0 Background\r\n0000:00:11.0 Results\r\n");
    EXPECT_EQ(ClipboardAnsi(), "0000:00:03.0 Background\r\n0000:00:11.0 Results\r\n");
    EXPECT_TRUE(FilesIn(folder).empty());
    ::RemoveDirectoryW(folder.c_str());
}

TEST(CopyBookmarksToClipboard, NumberedNameBesideAnExistingFileWhichStays)
{
    const std::wstring folder = NewFolder(L"taken");
    const std::wstring taken = folder + L"\\~QVRBM.txt";
    HANDLE file = ::CreateFileW(taken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    const BookmarkCopyResult result = CopyBookmarksToClipboard(Sample(), {4}, folder);
    EXPECT_EQ(result.error, L"");
    EXPECT_EQ(result.tempPath, folder + L"\\~QVRBM1.txt");
    EXPECT_EQ(ClipboardText(), L"0000:00:15.5 Summary\r\n");
    // Only the other program's file is left.
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"~QVRBM.txt"});
    ::DeleteFileW(taken.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

TEST(CopyBookmarksToClipboard, StaleRowGivesAnErrorKeepsTheClipboardAndLeavesNoFile)
{
    const std::wstring folder = NewFolder(L"stale");
    PutOnClipboard(L"kept");
    // Row 6 was listed when the stream had more bookmarks than now.
    const BookmarkCopyResult result = CopyBookmarksToClipboard(Sample(), {0, 5}, folder);
    EXPECT_NE(result.error.find(L"Bookmark 6"), std::wstring::npos) << result.error;
    EXPECT_EQ(result.deleteError, L"");
    EXPECT_FALSE(result.tempPath.empty());
    EXPECT_EQ(ClipboardText(), L"kept");
    EXPECT_TRUE(FilesIn(folder).empty());
    ::RemoveDirectoryW(folder.c_str());
}

TEST(CopyBookmarksToClipboard, MissingFolderNamesThePathAndKeepsTheClipboard)
{
    PutOnClipboard(L"kept");
    const std::wstring folder = NewFolder(L"gone") + L"\\missing";
    const BookmarkCopyResult result = CopyBookmarksToClipboard(Sample(), {0}, folder);
    EXPECT_NE(result.error.find(L"~QVRBM.txt"), std::wstring::npos) << result.error;
    EXPECT_TRUE(result.tempPath.empty());
    EXPECT_EQ(result.deleteError, L"");
    EXPECT_EQ(ClipboardText(), L"kept");
    ::RemoveDirectoryW(NewFolder(L"gone").c_str());
}

struct ClipboardHold {
    HANDLE opened;
    HANDLE release;
};

// Holds the clipboard open from another thread until released.
DWORD WINAPI HoldClipboard(void* param)
{
    auto* hold = static_cast<ClipboardHold*>(param);
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
    const BOOL ok = ::OpenClipboard(owner);
    ::SetEvent(hold->opened);
    ::WaitForSingleObject(hold->release, 10000);
    if (ok) {
        ::CloseClipboard();
    }
    ::DestroyWindow(owner);
    return 0;
}

TEST(CopyBookmarksToClipboard, ClipboardHeldByAnotherWindowGivesAnErrorAndNoFile)
{
    const std::wstring folder = NewFolder(L"busy");
    PutOnClipboard(L"kept");
    // Another thread holds the clipboard open while the copy runs.
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ClipboardHold hold{opened, release};
    HANDLE thread = ::CreateThread(nullptr, 0, HoldClipboard, &hold, 0, nullptr);
    ASSERT_EQ(::WaitForSingleObject(opened, 10000), WAIT_OBJECT_0);
    const BookmarkCopyResult result = CopyBookmarksToClipboard(Sample(), {0}, folder);
    ::SetEvent(release);
    ::WaitForSingleObject(thread, 10000);
    ::CloseHandle(thread);
    ::CloseHandle(opened);
    ::CloseHandle(release);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.deleteError, L"");
    EXPECT_EQ(ClipboardText(), L"kept");
    EXPECT_TRUE(FilesIn(folder).empty());
    ::RemoveDirectoryW(folder.c_str());
}

// What is open, with the bookmarks it gives.
template <class Double>
class MarkedSource final : public Double {
public:
    explicit MarkedSource(std::vector<BM_Item> marks) : m_marks(std::move(marks)) {}
    std::vector<BM_Item> BookmarkList() override { return m_marks; }

private:
    std::vector<BM_Item> m_marks;
};

// The bookmarks of the state handed, a stream's and a file's alike; the program's state is not
// read.
TEST(CurrentBookmarks, AStreamsAndAFilesAlike)
{
    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback(state, list);
    PlaybackTestAccess access(playback);
    EXPECT_TRUE(CurrentBookmarks(state).empty()) << "nothing open";
    access.ReplaceNetReader(NetReaderOwner(new MarkedSource<playertest::StreamDouble>(Sample())));
    const std::vector<BM_Item> streamMarks = CurrentBookmarks(state);
    ASSERT_EQ(streamMarks.size(), 5u) << "a stream's bookmarks";
    EXPECT_EQ(streamMarks[2].name, L"Method");
    EXPECT_EQ(BookmarkIndexForTime(streamMarks, 12), 3);
    EXPECT_DOUBLE_EQ(BookmarkTime(streamMarks, 4), 15.5);
    EXPECT_TRUE(CurrentBookmarks(ThePlayerState()).empty()) << "the program's state untouched";

    access.ReplaceNetReader(nullptr);
    access.ReplaceOpenFile(std::make_unique<MarkedSource<playertest::FileDouble>>(
        Marks({{1, L"Start"}, {2, L"End"}})));
    const std::vector<BM_Item> fileMarks = CurrentBookmarks(state);
    ASSERT_EQ(fileMarks.size(), 2u) << "a file's bookmarks";
    EXPECT_EQ(BookmarkIndexForTime(fileMarks, 1.5), 0);
    EXPECT_DOUBLE_EQ(BookmarkTime(fileMarks, 1), 2);
    access.ReplaceOpenFile(nullptr);
}

}  // namespace
