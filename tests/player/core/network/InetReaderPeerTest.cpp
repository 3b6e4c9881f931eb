// The network reader against real servers on 127.0.0.1 (the peer fixture of
// scripts/net-peers.sh) with the real engine: what each peer's open ends in (over http and
// https, certificates that do not verify among them), the header it reads against ffprobe's
// view, playing to the end and from a later position, a header's absurd duration against its
// data, live streams that a stop closes and a start opens again, a server dying mid-stream
// told in words, the proxy kinds seen in nginx's and tinyproxy's logs, interrupting a stalled
// open and a stalled handshake, and no password in any text the reader writes. The peers' test
// authority is trusted in this prefix while the program runs.
#include "player/core/network/InetWMAAsyncReader.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/NetworkingSettings.h"
#include "player/core/settings/Sett.h"
#include "tests/player/core/ProgramNeeds.h"
#include "tests/player/core/StoredVolumeCases.h"
#include "tests/support/CallbackDouble.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestAuthority.h"
#include "tests/support/TestEnv.h"

#include <nserror.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvane::test::CallbackDouble;

constexpr UINT kNotify = WM_USER + 1;

using orvane::test::NetPeerDir;
using orvane::test::NetPeerPort;

std::string MediaDir()
{
    const char* dir = std::getenv("ORVANE_MEDIA");
    return dir != nullptr ? dir : ".";
}

std::string TextOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::wstring Url(const std::string& peer, const std::wstring& path,
                 const std::wstring& userInfo = L"", const std::wstring& scheme = L"http")
{
    return scheme + L"://" + userInfo + L"127.0.0.1:" + std::to_wstring(NetPeerPort(peer)) + path;
}

// ffprobe's view of a presentation, written at build time ("name=value" lines).
std::map<std::string, std::string> ExpectedTags(const wchar_t* name)
{
    std::map<std::string, std::string> tags;
    std::wstring path = orvane::test::MediaPath(name) + L".tags.txt";
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (f == nullptr) {
        ADD_FAILURE() << "no expected tags for the presentation";
        return tags;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        const size_t eq = text.find('=');
        if (eq != std::string::npos) {
            tags[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    std::fclose(f);
    return tags;
}

std::wstring EnginePath()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dir(exe);
    dir.erase(dir.rfind(L'\\'));
    return dir + L"\\..\\..\\bin\\QVPVideo.dll";
}

// Gathers the reader's announced items on a window of this thread.
class ItemSink {
public:
    ItemSink()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"InetReaderPeerSink";
        RegisterClassW(&wc);
        m_window = CreateWindowW(L"InetReaderPeerSink", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, wc.hInstance, nullptr);
    }
    ~ItemSink() { DestroyWindow(m_window); }
    ItemSink(const ItemSink&) = delete;
    ItemSink& operator=(const ItemSink&) = delete;

    INET_NOTIFY_MSG Notify() const { return INET_NOTIFY_MSG{m_window, kNotify, 0, 0}; }

    // Pumps and collects until an item of the kind arrives; false at the limit.
    bool WaitKind(InetWMAAsyncReader* reader, int kind, DWORD ms)
    {
        const DWORD start = GetTickCount();
        size_t seen = 0;
        for (;;) {
            reader->TakeStatusItems(&items);
            for (; seen < items.size(); ++seen) {
                if (items[seen].kind == kind) {
                    return true;
                }
            }
            if (GetTickCount() - start > ms) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
        }
    }
    // The final item of an open (kind 0 or 1): pumps until one arrives.
    const INET_STATUS_INFO* WaitFinal(InetWMAAsyncReader* reader, DWORD ms)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            reader->TakeStatusItems(&items);
            for (const INET_STATUS_INFO& item : items) {
                if ((item.kind == kInetError || item.kind == kInetOpened) && item.code == 0 &&
                    reader->GetThreadState() != kInetThreadRunning) {
                    return &item;
                }
            }
            if (GetTickCount() - start > ms) {
                return nullptr;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&msg);
            }
        }
    }
    bool Has(DWORD code) const
    {
        for (const INET_STATUS_INFO& item : items) {
            if (item.kind == kInetStatus && item.code == code) {
                return true;
            }
        }
        return false;
    }

    std::vector<INET_STATUS_INFO> items;

private:
    HWND m_window = nullptr;
};

// The reader as its owners hold it: freed through Discard.
struct ReaderHolder {
    ReaderHolder() : reader(new InetWMAAsyncReader(ProgramReaderNeeds())) {}
    ~ReaderHolder() { reader->Discard(); }
    ReaderHolder(const ReaderHolder&) = delete;
    ReaderHolder& operator=(const ReaderHolder&) = delete;
    InetWMAAsyncReader* operator->() const { return reader; }
    InetWMAAsyncReader* reader;
};

