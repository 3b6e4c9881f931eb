// The synchronous reader against ffprobe: the same samples (stream, time, size, key flag) for
// every fixture; ranges start at the key frame before the start; damaged files fail clearly.
#include "tests/support/TestEnv.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace orvane::test {
namespace {

class SyncReaderSamples : public testing::TestWithParam<const wchar_t*> {};

TEST_P(SyncReaderSamples, EqualFfprobesPacketList)
{
    IWMSyncReader* reader = OpenSync(GetParam());
    ASSERT_NE(reader, nullptr);
    const std::vector<WORD> numbers = StreamNumbers(reader);
    std::vector<SampleRow> expected = ExpectedSamples(GetParam(), numbers);
    // By the Windows Media interface, TRUE selects a stream's stored, compressed samples instead
    // of decoded output. Those are what ffprobe's packet sizes and key flags describe.
    for (WORD n : numbers) {
        EXPECT_EQ(reader->SetReadStreamSamples(n, TRUE), S_OK);
    }
    HRESULT end = S_OK;
    std::vector<SampleRow> actual = ReadAllSamples(reader, &end);
    EXPECT_EQ(end, NS_E_NO_MORE_SAMPLES);
    // ExpectedSamples reports a missing list with a non-fatal failure and returns no rows, so the
    // test stops here instead of comparing against nothing.
    ASSERT_FALSE(expected.empty());
    // SampleRow orders by stream and time only, so sorting removes the interleaving of the
    // streams, which the two lists need not share. The sort must be stable: two rows of one stream
    // with the same millisecond but different sizes compare as equivalent, and must keep their
    // reading order to line up in the element-wise comparison.
    std::stable_sort(expected.begin(), expected.end());
    std::stable_sort(actual.begin(), actual.end());
    // Fatal, because the loop below indexes expected by the size of actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i])
            << "sample " << i << ": got stream " << actual[i].stream << " at " << actual[i].ms
            << " ms, " << actual[i].size << " bytes, key " << actual[i].key << "; expected stream "
            << expected[i].stream << " at " << expected[i].ms << " ms, " << expected[i].size
            << " bytes, key " << expected[i].key;
    }
    EXPECT_EQ(reader->Close(), S_OK);
    // A count of zero shows that nothing still holds the reader, including the profile interface
    // that StreamNumbers queried and released.
    EXPECT_EQ(reader->Release(), 0u);
}

// Each name needs its expected list beside it in the media folder, named like
// sample.wmv.packets.csv.
INSTANTIATE_TEST_SUITE_P(Fixtures, SyncReaderSamples,
                         testing::Values(L"sample.wmv", L"one-video.wmv", L"audio-only.wma"));

TEST(SyncReader, PerStreamReadingSkipsOtherStreams)
{
    IWMSyncReader* reader = OpenSync(L"sample.wmv");
    ASSERT_NE(reader, nullptr);
    const std::vector<WORD> numbers = StreamNumbers(reader);
    // Fatal, because numbers[1] is used below and the output number checked there depends on the
    // profile order.
    ASSERT_EQ(numbers.size(), 3u);
    std::vector<SampleRow> expected = ExpectedSamples(L"sample.wmv", numbers);
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [&](const SampleRow& r) { return r.stream != numbers[1]; }),
                   expected.end());
    std::vector<SampleRow> actual;
    for (;;) {
        INSSBuffer* buffer = nullptr;
        QWORD time = 0, duration = 0;
        // Output starts at a value the test does not expect, so the check for 1 passes only if the
        // reader writes it. Outputs count from zero in profile order, which makes numbers[1]
        // output 1.
        DWORD flags = 0, output = 99;
        WORD stream = 0;
        // Any failure ends the loop without a look at its code. A reader that stops early is still
        // caught, because the list is then shorter than the expected one.
        if (FAILED(reader->GetNextSample(numbers[1], &buffer, &time, &duration, &flags, &output,
                                         &stream))) {
            break;
        }
        EXPECT_EQ(stream, numbers[1]);
        EXPECT_EQ(output, 1u);
        DWORD length = 0;
        buffer->GetLength(&length);
        buffer->Release();
        // Times come in units of 100 ns, 10000 to the millisecond, and the division truncates:
        // 12345678 becomes 1234 ms.
        actual.push_back({stream, time / 10000, length, (flags & WM_SF_CLEANPOINT) != 0});
    }
    std::stable_sort(expected.begin(), expected.end());
    EXPECT_EQ(actual, expected);
    reader->Release();
}

