// Network reading beyond a plain download: chunked and close-delimited bodies, live broadcasts
// (read to the connection's end, memory held to a window), seeking by range requests, Basic
// authentication through the application's credential callback, proxies (manual, the
// system's settings, none), the schemes, bounded and abortable waits, buffering statuses and
// the play mode reported once opened.
#include "tests/support/LoopbackHttpServer.h"
#include "tests/platform/wmvcore/ReaderCallbackRecorder.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"
#include "tests/support/TestEnv.h"

#include <winsock2.h>
#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace orvane::test {
namespace {

// The cast is needed because 0xC00D0013 does not fit a signed 32-bit HRESULT and would otherwise
// be a narrowing initializer. Both waits with a limit, for the answer and for more of the body,
// are expected to end in this code.
constexpr HRESULT kTimeout = static_cast<HRESULT>(0xC00D0013);  // NS_E_TIMEOUT

std::vector<char> FileBytes(const wchar_t* name)
{
    const std::string text = ReadMediaText(name);
    return std::vector<char>(text.begin(), text.end());
}

// Goes through memcpy because the fields of the file need not be aligned. The bytes are taken in
// host order, which on Windows matches the little-endian fields. Nothing is bounds-checked: the
// caller must have at + 8 bytes.
uint64_t U64At(const std::vector<char>& b, size_t at)
{
    uint64_t v = 0;
    std::memcpy(&v, b.data() + at, sizeof(v));
    return v;
}

void PutU64(std::vector<char>* b, size_t at, uint64_t v) { std::memcpy(b->data() + at, &v, 8); }

// Returns b.size() when the GUID does not occur, so the caller must compare the result with a
// limit. The cast in the predicate matters: where char is signed, the byte 0xA1 would compare as
// -95 against 161 and never match.
size_t Find(const std::vector<char>& b, const unsigned char (&guid)[16], size_t from)
{
    const auto it = std::search(b.begin() + static_cast<std::ptrdiff_t>(from), b.end(),
                                std::begin(guid), std::end(guid),
                                [](char x, unsigned char y) { return uint8_t(x) == y; });
    return static_cast<size_t>(it - b.begin());
}

// A file rewritten as a live broadcast sends it: broadcast flag, no packet count and no
// durations, a data object of its bare 50-byte head; the packets, `repeats` times, and no
// index.
std::vector<char> AsLiveBroadcast(const std::vector<char>& file, int repeats)
{
    static const unsigned char kFileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9,
                                                      0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0,
                                                      0x0C, 0x20, 0x53, 0x65};
    std::vector<char> out = file;
    // An ASF object starts with a 16-byte GUID followed by its 64-bit size, so offset 16 gives the
    // header object's size. The data object begins directly behind it, which makes headerSize its
    // start as well.
    const size_t headerSize = static_cast<size_t>(U64At(file, 16));
    // The search begins at 30 to skip the fixed part of the header object: GUID 16, size 8, object
    // count 4, reserved 2.
    const size_t props = Find(out, kFileProperties, 30);
    // A hit at or past headerSize would be packet bytes or the end of the buffer, not the header's
    // own object. EXPECT is used because ASSERT cannot return from a function that has a value.
    EXPECT_LT(props, headerSize);
    // Offsets count from the object's GUID: GUID 16, size 8, file id 16, file size 8 and creation
    // date 8 come to 56, where the packet count starts.
    PutU64(&out, props + 56, 0);  // packets
    PutU64(&out, props + 64, 0);  // play duration
    PutU64(&out, props + 72, 0);  // send duration
    // The whole flags field is replaced, so a seekable bit set in the source file is cleared too.
    uint32_t flags = 1;           // broadcast, not seekable
    std::memcpy(out.data() + props + 88, &flags, 4);
    const uint64_t dataSize = U64At(file, headerSize + 16);
    // The 50 bytes are GUID 16, size 8, file id 16, packet count 8 and reserved 2. The count, at
    // offset 40, is zeroed next, so neither object tells the reader where the packets end.
    PutU64(&out, headerSize + 16, 50);
    PutU64(&out, headerSize + 40, 0);
    // The range stops at the data object's declared end, which is what leaves out an index stored
    // behind it.
    const std::vector<char> packets(file.begin() + static_cast<std::ptrdiff_t>(headerSize + 50),
                                    file.begin() + static_cast<std::ptrdiff_t>(headerSize + dataSize));
    // Cut back to the bare head first, so that the result is headerSize + 50 + repeats * (dataSize
    // - 50) bytes long.
    out.resize(headerSize + 50);
    for (int i = 0; i < repeats; ++i) {
        out.insert(out.end(), packets.begin(), packets.end());
    }
    return out;
}

