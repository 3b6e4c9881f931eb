// The opening progress dialog under Xvfb against the real peers: button texts, the coloured
// status box and details log, closing by itself once opened, failures on one line (a
// certificate that does not verify among them, in words), interrupting a stalled open, and the
// details toggle with its setting.
#include "player/shell/dialogs/InetOpening.h"

#include "player/core/document/PresentationOwner.h"
#include "player/core/document/ProgramLifeSettings.h"
#include "player/core/network/InetWMAAsyncReader.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/ProgramReaderNeeds.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/network/DrivenDialog.h"
#include "tests/support/SystemProxy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace nettest;

// The opening dialog against the peers.
class InetOpeningTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitApp();
        ASSERT_FALSE(orvane::test::NetPeerDir().empty()) << "the peer fixture did not run";
        ASSERT_NE(VideoEngine(), nullptr);
        // No proxy, chosen here: the default, the browser's, is the system's proxy of the
        // prefix, which other entries running there may set meanwhile.
        PROXY_SETTINGS pair[2];
        NetworkingSettings::SetDefaults(pair);
        pair[0].proxyType = NetworkingSettings::kDirect;
        AppSettings().Item(SETT_Networking).SetStringValue(FormatNetworkingSettings(pair).c_str());
        list.LoadFromText(L"");
        owner = std::make_unique<CPresentationOwner>(playback, ProgramReaderNeeds(),
                                                     ProgramLifeSettings());
    }

    // The dialog begins its opens through the owner, whose readers report to this controller.
    PlayerState state;
    SpeedPlay list;
    CPlaybackController playback{state, list};
    std::unique_ptr<CPresentationOwner> owner;
};

TEST_F(InetOpeningTest, SuccessShowsGreenStatusAndHeaderLines)
{
    TypedValue& details = AppSettings().Item(SETT_InetOpenDet);
    details.SetInt(1);
    details.MarkSet();
    Driven<InetOpening> dialog(*owner);
    std::wstring buttonAfter, status, statusLater, log, url;
    CharLook statusLook, urlLook, headerLook;
    // A loopback open can end before the dialog's first idle turn on a busy machine, so the
    // button's "Interrupt" while opening is checked against the stalled peer below.
    dialog.steps = {[&](HWND d) { return !Text(d, IDOK).empty(); },
                    [&](HWND d) {
                        buttonAfter = Text(d, IDOK);
                        if (buttonAfter != L"Close") {
                            return false;
                        }
                        status = Text(d, IDC_INET_STATUS);
                        log = Text(d, IDC_INET_DETAILS);
                        url = Text(d, IDC_INET_URL);
                        statusLook = LookAt(d, IDC_INET_STATUS, 1);
                        urlLook = LookAt(d, IDC_INET_DETAILS, 1);
                        const size_t header = log.find(L"Header: ");
                        headerLook = LookAt(d, IDC_INET_DETAILS,
                                            header == std::wstring::npos
                                                ? 0
                                                : static_cast<LONG>(header) + 1);
                        // A later announcement without an outcome keeps the outcome shown.
                        PostMessageW(d, WM_INET_READER_STATUS, 0, 0);
                        return true;
                    },
                    [&](HWND d) {
                        statusLater = Text(d, IDC_INET_STATUS);
                        return true;
                    },
                    ShotPause("opening-success"),
                    [&](HWND d) {
                        Press(d, IDOK);
                        return true;
                    },
                    [](HWND) { return true; }};
    const std::wstring target = PeerUrl("nginx", L"/sample-video1.wmv");
    EXPECT_EQ(dialog.OpenURL(target), L"");
    EXPECT_EQ(url, target);
    // Rich edits end lines with a lone carriage return.
    EXPECT_EQ(status.rfind(L"The URL was opened successfully.\r", 0), 0u) << status;
    EXPECT_NE(status.find(L"Suspected content type: WMV/ASF/WMA."), std::wstring::npos)
        << std::string(status.begin(), status.end()) << "\n"
        << std::string(log.begin(), log.end());
    EXPECT_EQ(statusLater, status);
    EXPECT_EQ(statusLook.color, kInetSuccessColor);
    EXPECT_TRUE(statusLook.bold);
    EXPECT_EQ(log.rfind(L"URL: " + target, 0), 0u) << log;
    EXPECT_EQ(urlLook.color, kInetUrlColor);
    EXPECT_NE(log.find(L"Header: Duration="), std::wstring::npos) << log;
    EXPECT_EQ(headerLook.color, kInetHeaderColor);
    EXPECT_NE(dialog.Opening(), nullptr) << "the caller takes the opened reader";
}

