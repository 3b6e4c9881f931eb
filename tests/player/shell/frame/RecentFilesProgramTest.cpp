// The File menu's recent files in the program with real keys: two presentations opened in two
// runs show as numbered entries (the last one first) where the greyed "Recent File" stood, an
// entry opens its file, and a file that is gone leaves the list when it is chosen; themed and
// classic.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/frame/PopupBarItems.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/TestEnv.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace playertest;
using namespace shelltest;

constexpr DWORD kStepMs = 10000;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The File menu opened by Alt+F: its items (the menu stays open for the caller).
std::vector<PopupItem> FileMenu(ProgramSession& s, HWND* bar)
{
    s.MenuKeys('F', {});
    const DWORD process = ::GetProcessId(s.process);
    WaitFor([&] { return (*bar = ShownPopupBar(process)) != nullptr; }, 5000);
    ::Sleep(300);
    return *bar != nullptr ? PopupBarItems(*bar) : std::vector<PopupItem>();
}

// The index of the shown item whose name holds the text, or -1.
int Find(const std::vector<PopupItem>& items, const std::wstring& text)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].visible && items[i].name.find(text) != std::wstring::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Print(const std::vector<PopupItem>& items)
{
    for (const PopupItem& item : items) {
        std::printf("  [%s%s] %s\n", item.enabled ? "on " : "off",
                    item.visible ? "" : ", hidden", Narrow(item.name).c_str());
    }
}

TEST(RecentFiles, ShownOpenedAndDroppedWhenGone)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"recent-files-" +
                                std::to_wstring(::GetCurrentProcessId()) +
                                (ClassicRun() ? L"-classic" : L"");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring first = folder + L"\\first.wmv";
    const std::wstring second = folder + L"\\second.wmv";
    const std::wstring sample = orvane::test::MediaPath(L"sample.wmv");
    ASSERT_TRUE(::CopyFileW(sample.c_str(), first.c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(sample.c_str(), second.c_str(), FALSE));

    // Two runs, one presentation each.
    ProgramSession s(L"recent-files", Quoted(first), Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitCount(s.run, L"File chars:", 1, kProgramStartMs));
    EXPECT_EQ(0, s.Close());
    s.Start(Quoted(second));
    ASSERT_NE(s.main, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"File chars:", kProgramStartMs));

    HWND bar = nullptr;
    std::vector<PopupItem> items = FileMenu(s, &bar);
    ASSERT_NE(bar, nullptr) << "the File menu opened";
    std::printf("File menu after two runs:\n");
    Print(items);
    const int newest = Find(items, L"second.wmv");
    const int older = Find(items, L"first.wmv");
    ASSERT_GE(newest, 0) << "the last presentation is listed";
    ASSERT_GE(older, 0);
    EXPECT_LT(newest, older) << "the last one first";
    EXPECT_TRUE(items[static_cast<size_t>(newest)].enabled);
    EXPECT_TRUE(items[static_cast<size_t>(older)].enabled);
    EXPECT_EQ(Find(items, L"Recent File"), -1) << "the greyed placeholder gave way";
    RECT shot = Rect(s.main);
    const RECT menu = Rect(bar);
    shot.right = std::max(shot.right, menu.right);
    shot.bottom = std::max(shot.bottom, menu.bottom);
    Shot(ClassicRun() ? L"shell-recent-files-classic.bmp" : L"shell-recent-files-themed.bmp",
         shot);

    // The second entry opens its file.
    const size_t opened = CountOf(s.Trace(), L"File chars:");
    Press('2');
    EXPECT_TRUE(WaitTrace(s.run, L"FILE_MRU_FILE2 bgn", kStepMs));
    EXPECT_TRUE(WaitCount(s.run, L"File chars:", opened + 1, kStepMs)) << "first.wmv opened";
    EXPECT_NE(s.Trace().find(L"first.wmv\""), std::wstring::npos);
    EXPECT_EQ(0, s.Close());

    // second.wmv is gone: chosen, it leaves the list; first.wmv stays.
    ASSERT_TRUE(::DeleteFileW(second.c_str()));
    s.Start(L"");
    ASSERT_NE(s.main, nullptr);
    items = FileMenu(s, &bar);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(Find(items, L"first.wmv"), newest) << "opened last, listed first";
    ASSERT_EQ(Find(items, L"second.wmv"), older);
    Press('2');
    EXPECT_TRUE(WaitTrace(s.run, L"Recent file dropped", kStepMs));
    ::Sleep(500);
    items = FileMenu(s, &bar);
    ASSERT_NE(bar, nullptr);
    std::printf("File menu after choosing the gone file:\n");
    Print(items);
    EXPECT_EQ(Find(items, L"second.wmv"), -1);
    EXPECT_GE(Find(items, L"first.wmv"), 0);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(0, s.Close());
    ::DeleteFileW(first.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace
