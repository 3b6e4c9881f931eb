// Asynchronous reader: one worker thread runs the commands in order and pushes samples.
#include "platform/wmvcore/WmvAsyncReader.h"

#include "platform/wmvcore/WmvBuffer.h"
#include "platform/wmvcore/WmvCommon.h"
#include "platform/wmvcore/WmvHttpSource.h"

#include <chrono>
#include <cstring>
#include <new>

namespace orvane::wmv {

namespace {

using Clock = std::chrono::steady_clock;

// A start's first samples, this far (100 ns) past its time, go as soon as they are read: they
// are in memory already, and the application can play nothing before it has them (a sound
// decoder gives nothing for its first packets). From there on samples come at their times.
constexpr QWORD kStartLead = 2500000;

}  // namespace

// The three helper objects are members of the reader and are given its IWMReader pointer.
// QueryInterface hands them out under the reader's own reference count, so they live exactly as
// long as the reader does.
WmvAsyncReader::WmvAsyncReader()
    : headerInfo_(static_cast<IWMReader*>(this)),
      profile_(static_cast<IWMReader*>(this)),
      network_(static_cast<IWMReader*>(this))
{
}

WmvAsyncReader::~WmvAsyncReader()
{
    {
        // quit_ is set under lock_ so that a worker which has just tested its wait condition
        // cannot go to sleep and miss the wake-up below. Abort is called here too, before the
        // thread is waited for, so that a pending media read does not hold up the join.
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
        if (media_) {
            media_->Abort();
        }
    }
    wake_.notify_all();
    if (thread_ != nullptr) {
        // The last reference may go inside one of our own callbacks, on the worker: it then
        // ends by itself, holding the module until it has left it.
        if (threadId_ != GetCurrentThreadId()) {
            WaitForSingleObject(thread_, INFINITE);
        }
        CloseHandle(thread_);
    }
    queue_.clear();
    advanced_.Release();
    callback_.Release();
}

WmvAsyncReader* WmvAsyncReader::Create() { return new (std::nothrow) WmvAsyncReader(); }

// One COM object answers for several interfaces. The reader interfaces are bases of this class,
// while the header, profile and network ones come from member helpers, and either way the
// reference is counted on the reader. An unknown interface sets the result to null, and no
// reference is taken.
STDMETHODIMP WmvAsyncReader::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IWMReader) {
        *out = static_cast<IWMReader*>(this);
    } else if (iid == IID_IWMReaderAdvanced || iid == IID_IWMReaderAdvanced2) {
        *out = static_cast<IWMReaderAdvanced2*>(this);
    } else if (iid == IID_IWMHeaderInfo || iid == IID_IWMHeaderInfo2 ||
               iid == IID_IWMHeaderInfo3) {
        *out = static_cast<IWMHeaderInfo3*>(&headerInfo_);
    } else if (iid == IID_IWMProfile) {
        *out = static_cast<IWMProfile*>(&profile_);
    } else if (iid == IID_IWMReaderNetworkConfig || iid == IID_IWMReaderNetworkConfig2) {
        *out = static_cast<IWMReaderNetworkConfig2*>(&network_);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WmvAsyncReader::AddRef() { return ++refs_; }

STDMETHODIMP_(ULONG) WmvAsyncReader::Release()
{
    // The count is copied before the delete because members are gone afterwards. The worker relies
    // on the returned zero to learn that the object no longer exists.
    const ULONG n = --refs_;
    if (n == 0) {
        delete this;
    }
    return n;
}

// The caller must hold lock_, which is a plain mutex and so cannot be taken a second time here.
// The test against 128 keeps the number within the ASF stream range before it is used as an index
// into the per-stream settings. Without an open media the answer is false.
bool WmvAsyncReader::ValidStream(WORD stream) const
{
    return media_ && stream < 128 && media_->Header().FindStream(stream) != nullptr;
}

// ---- commands ----------------------------------------------------------------------------

STDMETHODIMP WmvAsyncReader::Open(const WCHAR* url, IWMReaderCallback* callback, void* context)
{
    return Guarded([&]() -> HRESULT {
        if (callback == nullptr) {
            return E_INVALIDARG;
        }
        const HRESULT hr = WmvMedia::CheckName(url);
        if (FAILED(hr)) {
            return hr;
        }
        Request r{Command::kOpen};
        r.url = url;
        // The flag is shared between the queued request and the reader: Close raises it through
        // openCancel_ while the worker is still inside the open. OpenStream leaves it null, so
        // code that reads the flag has to test the pointer first.
        r.cancel = std::make_shared<std::atomic<bool>>(false);
        return BeginOpen(std::move(r), callback, context);
    });
}

STDMETHODIMP WmvAsyncReader::OpenStream(IStream* stream, IWMReaderCallback* callback,
                                        void* context)
{
    return Guarded([&]() -> HRESULT {
        if (stream == nullptr || callback == nullptr) {
            return E_INVALIDARG;
        }
        Request r{Command::kOpen};
        r.stream = stream;
        return BeginOpen(std::move(r), callback, context);
    });
}

// Registers the callback and queues the open; the outcome arrives later as WMT_OPENED. The request
// is refused while callback_ is set, and after a Close that lasts until the worker has run
// RunClose. An application that wants to open again should therefore wait for WMT_CLOSED.
HRESULT WmvAsyncReader::BeginOpen(Request request, IWMReaderCallback* callback, void* context)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (opened_ || callback_ != nullptr) {
        return NS_E_INVALID_REQUEST;
    }
    callback_ = callback;
    // The advanced callback is optional. When the application does not offer it, advanced_ stays
    // null, and stream samples, application buffers and OnTime are all switched off by that.
    if (FAILED(callback->QueryInterface(IID_IWMReaderCallbackAdvanced,
                                        reinterpret_cast<void**>(&advanced_)))) {
        advanced_ = nullptr;
    }
    openContext_ = context;
    // Statuses sent before the first Start, such as WMT_CONNECTING, use startContext_, so it
    // begins with the open's context. RunStart replaces it with the context of the play.
    startContext_ = context;
    opened_ = true;
    openCancel_ = request.cancel;
    // The thread is created once and serves later opens of the same reader as well, because
    // RunClose does not end it. The lookup by address adds a reference to this module, which keeps
    // the code loaded until WorkerEntry gives that reference back on exit.
    if (thread_ == nullptr) {
        HMODULE module = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<LPCWSTR>(&WmvAsyncReader::WorkerEntry),
                                &module)) {
            opened_ = false;
            return HRESULT_FROM_WIN32(GetLastError());
        }
        // This must be stored before CreateThread, since the new thread reads it at once without
        // taking lock_. The thread then blocks in Worker until this method lets go of the lock, by
        // which time the first command is queued.
        workerModule_ = module;
        thread_ = CreateThread(nullptr, 0, &WmvAsyncReader::WorkerEntry, this, 0, &threadId_);
        if (thread_ == nullptr) {
            const DWORD error = GetLastError();
            FreeLibrary(module);
            opened_ = false;
            return HRESULT_FROM_WIN32(error);
        }
    }
    Post(std::move(request));
    return S_OK;
}

