// The remembering open-file dialog: its stored parameters read strictly, and the real dialog
// under real input: details view and the second column clicked twice stored as
// "left,right,top,bottom,28716,1,1", the same rectangle, view and order on the next opening,
// column 0 descending replayed by three clicks, the view chosen after a folder change stored
// alike, and bad stored texts ignored.
#include "tests/player/shell/OpenDialogTestHelpers.h"

#include "player/core/settings/Sett.h"
#include "player/shell/dialogs/FileDialogEx.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace shelltest;

// ---- the stored text ----

TEST(FileDlgParams, OnlySevenPlainNumbersWithADirectionOfZeroOrOne)
{
    const struct {
        const wchar_t* text;
        bool valid;
    } cases[] = {
        {L"10,410,20,320,28716,1,1", true},
        {L"0,0,0,0,0,0,0", true},
        {L"4294967286,100,5,300,28713,3,0", true},
        {L"", false},
        {L"10,410,20,320,28716,1", false},
        {L"10,410,20,320,28716,1,1,0", false},
        {L"10,410,,320,28716,1,1", false},
        {L"10,410,20,320,28716,1,2", false},
        {L"10,41x,20,320,28716,1,1", false},
        {L"-10,410,20,320,28716,1,1", false},
        {L"10,410,20,320,4294967296,1,1", false},
        {L"10, 410,20,320,28716,1,1", false},
        {L"'10',410,20,320,28716,1,1", false},
    };
    for (const auto& c : cases) {
        FileDlgParams params;
        params.viewMode = 77;
        EXPECT_EQ(FileDlgParams::Parse(c.text, params) != FALSE, c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(params.viewMode, 77u) << "a refused text changes nothing";
        }
    }
    FileDlgParams params;
    ASSERT_TRUE(FileDlgParams::Parse(L"4294967286,100,5,300,28716,3,1", params));
    // Left, right, top, bottom: in that order, and a negative coordinate as its 32 bits.
    EXPECT_EQ(static_cast<LONG>(params.left), -10);
    EXPECT_EQ(params.right, 100u);
    EXPECT_EQ(params.top, 5u);
    EXPECT_EQ(params.bottom, 300u);
    EXPECT_EQ(params.viewMode, 28716u);
    EXPECT_EQ(params.sortColumn, 3u);
    EXPECT_EQ(params.sortDescending, 1u);
    EXPECT_EQ(params.Format(), L"4294967286,100,5,300,28716,3,1");
}

TEST(FileDlgParams, ViewModesAreTheShellViewsCommandsBut28714)
{
    for (UINT id : {28713u, 28715u, 28716u, 28717u, 28718u}) {
        EXPECT_TRUE(FileDialogEx::IsViewModeId(id)) << id;
    }
    for (UINT id : {0u, 28712u, 28714u, 28719u}) {
        EXPECT_FALSE(FileDialogEx::IsViewModeId(id)) << id;
    }
}

// ---- the real dialog ----

constexpr wchar_t kTitle[] = L"Open a presentation";

// The item names of the file list in their shown order.
std::vector<std::wstring> ListNames(HWND list)
{
    std::vector<std::wstring> names;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&item));
        names.emplace_back(text);
    }
    return names;
}

