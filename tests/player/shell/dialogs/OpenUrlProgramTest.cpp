// The Open URL road in the program with real keys: a refused address ends in the opening
// dialog centred on the frame, its error on one line there and nowhere else, and stays out of
// the history; an address with a password that opens joins the history without it; a running
// copy handed such an address keeps the password out of its trace. An address that fails to
// open is said in the status line while the opening dialog says it, over a play too.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/shell/ProgramSession.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/player/shell/dialogs/JumpDlgTestKeys.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestEnv.h"
#include "tests/player/EngineLibraryCheck.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace playertest;
using namespace shelltest;

POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The opening dialog's status box.
constexpr int kStatusBox = 2217;
constexpr int kUrlLine = 1253;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The address of a loopback peer the fixture started (scripts/net-peers.sh).
std::wstring PeerUrl(const std::string& name, const std::wstring& path,
                     const std::wstring& userInfo)
{
    if (orvane::test::NetPeerDir().empty()) {
        ADD_FAILURE() << "the peer fixture did not run";
        return L"http://127.0.0.1:9/";
    }
    return L"http://" + userInfo + L"127.0.0.1:" +
           std::to_wstring(orvane::test::NetPeerPort(name)) + path;
}

// Ctrl+Alt+O, the address typed over the field's text, Enter: the opening dialog, or null.
HWND OpenUrlByKeys(ProgramSession& s, const std::wstring& url)
{
    HWND ask = OpenByKeys(s, L"Open URL", [] { Press('O', {VK_CONTROL, VK_MENU}); });
    if (ask == nullptr) {
        return nullptr;
    }
    jumptest::Retype(url.c_str());
    Press(VK_RETURN);
    return WaitProcessDialog(::GetProcessId(s.process), L"Opening URL", 30000);
}

// A refused connection: the opening dialog opens centred on the frame, says the error in a
// sentence on one line, and after Close nothing says it a second time; the address is not kept.
TEST(OpenUrl, RefusedAddressSaidOnceInACentredDialogAndNotKept)
{
    ProgramSession s(L"open-url-refused", L"", Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    ::ShowWindow(s.main, SW_RESTORE);
    ::SetWindowPos(s.main, nullptr, 150, 90, 860, 620, SWP_NOZORDER);
    ::Sleep(500);
    const RECT frame = Rect(s.main);
    const POINT centre = CentreOf(frame);

    HWND opening = OpenUrlByKeys(s, L"http://127.0.0.1:9/x.wmv");
    ASSERT_NE(opening, nullptr) << "the opening dialog came";
    const RECT r = Rect(opening);
    std::printf("opening dialog %ld,%ld-%ld,%ld, frame %ld,%ld-%ld,%ld\n", r.left, r.top, r.right,
                r.bottom, frame.left, frame.top, frame.right, frame.bottom);
    EXPECT_NEAR(CentreOf(r).x, centre.x, 2);
    EXPECT_NEAR(CentreOf(r).y, centre.y, 2);

    ASSERT_TRUE(WaitFor([&] { return ItemText(opening, IDOK) == L"Close"; }, 20000));
    ::Sleep(300);
    std::wstring status = ItemText(opening, kStatusBox);
    // The box's last paragraph mark is not a line of the text.
    while (!status.empty() && (status.back() == L'\r' || status.back() == L'\n')) {
        status.pop_back();
    }
    std::printf("status: %s\n", Narrow(status).c_str());
    // A sentence; the address stands on the dialog's URL line, the code and call in the trace.
    EXPECT_NE(status.find(L"The connection to the server could not be made"), std::wstring::npos);
    EXPECT_EQ(status.find(L"IWMReader"), std::wstring::npos);
    EXPECT_EQ(status.find(L"0x"), std::wstring::npos);
    EXPECT_NE(ItemText(opening, kUrlLine).find(L"127.0.0.1:9"), std::wstring::npos);
    EXPECT_EQ(status.find(L"  "), std::wstring::npos) << "no run of blanks";
    EXPECT_EQ(status.find_first_of(L"\r\n"), std::wstring::npos) << "one line";
    Shot(ClassicRun() ? L"open-url-refused-classic.bmp" : L"open-url-refused.bmp", frame);

    Click(Centre(::GetDlgItem(opening, IDOK)));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(opening); }, 5000));
    ::Sleep(1500);
    HWND second = ProcessDialog(::GetProcessId(s.process));
    EXPECT_EQ(second, nullptr) << "a second box: " << Narrow(Text(second));
    if (second != nullptr) {
        ::PostMessageW(second, WM_COMMAND, IDOK, 0);
    }
    EXPECT_NE(s.Trace().find(L"Open URL failed: "), std::wstring::npos);
    EXPECT_EQ(0, s.Close());
    EXPECT_EQ(s.SettingsText().find("127.0.0.1:9"), std::string::npos)
        << "the failed address joined the list";
}

// The control panel's status line.
constexpr int kPanelStatus = 1011;

struct FailedOpenCase {
    const char* name;
    const char* peer;  // null: a port where nothing listens
    const wchar_t* path;
    const wchar_t* sentence;
    bool overAPlay;  // typed while a presentation from disk plays
};

const FailedOpenCase kFailedOpens[] = {
    {"Refused", nullptr, L"/x.wmv", L"The connection to the server could not be made", false},
    {"MissingOverAPlay", "nginx", L"/missing.wmv", L"The server has no file at this address.",
     true},
};

class OpenUrlFails : public testing::TestWithParam<FailedOpenCase> {};

