// The Networking page in the program by real clicks and keys: the two rows with their proxy
// descriptions, Configure opening the proxy dialog on the selected row, OK there updating the
// row and Cancel keeping it, "Restore defaults" only away from the defaults, and Apply with a
// user name and password: the settings file holds the password protected, the trace holds
// neither, and after the run no file of the prefix, HOME or the run holds the password. Themed
// and classic.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/KeptNowhere.h"
#include "tests/player/shell/options/OptionsPageTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pagetest;
using playertest::WaitTrace;
using shelltest::CountOf;
using shelltest::Press;
using shelltest::ProgramSession;

constexpr int kList = 2203;
constexpr int kConfigure = 2204;
constexpr int kRestore = 1578;
constexpr int kApply = 5;
// The proxy dialog's controls.
constexpr int kManual = 2209;
constexpr int kServer = 1310;
constexpr int kPort = 1675;
constexpr int kUser = 2211;
constexpr int kPassword = 2212;
constexpr DWORD kStepMs = 10000;

const wchar_t kUserName[] = L"annProxyUser";
const wchar_t kSecret[] = L"pw-Guard47x";
// The password of a stored text the program cannot read.
const wchar_t kUnreadSecret[] = L"pw-Secret9";

struct NetworkingPage {
    HWND dialog = nullptr;
    HWND page = nullptr;
    HWND Item(int id) const { return ::GetDlgItem(page, id); }
    std::wstring Cell(int row, int column) const { return ListViewCell(Item(kList), row, column); }
};

// Selects a row as a user does: a click into the list, Home, Down to the row.
void SelectRow(HWND list, int row)
{
    ClickOn(list);
    Press(VK_HOME);
    for (int i = 0; i < row; ++i) {
        Press(VK_DOWN);
    }
    ::Sleep(300);
}

HWND OpenProxyDialog(const NetworkingPage& p)
{
    ClickOn(p.Item(kConfigure));
    return WaitDialogWith(p.dialog, kManual);
}

