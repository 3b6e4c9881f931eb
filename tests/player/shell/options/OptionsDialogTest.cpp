// The settings dialog in process with real clicks and keys: the tree selects pages and leaves a
// page without a template out, "SettingsTab" is clamped to the pages, collapsing is refused, a
// refusing page keeps the selection, Apply follows the changes, Enter clicks a page's default
// button, Escape and Cancel close and still store the page, a failed save loses nothing, and
// the General page's "Restore defaults".
#include "player/shell/options/Options.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/Sett.h"
#include "player/shell/keys/GHKSupp.h"
#include "player/shell/options/OptionsGeneral.h"
#include "player/shell/options/OptionsTab.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using shelltest::Click;
using shelltest::Press;
using shelltest::WaitFor;

// The caption is how the tests find the dialog, and how MatchBox tells it from a message box,
// which has the same window class. A changed caption breaks both.
constexpr wchar_t kTitle[] = L"Orvane Presentation Player Configuration";
// Template 900 must hold a button 950 and a list view 951: the message map, ClickControl and
// GetDlgItem reach them by these numbers.
constexpr UINT kTestPageTemplate = 900;
constexpr int kTestButton = 950;
constexpr int kTestList = 951;

// Enter notices of the test pages' lists (counted outside the pages, which Run destroys).
std::atomic<int> listEnterCount{0};

// A page of the tests: it may refuse to be left, and counts its button's clicks and the
// Enter notices of its list.
class TestPage : public OptionsTab {
public:
    TestPage() : OptionsTab(kTestPageTemplate) {}
    // The dialog consults this before it lets the user select another page, so setting refuse pins
    // the dialog to this page until it is cleared again.
    BOOL Validate() override { return refuse ? FALSE : TRUE; }
    BOOL IsNotDefault() override { return FALSE; }

