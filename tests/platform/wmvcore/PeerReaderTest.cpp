// The network reader against real servers on 127.0.0.1 (started by scripts/net-peers.sh as a
// test fixture): nginx with and without ranges, slow, with Basic authentication, dying and
// stalled; Python's HTTP/1.0 server; ffmpeg sending live; tinyproxy with and without
// authentication, seen through the Via field of nginx's access log, or named by the system's
// proxy list. The same over TLS: nginx
// with a certificate of the peers' test authority (trusted in this prefix for each test),
// slow, with Basic authentication, redirecting between the schemes, with certificates that do
// not verify (another name, expired, self-signed, from an authority nobody trusts), naming
// 127.0.0.1 in one place only (the IP entry of the alternative names, or the common name beside
// a DNS entry) or another address, stalling in the handshake, and reached through tinyproxy's
// tunnel.
#include "tests/platform/wmvcore/ReaderCallbackRecorder.h"
#include "tests/support/NetPeers.h"
#include "tests/support/TestAuthority.h"
#include "tests/support/TestEnv.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <winsock2.h>
#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace orvane::test {
namespace {

constexpr HRESULT kTimeout = static_cast<HRESULT>(0xC00D0013);  // NS_E_TIMEOUT
// The system's Internet error codes for a connection that is not secure, as HRESULTs.
constexpr HRESULT kCertificateDate = static_cast<HRESULT>(0x80072F05);       // 12037
constexpr HRESULT kCertificateName = static_cast<HRESULT>(0x80072F06);       // 12038
constexpr HRESULT kSecureToPlain = static_cast<HRESULT>(0x80072F08);         // 12040
constexpr HRESULT kCertificateAuthority = static_cast<HRESULT>(0x80072F0D);  // 12045
constexpr HRESULT kCertificateInvalid = static_cast<HRESULT>(0x80072F89);    // 12169

std::string TextOf(const std::string& path)
{
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return text;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(f);
    return text;
}

std::wstring Url(const std::string& peer, const std::string& path,
                 const std::wstring& userInfo = L"", const std::wstring& scheme = L"http",
                 const std::wstring& host = L"127.0.0.1")
{
    return scheme + L"://" + userInfo + host + L":" + std::to_wstring(NetPeerPort(peer)) +
           std::wstring(path.begin(), path.end());
}

// nginx's access log lines ("<request> <status> <bytes> via=... range=... port=...") naming a
// path (and, when given, served by a peer's port).
std::vector<std::string> LogLines(const std::string& instance, const std::string& path,
                                  const std::string& peer = "")
{
    const std::string port = peer.empty() ? "" : " port=" + std::to_string(NetPeerPort(peer));
    std::vector<std::string> lines;
    for (const std::string& line : Lines(TextOf(NetPeerDir() + "/" + instance + "/access.log"))) {
        if (line.find(" " + path + " ") != std::string::npos &&
            (port.empty() || line.find(port) != std::string::npos)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Requests for a tunnel in a tinyproxy's log ("... Request (file descriptor N): CONNECT
// host:port HTTP/1.1").
size_t TunnelsTo(const std::string& proxy, const std::string& peer)
{
    const std::string wanted = "CONNECT 127.0.0.1:" + std::to_string(NetPeerPort(peer)) + " ";
    size_t count = 0;
    for (const std::string& line : Lines(TextOf(NetPeerDir() + "/" + proxy + ".log"))) {
        count += line.find(wanted) != std::string::npos ? 1 : 0;
    }
    return count;
}

class PeerReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(NetPeerDir().empty()) << "ORVANE_NET_PEERS names the peers' directory";
        trust_ = std::make_unique<TrustedTestAuthority>(NetPeerDir() + "/tls/ca.der");
        ASSERT_TRUE(trust_->Trusted());
        ASSERT_EQ(Runtime().createReader(nullptr, 0, &reader_), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderAdvanced2,
                                          reinterpret_cast<void**>(&advanced_)), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderNetworkConfig2,
                                          reinterpret_cast<void**>(&network_)), S_OK);
        // The prefix's own system proxy must not decide these cases.
        ASSERT_EQ(network_->SetProxySettings(L"http", WMT_PROXY_SETTING_NONE), S_OK);
    }
    void TearDown() override
    {
        if (reader_ != nullptr) {
            reader_->Close();
            callback_.WaitFor(WMT_CLOSED, 10000);
            network_->Release();
            advanced_->Release();
            reader_->Release();
        }
        for (int i = 0; i < 500 && callback_.References() != 0; ++i) {
            Sleep(10);
        }
        EXPECT_EQ(callback_.ProtocolFaults(), 0);
        EXPECT_EQ(callback_.References(), 0u);
    }