std::wstring HexCode(HRESULT hr)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%X", static_cast<unsigned>(hr));
    return text;
}

// The engine, loaded once for the whole program (the dialog tests open URLs through it too).
class EngineEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        Callback().videoSettings = L"";
        SetVideoCallback(&Callback());
        LoadError() = LoadVideoLibraryFrom(EnginePath());
        if (!NetPeerDir().empty()) {
            m_trust = std::make_unique<orvane::test::TrustedTestAuthority>(NetPeerDir() +
                                                                            "/tls/ca.der");
        }
    }
    void TearDown() override
    {
        m_trust.reset();
        UnloadVideoLibrary();
        SetVideoCallback(nullptr);
        CoUninitialize();
    }
    static CallbackDouble& Callback()
    {
        static CallbackDouble c;
        return c;
    }
    static std::wstring& LoadError()
    {
        static std::wstring text;
        return text;
    }

private:
    std::unique_ptr<orvane::test::TrustedTestAuthority> m_trust;
};

const testing::Environment* const g_engine =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

class InetReaderPeerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(NetPeerDir().empty()) << "the peer fixture did not run";
        ASSERT_EQ(LoadError(), L"");
        ASSERT_NE(VideoEngine(), nullptr);
        SetProxy(NetworkingSettings::kDirect, "", L"", L"");
    }
    static CallbackDouble& Callback() { return EngineEnvironment::Callback(); }
    static void ForgetPositions()
    {
        std::lock_guard<std::mutex> hold(Callback().lock);
        Callback().positions.clear();
    }
    // The furthest position the engine reported since ForgetPositions; -1 when none.
    static double FurthestPosition()
    {
        std::lock_guard<std::mutex> hold(Callback().lock);
        const auto& all = Callback().positions;
        return all.empty() ? -1.0 : *std::max_element(all.begin(), all.end());
    }
    static std::wstring& LoadError() { return EngineEnvironment::LoadError(); }
    static void SetProxy(int type, const std::string& peer, const std::wstring& user,
                         const std::wstring& password)
    {
        PROXY_SETTINGS pair[2];
        NetworkingSettings::SetDefaults(pair);
        pair[0].proxyType = type;
        if (!peer.empty()) {
            pair[0].server = L"127.0.0.1";
            pair[0].port = static_cast<int>(NetPeerPort(peer));
        }
        pair[0].userName = user;
        pair[0].password = password;
        AppSettings().Item(SETT_Networking).SetStringValue(
            FormatNetworkingSettings(pair).c_str());
    }

    ItemSink m_sink;
};

struct OpenCase {
    const char* peer;
    const wchar_t* path;
    const wchar_t* userInfo;
    const wchar_t* scheme;
    int kind;       // of the final item
    HRESULT error;  // named in the final item's text when it is an error
};