    // Atomic because the test's drive function sets or reads these while the dialog handles its
    // messages. The drive sleeps and polls between clicks, so it cannot share the dialog's thread.
    std::atomic<bool> refuse{false};
    std::atomic<int> clicks{0};
    // Written into the working settings by the button when not empty (set before the click).
    std::wstring networking;

protected:
    // Counts the click first, so a click with nothing to write is still seen. With text set, it
    // changes the dialog's working copy, not the program's settings, and OnChanged is what makes
    // Apply available.
    void OnButton()
    {
        ++clicks;
        if (!networking.empty()) {
            Working().Item(SETT_Networking).SetStringValue(networking.c_str());
            OnChanged();
        }
    }
    void OnListKey(NMHDR* header, LRESULT* result)
    {
        // Counts a key notice from this list without looking at which key it was, so a test must
        // zero the counter right before the one key it means to measure. The result 0 tells the
        // dialog that the page did not take the key.
        if (header->hwndFrom == ::GetDlgItem(m_hWnd, kTestList)) {
            ++listEnterCount;
        }
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Messages not listed here go on to OptionsTab's own map, so the test page otherwise behaves like
// a plain options page.
BEGIN_MESSAGE_MAP(TestPage, OptionsTab)
    ON_BN_CLICKED(kTestButton, OnButton)
    ON_NOTIFY(LVN_KEYDOWN, kTestList, OnListKey)
END_MESSAGE_MAP()

// General, two pages of the tests, a page whose template does not exist, and a third test
// page last.
class TestOptions : public Options {
public:
    TestOptions() : Options(nullptr) {}
    // Plain pointers to pages owned by the dialog's page list. They are set in AdjustPages and
    // dangle once Run has destroyed the pages, so the tests read page state inside the drive
    // function.
    TestPage* pageA = nullptr;
    TestPage* pageB = nullptr;
    TestPage* pageC = nullptr;

protected:
    // Replaces slots 1 to 4 and leaves slot 0, the General page, as it is, so the list must
    // already hold at least five pages. The raw pointers are taken before the moves, which empty
    // the local owners.
    void AdjustPages(std::vector<std::unique_ptr<OptionsTab>>& pages) override
    {
        auto a = std::make_unique<TestPage>();
        auto b = std::make_unique<TestPage>();
        auto c = std::make_unique<TestPage>();
        pageA = a.get();
        pageB = b.get();
        pageC = c.get();
        pages[1] = std::move(a);
        // Template 899 does not exist, so this page gets no tree item. From here on tree positions
        // and page numbers differ: items 0, 1, 2, 3 stand for pages 0, 1, 3, 4.
        pages[2] = std::make_unique<OptionsTab>(899);
        pages[3] = std::move(b);
        pages[4] = std::move(c);
    }
};

HWND Tree(HWND dialog) { return ::GetDlgItem(dialog, IDC_OPTIONS_TREE); }

// Starts at the first root item and follows its next siblings until there is none. Children are
// not visited, so an item inserted below a page does not shift the positions ClickItem uses.
std::vector<HTREEITEM> RootItems(HWND dialog)
{
    std::vector<HTREEITEM> items;
    HWND tree = Tree(dialog);
    for (auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item != nullptr; item = reinterpret_cast<HTREEITEM>(::SendMessageW(
                              tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        items.push_back(item);
    }
    return items;
}

std::wstring ItemText(HWND tree, HTREEITEM item)
{
    // The tree writes straight into this buffer, which works because the dialog runs in the test's
    // own process. Texts longer than 63 characters are cut.
    wchar_t text[64] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 64;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

std::vector<std::wstring> TreeTexts(HWND dialog)
{
    std::vector<std::wstring> texts;
    for (HTREEITEM item : RootItems(dialog)) {
        texts.push_back(ItemText(Tree(dialog), item));
    }
    return texts;
}

// Clicks the text of the n-th root item of the tree.
void ClickItem(HWND dialog, size_t n)
{
    const std::vector<HTREEITEM> items = RootItems(dialog);
    // An ASSERT returns from this function only: the drive function that called it goes on, with
    // the test already marked as failed.
    ASSERT_LT(n, items.size());
    RECT rc{};
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    std::memcpy(&rc, &items[n], sizeof(HTREEITEM));
    ::SendMessageW(Tree(dialog), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    // TRUE in the message above asks for the rectangle of the text alone, in the tree's client
    // coordinates. Its middle is sure to hit the label: left 20 and right 60 give x = 40. Click
    // needs screen coordinates, hence the conversion.
    POINT point{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(Tree(dialog), &point);
    Click(point);
    ::Sleep(300);
}

// GetDlgItem finds direct children only, so the parent must be the page for a page's control and
// the dialog for OK, Cancel, Apply and the tree. The pause afterwards gives the dialog time to
// handle the click before the caller looks at the outcome.
void ClickControl(HWND parent, int id)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(parent, id), &rc);
    Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    ::Sleep(300);
}

// A control of the dialog itself, or of the page shown.
bool Enabled(HWND window, int id) { return ::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE; }
bool Checked(HWND window, int id)
{
    return ::SendMessageW(::GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The page windows of the dialog that are shown.
std::vector<HWND> ShownPages(const Options& options)
{
    std::vector<HWND> shown;
    for (int i = 0; i < options.PageCount(); ++i) {
        HWND page = options.Page(i)->m_hWnd;
        // A page left out for want of a template has no window and is skipped. The tests expect
        // exactly one entry: more would mean that the old page was not hidden on a change of page.
        if (page != nullptr && ::IsWindowVisible(page)) {
            shown.push_back(page);
        }
    }
    return shown;
}

// EnumWindows callback: param points to the HWND to fill. Returning FALSE ends the enumeration at
// the first match, TRUE goes on to the next window.
BOOL CALLBACK MatchBox(HWND window, LPARAM param)
{
    auto* found = reinterpret_cast<HWND*>(param);
    wchar_t cls[16] = {};
    ::GetClassNameW(window, cls, 16);
    wchar_t title[128] = {};
    ::GetWindowTextW(window, title, 128);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // Message boxes and the settings dialog are both of class #32770, so the title rules out the
    // dialog itself, and the process check rules out dialogs of other programs.
    if (process == ::GetCurrentProcessId() && wcscmp(cls, L"#32770") == 0 &&
        ::IsWindowVisible(window) && wcscmp(title, kTitle) != 0) {
        *found = window;
        return FALSE;
    }
    return TRUE;
}

// A message box of this process, waited for up to ms; its text (empty when none showed), and
// it is closed with Enter.
std::wstring TakeMessageBox(DWORD ms)
{
    struct {
        HWND found;
    } search{nullptr};
    // Each poll starts again from null, so a window seen earlier cannot be taken for a current
    // match. When the time runs out, found stays null.
    WaitFor([&] {
        search.found = nullptr;
        ::EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search.found));
        return search.found != nullptr;
    }, ms);
    if (search.found == nullptr) {
        return std::wstring();
    }
    // 0xFFFF is the control id a standard message box gives its text. The text has to be read
    // before Enter closes the box.
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(search.found, 0xFFFF, text, 1024);
    ::SetForegroundWindow(search.found);
    ::Sleep(200);
    // Real key input goes to the foreground window, hence the switch and the pause before this.
    // Enter then presses the box's default button.
    Press(VK_RETURN);
    // Waits until the box is gone: while it is open its owner is disabled, and the test's next
    // click on the dialog would be lost.
    WaitFor([&] { return !::IsWindow(search.found); }, 3000);
    ::Sleep(200);
    return text;
}

std::wstring SettingsFile() { return GetSettingsFilePath(true, nullptr); }

// The program's settings as a fresh start has them: a copy leaves unset numbers' last values
// behind, which the dialog's loose comparison would still see.
void ResetAppSettings()
{
    Sett fresh;
    AppSettings().CopyFrom(fresh);
    // Starts behind the root, which is a container and no setting. Only unset items whose type
    // lies between TVT_INT32 and TVT_DOUBLE are zeroed, which relies on the numeric types standing
    // together in that enum.
    for (int k = SETT_Root + 1; k < SETT_ItemCount; ++k) {
        TypedValue& item = AppSettings().Item(static_cast<SettKey>(k));
        if (!item.IsSet() && item.type >= TVT_INT32 && item.type <= TVT_DOUBLE) {
            item.data = 0;
            item.size = 0;
        }
    }
}

// The settings file as the next start would read it.
int StoredNumber(SettKey key)
{
    // Loads into an object of its own, so what is checked is the file and not AppSettings. The
    // fallback -1000 is no value the tests store, so a missing entry cannot pass for an expected
    // 0, 1 or 3.
    Sett stored;
    stored.Load(SettingsFile().c_str());
    return stored.Item(key).GetInt(-1000);
}

// The settings, the settings folder and the recent log are shared by the whole process. SetUp
// therefore puts them into a known state before each test, in a folder named after that test.
class OptionsDialog : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Gives for example qvp-options-OptionsDialog.SettingsTabIsClampedToThePages under the
        // temp folder. The folder may be left from an earlier run, so the settings file in it is
        // deleted next. Widening the name character by character suits the plain ASCII names of
        // tests.
        m_folder = std::wstring(temp) + L"qvp-options-" + std::wstring(name.begin(), name.end());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        ::DeleteFileW((m_folder + L"\\QVPSettings.xml").c_str());
        OverrideSettingsFolder(m_folder);
        ResetAppSettings();
        // Tests that search the log must not find lines written before they began.
        RecentLogText().Clear();
    }
    void TearDown() override { OverrideSettingsFolder(L""); }

    // Runs the dialog while `drive` acts on it with real input; a stuck one fails after 30 s.
    static INT_PTR RunDialog(TestOptions& dialog, const std::function<void(HWND)>& drive)
    {
        // Returns what Run returned: the tests see IDOK, IDCANCEL, or 0 when the save at closing
        // failed.
        return shelltest::RunModal(kTitle, [&] { return dialog.Run(); }, drive, 30);
    }

    static void WaitClosed() { shelltest::WaitGone(kTitle, 5000); }

    std::wstring m_folder;
};

TEST_F(OptionsDialog, TreeClicksSelectPagesAndAPageWithoutTemplateIsLeftOut)
{
    TestOptions dialog;
    std::vector<std::wstring> texts;
    std::wstring caption;
    std::vector<HWND> shownFirst;
    std::vector<HWND> shownAfterClick;
    std::vector<HWND> shownAfterSecond;
    int currentAfterClick = -1;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        wchar_t text[128] = {};
        ::GetWindowTextW(window, text, 128);
        caption = text;
        texts = TreeTexts(window);
        shownFirst = ShownPages(dialog);
        // The third item stands for page 3, because page 2 is missing from the tree.
        ClickItem(window, 2);  // "Shortcuts": the fourth page, the third item
        shownAfterClick = ShownPages(dialog);
        currentAfterClick = dialog.CurrentPage();
        ClickItem(window, 1);
        shownAfterSecond = ShownPages(dialog);
        Press(VK_ESCAPE);
        WaitClosed();
    });
    EXPECT_EQ(caption, kTitle);
    // The test pages set no names of their own, so these texts show that the dialog names pages by
    // their slot: the page in slot 3 still reads "Shortcuts" although slot 2 is left out.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"General", L"Playback", L"Shortcuts",
                                                L"Global Hotkeys"}))
        << "the networking page has no template and stays out of the tree";
    ASSERT_EQ(shownFirst.size(), 1u);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(currentAfterClick, 3);
    ASSERT_EQ(shownAfterClick.size(), 1u);
    ASSERT_EQ(shownAfterSecond.size(), 1u);
    EXPECT_NE(shownAfterClick[0], shownFirst[0]);
    EXPECT_NE(shownAfterSecond[0], shownAfterClick[0]);
    // The last page shown is stored, in memory and in the file.
    EXPECT_EQ(AppSettings().Item(SETT_SettingsTab).GetInt(-1), 1);
    // The last click went to item 1, which is also page 1, as no page before it is left out.
    EXPECT_EQ(StoredNumber(SETT_SettingsTab), 1);
}

