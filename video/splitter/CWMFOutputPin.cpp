// The splitter's output pin: buffer pool, sample marking, output queue and seeking.
#include "video/splitter/CWMFOutputPin.h"

#include "video/splitter/CWMFSplitterFlt.h"
#include "video/formats/DXVideoFunc.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

#include <uuids.h>
#include <vfwmsgs.h>

namespace {

// Sizes one stream's buffer pool, marks where a new segment begins and answers IMediaSeeking.
// Positions, duration and rate belong to the owner filter, so the seeking methods mostly translate
// between its values and the interface; a negative stop there means that none is set. Active and
// DeliverEndFlush set two flags, which IsDataGap and BeforeDeliver use up as samples follow. Times
// are in TIME_FORMAT_MEDIA_TIME, the one format accepted.
constexpr DWORD kSeekingCaps = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekForwards |
                               AM_SEEKING_CanSeekBackwards | AM_SEEKING_CanGetStopPos |
                               AM_SEEKING_CanGetDuration;

}  // namespace

CWMFOutputPin::CWMFOutputPin(CCritSec* lock, CWMFSplitterFlt* ownerFilter, const wchar_t* name)
    : CWMOutputPinBase(L"CWMFOutputPin", ownerFilter, lock, name, {FALSE, TRUE, 10}),
      m_ownerFilter(ownerFilter)
{
}

CWMFOutputPin::~CWMFOutputPin() = default;

STDMETHODIMP CWMFOutputPin::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // Seeking is the one interface added here; other ids are left to the base class.
    if (iid == IID_IMediaSeeking) {
        return GetInterface(static_cast<IMediaSeeking*>(this), out);
    }
    return CWMOutputPinBase::NonDelegatingQueryInterface(iid, out);
}

// Picks the pool size by major type: video by its own rule, audio by playing time, and other
// streams by the caller's request, within limits.
long CWMFOutputPin::BufferCount(const AM_MEDIA_TYPE& type, DWORD maxSampleSize, long requested)
{
    long count = 0;
    if (type.majortype == MEDIATYPE_Video) {
        count = VideoBufferCount(type);
    } else if (type.majortype == MEDIATYPE_Audio) {
        const WAVEFORMATEX* format = DXVideoFunc::WaveFormatOf(type);
        // Used when the largest sample or the wave format is unknown.
        long n = 32;
        if (maxSampleSize > 0 && format != nullptr) {
            // A sample holds whole blocks of the sound's coding. The largest sample may be a
            // bound far above them (what the stream can hold, where the file does not say):
            // counted by it, the pool would hold a few seconds instead of about 15.
            DWORD unit = maxSampleSize;
            // A block size of zero is passed over, as it would become the divisor below.
            if (format->nBlockAlign > 0 && format->nBlockAlign < unit) {
                unit = format->nBlockAlign;
            }
            // At 8000 bytes a second and blocks of 1487 bytes this gives 120000 / 1487 = 80
            // buffers; dividing by a 65536-byte bound would give 1. The product is formed in 64
            // bits so that a high byte rate cannot overflow it.
            n = static_cast<long>(static_cast<LONGLONG>(format->nAvgBytesPerSec) * 15 /
                                  static_cast<LONGLONG>(unit));
        }
        count = ClampCount(n, 75, 512);
    } else {
        count = ClampCount(requested, 32, 512);
    }
    return count;
}

long CWMFOutputPin::PoolCount(long requested)
{
    return BufferCount(m_streamType, m_maxSampleSize, requested);
}

HRESULT CWMFOutputPin::Active()
{
    // Set before the base class starts the pin, so the first sample after the start opens a
    // segment and is not taken for a gap.
    m_newSegmentPending = TRUE;
    m_samplesFlowing = FALSE;
    return CWMOutputPinBase::Active();
}

bool CWMFOutputPin::IsDataGap(DWORD readerFlags)
{
    // The old value is read before the flag is set. The first sample after a start or flush thus
    // returns false whatever its flags; from the second on, either reader flag reports a gap.
    const bool flowing = m_samplesFlowing != FALSE;
    m_samplesFlowing = TRUE;
    return flowing && (readerFlags & (WM_SF_DISCONTINUITY | WM_SF_DATALOSS)) != 0;
}