// Callers hold lock_. commandWaiting_ does more than mark a non-empty queue: it is also what tells
// a running play or a network wait to give up, so posting any command ends the current play.
void WmvAsyncReader::Post(Request request)
{
    queue_.push_back(std::move(request));
    commandWaiting_ = true;
    // Each waiting command holds the object: a close asked for just before the application's
    // last release still runs and reports its status to whoever waits for it.
    AddRef();
    wake_.notify_all();
}

// Only queues the play, so S_OK means accepted and not started. Success or failure of the start
// itself is reported through OnStatus with the context given here.
STDMETHODIMP WmvAsyncReader::Start(QWORD start, QWORD duration, float rate, void* context)
{
    return Guarded([&]() -> HRESULT {
        // Only forward play: the compressed samples cannot be handed out backwards.
        if (!(rate > 0.0f)) {
            return E_INVALIDARG;
        }
        std::lock_guard<std::mutex> hold(lock_);
        if (!opened_) {
            return NS_E_INVALID_REQUEST;
        }
        Request r{Command::kStart};
        r.start = start;
        r.duration = duration;
        r.rate = rate;
        r.context = context;
        Post(std::move(r));
        return S_OK;
    });
}

// Turns a zero-based marker index into its time and passes that on to Start. The lock is dropped
// before the call because Start takes it itself. An index past the end, or no open media, gives
// E_INVALIDARG.
STDMETHODIMP WmvAsyncReader::StartAtMarker(WORD marker, QWORD duration, float rate, void* context)
{
    QWORD time = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!media_ || marker >= media_->Header().markers.size()) {
            return E_INVALIDARG;
        }
        if (!media_->Header().markers[marker].readable) {
            return NS_E_INVALID_DATA;
        }
        time = media_->Header().markers[marker].time;
    }
    return Start(time, duration, rate, context);
}

STDMETHODIMP WmvAsyncReader::Stop()
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        if (!opened_) {
            return NS_E_INVALID_REQUEST;
        }
        // The play under way ends because a command is waiting. By the time the worker gets to
        // this one, RunStart has returned, so the command itself has nothing to do but report
        // WMT_STOPPED.
        Post(Request{Command::kStop});
        return S_OK;
    });
}

STDMETHODIMP WmvAsyncReader::Pause()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!opened_) {
        return NS_E_INVALID_REQUEST;
    }
    // No wake-up is needed. A worker sleeping until a sample is due goes round its loop again when
    // it wakes and sees paused_ before it delivers anything.
    paused_ = true;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::Resume()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!opened_) {
        return NS_E_INVALID_REQUEST;
    }
    paused_ = false;
    // The worker sleeps on wake_ while paused, so without this it would not notice the change.
    wake_.notify_all();
    return S_OK;
}