TEST_F(OptionsDialog, SettingsTabIsClampedToThePages)
{
    // With five pages, 7 comes down to the last, 4, and -1 goes up to 0. 3 is valid and stays. 2
    // is in range but has no template, so the page before it, 1, is shown instead.
    const struct {
        int stored;
        int shown;
    } cases[] = {{7, 4}, {-1, 0}, {3, 3}, {2, 1}};
    for (const auto& c : cases) {
        // Has to be set before Run, since the dialog picks its first page from this setting.
        AppSettings().Item(SETT_SettingsTab).SetInt(c.stored);
        TestOptions dialog;
        int current = -1;
        HWND selectedPage = nullptr;
        HWND expectedPage = nullptr;
        std::vector<HWND> shown;
        RunDialog(dialog, [&](HWND window) {
            current = dialog.CurrentPage();
            shown = ShownPages(dialog);
            auto item = reinterpret_cast<HTREEITEM>(
                ::SendMessageW(Tree(window), TVM_GETNEXTITEM, TVGN_CARET, 0));
            for (int i = 0; i < dialog.PageCount(); ++i) {
                // Translates the tree's selected item back to its page. The null check keeps a
                // tree without a selection from matching a page that has no tree item.
                if (dialog.Page(i)->m_treeItem == item && item != nullptr) {
                    selectedPage = dialog.Page(i)->m_hWnd;
                }
            }
            // The window handles are collected while the dialog is open, because the pages are
            // gone after Run. The comparisons then need only the handles.
            expectedPage = dialog.Page(c.shown)->m_hWnd;
            ClickControl(window, IDCANCEL);
            WaitClosed();
        });
        EXPECT_EQ(current, c.shown) << c.stored;
        ASSERT_EQ(shown.size(), 1u) << c.stored;
        EXPECT_EQ(shown[0], expectedPage) << c.stored;
        EXPECT_EQ(selectedPage, expectedPage) << c.stored;
    }
}