TEST_F(InetOpeningTest, CloseWhenOpenedEndsByItself)
{
    Driven<InetOpening> dialog(*owner);
    dialog.m_closeWhenOpened = TRUE;
    // Only the time limit would end a dialog that does not close by itself.
    dialog.steps = {[](HWND) { return false; }};
    EXPECT_EQ(dialog.OpenURL(PeerUrl("nginx", L"/audio-only.wma")), L"");
    EXPECT_FALSE(dialog.timedOut);
    ASSERT_NE(dialog.Opening(), nullptr);
    auto* reader = static_cast<InetWMAAsyncReader*>(dialog.Opening()->Stream());
    EXPECT_EQ(reader->GetThreadState(), kInetThreadFinished);
    EXPECT_NE(reader->GetStreamNumber(0), 0);
}

TEST_F(InetOpeningTest, FailuresEndInTheirTextsOnOneLine)
{
    const struct {
        std::wstring url;
        bool reachesReader;  // a checked URL: the error arrives as an item
    } cases[] = {
        {L"ftp://127.0.0.1/x.wmv", false},
        {PeerUrl("nginx", L"/missing.wmv"), true},
    };
    for (const auto& c : cases) {
        Driven<InetOpening> dialog(*owner);
        std::wstring status, log, button;
        CharLook look;
        dialog.steps = {[&](HWND d) {
                            if (Text(d, IDOK) != L"Close" || Text(d, IDC_INET_DETAILS).empty()) {
                                return false;
                            }
                            // The outcome's batch may still be on its way.
                            status = Text(d, IDC_INET_STATUS);
                            if (c.reachesReader && status == L"Opening...") {
                                return false;
                            }
                            log = Text(d, IDC_INET_DETAILS);
                            button = Text(d, IDOK);
                            look = LookAt(d, IDC_INET_STATUS, 1);
                            Press(d, IDOK);
                            return true;
                        },
                        [](HWND) { return true; }};
        const std::wstring result = dialog.OpenURL(c.url);
        EXPECT_FALSE(result.empty());
        EXPECT_NE(result, L"*");
        EXPECT_EQ(dialog.Opening(), nullptr);
        EXPECT_EQ(button, L"Close");
        if (c.reachesReader) {
            EXPECT_EQ(status.rfind(InetOneLineText(result), 0), 0u) << status;
            EXPECT_EQ(status.find(L"  "), std::wstring::npos) << "no run of blanks: " << status;
            EXPECT_EQ(look.color, kInetErrorColor);
            EXPECT_TRUE(dialog.StatusShowsError()) << "the caller says it no second time";
        } else {
            EXPECT_EQ(status, L"Opening...");
            EXPECT_NE(log.find(result.substr(0, 20)), std::wstring::npos);
            EXPECT_FALSE(dialog.StatusShowsError()) << "only the details hold it: the caller says it";
        }
    }
}