// Makes the worker give up what it is doing, then queues the close. Clearing opened_ here refuses
// further Start, Stop, Pause and Resume calls at once, although the media and the callback stay in
// place until RunClose reaches them on the worker.
STDMETHODIMP WmvAsyncReader::Close()
{
    return Guarded([&]() -> HRESULT {
        std::lock_guard<std::mutex> hold(lock_);
        if (callback_ == nullptr) {
            return NS_E_INVALID_REQUEST;
        }
        // A read waiting for network data, or an open still connecting, must give up now.
        if (media_) {
            media_->Abort();
        }
        if (openCancel_) {
            *openCancel_ = true;
        }
        opened_ = false;
        Post(Request{Command::kClose});
        return S_OK;
    });
}

// ---- worker ------------------------------------------------------------------------------

DWORD WINAPI WmvAsyncReader::WorkerEntry(void* self)
{
    // Read before the loop: the object may be gone when it returns.
    const HMODULE module = static_cast<WmvAsyncReader*>(self)->workerModule_;
    static_cast<WmvAsyncReader*>(self)->Worker();
    // Drops the module reference taken in BeginOpen and ends the thread in one call. Freeing the
    // module first and then returning could leave the thread running code that is no longer
    // mapped.
    FreeLibraryAndExitThread(module, 0);
}

// Runs queued commands one at a time, in posting order. lock_ is held only while the queue is
// handled and is released for the command itself, since commands take the lock again and call into
// the application. As media_ is replaced and destroyed only by commands, it stays valid for the
// length of any one of them.
void WmvAsyncReader::Worker()
{
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [&] { return quit_ || !queue_.empty(); });
        if (quit_) {
            return;
        }
        Request r = std::move(queue_.front());
        queue_.pop_front();
        // Stays true when more commands are queued behind this one. With Start and Stop both
        // waiting, taking the Start leaves the flag set, so that play gives up early and the Stop
        // follows.
        commandWaiting_ = !queue_.empty();
        hold.unlock();
        // The command's own reference (taken when it was posted) keeps the object alive while
        // its callbacks run; the application may drop its last reference inside one of them.
        try {
            switch (r.command) {
            case Command::kOpen: RunOpen(r); break;
            case Command::kStart: RunStart(r); break;
            case Command::kStop: Status(WMT_STOPPED, S_OK); break;
            case Command::kClose: RunClose(); break;
            }
        } catch (...) {
            // Out of memory while reading: the application hears of it as a reader error.
            Status(WMT_ERROR, E_OUTOFMEMORY);
        }
        // Gives back the reference taken by Post. On zero the object, its mutex included, has been
        // destroyed, so no member may be touched. hold is unlocked at this point, and its
        // destructor therefore leaves the mutex alone.
        if (Release() == 0) {
            return;
        }
        hold.lock();
    }
}

// Picks the callback and context under lock_ but calls out with the lock free, because the
// application may call back into the reader from OnStatus. Must not be called with lock_ held.
// Once RunClose has detached the callback, nothing is sent.
void WmvAsyncReader::Status(WMT_STATUS status, HRESULT result)
{
    IWMReaderCallback* callback = nullptr;
    void* context = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        callback = callback_;
        context = status == WMT_OPENED ? openContext_ : startContext_;
    }
    if (callback != nullptr) {
        callback->OnStatus(status, result, WMT_TYPE_DWORD, nullptr, context);
    }
}

// Opens the media with lock_ free, as connecting can take long, and takes the lock only to install
// the result. WMT_OPENED is sent on failure too, carrying the error. After a failed open media_
// stays empty, and a later Start is answered with a WMT_ERROR status.
void WmvAsyncReader::RunOpen(Request& request)
{
    std::unique_ptr<WmvMedia> media;
    HRESULT hr;
    if (request.stream != nullptr) {
        hr = WmvMedia::OpenStream(request.stream, &media);
        request.stream.Release();
    } else {
        if (WmvMedia::IsNetworkName(request.url.c_str())) {
            Status(WMT_CONNECTING, S_OK);
        }
        WmvNetOptions net;
        WmvHttpUrl target;
        // A name that does not parse as a URL, such as a file path, just leaves the proxy unset
        // and still goes to OpenByName.
        if (SUCCEEDED(WmvHttpSource::ParseUrl(request.url, &target))) {
            net.proxy = network_.ProxyFor(
                L"http", std::wstring(target.host.begin(), target.host.end()), target.secure);
        }
        net.cancel = request.cancel;
        net.credentials = [this](bool proxy, const std::wstring& realm, const std::wstring& site,
                                 std::wstring* user, std::wstring* password) {
            return AskCredentials(proxy, realm, site, user, password);
        };
        hr = WmvMedia::OpenByName(request.url.c_str(), GENERIC_READ, FILE_SHARE_READ, net,
                                  &media);
        // A cancelled open can fail with whatever error the broken connection produced, so it is
        // reported uniformly as E_ABORT.
        if (FAILED(hr) && request.cancel && *request.cancel) {
            hr = E_ABORT;
        }
    }
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Clears the reader's flag only if it still belongs to this open.
        if (openCancel_ == request.cancel) {
            openCancel_.reset();
        }
        if (SUCCEEDED(hr)) {
            media_ = std::move(media);
            // Settings do not carry over from an earlier open: every stream starts selected, and
            // stream delivery and application buffers start switched off.
            std::fill(std::begin(selected_), std::end(selected_), true);
            std::fill(std::begin(receiveStreamSamples_), std::end(receiveStreamSamples_), false);
            std::fill(std::begin(allocateForStream_), std::end(allocateForStream_), false);
            std::fill(std::begin(allocateForOutput_), std::end(allocateForOutput_), false);
            deliverLimit_ = 0;
            paused_ = false;
            // The mode the presentation is read in, as the runtime reports it once opened.
            playMode_ = media_->Http() == nullptr ? WMT_PLAY_MODE_LOCAL
                        : media_->Live()          ? WMT_PLAY_MODE_STREAMING
                                                  : WMT_PLAY_MODE_DOWNLOAD;
            // Both helpers are given the header that lives inside media_, so RunClose has to
            // detach them before it destroys the media.
            headerInfo_.Attach(&media_->Header());
            profile_.Load(&media_->Header());
        }
    }
    Status(WMT_OPENED, hr);
}