TEST_F(InetReaderPeerTest, EachPeersOpenEndsInItsOutcome)
{
    const OpenCase cases[] = {
        {"nginx", L"/sample-video1.wmv", L"", L"http", kInetOpened, S_OK},
        {"nginx_noranges", L"/sample-video1.wmv", L"", L"http", kInetOpened, S_OK},
        {"python", L"/sample-video1.wmv", L"", L"http", kInetOpened, S_OK},
        {"nginx", L"/audio-only.wma", L"", L"vexohttp", kInetOpened, S_OK},
        {"nginx", L"/one-video.wmv", L"", L"vexomms", kInetOpened, S_OK},
        {"live", L"/x.asf", L"", L"http", kInetOpened, S_OK},
        {"nginx_auth", L"/sample-video1.wmv", L"ann:s3cret@", L"http", kInetOpened, S_OK},
        {"nginx_auth", L"/sample-video1.wmv", L"ann:wrong@", L"http", kInetError,
         NS_E_SERVER_ACCESSDENIED},
        {"nginx", L"/missing.wmv", L"", L"http", kInetError, NS_E_FILE_NOT_FOUND},
        {"nginx", L"/not-asf.wmv", L"", L"http", kInetError, E_FAIL},
        {"nginx", L"/sample-video1.wmv", L"", L"rtsp", kInetError, NS_E_UNKNOWN_PROTOCOL},
        {"nginx_tls", L"/sample-video1.wmv", L"", L"https", kInetOpened, S_OK},
        {"nginx_tls_auth", L"/sample-video1.wmv", L"ann:s3cret@", L"https", kInetOpened, S_OK},
        {"nginx_tls_auth", L"/sample-video1.wmv", L"ann:wrong@", L"https", kInetError,
         NS_E_SERVER_ACCESSDENIED},
        {"nginx_tls", L"/missing.wmv", L"", L"https", kInetError, NS_E_FILE_NOT_FOUND},
        {"nginx_tls_wrongname", L"/sample-video1.wmv", L"", L"https", kInetError,
         static_cast<HRESULT>(0x80072F06)},
        {"nginx_tls_expired", L"/sample-video1.wmv", L"", L"https", kInetError,
         static_cast<HRESULT>(0x80072F05)},
        {"nginx_tls_selfsigned", L"/sample-video1.wmv", L"", L"https", kInetError,
         static_cast<HRESULT>(0x80072F0D)},
        {"nginx_tls_unknownca", L"/sample-video1.wmv", L"", L"https", kInetError,
         static_cast<HRESULT>(0x80072F0D)},
        {"nginx", L"/sample-video1.wmv", L"", L"https", kInetError,
         static_cast<HRESULT>(0x80072F7D)},
    };
    for (const OpenCase& c : cases) {
        const std::wstring url = UrlCheck::MapPrivateScheme(Url(c.peer, c.path, c.userInfo,
                                                                c.scheme));
        SCOPED_TRACE(testing::Message() << c.peer << " " << std::string(url.begin(), url.end()));
        ReaderHolder reader;
        m_sink.items.clear();
        ASSERT_EQ(reader->OpenInetURL(url, m_sink.Notify()), L"");
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->kind, c.kind) << final->text;
        EXPECT_EQ(reader->GetThreadState(), kInetThreadFinished);
        if (c.kind == kInetOpened) {
            EXPECT_EQ(final->text, L"");
            // The window reads the "opened" words before the outcome that ends the open.
            const auto opened = std::find_if(
                m_sink.items.begin(), m_sink.items.end(), [](const INET_STATUS_INFO& item) {
                    return item.kind == kInetStatus && item.code == WMT_OPENED;
                });
            EXPECT_TRUE(opened != m_sink.items.end() && &*opened < final);
            EXPECT_NE(reader->GetStreamNumber(0), 0);
        } else {
            EXPECT_FALSE(final->text.empty());
            // The code stays in the detail the trace shows; the user reads a sentence.
            if (c.error != E_FAIL) {
                EXPECT_NE(final->detail.find(HexCode(c.error)), std::wstring::npos)
                    << final->detail;
            }
            EXPECT_EQ(final->text.find(L"0x"), std::wstring::npos) << final->text;
        }
        // Every text shown of the URL masks its password.
        for (const INET_STATUS_INFO& item : m_sink.items) {
            EXPECT_EQ(item.text.find(L"s3cret"), std::wstring::npos) << item.text;
        }
    }
}

TEST_F(InetReaderPeerTest, HeaderMatchesFfprobeAndTheFileOnDisk)
{
    const auto tags = ExpectedTags(L"sample-video1.wmv");
    ReaderHolder reader;
    ASSERT_EQ(reader->OpenInetURL(Url("nginx", L"/sample-video1.wmv"), m_sink.Notify()), L"");
    const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(final->kind, kInetOpened) << final->text;

    EXPECT_TRUE(reader->HasDuration());
    EXPECT_EQ(static_cast<long long>(reader->GetDuration() * 1000.0 + 0.5),
              std::stoll(tags.at("duration_ms")));
    const std::string title = tags.at("title");
    EXPECT_EQ(reader->GetTitle(), std::wstring(title.begin(), title.end()));
    EXPECT_EQ(reader->GetDisplayName(), reader->GetTitle());
    WIN32_FILE_ATTRIBUTE_DATA disk = {};
    ASSERT_TRUE(GetFileAttributesExW(orvane::test::MediaPath(L"sample-video1.wmv").c_str(),
                                     GetFileExInfoStandard, &disk));
    EXPECT_EQ(reader->GetFileSize(), static_cast<LONGLONG>(disk.nFileSizeLow));
    EXPECT_GT(reader->GetTotalBitrate(), 0u);
    // One audio stream and two videos, the lower number first.
    EXPECT_NE(reader->GetStreamNumber(0), 0);
    EXPECT_NE(reader->GetStreamNumber(1), 0);
    EXPECT_LT(reader->GetStreamNumber(1), reader->GetStreamNumber(2));
    // The header lines were announced in order, each as a line item.
    const std::vector<std::wstring> lines = reader->GetHeaderLines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::wstring> announced;
    for (const INET_STATUS_INFO& item : m_sink.items) {
        if (item.kind == kInetStatus && item.code == kInetHeaderLineCode) {
            announced.push_back(item.text);
        }
    }
    EXPECT_EQ(announced, lines);
    bool fileSizeLine = false;
    for (const std::wstring& line : lines) {
        fileSizeLine |= line == L"FileSize=" + std::to_wstring(disk.nFileSizeLow);
    }
    EXPECT_TRUE(fileSizeLine);
    // The chapters ffprobe lists are the bookmarks.
    std::vector<std::pair<double, std::wstring>> chapters;
    {
        std::istringstream in(TextOf(MediaDir() + "/sample-video1.wmv.chapters.csv"));
        std::string line;
        while (std::getline(in, line)) {
            const size_t comma = line.find(',');
            ASSERT_NE(comma, std::string::npos);
            const std::string name = line.substr(comma + 1);
            chapters.emplace_back(std::stoi(line.substr(0, comma)) / 1000.0,
                                  std::wstring(name.begin(), name.end()));
        }
    }
    ASSERT_GE(chapters.size(), 2u);
    const auto bookmarks = reader->GetBookmarks();
    ASSERT_EQ(bookmarks.size(), chapters.size());
    for (size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(bookmarks[i].second, chapters[i].second);
        // Bookmark times sit on the 5-microsecond grid.
        EXPECT_NEAR(bookmarks[i].first, chapters[i].first, 0.00001) << i;
    }
    // Format texts: the audio's and both videos'.
    for (StreamKind stream : kStreamKinds) {
        EXPECT_NE(reader->GetStreamFormat(stream).name, L"-") << StreamIndex(stream);
    }
}