    // clockStep 0 with userClock: the test holds the clock at 0.
    HRESULT Open(const std::wstring& url, QWORD clockStep, bool userClock = false)
    {
        callback_.Drive(reader_, clockStep);
        EXPECT_EQ(reader_->Open(url.c_str(), &callback_, nullptr), S_OK);
        EXPECT_TRUE(callback_.WaitFor(WMT_OPENED, 40000));
        const HRESULT hr = callback_.ResultOf(WMT_OPENED);
        if (SUCCEEDED(hr)) {
            numbers_ = StreamNumbers(reader_);
            for (WORD n : numbers_) {
                EXPECT_EQ(advanced_->SetReceiveStreamSamples(n, TRUE), S_OK);
            }
            EXPECT_EQ(advanced_->SetUserProvidedClock(clockStep != 0 || userClock), S_OK);
        }
        return hr;
    }
    // Plays from start to the end under a user clock running ahead.
    std::vector<SampleRow> PlayToEnd(const std::wstring& url, QWORD start = 0)
    {
        if (FAILED(Open(url, 1000000000))) {
            ADD_FAILURE() << "open failed: " << std::hex << callback_.ResultOf(WMT_OPENED);
            return {};
        }
        EXPECT_EQ(reader_->Start(start, 0, 1.0f, nullptr), S_OK);
        EXPECT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 90000));
        std::vector<SampleRow> samples = callback_.Samples();
        std::stable_sort(samples.begin(), samples.end());
        return samples;
    }
    std::vector<SampleRow> Expected(const wchar_t* fixture)
    {
        std::vector<SampleRow> rows = ExpectedSamples(fixture, numbers_);
        std::stable_sort(rows.begin(), rows.end());
        return rows;
    }
    size_t CountOf(WMT_STATUS status) const
    {
        const std::vector<WMT_STATUS> all = callback_.Statuses();
        return static_cast<size_t>(std::count(all.begin(), all.end(), status));
    }
    void UseProxy(const std::string& peer)
    {
        ASSERT_EQ(network_->SetProxySettings(L"http", WMT_PROXY_SETTING_MANUAL), S_OK);
        ASSERT_EQ(network_->SetProxyHostName(L"http", L"127.0.0.1"), S_OK);
        ASSERT_EQ(network_->SetProxyPort(L"http", NetPeerPort(peer)), S_OK);
    }
    // Each stream starts with a key frame at or before `start` and ends where the file does.
    void ExpectPlayedFrom(QWORD start, const wchar_t* fixture)
    {
        const std::vector<SampleRow> delivered = callback_.Samples();
        const std::vector<SampleRow> expected = Expected(fixture);
        for (WORD n : numbers_) {
            auto mine = [n](const SampleRow& r) { return r.stream == n; };
            const auto first = std::find_if(delivered.begin(), delivered.end(), mine);
            ASSERT_NE(first, delivered.end()) << "stream " << n;
            EXPECT_TRUE(first->key) << "stream " << n;
            EXPECT_LE(first->ms, start / 10000) << "stream " << n;
            const auto last = std::find_if(delivered.rbegin(), delivered.rend(), mine);
            const auto end = std::find_if(expected.rbegin(), expected.rend(), mine);
            EXPECT_EQ(last->ms, end->ms) << "stream " << n;
        }
    }

    std::unique_ptr<TrustedTestAuthority> trust_;
    IWMReader* reader_ = nullptr;
    IWMReaderAdvanced2* advanced_ = nullptr;
    IWMReaderNetworkConfig2* network_ = nullptr;
    ReaderCallbackRecorder callback_;
    std::vector<WORD> numbers_;
};