// What the status box and the details say of a failed open, in words: no code, no call with
// the (cut) address, no "opened" just before the refusal; a web page answered with 200 is
// named as such.
TEST_F(InetOpeningTest, FailuresAreToldInSentencesWithoutDeveloperDetail)
{
    TypedValue& details = AppSettings().Item(SETT_InetOpenDet);
    details.SetInt(1);
    details.MarkSet();
    std::wstring longPath = L"/";
    longPath.append(300, L'l');
    longPath += L".wmv";
    std::wstring secure = PeerUrl("nginx_tls_wrongname", L"/sample-video1.wmv");
    secure.replace(0, secure.find(L':'), L"https");
    const struct {
        std::wstring url;
        const wchar_t* words;  // in the status box
    } cases[] = {
        // The server's not-found, not the runtime's words that name the disk too.
        {PeerUrl("nginx", L"/missing.wmv"), L"The server has no file at this address."},
        {PeerUrl("nginx", longPath), L"The server has no file at this address."},
        {PeerUrl("nginx", L"/not-asf.wmv"), L"This is not a Windows Media file"},
        {PeerUrl("nginx", L"/talks.html"), L"The server sent a web page, not a presentation"},
        {secure, L"made out to another name than the one in the address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url.begin(), c.url.end()));
        Driven<InetOpening> dialog(*owner);
        std::wstring status, log;
        dialog.steps = {[&](HWND d) {
                            status = Text(d, IDC_INET_STATUS);
                            if (Text(d, IDOK) != L"Close" || status == L"Opening...") {
                                return false;
                            }
                            log = Text(d, IDC_INET_DETAILS);
                            Press(d, IDOK);
                            return true;
                        },
                        [](HWND) { return true; }};
        const std::wstring result = dialog.OpenURL(c.url);
        EXPECT_NE(status.find(c.words), std::wstring::npos) << std::string(status.begin(),
                                                                          status.end());
        EXPECT_NE(result.find(c.words), std::wstring::npos);
        for (const std::wstring& said : {status, log, result}) {
            for (const wchar_t* detail : {L"System error code", L"Function:", L"IWMReader",
                                          L"0x", L"SysErr", L".cpp"}) {
                EXPECT_EQ(said.find(detail), std::wstring::npos)
                    << std::string(said.begin(), said.end());
            }
        }
        EXPECT_EQ(log.find(L"Requested URL opened"), std::wstring::npos)
            << std::string(log.begin(), log.end());
        // The sentence once, not once per report of the same failure.
        EXPECT_EQ(status.find(c.words), status.rfind(c.words));
        // The code and the call stay for whoever reads the trace.
        EXPECT_NE(dialog.ResultDetail().find(L"0x"), std::wstring::npos);
    }
}

// An error text of several lines on one line: a line break with the blanks around it is one
// blank, none at either end.
TEST(InetOneLineText, EachBreakIsOneBlank)
{
    const struct {
        const wchar_t* text;
        const wchar_t* line;
    } cases[] = {
        {L"IWMReader::Open(http://127.0.0.1:9/x.wmv)\r\n\r\nError 0x80072EFD:  \r\n  refused\r\n",
         L"IWMReader::Open(http://127.0.0.1:9/x.wmv) Error 0x80072EFD: refused"},
        {L"a\nb\rc", L"a b c"},
        {L"\r\n  lead", L"lead"},
        {L"two  blanks stay", L"two  blanks stay"},
        {L"", L""},
        {L"\r\n", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InetOneLineText(c.text), c.line);
    }
}

TEST_F(InetOpeningTest, ACertificateThatDoesNotVerifySaysWhyInWords)
{
    TypedValue& details = AppSettings().Item(SETT_InetOpenDet);
    details.SetInt(1);
    details.MarkSet();
    Driven<InetOpening> dialog(*owner);
    std::wstring status;
    CharLook look;
    dialog.steps = {[&](HWND d) {
                        status = Text(d, IDC_INET_STATUS);
                        if (Text(d, IDOK) != L"Close" || status == L"Opening...") {
                            return false;
                        }
                        look = LookAt(d, IDC_INET_STATUS, 1);
                        return true;
                    },
                    ShotPause("opening-certificate"),
                    [&](HWND d) {
                        Press(d, IDOK);
                        return true;
                    },
                    [](HWND) { return true; }};
    // A server whose certificate signed itself: no authority this prefix trusts vouches for it.
    std::wstring url = PeerUrl("nginx_tls_selfsigned", L"/sample-video1.wmv");
    url.replace(0, url.find(L':'), L"https");
    const std::wstring result = dialog.OpenURL(url);
    EXPECT_NE(result.find(L"not issued by an authority this computer trusts"), std::wstring::npos)
        << std::string(result.begin(), result.end());
    EXPECT_NE(status.find(L"not issued by an authority this computer trusts"), std::wstring::npos);
    EXPECT_EQ(look.color, kInetErrorColor);
    // Nothing is left to play from.
    EXPECT_EQ(dialog.Opening(), nullptr);
}

TEST_F(InetOpeningTest, InterruptCancelsAStalledOpen)
{
    TypedValue& details = AppSettings().Item(SETT_InetOpenDet);
    details.SetInt(1);
    details.MarkSet();
    Driven<InetOpening> dialog(*owner);
    dialog.steps = {[&](HWND d) { return Text(d, IDOK) == L"Interrupt"; },
                    ShotPause("opening-stalled"),
                    [&](HWND d) {
                        Press(d, IDOK);
                        return true;
                    },
                    [](HWND) { return true; }};
    EXPECT_EQ(dialog.OpenURL(PeerUrl("nginx_stalled", L"/sample-video1.wmv")), L"*");
    EXPECT_EQ(dialog.Opening(), nullptr);
}

TEST_F(InetOpeningTest, DetailsToggleRestoresHeightAndSetting)
{
    const struct {
        bool present;
        int value;
    } cases[] = {{false, 0}, {true, 0}, {true, 1}};
    for (const auto& c : cases) {
        TypedValue& item = AppSettings().Item(SETT_InetOpenDet);
        item.Reset();
        if (c.present) {
            item.SetInt(c.value);
            item.MarkSet();
        }
        const bool shownAtStart = c.present && c.value == 1;
        Driven<InetOpening> dialog(*owner);
        RECT start = {}, toggled = {}, back = {};
        std::wstring labelStart, labelToggled;
        bool logVisible = false;
        int valueToggled = -1;
        dialog.steps = {[&](HWND d) {
                            GetWindowRect(d, &start);
                            labelStart = Text(d, IDC_INET_DETAILS_BUTTON);
                            Press(d, IDC_INET_DETAILS_BUTTON);
                            return true;
                        },
                        [&](HWND d) {
                            GetWindowRect(d, &toggled);
                            labelToggled = Text(d, IDC_INET_DETAILS_BUTTON);
                            logVisible = IsWindowVisible(GetDlgItem(d, IDC_INET_DETAILS)) != 0;
                            valueToggled = AppSettings().Item(SETT_InetOpenDet).GetInt(-1);
                            Press(d, IDC_INET_DETAILS_BUTTON);
                            return true;
                        },
                        [&](HWND d) {
                            GetWindowRect(d, &back);
                            Press(d, IDCANCEL);
                            return true;
                        },
                        [](HWND) { return true; }};
        dialog.OpenURL(PeerUrl("nginx_stalled", L"/x.wmv"));
        EXPECT_EQ(labelStart, shownAtStart ? L"<< &Details" : L">> &Details");
        EXPECT_EQ(labelToggled, shownAtStart ? L">> &Details" : L"<< &Details");
        EXPECT_EQ(logVisible, !shownAtStart);
        EXPECT_EQ(valueToggled, shownAtStart ? 0 : 1);
        const LONG grown = (toggled.bottom - toggled.top) - (start.bottom - start.top);
        EXPECT_EQ(grown > 0, !shownAtStart) << grown;
        EXPECT_NE(grown, 0);
        EXPECT_EQ(back.bottom - back.top, start.bottom - start.top);
        const TypedValue& after = AppSettings().Item(SETT_InetOpenDet);
        EXPECT_TRUE(after.IsPresent());
        EXPECT_EQ(after.GetInt(-1), shownAtStart ? 1 : 0);
    }
}

// Through a system proxy of the prefix set while the dialog opens, the reader still goes straight
// to the server (nginx names tinyproxy in the Via field of what came through it).
TEST_F(InetOpeningTest, ASystemProxySetMeanwhileIsNotTaken)
{
    const orvane::test::SystemProxy system(
        1, L"127.0.0.1:" + std::to_wstring(orvane::test::NetPeerPort("tinyproxy")), L"");
    const std::wstring path = L"/audio-only.wma?systemproxy=" + std::to_wstring(GetTickCount());
    Driven<InetOpening> dialog(*owner);
    dialog.m_closeWhenOpened = TRUE;
    dialog.steps = {[](HWND) { return false; }};
    EXPECT_EQ(dialog.OpenURL(PeerUrl("nginx", path)), L"");
    std::ifstream in(orvane::test::NetPeerDir() + "/nginx/access.log", std::ios::binary);
    std::ostringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    const size_t at = text.find("GET " + std::string(path.begin(), path.end()) + " ");
    ASSERT_NE(at, std::string::npos) << "nginx served the request";
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(line.find("tinyproxy"), std::string::npos) << "not through the proxy: " << line;
}

}  // namespace