TEST_F(OptionsDialog, CollapsingIsRefusedAndAnItemThatIsNoPageShowsNone)
{
    TestOptions dialog;
    bool expandedBefore = false;
    bool expandedAfter = false;
    std::vector<HWND> shownBeforeChild;
    std::vector<HWND> shownOnChild;
    std::wstring selectedChild;
    int currentOnChild = -1;
    int currentAfterChild = -1;
    RunDialog(dialog, [&](HWND window) {
        HWND tree = Tree(window);
        const HTREEITEM first = RootItems(window)[0];
        // A child under "General", so that the item can be expanded and collapsed at all.
        TVINSERTSTRUCTW insert{};
        insert.hParent = first;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(L"child");
        insert.item.lParam = 99;
        ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert));
        // The click selects "General" and also gives the tree the keyboard focus that the
        // following key presses need.
        ClickItem(window, 0);
        Press(VK_ADD);  // expands the selected item
        ::Sleep(300);
        // Read before the collapse is tried: had the item not expanded, finding it expanded
        // afterwards would prove nothing.
        expandedBefore = (::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(first),
                                         TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        // Both ways to collapse by keyboard are tried. Left on an expanded item collapses it too,
        // and since that is refused the selection stays on "General".
        Press(VK_SUBTRACT);
        Press(VK_LEFT);
        ::Sleep(300);
        expandedAfter = (::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(first),
                                        TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        // The child's item data (99) is no page: selecting it, and leaving it again, use none.
        shownBeforeChild = ShownPages(dialog);
        // With "General" still expanded, the next visible item is its child. Had the collapse gone
        // through, Down would land on "Playback".
        Press(VK_DOWN);
        ::Sleep(300);
        selectedChild = ItemText(tree, reinterpret_cast<HTREEITEM>(::SendMessageW(
                                           tree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
        currentOnChild = dialog.CurrentPage();
        shownOnChild = ShownPages(dialog);
        // From the child, Down goes to the next root item, "Playback", which is page 1.
        Press(VK_DOWN);
        ::Sleep(300);
        currentAfterChild = dialog.CurrentPage();
        ClickControl(window, IDCANCEL);
        WaitClosed();
    });
    EXPECT_TRUE(expandedBefore);
    EXPECT_TRUE(expandedAfter) << "the collapse was not refused";
    EXPECT_EQ(selectedChild, L"child");
    // Selecting the child changes no page: page 0 stays current and its window stays the one
    // shown.
    EXPECT_EQ(currentOnChild, 0);
    EXPECT_EQ(shownOnChild, shownBeforeChild);
    EXPECT_EQ(currentAfterChild, 1) << "the next page is selected from the child";
}

TEST_F(OptionsDialog, APageThatRefusesToBeLeftKeepsTheSelection)
{
    // Opens on page 1, which is pageA, so the page that will refuse is the one about to be left.
    AppSettings().Item(SETT_SettingsTab).SetInt(1);
    TestOptions dialog;
    int currentRefused = -1;
    std::vector<HWND> shownRefused;
    std::wstring selectedRefused;
    int currentAllowed = -1;
    RunDialog(dialog, [&](HWND window) {
        dialog.pageA->refuse = true;
        ClickItem(window, 0);
        currentRefused = dialog.CurrentPage();
        shownRefused = ShownPages(dialog);
        selectedRefused = ItemText(Tree(window), reinterpret_cast<HTREEITEM>(::SendMessageW(
                                                     Tree(window), TVM_GETNEXTITEM, TVGN_CARET, 0)));
        dialog.pageA->refuse = false;
        ::Sleep(700);  // not a double click
        ClickItem(window, 0);
        currentAllowed = dialog.CurrentPage();
        ClickControl(window, IDCANCEL);
        WaitClosed();
    });
    EXPECT_EQ(currentRefused, 1);
    ASSERT_EQ(shownRefused.size(), 1u);
    EXPECT_EQ(shownRefused[0], dialog.pageA ? shownRefused[0] : nullptr);
    // The tree's selection has to stay as well, or it would point to a different page than the one
    // shown.
    EXPECT_EQ(selectedRefused, L"Playback");
    EXPECT_EQ(currentAllowed, 0);
}

TEST_F(OptionsDialog, ApplyFollowsTheChangesAndAppliesThem)
{
    TestOptions dialog;
    // Each flag starts with the opposite of what is expected, so a drive function that did not get
    // that far fails the test.
    bool applyAtStart = true;
    bool restoreAtStart = true;
    bool applyAfterChange = false;
    bool restoreAfterChange = false;
    bool applyAfterApply = true;
    int trayAfterApply = -1;
    std::wstring traceAfterApply;
    bool applyAfterSecondChange = false;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        HWND general = dialog.Page(0)->m_hWnd;
        applyAtStart = Enabled(window, IDC_OPTIONS_APPLY);
        restoreAtStart = Enabled(general, IDC_OPTIONS_RESTORE_DEFAULTS);
        ClickControl(general, IDC_GENERAL_TRAY);
        applyAfterChange = Enabled(window, IDC_OPTIONS_APPLY);
        restoreAfterChange = Enabled(general, IDC_OPTIONS_RESTORE_DEFAULTS);
        // Cleared right before Apply, so the captured text holds just what Apply traced.
        RecentLogText().Clear();
        ClickControl(window, IDC_OPTIONS_APPLY);
        applyAfterApply = Enabled(window, IDC_OPTIONS_APPLY);
        trayAfterApply = AppSettings().Item(SETT_MinimizeToTray).GetInt(-1);
        traceAfterApply = RecentLogText().Text();
        ClickControl(general, IDC_GENERAL_HIGH_PRIORITY);
        applyAfterSecondChange = Enabled(window, IDC_OPTIONS_APPLY);
        ClickControl(window, IDCANCEL);
        WaitClosed();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(applyAtStart);
    EXPECT_FALSE(restoreAtStart) << "both options off: nothing to restore";
    EXPECT_TRUE(applyAfterChange);
    EXPECT_TRUE(restoreAfterChange);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_EQ(trayAfterApply, 1);
    EXPECT_EQ(StoredNumber(SETT_MinimizeToTray), 1) << "Apply saved the file";
    // The line end is part of the search, so the value must be exactly 1 and not merely begin with
    // it.
    EXPECT_NE(traceAfterApply.find(L"MinToTray=1\r\n"), std::wstring::npos) << traceAfterApply;
    // The setting was not changed before this Apply, so it must not appear in the trace.
    EXPECT_EQ(traceAfterApply.find(L"HighPriority="), std::wstring::npos) << traceAfterApply;
    EXPECT_TRUE(applyAfterSecondChange);
    // Cancel applies nothing of the second change.
    EXPECT_EQ(AppSettings().Item(SETT_HighPriority).GetInt(0), 0);
    EXPECT_EQ(StoredNumber(SETT_HighPriority), 0);
}

TEST_F(OptionsDialog, ApplyTracesTheChangedProxyWithItsCredentialsMasked)
{
    PROXY_SETTINGS pair[2];
    // Fills both entries first, so that just the fields set below differ from the defaults.
    NetworkingSettings::SetDefaults(pair);
    pair[0].proxyType = NetworkingSettings::kManual;
    pair[0].server = L"gate";
    pair[0].port = 3128;
    pair[0].userName = L"annUser";
    pair[0].password = L"pw-Secret9";
    // pageA must be the page shown, because its button is clicked with the mouse.
    AppSettings().Item(SETT_SettingsTab).SetInt(1);
    TestOptions dialog;
    std::wstring trace;
    bool applyAfterChange = false;
    RunDialog(dialog, [&](HWND window) {
        dialog.pageA->networking = FormatNetworkingSettings(pair);
        // The button handler copies the text into the working settings and reports the change, as
        // a real page would after an edit.
        ClickControl(dialog.pageA->m_hWnd, kTestButton);
        applyAfterChange = Enabled(window, IDC_OPTIONS_APPLY);
        RecentLogText().Clear();
        ClickControl(window, IDC_OPTIONS_APPLY);
        trace = RecentLogText().Text();
        ClickControl(window, IDCANCEL);
        WaitClosed();
    });
    // The excerpt as the trace file has it, for the record.
    std::printf("Trace after Apply:\n%ls", trace.c_str());
    EXPECT_TRUE(applyAfterChange);
    // Position 0 means that the trace begins with this setting, so no other setting was traced
    // before it.
    EXPECT_EQ(trace.find(L"Networking="), 0u) << "only the changed setting is traced";
    EXPECT_NE(trace.find(L"Server=gate"), std::wstring::npos) << trace;
    EXPECT_NE(trace.find(L"UserName=***,Password=***"), std::wstring::npos) << trace;
    EXPECT_EQ(trace.find(L"annUser"), std::wstring::npos) << trace;
    EXPECT_EQ(trace.find(L"pw-Secret9"), std::wstring::npos) << trace;
    const std::wstring stored = AppSettings().Item(SETT_Networking).GetStringValue();
    // The stored text must not contain the password in readable form, while parsing it, below, has
    // to give the same password back.
    EXPECT_EQ(stored.find(L"pw-Secret9"), std::wstring::npos) << "kept protected";
    PROXY_SETTINGS back[2];
    ParseNetworkingSettings(stored.c_str(), back);
    EXPECT_EQ(back[0].password, L"pw-Secret9") << "the settings keep the password itself";
}

TEST_F(OptionsDialog, EnterClicksThePagesDefaultButtonAndDoesNotCloseThePage)
{
    AppSettings().Item(SETT_SettingsTab).SetInt(1);
    TestOptions dialog;
    int clicks = -1;
    bool pageShown = false;
    bool dialogOpen = false;
    int listEnter = -1;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        // WM_NEXTDLGCTL, with TRUE and a control's handle, moves the focus the dialog manager's
        // way, which also updates the default button. It is posted so that the dialog's own thread
        // does the move.
        HWND page = dialog.pageA->m_hWnd;
        ::PostMessageW(page, WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(::GetDlgItem(page, kTestButton)), TRUE);
        ::Sleep(300);
        Press(VK_RETURN);
        ::Sleep(500);
        // These are read before the second Enter, which closes the dialog and with it the page.
        clicks = dialog.pageA->clicks;
        pageShown = ::IsWindowVisible(page) != FALSE;
        dialogOpen = ::IsWindowVisible(window) != FALSE;
        // In the list view Enter is offered to the page first; it does not take it, so the
        // dialog's OK closes the dialog.
        ::PostMessageW(page, WM_NEXTDLGCTL,
                       reinterpret_cast<WPARAM>(::GetDlgItem(page, kTestList)), TRUE);
        ::Sleep(300);
        listEnterCount = 0;
        Press(VK_RETURN);
        WaitClosed();
        // Can be read after the dialog has closed because the counter is not a member of the page.
        listEnter = listEnterCount;
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pageShown);
    EXPECT_TRUE(dialogOpen);
    EXPECT_EQ(listEnter, 1);
    EXPECT_EQ(result, IDOK);
}

TEST_F(OptionsDialog, EscapeAndCancelCloseTheDialogAndStoreThePage)
{
    const struct {
        const char* name;
        bool escapeInPage;
    } cases[] = {{"Escape in a page", true}, {"Cancel button", false}};
    for (const auto& c : cases) {
        // The round before left 3 in memory and in the file. Resetting one and deleting the other
        // means that the 3 found at the end was stored by this round.
        AppSettings().Item(SETT_SettingsTab).SetInt(0);
        ::DeleteFileW(SettingsFile().c_str());
        TestOptions dialog;
        bool closed = false;
        const INT_PTR result = RunDialog(dialog, [&](HWND window) {
            ClickItem(window, 2);  // the fourth page
            if (c.escapeInPage) {
                // The click puts the focus into a control of the page, so that Escape has to find
                // its way from the page to the dialog.
                ClickControl(dialog.pageB->m_hWnd, kTestList);
                Press(VK_ESCAPE);
            } else {
                ClickControl(window, IDCANCEL);
            }
            closed = WaitFor([] { return ::FindWindowW(nullptr, kTitle) == nullptr; }, 5000);
        });
        EXPECT_TRUE(closed) << c.name;
        EXPECT_EQ(result, IDCANCEL) << c.name;
        // Item 2 of the tree is page 3, and it is the page number that is stored.
        EXPECT_EQ(StoredNumber(SETT_SettingsTab), 3) << c.name;
    }
}

// Holds the settings file open without sharing, as another program may: saving it fails.
class HeldFile {
public:
    // Share mode 0 makes other attempts to open the file fail while the handle is open.
    // OPEN_ALWAYS creates the file if need be, so it can be held either way.
    explicit HeldFile(const std::wstring& path)
        : m_handle(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile() { Release(); }
    // Not copyable: two objects with one handle would close it twice.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }
    // May be called more than once: the handle is marked invalid after closing, so the destructor
    // does nothing after an early release.
    void Release()
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
            m_handle = INVALID_HANDLE_VALUE;
        }
    }

private:
    HANDLE m_handle;
};

TEST_F(OptionsDialog, ApplyWithAFailedSaveShowsTheErrorAndKeepsTheOldSettings)
{
    // Save returns an error text, empty on success. Saving has to work here first, so that the
    // later failure can be put down to the held file.
    ASSERT_TRUE(AppSettings().Save(nullptr, false).empty());
    HeldFile held(SettingsFile());
    ASSERT_TRUE(held.Held());
    TestOptions dialog;
    std::wstring error;
    bool openAfterError = false;
    bool applyAfterError = false;
    int trayAfterError = -1;
    std::wstring traceAfterError;
    int trayAfterRetry = -1;
    bool applyAfterChange = false;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        ClickControl(dialog.Page(0)->m_hWnd, IDC_GENERAL_TRAY);
        applyAfterChange = Enabled(window, IDC_OPTIONS_APPLY);
        RecentLogText().Clear();
        ClickControl(window, IDC_OPTIONS_APPLY);
        // The box has to be taken before anything else is clicked, because it disables the dialog
        // under it.
        error = TakeMessageBox(5000);
        openAfterError = ::IsWindowVisible(window) != FALSE;
        applyAfterError = Enabled(window, IDC_OPTIONS_APPLY);
        // Apply must put the program's settings back after a failed save, or memory and file would
        // disagree.
        trayAfterError = AppSettings().Item(SETT_MinimizeToTray).GetInt(0);
        traceAfterError = RecentLogText().Text();
        // With the file free again, the same pending change is applied once more, without touching
        // the check box a second time.
        held.Release();
        ClickControl(window, IDC_OPTIONS_APPLY);
        trayAfterRetry = AppSettings().Item(SETT_MinimizeToTray).GetInt(0);
        ClickControl(window, IDOK);
        WaitClosed();
    });
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(error.empty()) << "no error was shown";
    EXPECT_TRUE(openAfterError);
    EXPECT_TRUE(applyAfterError) << "the change is still there to apply";
    EXPECT_EQ(trayAfterError, 0) << "the program's settings were left changed";
    // A change that was not saved must not be traced as made.
    EXPECT_EQ(traceAfterError.find(L"MinToTray="), std::wstring::npos) << traceAfterError;
    EXPECT_EQ(trayAfterRetry, 1);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(StoredNumber(SETT_MinimizeToTray), 1);
}