// userInfo must bring its own trailing '@', and path its leading '/'. The path is widened one char
// at a time, so it has to be ASCII.
std::wstring UrlOf(const LoopbackHttpServer& server, const std::string& path,
                   const std::wstring& scheme = L"http", const std::wstring& userInfo = L"")
{
    return scheme + L"://" + userInfo + L"127.0.0.1:" + std::to_wstring(server.Port()) +
           std::wstring(path.begin(), path.end());
}

// Fixture around one reader and the recorder that receives its callbacks. Tests that open a source
// call Drive first, then open, switch to the user clock and start. A test that succeeds in opening
// closes the reader itself; TearDown only releases it.
class NetworkReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Runtime().createReader(nullptr, 0, &reader_), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderAdvanced2,
                                          reinterpret_cast<void**>(&advanced_)), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderNetworkConfig2,
                                          reinterpret_cast<void**>(&network_)), S_OK);
    }
    void TearDown() override
    {
        network_->Release();
        advanced_->Release();
        reader_->Release();
        // The reader may let go of the callback a little after its own release, so this polls for
        // up to 5 s (500 times 10 ms). callback_ is a plain member and dies with the fixture, so a
        // reference still held then would dangle.
        for (int i = 0; i < 500 && callback_.References() != 0; ++i) {
            Sleep(10);
        }
        EXPECT_EQ(callback_.ProtocolFaults(), 0);
        EXPECT_EQ(callback_.References(), 0u);
    }

    // Opens; true when the open succeeded. Stream samples of every stream are asked for.
    bool Open(const std::wstring& url)
    {
        // S_OK only means that the open was accepted. Its outcome arrives later as the result
        // carried by WMT_OPENED, which is why a failed open is read from the callback.
        EXPECT_EQ(reader_->Open(url.c_str(), &callback_, nullptr), S_OK);
        EXPECT_TRUE(callback_.WaitFor(WMT_OPENED, 30000));
        if (FAILED(callback_.ResultOf(WMT_OPENED))) {
            return false;
        }
        // Expected uses these numbers to pick its rows, so it gives useful results only after a
        // successful open. They also have to be known before samples can be asked for per stream.
        numbers_ = StreamNumbers(reader_);
        for (WORD n : numbers_) {
            EXPECT_EQ(advanced_->SetReceiveStreamSamples(n, TRUE), S_OK);
        }
        return true;
    }
    void Close()
    {
        EXPECT_EQ(reader_->Close(), S_OK);
        EXPECT_TRUE(callback_.WaitFor(WMT_CLOSED, 10000));
    }
    // Opens and plays to the end under a user clock that runs ahead; the samples, sorted.
    std::vector<SampleRow> PlayToEnd(const std::wstring& url)
    {
        callback_.Drive(reader_, 1000000000);
        if (!Open(url)) {
            // A failure is recorded and an empty list returned, since ASSERT cannot be used in a
            // function with a return value.
            ADD_FAILURE() << "open failed: " << std::hex << callback_.ResultOf(WMT_OPENED);
            return {};
        }
        EXPECT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
        EXPECT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
        EXPECT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 60000));
        std::vector<SampleRow> samples = callback_.Samples();
        // Streams may interleave differently from run to run. Expected sorts the same way, so that
        // whole lists can be compared.
        std::stable_sort(samples.begin(), samples.end());
        return samples;
    }
    // The rows are repeated with their times unchanged: with repeats = 2 each sample is listed
    // twice, just as AsLiveBroadcast repeats packets without rewriting their time stamps.
    std::vector<SampleRow> Expected(const wchar_t* fixture, int repeats = 1)
    {
        std::vector<SampleRow> one = ExpectedSamples(fixture, numbers_);
        std::vector<SampleRow> all;
        for (int i = 0; i < repeats; ++i) {
            all.insert(all.end(), one.begin(), one.end());
        }
        std::stable_sort(all.begin(), all.end());
        return all;
    }
    WMT_PLAY_MODE PlayMode()
    {
        // Starts from a mode that no test expects, so a call that left it untouched would be
        // noticed.
        WMT_PLAY_MODE mode = WMT_PLAY_MODE_AUTOSELECT;
        EXPECT_EQ(advanced_->GetPlayMode(&mode), S_OK);
        return mode;
    }
    // Counts a snapshot of the statuses so far. Tests therefore wait for a closing status such as
    // the end of streaming before they compare counts.
    size_t CountOf(WMT_STATUS status) const
    {
        const std::vector<WMT_STATUS> all = callback_.Statuses();
        return static_cast<size_t>(std::count(all.begin(), all.end(), status));
    }

    // These three pointers each own a reference that TearDown releases. A test that replaces the
    // reader must replace all three, or the other two would still speak for the old one.
    IWMReader* reader_ = nullptr;
    IWMReaderAdvanced2* advanced_ = nullptr;
    IWMReaderNetworkConfig2* network_ = nullptr;
    ReaderCallbackRecorder callback_;
    // Filled by Open on success and empty until then.
    std::vector<WORD> numbers_;
};

