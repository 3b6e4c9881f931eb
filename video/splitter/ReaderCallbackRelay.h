// What the Windows Media reader calls back in place of the file splitter: it passes each call
// on to the splitter until the splitter lets it go, and holds no reference on it. The reader
// lets its callback go on its own thread, after it has told the close; were the callback the
// filter, the filter's teardown (and the graph's filters it still holds, the sound device
// among them) could run there, unwaited for, as late as the process's exit.
#pragma once

#include <wmsdkidl.h>

#include <condition_variable>
#include <mutex>
#include <vector>

class ReaderCallbackRelay : public IWMReaderCallback, public IWMReaderCallbackAdvanced {
public:
    // Passes the calls on to `target` (and `advanced`, which may be null), which outlive the
    // relay's Detach; one reference.
    ReaderCallbackRelay(IWMReaderCallback* target, IWMReaderCallbackAdvanced* advanced);
    ReaderCallbackRelay(const ReaderCallbackRelay&) = delete;
    ReaderCallbackRelay& operator=(const ReaderCallbackRelay&) = delete;

    // Stops the calls: on return none runs (but one on the calling thread, which the call
    // itself may have asked for) and none will start; later calls do nothing and answer S_OK
    // (an allocation is refused with E_NOTIMPL, which drops its sample).
    // A call that has not ended in ten seconds is given up on (and traced).
    void Detach();

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP OnStatus(WMT_STATUS status, HRESULT result, WMT_ATTR_DATATYPE type, BYTE* value,
                          void* context) override;
    STDMETHODIMP OnSample(DWORD output, QWORD time, QWORD duration, DWORD flags,
                          INSSBuffer* sample, void* context) override;
    STDMETHODIMP OnStreamSample(WORD stream, QWORD time, QWORD duration, DWORD flags,
                                INSSBuffer* sample, void* context) override;
    STDMETHODIMP OnTime(QWORD currentTime, void* context) override;
    STDMETHODIMP OnStreamSelection(WORD count, WORD* streams, WMT_STREAM_SELECTION* selections,
                                   void* context) override;
    STDMETHODIMP OnOutputPropsChanged(DWORD output, WM_MEDIA_TYPE* type, void* context) override;
    STDMETHODIMP AllocateForStream(WORD stream, DWORD size, INSSBuffer** buffer,
                                   void* context) override;
    STDMETHODIMP AllocateForOutput(DWORD output, DWORD size, INSSBuffer** buffer,
                                   void* context) override;

private:
    virtual ~ReaderCallbackRelay() = default;

    // Runs call(target, advanced) while attached, counted as calling; `detached` once not.
    template <typename Call>
    HRESULT Pass(HRESULT detached, Call call);

    LONG m_refs = 1;
    std::mutex m_lock;
    std::condition_variable m_left;
    IWMReaderCallback* m_target;
    IWMReaderCallbackAdvanced* m_advanced;
    const bool m_hasAdvanced;  // the relay answers for the advanced face only with one
    std::vector<DWORD> m_callers;  // the threads inside a call, once per call
};