TEST_F(OptionsDialog, RunWithAFailedSaveShowsTheErrorAndStillCleansUp)
{
    // The global hot keys on: the dialog takes them away while it runs.
    AppSettings().Item(SETT_HKG_Use).SetInt(1);
    // A message-only window: it can own the hot keys without ever showing on the screen.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"hot keys", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, nullptr, nullptr);
    GHKSupp hotKeys;
    hotKeys.SetWindow(owner);
    SetGlobalHotKeys(&hotKeys);
    // Init comes after the window and the setting are in place. The count taken next must be above
    // zero, or the comparison at the end would hold with no hot keys at all.
    hotKeys.Init();
    const size_t registeredBefore = hotKeys.Registered().size();

    ASSERT_TRUE(AppSettings().Save(nullptr, false).empty());
    wchar_t before[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, before);
    HeldFile held(SettingsFile());
    ASSERT_TRUE(held.Held());
    TestOptions dialog;
    // Starts at 99 so that the expected 0 has to come from a real reading while the dialog is
    // open.
    size_t registeredWhileOpen = 99;
    std::wstring error;
    const INT_PTR result = RunDialog(dialog, [&](HWND window) {
        registeredWhileOpen = hotKeys.Registered().size();
        // A page's file dialog may leave another current folder behind.
        ::SetCurrentDirectoryW(m_folder.c_str());
        // Cancel also saves, because the current page is stored on closing, and so the held file
        // makes it fail too.
        ClickControl(window, IDCANCEL);
        // The failed save's box comes after the dialog has closed.
        error = TakeMessageBox(5000);
    });
    wchar_t after[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, after);
    // The global pointer is cleared before the local object it points to goes out of scope. Its
    // keys are then counted, and unregistered while their window still exists.
    SetGlobalHotKeys(nullptr);
    const size_t registeredAfter = hotKeys.Registered().size();
    hotKeys.UnregisterAll();
    ::DestroyWindow(owner);

    EXPECT_FALSE(error.empty()) << "no error was shown";
    // The failed save turns the result into 0, in place of the IDCANCEL that the click would
    // otherwise give.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialog.PageCount(), 0) << "the pages were not destroyed";
    EXPECT_FALSE(dialog.HasWorkingCopy()) << "the working copy was not freed";
    EXPECT_STREQ(after, before) << "the folder was not restored";
    EXPECT_GT(registeredBefore, 0u);
    EXPECT_EQ(registeredWhileOpen, 0u);
    EXPECT_EQ(registeredAfter, registeredBefore) << "the hot keys were not registered again";
}

