// The asynchronous reader under a user clock, as the file splitter drives it: the same samples
// as ffprobe, never beyond the delivery limit, the runtime's status order, a stop and restart at
// a new position, the application's own buffers, and the refusals.
#include "tests/platform/wmvcore/ReaderCallbackRecorder.h"
#include "tests/support/TestEnv.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::test {
namespace {

// Drives one reader per test through its asynchronous life: a call such as Open, Start, Stop or
// Close only queues work, and the test then waits on the shared recorder for the matching status
// before it relies on the result. The recorder is the one object both sides touch, since statuses
// and samples reach it from the reader's thread. Streams and clock are set up between the opened
// status and Start. Times passed to the reader count 100 ns units, so one second is 10000000,
// while recorded samples carry milliseconds.
constexpr QWORD kSecond = 10000000;

// The recorder is a plain member that the reader points to, so it must outlive the reader's last
// reference. TearDown runs before members are destroyed and is where that is waited for.
class AsyncReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Runtime().createReader, nullptr);
        ASSERT_EQ(Runtime().createReader(nullptr, 0, &reader_), S_OK);
        ASSERT_EQ(reader_->QueryInterface(IID_IWMReaderAdvanced2,
                                          reinterpret_cast<void**>(&advanced_)), S_OK);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp fails, so either pointer may still be null
        // here.
        if (advanced_ != nullptr) {
            advanced_->Release();
        }
        if (reader_ != nullptr) {
            reader_->Release();
        }
        // The reader's thread lets go of the callback just after the closed status.
        for (int i = 0; i < 200 && callback_.References() != 0; ++i) {
            Sleep(10);
        }
        EXPECT_EQ(callback_.ProtocolFaults(), 0);
        EXPECT_EQ(callback_.References(), 0u) << "the reader must release its callback";
    }

    // Opens with manual selection, compressed stream samples and a user clock, as the splitter.
    void OpenLikeTheSplitter(const wchar_t* fixture, QWORD step, bool ownBuffers)
    {
        // The recorder is set up before Open because callbacks can begin on another thread as soon
        // as Open is called.
        callback_.Drive(reader_, step);
        callback_.UseOwnBuffers(ownBuffers);
        ASSERT_EQ(reader_->Open(MediaPath(fixture).c_str(), &callback_, nullptr), S_OK);
        // S_OK from Open means only that the request was accepted; whether the file could be read
        // comes with the opened status. The stream list is read after it.
        ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
        ASSERT_EQ(callback_.ResultOf(WMT_OPENED), S_OK);
        ASSERT_EQ(advanced_->SetManualStreamSelection(TRUE), S_OK);
        numbers_ = StreamNumbers(reader_);
        for (WORD n : numbers_) {
            // Starts as off, so a call that succeeds without writing the value fails the check
            // below. Turning on manual selection must leave the streams selected.
            WMT_STREAM_SELECTION selection = WMT_OFF;
            EXPECT_EQ(advanced_->GetStreamSelected(n, &selection), S_OK);
            EXPECT_EQ(selection, WMT_ON);
            EXPECT_EQ(advanced_->SetReceiveStreamSamples(n, TRUE), S_OK);
            // The reader's setting for each stream has to agree with the recorder's UseOwnBuffers
            // choice above.
            EXPECT_EQ(advanced_->SetAllocateForStream(n, ownBuffers), S_OK);
        }
        ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    }

    IWMReader* reader_ = nullptr;
    IWMReaderAdvanced2* advanced_ = nullptr;
    ReaderCallbackRecorder callback_;
    std::vector<WORD> numbers_;
};