std::wstring Join(const std::vector<std::wstring>& names)
{
    std::wstring text;
    for (const auto& name : names) {
        text += (text.empty() ? L"" : L" ") + name;
    }
    return text;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class OpenFileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        m_folder = std::wstring(temp) + L"shell-open-dialog-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        // Names ascending a, b, c; sizes ascending b, c, a.
        const struct {
            const wchar_t* name;
            size_t kilobytes;
        } files[] = {{L"a.wmv", 30}, {L"b.wmv", 10}, {L"c.wmv", 20}};
        for (const auto& f : files) {
            const std::wstring path = m_folder + L"\\" + f.name;
            FILE* file = _wfopen(path.c_str(), L"wb");
            ASSERT_NE(file, nullptr);
            const std::vector<char> data(f.kilobytes * 1024, 'x');
            fwrite(data.data(), 1, data.size(), file);
            fclose(file);
        }
    }
    void TearDown() override
    {
        for (const wchar_t* name : {L"a.wmv", L"b.wmv", L"c.wmv"}) {
            ::DeleteFileW((m_folder + L"\\" + name).c_str());
        }
        ::RemoveDirectoryW(m_folder.c_str());
    }

    struct Seen {
        HWND frame = nullptr;
        HWND list = nullptr;
        RECT normal{};
        bool details = false;
        std::wstring order;
        bool ShowsDetails() const
        {
            return (::GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
        }
        // The stored view is applied after the dialog shows: wait for it, then let it settle.
        void WaitDetails() const
        {
            WaitFor([&] { return ShowsDetails(); }, 3000);
            ::Sleep(300);
        }
    };

    // Runs the dialog on this thread while `drive` acts on it from another; the watchdog
    // cancels it after 30 s so a stuck dialog fails the test instead of hanging it.
    Seen RunDialog(const std::function<void(Seen&)>& drive)
    {
        FileDialogEx dialog(L"Presentations (*.wmv)|*.wmv|All files (*.*)|*.*||", nullptr);
        dialog.m_ofn.lpstrTitle = kTitle;
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        Seen seen;
        std::atomic<bool> done{false};
        std::thread driver([&] {
            if (WaitFor([&] { return (seen.frame = ::FindWindowW(nullptr, kTitle)) != nullptr; },
                        10000) &&
                WaitFor([&] {
                    HWND view = FindChildOfClass(seen.frame, L"SHELLDLL_DefView");
                    seen.list = view != nullptr ? ::GetDlgItem(view, 1) : nullptr;
                    return seen.list != nullptr &&
                           ::SendMessageW(seen.list, LVM_GETITEMCOUNT, 0, 0) == 3;
                }, 10000)) {
                ::Sleep(300);
                drive(seen);
                WINDOWPLACEMENT placement{};
                placement.length = sizeof(placement);
                ::GetWindowPlacement(seen.frame, &placement);
                seen.normal = placement.rcNormalPosition;
                seen.details = seen.ShowsDetails();
                seen.order = Join(ListNames(seen.list));
            }
            HWND frame = ::FindWindowW(nullptr, kTitle);
            if (frame != nullptr) {
                ::PostMessageW(frame, WM_COMMAND, IDCANCEL, 0);
            }
            done = true;
        });
        std::thread watchdog([&] {
            for (int i = 0; i < 300 && !done; ++i) {
                ::Sleep(100);
            }
            if (!done) {
                if (HWND frame = ::FindWindowW(nullptr, kTitle)) {
                    ::PostMessageW(frame, WM_COMMAND, IDCANCEL, 0);
                }
            }
        });
        dialog.DoModal();
        driver.join();
        watchdog.join();
        return seen;
    }

    static void ClickHeader(const Seen& seen, int column)
    {
        HWND header = reinterpret_cast<HWND>(::SendMessageW(seen.list, LVM_GETHEADER, 0, 0));
        ASSERT_NE(header, nullptr);
        RECT rc{};
        ASSERT_TRUE(::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                                   reinterpret_cast<LPARAM>(&rc)));
        POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(header, &centre);
        Click(centre);
        // Past the double-click time, so two clicks stay two clicks.
        ::Sleep(::GetDoubleClickTime() + 200);
    }

    static std::wstring Stored()
    {
        return AppSettings().Item(SETT_FileDlgParams).GetStringValue();
    }

    static std::wstring RectText(const RECT& rc)
    {
        wchar_t text[64];
        std::swprintf(text, 64, L"%u,%u,%u,%u", static_cast<UINT>(rc.left),
                      static_cast<UINT>(rc.right), static_cast<UINT>(rc.top),
                      static_cast<UINT>(rc.bottom));
        return text;
    }

    std::wstring m_folder;
};

