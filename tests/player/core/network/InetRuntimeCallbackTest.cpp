// The runtime's callback object of the network reader, headless over a recording reader: the
// interfaces it answers and refuses, its references counted as the reader's (so the reader lives
// while the runtime holds the callback), statuses, stream samples and credential requests handed
// on as they came, and the calls the reader does not use.
#include "player/core/network/InetRuntimeCallback.h"

#include "player/core/network/InetRuntimeEvents.h"

#include <gtest/gtest.h>

#include <nserror.h>

#include <string>
#include <vector>

namespace {

// Exercises the callback object the runtime talks to by calling it directly, with a reader double
// behind it that stores what reaches it. The first test follows references: whatever interface the
// callback is held by, each hold and release shows up in the reader's own count. The second sends
// statuses, a stream sample and a credential request through and compares the stored copies, then
// makes the calls the reader takes no part in and checks that nothing more was stored. The double
// lives on the test's stack and outlives the callback, which is built on a reference to it.
class RecordingReader final : public InetRuntimeEvents {
public:
    // Both return the new count, as COM's AddRef and Release do. Nothing is deleted at zero,
    // because the object belongs to the test's stack.
    ULONG HoldReader() override { return ++refs; }
    ULONG ReleaseReader() override { return --refs; }
    void OnRuntimeStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE, BYTE*,
                         void* context) override
    {
        statuses.push_back({status, hr, context});
    }
    HRESULT OnRuntimeSample(WORD stream, QWORD time, QWORD, DWORD, INSSBuffer*,
                            void* context) override
    {
        samples.push_back({stream, time, context});
        return sampleResult;
    }
    HRESULT OnRuntimeCredentials(WCHAR* site, WCHAR*, DWORD, WCHAR*, DWORD, HRESULT hr,
                                 DWORD* flags) override
    {
        // A std::wstring must not be built from a null pointer, so a missing site is stored as an
        // empty string.
        credentialSites.push_back(site ? site : L"");
        credentialResults.push_back(hr);
        // Copied during the call, since the pointer belongs to the caller and may be gone
        // afterwards.
        credentialFlags = flags ? *flags : 0;
        // A failure as the fixed answer lets the test see that the callback returns the reader's
        // result and not a success of its own.
        return E_FAIL;
    }

    struct Status {
        WMT_STATUS status;
        HRESULT hr;
        void* context;
    };
    struct Sample {
        WORD stream;
        QWORD time;
        void* context;
    };
    // Starts at 1 for the owner's own reference, so one hold by the runtime reads as 2 and a
    // balanced release brings back 1.
    ULONG refs = 1;
    // What OnRuntimeSample returns; a test sets it before the call.
    HRESULT sampleResult = S_OK;
    std::vector<Status> statuses;
    std::vector<Sample> samples;
    std::vector<std::wstring> credentialSites;
    std::vector<HRESULT> credentialResults;
    DWORD credentialFlags = 0;
};

TEST(InetRuntimeCallback, AnswersItsThreeInterfacesAndCountsAsTheReader)
{
    RecordingReader reader;
    InetRuntimeCallback callback(reader);
    const struct {
        const IID* iid;
        bool answered;
    } cases[] = {
        {&IID_IUnknown, true},
        {&IID_IWMReaderCallback, true},
        {&IID_IWMReaderCallbackAdvanced, true},
        {&IID_IWMCredentialCallback, true},
        {&IID_IWMReader, false},
        {&IID_IWMReaderAdvanced2, false},
    };
    for (const auto& c : cases) {
        // Not null at the start, so the null check after a refusal proves that QueryInterface
        // cleared the pointer.
        void* out = reinterpret_cast<void*>(1);
        const HRESULT hr = callback.QueryInterface(*c.iid, &out);
        EXPECT_EQ(SUCCEEDED(hr), c.answered);
        if (c.answered) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(reader.refs, 2u) << "the runtime's hold is the reader's";
            // Each COM interface begins with the IUnknown methods, so the pointer can be released
            // without knowing which interface it is.
            static_cast<IUnknown*>(out)->Release();
        } else {
            EXPECT_EQ(hr, E_NOINTERFACE);
            EXPECT_EQ(out, nullptr);
        }
        // Checked after both outcomes: an answer is balanced by its release, and a refusal must
        // not have taken a reference.
        EXPECT_EQ(reader.refs, 1u);
    }
    EXPECT_EQ(callback.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // One object whatever interface the runtime holds it by.
    IWMReaderCallbackAdvanced* advanced = nullptr;
    ASSERT_EQ(callback.QueryInterface(IID_IWMReaderCallbackAdvanced,
                                      reinterpret_cast<void**>(&advanced)),
              S_OK);
    IWMCredentialCallback* credentials = nullptr;
    // Asked through the advanced interface, not through the callback object, so one interface must
    // lead to the other.
    ASSERT_EQ(advanced->QueryInterface(IID_IWMCredentialCallback,
                                       reinterpret_cast<void**>(&credentials)),
              S_OK);
    // The owner's 1 plus one for each of the two interfaces held.
    EXPECT_EQ(reader.refs, 3u);
    credentials->Release();
    advanced->Release();
    EXPECT_EQ(reader.refs, 1u);
}

