// The network reader's object, the runtime's statuses and samples, playback control, closing
// and queries. The opening half is in InetWMAAsyncReaderOpen.cpp.
#include "player/core/network/InetWMAAsyncReader.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "WinNT_SP/Include_VS2005/ErrorTextParts.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/network/InetProxyCredentials.h"
#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/VideoAudFmt.h"
#include "player/core/playback/VideoVidFmt.h"
#include "player/core/playback/WMTag.h"
#include "player/core/presentation/Bookmarks.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/PlayOutput.h"
#include "player/core/settings/Sett.h"

#include <nserror.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <utility>

namespace {

// The runtime's status names, by value (WMT_END_OF_FILE is another name of WMT_EOF).
const wchar_t* const kStatusNames[] = {
    L"WMT_ERROR", L"WMT_OPENED", L"WMT_BUFFERING_START", L"WMT_BUFFERING_STOP", L"WMT_EOF",
    L"WMT_END_OF_SEGMENT", L"WMT_END_OF_STREAMING", L"WMT_LOCATING",
    L"WMT_CONNECTING", L"WMT_NO_RIGHTS", L"WMT_MISSING_CODEC", L"WMT_STARTED", L"WMT_STOPPED",
    L"WMT_CLOSED", L"WMT_STRIDING", L"WMT_TIMER", L"WMT_INDEX_PROGRESS", L"WMT_SAVEAS_START",
    L"WMT_SAVEAS_STOP", L"WMT_NEW_SOURCEFLAGS", L"WMT_NEW_METADATA", L"WMT_BACKUPRESTORE_BEGIN",
    L"WMT_SOURCE_SWITCH", L"WMT_ACQUIRE_LICENSE", L"WMT_INDIVIDUALIZE",
    L"WMT_NEEDS_INDIVIDUALIZATION",
    L"WMT_NO_RIGHTS_EX", L"WMT_BACKUPRESTORE_END", L"WMT_BACKUPRESTORE_CONNECTING",
    L"WMT_BACKUPRESTORE_DISCONNECTING", L"WMT_ERROR_WITHURL", L"WMT_RESTRICTED_LICENSE",
    L"WMT_CLIENT_CONNECT", L"WMT_CLIENT_DISCONNECT", L"WMT_NATIVE_OUTPUT_PROPS_CHANGED",
    L"WMT_RECONNECT_START", L"WMT_RECONNECT_END", L"WMT_CLIENT_CONNECT_EX",
    L"WMT_CLIENT_DISCONNECT_EX", L"WMT_SET_FEC_SPAN", L"WMT_PREROLL_READY",
    L"WMT_PREROLL_COMPLETE", L"WMT_CLIENT_PROPERTIES", L"WMT_LICENSEURL_SIGNATURE_STATE",
    L"WMT_INIT_PLAYLIST_BURN", L"WMT_TRANSCRYPTOR_INIT", L"WMT_TRANSCRYPTOR_SEEKED",
    L"WMT_TRANSCRYPTOR_READ", L"WMT_TRANSCRYPTOR_CLOSED", L"WMT_PROXIMITY_RESULT",
    L"WMT_PROXIMITY_COMPLETED", L"WMT_CONTENT_ENABLER",
};
static_assert(sizeof kStatusNames / sizeof kStatusNames[0] == 52);


std::wstring WMErrorText(HRESULT hr, const std::wstring& function)
{
    std::wstring text;
    FormatWMError(&text, nullptr, hr, function.c_str());
    return text;
}

void AppendLine(std::wstring* text, const std::wstring& line)
{
    if (!text->empty()) {
        *text += L"\r\n";
    }
    *text += line;
}

}  // namespace

InetWMAAsyncReader::InetWMAAsyncReader(const ReaderNeeds& needs)
    : m_engine(needs.engine), m_settings(*needs.settings)
{
    std::memset(&m_metadata, 0, sizeof m_metadata);
    NetworkingSettings::SetDefaults(m_proxy);
}

InetWMAAsyncReader::~InetWMAAsyncReader()
{
    // The last reference may be the runtime's or the reader thread's: release only, never wait.
    ReleaseRuntime();
}

IQVRVideo* InetWMAAsyncReader::Engine() const { return m_engine; }

std::wstring InetWMAAsyncReader::MaskedURL() const { return UrlCheck::MaskURLPassword(m_url); }