// Asks the application for a user name and password through the credential interface of its
// callback. False means that there is no such interface or that the call failed, and both output
// strings are then left as they were.
bool WmvAsyncReader::AskCredentials(bool proxy, const std::wstring& realm,
                                    const std::wstring& site, std::wstring* user,
                                    std::wstring* password)
{
    IWMReaderCallback* callback = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        callback = callback_;
    }
    CComPtr<IWMCredentialCallback> credentials;
    if (callback == nullptr ||
        FAILED(callback->QueryInterface(IID_IWMCredentialCallback,
                                        reinterpret_cast<void**>(&credentials))) ||
        credentials == nullptr) {
        return false;
    }
    constexpr DWORD kChars = 256;
    WCHAR name[kChars] = {};
    WCHAR secret[kChars] = {};
    // The name already known is offered as a starting value, cut to 255 characters so that the
    // zero-filled array keeps its terminator.
    user->copy(name, kChars - 1);
    // AcquireCredentials takes writable strings, so it gets copies and not the caller's constants.
    std::wstring realmText = realm;
    std::wstring siteText = site;
    DWORD flags = kCredentialClearText | (proxy ? kCredentialProxy : 0);
    const HRESULT hr = credentials->AcquireCredentials(
        realmText.data(), siteText.data(), name, kChars, secret, kChars,
        proxy ? NS_E_PROXY_ACCESSDENIED : NS_E_SERVER_ACCESSDENIED, &flags);
    // Ends both strings by force, in case the application filled a buffer to its last character.
    name[kChars - 1] = 0;
    secret[kChars - 1] = 0;
    const bool given = SUCCEEDED(hr);
    if (given) {
        *user = name;
        *password = secret;
    }
    // Wipes the password from the stack. A plain memset just before the return could be optimized
    // away.
    SecureZeroMemory(secret, sizeof(secret));
    return given;
}

// Estimates the bytes per second of the whole presentation, falling back from the declared bit
// rates to the per-stream ones and then to the header maximum. Needs media_ and lock_ held. The
// floor of 16384 applies to low or missing rates: 64000 bits give 8000 bytes and are raised to it,
// while 300000 bits give 37500 and stand.
uint64_t WmvAsyncReader::ByteRate() const
{
    const asf::AsfHeader& h = media_->Header();
    uint64_t bits = 0;
    for (const auto& declared : h.declaredBitrates) {
        bits += declared.second;
    }
    if (bits == 0) {
        for (const asf::AsfStream& st : h.streams) {
            bits += st.bitrate;
        }
    }
    if (bits == 0) {
        bits = h.maxBitrate;
    }
    return std::max<uint64_t>(bits / 8, 16 * 1024);
}