TEST_F(InetReaderPeerTest, PlaysFromALaterPositionToTheEnd)
{
    ReaderHolder reader;
    ASSERT_EQ(reader->OpenInetURL(Url("nginx_noranges", L"/sample-video1.wmv"),
                                  m_sink.Notify()),
              L"");
    const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(final->kind, kInetOpened) << final->text;
    ForgetPositions();
    ASSERT_EQ(reader->Start(QVRSoundOutput{}, 15.0), L"");
    EXPECT_DOUBLE_EQ(reader->GetStartPosition(), 15.0);
    EXPECT_TRUE(m_sink.WaitKind(reader.reader, kInetEndOfFile, 30000));
    EXPECT_TRUE(m_sink.Has(WMT_STARTED));
    // The engine reports the time played since the start it was given.
    const double last = FurthestPosition();
    EXPECT_GT(last, 1.0);
    EXPECT_LT(last, 6.0);
    EXPECT_EQ(reader->Stop(), L"");
    // A presentation with a duration stays open after a stop.
    EXPECT_TRUE(reader->HasDuration());
    EXPECT_EQ(reader->Pause(), L"") << "nothing started: nothing to pause";
}

// A header's duration that no data supports (2^63 - 1 for the 40-s lecture, 218 years for the
// 20-s sample) gives way to where the data's samples end where the server grants ranges, and
// is not known where it grants none; one that overstates by some seconds, and the intact
// lecture's, are kept. Each plays its data's last seconds to the end.
TEST_F(InetReaderPeerTest, AnAbsurdDeclaredDurationGivesWayToTheData)
{
    const struct {
        const char* peer;
        const wchar_t* scheme;
        const wchar_t* path;
        double duration;  // 0: not known
        double dataEnd;
    } cases[] = {
        {"nginx", L"http", L"/damaged-duration-max.wmv", 40.0, 40.0},
        {"nginx_tls", L"https", L"/damaged-duration-max.wmv", 40.0, 40.0},
        {"nginx", L"http", L"/damaged-duration-years.wmv", 20.0, 20.0},
        {"nginx_noranges", L"http", L"/damaged-duration-max.wmv", 0.0, 40.0},
        {"nginx", L"http", L"/damaged-duration-longer.wmv", 30.0, 20.0},
        {"nginx_tls", L"https", L"/screen-recording.wmv", 40.0, 40.0},
    };
    for (const auto& c : cases) {
        const std::wstring url = Url(c.peer, c.path, L"", c.scheme);
        SCOPED_TRACE(std::string(url.begin(), url.end()));
        ReaderHolder reader;
        m_sink.items.clear();
        ASSERT_EQ(reader->OpenInetURL(url, m_sink.Notify()), L"");
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
        ASSERT_NE(final, nullptr);
        ASSERT_EQ(final->kind, kInetOpened) << final->text;
        EXPECT_EQ(reader->HasDuration(), c.duration > 0);
        EXPECT_NEAR(reader->GetDuration(), c.duration, 0.3);
        ForgetPositions();
        ASSERT_EQ(reader->Start(QVRSoundOutput{}, c.dataEnd - 3.0), L"");
        EXPECT_TRUE(m_sink.WaitKind(reader.reader, kInetEndOfFile, 30000));
        const double last = FurthestPosition();
        EXPECT_GT(last, 1.5);
        EXPECT_LT(last, 4.0);
        EXPECT_EQ(reader->Stop(), L"");
    }
}