// ---- bodies ------------------------------------------------------------------------------

struct BodyCase {
    const char* name;
    bool chunked;
    // The end of the body is then marked only by the connection closing. With neither flag set the
    // answer states its length; no case sets both.
    bool noLength;
};

class NetworkBody : public NetworkReaderTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(NetworkBody, GivesTheFileSamplesAndReadsAsADownload)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    if (GetParam().chunked) {
        server.SendChunked();
    }
    if (GetParam().noLength) {
        server.SendWithoutLength();
    }
    // Stored before the comparison because the open inside fills numbers_, which Expected reads.
    // As two arguments of one macro, the calls would have no fixed order.
    const std::vector<SampleRow> actual = PlayToEnd(UrlOf(server, "/sample.wmv"));
    EXPECT_EQ(actual, Expected(L"sample.wmv"));
    EXPECT_EQ(PlayMode(), WMT_PLAY_MODE_DOWNLOAD);
    // 190000000 units of 100 ns are 19 s, for a clip of about 20 s. The duration must be known
    // even when the answer gives no length.
    EXPECT_GT(DurationAttribute(reader_), 190000000u);
    Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkBody,
                         testing::Values(BodyCase{"Length", false, false},
                                         BodyCase{"Chunked", true, false},
                                         BodyCase{"CloseDelimited", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkReaderTest, LocalFileOpensInLocalMode)
{
    callback_.Drive(reader_, 0);
    ASSERT_TRUE(Open(MediaPath(L"one-video.wmv")));
    EXPECT_EQ(PlayMode(), WMT_PLAY_MODE_LOCAL);
    // Both variables start from values other than the expected ones, so the checks prove that the
    // call wrote them.
    DWORD percent = 0;
    QWORD buffering = 1;
    EXPECT_EQ(advanced_->GetBufferProgress(&percent, &buffering), S_OK);
    EXPECT_EQ(percent, 100u);
    EXPECT_EQ(buffering, 0u);
    Close();
}

TEST_F(NetworkReaderTest, ConnectionLostMidStreamIsAReaderError)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    // The cut lies beyond the header, so the open succeeds and samples flow before the connection
    // drops. The answer still states a length, which lets the reader tell a lost connection from a
    // finished body.
    server.CutAfter(640 * 1024);
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/sample.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_ERROR, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_ERROR), NS_E_NET_READ);
    EXPECT_FALSE(callback_.Samples().empty());
    // The early end must not also be announced as a normal end of file.
    EXPECT_EQ(CountOf(WMT_EOF), 0u);
    Close();
}

// ---- live --------------------------------------------------------------------------------

TEST_F(NetworkReaderTest, LiveBroadcastIsReadUntilTheConnectionEnds)
{
    // Two rounds show that the reader does not stop after one file's worth of packets, as the
    // header no longer tells a count.
    LoopbackHttpServer server("/live.asf", AsLiveBroadcast(FileBytes(L"sample.wmv"), 2));
    server.SendChunked();
    const std::vector<SampleRow> actual = PlayToEnd(UrlOf(server, "/live.asf"));
    // Every packet of both rounds arrives; a live stream has no duration.
    EXPECT_EQ(actual.size(), Expected(L"sample.wmv", 2).size());
    EXPECT_EQ(PlayMode(), WMT_PLAY_MODE_STREAMING);
    EXPECT_EQ(DurationAttribute(reader_), 0u);
    // For a broadcast the end of the connection is a normal end, told once and not as an error.
    EXPECT_EQ(CountOf(WMT_EOF), 1u);
    Close();
}

TEST_F(NetworkReaderTest, LiveBroadcastHoldsOnlyAWindowOfUnreadBytes)
{
    // 24 rounds make a body of more than 30 MiB, which is checked below, so that a window of at
    // most 5 MiB stands out clearly from reading everything.
    const std::vector<char> live = AsLiveBroadcast(FileBytes(L"sample.wmv"), 24);
    LoopbackHttpServer server("/live.asf", live);
    server.SendChunked();
    server.PauseMs(0);
    callback_.Drive(reader_, 0);  // the clock stays at 0: delivery stops at once
    ASSERT_TRUE(Open(UrlOf(server, "/live.asf")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STARTED));
    // Received bytes grow to the window and stop there, far below what the sender offers.
    QWORD bytes = 0;
    QWORD last = UINT64_MAX;
    // Differing start values let the first pass run. The loop ends when two readings 200 ms apart
    // agree, or after 100 passes, about 20 s.
    for (int i = 0; i < 100 && bytes != last; ++i) {
        last = bytes;
        Sleep(200);
        DWORD percent = 0;
        QWORD remaining = 0;
        ASSERT_EQ(advanced_->GetDownloadProgress(&percent, &bytes, &remaining), S_OK);
    }
    EXPECT_EQ(bytes, last) << "received bytes never settled";
    EXPECT_LE(bytes, 5u << 20);
    EXPECT_GT(live.size(), 30u << 20);
    // With the clock running, the rest flows and every sample arrives.
    IWMReaderAdvanced* clock = advanced_;
    // 2^62 - 1 lies far beyond any sample time and stays positive if it is read as a signed
    // number.
    ASSERT_EQ(clock->DeliverTime(~0ull >> 2), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 120000));
    EXPECT_EQ(callback_.Samples().size(), Expected(L"sample.wmv", 24).size());
    Close();
}