TEST(SyncReader, RangeStartsAtTheKeyFrameBeforeTheStart)
{
    IWMSyncReader* reader = OpenSync(L"sample.wmv");
    ASSERT_NE(reader, nullptr);
    const std::vector<WORD> numbers = StreamNumbers(reader);
    const std::vector<SampleRow> all = ExpectedSamples(L"sample.wmv", numbers);
    const WORD camera = numbers[1];  // audio 1, camera 2, screen 3
    const unsigned long long startMs = 10000;
    // The camera's last key frame at or before the start, by ffprobe.
    unsigned long long keyMs = 0;
    // Taking the maximum makes the result independent of the order of the list. With no key frame
    // up to the start, keyMs stays 0.
    for (const SampleRow& r : all) {
        if (r.stream == camera && r.key && r.ms <= startMs) {
            keyMs = std::max(keyMs, r.ms);
        }
    }
    // SetRange takes 100 ns units: 10000 ms becomes 100000000. A duration of 0 means reading to
    // the end of the file.
    ASSERT_EQ(reader->SetRange(startMs * 10000, 0), S_OK);
    std::vector<SampleRow> cameraRows;
    for (;;) {
        INSSBuffer* buffer = nullptr;
        QWORD time = 0, duration = 0;
        DWORD flags = 0;
        if (FAILED(reader->GetNextSample(camera, &buffer, &time, &duration, &flags, nullptr,
                                         nullptr))) {
            break;
        }
        DWORD length = 0;
        buffer->GetLength(&length);
        buffer->Release();
        cameraRows.push_back({camera, time / 10000, length, (flags & WM_SF_CLEANPOINT) != 0});
    }
    ASSERT_FALSE(cameraRows.empty());
    // The first sample may lie before the requested start, since decoding can only begin at a key
    // frame.
    EXPECT_EQ(cameraRows.front().ms, keyMs);
    EXPECT_TRUE(cameraRows.front().key);
    size_t expectedCount = 0;
    for (const SampleRow& r : all) {
        // The condition adds 0 or 1, which counts the camera rows from the key frame on. Together
        // with the first row's time, this shows that no sample is lost or repeated after the seek.
        expectedCount += r.stream == camera && r.ms >= keyMs;
    }
    EXPECT_EQ(cameraRows.size(), expectedCount);
    // A bounded range ends before its end time.
    ASSERT_EQ(reader->SetRange(5 * 10000000ull, 2 * 10000000ll), S_OK);
    HRESULT end = S_OK;
    for (const SampleRow& r : ReadAllSamples(reader, &end)) {
        EXPECT_LT(r.ms, 7000u);
    }
    EXPECT_EQ(end, NS_E_NO_MORE_SAMPLES);
    reader->Release();
}

TEST(SyncReader, FirstSampleOfEachStreamAfterARangeIsADiscontinuity)
{
    IWMSyncReader* reader = OpenSync(L"sample.wmv");
    ASSERT_NE(reader, nullptr);
    // The second round sets a range on a reader already in use, so the flag must come back after a
    // seek and not only after Open.
    for (QWORD start : {0ull, 8 * 10000000ull}) {
        ASSERT_EQ(reader->SetRange(start, 0), S_OK);
        std::map<WORD, int> seen;
        // A fixed number of samples rather than a read to the end: 200 must be available from
        // either start and must include each of the three streams, or the checks here fail.
        for (int i = 0; i < 200; ++i) {
            INSSBuffer* buffer = nullptr;
            QWORD time = 0, duration = 0;
            DWORD flags = 0;
            WORD stream = 0;
            ASSERT_EQ(reader->GetNextSample(0, &buffer, &time, &duration, &flags, nullptr,
                                            &stream), S_OK);
            buffer->Release();
            // The post-increment compares the count before this sample, so only a stream's first
            // one gives true. The message below prints the count after it, starting from 1.
            const bool first = seen[stream]++ == 0;
            EXPECT_EQ((flags & WM_SF_DISCONTINUITY) != 0, first)
                << "stream " << stream << " sample " << seen[stream];
        }
        EXPECT_EQ(seen.size(), 3u);
    }
    reader->Release();
}