// The loaded engine with the volumes it was given written down.
class VolumeRecordingEngine final : public IQVRVideo {
public:
    explicit VolumeRecordingEngine(IQVRVideo* engine) : m_engine(engine) {}
    std::vector<long> volumes;

    IQVRVideoReader* CreateReader() override { return m_engine->CreateReader(); }
    void ReleaseReader(IQVRVideoReader* r) override { m_engine->ReleaseReader(r); }
    IQVRNetReceiver* CreateNetReceiver() override { return m_engine->CreateNetReceiver(); }
    void ReleaseNetReceiver(IQVRNetReceiver* r) override { m_engine->ReleaseNetReceiver(r); }
    IQVRAudioFormat* CreateAudioFormat() override { return m_engine->CreateAudioFormat(); }
    void ReleaseAudioFormat(IQVRAudioFormat* f) override { m_engine->ReleaseAudioFormat(f); }
    IQVRVideoFormat* CreateVideoFormat() override { return m_engine->CreateVideoFormat(); }
    void ReleaseVideoFormat(IQVRVideoFormat* f) override { m_engine->ReleaseVideoFormat(f); }
    int SetSettingsText(int kind, const wchar_t* text) override
    {
        return m_engine->SetSettingsText(kind, text);
    }
    void SetVideoWindows(HWND camera, HWND screen) override
    {
        m_engine->SetVideoWindows(camera, screen);
    }
    IQVRSettDlg* CreateSettingsDlg(int kind, const wchar_t* text, HWND parent,
                                   QVRSettDlgHost* host) override
    {
        return m_engine->CreateSettingsDlg(kind, text, parent, host);
    }
    BOOL PreTranslateMessage(HWND window, MSG* message) override
    {
        return m_engine->PreTranslateMessage(window, message);
    }
    void OnMainWindowMoved() override { m_engine->OnMainWindowMoved(); }
    void DumpGraphs(CReleaseModeDebug* sink) override { m_engine->DumpGraphs(sink); }
    void SetVolume(long volume, BOOL mute) override
    {
        volumes.push_back(volume);
        m_engine->SetVolume(volume, mute);
    }
    BOOL CanFullScreen() override { return m_engine->CanFullScreen(); }
    BOOL IsFullScreen() override { return m_engine->IsFullScreen(); }
    const wchar_t* SetFullScreen(BOOL on) override { return m_engine->SetFullScreen(on); }
    void Destroy() override {}  // the loaded engine is not this object's

private:
    IQVRVideo* m_engine;
};

// A stream starts at the stored volume kept inside 0..1, as a file does: a damaged setting
// never reaches the engine as it stands.
TEST_F(InetReaderPeerTest, AStreamStartsAtTheStoredVolumeKeptInRange)
{
    ASSERT_NE(VideoEngine(), nullptr);
    playertest::StoredVolumeHolder stored;
    for (const auto& c : playertest::kStoredVolumeCases) {
        SCOPED_TRACE(c.stored);
        stored.Store(c.stored);
        // Kept for the program's life: a discarded reader's thread may still reach it.
        static VolumeRecordingEngine engine(VideoEngine());
        engine.volumes.clear();
        auto* reader = new InetWMAAsyncReader(playertest::ProgramNeedsWith(&engine));
        ASSERT_EQ(reader->OpenInetURL(Url("nginx", L"/sample-video1.wmv"), m_sink.Notify()),
                  L"");
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader, 40000);
        ASSERT_NE(final, nullptr);
        ASSERT_EQ(final->kind, kInetOpened) << final->text;
        EXPECT_EQ(reader->Start(QVRSoundOutput{}, 0.0), L"");
        EXPECT_EQ(reader->Stop(), L"");
        reader->Discard();
        ASSERT_FALSE(engine.volumes.empty());
        EXPECT_EQ(engine.volumes.back(), VolumeToDirectShow(0, c.played));
    }
}