TEST_F(AsyncReaderTest, UserClockDeliversFfprobesSamplesInTimeOrder)
{
    OpenLikeTheSplitter(L"sample.wmv", kSecond / 2, true);
    // A duration of zero plays to the end of the file.
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING));
    std::vector<SampleRow> actual = callback_.Samples();
    EXPECT_FALSE(callback_.SampleBeyondLimit());
    EXPECT_EQ(callback_.ForeignBuffers(), 0);
    // One buffer handed out for each sample delivered: a buffer allocated and then dropped would
    // make the counts differ.
    EXPECT_EQ(callback_.OwnBuffersHandedOut(), static_cast<int>(actual.size()));
    // Each stream arrives in time order.
    for (WORD n : numbers_) {
        unsigned long long last = 0;
        for (const SampleRow& r : actual) {
            if (r.stream == n) {
                // Equal times are allowed, and nothing is asked about order between streams.
                EXPECT_GE(r.ms, last);
                last = r.ms;
            }
        }
    }
    std::vector<SampleRow> expected = ExpectedSamples(L"sample.wmv", numbers_);
    // Both lists are sorted because streams may interleave differently from the reference. This
    // must come after the order check above, which needs the order of arrival.
    std::stable_sort(expected.begin(), expected.end());
    std::stable_sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);

    ASSERT_EQ(reader_->Stop(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STOPPED));
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
    // Compared as a whole list, so a repeated, extra or misplaced status fails, not just a missing
    // one.
    const std::vector<WMT_STATUS> order = {WMT_OPENED, WMT_STARTED, WMT_EOF,
                                           WMT_END_OF_STREAMING, WMT_STOPPED, WMT_CLOSED};
    EXPECT_EQ(callback_.Statuses(), order);
}

TEST_F(AsyncReaderTest, StopAndRestartAtANewPosition)
{
    OpenLikeTheSplitter(L"sample.wmv", kSecond, false);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STARTED));
    ASSERT_EQ(reader_->Stop(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STOPPED));
    // Done after the stopped status, so the first run is over. Earlier statuses go too: the list
    // expected below begins with the second start.
    callback_.ClearSamples();

    // Only the camera (stream 2, after the audio) from 12 s on.
    WORD others[] = {numbers_[0], numbers_[2]};
    // Entries pair by index with the stream numbers above, which switches off positions 0 and 2
    // and leaves position 1.
    WMT_STREAM_SELECTION off[] = {WMT_OFF, WMT_OFF};
    ASSERT_EQ(advanced_->SetStreamsSelected(2, others, off), S_OK);
    ASSERT_EQ(reader_->Start(12 * kSecond, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING));
    const std::vector<SampleRow> samples = callback_.Samples();
    ASSERT_FALSE(samples.empty());
    // Decoding can begin only at a key frame, so a start at 12 s has to reach back to one. The
    // first sample must lie after 10000 ms and no later than 12000 ms: 11000 passes, 10000 does
    // not.
    EXPECT_TRUE(samples.front().key);
    EXPECT_LE(samples.front().ms, 12000u);
    EXPECT_GT(samples.front().ms, 10000u);
    for (const SampleRow& r : samples) {
        EXPECT_EQ(r.stream, numbers_[1]);
    }
    const std::vector<WMT_STATUS> order = {WMT_STARTED, WMT_EOF, WMT_END_OF_STREAMING};
    EXPECT_EQ(callback_.Statuses(), order);
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

TEST_F(AsyncReaderTest, WithoutDeliverTimeNothingIsDelivered)
{
    OpenLikeTheSplitter(L"one-video.wmv", 0, false);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_STARTED));
    // No status reports that nothing was delivered, so a fixed wait gives wrong samples time to
    // show up.
    Sleep(300);
    for (const SampleRow& r : callback_.Samples()) {
        EXPECT_EQ(r.ms, 0u) << "only samples at time 0 fit a limit of 0";
    }
    // Raises the limit to 20000000 units, which is 2000 ms; a sample at exactly that time is
    // allowed.
    ASSERT_EQ(advanced_->DeliverTime(2 * kSecond), S_OK);
    Sleep(300);
    const std::vector<SampleRow> samples = callback_.Samples();
    ASSERT_FALSE(samples.empty());
    for (const SampleRow& r : samples) {
        EXPECT_LE(r.ms, 2000u);
    }
    // Closes while still started, with no Stop before it; the closed status must come all the
    // same.
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

