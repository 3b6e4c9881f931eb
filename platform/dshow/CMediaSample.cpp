// Sample properties follow IMediaSample's documented results: unset times and media times are
// errors, a missing stop time is reported as VFW_S_NO_STOP_TIME with stop = start + 1.
#include "platform/dshow/CMediaSample.h"

#include "platform/dshow/CBaseAllocator.h"
#include "platform/dshow/CMediaType.h"

#include <cstddef>
#include <cstring>

#include <vfwmsgs.h>

// Carries a buffer's address, lengths, times, flags and optional type change between filters. The
// bits in m_dwFlags decide which stream times and type are valid, and the single setters and the
// bulk SetProperties write the same fields, so either way of access sees the other's changes. The
// last Release returns the sample to its allocator rather than deleting it, so fields other than
// the type change survive until ResetProperties or a setter replaces them. No lock is taken here:
// whoever holds the sample must not change it from two threads at once. The helpers at the end
// carry timing and flags over to another sample.
CMediaSample::CMediaSample(LPCTSTR pName, CBaseAllocator* pAllocator, HRESULT* phr,
                           LPBYTE pBuffer, LONG length)
    : m_pName(pName), m_pBuffer(pBuffer), m_lActual(length), m_cbBuffer(length),
      m_pAllocator(pAllocator)
{
    if (length < 0 && phr) {
        *phr = VFW_E_BUFFER_OVERFLOW;
    }
}

CMediaSample::~CMediaSample()
{
    // Only the type is freed here; the buffer's memory belongs to the allocator or to a derived
    // sample.
    if (m_pMediaType) {
        DeleteMediaType(m_pMediaType);
    }
}

STDMETHODIMP CMediaSample::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) {
        return E_POINTER;
    }
    if (riid == IID_IUnknown || riid == IID_IMediaSample || riid == IID_IMediaSample2) {
        *ppv = static_cast<IMediaSample2*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CMediaSample::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) CMediaSample::Release()
{
    const LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) {
        // Type changes never outlive one trip downstream.
        if (m_pMediaType) {
            DeleteMediaType(m_pMediaType);
            m_pMediaType = nullptr;
        }
        m_dwFlags &= ~static_cast<DWORD>(AM_SAMPLE_TYPECHANGED);
        // This comes last because the allocator may hand the sample to another thread at once;
        // after it only the local count is used.
        m_pAllocator->ReleaseBuffer(this);
    }
    return static_cast<ULONG>(count);
}

// Sets the capacity and the data length together, so a newly attached buffer counts as full until
// SetActualDataLength says less. A null pointer with size 0 leaves the sample without memory, as
// the growing allocator does when it drops a block.
HRESULT CMediaSample::SetPointer(BYTE* ptr, LONG cBytes)
{
    if (cBytes < 0) {
        return VFW_E_BUFFER_OVERFLOW;
    }
    m_pBuffer = ptr;
    m_cbBuffer = cBytes;
    m_lActual = cBytes;
    return S_OK;
}

void CMediaSample::ResetProperties()
{
    // Clearing the flags is enough to invalidate the stream times; m_Start and m_End keep old
    // values that GetTime will not report. Media time has no bit among the flags, hence its own
    // switch below.
    m_dwFlags = 0;
    m_dwTypeSpecificFlags = 0;
    m_bMediaTimeValid = FALSE;
    m_dwStreamId = AM_STREAM_MEDIA;
    if (m_pMediaType) {
        DeleteMediaType(m_pMediaType);
        m_pMediaType = nullptr;
    }
}

STDMETHODIMP CMediaSample::GetPointer(BYTE** ppBuffer)
{
    if (!ppBuffer) {
        return E_POINTER;
    }
    *ppBuffer = m_pBuffer;
    return S_OK;
}

STDMETHODIMP_(LONG) CMediaSample::GetSize()
{
    return m_cbBuffer;
}