TEST_F(InetReaderPeerTest, AServerDyingMidStreamIsToldInWords)
{
    // The server's worker dies 2 s into the transfer: the runtime reports it by status, with
    // no call of the player's to name.
    ReaderHolder reader;
    ASSERT_EQ(reader->OpenInetURL(Url("nginx_killed", L"/sample-video1.wmv"), m_sink.Notify()),
              L"");
    const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(final->kind, kInetOpened) << final->text;
    ASSERT_EQ(reader->Start(QVRSoundOutput{}, 0.0), L"");
    ASSERT_TRUE(m_sink.WaitKind(reader.reader, kInetError, 30000));
    const auto error = std::find_if(m_sink.items.begin(), m_sink.items.end(),
                                    [](const INET_STATUS_INFO& item) {
                                        return item.kind == kInetError;
                                    });
    ASSERT_NE(error, m_sink.items.end());
    EXPECT_EQ(error->text.rfind(L"The connection ended before all the data had arrived", 0), 0u)
        << error->text;
    EXPECT_NE(error->detail.find(HexCode(NS_E_NET_READ)), std::wstring::npos) << error->detail;
    EXPECT_EQ(error->text.find(L"0x"), std::wstring::npos) << error->text;
    EXPECT_EQ(error->text.find(L"Function"), std::wstring::npos) << error->text;
    EXPECT_EQ(reader->Stop(), L"");
}

TEST_F(InetReaderPeerTest, LiveStopClosesAndStartOpensAgain)
{
    ReaderHolder reader;
    ASSERT_EQ(reader->OpenInetURL(Url("live", L"/x.asf"), m_sink.Notify()), L"");
    const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(final->kind, kInetOpened) << final->text;
    EXPECT_FALSE(reader->HasDuration());
    EXPECT_EQ(reader->GetFileSize(), 0);
    ASSERT_EQ(reader->Start(QVRSoundOutput{}, 0.0), L"");
    EXPECT_TRUE(m_sink.WaitKind(reader.reader, kInetStatus, 10000));
    EXPECT_EQ(reader->Stop(), L"");
    EXPECT_EQ(reader->GetThreadState(), kInetThreadClosed);
    // Opened again on this thread; the sender restarts between the two.
    m_sink.items.clear();
    std::wstring error;
    // Refused until the sender listens again; each attempt is itself bounded.
    for (int attempt = 0; attempt < 40; ++attempt) {
        error = reader->Start(QVRSoundOutput{}, 0.0);
        if (error.empty()) {
            break;
        }
        Sleep(250);
    }
    ASSERT_EQ(error, L"");
    EXPECT_TRUE(m_sink.WaitKind(reader.reader, kInetStatus, 10000));
    EXPECT_TRUE(m_sink.Has(WMT_OPENED));
    EXPECT_EQ(reader->Stop(), L"");
}

TEST_F(InetReaderPeerTest, AStalledOpenEndsInterruptedByClose)
{
    // No answer to the request, and no answer to the start of the secure handshake.
    for (const auto& [peer, scheme] : {std::pair<const char*, const wchar_t*>{"nginx_stalled",
                                                                               L"http"},
                                       {"nginx_tls_stalled", L"https"}}) {
        SCOPED_TRACE(peer);
        ReaderHolder reader;
        m_sink.items.clear();
        ASSERT_EQ(reader->OpenInetURL(Url(peer, L"/sample-video1.wmv", L"", scheme),
                                      m_sink.Notify()),
                  L"");
        EXPECT_FALSE(m_sink.WaitKind(reader.reader, kInetOpened, 1000));
        EXPECT_TRUE(reader->IsThreadRunning());
        EXPECT_EQ(reader->Close(), L"");
        EXPECT_FALSE(reader->IsThreadRunning());
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 1000);
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->kind, kInetOpened);
        EXPECT_EQ(final->text, L"*");
    }
}

TEST_F(InetReaderPeerTest, ADiscardDuringAnOpenIsSafeAndTheNextOpenWorks)
{
    // At every point of an open: at once, while the runtime answers, while it stalls. The open
    // thread and the runtime hold the reader past the owner's discard; then it goes.
    for (const std::string peer : {"nginx", "nginx", "nginx", "nginx_stalled"}) {
        SCOPED_TRACE(peer);
        m_sink.items.clear();
        auto* reader = new InetWMAAsyncReader(ProgramReaderNeeds());
        ASSERT_EQ(reader->OpenInetURL(Url(peer, L"/sample-video1.wmv"), m_sink.Notify()), L"");
        if (peer == "nginx_stalled") {
            EXPECT_FALSE(m_sink.WaitKind(reader, kInetOpened, 500));
            EXPECT_TRUE(reader->IsThreadRunning());
        }
        reader->Discard();
    }
    // The runtime takes the next open as ever.
    ReaderHolder reader;
    m_sink.items.clear();
    ASSERT_EQ(reader->OpenInetURL(Url("nginx", L"/sample-video1.wmv"), m_sink.Notify()), L"");
    const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
    ASSERT_NE(final, nullptr);
    EXPECT_EQ(final->kind, kInetOpened) << final->text;
}

