// The presentation stream over the player's callbacks. Positions never go below 0: a seek that
// would is refused and leaves the position as it was.
#include "video/splitter/CWMFileStream.h"

#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CBaseFilter.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/splitter/QvrGraphEvent.h"

#include <vfwmsgs.h>

#include <new>

// Answers the stream calls of the media reader out of the player's read and seek callbacks. Seek
// only computes and stores a position; Read then places the player's file there, reads, and moves
// the position on by what arrived. The size is not kept but asked for anew by each end-relative
// seek and by Stat. A failure of either callback goes back to the caller, and the first one is
// also kept as text and sent to the owner filter as an event. One lock per object holds each seek
// and read pair together.
CWMFileStream::CWMFileStream(CBaseFilter* ownerFilter, const wchar_t* name,
                             READER_CB_PARAMS* context, ULONGLONG startPosition,
                             QVR_READ_CALLBACK readCallback, QVR_SEEK_CALLBACK seekCallback)
    : m_ownerFilter(ownerFilter),
      m_name(name ? name : L""),
      m_readCallback(readCallback),
      m_seekCallback(seekCallback),
      m_callbackContext(context),
      m_position(startPosition)
{
}

STDMETHODIMP CWMFileStream::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IStream || iid == IID_ISequentialStream || iid == IID_IUnknown) {
        *out = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CWMFileStream::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refCount));
}

STDMETHODIMP_(ULONG) CWMFileStream::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

STDMETHODIMP CWMFileStream::Read(void* buffer, ULONG bytes, ULONG* bytesRead)
{
    CAutoLock hold(&m_lock);
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    // Starting from E_FAIL makes a callback that leaves the result unwritten count as a failure.
    HRESULT result = E_FAIL;
    // The file's own position cannot be relied on here: FileSize moves it to the end, and clones
    // work through the same callback context.
    m_seekCallback(static_cast<LONGLONG>(m_position), FILE_BEGIN, m_callbackContext, &result);
    if (FAILED(result)) {
        LOG_UNEXPECTED_HR(result, FormatText(L"Seek: %I64i", m_position));
        ReportFailure(result);
        return result;
    }
    result = E_FAIL;
    const DWORD count = m_readCallback(buffer, bytes, m_callbackContext, &result);
    if (FAILED(result)) {
        LOG_UNEXPECTED_HR(result, FormatText(L"Read: %i", static_cast<int>(bytes)));
        ReportFailure(result);
        return result;
    }
    // A callback that claims more than was asked for must not move us past what it wrote.
    const DWORD got = count > bytes ? bytes : count;
    // A short read is not an error: at position 1000, a request for 4096 bytes that yields 500
    // moves to 1500 and returns the callback's own result.
    m_position += got;
    if (bytesRead != nullptr) {
        *bytesRead = got;
    }
    return result;
}

STDMETHODIMP CWMFileStream::Write(const void*, ULONG, ULONG*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    CAutoLock hold(&m_lock);
    LONGLONG target = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        target = move.QuadPart;
        break;
    case STREAM_SEEK_CUR:
        target = static_cast<LONGLONG>(m_position) + move.QuadPart;
        break;
    case STREAM_SEEK_END: {
        LONGLONG size = 0;
        const HRESULT hr = FileSize(&size);
        if (FAILED(hr)) {
            return hr;
        }
        // With a size of 1000, a move of -100 gives 900. A target beyond the end is accepted as
        // well, and only the next read shows whether the callbacks take it.
        target = size + move.QuadPart;
        break;
    }
    default:
        return E_INVALIDARG;
    }
    if (target < 0) {
        return STG_E_INVALIDFUNCTION;
    }
    m_position = static_cast<ULONGLONG>(target);
    if (newPosition != nullptr) {
        newPosition->QuadPart = m_position;
    }
    return S_OK;
}

STDMETHODIMP CWMFileStream::SetSize(ULARGE_INTEGER)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::Commit(DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::Revert()
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CWMFileStream::Stat(STATSTG* statstg, DWORD)
{
    if (statstg == nullptr) {
        return E_POINTER;
    }
    CAutoLock hold(&m_lock);
    LONGLONG size = 0;
    const HRESULT hr = FileSize(&size);
    if (FAILED(hr)) {
        return hr;
    }
    // Everything but type and size stays zero, the name pointer included, so the caller has no
    // name to free whatever flags it passed.
    ZeroMemory(statstg, sizeof(*statstg));
    statstg->type = STGTY_STREAM;
    statstg->cbSize.QuadPart = static_cast<ULONGLONG>(size);
    return S_OK;
}

// The copy starts at the current position with one reference, which belongs to the caller. It has
// its own lock and error text, so it can report a failure of its own even after this stream has
// reported one.
STDMETHODIMP CWMFileStream::Clone(IStream** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    CAutoLock hold(&m_lock);
    *out = new (std::nothrow) CWMFileStream(m_ownerFilter, m_name.c_str(), m_callbackContext,
                                            m_position, m_readCallback, m_seekCallback);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Returns a copy under the lock, as a read failing on another thread may be setting the text.
std::wstring CWMFileStream::ErrorText()
{
    CAutoLock hold(&m_lock);
    return m_errorText;
}

// Seek and Stat call this with m_lock held. A size of 0 or less becomes a failure even when the
// callback succeeded.
HRESULT CWMFileStream::FileSize(LONGLONG* size)
{
    HRESULT result = E_FAIL;
    *size = m_seekCallback(0, FILE_END, m_callbackContext, &result);
    if (SUCCEEDED(result) && *size <= 0) {
        result = VFW_E_FILE_TOO_SHORT;
    }
    if (FAILED(result)) {
        LOG_UNEXPECTED_HR(result, L"IStream::Seek");
        ReportFailure(result);
    }
    return result;
}

void CWMFileStream::ReportFailure(HRESULT code)
{
    // Without an owner filter no text is stored either, so ErrorText stays empty although calls
    // fail.
    if (!m_errorText.empty() || m_ownerFilter == nullptr) {
        return;
    }
    m_errorText = FormatText(EngineString(198), m_name.c_str(), static_cast<unsigned>(code));
    // The text is set once and lives as long as this object, so the event may point at it.
    m_ownerFilter->NotifyEvent(QVR_ERROR_DS_EVENT, code,
                               reinterpret_cast<LONG_PTR>(m_errorText.c_str()));
}
