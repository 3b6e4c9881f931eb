// The reader's callback that passes calls on to the file splitter (see ReaderCallbackRelay.h).
#include "video/splitter/ReaderCallbackRelay.h"

#include "video/report/EngineGlobals.h"

#include <algorithm>
#include <chrono>

namespace {

// Detach gives up waiting for a running call after this.
constexpr auto kDetachWait = std::chrono::seconds(10);

}  // namespace

// Forwards the reader's callbacks to a target that can be cut off while calls are running. Each
// callback goes through Pass, which copies the target pointers and records the calling thread
// under m_lock, makes the call unlocked, then removes the record and wakes Detach. Detach clears
// the pointers under the same lock, so a call either got in before and is waited for, up to the
// time limit, or finds no target and gets a fixed answer.
ReaderCallbackRelay::ReaderCallbackRelay(IWMReaderCallback* target,
                                         IWMReaderCallbackAdvanced* advanced)
    : m_target(target), m_advanced(advanced), m_hasAdvanced(advanced != nullptr)
{
}

void ReaderCallbackRelay::Detach()
{
    std::unique_lock<std::mutex> hold(m_lock);
    // Cleared before the wait, so no new caller can register and m_callers can only shrink. The
    // wait gives up the lock, which lets running calls remove themselves.
    m_target = nullptr;
    m_advanced = nullptr;
    const DWORD self = GetCurrentThreadId();
    const auto othersDone = [&] {
        // The calling thread's own entries don't count, or a Detach made from inside a callback
        // would wait for its own return. With callers {12, 7} and self 7 it waits for 12 to leave;
        // {7} or an empty list passes at once.
        return std::all_of(m_callers.begin(), m_callers.end(),
                           [self](DWORD caller) { return caller == self; });
    };
    if (!m_left.wait_for(hold, kDetachWait, othersDone)) {
        LOG_UNEXPECTED(L"ReaderCallbackRelay::Detach: the reader's call has not ended");
    }
}

template <typename Call>
HRESULT ReaderCallbackRelay::Pass(HRESULT detached, Call call)
{
    IWMReaderCallback* target = nullptr;
    IWMReaderCallbackAdvanced* advanced = nullptr;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // m_target alone tells whether the relay is attached; m_advanced may be null in an
        // attached relay too.
        if (m_target == nullptr) {
            return detached;
        }
        target = m_target;
        advanced = m_advanced;
        // Registered under the same lock as the null test. With a gap between them, Detach could
        // see no callers and return just before this call started.
        m_callers.push_back(GetCurrentThreadId());
    }
    // Made without the lock, so the target may call Detach from inside it and calls on other
    // threads are not held up.
    const HRESULT hr = call(target, advanced);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Removes one entry only: a thread nested in two calls has two equal entries, and the
        // outer call must stay counted.
        m_callers.erase(std::find(m_callers.begin(), m_callers.end(), GetCurrentThreadId()));
    }
    m_left.notify_all();
    return hr;
}

STDMETHODIMP ReaderCallbackRelay::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // Both bases derive from IUnknown, so that identity is always answered through the same one,
    // as COM requires. The advanced face depends on m_hasAdvanced, not on m_advanced, so the
    // answer stays the same after Detach.
    if (iid == IID_IUnknown || iid == IID_IWMStatusCallback || iid == IID_IWMReaderCallback) {
        *out = static_cast<IWMReaderCallback*>(this);
    } else if (iid == IID_IWMReaderCallbackAdvanced && m_hasAdvanced) {
        *out = static_cast<IWMReaderCallbackAdvanced*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ReaderCallbackRelay::AddRef() { return InterlockedIncrement(&m_refs); }

STDMETHODIMP_(ULONG) ReaderCallbackRelay::Release()
{
    const ULONG left = InterlockedDecrement(&m_refs);
    if (left == 0) {
        delete this;
    }
    // Returned from the local copy, since m_refs is gone once the object has deleted itself.
    return left;
}

STDMETHODIMP ReaderCallbackRelay::OnStatus(WMT_STATUS status, HRESULT result,
                                           WMT_ATTR_DATATYPE type, BYTE* value, void* context)
{
    // Capturing by reference is enough, because Pass runs the lambda before it returns.
    return Pass(S_OK, [&](IWMReaderCallback* target, IWMReaderCallbackAdvanced*) {
        return target->OnStatus(status, result, type, value, context);
    });
}

STDMETHODIMP ReaderCallbackRelay::OnSample(DWORD output, QWORD time, QWORD duration, DWORD flags,
                                           INSSBuffer* sample, void* context)
{
    return Pass(S_OK, [&](IWMReaderCallback* target, IWMReaderCallbackAdvanced*) {
        return target->OnSample(output, time, duration, flags, sample, context);
    });
}

// The advanced calls: a target without that face answers as a callback without it would.

STDMETHODIMP ReaderCallbackRelay::OnStreamSample(WORD stream, QWORD time, QWORD duration,
                                                 DWORD flags, INSSBuffer* sample, void* context)
{
    return Pass(S_OK, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr
                   ? advanced->OnStreamSample(stream, time, duration, flags, sample, context)
                   : S_OK;
    });
}

STDMETHODIMP ReaderCallbackRelay::OnTime(QWORD currentTime, void* context)
{
    return Pass(S_OK, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr ? advanced->OnTime(currentTime, context) : S_OK;
    });
}

STDMETHODIMP ReaderCallbackRelay::OnStreamSelection(WORD count, WORD* streams,
                                                    WMT_STREAM_SELECTION* selections,
                                                    void* context)
{
    return Pass(S_OK, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr
                   ? advanced->OnStreamSelection(count, streams, selections, context)
                   : S_OK;
    });
}

STDMETHODIMP ReaderCallbackRelay::OnOutputPropsChanged(DWORD output, WM_MEDIA_TYPE* type,
                                                       void* context)
{
    return Pass(S_OK, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr ? advanced->OnOutputPropsChanged(output, type, context)
                                   : S_OK;
    });
}

STDMETHODIMP ReaderCallbackRelay::AllocateForStream(WORD stream, DWORD size,
                                                    INSSBuffer** buffer, void* context)
{
    // Refused rather than answered with S_OK, which would promise the reader a buffer that nobody
    // has put into *buffer.
    return Pass(E_NOTIMPL, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr ? advanced->AllocateForStream(stream, size, buffer, context)
                                   : E_NOTIMPL;
    });
}

STDMETHODIMP ReaderCallbackRelay::AllocateForOutput(DWORD output, DWORD size,
                                                    INSSBuffer** buffer, void* context)
{
    // The same refusal serves a detached relay and a target without the advanced face; *buffer is
    // left untouched in both cases.
    return Pass(E_NOTIMPL, [&](IWMReaderCallback*, IWMReaderCallbackAdvanced* advanced) {
        return advanced != nullptr ? advanced->AllocateForOutput(output, size, buffer, context)
                                   : E_NOTIMPL;
    });
}