TEST_F(InetReaderPeerTest, ProxyKindsReachNginxThroughTinyproxy)
{
    struct ProxyCase {
        int type;
        const char* proxy;
        const wchar_t* user;
        const wchar_t* password;
        bool secure;  // https through the proxy's tunnel
        int kind;
        bool via;  // nginx saw tinyproxy's Via field
    };
    const ProxyCase cases[] = {
        {NetworkingSettings::kManual, "tinyproxy", L"", L"", false, kInetOpened, true},
        {NetworkingSettings::kDirect, "", L"", L"", false, kInetOpened, false},
        {NetworkingSettings::kManual, "tinyproxy_auth", L"gate", L"keeper", false, kInetOpened,
         true},
        {NetworkingSettings::kManual, "tinyproxy_auth", L"gate", L"wrong", false, kInetError,
         false},
        {NetworkingSettings::kManual, "tinyproxy", L"", L"", true, kInetOpened, false},
        {NetworkingSettings::kManual, "tinyproxy_auth", L"gate", L"keeper", true, kInetOpened,
         false},
        {NetworkingSettings::kManual, "tinyproxy_auth", L"gate", L"wrong", true, kInetError,
         false},
        {NetworkingSettings::kDirect, "", L"", L"", true, kInetOpened, false},
    };
    int round = 0;
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(round);
        SetProxy(c.type, c.proxy, c.user, c.password);
        const char* server = c.secure ? "nginx_tls" : "nginx";
        const std::string tunnel = "CONNECT 127.0.0.1:" + std::to_string(NetPeerPort(server)) + " ";
        const auto tunnels = [&] {
            const std::string log =
                *c.proxy != 0 ? TextOf(NetPeerDir() + "/" + c.proxy + ".log") : std::string();
            size_t count = 0;
            for (size_t at = log.find(tunnel); at != std::string::npos;
                 at = log.find(tunnel, at + 1)) {
                ++count;
            }
            return count;
        };
        const size_t tunnelsBefore = tunnels();
        // A path of its own per case finds its line in the log.
        const std::wstring path = L"/sample-video1.wmv?proxy=" + std::to_wstring(++round);
        ReaderHolder reader;
        m_sink.items.clear();
        ASSERT_EQ(reader->OpenInetURL(Url(server, path, L"", c.secure ? L"https" : L"http"),
                                      m_sink.Notify()),
                  L"");
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
        ASSERT_NE(final, nullptr);
        EXPECT_EQ(final->kind, c.kind) << final->text;
        // nginx writes a request's line when its answer ends: closing ends a download still
        // under way, and the line may follow a moment later on a loaded machine.
        reader->Close();
        const std::string request = "GET " + std::string(path.begin(), path.end());
        std::string log = TextOf(NetPeerDir() + "/nginx/access.log");
        for (int wait = 0; c.kind == kInetOpened && log.find(request) == std::string::npos &&
                           wait < 100;
             ++wait) {
            ::Sleep(100);
            log = TextOf(NetPeerDir() + "/nginx/access.log");
        }
        size_t at = log.find(request);
        bool seen = false;
        bool via = false;
        while (at != std::string::npos) {
            const size_t end = log.find('\n', at);
            const std::string line = log.substr(at, end - at);
            seen = true;
            via |= line.find("tinyproxy") != std::string::npos;
            at = log.find(request, at + 1);
        }
        EXPECT_EQ(seen, c.kind == kInetOpened);
        EXPECT_EQ(via, c.via);
        // Through the proxy, https asks it for a tunnel (and the proxy sees nothing else).
        EXPECT_EQ(tunnels() > tunnelsBefore, c.secure && *c.proxy != 0);
    }
    SetProxy(NetworkingSettings::kDirect, "", L"", L"");
    // Neither the proxy's user nor its password reached the trace.
    const std::wstring trace = RecentLogText().Text();
    EXPECT_EQ(trace.find(L"keeper"), std::wstring::npos);
    EXPECT_EQ(trace.find(L"gate"), std::wstring::npos);
}