TEST(SyncReader, VideoDurationsReachTheNextFrame)
{
    IWMSyncReader* reader = OpenSync(L"sample.wmv");
    ASSERT_NE(reader, nullptr);
    const std::vector<WORD> numbers = StreamNumbers(reader);
    for (WORD video : {numbers[1], numbers[2]}) {
        // The previous stream was read until the reader failed, so the range is set back to the
        // beginning before the next one.
        ASSERT_EQ(reader->SetRange(0, 0), S_OK);
        std::vector<std::pair<QWORD, QWORD>> frames;  // time, duration
        for (;;) {
            INSSBuffer* buffer = nullptr;
            QWORD time = 0, duration = 0;
            DWORD flags = 0;
            if (FAILED(reader->GetNextSample(video, &buffer, &time, &duration, &flags, nullptr,
                                             nullptr))) {
                break;
            }
            buffer->Release();
            frames.emplace_back(time, duration);
        }
        // The comparison after the loop reads the last two entries, so the list must not be
        // shorter than that.
        ASSERT_GT(frames.size(), 2u);
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            // Times 0 and 666666, for instance, require a duration of 666666 for the first frame.
            // Times are compared in full 100 ns units here, without rounding to milliseconds.
            ASSERT_EQ(frames[i].second, frames[i + 1].first - frames[i].first) << "frame " << i;
        }
        // The last frame has no successor to measure against, so it is expected to repeat the
        // duration of the frame before it.
        EXPECT_EQ(frames.back().second, frames[frames.size() - 2].second);
    }
    reader->Release();
}

TEST(SyncReader, MaxStreamSampleSizeCoversEverySample)
{
    IWMSyncReader* reader = OpenSync(L"sample.wmv");
    ASSERT_NE(reader, nullptr);
    const std::vector<WORD> numbers = StreamNumbers(reader);
    for (WORD n : numbers) {
        DWORD max = 0;
        ASSERT_EQ(reader->GetMaxStreamSampleSize(n, &max), S_OK);
        unsigned largest = 0;
        for (const SampleRow& r : ExpectedSamples(L"sample.wmv", numbers)) {
            if (r.stream == n) {
                largest = std::max(largest, r.size);
            }
        }
        // A bound from the header: the file holds no larger sample.
        EXPECT_GE(max, largest) << "stream " << n;
    }
    DWORD max = 0;
    // A number that no stream of the fixture carries is refused, not answered with a size of 0.
    EXPECT_EQ(reader->GetMaxStreamSampleSize(42, &max), NS_E_INVALID_REQUEST);
    reader->Release();
}

TEST(SyncReader, OpenStreamReadsThroughTheApplicationsStream)
{
    IStream* stream = nullptr;
    ASSERT_EQ(SHCreateStreamOnFileW(MediaPath(L"one-video.wmv").c_str(), STGM_READ, &stream),
              S_OK);
    IWMSyncReader* reader = nullptr;
    ASSERT_EQ(Runtime().createSyncReader(nullptr, 0, &reader), S_OK);
    ASSERT_EQ(reader->OpenStream(stream), S_OK);
    HRESULT end = S_OK;
    const std::vector<SampleRow> rows = ReadAllSamples(reader, &end);
    EXPECT_EQ(end, NS_E_NO_MORE_SAMPLES);
    // StreamNumbers needs the opened reader, so this comes before Close. Only the number of
    // samples is compared; their contents are covered by SyncReaderSamples.
    EXPECT_EQ(rows.size(), ExpectedSamples(L"one-video.wmv", StreamNumbers(reader)).size());
    EXPECT_EQ(reader->Close(), S_OK);
    reader->Release();
    // Checked after the reader is released: zero shows that the reader gave back each reference it
    // took on the application's stream.
    EXPECT_EQ(stream->Release(), 0u);
}