void InetWMAAsyncReader::Discard()
{
    m_closedForGood = true;
    Reset();
    m_status.Forget();
    Release();
}

ULONG InetWMAAsyncReader::AddRef() { return static_cast<ULONG>(++m_refs); }

ULONG InetWMAAsyncReader::Release()
{
    const LONG count = --m_refs;
    if (count == 0) {
        delete this;
    }
    return static_cast<ULONG>(count);
}

std::wstring InetWMAAsyncReader::StatusName(WMT_STATUS status)
{
    const auto value = static_cast<unsigned>(status);
    if (value < sizeof kStatusNames / sizeof kStatusNames[0]) {
        return kStatusNames[value];
    }
    return FormatNewString(L"%u", value);
}

void InetWMAAsyncReader::OnRuntimeStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE type,
                                         BYTE* value, void* context)
{
    bool wake = false;
    try {
        TraceLine(0, L"WMAAsyncReader::OnStatus: %s (hr=0x%08X)", StatusName(status).c_str(),
                  static_cast<unsigned>(hr));
        if (m_closedForGood || !m_reading.Active()) {
            // A late report of a closed open: nobody waits for it any more, but the owner's
            // close that let go of the reader does wait for the runtime's close.
            if (status == WMT_CLOSED) {
                std::lock_guard<std::mutex> hold(m_closeLock);
                if (m_closing) {
                    m_statusResult = hr;
                    SetEvent(m_statusEvent);
                }
            }
            return;
        }
        INET_STATUS_INFO item;
        item.kind = kInetStatus;
        item.code = static_cast<DWORD>(status);
        item.result = hr;
        if (type == WMT_TYPE_STRING && value != nullptr) {
            item.text = reinterpret_cast<const wchar_t*>(value);
        }
        const bool aborting = m_abort;
        switch (status) {
        case WMT_ERROR:
            SetBuffering(false);
            // The error is the outcome of whatever waits: an open must not read S_OK.
            m_statusResult = FAILED(hr) ? hr : E_FAIL;
            if (!aborting) {
                INET_STATUS_INFO error;
                error.kind = kInetError;
                error.detail = WMErrorText(hr, std::wstring());
                error.text = ErrorSentence(error.detail, hr);
                error.result = hr;
                // A reading that fails (a file cut short, a connection lost) plays what came
                // before it says so, as a file does.
                EndReading(context, error);
            }
            wake = true;
            break;
        case WMT_OPENED:
            // An open that Close interrupts reports its abort (E_ABORT) before or after Close
            // starts waiting: the close's outcome is its own WMT_CLOSED, and the open's waiter
            // ends by the abort flag.
            if (!aborting) {
                m_statusResult = hr;
                wake = true;
            }
            // A refusal comes as an "opened" status too: its words follow as the error.
            item.text = LoadResText(FAILED(hr) ? IDS_INET_NOT_OPENED : IDS_INET_OPENED);
            break;
        case WMT_BUFFERING_START:
            SetBuffering(true);
            item.text = LoadResText(IDS_INET_BUFFERING_STARTED);
            break;
        case WMT_BUFFERING_STOP:
            SetBuffering(false);
            item.text = LoadResText(IDS_INET_BUFFERING_STOPPED);
            break;
        case WMT_EOF:
            SetBuffering(false);
            // The end of a read for pictures only is no end of playing, nor is that of a
            // reading stopped since.
            if (!aborting && IsCurrentRun(context)) {
                INET_STATUS_INFO end;
                end.kind = kInetEndOfFile;
                EndReading(context, end);
            }
            wake = true;
            break;
        case WMT_END_OF_STREAMING: item.text = LoadResText(IDS_INET_END_OF_STREAMING); break;
        case WMT_LOCATING: item.text = LoadResText(IDS_INET_LOCATING); break;
        case WMT_CONNECTING: item.text = LoadResText(IDS_INET_CONNECTING); break;
        case WMT_NO_RIGHTS:
        case WMT_NO_RIGHTS_EX: item.text = LoadResText(IDS_INET_DRM); break;
        case WMT_STARTED: item.text = LoadResText(IDS_INET_READING_STARTED); break;
        case WMT_STOPPED:
            SetBuffering(false);
            m_statusResult = hr;
            wake = true;
            break;
        case WMT_CLOSED:
            m_statusResult = hr;
            wake = true;
            break;
        case WMT_NEW_SOURCEFLAGS: item.text = LoadResText(IDS_INET_NEW_SOURCE_FLAGS); break;
        case WMT_NEW_METADATA:
            if (!aborting) {
                ReadNewMetadata();
                item.text = LoadResText(IDS_INET_NEW_METADATA);
            }
            break;
        default: break;
        }
        if (!m_abort) {
            m_status.Queue(item);
        }
    } catch (CException* e) {
        TraceLine(0, L"WMAAsyncReader::OnStatus: %s", GetExceptionText(e).c_str());
        e->Delete();
    } catch (const std::exception&) {
        TraceLine(0, L"WMAAsyncReader::OnStatus: out of memory");
    }
    // The waiter wakes once the status is in the list (an open's outcome queued before its own
    // "opened" item would reach the window ahead of it), and also when the list could not take it.
    if (wake) {
        SetEvent(m_statusEvent);
    }
}

