// What the Windows Media reader calls back in place of the file splitter: the reader never holds
// the filter, so the filter (and what it holds of the graph) ends on its holders' last release,
// never on the reader's thread when that lets its callback go after the close; a call under way
// holds the relay's detach, and no call reaches the filter after it.
#include "video/splitter/ReaderCallbackRelay.h"
#include "tests/video/splitter/SplitterRig.h"
#include "tests/video/TestInstance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace {

// A callback that counts the references taken on it and the calls that reach it; OnStatus may
// wait for `release` or detach the relay from inside the call.
class CountingCallback final : public IWMReaderCallback, public IWMReaderCallbackAdvanced {
public:
    CountingCallback() : entered(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
                         release(CreateEventW(nullptr, TRUE, TRUE, nullptr))
    {
    }
    ~CountingCallback()
    {
        CloseHandle(entered);
        CloseHandle(release);
    }
    CountingCallback(const CountingCallback&) = delete;
    CountingCallback& operator=(const CountingCallback&) = delete;

    STDMETHODIMP QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references + 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP OnStatus(WMT_STATUS, HRESULT, WMT_ATTR_DATATYPE, BYTE*, void*) override
    {
        ++calls;
        SetEvent(entered);
        WaitForSingleObject(release, INFINITE);
        if (detachInside != nullptr) {
            detachInside->Detach();
        }
        return S_FALSE;
    }
    STDMETHODIMP OnSample(DWORD, QWORD, QWORD, DWORD, INSSBuffer*, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP OnStreamSample(WORD, QWORD, QWORD, DWORD, INSSBuffer*, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP OnTime(QWORD, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP OnStreamSelection(WORD, WORD*, WMT_STREAM_SELECTION*, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP OnOutputPropsChanged(DWORD, WM_MEDIA_TYPE*, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP AllocateForStream(WORD, DWORD, INSSBuffer**, void*) override
    {
        ++calls;
        return S_FALSE;
    }
    STDMETHODIMP AllocateForOutput(DWORD, DWORD, INSSBuffer**, void*) override
    {
        ++calls;
        return S_FALSE;
    }

    std::atomic<int> references{0};
    std::atomic<int> calls{0};
    HANDLE entered;
    HANDLE release;  // manual reset, set: OnStatus returns at once
    ReaderCallbackRelay* detachInside = nullptr;
};

// Every call the reader makes, through the relay: what it answers.
HRESULT Call(ReaderCallbackRelay* relay, int which)
{
    INSSBuffer* buffer = nullptr;
    switch (which) {
    case 0: return relay->OnStatus(WMT_STARTED, S_OK, WMT_TYPE_DWORD, nullptr, nullptr);
    case 1: return relay->OnSample(0, 0, 0, 0, nullptr, nullptr);
    case 2: return relay->OnStreamSample(1, 0, 0, 0, nullptr, nullptr);
    case 3: return relay->OnTime(0, nullptr);
    case 4: return relay->OnStreamSelection(0, nullptr, nullptr, nullptr);
    case 5: return relay->OnOutputPropsChanged(0, nullptr, nullptr);
    case 6: return relay->AllocateForStream(1, 16, &buffer, nullptr);
    default: return relay->AllocateForOutput(0, 16, &buffer, nullptr);
    }
}
constexpr int kCalls = 8;

}  // namespace

// The reader held the filter itself: it let it go on its own thread after it told the close,
// and when that was the last reference the filter's end (with the graph's filters it held, the
// sound device among them) ran there, waited for by nobody, at times as the process exited.
TEST(ReaderCallbackRelay, TheFileSplitterEndsOnItsHoldersLastReleaseWithItsReaderOpen)
{
    ScopedCallback callback;
    SplitterRig rig;
    ASSERT_EQ(rig.Open(L"one-video.wmv"), L"");
    CWMFSplitterFlt* splitter = std::exchange(rig.splitter, nullptr);
    ASSERT_NE(splitter->Reader(), nullptr) << "the reader is open";
    EXPECT_EQ(splitter->Release(), 0u) << "the reader holds a reference on the filter";
}

TEST(ReaderCallbackRelay, PassesEveryCallOnWithoutHoldingItsTarget)
{
    CountingCallback target;
    auto* relay = new ReaderCallbackRelay(&target, &target);
    for (int which = 0; which < kCalls; ++which) {
        EXPECT_EQ(Call(relay, which), S_FALSE) << which;
    }
    EXPECT_EQ(target.calls, kCalls);
    relay->Detach();
    const int answers[kCalls] = {S_OK, S_OK, S_OK, S_OK, S_OK, S_OK, E_NOTIMPL, E_NOTIMPL};
    for (int which = 0; which < kCalls; ++which) {
        EXPECT_EQ(Call(relay, which), answers[which]) << which << " after the detach";
    }
    EXPECT_EQ(target.calls, kCalls) << "a call reached the target after the detach";
    EXPECT_EQ(relay->Release(), 0u);
    EXPECT_EQ(target.references, 0);
}

// The close's status is still in the filter when the filter's thread hears it and detaches:
// the detach waits for that call to return, so the reader's thread is done with the filter.
TEST(ReaderCallbackRelay, DetachWaitsForTheCallUnderWayOnTheReadersThread)
{
    CountingCallback target;
    ResetEvent(target.release);
    auto* relay = new ReaderCallbackRelay(&target, &target);
    std::thread reader([&] { Call(relay, 0); });
    ASSERT_EQ(WaitForSingleObject(target.entered, 10000), WAIT_OBJECT_0);
    std::atomic<bool> detached{false};
    std::thread closer([&] {
        relay->Detach();
        detached = true;
    });
    // The detach must still be waiting while the call runs. On a loaded machine the closer may
    // not have begun within the sleep, which can let a wrong detach pass, never a sound one fail.
    Sleep(200);
    EXPECT_FALSE(detached) << "the detach returned while the reader's call still ran";
    SetEvent(target.release);
    closer.join();
    reader.join();
    EXPECT_TRUE(detached);
    EXPECT_EQ(Call(relay, 0), S_OK);
    EXPECT_EQ(target.calls, 1);
    relay->Release();
}

// A call that detaches the relay itself (the filter closing its reader from a callback) does
// not wait for its own end.
TEST(ReaderCallbackRelay, DetachFromInsideACallReturns)
{
    CountingCallback target;
    auto* relay = new ReaderCallbackRelay(&target, &target);
    target.detachInside = relay;
    EXPECT_EQ(Call(relay, 0), S_FALSE);
    EXPECT_EQ(Call(relay, 0), S_OK) << "detached";
    EXPECT_EQ(target.calls, 1);
    relay->Release();
}
