// Filters and pins without a graph: interfaces, pin enumeration and lookup, the unconnected
// state, connection with type agreement and refusal, allocator requirements, and disconnection.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/TestMediaTypes.h"
#include "tests/platform/dshow/TestSinkFilter.h"
#include "tests/platform/dshow/TestSourceFilter.h"
#include "tests/platform/dshow/TestSourcePin.h"

#include <gtest/gtest.h>

namespace {

using dshowtest::MakePcmType;

// Each test starts with a source and a sink filter, both stopped and unconnected, and drives them
// through their COM interfaces; the test pins' helpers show what those interfaces hide. SetUp
// records the number of live objects before it makes the filters, and TearDown compares it after
// letting them go. A reference that a test takes and keeps therefore fails that test at its end,
// even when its own checks passed. Tests may leave the pins connected, because TearDown stops and
// disconnects both sides.
class PinConnectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Taken before either filter exists, or the filters themselves would be part of the
        // baseline.
        m_before = CBaseObject::ObjectsActive();
        m_source = new TestSourceFilter(MakePcmType(8000, 2, 16), 3200, 5);
        // A new object's count starts at 0. Without this reference the first balanced
        // QueryInterface and Release in a test would delete the filter.
        m_source->NonDelegatingAddRef();
        m_sink = new TestSinkFilter();
        m_sink->NonDelegatingAddRef();
    }

    void TearDown() override
    {
        // Stopping comes first because a pin of an active filter answers Disconnect with
        // VFW_E_NOT_STOPPED and would stay connected.
        m_source->Stop();
        m_sink->Stop();
        // Each pin gives up only its own side, so both are told. On a pin that was never connected
        // the call does nothing and returns S_FALSE.
        m_source->Pin()->Disconnect();
        m_sink->Pin()->Disconnect();
        m_source->NonDelegatingRelease();
        m_sink->NonDelegatingRelease();
        EXPECT_EQ(CBaseObject::ObjectsActive(), m_before) << "something was left alive";
    }

    // Borrowed pointers: callers don't release them unless they added a reference themselves.
    IPin* Out() { return m_source->Pin(); }
    IPin* In() { return m_sink->Pin(); }

    LONG m_before = 0;
    TestSourceFilter* m_source = nullptr;
    TestSinkFilter* m_sink = nullptr;
};

TEST_F(PinConnectionTest, FilterInterfaces)
{
    const IID* iids[] = {&IID_IBaseFilter, &IID_IMediaFilter, &IID_IPersist, &IID_IAMovieSetup,
                         &IID_IUnknown};
    for (const IID* iid : iids) {
        IUnknown* unk = nullptr;
        EXPECT_EQ(m_source->QueryInterface(*iid, reinterpret_cast<void**>(&unk)), S_OK);
        if (unk) {
            unk->Release();
        }
    }
    // A non-null marker, never dereferenced: the null check below then proves that the failed
    // query cleared the pointer.
    IUnknown* none = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(m_source->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&none)),
              E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    IUnknown* seeking = nullptr;
    EXPECT_EQ(m_sink->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK)
        << "renderers pass seeking upstream";
    if (seeking) {
        seeking->Release();
    }

    CLSID clsid = GUID_NULL;
    EXPECT_EQ(m_source->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(clsid == CLSID_TestSource);
    FILTER_INFO info{};
    EXPECT_EQ(m_source->QueryFilterInfo(&info), S_OK);
    EXPECT_EQ(info.achName[0], L'\0');
    EXPECT_EQ(info.pGraph, nullptr);
    // Starts at a value other than the expected one, so a call that wrote nothing would be
    // noticed.
    FILTER_STATE state = State_Running;
    EXPECT_EQ(m_source->GetState(0, &state), S_OK);
    EXPECT_EQ(state, State_Stopped);
    CRefTime now;
    EXPECT_EQ(m_source->StreamTime(now), VFW_E_NO_CLOCK);
    EXPECT_EQ(m_source->NotifyEvent(EC_COMPLETE, S_OK, 0), S_FALSE) << "no graph, no event";
}