TEST_F(AsyncReaderTest, RealTimeClockPlaysAShortRangeInAboutItsDuration)
{
    // No user clock is set in this test, so the reader keeps time itself.
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(MediaPath(L"one-video.wmv").c_str(), &callback_, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
    for (WORD n : StreamNumbers(reader_)) {
        ASSERT_EQ(advanced_->SetReceiveStreamSamples(n, TRUE), S_OK);
    }
    const DWORD began = GetTickCount();
    // Plays from 1 s for half a second, so the range ends at 1500 ms and a sample at that time is
    // already outside.
    ASSERT_EQ(reader_->Start(1 * kSecond, kSecond / 2, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING));
    // Unsigned subtraction stays right even if the tick count wraps in between.
    const DWORD took = GetTickCount() - began;
    // The range lasts 500 ms; asking for 300 leaves slack for timer steps and early samples, while
    // unpaced delivery would finish far sooner.
    EXPECT_GE(took, 300u) << "samples must be paced by the clock";
    for (const SampleRow& r : callback_.Samples()) {
        EXPECT_LT(r.ms, 1500u);
    }
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

TEST_F(AsyncReaderTest, RapidStartsAndStopsEachGetTheirStatus)
{
    OpenLikeTheSplitter(L"sample.wmv", kSecond / 4, true);
    constexpr int kRounds = 25;
    for (int i = 0; i < kRounds; ++i) {
        // The remainder keeps start times between 0 and 18 s: round 18 starts at 18 s, round 19 at
        // 0 again and round 24 at 5 s.
        ASSERT_EQ(reader_->Start(QWORD(i % 19) * kSecond, 0, 1.0f, nullptr), S_OK);
        // Every third round pauses briefly, so stops meet the start at different stages. No round
        // waits for a status.
        if (i % 3 == 0) {
            Sleep(1);
        }
        ASSERT_EQ(reader_->Stop(), S_OK);
    }
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
    const std::vector<WMT_STATUS> statuses = callback_.Statuses();
    // Stops must not be merged or lost, however quickly they follow one another. Counting is sound
    // here because closed has arrived, and it must be the last status.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), WMT_STOPPED), kRounds);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), WMT_CLOSED), 1);
    EXPECT_EQ(statuses.back(), WMT_CLOSED);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), WMT_ERROR), 0);
}

TEST_F(AsyncReaderTest, OpenStreamPlaysThroughTheApplicationsStream)
{
    IStream* stream = nullptr;
    ASSERT_EQ(SHCreateStreamOnFileW(MediaPath(L"one-video.wmv").c_str(), STGM_READ, &stream),
              S_OK);
    callback_.Drive(reader_, kSecond);
    // Takes the place of Open; from here on the calls and statuses are the same as for a path.
    ASSERT_EQ(advanced_->OpenStream(stream, &callback_, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
    ASSERT_EQ(callback_.ResultOf(WMT_OPENED), S_OK);
    numbers_ = StreamNumbers(reader_);
    for (WORD n : numbers_) {
        ASSERT_EQ(advanced_->SetReceiveStreamSamples(n, TRUE), S_OK);
    }
    ASSERT_EQ(advanced_->SetUserProvidedClock(TRUE), S_OK);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_END_OF_STREAMING));
    std::vector<SampleRow> actual = callback_.Samples();
    std::vector<SampleRow> expected = ExpectedSamples(L"one-video.wmv", numbers_);
    std::stable_sort(actual.begin(), actual.end());
    std::stable_sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
    // Closed readers hold no reference to the application's stream.
    EXPECT_EQ(stream->Release(), 0u);
}

