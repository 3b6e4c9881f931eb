// Recording callback for the asynchronous reader tests.
#include "tests/platform/wmvcore/ReaderCallbackRecorder.h"

#include "tests/support/HeapBuffer.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace orvane::test {

// IUnknown is answered through the IWMReaderCallback base, so that every query for it yields the
// same pointer, as COM identity requires. The credential interface is refused until
// AnswerCredentials has been called.
STDMETHODIMP ReaderCallbackRecorder::QueryInterface(REFIID iid, void** out)
{
    if (iid == IID_IUnknown || iid == IID_IWMReaderCallback || iid == IID_IWMStatusCallback) {
        *out = static_cast<IWMReaderCallback*>(this);
    } else if (iid == IID_IWMReaderCallbackAdvanced) {
        *out = static_cast<IWMReaderCallbackAdvanced*>(this);
    } else if (iid == IID_IWMCredentialCallback && offerCredentials_) {
        *out = static_cast<IWMCredentialCallback*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// Call this before the reader queries for IWMCredentialCallback, since an earlier query gets
// E_NOINTERFACE. An empty user still exposes the interface, but AcquireCredentials then declines.
void ReaderCallbackRecorder::AnswerCredentials(std::wstring user, std::wstring password)
{
    std::lock_guard<std::mutex> hold(lock_);
    offerCredentials_ = true;
    user_ = std::move(user);
    password_ = std::move(password);
}

std::vector<ReaderCallbackRecorder::CredentialAsk> ReaderCallbackRecorder::CredentialAsks() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return asks_;
}

STDMETHODIMP ReaderCallbackRecorder::AcquireCredentials(WCHAR* realm, WCHAR* site, WCHAR* user,
                                                        DWORD userSize, WCHAR* password,
                                                        DWORD passwordSize, HRESULT status,
                                                        DWORD* flags)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (realm == nullptr || site == nullptr || user == nullptr || password == nullptr ||
        flags == nullptr) {
        ++protocolFaults_;
        return E_POINTER;
    }
    // Recorded before the answer is decided, so refused requests are listed too, and before `user`
    // is overwritten with the reply.
    asks_.push_back({realm, site, user, status, *flags});
    // The >= keeps room for the terminating null: with userSize 16, a name of 15 characters fits
    // and one of 16 is refused.
    if (user_.empty() || user_.size() >= userSize || password_.size() >= passwordSize) {
        return E_ACCESSDENIED;
    }
    std::copy(user_.begin(), user_.end(), user);
    user[user_.size()] = 0;
    std::copy(password_.begin(), password_.end(), password);
    password[password_.size()] = 0;
    return S_OK;
}

void ReaderCallbackRecorder::Advance(QWORD limit)
{
    {
        // The limit is stored before DeliverTime so that OnTime has it to compare with. The lock
        // ends with this scope because OnTime takes the same non-recursive mutex.
        std::lock_guard<std::mutex> hold(lock_);
        limit_ = limit;
    }
    IWMReaderAdvanced* advanced = nullptr;
    if (reader_ != nullptr &&
        SUCCEEDED(reader_->QueryInterface(IID_IWMReaderAdvanced,
                                          reinterpret_cast<void**>(&advanced)))) {
        if (FAILED(advanced->DeliverTime(limit))) {
            ++protocolFaults_;
        }
        advanced->Release();
    }
}

STDMETHODIMP ReaderCallbackRecorder::OnStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE,
                                              BYTE*, void*)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        statuses_.emplace_back(status, hr);
    }
    // The first step of the user-driven clock; each OnTime then takes the next. With a step of
    // 1000000000 (100 s) the limits run 1000000000, 2000000000 and so on.
    if (status == WMT_STARTED && step_ != 0) {
        Advance(step_);
    }
    changed_.notify_all();
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::OnTime(QWORD time, void*)
{
    if (step_ == 0) {
        return S_OK;  // the test drives the clock itself
    }
    {
        // OnTime must report the delivery limit.
        std::lock_guard<std::mutex> hold(lock_);
        if (time != limit_) {
            ++protocolFaults_;
        }
    }
    Advance(time + step_);
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::OnSample(DWORD, QWORD, QWORD, DWORD, INSSBuffer*, void*)
{
    ++protocolFaults_;  // an output sample for a stream set to deliver stream samples
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::OnStreamSample(WORD stream, QWORD time, QWORD, DWORD flags,
                                                    INSSBuffer* sample, void*)
{
    DWORD length = 0;
    sample->GetLength(&length);
    void* tag = nullptr;
    // The tag query tells the recorder's own HeapBuffer from other buffers. Success adds a
    // reference, which is released at once; a failure counts only when the recorder was set to
    // supply the buffers.
    if (SUCCEEDED(sample->QueryInterface(HeapBuffer::kTag, &tag))) {
        static_cast<INSSBuffer*>(tag)->Release();
    } else if (ownBuffers_) {
        ++foreignBuffers_;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (step_ != 0 && time > limit_) {
        beyondLimit_ = true;
    }
    // Times arrive in 100 ns units and are kept in milliseconds: 170000000 becomes 17000. Only the
    // length is kept, so the buffer need not outlive the call.
    samples_.push_back({stream, time / 10000, length, (flags & WM_SF_CLEANPOINT) != 0});
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::OnStreamSelection(WORD, WORD*, WMT_STREAM_SELECTION*, void*)
{
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::OnOutputPropsChanged(DWORD, WM_MEDIA_TYPE*, void*)
{
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::AllocateForStream(WORD, DWORD size, INSSBuffer** buffer,
                                                       void*)
{
    if (!ownBuffers_) {
        return E_NOTIMPL;
    }
    *buffer = new HeapBuffer(size);
    ++ownHandedOut_;
    return S_OK;
}

STDMETHODIMP ReaderCallbackRecorder::AllocateForOutput(DWORD, DWORD, INSSBuffer**, void*)
{
    return E_NOTIMPL;
}

// Looks through the whole record, so a status that arrived before the call satisfies it at once,
// and so does one left from an earlier run unless ClearSamples came between. Returns false on
// timeout.
bool ReaderCallbackRecorder::WaitFor(WMT_STATUS status, DWORD timeoutMs)
{
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        return std::any_of(statuses_.begin(), statuses_.end(),
                           [&](const auto& s) { return s.first == status; });
    });
}

// Arrival order with repeats kept, so callers can count occurrences.
std::vector<WMT_STATUS> ReaderCallbackRecorder::Statuses() const
{
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<WMT_STATUS> out;
    for (const auto& s : statuses_) {
        out.push_back(s.first);
    }
    return out;
}

// Gives the result of the first occurrence, even if the status came again later. E_FAIL also
// stands for a status that never arrived.
HRESULT ReaderCallbackRecorder::ResultOf(WMT_STATUS status) const
{
    std::lock_guard<std::mutex> hold(lock_);
    for (const auto& s : statuses_) {
        if (s.first == status) {
            return s.second;
        }
    }
    return E_FAIL;
}

// Returns a copy taken under the lock, so a test can walk it while delivery goes on.
std::vector<SampleRow> ReaderCallbackRecorder::Samples() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return samples_;
}

// Forgets the statuses as well, so the next WaitFor needs a fresh one. Credential requests, fault
// counts and the clock limit stay.
void ReaderCallbackRecorder::ClearSamples()
{
    std::lock_guard<std::mutex> hold(lock_);
    samples_.clear();
    statuses_.clear();
}

}  // namespace orvane::test