STDMETHODIMP CMediaSample::GetTime(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd)
{
    if (!pTimeStart || !pTimeEnd) {
        return E_POINTER;
    }
    if (!(m_dwFlags & AM_SAMPLE_TIMEVALID)) {
        return VFW_E_SAMPLE_TIME_NOT_SET;
    }
    *pTimeStart = m_Start;
    // A start of 1000 without a stop gives 1000 and 1001. The result is a success code, so a
    // caller that tests only for failure takes the made-up stop for a real one.
    if (!(m_dwFlags & AM_SAMPLE_STOPVALID)) {
        *pTimeEnd = m_Start + 1;
        return VFW_S_NO_STOP_TIME;
    }
    *pTimeEnd = m_End;
    return S_OK;
}

STDMETHODIMP CMediaSample::SetTime(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd)
{
    // A null start clears both times, whatever pTimeEnd holds; a null end alone clears only the
    // stop, so one left from an earlier use cannot pair with the new start.
    if (!pTimeStart) {
        m_dwFlags &= ~static_cast<DWORD>(AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID);
        return S_OK;
    }
    m_Start = *pTimeStart;
    m_dwFlags |= AM_SAMPLE_TIMEVALID;
    if (pTimeEnd) {
        m_End = *pTimeEnd;
        m_dwFlags |= AM_SAMPLE_STOPVALID;
    } else {
        m_dwFlags &= ~static_cast<DWORD>(AM_SAMPLE_STOPVALID);
    }
    return S_OK;
}