// ---- seeking -----------------------------------------------------------------------------

TEST_F(NetworkReaderTest, StartPastTheReceivedBytesAsksForARange)
{
    const std::vector<char> file = FileBytes(L"sample.wmv");
    LoopbackHttpServer server("/sample.wmv", file);
    server.GrantRanges();
    server.HoldAfter(128 * 1024);  // the first answer stalls: only a range request can help
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/sample.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    const QWORD start = 150000000;  // 15 s of 20
    ASSERT_EQ(reader_->Start(start, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 60000));
    const std::vector<std::string> heads = server.RequestHeads();
    // The first head is the plain request of the open. The second must come from the start, as the
    // first answer stalls before the wanted place.
    ASSERT_GE(heads.size(), 2u);
    // The leading line break makes the match begin a header line rather than fall inside some
    // other value.
    const size_t at = heads[1].find("\r\nRange: bytes=");
    ASSERT_NE(at, std::string::npos) << heads[1];
    // The searched text is 15 characters long, so the number begins at at + 15, and strtoull stops
    // at the '-' behind it. A range from 131072 or below would ask again for bytes the first
    // answer already sent.
    EXPECT_GT(std::strtoull(heads[1].c_str() + at + 15, nullptr, 10), 128u * 1024);
    // Each stream begins at a key frame no later than the start, and reaches the end.
    const std::vector<SampleRow> samples = callback_.Samples();
    std::vector<SampleRow> expected = Expected(L"sample.wmv");
    for (WORD n : numbers_) {
        // The samples are left in order of arrival here, unlike in PlayToEnd, because the question
        // is which one each stream delivered first.
        const auto first = std::find_if(samples.begin(), samples.end(),
                                        [&](const SampleRow& r) { return r.stream == n; });
        ASSERT_NE(first, samples.end());
        EXPECT_TRUE(first->key);
        // Dividing by 10000 turns 100-ns units into milliseconds: 150000000 becomes 15000.
        EXPECT_LE(first->ms, start / 10000);
        const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                       [&](const SampleRow& r) { return r.stream == n; });
        const auto expectedLast =
            std::find_if(expected.rbegin(), expected.rend(),
                         [&](const SampleRow& r) { return r.stream == n; });
        // Comparing the last time with the fixture's shows that reading by ranges went on to the
        // end, not just through the first piece.
        EXPECT_EQ(last->ms, expectedLast->ms);
    }
    // The first answer may still be held at this point, so it is let go before the server leaves
    // scope.
    server.ReleaseHold();
    Close();
}

