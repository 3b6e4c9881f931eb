// The source filter of the network receiver's graph: one output pin for the audio stream and
// for each of up to two video streams of the player's Windows Media reader. Each pushed sample
// is copied into a buffer of its stream's pin (one grown to it when none fits), stamped
// relative to the start time and sent downstream; the stream time since the start is what the
// receiver reports. No seeking, no rate, no reader control; every push failure goes to the
// player as an asynchronous error (once per start when it repeats).
#pragma once

#include "platform/base/CComPtr.h"
#include "platform/dshow/CCritSec.h"
#include "video/splitter/CWMSplitterBase.h"
#include "video/splitter/StreamClock.h"

#include <wmsdkidl.h>

#include <atomic>
#include <source_location>
#include <string>
#include <vector>

class CWMNetOutputPin;

class CWMNetSplitterFlt : public CWMSplitterBase {
public:
    // Keeps the reader and makes the pins; *errorText is empty on success. The creator holds
    // the one reference.
    CWMNetSplitterFlt(IWMReader* reader, WORD audioStream, WORD videoStream1, WORD videoStream2,
                      std::wstring* errorText);
    ~CWMNetSplitterFlt() override;

    int GetPinCount() override;
    CBasePin* GetPin(int n) override;

    void OnStart(LONGLONG startTime);
    // The stream time the graph's clock has reached since the start time: 0 until the graph
    // runs, held while it is paused. Samples are stamped against the same start, so this is
    // the time of what the renderers show, however long the samples took to come.
    LONGLONG StreamPosition();
    // A sample stamped at or after the start time has gone out since the last start, or the
    // stream has ended: what the renderers need to show the start is on its way.
    bool ReachedStart() const { return m_reachedStart; }
    // Where the latest sample sent since the start ends, in stream time (0 before one).
    LONGLONG DeliveredEnd() const { return m_deliveredEnd; }
    // Any sample went out since the last start (one before the start time included: a video
    // decoded from a key frame further back shows its last one).
    bool SentSinceStart() const { return m_sentSinceStart; }
    // The reader has nothing more: each playing pin says so downstream, after its samples.
    void DeliverEndOfStream();

    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME tStart) override;
    // Refuses further samples and flushes what the pins and renderers hold, before the graph
    // stops: a renderer waiting for a queued sample's time would otherwise hold the stop until
    // that time came (the stream is read well ahead of playback).
    void HaltDelivery() override;
    // One pushed sample; the data are copied during the call.
    HRESULT OnWMStreamSample(WORD stream, INSSBuffer* sample, LONGLONG time, LONGLONG duration,
                             DWORD flags);
    CWMNetOutputPin* FindPinByStream(WORD stream);
    // Pushes given up since the last start because they repeated a reported failure.
    long RepeatedFailures() const { return m_repeats; }

private:
    // A pushed sample's bytes, times and reader flags.
    struct PushedSample {
        const BYTE* data;
        DWORD length;
        LONGLONG time;
        LONGLONG duration;
        DWORD flags;
    };
    // Copies a sample into a buffer of the pin and sends it; m_pushLock held.
    HRESULT Send(CWMNetOutputPin* pin, const PushedSample& pushed);
    CWMOutputPinBase* NewPin(const wchar_t* name) override;
    std::wstring CreatePins(WORD audio, WORD video1, WORD video2);
    std::wstring CreatePin(IWMStreamConfig* config, WORD streamNumber);
    void ReportError(const wchar_t* function, HRESULT code, const std::wstring& detail,
                     std::source_location where = std::source_location::current());

    CCritSec m_errorLock;
    std::wstring m_lastErrorText;
    bool m_reportedSinceStart = false;
    std::atomic<long> m_repeats{0};
    // Serialises pushes; held while a push waits for a free buffer, which the filter lock
    // never is (so that the graph can stop meanwhile).
    CCritSec m_pushLock;
    CComPtr<IWMReader> m_reader;
    LONGLONG m_startTime = 0;
    bool m_halted = false;  // under the filter lock; from a halt until the next start
    std::atomic<bool> m_reachedStart{false};
    std::atomic<bool> m_sentSinceStart{false};
    std::atomic<LONGLONG> m_deliveredEnd{0};
    StreamClock m_streamClock;
};