void InetWMAAsyncReader::EndReading(void* context, const INET_STATUS_INFO& item)
{
    const bool current = IsCurrentRun(context);
    const bool playing = current && m_reading.Playing();
    bool held = false;
    AcquireSRWLockShared(&m_receiverLock);
    if (m_receiver != nullptr && !m_reading.Stopping() && current) {
        if (playing) {
            // Held before the receiver is told: its play-out may come at once.
            std::lock_guard<std::mutex> hold(m_endLock);
            m_endRun = reinterpret_cast<UINT_PTR>(context);
            m_endItems.push_back(item);
            held = true;
        }
        // The pictures held back for the samples after them go out now; playing, the
        // renderers show what they hold up to its time.
        m_receiver->EndOfStream(playing ? this : nullptr);
    }
    ReleaseSRWLockShared(&m_receiverLock);
    // A still's end is no end of playing, nor is that of a reading being stopped; a failure
    // that no play-out waits for is told at once.
    if (!held && (item.kind != kInetEndOfFile || (playing && !m_reading.Stopping()))) {
        m_status.Queue(item);
    }
}

void InetWMAAsyncReader::OnPlayedOut()
{
    std::vector<INET_STATUS_INFO> items;
    {
        std::lock_guard<std::mutex> hold(m_endLock);
        if (m_endRun == 0 || m_endRun != m_run.load() || m_closedForGood) {
            return;
        }
        m_endRun = 0;
        items.swap(m_endItems);
    }
    for (const INET_STATUS_INFO& item : items) {
        m_status.Queue(item);
    }
}

void InetWMAAsyncReader::DropEndOfReading()
{
    std::lock_guard<std::mutex> hold(m_endLock);
    m_endRun = 0;
    m_endItems.clear();
}

void InetWMAAsyncReader::SetBuffering(bool buffering)
{
    m_buffering = buffering;
    // The receiver holds its clock while the runtime waits for the network, as the runtime
    // holds its own: the position then stays with the pictures.
    AcquireSRWLockShared(&m_receiverLock);
    if (m_receiver != nullptr) {
        m_receiver->SetBuffering(buffering ? TRUE : FALSE);
    }
    ReleaseSRWLockShared(&m_receiverLock);
}

void InetWMAAsyncReader::ReadNewMetadata()
{
    CComPtr<IWMReader> reader;
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        reader = m_reader;
    }
    CComPtr<IWMHeaderInfo3> header;
    if (!reader || FAILED(reader->QueryInterface(IID_IWMHeaderInfo3,
                                                 reinterpret_cast<void**>(&header)))) {
        return;
    }
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        m_header = header;
    }
    // The bookmark part may throw; the runtime's thread must not see it.
    try {
        ReadHeaderAttributes();
    } catch (CException* e) {
        TraceLine(0, L"New metadata: %s", GetExceptionText(e).c_str());
        e->Delete();
    }
}

bool InetWMAAsyncReader::IsCurrentRun(void* context) const
{
    return context == reinterpret_cast<void*>(static_cast<UINT_PTR>(m_run.load()));
}

HRESULT InetWMAAsyncReader::OnRuntimeSample(WORD stream, QWORD time, QWORD duration, DWORD flags,
                                            INSSBuffer* sample, void* context)
{
    // A sample of a read stopped for a seek may still come: it belongs to another time.
    if (m_closedForGood || m_reading.Stopping() || !IsCurrentRun(context)) {
        return S_OK;
    }
    AcquireSRWLockShared(&m_receiverLock);
    HRESULT hr = S_OK;
    if (m_receiver != nullptr && !m_reading.Stopping()) {
        hr = m_receiver->PushSample(stream, static_cast<LONGLONG>(time),
                                    static_cast<LONGLONG>(duration), flags, sample);
    }
    ReleaseSRWLockShared(&m_receiverLock);
    return hr;
}

