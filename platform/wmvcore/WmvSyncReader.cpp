// Synchronous reader over the demuxer.
#include "platform/wmvcore/WmvSyncReader.h"

#include "platform/wmvcore/WmvBuffer.h"
#include "platform/wmvcore/WmvCommon.h"

#include <new>

namespace orvane::wmv {

// Implements the synchronous reader as a thin, locked layer over WmvMedia and its demuxer. Open or
// OpenStream fills media_, and Attach then points the header and profile objects at the new
// header; until that has succeeded, and again after Close, calls that need the media answer
// NS_E_INVALID_REQUEST. GetNextSample pulls compressed samples from the demuxer, whose range and
// stream selection are set through SetRange and SetStreamsSelected. Outputs are simply positions
// in the header's stream list, so converting between stream and output numbers is a lookup there.
WmvSyncReader::WmvSyncReader() : headerInfo_(this), profile_(this) {}

WmvSyncReader::~WmvSyncReader() = default;

// The count starts at 1, so the caller owns the first reference; null means the allocation failed.
WmvSyncReader* WmvSyncReader::Create() { return new (std::nothrow) WmvSyncReader(); }

STDMETHODIMP WmvSyncReader::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // The header and profile interfaces are members of this object, not separate allocations, so a
    // pointer to either is valid just as long as the reader itself lives.
    if (iid == IID_IUnknown || iid == IID_IWMSyncReader) {
        *out = static_cast<IWMSyncReader*>(this);
    } else if (iid == IID_IWMHeaderInfo || iid == IID_IWMHeaderInfo2 ||
               iid == IID_IWMHeaderInfo3) {
        *out = static_cast<IWMHeaderInfo3*>(&headerInfo_);
    } else if (iid == IID_IWMProfile) {
        *out = static_cast<IWMProfile*>(&profile_);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The reference is taken on the reader whichever interface was handed out, since the members
    // cannot outlive it.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WmvSyncReader::AddRef() { return ++refs_; }

STDMETHODIMP_(ULONG) WmvSyncReader::Release()
{
    // The new count is kept in a local because refs_ is gone once the object has deleted itself.
    const ULONG n = --refs_;
    if (n == 0) {
        delete this;
    }
    return n;
}

// Callers pass the open call itself as the argument, so media_ is already filled when the body
// runs. lock_ must be held.
HRESULT WmvSyncReader::Attach(HRESULT openResult)
{
    if (FAILED(openResult)) {
        // Dropping media_ after a failed open lets the next Open or OpenStream through; otherwise
        // their check for an open presentation would refuse it.
        media_.reset();
        return openResult;
    }
    headerInfo_.Attach(&media_->Header());
    profile_.Load(&media_->Header());
    return S_OK;
}

STDMETHODIMP WmvSyncReader::Open(const WCHAR* filename)
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        // One presentation at a time: the caller has to Close before opening another.
        if (media_) {
            return NS_E_INVALID_REQUEST;
        }
        return Attach(
            WmvMedia::OpenByName(filename, GENERIC_READ, FILE_SHARE_READ, WmvNetOptions(),
                                 &media_));
    });
}

STDMETHODIMP WmvSyncReader::OpenStream(IStream* stream)
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        if (media_) {
            return NS_E_INVALID_REQUEST;
        }
        return Attach(WmvMedia::OpenStream(stream, &media_));
    });
}

STDMETHODIMP WmvSyncReader::Close()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    // The header and profile objects were given pointers to the header inside media_, so both are
    // detached before it is destroyed.
    headerInfo_.Attach(nullptr);
    profile_.Load(nullptr);
    media_.reset();
    return S_OK;
}

STDMETHODIMP WmvSyncReader::SetRange(QWORD start, LONGLONG duration)
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        if (!media_) {
            return NS_E_INVALID_REQUEST;
        }
        // A negative duration has to be stopped before the unsigned cast, which would turn -1 into
        // 18446744073709551615. A start beyond the content is left for the demuxer to judge.
        if (duration < 0) {
            return E_INVALIDARG;
        }
        return HResultFromAsf(media_->Demuxer().SetRange(start, static_cast<uint64_t>(duration)));
    });
}