TEST_F(PinConnectionTest, PinEnumerationAndLookup)
{
    IEnumPins* pins = nullptr;
    ASSERT_EQ(m_source->EnumPins(&pins), S_OK);
    IPin* got[2] = {};
    ULONG fetched = 0;
    // Two are asked for and the filter has one pin: S_FALSE means fewer than asked, and only the
    // first fetched slots are valid.
    EXPECT_EQ(pins->Next(2, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(got[0], Out());
    got[0]->Release();
    EXPECT_EQ(pins->Next(2, got, nullptr), E_INVALIDARG) << "several pins need a count";
    EXPECT_EQ(pins->Reset(), S_OK);
    // After Reset the position is 0; this skip moves it to 1, the end, so the next has nothing
    // left to pass and answers S_FALSE.
    EXPECT_EQ(pins->Skip(1), S_OK);
    EXPECT_EQ(pins->Skip(1), S_FALSE);
    // A changed pin version makes the enumerator stale: Next and Clone both refuse until Reset
    // brings it up to date.
    m_source->IncrementPinVersion();
    EXPECT_EQ(pins->Next(1, got, &fetched), VFW_E_ENUM_OUT_OF_SYNC);
    IEnumPins* clone = nullptr;
    EXPECT_EQ(pins->Clone(&clone), VFW_E_ENUM_OUT_OF_SYNC);
    EXPECT_EQ(pins->Reset(), S_OK);
    EXPECT_EQ(pins->Next(1, got, &fetched), S_OK);
    got[0]->Release();
    pins->Release();

    IPin* found = nullptr;
    EXPECT_EQ(m_source->FindPin(L"Out", &found), S_OK);
    EXPECT_EQ(found, Out());
    found->Release();
    // The pointer still holds the released pin's address here, so the null check below shows that
    // a failed lookup clears it.
    EXPECT_EQ(m_source->FindPin(L"Nope", &found), VFW_E_NOT_FOUND);
    EXPECT_EQ(found, nullptr);
}

TEST_F(PinConnectionTest, UnconnectedState)
{
    IPin* peer = reinterpret_cast<IPin*>(1);
    EXPECT_EQ(Out()->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(peer, nullptr);
    AM_MEDIA_TYPE type{};
    EXPECT_EQ(Out()->ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(type.pbFormat, nullptr);

    PIN_INFO info{};
    ASSERT_EQ(In()->QueryPinInfo(&info), S_OK);
    EXPECT_EQ(info.dir, PINDIR_INPUT);
    EXPECT_STREQ(info.achName, L"In");
    EXPECT_EQ(info.pFilter, static_cast<IBaseFilter*>(m_sink));
    // QueryPinInfo hands out a reference to the filter; keeping it would fail the count in
    // TearDown.
    info.pFilter->Release();
    LPWSTR id = nullptr;
    ASSERT_EQ(Out()->QueryId(&id), S_OK);
    EXPECT_STREQ(id, L"Out");
    CoTaskMemFree(id);
    PIN_DIRECTION dir = PINDIR_INPUT;
    EXPECT_EQ(Out()->QueryDirection(&dir), S_OK);
    EXPECT_EQ(dir, PINDIR_OUTPUT);

    CMediaType good = MakePcmType(8000, 2, 16);
    CMediaType bad = MakePcmType(8000, 1, 8);
    EXPECT_EQ(Out()->QueryAccept(&good), S_OK);
    // S_FALSE is a success code, so a caller testing with SUCCEEDED would take this refusal for
    // acceptance.
    EXPECT_EQ(Out()->QueryAccept(&bad), S_FALSE);

    IEnumMediaTypes* types = nullptr;
    ASSERT_EQ(Out()->EnumMediaTypes(&types), S_OK);
    AM_MEDIA_TYPE* offered[2] = {};
    ULONG fetched = 0;
    EXPECT_EQ(types->Next(2, offered, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_TRUE(CMediaType(*offered[0]) == good);
    // The enumerator allocated the structure as well as its format block, and this frees both.
    // FreeMediaType, used for a structure on the stack, frees the block alone.
    DeleteMediaType(offered[0]);
    types->Release();

    EXPECT_EQ(Out()->EndOfStream(), E_UNEXPECTED) << "output pins take no stream control";
    EXPECT_EQ(Out()->BeginFlush(), E_UNEXPECTED);
    EXPECT_EQ(Out()->Disconnect(), S_FALSE);
    EXPECT_EQ(m_source->Pause(), S_OK) << "an unconnected pin is not activated";
    EXPECT_EQ(m_source->Stop(), S_OK);
}

TEST_F(PinConnectionTest, ConnectsWithAgreedTypeAndRequirements)
{
    // Set before Connect, which settles the allocator. The result mixes both sides: 6 buffers and
    // alignment 16 from here, but at least 3200 bytes each, since the 1000 asked for here is too
    // small for the source.
    m_sink->Pin()->SetRequirements(ALLOCATOR_PROPERTIES{6, 1000, 16, 0});
    ASSERT_EQ(Out()->Connect(In(), nullptr), S_OK);
    IPin* peer = nullptr;
    ASSERT_EQ(In()->ConnectedTo(&peer), S_OK);
    EXPECT_EQ(peer, Out());
    peer->Release();
    AM_MEDIA_TYPE type{};
    ASSERT_EQ(In()->ConnectionMediaType(&type), S_OK);
    EXPECT_TRUE(CMediaType(type) == MakePcmType(8000, 2, 16));
    FreeMediaType(type);

    IMemAllocator* allocator = m_source->Pin()->PeekAllocator();
    ASSERT_NE(allocator, nullptr);
    EXPECT_EQ(allocator, m_sink->Pin()->PeekAllocator()) << "the input pin's allocator was used";
    ALLOCATOR_PROPERTIES props{};
    allocator->GetProperties(&props);
    EXPECT_EQ(props.cBuffers, 6) << "the input pin's count wins over the source's 4";
    EXPECT_GE(props.cbBuffer, 3200);
    EXPECT_EQ(props.cbAlign, 16);

    EXPECT_EQ(Out()->Connect(In(), nullptr), VFW_E_ALREADY_CONNECTED);
    // Paused is already enough to refuse Disconnect; running isn't needed.
    ASSERT_EQ(m_source->Pause(), S_OK);
    EXPECT_EQ(Out()->Disconnect(), VFW_E_NOT_STOPPED);
    ASSERT_EQ(m_source->Stop(), S_OK);
    EXPECT_EQ(Out()->Disconnect(), S_OK);
    EXPECT_EQ(In()->Disconnect(), S_OK);
    EXPECT_EQ(m_source->Pin()->PeekAllocator(), nullptr);
}

// With giveType false, Connect gets a null type and the pins must agree by themselves. A
// sinkChannels of 0 sets no limit.
struct RefusalCase {
    const char* name;
    bool giveType;
    CMediaType type;
    WORD sinkChannels;
    HRESULT hr;
};

TEST_F(PinConnectionTest, RefusalTable)
{
    const RefusalCase cases[] = {
        {"source refuses the given type", true, MakePcmType(8000, 1, 8), 0,
         VFW_E_TYPE_NOT_ACCEPTED},
        {"sink refuses the only offered type", false, CMediaType(), 1, VFW_E_NO_ACCEPTABLE_TYPES},
        {"partial type that matches nothing", true, CMediaType(&MEDIATYPE_Video), 0,
         VFW_E_NO_ACCEPTABLE_TYPES},
    };
    // The rows share one pair of pins, so each refusal must leave both sides unconnected and
    // without an allocator, or the next row would start from a wrong state.
    for (const RefusalCase& c : cases) {
        m_sink->Pin()->AcceptChannels(c.sinkChannels);
        EXPECT_EQ(Out()->Connect(In(), c.giveType ? &c.type : nullptr), c.hr) << c.name;
        IPin* peer = nullptr;
        EXPECT_EQ(Out()->ConnectedTo(&peer), VFW_E_NOT_CONNECTED) << c.name;
        EXPECT_EQ(In()->ConnectedTo(&peer), VFW_E_NOT_CONNECTED) << c.name;
        EXPECT_EQ(m_source->Pin()->PeekAllocator(), nullptr) << c.name;
    }
    m_sink->Pin()->AcceptChannels(0);
    // Only the major type is set; the rest is left open, and the source's offered audio type fits
    // it.
    CMediaType partial(&MEDIATYPE_Audio);
    EXPECT_EQ(Out()->Connect(In(), &partial), S_OK) << "a partial type that matches connects";
}

TEST_F(PinConnectionTest, SeekingPassThroughIsAggregated)
{
    IMediaSeeking* seeking = nullptr;
    ASSERT_EQ(m_sink->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
    // The aggregated object answers for the filter: same identity, same count.
    IUnknown* fromSeeking = nullptr;
    IUnknown* fromFilter = nullptr;
    ASSERT_EQ(seeking->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromSeeking)), S_OK);
    ASSERT_EQ(m_sink->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromFilter)), S_OK);
    EXPECT_EQ(fromSeeking, fromFilter);
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(seeking->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)), S_OK);
    EXPECT_EQ(filter, static_cast<IBaseFilter*>(m_sink));
    filter->Release();
    fromSeeking->Release();
    fromFilter->Release();

    LONGLONG duration = 0;
    EXPECT_EQ(seeking->GetDuration(&duration), VFW_E_NOT_CONNECTED) << "nobody upstream yet";
    ASSERT_EQ(Out()->Connect(In(), nullptr), S_OK);
    EXPECT_EQ(seeking->GetDuration(&duration), S_OK);
    // 3200 bytes at 8000 frames of 4 bytes a second last 100 ms, so 5 buffers make 500 ms; the
    // seek below goes to 200 ms.
    EXPECT_EQ(duration, 5 * m_source->Pin()->BufferDuration());
    LONGLONG position = 2 * m_source->Pin()->BufferDuration();
    EXPECT_EQ(seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                    AM_SEEKING_NoPositioning),
              S_OK);
    // Shows that the seek made on the sink reached the source's pin.
    EXPECT_EQ(m_source->Pin()->SeekCount(), 1);
    LONGLONG current = 0;
    EXPECT_EQ(seeking->GetPositions(&current, nullptr), S_OK);
    EXPECT_EQ(current, position);
    EXPECT_EQ(seeking->IsFormatSupported(&TIME_FORMAT_FRAME), S_FALSE);
    // This reference counts on the sink itself, so the sink would outlive TearDown without the
    // release.
    seeking->Release();
}