// A recorded lecture whose screen has a key frame only every 6 s (13 s in MS Video 1), from a
// server that grants ranges: wherever the reading starts, each video begins at its own key
// frame at or before the start, as it does from a file, so that no decoder draws a picture
// that depends on one it never had.
TEST_F(NetworkReaderTest, StartBeginsEachVideoAtItsOwnKeyFrame)
{
    for (const char* name : {"screen-recording.wmv", "screen-recording-video1.wmv"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("/") + name;
        // Skips the leading slash, so "/screen-recording.wmv" gives the fixture name for
        // FileBytes.
        const std::wstring wide(path.begin() + 1, path.end());
        LoopbackHttpServer server(path, FileBytes(wide.c_str()));
        server.GrantRanges();
        callback_.Drive(reader_, 1000000000);
        ASSERT_TRUE(Open(UrlOf(server, path)));
        ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
        std::vector<WORD> videos;
        for (WORD n : numbers_) {
            // Stream 1 is left out and the others are taken as the videos. The count check below
            // catches a fixture that does not hold exactly two of them.
            if (n != 1) {
                videos.push_back(n);
            }
        }
        ASSERT_EQ(videos.size(), 2u);
        // The places go back and forth on purpose (17200 to 5200 is backwards, 11900 to 30000
        // forwards), all on one open reader, so each start must also drop what the one before it
        // had set up.
        for (const QWORD startMs : {17200, 5200, 11900, 30000, 25300, 39900}) {
            SCOPED_TRACE(testing::Message() << "from " << startMs << " ms");
            // Without this, the first sample found for a stream would belong to an earlier start.
            callback_.ClearSamples();
            // Milliseconds times 10000 give 100-ns units: 17200 ms becomes 172000000.
            ASSERT_EQ(reader_->Start(startMs * 10000, 0, 1.0f, nullptr), S_OK);
            ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 60000));
            const std::vector<SampleRow> samples = callback_.Samples();
            for (WORD n : videos) {
                const auto first = std::find_if(samples.begin(), samples.end(),
                                                [&](const SampleRow& r) { return r.stream == n; });
                ASSERT_NE(first, samples.end()) << "stream " << n;
                EXPECT_TRUE(first->key) << "stream " << n << " begins at " << first->ms;
                EXPECT_LE(first->ms, startMs) << "stream " << n;
            }
        }
        Close();
        // Each file gets a new reader. The two other interfaces hold references of their own, so
        // they can still be released after reader_ has been overwritten. All three are renewed
        // because the next pass and TearDown use them.
        reader_->Release();
        ASSERT_EQ(Runtime().createReader(nullptr, 0, &reader_), S_OK);
        advanced_->Release();
        network_->Release();
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderAdvanced2,
                                          reinterpret_cast<void**>(&advanced_)), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderNetworkConfig2,
                                          reinterpret_cast<void**>(&network_)), S_OK);
    }
}

// ---- authentication ----------------------------------------------------------------------

struct AuthCase {
    const char* name;
    const wchar_t* userInfo;  // in the URL
    const wchar_t* user;      // the credential callback's answer ("" declines)
    const wchar_t* password;
    bool offerCallback;
    HRESULT opened;
    // How often the callback must have been asked for credentials in the whole open, refused
    // answers included.
    size_t asks;
};

class NetworkAuth : public NetworkReaderTest, public testing::WithParamInterface<AuthCase> {};

TEST_P(NetworkAuth, BasicCredentialsComeFromTheUrlOrTheCallback)
{
    const AuthCase& c = GetParam();
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"one-video.wmv"));
    server.RequireBasic("ann:s3cret");
    // Left out for the cases that expect no question at all.
    if (c.offerCallback) {
        callback_.AnswerCredentials(c.user, c.password);
    }
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(UrlOf(server, "/sample.wmv", L"http", c.userInfo).c_str(),
                            &callback_, nullptr),
              S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), c.opened);
    const std::vector<ReaderCallbackRecorder::CredentialAsk> asks = callback_.CredentialAsks();
    EXPECT_EQ(asks.size(), c.asks);
    for (const auto& ask : asks) {
        EXPECT_EQ(ask.realm, L"talks");
        EXPECT_EQ(ask.site, L"127.0.0.1");
        EXPECT_EQ(ask.status, NS_E_SERVER_ACCESSDENIED);
        EXPECT_EQ(ask.flags & 0x8, 0u) << "not a proxy's challenge";
    }
    // The password never travels in a request line.
    for (const std::string& line : server.RequestLines()) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos);
    }
    Close();
}