HRESULT InetWMAAsyncReader::OnRuntimeCredentials(WCHAR* site, WCHAR* userName,
                                                 DWORD userNameChars, WCHAR* password,
                                                 DWORD passwordChars, HRESULT hr, DWORD* flags)
{
    // An owner that let go answers no one: an empty record asks for nothing.
    const PROXY_SETTINGS none;
    return InetProxyCredentials::Answer(m_closedForGood ? none : m_proxy[0], site, userName,
                                        userNameChars, password, passwordChars, hr, flags);
}

void InetWMAAsyncReader::SetNotifyMessage(const INET_NOTIFY_MSG& notify)
{
    m_status.SetNotify(notify);
}

void InetWMAAsyncReader::TakeStatusItems(std::vector<INET_STATUS_INFO>* items)
{
    m_status.Take(items);
}

HRESULT InetWMAAsyncReader::WaitForStatusEvent()
{
    // Rounds of 500 ms, so that Close stops a waiter within one round; never longer than the
    // open limit, even when the runtime never answers. The user's thread (a close) answers its
    // windows meanwhile.
    const DWORD begin = GetTickCount();
    for (;;) {
        const DWORD r = AnsweringWait::Wait(m_statusEvent, 500);
        if (r != WAIT_TIMEOUT || m_abort) {
            break;
        }
        if (GetTickCount() - begin >= kOpenLimitMs) {
            return NS_E_TIMEOUT;
        }
    }
    return m_statusResult;
}

std::wstring InetWMAAsyncReader::OpenInetURL(const std::wstring& url,
                                             const INET_NOTIFY_MSG& notify)
{
    TraceLine(0, L"OpenInetURL: [%s]", UrlCheck::MaskURLPassword(url).c_str());
    Reset();
    std::wstring error = UrlCheck::CheckURL(url);
    if (!error.empty()) {
        return error;
    }
    m_url = url;
    ParseNetworkingSettings(m_settings.Networking().c_str(), m_proxy);
    SetNotifyMessage(notify);
    m_status.Clear();
    error = InitReader();
    if (error.empty()) {
        error = StartReaderThread();
    }
    return error;
}

BOOL InetWMAAsyncReader::HasDuration() { return m_reading.IsOpen() && m_duration.load() > 0; }

std::wstring InetWMAAsyncReader::Start(const QVRSoundOutput& output, double position)
{
    if (m_reading.Cued()) {
        (void)Stop();  // the read for the still pictures ends; playing reads afresh
    }
    if (!m_reading.IsOpen()) {
        try {
            OpenStream();
        } catch (CException* e) {
            std::wstring text = GetExceptionText(e);
            e->Delete();
            // The runtime takes no new open before the failed one is closed.
            (void)Close();
            return text;
        }
    }
    m_startPosition = position;
    const LONGLONG start = StartTime(position);
    if (m_receiver != nullptr) {
        m_receiver->Start(start, output);
    }
    if (IQVRVideo* engine = Engine()) {
        // The stored volume as a file plays it: kept inside 0..1.
        const PlayOutput output = m_settings.Output();
        engine->SetVolume(VolumeToDirectShow(0, output.volume), output.mute);
    }
    return StartRun(start, false);
}

std::wstring InetWMAAsyncReader::Play(double position, double)
{
    const PlayOutput stored = m_settings.Output();
    const QVRSoundOutput output{.device = stored.device,
                                .volume = VolumeToDirectShow(0, stored.volume),
                                .mute = stored.mute ? TRUE : FALSE};
    if (IPlaybackReport* report = m_report.load()) {
        // The engine's reports count from where this reading starts.
        report->NetStartPosition(this, position);
    }
    return Start(output, position);
}

std::wstring InetWMAAsyncReader::Stop(double* stoppedAt)
{
    if (stoppedAt != nullptr) {
        *stoppedAt = -1;
    }
    return Stop();
}