void CWMFOutputPin::BeforeDeliver(COutputQueue* queue, IMediaSample* sample)
{
    // Runs once per segment: the first sample is marked as a discontinuity, and the flag is
    // cleared so that later samples pass unchanged.
    if (m_newSegmentPending) {
        sample->SetDiscontinuity(TRUE);
        m_newSegmentPending = FALSE;
        LONGLONG start = 0;
        LONGLONG stop = -1;
        double rate = 1.0;
        m_ownerFilter->GetPositions(&start, &stop, &rate);
        // The segment goes through the queue and not straight to the next pin, so it keeps its
        // order among the queued samples. With no stop set, the largest LONGLONG is sent as an
        // open end.
        queue->NewSegment(start, stop >= 0 ? stop : 0x7FFFFFFFFFFFFFFFLL, rate);
    }
}

HRESULT CWMFOutputPin::DeliverEndFlush()
{
    const HRESULT hr = CWMOutputPinBase::DeliverEndFlush();
    // After a flush the next sample has to announce its segment again, as after a start; this
    // happens whatever the base class returned.
    m_newSegmentPending = TRUE;
    m_samplesFlowing = FALSE;
    return hr;
}

STDMETHODIMP CWMFOutputPin::Notify(IBaseFilter*, Quality)
{
    // Quality messages are accepted and dropped: delivery does not change in answer to a late
    // renderer.
    return S_OK;
}

WORD CWMFOutputPin::GetStreamNumber(IWMStreamConfig** config)
{
    if (config != nullptr) {
        *config = m_streamConfig;
        // The caller gets a reference of its own and must release it. A null config asks for the
        // number alone.
        if (m_streamConfig != nullptr) {
            m_streamConfig->AddRef();
        }
    }
    return m_streamNumber;
}

void CWMFOutputPin::SetStream(WORD streamNumber, IWMStreamConfig* config)
{
    m_streamNumber = streamNumber;
    m_streamConfig = config;
}