// Credentials in the URL are tried first, and the callback is asked only when they are missing or
// refused. %65 is 'e', so the encoded password decodes to the accepted one. Refused answers end
// the open after three questions, while a declined one ends it after the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkAuth,
    testing::Values(
        AuthCase{"InUrl", L"ann:s3cret@", L"", L"", false, S_OK, 0},
        AuthCase{"PercentEncodedInUrl", L"ann:s3cr%65t@", L"", L"", false, S_OK, 0},
        AuthCase{"FromCallback", L"", L"ann", L"s3cret", true, S_OK, 1},
        AuthCase{"WrongInUrlThenCallback", L"ann:nope@", L"ann", L"s3cret", true, S_OK, 1},
        AuthCase{"CallbackWrong", L"", L"ann", L"nope", true, NS_E_SERVER_ACCESSDENIED, 3},
        AuthCase{"CallbackDeclines", L"", L"", L"", true, NS_E_SERVER_ACCESSDENIED, 1},
        AuthCase{"NoCallback", L"", L"", L"", false, NS_E_SERVER_ACCESSDENIED, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- proxies -----------------------------------------------------------------------------

struct ProxyCase {
    const char* name;
    WMT_PROXY_SETTINGS setting;
    DWORD systemEnable;
    const wchar_t* systemServer;  // "%d" stands for the proxy's port
    const wchar_t* bypass;
    bool viaProxy;
};

class NetworkProxy : public NetworkReaderTest, public testing::WithParamInterface<ProxyCase> {};

TEST_P(NetworkProxy, ChoosesTheProxyTheSettingNames)
{
    const ProxyCase& c = GetParam();
    // Both servers offer the same file under the same path, so the samples come out alike
    // whichever one answers. Only the recorded request lines tell which way the request went.
    LoopbackHttpServer origin("/one.wmv", FileBytes(L"one-video.wmv"));
    LoopbackHttpServer proxy("/one.wmv", FileBytes(L"one-video.wmv"));
    std::wstring server = c.systemServer;
    const size_t mark = server.find(L"%d");
    if (mark != std::wstring::npos) {
        // The port is known only once the server runs, so it is filled in here: two characters are
        // replaced, and the rest of the entry, such as a "http=" prefix, stays.
        server.replace(mark, 2, std::to_wstring(proxy.Port()));
    }
    // Set up before the open and kept as a local, so that the settings stand while the reader
    // chooses its route.
    SystemProxy system(c.systemEnable, server, c.bypass);
    ASSERT_EQ(network_->SetProxySettings(L"http", c.setting), S_OK);
    // Only the manual setting is given a host and port. The other settings must find the proxy in
    // the system's settings or go without one.
    if (c.setting == WMT_PROXY_SETTING_MANUAL) {
        ASSERT_EQ(network_->SetProxyHostName(L"http", L"127.0.0.1"), S_OK);
        ASSERT_EQ(network_->SetProxyPort(L"http", proxy.Port()), S_OK);
    }
    const std::vector<SampleRow> samples = PlayToEnd(UrlOf(origin, "/one.wmv"));
    EXPECT_FALSE(samples.empty());
    const std::vector<std::string>& seen =
        c.viaProxy ? proxy.RequestLines() : origin.RequestLines();
    ASSERT_EQ(seen.size(), 1u);
    // A request to a proxy names the whole URL, with the origin's port and not the proxy's. A
    // direct request names just the path.
    EXPECT_EQ(seen[0], c.viaProxy ? "GET http://127.0.0.1:" + std::to_string(origin.Port()) +
                                        "/one.wmv HTTP/1.1"
                                  : std::string("GET /one.wmv HTTP/1.1"));
    EXPECT_TRUE((c.viaProxy ? origin : proxy).RequestLines().empty());
    Close();
}

// The system's proxy is enabled in the automatic and none cases as well, so going direct there
// comes from the setting and not from a missing proxy. In the per-protocol list the http entry
// must be picked over the ftp one, and in the bypass list the pattern 127.0.0.* covers the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkProxy,
    testing::Values(
        ProxyCase{"Manual", WMT_PROXY_SETTING_MANUAL, 0, L"", L"", true},
        ProxyCase{"BrowserEnabled", WMT_PROXY_SETTING_BROWSER, 1, L"127.0.0.1:%d", L"", true},
        ProxyCase{"BrowserPerProtocol", WMT_PROXY_SETTING_BROWSER, 1,
                  L"ftp=10.9.9.9:21;http=127.0.0.1:%d", L"", true},
        ProxyCase{"BrowserDisabled", WMT_PROXY_SETTING_BROWSER, 0, L"127.0.0.1:%d", L"", false},
        ProxyCase{"BrowserBypassed", WMT_PROXY_SETTING_BROWSER, 1, L"127.0.0.1:%d",
                  L"<local>;127.0.0.*", false},
        ProxyCase{"AutoIsDirect", WMT_PROXY_SETTING_AUTO, 1, L"127.0.0.1:%d", L"", false},
        ProxyCase{"None", WMT_PROXY_SETTING_NONE, 1, L"127.0.0.1:%d", L"", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProxyAuthCase {
    const char* name;
    const wchar_t* user;
    HRESULT opened;
};

class NetworkProxyAuth : public NetworkReaderTest,
                         public testing::WithParamInterface<ProxyAuthCase> {};

TEST_P(NetworkProxyAuth, ProxyCredentialsComeFromTheCallback)
{
    LoopbackHttpServer proxy("/one.wmv", FileBytes(L"one-video.wmv"));
    proxy.RequireProxyBasic("gate:keeper");
    // The password is right in both cases, so only the user name decides the outcome.
    callback_.AnswerCredentials(GetParam().user, L"keeper");
    ASSERT_EQ(network_->SetProxySettings(L"http", WMT_PROXY_SETTING_MANUAL), S_OK);
    ASSERT_EQ(network_->SetProxyHostName(L"http", L"127.0.0.1"), S_OK);
    ASSERT_EQ(network_->SetProxyPort(L"http", proxy.Port()), S_OK);
    callback_.Drive(reader_, 0);
    // The test starts no server on port 9. The file can therefore come only from the proxy, which
    // is matched by path.
    ASSERT_EQ(reader_->Open(L"http://127.0.0.1:9/one.wmv", &callback_, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), GetParam().opened);
    const auto asks = callback_.CredentialAsks();
    // Stops the test before asks[0] is read from an empty list. The number of questions is not
    // checked, as a refused answer may be followed by more.
    ASSERT_FALSE(asks.empty());
    EXPECT_EQ(asks[0].realm, L"gate");
    EXPECT_EQ(asks[0].status, NS_E_PROXY_ACCESSDENIED);
    EXPECT_EQ(asks[0].flags & 0x8, 0x8u) << "a proxy's challenge";
    Close();
}

INSTANTIATE_TEST_SUITE_P(Cases, NetworkProxyAuth,
                         testing::Values(ProxyAuthCase{"Right", L"gate", S_OK},
                                         ProxyAuthCase{"Wrong", L"intruder",
                                                       NS_E_PROXY_ACCESSDENIED}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- names and schemes -------------------------------------------------------------------

TEST_F(NetworkReaderTest, MmsRollsOverToHttpOnTheUrlsPort)
{
    LoopbackHttpServer server("/one.wmv", FileBytes(L"one-video.wmv"));
    const std::vector<SampleRow> samples = PlayToEnd(UrlOf(server, "/one.wmv", L"mms"));
    EXPECT_EQ(samples, Expected(L"one-video.wmv"));
    const std::vector<std::string> requests = server.RequestLines();
    // Exactly one request means that the change from mms to http sent nothing else to this port.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], "GET /one.wmv HTTP/1.1");
    WCHAR protocol[16] = {};
    // Passes in the buffer's capacity in characters; the call writes a length back.
    DWORD length = 16;
    EXPECT_EQ(advanced_->GetProtocolName(protocol, &length), S_OK);
    EXPECT_STREQ(protocol, L"http");
    Close();
}

TEST_F(NetworkReaderTest, UnreadSchemesAreRefusedAtOnce)
{
    for (const wchar_t* url : {L"rtsp://127.0.0.1:9/x.wmv", L"ftp://127.0.0.1:9/x.wmv"}) {
        // The refusal is the return value itself, so reader_ is called directly: the Open helper
        // expects S_OK and then waits for a status.
        EXPECT_EQ(reader_->Open(url, &callback_, nullptr), NS_E_UNKNOWN_PROTOCOL) << url;
    }
    EXPECT_TRUE(callback_.Statuses().empty());
}

struct LongUrlCase {
    const char* name;
    // Counts only the letters; the leading slash is added on top.
    size_t pathLength;
    HRESULT opened;
    size_t requests;
};

class NetworkLongUrl : public NetworkReaderTest,
                       public testing::WithParamInterface<LongUrlCase> {};

TEST_P(NetworkLongUrl, RequestLinesOverTheLimitAreNeverSent)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"one-video.wmv"));
    const std::string path = "/" + std::string(GetParam().pathLength, 'a');
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(UrlOf(server, path).c_str(), &callback_, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), GetParam().opened);
    // Gives a request that is still on its way time to be recorded, which matters where none is
    // expected.
    Sleep(100);
    EXPECT_EQ(server.RequestLines().size(), GetParam().requests);
    Close();
}

// The request line is "GET " (4), the slash (1), the letters and " HTTP/1.1" (9), so 14 characters
// more than pathLength. With 8192 - 14 letters it is exactly 8192 long and is sent; one letter
// more makes 8193 and is refused. Requests that are sent end in "not found" because the server
// holds another path.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkLongUrl,
    testing::Values(LongUrlCase{"Sent4000", 4000, NS_E_FILE_NOT_FOUND, 1},
                    LongUrlCase{"AtLimit", 8192 - 14, NS_E_FILE_NOT_FOUND, 1},
                    LongUrlCase{"OverLimit", 8192 - 13, NS_E_INVALID_NAME, 0},
                    LongUrlCase{"Refused70000", 70000, NS_E_INVALID_NAME, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- waits -------------------------------------------------------------------------------

TEST_F(NetworkReaderTest, CloseEndsAWaitForTheAnswer)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    server.NeverAnswer();
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(UrlOf(server, "/sample.wmv").c_str(), &callback_, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CONNECTING));
    // Waits up to 5 s until the server has the request, so that the close meets the wait for an
    // answer and not the connecting before it.
    for (int i = 0; i < 500 && server.RequestLines().empty(); ++i) {
        Sleep(10);
    }
    ASSERT_EQ(reader_->Close(), S_OK);
    // Well before the answer's own limit.
    EXPECT_TRUE(callback_.WaitFor(WMT_CLOSED, 5000));
    // An open that is cut short still reports WMT_OPENED, with the abort as its result.
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), E_ABORT);
}