std::wstring InetWMAAsyncReader::Cue(double position)
{
    if (!m_reading.IsOpen() || !HasDuration() || m_receiver == nullptr) {
        return std::wstring();  // a live stream has no place to show
    }
    if (m_reading.Started()) {
        (void)Stop();
    }
    m_startPosition = position;
    if (IPlaybackReport* report = m_report.load()) {
        // The position the still tells, once its pictures show, counts from there too.
        report->NetStartPosition(this, position);
    }
    const LONGLONG start = StartTime(position);
    m_receiver->Cue(start);
    return StartRun(start, true);
}

LONGLONG InetWMAAsyncReader::StartTime(double position)
{
    return static_cast<LONGLONG>(position * 10000000.0 + 0.499999);
}

std::wstring InetWMAAsyncReader::StartRun(LONGLONG start, bool cued)
{
    DropEndOfReading();
    m_reading.StartReading(cued);
    m_slowLink.Reset();  // each reading is judged on its own waits and bytes
    // Each read has its own token: the samples and the end of the one before are told apart.
    const UINT_PTR run = ++m_run;
    const HRESULT hr = m_reader->Start(static_cast<QWORD>(start), 0, 1.0f,
                                       reinterpret_cast<void*>(run));
    if (FAILED(hr)) {
        m_reading.ReadingRefused();
        return WMErrorText(hr, L"IWMReader::Start");
    }
    return std::wstring();
}

std::wstring InetWMAAsyncReader::Stop()
{
    if (!m_reader || !m_reading.Started()) {
        return std::wstring();
    }
    const InetReading from = m_reading.BeginStop();
    DropEndOfReading();
    if (m_receiver != nullptr) {
        m_receiver->Stop();
    }
    const HRESULT hr = m_reader->Stop();
    m_buffering = false;
    // A reading that did not stop goes on as it was.
    m_reading.EndStop(from, SUCCEEDED(hr));
    if (FAILED(hr)) {
        return WMErrorText(hr, L"IWMReader::Stop");
    }
    if (!HasDuration()) {
        // A live stream cannot be rewound: the next Start opens it again.
        (void)Close();
    }
    return std::wstring();
}

std::wstring InetWMAAsyncReader::Pause()
{
    if (!m_reader || !m_reading.Started()) {
        return std::wstring();
    }
    if (m_receiver != nullptr) {
        m_receiver->Pause();
    }
    const HRESULT hr = m_reader->Pause();
    return FAILED(hr) ? WMErrorText(hr, L"IWMReader::Pause") : std::wstring();
}

std::wstring InetWMAAsyncReader::Resume()
{
    if (!m_reader || !m_reading.Started()) {
        return std::wstring();
    }
    if (m_receiver != nullptr) {
        m_receiver->Resume();
    }
    const HRESULT hr = m_reader->Resume();
    return FAILED(hr) ? WMErrorText(hr, L"IWMReader::Resume") : std::wstring();
}

std::wstring InetWMAAsyncReader::Close()
{
    std::wstring text;
    m_abort = true;
    // The open thread, ending after a discard, releases the runtime objects at any moment:
    // work on references taken under the locks that release guards.
    CComPtr<IWMReader> reader;
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        reader = m_reader;
    }
    // An open that was begun holds the runtime reader until it is closed, answered or not.
    if (reader && m_reading.Active()) {
        if (m_reading.Started()) {
            // A push waiting for a free buffer must not hold up the runtime's close.
            (void)m_reading.BeginStop();
            AcquireSRWLockShared(&m_receiverLock);
            if (m_receiver != nullptr) {
                m_receiver->Stop();
            }
            ReleaseSRWLockShared(&m_receiverLock);
        }
        ResetEvent(m_statusEvent);
        {
            std::lock_guard<std::mutex> hold(m_closeLock);
            m_closing = true;
        }
        const HRESULT hr = reader->Close();
        if (FAILED(hr)) {
            AppendLine(&text, WMErrorText(hr, L"IWMReader::Close"));
        } else {
            const HRESULT closed = WaitForStatusEvent();
            if (FAILED(closed)) {
                AppendLine(&text, WMErrorText(closed, std::wstring()));
            }
        }
        {
            // From here on no status sets the event, which Reset may close.
            std::lock_guard<std::mutex> hold(m_closeLock);
            m_closing = false;
        }
    }
    WaitForInetWMAThreadFinished();
    DropEndOfReading();
    m_reading.Closed();
    m_abort = false;
    m_threadState = kInetThreadClosed;
    m_threadError.clear();
    return text;
}