// One damaged or unsuitable file with its expected results. When open is a failure code, reading
// is not looked at and its S_OK is only a filler.
struct DamagedCase {
    const wchar_t* file;
    HRESULT open;     // result of Open
    HRESULT reading;  // how reading ends when the open succeeds
};

class SyncReaderDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(SyncReaderDamaged, FailsWithAClearResult)
{
    IWMSyncReader* reader = nullptr;
    ASSERT_EQ(Runtime().createSyncReader(nullptr, 0, &reader), S_OK);
    const HRESULT hr = reader->Open(MediaPath(GetParam().file).c_str());
    EXPECT_EQ(hr, GetParam().open);
    if (SUCCEEDED(hr)) {
        HRESULT end = S_OK;
        // The rows read before the damage are ignored; only the code that ends the reading counts.
        // It must differ from the NS_E_NO_MORE_SAMPLES of a complete file.
        ReadAllSamples(reader, &end);
        EXPECT_EQ(end, GetParam().reading);
    } else {
        // After a failed Open the reader counts as not open, so both reading and Close are refused
        // as calls out of order.
        INSSBuffer* buffer = nullptr;
        QWORD t, d;
        DWORD f;
        EXPECT_EQ(reader->GetNextSample(0, &buffer, &t, &d, &f, nullptr, nullptr),
                  NS_E_INVALID_REQUEST);
        EXPECT_EQ(reader->Close(), NS_E_INVALID_REQUEST);
    }
    EXPECT_EQ(reader->Release(), 0u);
}

// The two truncated files that open successfully report their damage only while reading; the other
// cases already fail in Open.
INSTANTIATE_TEST_SUITE_P(
    Files, SyncReaderDamaged,
    testing::Values(DamagedCase{L"damaged-zero.wmv", NS_E_INVALID_INPUT_FORMAT, S_OK},
                    DamagedCase{L"damaged-header-flipped.wmv", NS_E_INVALID_INPUT_FORMAT, S_OK},
                    DamagedCase{L"damaged-header-truncated.wmv", S_OK, NS_E_INVALID_DATA},
                    DamagedCase{L"damaged-data-truncated.wmv", S_OK, NS_E_INVALID_DATA},
                    DamagedCase{L"no-such-file.wmv", NS_E_FILE_NOT_FOUND, S_OK},
                    DamagedCase{L"tone.wav", NS_E_INVALID_INPUT_FORMAT, S_OK}));

TEST(SyncReader, CallsOutOfOrderAreRefused)
{
    IWMSyncReader* reader = nullptr;
    ASSERT_EQ(Runtime().createSyncReader(nullptr, 0, &reader), S_OK);
    EXPECT_EQ(reader->SetRange(0, 0), NS_E_INVALID_REQUEST);
    // A refused null path must leave the reader unopened, because the Open on the next line has to
    // succeed on the same object.
    EXPECT_EQ(reader->Open(nullptr), E_INVALIDARG);
    ASSERT_EQ(reader->Open(MediaPath(L"sample.wmv").c_str()), S_OK);
    EXPECT_EQ(reader->Open(MediaPath(L"sample.wmv").c_str()), NS_E_INVALID_REQUEST);
    EXPECT_EQ(reader->SetRange(0, -1), E_INVALIDARG);
    EXPECT_EQ(reader->SetReadStreamSamples(9, TRUE), NS_E_INVALID_REQUEST);
    reader->Release();
}

}  // namespace
}  // namespace orvane::test