TEST_F(NetworkReaderTest, AServerThatNeverAnswersFailsTheOpen)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    server.NeverAnswer();
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(UrlOf(server, "/sample.wmv").c_str(), &callback_, nullptr), S_OK);
    // The wait has to be longer than the reader's own limit for an answer, or the test would give
    // up first.
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), kTimeout);
    Close();
}

TEST_F(NetworkReaderTest, ASilentBodyEndsInAnError)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    server.HoldAfter(256 * 1024);
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/sample.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_ERROR, 30000));
    EXPECT_EQ(callback_.ResultOf(WMT_ERROR), kTimeout);
    // The error must also close a buffering period that was begun, so that an application is not
    // left showing one.
    EXPECT_EQ(CountOf(WMT_BUFFERING_START), CountOf(WMT_BUFFERING_STOP));
    Close();
    server.ReleaseHold();
}

// A start near the end looks for its place and its key frames first (the index at the end of
// the file, windows before the place), each by a range the server holds back here: that wait
// is told as buffering before any sample goes, how far it is begins at nothing, and once the
// server answers the start delivers and the buffering ends.
TEST_F(NetworkReaderTest, AStartWaitingToFindItsPlaceIsToldAsBuffering)
{
    LoopbackHttpServer server("/screen-recording.wmv", FileBytes(L"screen-recording.wmv"));
    server.GrantRanges();
    // Enough bytes for the open to succeed, but far from the start asked for below. With the
    // ranges held as well, the reader has no way to get there until the release.
    server.HoldAfter(256 * 1024);
    server.HoldRanges();
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/screen-recording.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(399000000, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_BUFFERING_START, 20000)) << "the wait was not told";
    EXPECT_TRUE(callback_.Samples().empty());
    // Both start at the opposite of what is expected, so values left unwritten would fail the
    // checks.
    DWORD percent = 100;
    QWORD remaining = 0;
    ASSERT_EQ(advanced_->GetBufferProgress(&percent, &remaining), S_OK);
    EXPECT_LE(percent, 5u);
    EXPECT_GT(remaining, 0u);
    server.ReleaseHold();
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 60000));
    EXPECT_FALSE(callback_.Samples().empty());
    EXPECT_EQ(CountOf(WMT_BUFFERING_START), CountOf(WMT_BUFFERING_STOP));
    EXPECT_EQ(CountOf(WMT_ERROR), 0u);
    Close();
}