TEST_F(AsyncReaderTest, OpensAgainAfterTheClosedStatus)
{
    callback_.Drive(reader_, 0);
    for (const wchar_t* name : {L"one-video.wmv", L"audio-only.wma"}) {
        // Without this the second round's waits could be met by statuses left from the first file.
        callback_.ClearSamples();
        ASSERT_EQ(reader_->Open(MediaPath(name).c_str(), &callback_, nullptr), S_OK);
        ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
        EXPECT_EQ(callback_.ResultOf(WMT_OPENED), S_OK);
        // The first letter tells the fixtures apart: the name starting with "o" has two streams,
        // the other has one.
        EXPECT_EQ(StreamNumbers(reader_).size(), name[0] == L'o' ? 2u : 1u);
        ASSERT_EQ(reader_->Close(), S_OK);
        ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
    }
}

TEST_F(AsyncReaderTest, OpenFailuresArriveAsTheOpenedStatus)
{
    callback_.Drive(reader_, 0);
    ASSERT_EQ(reader_->Open(MediaPath(L"damaged-header-flipped.wmv").c_str(), &callback_, nullptr),
              S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
    EXPECT_EQ(callback_.ResultOf(WMT_OPENED), NS_E_INVALID_INPUT_FORMAT);
    // A failed open still has to be closed, and the close is accepted and reported as usual.
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

TEST_F(AsyncReaderTest, TruncatedDataEndsWithAnError)
{
    OpenLikeTheSplitter(L"damaged-data-truncated.wmv", 100 * kSecond, false);
    ASSERT_EQ(reader_->Start(0, 0, 1.0f, nullptr), S_OK);
    // Waits for the error status, because here the run ends in that rather than in a normal end of
    // streaming.
    ASSERT_TRUE(callback_.WaitFor(WMT_ERROR));
    EXPECT_EQ(callback_.ResultOf(WMT_ERROR), NS_E_INVALID_DATA);
    // What was read before the cut must still have been delivered.
    EXPECT_FALSE(callback_.Samples().empty());
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

TEST_F(AsyncReaderTest, CallsOutOfOrderAreRefused)
{
    // Nothing is open yet, so each of these is refused at once by its return value, with no status
    // to wait for. The refusals up to the valid Open must leave the reader able to open a file.
    EXPECT_EQ(reader_->Start(0, 0, 1.0f, nullptr), NS_E_INVALID_REQUEST);
    EXPECT_EQ(reader_->Stop(), NS_E_INVALID_REQUEST);
    EXPECT_EQ(reader_->Close(), NS_E_INVALID_REQUEST);
    EXPECT_EQ(reader_->Open(L"rtsp://127.0.0.1/x.wmv", &callback_, nullptr),
              NS_E_UNKNOWN_PROTOCOL);
    EXPECT_EQ(reader_->Open(L"ftp://127.0.0.1/x.wmv", &callback_, nullptr),
              NS_E_UNKNOWN_PROTOCOL);
    EXPECT_EQ(reader_->Open(MediaPath(L"sample.wmv").c_str(), nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(advanced_->DeliverTime(kSecond), NS_E_INVALID_REQUEST) << "no user clock yet";
    ASSERT_EQ(reader_->Open(MediaPath(L"sample.wmv").c_str(), &callback_, nullptr), S_OK);
    // Made without waiting for the opened status, so a second open is refused even if the first is
    // still in progress.
    EXPECT_EQ(reader_->Open(MediaPath(L"sample.wmv").c_str(), &callback_, nullptr),
              NS_E_INVALID_REQUEST);
    ASSERT_TRUE(callback_.WaitFor(WMT_OPENED));
    EXPECT_EQ(reader_->Start(0, 0, -1.0f, nullptr), E_INVALIDARG);
    EXPECT_EQ(advanced_->SetReceiveStreamSamples(99, TRUE), NS_E_INVALID_REQUEST);
    ASSERT_EQ(reader_->Close(), S_OK);
    ASSERT_TRUE(callback_.WaitFor(WMT_CLOSED));
}

}  // namespace
}  // namespace orvane::test