// An address typed into Open URL that fails to open: as soon as the opening dialog says why,
// the status line says it too, whatever played before, and keeps it once the dialog is closed.
TEST_P(OpenUrlFails, TheStatusLineSaysItWhileTheDialogShowsIt)
{
    const FailedOpenCase& c = GetParam();
    ASSERT_TRUE(!c.overAPlay || EngineLibraryThere());
    ProgramSession s((L"open-url-fails-" + std::wstring(c.name, c.name + strlen(c.name))).c_str(),
                     c.overAPlay ? Quoted(orvane::test::MediaPath(L"sample.wmv")) + L" /P" : L"",
                     c.overAPlay ? Engine::Real : Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    HWND status = ::GetDlgItem(ControlPanel(s.main), kPanelStatus);
    ASSERT_NE(status, nullptr);
    if (c.overAPlay) {
        ASSERT_TRUE(WaitFor([&] { return Text(status) == L"Playing"; }, 30000))
            << Narrow(Text(status));
    }
    const std::wstring url = c.peer == nullptr ? std::wstring(L"http://127.0.0.1:9") + c.path
                                               : PeerUrl(c.peer, c.path, L"");
    HWND opening = OpenUrlByKeys(s, url);
    ASSERT_NE(opening, nullptr) << "the opening dialog came";
    ASSERT_TRUE(WaitFor([&] { return ItemText(opening, IDOK) == L"Close"; }, 30000));
    std::wstring box;
    EXPECT_TRUE(WaitFor(
        [&] {
            return (box = ItemText(opening, kStatusBox)).find(c.sentence) != std::wstring::npos;
        },
        5000))
        << Narrow(box);
    std::wstring said;
    EXPECT_TRUE(WaitFor([&] { return (said = Text(status)).find(c.sentence) == 0; }, 5000))
        << "while the dialog says why, the status line says \"" << Narrow(said) << "\"";
    EXPECT_TRUE(::IsWindowVisible(opening)) << "the dialog still shows its sentence";
    Click(Centre(::GetDlgItem(opening, IDOK)));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(opening); }, 5000));
    ::Sleep(1000);
    said = Text(status);
    EXPECT_EQ(said.find(c.sentence), 0u) << "once it is closed, \"" << Narrow(said) << "\"";
    EXPECT_EQ(0, s.Close());
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlFails, testing::ValuesIn(kFailedOpens),
                         [](const testing::TestParamInfo<FailedOpenCase>& info) {
                             return std::string(info.param.name);
                         });

// An address with a password that opens: the history keeps it, without its user name and
// password.
TEST(OpenUrl, OpenedAddressKeptWithoutItsPassword)
{
    ASSERT_TRUE(EngineLibraryThere());
    ProgramSession s(L"open-url-password", L"", Engine::Real);
    ASSERT_NE(s.main, nullptr);
    const std::wstring url = PeerUrl("nginx_auth", L"/sample-video1.wmv", L"ann:s3cret@");
    HWND opening = OpenUrlByKeys(s, url);
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(WaitTrace(s.run, L"URL opened: ", 30000));
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(opening); }, 10000));
    EXPECT_EQ(0, s.Close());
    const std::string list = s.Setting("RecentURLList");
    const std::string text = s.SettingsText();
    const size_t at = text.find("<RecentURLList>");
    const std::string lines =
        at == std::string::npos ? "" : text.substr(at, text.find("</RecentURLList>", at) - at);
    std::printf("stored: %s\n", lines.c_str());
    EXPECT_NE(lines.find("http://127.0.0.1:"), std::string::npos) << "the address joined the list";
    EXPECT_EQ(lines.find("ann"), std::string::npos) << "without its user name";
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << "no password in the settings file";
    EXPECT_EQ(s.Trace().find(L"s3cret"), std::wstring::npos);
}

// A running copy handed an address with a password by a second start (/InPlayer): its trace
// shows the address masked.
TEST(OpenUrl, HandOverKeepsThePasswordOutOfTheTrace)
{
    ProgramSession s(L"open-url-handover", L"", Engine::Fake);
    ASSERT_NE(s.main, nullptr);
    const PlayerRun second = PrepareRun(L"open-url-handover-2", Engine::Fake);
    const std::wstring url = PeerUrl("nginx_auth", L"/sample-video1.wmv", L"ann:s3cret@");
    CHandle starting = StartPlayer(second, L"/InPlayer " + url);
    ASSERT_NE(starting, nullptr);
    EXPECT_NE(WaitPlayer(starting, 30000), -1);
    ASSERT_TRUE(WaitTrace(s.run, L"Hand-over received: ", 10000));
    // The open it starts may end either way; the dialogs it leaves are closed.
    WaitTrace(s.run, L"URL opened: ", 5000);
    ::Sleep(1000);
    while (HWND dialog = ProcessDialog(::GetProcessId(s.process))) {
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        ::PostMessageW(dialog, WM_CLOSE, 0, 0);
        if (!WaitFor([&] { return !::IsWindow(dialog); }, 3000)) {
            break;
        }
    }
    EXPECT_EQ(0, s.Close());
    const std::wstring trace = s.Trace();
    const size_t at = trace.find(L"Hand-over received: ");
    ASSERT_NE(at, std::wstring::npos);
    const std::wstring line = trace.substr(at, trace.find(L'\r', at) - at);
    std::printf("%s\n", Narrow(line).c_str());
    EXPECT_NE(line.find(L"http://****@127.0.0.1"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"s3cret"), std::wstring::npos);
}

}  // namespace