STDMETHODIMP CWMFOutputPin::GetCapabilities(DWORD* capabilities)
{
    if (capabilities == nullptr) {
        return E_POINTER;
    }
    *capabilities = kSeekingCaps;
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::CheckCapabilities(DWORD* capabilities)
{
    if (capabilities == nullptr) {
        return E_POINTER;
    }
    // S_OK needs every requested bit to be supported; one bit outside kSeekingCaps is enough for
    // S_FALSE.
    return (*capabilities & ~kSeekingCaps) != 0 ? S_FALSE : S_OK;
}

STDMETHODIMP CWMFOutputPin::IsFormatSupported(const GUID* format)
{
    if (format == nullptr) {
        return E_POINTER;
    }
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

STDMETHODIMP CWMFOutputPin::QueryPreferredFormat(GUID* format)
{
    if (format == nullptr) {
        return E_POINTER;
    }
    *format = TIME_FORMAT_MEDIA_TIME;
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::GetTimeFormat(GUID* format)
{
    return QueryPreferredFormat(format);
}

STDMETHODIMP CWMFOutputPin::IsUsingTimeFormat(const GUID* format)
{
    if (format == nullptr) {
        return E_POINTER;
    }
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE;
}

STDMETHODIMP CWMFOutputPin::SetTimeFormat(const GUID* format)
{
    if (format == nullptr) {
        return E_POINTER;
    }
    // Nothing is stored, since the format cannot change.
    return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CWMFOutputPin::GetDuration(LONGLONG* duration)
{
    if (duration == nullptr) {
        return E_POINTER;
    }
    *duration = m_ownerFilter->Duration();
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::GetStopPosition(LONGLONG* stop)
{
    if (stop == nullptr) {
        return E_POINTER;
    }
    // If the filter has no stop, the value stays negative and the duration is reported in its
    // place.
    LONGLONG value = -1;
    m_ownerFilter->GetPositions(nullptr, &value, nullptr);
    *stop = value >= 0 ? value : m_ownerFilter->Duration();
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::GetCurrentPosition(LONGLONG*)
{
    // In keeping with this, kSeekingCaps leaves out AM_SEEKING_CanGetCurrentPos.
    return E_NOTIMPL;
}

STDMETHODIMP CWMFOutputPin::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat,
                                              LONGLONG source, const GUID* sourceFormat)
{
    if (target == nullptr) {
        return E_POINTER;
    }
    // A null format pointer means the current format, which is media time too, so the conversion
    // that remains is a plain copy.
    if ((targetFormat != nullptr && *targetFormat != TIME_FORMAT_MEDIA_TIME) ||
        (sourceFormat != nullptr && *sourceFormat != TIME_FORMAT_MEDIA_TIME)) {
        return E_INVALIDARG;
    }
    *target = source;
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                         DWORD stopFlags)
{
    if (current == nullptr && stop == nullptr) {
        return S_OK;
    }
    // The mask keeps the positioning mode alone; modifier bits such as AM_SEEKING_NoFlush have no
    // effect here.
    const DWORD c = currentFlags & AM_SEEKING_PositioningBitsMask;
    const DWORD s = stopFlags & AM_SEEKING_PositioningBitsMask;
    if (c == 0 && s == 0) {
        return S_OK;
    }
    LONGLONG start = 0;
    LONGLONG oldStop = -1;
    // The filter's present values are the base for relative moves and stand for whatever the
    // caller leaves out.
    m_ownerFilter->GetPositions(&start, &oldStop, nullptr);
    LONGLONG newStart = start;
    if (current != nullptr) {
        if (c == AM_SEEKING_AbsolutePositioning) {
            newStart = *current;
        } else if (c == AM_SEEKING_RelativePositioning) {
            newStart = start + *current;
        }
    }
    // The stop is worked out after the start because an incremental stop counts from the new
    // start: a start of 50000000 and an increment of 20000000 give 70000000. A relative stop
    // counts from the old one, or from the duration if none is set: with a duration of 600000000,
    // -100000000 gives 500000000.
    LONGLONG newStop = oldStop;
    if (stop != nullptr) {
        if (s == AM_SEEKING_AbsolutePositioning) {
            newStop = *stop;
        } else if (s == AM_SEEKING_IncrementalPositioning) {
            newStop = newStart + *stop;
        } else if (s == AM_SEEKING_RelativePositioning) {
            newStop = (oldStop >= 0 ? oldStop : m_ownerFilter->Duration()) + *stop;
        }
    }
    // A new start is a seek and takes the stop along with it; a stop alone is only recorded in the
    // filter.
    if (c != 0 && current != nullptr) {
        return m_ownerFilter->SetPositions(this, newStart, newStop);
    }
    if (s != 0 && stop != nullptr) {
        m_ownerFilter->SetStopPosition(newStop);
        return S_OK;
    }
    // Reached when a mode was given only for a position whose pointer is null; nothing has
    // changed.
    return S_FALSE;
}

STDMETHODIMP CWMFOutputPin::GetPositions(LONGLONG* current, LONGLONG* stop)
{
    if (current == nullptr || stop == nullptr) {
        return E_POINTER;
    }
    m_ownerFilter->GetPositions(current, nullptr, nullptr);
    // Goes through GetStopPosition so that an unset stop reads as the duration here too.
    return GetStopPosition(stop);
}

STDMETHODIMP CWMFOutputPin::GetAvailable(LONGLONG* earliest, LONGLONG* latest)
{
    // Either pointer may be null; the range runs from zero to the filter's duration.
    if (earliest != nullptr) {
        *earliest = 0;
    }
    if (latest != nullptr) {
        *latest = m_ownerFilter->Duration();
    }
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::SetRate(double rate)
{
    return m_ownerFilter->SetRate(rate);
}

STDMETHODIMP CWMFOutputPin::GetRate(double* rate)
{
    if (rate == nullptr) {
        return E_POINTER;
    }
    m_ownerFilter->GetPositions(nullptr, nullptr, rate);
    return S_OK;
}

STDMETHODIMP CWMFOutputPin::GetPreroll(LONGLONG* preroll)
{
    if (preroll == nullptr) {
        return E_POINTER;
    }
    *preroll = 0;
    return S_OK;
}