STDMETHODIMP WmvSyncReader::SetRangeByFrame(WORD, QWORD, LONGLONG)
{
    // Needs a frame index, which the files this player reads do not carry.
    return NS_E_INVALID_REQUEST;
}

// An output number is the stream's index in the header: with streams numbered 1 and 3, stream 3 is
// output 1. An unknown stream gives 0, which is also the first output, so a caller taking a number
// from outside checks it with FindStream first. Needs lock_ held and media_ set.
DWORD WmvSyncReader::OutputOf(WORD stream) const
{
    const auto& streams = media_->Header().streams;
    for (size_t i = 0; i < streams.size(); ++i) {
        if (streams[i].number == stream) {
            return static_cast<DWORD>(i);
        }
    }
    return 0;
}

STDMETHODIMP WmvSyncReader::GetNextSample(WORD stream, INSSBuffer** sample, QWORD* time,
                                          QWORD* duration, DWORD* flags, DWORD* output,
                                          WORD* streamOut)
{
    return Guarded([&]() -> HRESULT {
        if (sample == nullptr || time == nullptr || duration == nullptr || flags == nullptr) {
            return E_POINTER;
        }
        *sample = nullptr;
        std::lock_guard<std::mutex> hold(lock_);
        if (!media_) {
            return NS_E_INVALID_REQUEST;
        }
        asf::AsfDemuxer& demuxer = media_->Demuxer();
        // Stream 0 means the next sample of whichever stream comes first; any other number has to
        // exist in the header.
        if (stream != 0 && (media_->Header().FindStream(stream) == nullptr)) {
            return NS_E_INVALID_REQUEST;
        }
        // Samples of other streams met on the way are consumed, not queued. Asking for stream 2
        // when the next samples belong to 1, 1 and 2 drops the first two, and a later call for
        // stream 1 continues after them.
        for (;;) {
            const asf::AsfError e = demuxer.Next(&sample_);
            if (e != asf::AsfError::kOk) {
                // The end of the range also leaves through here, as the demuxer's error code
                // translated to an HRESULT; *sample is still null then.
                return HResultFromAsf(e);
            }
            if (stream == 0 || sample_.stream == stream) {
                break;
            }
        }
        // Only the payload is moved out; the time, duration, flags and stream number are still
        // read from sample_ below. The caller receives the buffer's reference through *sample.
        WmvBuffer* buffer = WmvBuffer::Create(std::move(sample_.data));
        if (buffer == nullptr) {
            return E_OUTOFMEMORY;
        }
        *sample = buffer;
        *time = sample_.time;
        *duration = sample_.duration;
        *flags = (sample_.keyFrame ? WM_SF_CLEANPOINT : 0) |
                 (sample_.discontinuity ? WM_SF_DISCONTINUITY : 0);
        // The output and stream numbers are optional, unlike the four pointers checked at the top.
        if (output != nullptr) {
            *output = OutputOf(sample_.stream);
        }
        if (streamOut != nullptr) {
            *streamOut = sample_.stream;
        }
        return S_OK;
    });
}