// Plays one range: sets up the demuxer, then reads samples and hands each out when its time comes.
// It stays on the worker until the data ends, an error occurs or another command arrives. An
// interrupted play returns without a status of its own, leaving the report to the command that
// follows.
void WmvAsyncReader::RunStart(const Request& request)
{
    asf::AsfDemuxer* demuxer = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        startContext_ = request.context;
        paused_ = false;
        if (media_) {
            // The pointer remains good after the lock is released, because only RunOpen and
            // RunClose replace media_ and they run on this same thread.
            demuxer = &media_->Demuxer();
            for (const asf::AsfStream& s : media_->Header().streams) {
                demuxer->SetStreamEnabled(s.number, selected_[s.number]);
            }
        }
    }
    if (demuxer == nullptr) {
        Status(WMT_ERROR, NS_E_INVALID_REQUEST);
        return;
    }
    WmvHttpSource* http = nullptr;
    bool live = false;
    uint64_t rate = 0;
    QWORD bufferingTime = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        http = media_ ? media_->Http() : nullptr;
        live = media_ && media_->Live();
        rate = media_ ? ByteRate() : 0;
    }
    if (FAILED(network_.GetBufferingTime(&bufferingTime))) {
        bufferingTime = 0;
    }
    Status(WMT_STARTED, S_OK);
    // The delivery clock stands while the read waits for the network, as the runtime's does:
    // after a buffering the samples come on in time from where they stood, not all at once.
    // Both are used on this thread only (the wait is inside its reads).
    Clock::time_point bufferingSince{};
    Clock::duration buffered{};
    // A read that waits for the network while delivering says so; a command posted meanwhile
    // (Stop, another Start, Close) ends the wait.
    struct BufferingScope {
        // Declared after the two clock variables, so it is destroyed before them on every return
        // path. StopBuffering therefore runs while the variables that the buffering callback
        // refers to still exist.
        WmvHttpSource* http;
        ~BufferingScope()
        {
            if (http != nullptr) {
                http->StopBuffering();
            }
        }
    } scope{http};
    if (http != nullptr) {
        // Turns the buffering time into bytes: 100 ns units to milliseconds, times bytes per
        // second, over 1000. Five seconds is 50000000 units or 5000 ms, and at 16384 bytes per
        // second that makes 81920 bytes. The next line raises a result of zero to one byte.
        const uint64_t bytes = bufferingTime / 10000 * rate / 1000;
        http->SetBuffering(std::max<uint64_t>(bytes, 1), rate,
                           [this, &bufferingSince, &buffered](bool starting) {
                               if (starting) {
                                   bufferingSince = Clock::now();
                               } else {
                                   buffered += Clock::now() - bufferingSince;
                               }
                               Status(starting ? WMT_BUFFERING_START : WMT_BUFFERING_STOP,
                                      S_OK);
                           });
        http->SetInterrupt(&commandWaiting_);
        // After a stall or a lost connection ended the download, this play asks again.
        http->RetryFailed();
        // Finding the start's key frames over the network waits too: the start buffers from
        // its first wait until its first sample is there.
        http->SetLocating(true);
    }
    const asf::AsfError range = demuxer->SetRange(request.start, request.duration);
    if (http != nullptr) {
        http->SetLocating(false);
    }
    if (range != asf::AsfError::kOk) {
        // With a command waiting, the failure may be no more than the interrupted read, so it is
        // not reported as an error.
        if (!commandWaiting_) {
            Status(WMT_ERROR, media_->ReadFailure(range));
        }
        return;
    }

    Clock::time_point origin = Clock::now();
    // No real limit is expected to equal this value, so the first OnTime goes out even when the
    // limit is still zero.
    QWORD lastOnTime = UINT64_MAX;
    QWORD startTime = request.start;
    bool first = true;
    asf::AsfSample sample;
    for (;;) {
        // Reads with lock_ free. The read may wait for the network, and the buffering callback it
        // triggers sends statuses, which take the lock.
        const asf::AsfError e = demuxer->Next(&sample);
        if (e == asf::AsfError::kEndOfData) {
            // The worker goes back to its queue after these, and the media stays open, so the
            // application can start another play without reopening.
            Status(WMT_EOF, S_OK);
            Status(WMT_END_OF_STREAMING, S_OK);
            return;
        }
        if (e != asf::AsfError::kOk) {
            if (!commandWaiting_) {
                Status(WMT_ERROR, media_->ReadFailure(e));
            }
            return;
        }
        if (first) {
            first = false;
            if (http != nullptr) {
                http->EndStartWait();
            }
            // Live times run on from wherever the broadcast stands: the clock starts at the
            // first sample. So does a download that had to wait before its first sample.
            if (live) {
                startTime = sample.time;
            }
            // The clock begins when the first sample is in hand, so the time spent finding it does
            // not make later samples look overdue. Waits counted so far lie before this new origin
            // and are cleared for the same reason.
            origin = Clock::now();
            buffered = {};
        }
        // Moves the origin forward by the time this read spent buffering, then clears the amount
        // so it counts once. After a two-second stall, the samples that follow fall due two
        // seconds later.
        origin += buffered;
        buffered = {};
        std::unique_lock<std::mutex> hold(lock_);
        // Each wake-up, whatever its cause, starts the checks again from the top, because the
        // pause state, the clock mode and the limit can all have changed while the lock was
        // released. Leaving the loop by break means that the sample is due.
        for (;;) {
            if (Interrupted()) {
                return;
            }
            if (paused_) {
                const Clock::time_point pausedAt = Clock::now();
                wake_.wait(hold, [&] { return Interrupted() || !paused_; });
                // The pause is added to the origin so that play goes on from where it stood.
                // Without this, samples that fell due during the pause would come out in a burst.
                origin += Clock::now() - pausedAt;
                continue;
            }
            if (userClock_) {
                if (sample.time <= deliverLimit_) {
                    break;
                }
                // Everything up to the limit is out: say so once, then wait for more time.
                if (lastOnTime != deliverLimit_ && advanced_ != nullptr) {
                    lastOnTime = deliverLimit_;
                    IWMReaderCallbackAdvanced* advanced = advanced_;
                    void* context = startContext_;
                    // OnTime is called with the lock free because the application will usually
                    // answer with DeliverTime, which takes it. The loop then tests the limit
                    // afresh, as it may already have been raised.
                    hold.unlock();
                    advanced->OnTime(lastOnTime, context);
                    hold.lock();
                    continue;
                }
                wake_.wait(hold);
                continue;
            }
            // Also lets through samples from before the start time, such as those from an earlier
            // key frame. Past this test sample.time is greater than startTime, so the unsigned
            // subtraction below cannot wrap.
            if (sample.time <= startTime + kStartLead) {
                break;
            }
            // Media time is divided by the rate, then by ten to get microseconds. A sample
            // 30000000 units (3 s) past the start at rate 2.0 has an offset of 15000000 and is due
            // 1.5 s after the origin.
            const double offset = double(sample.time - startTime) / request.rate;
            const Clock::time_point due =
                origin + std::chrono::microseconds(static_cast<int64_t>(offset / 10.0));
            if (Clock::now() >= due) {
                break;
            }
            wake_.wait_until(hold, due);
        }
        // The demuxer keeps the selection it was given at the start, so a stream deselected during
        // play is filtered here.
        const bool wanted = selected_[sample.stream];
        hold.unlock();
        if (wanted) {
            Deliver(sample);
        }
    }
}