struct PlainCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
    const char* path;
    const wchar_t* protocol;  // the reader's name for what it spoke
    const wchar_t* host = L"127.0.0.1";
};

class PeerPlays : public PeerReaderTest, public testing::WithParamInterface<PlainCase> {};

TEST_P(PeerPlays, TheFileSamplesArrive)
{
    const std::vector<SampleRow> samples =
        PlayToEnd(Url(GetParam().peer, GetParam().path, L"", GetParam().scheme,
                      GetParam().host));
    EXPECT_EQ(samples, Expected(L"sample.wmv"));
    WMT_PLAY_MODE mode = WMT_PLAY_MODE_AUTOSELECT;
    EXPECT_EQ(advanced_->GetPlayMode(&mode), S_OK);
    EXPECT_EQ(mode, WMT_PLAY_MODE_DOWNLOAD);
    WCHAR protocol[16] = {};
    DWORD length = 16;
    EXPECT_EQ(advanced_->GetProtocolName(protocol, &length), S_OK);
    EXPECT_STREQ(protocol, GetParam().protocol);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerPlays,
    testing::Values(PlainCase{"Nginx", "nginx", L"http", "/sample.wmv", L"http"},
                    PlainCase{"NginxByMms", "nginx", L"mms", "/sample.wmv", L"http"},
                    PlainCase{"PythonHttp10", "python", L"http", "/sample.wmv", L"http"},
                    PlainCase{"NginxTls", "nginx_tls", L"https", "/sample.wmv", L"https"},
                    PlainCase{"RedirectedToTls", "nginx", L"http", "/to-tls/sample.wmv",
                              L"https"},
                    // 127.0.0.1 named only by the alternative names' IP entry.
                    PlainCase{"TlsAddressInAltNames", "nginx_tls_ipaltname", L"https",
                              "/sample.wmv", L"https"},
                    PlainCase{"TlsHostInAltNames", "nginx_tls_ipaltname", L"https",
                              "/sample.wmv", L"https", L"localhost"},
                    PlainCase{"TlsHostBesideAddressInCommonName", "nginx_tls_cnonly", L"https",
                              "/sample.wmv", L"https", L"localhost"},
                    // The authority's ECDSA signature has an r or s shorter than 32 bytes.
                    PlainCase{"TlsShortSignatureNumber", "nginx_tls_shortsig", L"https",
                              "/sample.wmv", L"https"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlowCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
};

class PeerSeeks : public PeerReaderTest, public testing::WithParamInterface<SlowCase> {};

TEST_P(PeerSeeks, SeekingOnASlowServerAsksForARange)
{
    const QWORD start = 170000000;  // 17 s of 20: the slow server has sent far less by now
    PlayToEnd(Url(GetParam().peer, "/sample.wmv", L"", GetParam().scheme), start);
    ExpectPlayedFrom(start, L"sample.wmv");
    bool ranged = false;
    for (const std::string& line : LogLines("nginx", "/sample.wmv", GetParam().peer)) {
        ranged = ranged || line.find(" 206 ") != std::string::npos;
    }
    EXPECT_TRUE(ranged) << "no 206 answer in nginx's log";
}

INSTANTIATE_TEST_SUITE_P(Peers, PeerSeeks,
                         testing::Values(SlowCase{"Plain", "nginx_slow", L"http"},
                                         SlowCase{"Tls", "nginx_tls_slow", L"https"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeerReaderTest, SeekingWhereRangesAreRefusedReadsOn)
{
    const QWORD start = 150000000;
    PlayToEnd(Url("nginx_noranges", "/sample.wmv"), start);
    ExpectPlayedFrom(start, L"sample.wmv");
}

struct DurationCase {
    const char* name;
    const char* peer;
    const wchar_t* scheme;
    const char* path;
    double low;  // seconds
    double high;
};

class PeerDurations : public PeerReaderTest, public testing::WithParamInterface<DurationCase> {};

// The header's play duration of the 40-s lecture made 2^63 - 1: where the server grants ranges
// the last packets tell where the data ends, and the "Duration" attribute says so; where it
// grants none the header's figure stands. The intact lecture keeps its own.
TEST_P(PeerDurations, AnAbsurdDurationGivesWayToWhereTheDataEnds)
{
    const DurationCase& c = GetParam();
    ASSERT_EQ(Open(Url(c.peer, c.path, L"", c.scheme), 0), S_OK);
    const QWORD duration = DurationAttribute(reader_);
    EXPECT_GE(duration / 1e7, c.low);
    EXPECT_LE(duration / 1e7, c.high);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerDurations,
    testing::Values(
        DurationCase{"Plain", "nginx", L"http", "/damaged-duration-max.wmv", 39.7, 40.3},
        DurationCase{"Tls", "nginx_tls", L"https", "/damaged-duration-max.wmv", 39.7, 40.3},
        DurationCase{"NoRanges", "nginx_noranges", L"http", "/damaged-duration-max.wmv", 9e11,
                     1e12},
        DurationCase{"Intact", "nginx", L"http", "/screen-recording.wmv", 39.7, 40.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeerReaderTest, ASlowServerMakesDeliveryBuffer)
{
    ASSERT_EQ(Open(Url("nginx_slow", "/sample.wmv"), 1000000000), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_BUFFERING_START, 30000));
    DWORD percent = 100;
    QWORD remaining = 0;
    ASSERT_EQ(advanced_->GetBufferProgress(&percent, &remaining), S_OK);
    EXPECT_LT(percent, 100u);
    ASSERT_TRUE(callback_.WaitFor(WMT_BUFFERING_STOP, 30000));
}

struct FailCase {
    const char* name;
    const char* peer;
    const char* path;
    const wchar_t* userInfo;
    HRESULT opened;
    const wchar_t* scheme = L"http";
};

class PeerFails : public PeerReaderTest, public testing::WithParamInterface<FailCase> {};

TEST_P(PeerFails, OpenEndsInTheRuntimesCode)
{
    const FailCase& c = GetParam();
    // A query of its own, so that nginx's log line is this case's.
    const std::string path = std::string(c.path) + "?case=" + c.name;
    EXPECT_EQ(Open(Url(c.peer, path, c.userInfo, c.scheme), 0), c.opened);
    if (c.opened == kCertificateName || c.opened == kCertificateDate ||
        c.opened == kCertificateAuthority) {
        // The certificate ended it before anything was asked of the server.
        EXPECT_TRUE(LogLines("nginx", path, c.peer).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerFails,
    testing::Values(FailCase{"Missing", "nginx", "/missing.wmv", L"", NS_E_FILE_NOT_FOUND},
                    FailCase{"NotAsf", "nginx", "/not-asf.wmv", L"", NS_E_INVALID_INPUT_FORMAT},
                    FailCase{"AuthRight", "nginx_auth", "/sample.wmv", L"ann:s3cret@", S_OK},
                    FailCase{"AuthWrong", "nginx_auth", "/sample.wmv", L"ann:nope@",
                             NS_E_SERVER_ACCESSDENIED},
                    FailCase{"AuthNone", "nginx_auth", "/sample.wmv", L"",
                             NS_E_SERVER_ACCESSDENIED},
                    FailCase{"Stalled", "nginx_stalled", "/sample.wmv", L"", kTimeout},
                    FailCase{"TlsMissing", "nginx_tls", "/missing.wmv", L"",
                             NS_E_FILE_NOT_FOUND, L"https"},
                    FailCase{"TlsAuthRight", "nginx_tls_auth", "/sample.wmv", L"ann:s3cret@",
                             S_OK, L"https"},
                    FailCase{"TlsAuthWrong", "nginx_tls_auth", "/sample.wmv", L"ann:nope@",
                             NS_E_SERVER_ACCESSDENIED, L"https"},
                    FailCase{"TlsAuthNone", "nginx_tls_auth", "/sample.wmv", L"",
                             NS_E_SERVER_ACCESSDENIED, L"https"},
                    FailCase{"TlsWrongName", "nginx_tls_wrongname", "/sample.wmv", L"",
                             kCertificateName, L"https"},
                    FailCase{"TlsExpired", "nginx_tls_expired", "/sample.wmv", L"",
                             kCertificateDate, L"https"},
                    // The address in the common name does not count beside a DNS entry.
                    FailCase{"TlsAddressOnlyInCommonName", "nginx_tls_cnonly", "/sample.wmv",
                             L"", kCertificateName, L"https"},
                    FailCase{"TlsOtherAddress", "nginx_tls_otheraddress", "/sample.wmv", L"",
                             kCertificateName, L"https"},
                    FailCase{"TlsSelfSigned", "nginx_tls_selfsigned", "/sample.wmv", L"",
                             kCertificateAuthority, L"https"},
                    FailCase{"TlsUnknownAuthority", "nginx_tls_unknownca", "/sample.wmv", L"",
                             kCertificateAuthority, L"https"},
                    // Issued in the trusted authority's name, signed by another key.
                    FailCase{"TlsForgedSignature", "nginx_tls_forged", "/sample.wmv", L"",
                             kCertificateInvalid, L"https"},
                    FailCase{"TlsToPlainRedirect", "nginx_tls", "/to-plain/sample.wmv", L"",
                             kSecureToPlain, L"https"},
                    FailCase{"TlsStalledHandshake", "nginx_tls_stalled", "/sample.wmv", L"",
                             kTimeout, L"https"},
                    FailCase{"PlainToTlsPort", "nginx_tls", "/sample.wmv", L"",
                             NS_E_NETWORK_RESOURCE_FAILURE},
                    FailCase{"TlsToPlainPort", "nginx", "/sample.wmv", L"",
                             static_cast<HRESULT>(0x80072F7D), L"https"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeerReaderTest, CloseEndsAStalledHandshakeAtOnce)
{
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(Url("nginx_tls_stalled", "/sample.wmv", L"", L"https").c_str(),
                            &callback_, nullptr),
              S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CONNECTING));
    Sleep(1500);  // connected, ClientHello sent, no answer
    const DWORD began = GetTickCount();
    ASSERT_EQ(reader_->Close(), S_OK);
    EXPECT_TRUE(callback_.WaitFor(WMT_CLOSED, 5000));
    EXPECT_LT(GetTickCount() - began, 2000u);
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), E_ABORT);
}

TEST_F(PeerReaderTest, AServerDyingMidStreamIsAReaderError)
{
    ASSERT_EQ(Open(Url("nginx_killed", "/sample-video1.wmv"), 1000000000), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_ERROR, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_ERROR), NS_E_NET_READ);
    EXPECT_EQ(CountOf(WMT_EOF), 0u);
}

TEST_F(PeerReaderTest, LiveStreamHasNoDurationAndRestartsWhereItStands)
{
    ASSERT_EQ(Open(Url("live", "/x.asf"), 0), S_OK);
    WMT_PLAY_MODE mode = WMT_PLAY_MODE_AUTOSELECT;
    EXPECT_EQ(advanced_->GetPlayMode(&mode), S_OK);
    EXPECT_EQ(mode, WMT_PLAY_MODE_STREAMING);
    EXPECT_EQ(DurationAttribute(reader_), 0u);
    // Real time: samples come as they are sent.
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    for (int i = 0; i < 300 && callback_.Samples().size() < 40; ++i) {
        Sleep(50);
    }
    EXPECT_GE(callback_.Samples().size(), 40u);
    ASSERT_EQ(reader_->Stop(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STOPPED, 10000));
    const size_t before = callback_.Samples().size();
    const QWORD lastTime = callback_.Samples().back().ms;
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    for (int i = 0; i < 300 && callback_.Samples().size() < before + 20; ++i) {
        Sleep(50);
    }
    const std::vector<SampleRow> after = callback_.Samples();
    ASSERT_GE(after.size(), before + 20);
    // Time runs on: the broadcast did not start over.
    EXPECT_GE(after.back().ms, lastTime);
}

TEST_F(PeerReaderTest, HalfSpeedLiveStillDelivers)
{
    ASSERT_EQ(Open(Url("live_half", "/x.asf"), 0), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    for (int i = 0; i < 400 && callback_.Samples().size() < 20; ++i) {
        Sleep(50);
    }
    EXPECT_GE(callback_.Samples().size(), 20u);
}

TEST_F(PeerReaderTest, LiveFasterThanRealTimeIsHeldToAWindow)
{
    ASSERT_EQ(Open(Url("live_fast", "/x.asf"), 0, true), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STARTED));
    // The user clock stays at 0: delivery waits, the sender is held back by TCP.
    QWORD bytes = 0;
    QWORD last = UINT64_MAX;
    for (int i = 0; i < 100 && bytes != last; ++i) {
        last = bytes;
        Sleep(300);
        DWORD percent = 0;
        QWORD remaining = 0;
        ASSERT_EQ(advanced_->GetDownloadProgress(&percent, &bytes, &remaining), S_OK);
    }
    EXPECT_EQ(bytes, last) << "received bytes never settled";
    EXPECT_LE(bytes, 5u << 20);
    EXPECT_EQ(CountOf(WMT_ERROR), 0u);
}

struct ProxyCase {
    const char* name;
    const char* proxy;
    const wchar_t* user;  // the credential callback's answer ("" offers none)
    HRESULT opened;
    bool secure = false;
};

class PeerProxy : public PeerReaderTest, public testing::WithParamInterface<ProxyCase> {};

TEST_P(PeerProxy, RequestsPassTheProxy)
{
    const ProxyCase& c = GetParam();
    if (*c.user != 0) {
        callback_.AnswerCredentials(c.user, L"keeper");
    }
    UseProxy(c.proxy);
    const char* server = c.secure ? "nginx_tls" : "nginx";
    const size_t tunnels = TunnelsTo(c.proxy, server);
    // A path of its own, so that nginx's log line is this case's.
    const std::string path = std::string("/one-video.wmv?case=") + c.name;
    EXPECT_EQ(Open(Url(server, path, L"", c.secure ? L"https" : L"http"), 0), c.opened);
    const std::vector<std::string> lines = LogLines("nginx", path, server);
    if (FAILED(c.opened)) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_FALSE(lines.empty());
    if (c.secure) {
        // The proxy saw a tunnel, not the request, which went through it encrypted.
        EXPECT_GT(TunnelsTo(c.proxy, server), tunnels);
        EXPECT_NE(lines.back().find("via=\"-\""), std::string::npos) << lines.back();
    } else {
        EXPECT_NE(lines.back().find("via=\"1.1 tinyproxy"), std::string::npos) << lines.back();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerProxy,
    testing::Values(ProxyCase{"Plain", "tinyproxy", L"", S_OK},
                    ProxyCase{"AuthRight", "tinyproxy_auth", L"gate", S_OK},
                    ProxyCase{"AuthWrong", "tinyproxy_auth", L"intruder",
                              NS_E_PROXY_ACCESSDENIED},
                    ProxyCase{"AuthNone", "tinyproxy_auth", L"", NS_E_PROXY_ACCESSDENIED},
                    ProxyCase{"TlsPlain", "tinyproxy", L"", S_OK, true},
                    ProxyCase{"TlsAuthRight", "tinyproxy_auth", L"gate", S_OK, true},
                    ProxyCase{"TlsAuthWrong", "tinyproxy_auth", L"intruder",
                              NS_E_PROXY_ACCESSDENIED, true},
                    ProxyCase{"TlsAuthNone", "tinyproxy_auth", L"", NS_E_PROXY_ACCESSDENIED,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// The Networking settings' "browser" kind: the system's proxy list, whose https entry carries
// an https address (the http one, unusable here, is not taken).
TEST_F(PeerReaderTest, TheSystemsHttpsProxyCarriesHttps)
{
    SystemProxy system(1,
                       L"http=127.0.0.1:9;https=127.0.0.1:" +
                           std::to_wstring(NetPeerPort("tinyproxy")),
                       L"");
    ASSERT_EQ(network_->SetProxySettings(L"http", WMT_PROXY_SETTING_BROWSER), S_OK);
    const size_t tunnels = TunnelsTo("tinyproxy", "nginx_tls");
    EXPECT_EQ(Open(Url("nginx_tls", "/one-video.wmv?case=system", L"", L"https"), 0), S_OK);
    EXPECT_GT(TunnelsTo("tinyproxy", "nginx_tls"), tunnels);
}

}  // namespace
}  // namespace orvane::test