TEST_F(InetReaderPeerTest, PasswordsNeverReachTheTrace)
{
    ReaderHolder reader;
    const std::wstring url = Url("nginx_auth", L"/sample-video1.wmv", L"ann:s3cret@");
    ASSERT_EQ(reader->OpenInetURL(url, m_sink.Notify()), L"");
    ASSERT_NE(m_sink.WaitFinal(reader.reader, 40000), nullptr);
    ReaderHolder wrong;
    ASSERT_EQ(wrong->OpenInetURL(Url("nginx_auth", L"/x.wmv", L"ann:s3cret-not@"),
                                 m_sink.Notify()),
              L"");
    const INET_STATUS_INFO* failed = m_sink.WaitFinal(wrong.reader, 40000);
    ASSERT_NE(failed, nullptr);
    const std::wstring trace = RecentLogText().Text();
    EXPECT_NE(trace.find(UrlCheck::MaskURLPassword(url)), std::wstring::npos);
    EXPECT_EQ(trace.find(L"s3cret"), std::wstring::npos);
}

TEST_F(InetReaderPeerTest, BadUrlsAreRefusedWithoutAThread)
{
    const struct {
        std::wstring url;
        const wchar_t* start;
    } cases[] = {
        {L"", L"The URL cannot be empty."},
        {L"ftp://127.0.0.1/x.wmv", L"The protocol \"ftp\""},
        {L"http://ann:s3cret@host:99999/x", L"The URL \"http://****@host"},
    };
    for (const auto& c : cases) {
        ReaderHolder reader;
        const std::wstring error = reader->OpenInetURL(c.url, m_sink.Notify());
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
        EXPECT_EQ(reader->GetThreadState(), kInetThreadClosed);
        EXPECT_FALSE(reader->IsThreadRunning());
    }
}

TEST_F(InetReaderPeerTest, LongUrlsEndInAnError)
{
    for (size_t length : {4000u, 70000u}) {
        std::wstring path = L"/";
        path.append(length, L'a');
        ReaderHolder reader;
        m_sink.items.clear();
        ASSERT_EQ(reader->OpenInetURL(Url("nginx", path), m_sink.Notify()), L"");
        const INET_STATUS_INFO* final = m_sink.WaitFinal(reader.reader, 40000);
        ASSERT_NE(final, nullptr) << length;
        EXPECT_EQ(final->kind, kInetError) << length;
        EXPECT_FALSE(final->text.empty());
    }
}

// The status line and the opening dialog say an error's own sentence, and for a text whose
// only words are the system's for its code, that the open failed: never "Invalid parameter.".
// A file the server does not have is the server's, not "on the disk" as the runtime's words
// for the code say.
TEST(InetReaderStatus, AnErrorSaysItsSentenceOrThatTheOpenFailed)
{
    const std::wstring failed = LoadResText(IDS_INET_OPEN_FAILED);
    ASSERT_FALSE(failed.empty());
    std::wstring system = GetSystemErrorText(static_cast<DWORD>(E_INVALIDARG));
    while (!system.empty() && iswspace(system.back())) {
        system.pop_back();
    }
    const struct {
        std::wstring text;
        HRESULT result;
        std::wstring said;
    } cases[] = {
        {L"The server did not answer in time.\r\n\r\nSystem error code: 0xC00D0013\r\n"
         L"Function: OnStatus (WMT_ERROR)\r\nLine 9 in r.cpp",
         NS_E_TIMEOUT, L"The server did not answer in time."},
        {system + L"\r\n\r\nSystem error code: 0x80070057\r\nFunction: Open ()\r\nLine 4 in "
                  L"r.cpp",
         E_INVALIDARG, failed},
        {L"SysErr.0xC00D9999\r\n\r\nSystem error code: 0xC00D9999", E_FAIL, failed},
        {L"", E_FAIL, failed},
        {L"The file was not found on the server or on the disk.\r\n\r\nSystem error code: "
         L"0xC00D001A\r\nFunction: IWMReader::Open(http://127.0.0.1/missing.wmv)",
         NS_E_FILE_NOT_FOUND, L"The server has no file at this address."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InetWMAAsyncReader::ErrorSentence(c.text, c.result), c.said);
    }
}

TEST(InetReaderStatus, StatusNamesFollowTheRuntimesNumbers)
{
    const struct {
        int value;
        const wchar_t* name;
    } cases[] = {
        {0, L"WMT_ERROR"},           {1, L"WMT_OPENED"},        {4, L"WMT_EOF"},
        {6, L"WMT_END_OF_STREAMING"}, {11, L"WMT_STARTED"},      {12, L"WMT_STOPPED"},
        {13, L"WMT_CLOSED"},         {20, L"WMT_NEW_METADATA"}, {26, L"WMT_NO_RIGHTS_EX"},
        {51, L"WMT_CONTENT_ENABLER"}, {52, L"52"},              {1000, L"1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InetWMAAsyncReader::StatusName(static_cast<WMT_STATUS>(c.value)), c.name);
    }
}

}  // namespace