TEST_F(PinConnectionTest, SameDirectionIsRefused)
{
    TestSourceFilter* other = new TestSourceFilter(MakePcmType(8000, 2, 16), 3200, 5);
    other->NonDelegatingAddRef();
    EXPECT_EQ(Out()->Connect(other->Pin(), nullptr), VFW_E_INVALID_DIRECTION);
    CMediaType type = MakePcmType(8000, 2, 16);
    // Calls the receiving side directly, so its own direction check is tested and not just the one
    // in Connect.
    EXPECT_EQ(Out()->ReceiveConnection(other->Pin(), &type), VFW_E_INVALID_DIRECTION);
    other->NonDelegatingRelease();
}

TEST_F(PinConnectionTest, SourcePinCountsItsOwnReferences)
{
    const LONG own = m_source->Pin()->OwnReferences();
    // AddRef returns the new count, so adding and releasing at once reads it: with n references it
    // gives n + 1, and the same probe later gives n + 1 again if nothing moved.
    ULONG filterCount = m_source->AddRef();
    m_source->Release();
    Out()->AddRef();
    EXPECT_EQ(m_source->Pin()->OwnReferences(), own + 1);
    EXPECT_EQ(m_source->AddRef(), filterCount) << "the filter's count did not move";
    m_source->Release();
    Out()->Release();

    // A base pin's references are its filter's.
    filterCount = m_sink->AddRef();
    m_sink->Release();
    // Here the pin's reference lands on the filter, so the same probe reads one more than before.
    In()->AddRef();
    EXPECT_EQ(m_sink->AddRef(), filterCount + 1);
    m_sink->Release();
    In()->Release();
}

}  // namespace