TEST_F(OptionsDialog, RestoreDefaultsTellsAboutTurnedOffMessagesOnlyWhenThereAreSome)
{
    const struct {
        const char* name;
        int turnedOff;
    } cases[] = {{"no messages turned off", 0}, {"one message turned off", 1}};
    for (const auto& c : cases) {
        // Both rounds start from the same settings, so the second does not see the first one's
        // message list.
        ResetAppSettings();
        // One option away from its default is enough to make "Restore defaults" available at the
        // start.
        AppSettings().Item(SETT_MinimizeToTray).SetInt(1);
        TypedValue& list = AppSettings().Item(SETT_DisabledMsg);
        list.SetListSize(static_cast<uint32_t>(c.turnedOff));
        for (int i = 0; i < c.turnedOff; ++i) {
            list.ListEntry(static_cast<uint32_t>(i))->SetStringValue(L"NoMediaFiles");
        }
        TestOptions dialog;
        bool restoreAtStart = false;
        bool trayAtStart = false;
        std::wstring box;
        bool taskbarAfter = false;
        bool restoreAfter = true;
        bool applyAfter = false;
        RunDialog(dialog, [&](HWND window) {
            HWND general = dialog.Page(0)->m_hWnd;
            restoreAtStart = Enabled(general, IDC_OPTIONS_RESTORE_DEFAULTS);
            trayAtStart = Checked(general, IDC_GENERAL_TRAY);
            if (c.turnedOff == 0) {
                RECT rc{};
                ::GetWindowRect(window, &rc);
                shelltest::Shot(L"options-general.bmp", rc);
            }
            ClickControl(general, IDC_OPTIONS_RESTORE_DEFAULTS);
            // Where no box is expected the full time is always spent waiting, so that case gets
            // the shorter limit.
            box = TakeMessageBox(c.turnedOff > 0 ? 5000 : 1500);
            taskbarAfter = Checked(general, IDC_GENERAL_TASKBAR);
            restoreAfter = Enabled(general, IDC_OPTIONS_RESTORE_DEFAULTS);
            applyAfter = Enabled(window, IDC_OPTIONS_APPLY);
            ClickControl(window, IDCANCEL);
            WaitClosed();
        });
        EXPECT_TRUE(restoreAtStart) << c.name;
        EXPECT_TRUE(trayAtStart) << c.name;
        if (c.turnedOff > 0) {
            EXPECT_EQ(box, LoadResText(IDS_GENERAL_MESSAGES_OFF)) << c.name;
            EXPECT_NE(box.find(L"\"Display all messages again...\""), std::wstring::npos);
        } else {
            EXPECT_EQ(box, L"") << c.name;
        }
        EXPECT_TRUE(taskbarAfter) << c.name;
        // With the defaults back there is nothing left to restore, but the change to the working
        // settings still waits for Apply.
        EXPECT_FALSE(restoreAfter) << c.name;
        EXPECT_TRUE(applyAfter) << c.name;
        EXPECT_EQ(AppSettings().Item(SETT_DisabledMsg).ListCount(),
                  static_cast<uint32_t>(c.turnedOff))
            << "the list of turned-off messages is left alone";
    }
}

}  // namespace