STDMETHODIMP WmvSyncReader::SetStreamsSelected(WORD count, WORD* numbers,
                                               WMT_STREAM_SELECTION* selections)
{
    if (count == 0 || numbers == nullptr || selections == nullptr) {
        return E_INVALIDARG;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    // All numbers are checked before any stream is switched, so one bad number leaves the whole
    // selection as it was.
    for (WORD i = 0; i < count; ++i) {
        if (media_->Header().FindStream(numbers[i]) == nullptr) {
            return NS_E_INVALID_REQUEST;
        }
    }
    // The demuxer knows just on and off: any selection other than WMT_OFF enables the stream, and
    // GetStreamSelected later reports it as WMT_ON.
    for (WORD i = 0; i < count; ++i) {
        media_->Demuxer().SetStreamEnabled(numbers[i], selections[i] != WMT_OFF);
    }
    return S_OK;
}

STDMETHODIMP WmvSyncReader::GetStreamSelected(WORD stream, WMT_STREAM_SELECTION* selection)
{
    if (selection == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || media_->Header().FindStream(stream) == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    *selection = media_->Demuxer().StreamEnabled(stream) ? WMT_ON : WMT_OFF;
    return S_OK;
}

STDMETHODIMP WmvSyncReader::SetReadStreamSamples(WORD stream, WINBOOL compressed)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || media_->Header().FindStream(stream) == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    // Samples always leave this reader compressed: it has no decoders.
    return compressed ? S_OK : NS_E_INVALID_REQUEST;
}

// The answer is TRUE for any stream in the header, matching SetReadStreamSamples, which refuses a
// change to uncompressed.
STDMETHODIMP WmvSyncReader::GetReadStreamSamples(WORD stream, WINBOOL* compressed)
{
    if (compressed == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || media_->Header().FindStream(stream) == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    *compressed = TRUE;
    return S_OK;
}

// No output settings are kept, so reading or writing one is refused without looking at the
// arguments.
STDMETHODIMP WmvSyncReader::GetOutputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE*, BYTE*, WORD*)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

STDMETHODIMP WmvSyncReader::SetOutputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE, const BYTE*, WORD)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

// Each stream counts as one output, including streams that are switched off.
STDMETHODIMP WmvSyncReader::GetOutputCount(DWORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    *count = static_cast<DWORD>(media_->Header().streams.size());
    return S_OK;
}

STDMETHODIMP WmvSyncReader::GetOutputProps(DWORD, IWMOutputMediaProps** props)
{
    return NoDecodedOutput(props);
}

STDMETHODIMP WmvSyncReader::SetOutputProps(DWORD, IWMOutputMediaProps*)
{
    return NS_E_INVALID_OUTPUT_FORMAT;
}

STDMETHODIMP WmvSyncReader::GetOutputFormatCount(DWORD, DWORD* count)
{
    return NoDecodedFormats(count);
}

STDMETHODIMP WmvSyncReader::GetOutputFormat(DWORD, DWORD, IWMOutputMediaProps** props)
{
    return NoDecodedOutput(props);
}

STDMETHODIMP WmvSyncReader::GetOutputNumberForStream(WORD stream, DWORD* output)
{
    if (output == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || media_->Header().FindStream(stream) == nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    *output = OutputOf(stream);
    return S_OK;
}

// The inverse of OutputOf: the output number indexes the stream list directly, and the bound check
// also covers a header without streams.
STDMETHODIMP WmvSyncReader::GetStreamNumberForOutput(DWORD output, WORD* stream)
{
    if (stream == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || output >= media_->Header().streams.size()) {
        return NS_E_INVALID_REQUEST;
    }
    *stream = media_->Header().streams[output].number;
    return S_OK;
}

// Built from two public calls that each take lock_ themselves. The mutex is not recursive, so
// holding it here would deadlock. The size pointer is checked in the second call.
STDMETHODIMP WmvSyncReader::GetMaxOutputSampleSize(DWORD output, DWORD* size)
{
    WORD stream = 0;
    const HRESULT hr = GetStreamNumberForOutput(output, &stream);
    return FAILED(hr) ? hr : GetMaxStreamSampleSize(stream, size);
}

STDMETHODIMP WmvSyncReader::GetMaxStreamSampleSize(WORD stream, DWORD* size)
{
    return Guarded([&]() -> HRESULT {
        if (size == nullptr) {
            return E_POINTER;
        }
        std::lock_guard<std::mutex> hold(lock_);
        if (!media_ || media_->Header().FindStream(stream) == nullptr) {
            return NS_E_INVALID_REQUEST;
        }
        // Starting from 0 gives *size a defined value even when the demuxer reports an error.
        uint32_t max = 0;
        const asf::AsfError e = media_->Demuxer().MaxObjectSize(stream, &max);
        *size = max;
        return HResultFromAsf(e);
    });
}

}  // namespace orvane::wmv