TEST_F(NetworkReaderTest, DeliveryWaitingForBytesReportsBuffering)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    // Past the header and part of the packets, so the start begins to deliver and then runs dry in
    // the middle.
    server.HoldAfter(384 * 1024);
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/sample.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_BUFFERING_START, 20000));
    DWORD percent = 100;
    QWORD remaining = 0;
    ASSERT_EQ(advanced_->GetBufferProgress(&percent, &remaining), S_OK);
    EXPECT_LT(percent, 100u);
    EXPECT_GT(remaining, 0u);
    // The server still holds the rest, so the buffering cannot have ended yet.
    EXPECT_EQ(CountOf(WMT_BUFFERING_STOP), 0u);
    server.ReleaseHold();
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING, 60000));
    // Delivery may run dry more than once, so the number is left open and only the balance of
    // starts and stops is fixed.
    EXPECT_GE(CountOf(WMT_BUFFERING_STOP), 1u);
    EXPECT_EQ(CountOf(WMT_BUFFERING_START), CountOf(WMT_BUFFERING_STOP));
    ASSERT_EQ(advanced_->GetBufferProgress(&percent, &remaining), S_OK);
    EXPECT_EQ(percent, 100u);
    std::vector<SampleRow> actual = callback_.Samples();
    std::stable_sort(actual.begin(), actual.end());
    // The pause must neither lose nor repeat a sample, so the full list is compared and not just
    // its size.
    EXPECT_EQ(actual, Expected(L"sample.wmv"));
    Close();
}

TEST_F(NetworkReaderTest, StopEndsABufferingWaitAtOnce)
{
    LoopbackHttpServer server("/sample.wmv", FileBytes(L"sample.wmv"));
    server.HoldAfter(256 * 1024);
    callback_.Drive(reader_, 1000000000);
    ASSERT_TRUE(Open(UrlOf(server, "/sample.wmv")));
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_BUFFERING_START, 20000));
    ASSERT_EQ(reader_->Stop(), S_OK);
    // Far below the silent body's limit: the stop does not wait for bytes.
    EXPECT_TRUE(callback_.WaitFor(WMT_STOPPED, 5000));
    EXPECT_EQ(CountOf(WMT_ERROR), 0u);
    // A stop during the wait must still tell the end of the buffering, and it counts as no error.
    EXPECT_EQ(CountOf(WMT_BUFFERING_START), CountOf(WMT_BUFFERING_STOP));
    server.ReleaseHold();
    Close();
}

}  // namespace
}  // namespace orvane::test