TEST(InetRuntimeCallback, HandsOnWhatTheReaderUsesAndAnswersTheRest)
{
    RecordingReader reader;
    InetRuntimeCallback callback(reader);
    // An arbitrary value that is compared and never dereferenced.
    void* const token = reinterpret_cast<void*>(7);
    EXPECT_EQ(callback.OnStatus(WMT_BUFFERING_START, S_OK, WMT_TYPE_DWORD, nullptr, token), S_OK);
    EXPECT_EQ(callback.OnStatus(WMT_ERROR, E_ABORT, WMT_TYPE_DWORD, nullptr, nullptr), S_OK);
    ASSERT_EQ(reader.statuses.size(), 2u);
    EXPECT_EQ(reader.statuses[0].status, WMT_BUFFERING_START);
    EXPECT_EQ(reader.statuses[0].context, token);
    EXPECT_EQ(reader.statuses[1].hr, E_ABORT);

    // Differs from the default S_OK, so a callback that ignored the reader's answer would fail the
    // next check.
    reader.sampleResult = E_OUTOFMEMORY;
    EXPECT_EQ(callback.OnStreamSample(2, 1234, 10, 0, nullptr, token), E_OUTOFMEMORY)
        << "the receiver's answer goes back to the runtime";
    ASSERT_EQ(reader.samples.size(), 1u);
    EXPECT_EQ(reader.samples[0].stream, 2);
    EXPECT_EQ(reader.samples[0].time, 1234u);
    EXPECT_EQ(reader.samples[0].context, token);

    wchar_t site[] = L"proxy.example:3128";
    DWORD flags = 0x8;
    // The first argument, the realm, has no counterpart in OnRuntimeCredentials; the site, the
    // result and the flags are what the double keeps.
    EXPECT_EQ(callback.AcquireCredentials(nullptr, site, nullptr, 0, nullptr, 0,
                                          NS_E_PROXY_ACCESSDENIED, &flags),
              E_FAIL);
    EXPECT_EQ(reader.credentialSites, std::vector<std::wstring>{L"proxy.example:3128"});
    EXPECT_EQ(reader.credentialResults[0], NS_E_PROXY_ACCESSDENIED);
    EXPECT_EQ(reader.credentialFlags, 0x8u);

    // Output samples and allocations are not used: the reader reads stream samples only.
    EXPECT_EQ(callback.OnSample(0, 0, 0, 0, nullptr, token), S_OK);
    EXPECT_EQ(callback.OnTime(0, token), S_OK);
    EXPECT_EQ(callback.OnStreamSelection(0, nullptr, nullptr, token), S_OK);
    EXPECT_EQ(callback.OnOutputPropsChanged(0, nullptr, token), S_OK);
    INSSBuffer* buffer = nullptr;
    // Unlike the notifications above, which are accepted with S_OK, an allocation is declined:
    // S_OK here would promise a buffer.
    EXPECT_EQ(callback.AllocateForStream(1, 100, &buffer, token), E_NOTIMPL);
    EXPECT_EQ(callback.AllocateForOutput(0, 100, &buffer, token), E_NOTIMPL);
    // Still the counts from before the unused calls, so none of them was passed on as a sample or
    // a status.
    EXPECT_EQ(reader.samples.size(), 1u);
    EXPECT_EQ(reader.statuses.size(), 2u);
}

}  // namespace