namespace {

// Both results are success codes, so callers must compare with S_OK; SUCCEEDED would be true for a
// cleared flag too.
HRESULT FlagResult(DWORD flags, DWORD bit)
{
    return (flags & bit) ? S_OK : S_FALSE;
}

void SetFlag(DWORD& flags, DWORD bit, BOOL on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

}  // namespace

STDMETHODIMP CMediaSample::IsSyncPoint()
{
    return FlagResult(m_dwFlags, AM_SAMPLE_SPLICEPOINT);
}

STDMETHODIMP CMediaSample::SetSyncPoint(BOOL bIsSyncPoint)
{
    SetFlag(m_dwFlags, AM_SAMPLE_SPLICEPOINT, bIsSyncPoint);
    return S_OK;
}

STDMETHODIMP CMediaSample::IsPreroll()
{
    return FlagResult(m_dwFlags, AM_SAMPLE_PREROLL);
}

STDMETHODIMP CMediaSample::SetPreroll(BOOL bIsPreroll)
{
    SetFlag(m_dwFlags, AM_SAMPLE_PREROLL, bIsPreroll);
    return S_OK;
}

STDMETHODIMP CMediaSample::IsDiscontinuity()
{
    return FlagResult(m_dwFlags, AM_SAMPLE_DATADISCONTINUITY);
}

STDMETHODIMP CMediaSample::SetDiscontinuity(BOOL bDiscontinuity)
{
    SetFlag(m_dwFlags, AM_SAMPLE_DATADISCONTINUITY, bDiscontinuity);
    return S_OK;
}

STDMETHODIMP_(LONG) CMediaSample::GetActualDataLength()
{
    return m_lActual;
}

STDMETHODIMP CMediaSample::SetActualDataLength(LONG lActual)
{
    // The length may be anything from 0 to the whole capacity; on refusal the old length stays.
    if (lActual < 0 || lActual > m_cbBuffer) {
        return VFW_E_BUFFER_OVERFLOW;
    }
    m_lActual = lActual;
    return S_OK;
}

STDMETHODIMP CMediaSample::GetMediaType(AM_MEDIA_TYPE** ppMediaType)
{
    if (!ppMediaType) {
        return E_POINTER;
    }
    // S_FALSE with a null pointer is the ordinary answer for a sample whose format has not
    // changed.
    if (!(m_dwFlags & AM_SAMPLE_TYPECHANGED) || !m_pMediaType) {
        *ppMediaType = nullptr;
        return S_FALSE;
    }
    *ppMediaType = CreateMediaType(m_pMediaType);
    return *ppMediaType ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CMediaSample::SetMediaType(AM_MEDIA_TYPE* pMediaType)
{
    if (m_pMediaType) {
        DeleteMediaType(m_pMediaType);
        m_pMediaType = nullptr;
    }
    if (!pMediaType) {
        m_dwFlags &= ~static_cast<DWORD>(AM_SAMPLE_TYPECHANGED);
        return S_OK;
    }
    // The sample keeps its own copy, so the caller still owns and frees the type it passed.
    m_pMediaType = CreateMediaType(pMediaType);
    if (!m_pMediaType) {
        m_dwFlags &= ~static_cast<DWORD>(AM_SAMPLE_TYPECHANGED);
        return E_OUTOFMEMORY;
    }
    // Raised only once the copy exists, so the flag never announces a type that is not there.
    m_dwFlags |= AM_SAMPLE_TYPECHANGED;
    return S_OK;
}

STDMETHODIMP CMediaSample::GetMediaTime(LONGLONG* pTimeStart, LONGLONG* pTimeEnd)
{
    if (!pTimeStart || !pTimeEnd) {
        return E_POINTER;
    }
    if (!m_bMediaTimeValid) {
        return VFW_E_MEDIA_TIME_NOT_SET;
    }
    *pTimeStart = m_MediaStart;
    *pTimeEnd = m_MediaEnd;
    return S_OK;
}

STDMETHODIMP CMediaSample::SetMediaTime(LONGLONG* pTimeStart, LONGLONG* pTimeEnd)
{
    if (!pTimeStart) {
        m_bMediaTimeValid = FALSE;
        return S_OK;
    }
    // Unlike SetTime, a start without an end is refused, and the earlier media times stay.
    if (!pTimeEnd) {
        return E_POINTER;
    }
    m_MediaStart = *pTimeStart;
    m_MediaEnd = *pTimeEnd;
    m_bMediaTimeValid = TRUE;
    return S_OK;
}

STDMETHODIMP CMediaSample::GetProperties(DWORD cbProperties, BYTE* pbProperties)
{
    if (cbProperties == 0) {
        return S_OK;
    }
    if (!pbProperties) {
        return E_POINTER;
    }
    AM_SAMPLE2_PROPERTIES props{};
    // A shorter request gets a prefix of the structure, and cbData tells how much was written: 12
    // bytes give cbData and the two flag words.
    props.cbData = cbProperties < sizeof(props) ? cbProperties : sizeof(props);
    props.dwTypeSpecificFlags = m_dwTypeSpecificFlags;
    props.dwSampleFlags = m_dwFlags & ~static_cast<DWORD>(AM_SAMPLE_TYPECHANGED);
    if (m_pMediaType && (m_dwFlags & AM_SAMPLE_TYPECHANGED)) {
        props.dwSampleFlags |= AM_SAMPLE_TYPECHANGED;
    }
    props.lActual = m_lActual;
    // The times are copied even when unset, so the reader must check the valid bits in
    // dwSampleFlags first.
    props.tStart = m_Start;
    props.tStop = m_End;
    props.dwStreamId = m_dwStreamId;
    // Borrowed pointer: valid while the caller holds the sample, as documented.
    props.pMediaType = (props.dwSampleFlags & AM_SAMPLE_TYPECHANGED) ? m_pMediaType : nullptr;
    props.pbBuffer = m_pBuffer;
    props.cbBuffer = m_cbBuffer;
    std::memcpy(pbProperties, &props, props.cbData);
    return S_OK;
}

STDMETHODIMP CMediaSample::SetProperties(DWORD cbProperties, const BYTE* pbProperties)
{
    if (cbProperties == 0) {
        return S_OK;
    }
    if (!pbProperties) {
        return E_POINTER;
    }
    AM_SAMPLE2_PROPERTIES props{};
    if (cbProperties > sizeof(props)) {
        return E_INVALIDARG;
    }
    std::memcpy(&props, pbProperties, cbProperties);
    // The size inside the structure must agree with the argument, since it decides below which
    // fields the caller has supplied.
    if (props.cbData != cbProperties) {
        return E_INVALIDARG;
    }
    // Each limit is the offset of the field after a group, so a group is applied only when it was
    // passed whole. With 16 bytes the flags (ending at 12) and the length (ending at 16) are set,
    // while the times, which end at 32, stay as they were.
    constexpr DWORD kFlagsEnd = offsetof(AM_SAMPLE2_PROPERTIES, lActual);
    constexpr DWORD kActualEnd = offsetof(AM_SAMPLE2_PROPERTIES, tStart);
    constexpr DWORD kTimesEnd = offsetof(AM_SAMPLE2_PROPERTIES, dwStreamId);
    constexpr DWORD kStreamEnd = offsetof(AM_SAMPLE2_PROPERTIES, pMediaType);
    constexpr DWORD kTypeEnd = offsetof(AM_SAMPLE2_PROPERTIES, pbBuffer);
    // Checked before anything is stored, so a bad length leaves the sample untouched.
    if (cbProperties >= kActualEnd && (props.lActual < 0 || props.lActual > m_cbBuffer)) {
        return VFW_E_BUFFER_OVERFLOW;
    }
    // The type goes first because copying it can fail; flags, length, times and stream are then
    // still unchanged.
    if (cbProperties >= kTypeEnd && (props.dwSampleFlags & AM_SAMPLE_TYPECHANGED)) {
        const HRESULT hr = SetMediaType(props.pMediaType);
        if (FAILED(hr)) {
            return hr;
        }
    }
    if (cbProperties >= kFlagsEnd) {
        m_dwTypeSpecificFlags = props.dwTypeSpecificFlags;
        // The type bit follows what SetMediaType left, not the caller's word: a prefix too short
        // to hold pMediaType cannot raise it without a type.
        const DWORD keepType = m_dwFlags & AM_SAMPLE_TYPECHANGED;
        m_dwFlags = (props.dwSampleFlags & ~static_cast<DWORD>(AM_SAMPLE_TYPECHANGED)) | keepType;
    }
    if (cbProperties >= kActualEnd) {
        m_lActual = props.lActual;
    }
    if (cbProperties >= kTimesEnd) {
        m_Start = props.tStart;
        m_End = props.tStop;
    }
    // The last group applied: pbBuffer and cbBuffer are ignored, as the buffer is changed only
    // through SetPointer.
    if (cbProperties >= kStreamEnd) {
        m_dwStreamId = props.dwStreamId;
    }
    return S_OK;
}

// Writes every time and flag it handles, set or cleared, so a reused output sample keeps none of
// its old ones. The discontinuity argument can add a break that the source did not mark, but not
// remove one. Data length and type change are left to the caller.
void CopySampleTimesAndFlags(IMediaSample* out, const AM_SAMPLE2_PROPERTIES& props,
                             bool discontinuity)
{
    REFERENCE_TIME start = props.tStart;
    REFERENCE_TIME stop = props.tStop;
    if (props.dwSampleFlags & AM_SAMPLE_TIMEVALID) {
        out->SetTime(&start, (props.dwSampleFlags & AM_SAMPLE_STOPVALID) ? &stop : nullptr);
    } else {
        out->SetTime(nullptr, nullptr);
    }
    out->SetSyncPoint((props.dwSampleFlags & AM_SAMPLE_SPLICEPOINT) != 0);
    out->SetPreroll((props.dwSampleFlags & AM_SAMPLE_PREROLL) != 0);
    out->SetDiscontinuity((props.dwSampleFlags & AM_SAMPLE_DATADISCONTINUITY) != 0 ||
                          discontinuity);
}

void CopySampleMediaTime(IMediaSample* out, IMediaSample* source)
{
    LONGLONG mediaStart = 0;
    LONGLONG mediaStop = 0;
    // A source without media times returns an error here, and the output's are then cleared rather
    // than left from its last use.
    if (source->GetMediaTime(&mediaStart, &mediaStop) == S_OK) {
        out->SetMediaTime(&mediaStart, &mediaStop);
    } else {
        out->SetMediaTime(nullptr, nullptr);
    }
}