TEST_F(OpenFileDialog, DetailsAndSecondColumnDescendingAreStoredAndComeBack)
{
    AppSettings().Item(SETT_FileDlgParams).SetStringValue(L"");
    // First opening: the platform's place and view; the user picks details, moves the dialog
    // and clicks the size column twice (ascending, then descending).
    Seen first = RunDialog([](Seen& seen) {
        HWND view = ::GetParent(seen.list);
        ::SendMessageW(view, WM_COMMAND, FileDialogEx::kViewDetails, 0);
        ::SetWindowPos(seen.frame, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::Sleep(300);
        ClickHeader(seen, 1);
        ClickHeader(seen, 1);
    });
    ASSERT_NE(first.frame, nullptr) << "the dialog never showed";
    EXPECT_TRUE(first.details);
    EXPECT_EQ(first.order, L"a.wmv c.wmv b.wmv");
    EXPECT_EQ(Stored(), RectText(first.normal) + L",28716,1,1");
    EXPECT_EQ(first.normal.left, 37);
    EXPECT_EQ(first.normal.top, 41);

    // Second opening: the same rectangle, details, sorted by size descending, untouched.
    const std::wstring stored = Stored();
    Seen second = RunDialog([](Seen& seen) {
        seen.WaitDetails();
        RECT rc{};
        ::GetWindowRect(seen.frame, &rc);
        shelltest::Shot(L"shell-open-dialog-restored.bmp", rc);
    });
    ASSERT_NE(second.frame, nullptr);
    EXPECT_TRUE(second.details);
    EXPECT_EQ(second.order, L"a.wmv c.wmv b.wmv");
    EXPECT_EQ(RectText(second.normal), RectText(first.normal));
    EXPECT_EQ(Stored(), stored) << "cancelled unchanged, stored alike";
}

// A folder typed into the dialog replaces the shell's view and list: the view mode and the sort
// chosen in the new folder are what the dialog stores, and the next opening shows them.
TEST_F(OpenFileDialog, ViewChosenAfterAFolderChangeIsStoredAndComesBack)
{
    // A folder of its own beside the first, with the same three files, typed by its full path.
    const std::wstring inner = m_folder + L"-other";
    ::CreateDirectoryW(inner.c_str(), nullptr);
    for (const wchar_t* name : {L"a.wmv", L"b.wmv", L"c.wmv"}) {
        ASSERT_TRUE(::CopyFileW((m_folder + L"\\" + name).c_str(),
                                (inner + L"\\" + name).c_str(), FALSE));
    }
    AppSettings().Item(SETT_FileDlgParams).SetStringValue(L"");
    Seen first = RunDialog([&inner](Seen& seen) {
        HWND name = ::GetDlgItem(seen.frame, cmb13);
        if (name == nullptr) {
            name = ::GetDlgItem(seen.frame, edt1);
        }
        ASSERT_NE(name, nullptr);
        const HWND old = seen.list;
        ::SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(inner.c_str()));
        Click(shelltest::Centre(::GetDlgItem(seen.frame, IDOK)));
        ASSERT_TRUE(WaitFor([&] {
            HWND view = FindChildOfClass(seen.frame, L"SHELLDLL_DefView");
            seen.list = view != nullptr ? ::GetDlgItem(view, 1) : nullptr;
            return seen.list != nullptr && seen.list != old && !::IsWindow(old) &&
                   ::SendMessageW(seen.list, LVM_GETITEMCOUNT, 0, 0) == 3;
        }, 10000)) << "the dialog moved into the folder";
        ::Sleep(300);
        ::SendMessageW(::GetParent(seen.list), WM_COMMAND, FileDialogEx::kViewDetails, 0);
        ::Sleep(300);
        ClickHeader(seen, 1);
        ClickHeader(seen, 1);
    });
    ASSERT_NE(first.frame, nullptr) << "the dialog never showed";
    EXPECT_TRUE(first.details);
    EXPECT_EQ(first.order, L"a.wmv c.wmv b.wmv");
    EXPECT_EQ(Stored(), RectText(first.normal) + L",28716,1,1");
    std::printf("FileDlgParams after a folder change: %s\n", Narrow(Stored()).c_str());

    Seen second = RunDialog([](Seen& seen) {
        seen.WaitDetails();
    });
    ASSERT_NE(second.frame, nullptr);
    EXPECT_TRUE(second.details);
    EXPECT_EQ(second.order, L"a.wmv c.wmv b.wmv");
    for (const wchar_t* name : {L"a.wmv", L"b.wmv", L"c.wmv"}) {
        ::DeleteFileW((inner + L"\\" + name).c_str());
    }
    ::RemoveDirectoryW(inner.c_str());
}

TEST_F(OpenFileDialog, ColumnZeroDescendingIsReplayedByThreeClicks)
{
    AppSettings().Item(SETT_FileDlgParams).SetStringValue(L"60,760,50,550,28716,0,1");
    Seen seen = RunDialog([](Seen& s) {
        s.WaitDetails();
    });
    ASSERT_NE(seen.frame, nullptr);
    EXPECT_TRUE(seen.details);
    EXPECT_EQ(seen.order, L"c.wmv b.wmv a.wmv");
    EXPECT_EQ(RectText(seen.normal), L"60,760,50,550");
    EXPECT_EQ(Stored(), L"60,760,50,550,28716,0,1");
}

TEST_F(OpenFileDialog, BadStoredTextsAreIgnoredAndReplacedOnClosing)
{
    for (const wchar_t* bad : {L"60,760,50,550,28716,1,2", L"60,760,50,550,28716,1",
                               L"60,760,50,x,28716,1,1"}) {
        SCOPED_TRACE(Narrow(bad));
        AppSettings().Item(SETT_FileDlgParams).SetStringValue(bad);
        Seen seen = RunDialog([](Seen&) { ::Sleep(500); });
        ASSERT_NE(seen.frame, nullptr);
        EXPECT_FALSE(seen.details) << "no stored view applied";
        EXPECT_NE(RectText(seen.normal), L"60,760,50,550");
        EXPECT_EQ(Stored(), RectText(seen.normal) + L",0,0,0");
    }
}

}  // namespace
