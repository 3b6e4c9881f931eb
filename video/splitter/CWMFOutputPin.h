// One output pin of the file splitter per audio or video stream: counts its buffer pool for
// about 15 seconds of data (each buffer sized by the samples it takes), queues the filled
// samples downstream on a thread of its own, starts each run and flush with a new segment, and
// carries the filter's seeking interface.
#pragma once

#include "video/splitter/CWMOutputPinBase.h"

#include "platform/base/CComPtr.h"

#include <wmsdkidl.h>

class CWMFSplitterFlt;

class CWMFOutputPin : public CWMOutputPinBase, public IMediaSeeking {
public:
    CWMFOutputPin(CCritSec* lock, CWMFSplitterFlt* ownerFilter, const wchar_t* name);
    ~CWMFOutputPin() override;

    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT Active() override;
    HRESULT DeliverEndFlush() override;
    STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

    WORD GetStreamNumber(IWMStreamConfig** config);
    void SetStream(WORD streamNumber, IWMStreamConfig* config);
    void SetMaxSampleSize(DWORD size) { m_maxSampleSize = size; }
    // Whether a sample with these reader flags follows lost data of its stream (rather than
    // opening a run or a seek); called once per sample, on the reader's thread.
    bool IsDataGap(DWORD readerFlags);

    // The buffer count for a stream: about 15 seconds, within 32..512 for video and 75..512
    // for sound (counted by the sound's coding blocks where the largest sample is only a bound).
    static long BufferCount(const AM_MEDIA_TYPE& type, DWORD maxSampleSize, long requested);

    // IMediaSeeking
    STDMETHODIMP GetCapabilities(DWORD* capabilities) override;
    STDMETHODIMP CheckCapabilities(DWORD* capabilities) override;
    STDMETHODIMP IsFormatSupported(const GUID* format) override;
    STDMETHODIMP QueryPreferredFormat(GUID* format) override;
    STDMETHODIMP GetTimeFormat(GUID* format) override;
    STDMETHODIMP IsUsingTimeFormat(const GUID* format) override;
    STDMETHODIMP SetTimeFormat(const GUID* format) override;
    STDMETHODIMP GetDuration(LONGLONG* duration) override;
    STDMETHODIMP GetStopPosition(LONGLONG* stop) override;
    STDMETHODIMP GetCurrentPosition(LONGLONG* current) override;
    STDMETHODIMP ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                   const GUID* sourceFormat) override;
    STDMETHODIMP SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                              DWORD stopFlags) override;
    STDMETHODIMP GetPositions(LONGLONG* current, LONGLONG* stop) override;
    STDMETHODIMP GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
    STDMETHODIMP SetRate(double rate) override;
    STDMETHODIMP GetRate(double* rate) override;
    STDMETHODIMP GetPreroll(LONGLONG* preroll) override;

protected:
    long PoolCount(long requested) override;
    // The first sample after an activation or a flush opens a new segment at the filter's
    // positions and rate.
    void BeforeDeliver(COutputQueue* queue, IMediaSample* sample) override;

private:
    CComPtr<IWMStreamConfig> m_streamConfig;
    DWORD m_maxSampleSize = 0;
    volatile BOOL m_newSegmentPending = TRUE;
    volatile BOOL m_samplesFlowing = FALSE;  // a sample went out since the run or seek began
    CWMFSplitterFlt* m_ownerFilter;
};