BOOL InetWMAAsyncReader::IsThreadRunning() const { return m_openThread.Running() ? TRUE : FALSE; }

void InetWMAAsyncReader::WaitForInetWMAThreadFinished()
{
    if (!m_openThread.Wait(kThreadWaitMs)) {
        TraceLine(0, L"WaitForInetWMAThreadFinished TIMEOUT");
    }
}

void InetWMAAsyncReader::ReleaseRuntime()
{
    // The owner's reset and an abandoned thread's end may both get here: one at a time.
    std::lock_guard<std::mutex> once(m_releaseLock);
    AcquireSRWLockExclusive(&m_receiverLock);
    IQVRNetReceiver* receiver = std::exchange(m_receiver, nullptr);
    ReleaseSRWLockExclusive(&m_receiverLock);
    if (receiver != nullptr) {
        if (IQVRVideo* engine = Engine()) {
            engine->ReleaseNetReceiver(receiver);
        }
    }
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        m_header.Release();
        m_bookmarks.reset();
        m_headerLines.clear();
    }
    m_netConfig.Release();
    m_advanced.Release();
    m_audioFormat.reset();
    m_videoFormats[0].reset();
    m_videoFormats[1].reset();
    for (CComPtr<IWMStreamConfig>& config : m_streamConfigs) {
        config.Release();
    }
    CComPtr<IWMReader> reader;
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        reader.Attach(m_reader.Detach());
    }
}

void InetWMAAsyncReader::Reset()
{
    (void)Close();
    if (IsThreadRunning()) {
        // The abandoned thread still uses the runtime objects: they go with the last reference.
        TraceLine(0, L"Network reader: the open thread is still running");
        return;
    }
    ReleaseRuntime();
    m_abort = false;
    m_statusResult = S_OK;
    m_statusEvent.Close();
    m_threadError.clear();
    m_protocol.clear();
    m_fileSize = 0;
    std::memset(m_streamNumbers, 0, sizeof m_streamNumbers);
    m_bandwidth = 0;
    m_buffering = false;
    m_playMode = 0;
    m_totalBitrate = 0;
}

std::wstring InetWMAAsyncReader::GetTitle()
{
    std::lock_guard<std::mutex> hold(m_headerLock);
    return m_metadata.text[3];
}

bool InetWMAAsyncReader::GetTags(WMTag* tags)
{
    static_assert(sizeof(WM_METADATA) == sizeof(WM_TAG_BLOCK));
    std::lock_guard<std::mutex> hold(m_headerLock);
    tags->CopyTags(&m_metadata);
    return true;
}

SourceFacts InetWMAAsyncReader::GetFacts()
{
    SourceFacts facts;
    NetworkFacts network;
    network.url = GetURL();
    network.duration = GetDuration();
    const LONGLONG size = GetFileSize();
    network.size = size > 0 ? static_cast<uint64_t>(size) : 0;
    network.bitrate = GetTotalBitrate();
    for (StreamKind stream : kStreamKinds) {
        const std::wstring summary = GetStreamFormat(stream).summary;
        facts.formats[StreamIndex(stream)] = summary == L"-" ? std::wstring() : summary;
    }
    facts.kind = std::move(network);
    return facts;
}

std::wstring InetWMAAsyncReader::GetDisplayName()
{
    const std::wstring title = GetTitle();
    return title.empty() ? UrlCheck::GetURLFileName(m_url, true) : title;
}

StreamFormat InetWMAAsyncReader::GetStreamFormat(StreamKind stream)
{
    const wchar_t* texts[4] = {};
    if (stream == StreamKind::Audio) {
        if (m_audioFormat) {
            for (int i = 0; i < 4; ++i) {
                texts[i] = m_audioFormat->Description(i);
            }
        }
    } else if (const auto& video = m_videoFormats[stream == StreamKind::Camera ? 0 : 1]) {
        for (int i = 0; i < 4; ++i) {
            texts[i] = video->Description(i);
        }
    }
    StreamFormat format;
    if (texts[0] == nullptr) {
        format.name = format.parameters = format.shortParameters = format.summary = L"-";
        return format;
    }
    const auto shown = [](std::wstring text) { return text.empty() ? L"-" : text; };
    format.name = shown(texts[0]);
    format.parameters = shown(texts[2]);
    format.shortParameters = shown(texts[3]);
    format.summary = shown(FormatNewString(L"%s; %s", texts[0], texts[2]));
    return format;
}