// Hands one due sample to the application, either as a stream sample or as an output sample.
// Settings and callbacks are read under lock_, and the calls are made without it. The raw callback
// pointers hold because RunClose, which detaches them, runs on this thread.
void WmvAsyncReader::Deliver(asf::AsfSample& sample)
{
    const WORD stream = sample.stream;
    IWMReaderCallback* callback = nullptr;
    IWMReaderCallbackAdvanced* advanced = nullptr;
    void* context = nullptr;
    bool asStream = false;
    bool allocate = false;
    DWORD output = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        callback = callback_;
        advanced = advanced_;
        context = startContext_;
        asStream = advanced != nullptr && receiveStreamSamples_[stream];
        const auto& streams = media_->Header().streams;
        for (size_t i = 0; i < streams.size(); ++i) {
            if (streams[i].number == stream) {
                // An output number is the position of the stream in the header list, not its
                // stream number. With streams numbered 2 and 1 in that order, stream 1 is output
                // 1.
                output = static_cast<DWORD>(i);
            }
        }
        allocate = advanced != nullptr &&
                   (asStream ? allocateForStream_[stream] : allocateForOutput_[output]);
    }
    if (callback == nullptr) {
        return;
    }
    const DWORD size = static_cast<DWORD>(sample.data.size());
    CComPtr<INSSBuffer> buffer;
    if (allocate) {
        // The application's own buffer: a refusal (it is stopping or flushing) drops the sample.
        const HRESULT hr = asStream ? advanced->AllocateForStream(stream, size, &buffer, context)
                                    : advanced->AllocateForOutput(output, size, &buffer, context);
        if (FAILED(hr) || buffer == nullptr) {
            return;
        }
        BYTE* data = nullptr;
        DWORD max = 0;
        // A buffer that is too small or has no memory drops the sample, so a partly copied one is
        // not delivered.
        if (FAILED(buffer->GetMaxLength(&max)) || max < size || FAILED(buffer->GetBuffer(&data)) ||
            data == nullptr) {
            return;
        }
        if (size > 0) {
            std::memcpy(data, sample.data.data(), size);
        }
        buffer->SetLength(size);
    } else {
        // Moves the data into the new buffer without copying, which is why size was taken
        // beforehand. Attach takes over the reference that Create returns. Ours is released when
        // this method ends, so a callback that keeps the buffer must add its own.
        buffer.Attach(WmvBuffer::Create(std::move(sample.data)));
        if (buffer == nullptr) {
            return;
        }
    }
    const DWORD flags = (sample.keyFrame ? WM_SF_CLEANPOINT : 0) |
                        (sample.discontinuity ? WM_SF_DISCONTINUITY : 0);
    // Without decoders, output samples carry the compressed data too.
    if (asStream) {
        advanced->OnStreamSample(stream, sample.time, sample.duration, flags, buffer, context);
    } else {
        callback->OnSample(output, sample.time, sample.duration, flags, buffer, context);
    }
}