TEST(OptionsNetworking, RowsConfigureRestoreAndNoCredentialsInTheTrace)
{
    ProgramSession s(L"options-networking", L"", playertest::Engine::Fake,
                     L"<SettingsTab>2</SettingsTab>");
    ASSERT_NE(s.main, nullptr);
    NetworkingPage p;
    p.dialog = OpenSettings(s);
    ASSERT_NE(p.dialog, nullptr) << "the settings dialog opened";
    DialogGuard guard{p.dialog};
    ChoosePage(p.dialog, 2);
    p.page = PageWithControl(p.dialog, kList);
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(::IsWindowVisible(p.page)) << "the tree selects the networking page";

    // No "Networking": HTTP "Browser", RTSP "Auto", the first row selected, at the defaults.
    ASSERT_EQ(::SendMessageW(p.Item(kList), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(p.Cell(0, 0), L"HTTP");
    EXPECT_EQ(p.Cell(0, 1), L"Browser");
    EXPECT_EQ(p.Cell(1, 0), L"RTSP");
    EXPECT_EQ(p.Cell(1, 1), L"Auto");
    EXPECT_EQ(ListViewSelection(p.Item(kList)), 0);
    EXPECT_FALSE(Enabled(p.Item(kRestore))) << "at the defaults";
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply)));
    ShotOf(p.dialog, shelltest::ClassicRun() ? L"options-networking-classic.bmp"
                                             : L"options-networking-themed.bmp");

    // Configure on RTSP, cancelled: the row stays.
    SelectRow(p.Item(kList), 1);
    EXPECT_EQ(ListViewSelection(p.Item(kList)), 1);
    HWND proxy = OpenProxyDialog(p);
    ASSERT_NE(proxy, nullptr) << "Configure opens the proxy dialog";
    {
        DialogGuard proxyGuard{proxy};
        ClickOn(::GetDlgItem(proxy, kManual));
        ASSERT_TRUE(CloseBy(proxy, IDCANCEL));
    }
    EXPECT_EQ(p.Cell(1, 1), L"Auto") << "Cancel keeps the row";
    EXPECT_FALSE(Enabled(::GetDlgItem(p.dialog, kApply)));

    // Configure on HTTP: a manual proxy with credentials, OK updates the row.
    SelectRow(p.Item(kList), 0);
    proxy = OpenProxyDialog(p);
    ASSERT_NE(proxy, nullptr);
    {
        DialogGuard proxyGuard{proxy};
        ClickOn(::GetDlgItem(proxy, kManual));
        ReplaceText(::GetDlgItem(proxy, kServer), L"gate.example");
        ReplaceText(::GetDlgItem(proxy, kPort), L"3128");
        ReplaceText(::GetDlgItem(proxy, kUser), kUserName);
        ReplaceText(::GetDlgItem(proxy, kPassword), kSecret);
        ShotOf(proxy, shelltest::ClassicRun() ? L"options-networking-proxy-classic.bmp"
                                              : L"options-networking-proxy-themed.bmp");
        ASSERT_TRUE(CloseBy(proxy, IDOK));
    }
    EXPECT_EQ(p.Cell(0, 1), L"Custom - gate.example:3128");
    EXPECT_EQ(p.Cell(1, 1), L"Auto");
    EXPECT_TRUE(Enabled(p.Item(kRestore)));
    EXPECT_TRUE(Enabled(::GetDlgItem(p.dialog, kApply))) << "Apply follows the change";

    // Apply: stored as they are, traced masked.
    ClickOn(::GetDlgItem(p.dialog, kApply));
    ASSERT_TRUE(WaitTrace(s.run, L"Networking=(", kStepMs));
    const std::string stored = s.SettingsText();
    EXPECT_NE(stored.find("annProxyUser"), std::string::npos) << "the settings file keeps them";
    EXPECT_EQ(stored.find("pw-Guard47x"), std::string::npos) << "the password not in clear";
    EXPECT_NE(stored.find("<Password>dpapi:"), std::string::npos) << stored;
    std::wstring trace = s.Trace();
    EXPECT_EQ(CountOf(trace, kUserName), 0u) << "no user name in the trace";
    EXPECT_EQ(CountOf(trace, kSecret), 0u) << "no password in the trace";
    EXPECT_NE(trace.find(L"gate.example"), std::wstring::npos) << "the rest is traced";
    ASSERT_NO_FATAL_FAILURE(
        playertest::ExpectKeptNowhere(kSecret, L"pw-MarkerApply63", s.run.dir, "after Apply "));

    // "Restore defaults" puts both rows back and turns itself off.
    ClickOn(p.Item(kRestore));
    EXPECT_EQ(p.Cell(0, 1), L"Browser");
    EXPECT_EQ(p.Cell(1, 1), L"Auto");
    EXPECT_FALSE(Enabled(p.Item(kRestore)));
    EXPECT_TRUE(Enabled(::GetDlgItem(p.dialog, kApply)));
    ASSERT_TRUE(CloseBy(p.dialog, IDOK));
    EXPECT_EQ(0, s.Close());

    trace = s.Trace();
    EXPECT_EQ(CountOf(trace, kUserName), 0u);
    EXPECT_EQ(CountOf(trace, kSecret), 0u);
    const std::string saved = s.SettingsText();
    EXPECT_EQ(saved.find("<Password>dpapi:"), std::string::npos) << "the defaults hold none";
    playertest::ExpectKeptNowhere(kSecret, L"pw-MarkerClose74", s.run.dir);
}

// A stored text the program cannot read costs that setting only: it is named, never traced with
// the credentials in it, and the page shows the defaults.
TEST(OptionsNetworking, UnreadableStoredTextShowsTheDefaults)
{
    ProgramSession s(L"options-networking-bad", L"", playertest::Engine::Fake,
                     L"<Networking>(Proxy=((Protocol=HTTP,ProxyType=manual,UserName=annProxyUser,"
                     L"Password=pw-Secret9</Networking>");
    ASSERT_NE(s.main, nullptr);
    NetworkingPage p;
    p.dialog = OpenSettings(s);
    ASSERT_NE(p.dialog, nullptr);
    DialogGuard guard{p.dialog};
    ChoosePage(p.dialog, 2);
    p.page = PageWithControl(p.dialog, kList);
    ASSERT_NE(p.page, nullptr);
    EXPECT_EQ(p.Cell(0, 1), L"Browser");
    EXPECT_EQ(p.Cell(1, 1), L"Auto");
    ASSERT_TRUE(CloseBy(p.dialog, IDCANCEL));
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    EXPECT_NE(trace.find(L"Networking unreadable, default used"), std::wstring::npos);
    EXPECT_EQ(CountOf(trace, kUserName), 0u);
    EXPECT_EQ(CountOf(trace, kUnreadSecret), 0u);
}

}  // namespace