std::wstring InetWMAAsyncReader::ErrorSentence(const std::wstring& text, HRESULT result)
{
    if (result == NS_E_FILE_NOT_FOUND) {
        return LoadResText(IDS_INET_NOT_FOUND);
    }
    // The program's error layout: the sentence, a blank line, then the code and the call. A
    // text with no sentence of its own (the system's bare words for its code, such as "Invalid
    // parameter.", or "SysErr.0x..." for a code it has no words for) says the open failed.
    const ErrorTextParts parts = SplitErrorText(text);
    std::wstring sentence = parts.words.substr(0, parts.words.find(L"\r\n\r\n"));
    while (!sentence.empty() && iswspace(sentence.back())) {
        sentence.pop_back();
    }
    if (parts.sentenceAdded || sentence.empty() || sentence.rfind(L"SysErr.", 0) == 0) {
        return LoadResText(IDS_INET_OPEN_FAILED);
    }
    return sentence;
}

std::wstring InetWMAAsyncReader::SlowLinkText()
{
    if (!m_advanced || !m_reading.Started()) {
        return std::wstring();
    }
    DWORD percent = 0;
    QWORD bytes = 0;
    QWORD download = 0;
    if (FAILED(m_advanced->GetDownloadProgress(&percent, &bytes, &download))) {
        return std::wstring();
    }
    m_slowLink.Sample(GetTickCount(), bytes, m_buffering.load());
    // What the presentation needs: its streams' declared rates, or its bytes over its time
    // where those say more (a header may declare less than its video takes).
    uint64_t needed = m_totalBitrate;
    const double duration = m_duration.load();
    const LONGLONG size = m_fileSize.load();
    if (duration > 0 && size > 0) {
        needed = std::max<uint64_t>(needed, static_cast<uint64_t>(size * 8.0 / duration));
    }
    double received = 0;
    if (!m_slowLink.TooSlow(needed, &received)) {
        m_slowLinkTraced = false;
        return std::wstring();
    }
    auto rate = [](double bytesPerSecond) {
        return FormatNewString(L"%.1f KB/s", bytesPerSecond / 1024.0);
    };
    const std::wstring text = FormatResString(IDS_INET_TOO_SLOW, rate(received).c_str(),
                                              rate(needed / 8.0).c_str());
    if (!m_slowLinkTraced) {
        m_slowLinkTraced = true;
        TraceLine(0, L"Slow link: %s", text.c_str());
    }
    return text;
}

int InetWMAAsyncReader::GetBufferingPercent()
{
    if (!m_advanced || !m_buffering || !m_reading.Started()) {
        return -1;
    }
    // How much of what the reading waits for has come, in every play mode: a download's
    // progress is the share of the whole file, which says nothing of how long the wait is.
    DWORD percent = 0;
    QWORD remaining = 0;
    const HRESULT hr = m_advanced->GetBufferProgress(&percent, &remaining);
    return FAILED(hr) ? -1 : static_cast<int>(percent);
}

LONGLONG InetWMAAsyncReader::GetFileSize() { return m_duration.load() > 0 ? m_fileSize.load() : 0; }

std::vector<std::wstring> InetWMAAsyncReader::GetHeaderLines()
{
    std::lock_guard<std::mutex> hold(m_headerLock);
    return m_headerLines;
}

std::vector<BM_Item> InetWMAAsyncReader::BookmarkList()
{
    std::vector<BM_Item> out;
    for (auto& [time, name] : GetBookmarks()) {
        BM_Item item;
        item.time = time;
        item.name = std::move(name);
        out.push_back(std::move(item));
    }
    return out;
}

std::wstring InetWMAAsyncReader::BookmarkNotice()
{
    std::lock_guard<std::mutex> hold(m_headerLock);
    return m_bookmarks ? BookmarkDamageNotice(*m_bookmarks, UrlCheck::GetURLFileName(m_url, false))
                       : std::wstring();
}

std::vector<std::pair<double, std::wstring>> InetWMAAsyncReader::GetBookmarks()
{
    std::lock_guard<std::mutex> hold(m_headerLock);
    std::vector<std::pair<double, std::wstring>> out;
    if (m_bookmarks) {
        for (const BM_Item& item : m_bookmarks->m_items) {
            out.emplace_back(item.time, item.name);
        }
    }
    return out;
}