// Takes everything out of the reader under lock_, then destroys the media and calls the
// application with the lock free. It calls OnStatus directly because Status would find callback_
// already empty.
void WmvAsyncReader::RunClose()
{
    std::unique_ptr<WmvMedia> media;
    CComPtr<IWMReaderCallback> callback;
    CComPtr<IWMReaderCallbackAdvanced> advanced;
    void* context = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        headerInfo_.Attach(nullptr);
        profile_.Load(nullptr);
        media = std::move(media_);
        // Detached before the closed status goes out, so that the application may open
        // again as soon as it hears of it.
        callback = std::move(callback_);
        advanced = std::move(advanced_);
        context = startContext_;
    }
    // The media is gone before WMT_CLOSED is sent, so the application hears of the close only
    // after the source has been let go.
    media.reset();
    if (callback != nullptr) {
        callback->OnStatus(WMT_CLOSED, S_OK, WMT_TYPE_DWORD, nullptr, context);
    }
}

// ---- settings ----------------------------------------------------------------------------

STDMETHODIMP WmvAsyncReader::SetUserProvidedClock(WINBOOL userClock)
{
    std::lock_guard<std::mutex> hold(lock_);
    userClock_ = userClock != FALSE;
    // Wakes a play that is waiting on the other clock, so the switch takes effect for the sample
    // now held back.
    wake_.notify_all();
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetUserProvidedClock(WINBOOL* userClock)
{
    if (userClock == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    *userClock = userClock_;
    return S_OK;
}

// Lets samples out up to and including this time, in 100 ns units: a limit of 50000000 releases
// those up to 5 s. Refused unless the application has said that it provides the clock.
STDMETHODIMP WmvAsyncReader::DeliverTime(QWORD time)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!userClock_) {
        return NS_E_INVALID_REQUEST;
    }
    deliverLimit_ = time;
    wake_.notify_all();
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetManualStreamSelection(WINBOOL manual)
{
    std::lock_guard<std::mutex> hold(lock_);
    manualSelection_ = manual != FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetManualStreamSelection(WINBOOL* manual)
{
    if (manual == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    *manual = manualSelection_;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetStreamsSelected(WORD count, WORD* numbers,
                                                WMT_STREAM_SELECTION* selections)
{
    if (count == 0 || numbers == nullptr || selections == nullptr) {
        return E_INVALIDARG;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    // The whole list is checked before anything is changed, so one bad number leaves the selection
    // as it was.
    for (WORD i = 0; i < count; ++i) {
        if (!ValidStream(numbers[i])) {
            return NS_E_INVALID_REQUEST;
        }
    }
    for (WORD i = 0; i < count; ++i) {
        // Selection is kept as on or off only. Any value other than WMT_OFF turns the stream on,
        // and GetStreamSelected reports it as WMT_ON.
        selected_[numbers[i]] = selections[i] != WMT_OFF;
    }
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetStreamSelected(WORD stream, WMT_STREAM_SELECTION* selection)
{
    if (selection == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!ValidStream(stream)) {
        return NS_E_INVALID_REQUEST;
    }
    *selection = selected_[stream] ? WMT_ON : WMT_OFF;
    return S_OK;
}

// Accepted but not stored: the getter below reports FALSE whatever was set.
STDMETHODIMP WmvAsyncReader::SetReceiveSelectionCallbacks(WINBOOL) { return S_OK; }

STDMETHODIMP WmvAsyncReader::GetReceiveSelectionCallbacks(WINBOOL* receive)
{
    if (receive == nullptr) {
        return E_POINTER;
    }
    *receive = FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetReceiveStreamSamples(WORD stream, WINBOOL receive)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!ValidStream(stream)) {
        return NS_E_INVALID_REQUEST;
    }
    receiveStreamSamples_[stream] = receive != FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetReceiveStreamSamples(WORD stream, WINBOOL* receive)
{
    if (receive == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!ValidStream(stream)) {
        return NS_E_INVALID_REQUEST;
    }
    *receive = receiveStreamSamples_[stream];
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetAllocateForOutput(DWORD output, WINBOOL allocate)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || output >= media_->Header().streams.size()) {
        return NS_E_INVALID_REQUEST;
    }
    allocateForOutput_[output] = allocate != FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetAllocateForOutput(DWORD output, WINBOOL* allocate)
{
    if (allocate == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_ || output >= media_->Header().streams.size()) {
        return NS_E_INVALID_REQUEST;
    }
    *allocate = allocateForOutput_[output];
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetAllocateForStream(WORD stream, WINBOOL allocate)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!ValidStream(stream)) {
        return NS_E_INVALID_REQUEST;
    }
    allocateForStream_[stream] = allocate != FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetAllocateForStream(WORD stream, WINBOOL* allocate)
{
    if (allocate == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!ValidStream(stream)) {
        return NS_E_INVALID_REQUEST;
    }
    *allocate = allocateForStream_[stream];
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetStatistics(WM_READER_STATISTICS* statistics)
{
    if (statistics == nullptr || statistics->cbSize < sizeof(WM_READER_STATISTICS)) {
        return E_INVALIDARG;
    }
    // A caller may pass a larger structure. Its stated size is put back after the clearing, and
    // only the part known here is cleared. Apart from the quality of 100, the figures are zero.
    const DWORD size = statistics->cbSize;
    std::memset(statistics, 0, sizeof(*statistics));
    statistics->cbSize = size;
    statistics->wQuality = 100;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SetClientInfo(WM_READER_CLIENTINFO*) { return S_OK; }

STDMETHODIMP WmvAsyncReader::GetMaxOutputSampleSize(DWORD output, DWORD* size)
{
    WORD stream = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!media_ || output >= media_->Header().streams.size()) {
            return NS_E_INVALID_REQUEST;
        }
        stream = media_->Header().streams[output].number;
    }
    // The lock is released first because the called method takes it again. That method also checks
    // the stream anew, which covers a close in between, and tests size for null.
    return GetMaxStreamSampleSize(stream, size);
}

STDMETHODIMP WmvAsyncReader::GetMaxStreamSampleSize(WORD stream, DWORD* size)
{
    return Guarded([&]() -> HRESULT {
        if (size == nullptr) {
            return E_POINTER;
        }
        std::lock_guard<std::mutex> hold(lock_);
        if (!ValidStream(stream)) {
            return NS_E_INVALID_REQUEST;
        }
        uint32_t max = 0;
        const asf::AsfError e = media_->Demuxer().MaxObjectSize(stream, &max);
        *size = max;
        return HResultFromAsf(e);
    });
}

STDMETHODIMP WmvAsyncReader::NotifyLateDelivery(QWORD) { return S_OK; }

STDMETHODIMP WmvAsyncReader::SetPlayMode(WMT_PLAY_MODE mode)
{
    std::lock_guard<std::mutex> hold(lock_);
    // RunOpen overwrites this on success with the mode the media is really read in, so a value set
    // before the open completes does not last.
    playMode_ = mode;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetPlayMode(WMT_PLAY_MODE* mode)
{
    if (mode == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    *mode = playMode_;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetBufferProgress(DWORD* percent, QWORD* buffering)
{
    if (percent == nullptr || buffering == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    // A source without a network connection keeps these values: fully buffered, nothing remaining.
    unsigned done = 100;
    uint64_t remaining = 0;
    if (media_->Http() != nullptr) {
        media_->Http()->BufferProgress(&done, &remaining);
    }
    *percent = done;
    *buffering = remaining;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetDownloadProgress(DWORD* percent, QWORD* bytes, QWORD* download)
{
    if (percent == nullptr || bytes == nullptr || download == nullptr) {
        return E_POINTER;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    uint64_t received = 0;
    unsigned done = 0;
    media_->Progress(&received, &done);
    *percent = done;
    *bytes = received;
    *download = 0;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::GetSaveAsProgress(DWORD* percent)
{
    if (percent == nullptr) {
        return E_POINTER;
    }
    *percent = 0;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::SaveFileAs(const WCHAR*) { return NS_E_INVALID_REQUEST; }

STDMETHODIMP WmvAsyncReader::GetProtocolName(WCHAR* protocol, DWORD* length)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!media_) {
        return NS_E_INVALID_REQUEST;
    }
    return CopyText(FromWide(media_->Protocol().c_str()), protocol, length);
}

STDMETHODIMP WmvAsyncReader::GetOutputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE*, BYTE*, WORD*)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

STDMETHODIMP WmvAsyncReader::SetOutputSetting(DWORD, LPCWSTR, WMT_ATTR_DATATYPE, const BYTE*,
                                              WORD)
{
    return NS_E_UNSUPPORTED_PROPERTY;
}

STDMETHODIMP WmvAsyncReader::Preroll(QWORD, QWORD, float) { return S_OK; }
STDMETHODIMP WmvAsyncReader::SetLogClientID(WINBOOL) { return S_OK; }

STDMETHODIMP WmvAsyncReader::GetLogClientID(WINBOOL* log)
{
    if (log == nullptr) {
        return E_POINTER;
    }
    *log = FALSE;
    return S_OK;
}

STDMETHODIMP WmvAsyncReader::StopBuffering() { return S_OK; }

STDMETHODIMP WmvAsyncReader::GetOutputCount(DWORD* count)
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

// Outputs carry compressed data, so there is no decoded format to describe. The format queries and
// SetOutputProps below follow the same rule, although GetOutputCount still reports one output per
// stream.
STDMETHODIMP WmvAsyncReader::GetOutputProps(DWORD, IWMOutputMediaProps** props)
{
    return NoDecodedOutput(props);
}

STDMETHODIMP WmvAsyncReader::SetOutputProps(DWORD, IWMOutputMediaProps*)
{
    return NS_E_INVALID_OUTPUT_FORMAT;
}

STDMETHODIMP WmvAsyncReader::GetOutputFormatCount(DWORD, DWORD* count)
{
    return NoDecodedFormats(count);
}

STDMETHODIMP WmvAsyncReader::GetOutputFormat(DWORD, DWORD, IWMOutputMediaProps** props)
{
    return NoDecodedOutput(props);
}

}  // namespace orvane::wmv
