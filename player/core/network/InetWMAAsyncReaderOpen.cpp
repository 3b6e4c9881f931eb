// The network reader's opening half: the runtime reader and its proxies, the reader thread,
// the open and its wait, the choice of streams, the header, the format records and the engine's
// network receiver.
#include "player/core/network/InetWMAAsyncReader.h"

#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/WorkerCrashScope.h"
#include "platform/base/DeclaredDuration.h"
#include "player/core/playback/PlaybackReport.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/VideoAudFmt.h"
#include "player/core/playback/VideoVidFmt.h"
#include "player/core/playback/WMTag.h"
#include "player/core/presentation/Bookmarks.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"

#include <nserror.h>

#include <cstring>

namespace {

// Text thrown when an open is given up because the reader is being closed. RunOpen compares the
// caught text with it, so an interrupted open is told apart from a failed one.
const wchar_t kInterrupted[] = L"*";
// The runtime's script stream type ("scmd"), which the platform headers here do not declare.
constexpr GUID kMediaTypeScript = {0x73636d64, 0x0000, 0x0010,
                                   {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

std::wstring WMErrorText(HRESULT hr, const std::wstring& function)
{
    std::wstring text;
    FormatWMError(&text, nullptr, hr, function.c_str());
    return text;
}

// For steps the open cannot do without: the text travels as an exception up to RunOpen, which
// keeps it in m_threadError.
void ThrowWMError(HRESULT hr, const std::wstring& function)
{
    ThrowMyException(WMErrorText(hr, function).c_str());
}

// For settings the open can do without: the failure goes to the trace and the caller carries on.
void TraceWMError(HRESULT hr, const std::wstring& function)
{
    TraceLine(0, L"%s", WMErrorText(hr, function).c_str());
}

}  // namespace

// Called between the steps of the open, because several of them can take long and the owner may
// let go meanwhile. The exception unwinds OpenStream, whose local interface pointers are released
// on the way.
void InetWMAAsyncReader::ThrowIfAborted()
{
    if (m_abort || m_closedForGood) {
        ThrowMyException(kInterrupted);
    }
}

// Makes the runtime reader and the status event that OpenStream needs, so it has to succeed before
// an open. Only the runtime, the reader object, the event and the network interface are essential;
// a refused proxy, reconnect or caching setting is traced and the result is still the empty text
// of success.
std::wstring InetWMAAsyncReader::InitReader()
{
    Reset();
    // Auto-reset and initially unset: one finished wait uses up the signal, so the next wait needs
    // a new status.
    m_statusEvent.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_statusEvent) {
        return FormatSystemError(GetLastError(), L"CreateEvent");
    }
    if (!LoadWMRuntime()) {
        return WMErrorText(HRESULT_FROM_WIN32(WMRuntimeError().code), L"WMCreateReader");
    }
    CComPtr<IWMReader> reader;
    HRESULT hr = WMRuntime().createReader.As<WMCreateReaderFn>()(nullptr, 1, &reader);
    if (FAILED(hr) || !reader) {
        // A success code with no reader would give an error text that speaks of success, so
        // E_POINTER stands in for it.
        return WMErrorText(FAILED(hr) ? hr : E_POINTER, L"WMCreateReader");
    }
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        m_reader = reader;
    }
    hr = m_reader->QueryInterface(IID_IWMReaderNetworkConfig2,
                                  reinterpret_cast<void**>(&m_netConfig));
    if (FAILED(hr)) {
        return WMErrorText(hr, L"QueryInterface(IID_IWMReaderNetworkConfig, ...)");
    }
    const wchar_t* const protocols[2] = {L"http", L"rtsp"};
    // The index pairs the settings with the protocols: m_proxy[0] is for http, m_proxy[1] for
    // rtsp.
    for (int i = 0; i < 2; ++i) {
        const PROXY_SETTINGS& record = m_proxy[i];
        const WMT_PROXY_SETTINGS setting = NetworkingSettings::RuntimeSetting(record.proxyType);
        hr = m_netConfig->SetProxySettings(protocols[i], setting);
        if (FAILED(hr)) {
            TraceWMError(hr, FormatNewString(L"SetProxySettings(%i)", static_cast<int>(setting)));
            // Without the proxy kind a host and port have no use, so they are skipped for this
            // protocol; the other protocol still gets its own settings.
            continue;
        }
        if (setting == WMT_PROXY_SETTING_MANUAL) {
            hr = m_netConfig->SetProxyHostName(protocols[i], record.server.c_str());
            if (FAILED(hr)) {
                TraceWMError(hr, FormatNewString(L"SetProxyHostName(%s)", record.server.c_str()));
            }
            hr = m_netConfig->SetProxyPort(protocols[i], static_cast<DWORD>(record.port));
            if (FAILED(hr)) {
                TraceWMError(hr, FormatNewString(L"SetProxyPort(%i)", record.port));
            }
        }
    }
    // With a limit of 0 the runtime does not try to reconnect by itself after the connection is
    // lost.
    hr = m_netConfig->SetAutoReconnectLimit(0);
    if (FAILED(hr)) {
        TraceWMError(hr, L"IWMReaderNetworkConfig2::SetAutoReconnectLimit");
    }
    hr = m_netConfig->SetEnableContentCaching(FALSE);
    if (FAILED(hr)) {
        TraceWMError(hr, L"IWMReaderNetworkConfig2::SetEnableContentCaching");
    }
    return std::wstring();
}

std::wstring InetWMAAsyncReader::StartReaderThread()
{
    // The thread holds its own reference: an owner that gives up on it frees nothing it uses.
    AddRef();
    // Running before the thread runs: its end sets it finished.
    const int before = m_threadState.exchange(kInetThreadRunning);
    std::wstring error = m_openThread.Start(ReaderThreadProc, this);
    if (!error.empty()) {
        // No thread will run, so nobody else would set the state or give back the reference taken
        // above: both are undone here.
        m_threadState = before;
        Release();
    }
    return error;
}

void InetWMAAsyncReader::ReportThreadError(const wchar_t* text)
{
    // The pointer is loaded once, so the test and the call use the same value even if SetReport
    // changes it in between.
    if (IPlaybackReport* report = m_report.load()) {
        report->ThreadError(text);
    }
}

// Thread entry; param is the reader, with the reference StartReaderThread took for it. RunOpen
// turns a CException from OpenStream into an error text itself, so the handlers here get what
// passes it by, such as std::bad_alloc. An exception must not leave the thread function.
UINT InetWMAAsyncReader::ReaderThreadProc(LPVOID param)
{
    auto* self = static_cast<InetWMAAsyncReader*>(param);
    // The engine builds the receiver's graph on this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
        WorkerCrashScope crashReport;
        try {
            self->RunOpen();
        } catch (CException* e) {
            self->ReportThreadError(GetExceptionText(e).c_str());
            e->Delete();
        } catch (const std::exception&) {
            self->ReportThreadError(L"Out of memory.");
        }
    }
    // CoUninitialize has to balance a successful CoInitializeEx only. S_FALSE counts as success; a
    // failure such as RPC_E_CHANGED_MODE added nothing to undo.
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    if (self->m_closedForGood) {
        // The owner let go while this thread still ran: the runtime's hold on the callback goes
        // with the reader, so that the last reference can end the object.
        self->ReleaseRuntime();
    }
    // The reference the thread took when it started: it may be the last one.
    self->Release();
    return 0;
}

// Runs one open to its end and publishes the outcome in three places: m_threadError, the thread
// state and a status item. It returns nothing, so a caller on its own thread has to read the
// outcome from there.
void InetWMAAsyncReader::RunOpen()
{
    try {
        OpenStream();
        m_threadError.clear();
    } catch (CException* e) {
        m_threadError = GetExceptionText(e);
        e->Delete();
    }
    // Set after the error text, because the text may be read as soon as the state says finished.
    m_threadState = kInetThreadFinished;
    INET_STATUS_INFO item;
    // An interruption is no error to show: it goes out as kInetOpened like a success, but with the
    // text "*" where a success has an empty one.
    const bool fine = m_threadError.empty() || m_threadError == kInterrupted;
    item.kind = fine ? kInetOpened : kInetError;
    item.code = 0;
    // The item's text is the sentence for a person; the detail keeps the whole text with code and
    // call.
    item.text = fine ? m_threadError : ErrorSentence(m_threadError, m_statusResult);
    item.detail = fine ? std::wstring() : m_threadError;
    item.result = m_statusResult;
    m_status.Queue(item);
    // Comes last, when the error text, the state and the item are all in place.
    m_openThread.Finished();
}

// Opens the URL and prepares everything a reading needs, in a fixed order: the stream choice
// decides which streams stay in the profile, the header is read next, and the receiver is built
// last from the chosen numbers. It reports failure only by throwing.
void InetWMAAsyncReader::OpenStream()
{
    const std::wstring openText = FormatNewString(L"IWMReader::Open(%s)", MaskedURL().c_str());
    if (!m_reader) {
        ThrowWMError(NS_E_INVALID_REQUEST, openText);
    }
    // The state, the event and the result are reset before Open, not after: Open is asynchronous,
    // and its status may arrive on a runtime thread before the call returns. A later reset would
    // wipe out that signal, while a signal left from earlier would end the wait at once.
    m_reading.BeginOpen();
    ResetEvent(m_statusEvent);
    m_statusResult = S_OK;
    // Success here only means that the open has begun. Whether it worked comes as a status through
    // m_callback and is fetched by WaitForStatusEvent.
    HRESULT hr = m_reader->Open(m_url.c_str(), &m_callback, nullptr);
    if (FAILED(hr)) {
        ThrowWMError(hr, openText);
    }
    ThrowIfAborted();
    hr = WaitForStatusEvent();
    // Asked before hr is looked at: a wait cut short by closing may bring a failure code too, and
    // that has to count as an interruption, not as an error.
    ThrowIfAborted();
    if (FAILED(hr)) {
        ThrowWMError(hr, openText);
    }
    if (!m_reading.Opened()) {
        ThrowMyException(kInterrupted);  // closed meanwhile
    }

    // Optional: the local starts with the value known so far, and a failure of the query does not
    // end the open.
    DWORD bandwidth = m_bandwidth;
    (void)m_netConfig->GetConnectionBandwidth(&bandwidth);
    m_bandwidth = bandwidth;
    ThrowIfAborted();
    TraceLine(0, L"Inet Bandwidth: %u", static_cast<unsigned>(m_bandwidth));

    // A reopen can come here with an interface still held. QueryInterface writes over the pointer,
    // so the old reference has to be given back first.
    m_advanced.Release();
    hr = m_reader->QueryInterface(IID_IWMReaderAdvanced2, reinterpret_cast<void**>(&m_advanced));
    if (FAILED(hr)) {
        ThrowWMError(hr, L"QueryInterface(IID_IWMReaderAdvanced2, ...)");
    }
    WMT_PLAY_MODE mode = static_cast<WMT_PLAY_MODE>(m_playMode);
    if (SUCCEEDED(m_advanced->GetPlayMode(&mode))) {
        m_playMode = static_cast<DWORD>(mode);
    }
    TraceLine(0, L"PlayMode: %u", static_cast<unsigned>(m_playMode));
    // Asked twice: the first call, without a buffer, gives the length in characters, the second
    // fills the name. A length of 4096 or more is not believed, and the protocol keeps its earlier
    // text.
    DWORD length = 0;
    if (SUCCEEDED(m_advanced->GetProtocolName(nullptr, &length)) && length > 0 &&
        length < 4096) {
        std::wstring name(length, L'\0');
        if (SUCCEEDED(m_advanced->GetProtocolName(name.data(), &length))) {
            // The length counts the closing null: for "http" it is 5, and the name is cut to 4
            // characters.
            name.resize(wcsnlen(name.c_str(), name.size()));
            m_protocol = name;
        }
    }
    TraceLine(0, L"Protocol used: %s", m_protocol.c_str());

    CComPtr<IWMProfile> profile;
    hr = m_reader->QueryInterface(IID_IWMProfile, reinterpret_cast<void**>(&profile));
    if (FAILED(hr)) {
        ThrowWMError(hr, L"QueryInterface(IID_IWMProfile, ...)");
    }
    DWORD count = 0;
    hr = profile->GetStreamCount(&count);
    if (FAILED(hr)) {
        ThrowWMError(hr, L"GetStreamCount");
    }
    // Turns off the runtime's own choice of streams; SetStreamsSelected in the loop below depends
    // on it.
    hr = m_advanced->SetManualStreamSelection(TRUE);
    if (FAILED(hr)) {
        TraceWMError(hr, L"SetManualStreamSelection(TRUE)");
    }
    ThrowIfAborted();

    // Has to run before the loop below, which removes the streams that were not chosen.
    SelectStreams(profile);
    // Number 0 marks an empty slot. With neither audio nor video there is nothing to play.
    if (m_streamNumbers[0] == 0 && m_streamNumbers[1] == 0 && m_streamNumbers[2] == 0) {
        ThrowMyException(FormatResString(IDS_INET_NO_MEDIA_STREAMS).c_str());
    }
    const bool dropScript = m_settings.DropScriptStream();
    // The index moves on only when a stream is kept, as a removal shifts the later ones down. With
    // audio, image and video: index 0 is kept; index 1 is removed and count drops to 2; index 1 is
    // now the video, is kept, and the loop ends at 2.
    for (DWORD i = 0; i < count;) {
        ThrowIfAborted();
        CComPtr<IWMStreamConfig> config;
        hr = profile->GetStream(i, &config);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"GetStream");
        }
        WORD number = 0;
        hr = config->GetStreamNumber(&number);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"GetStreamNumber");
        }
        GUID type = GUID_NULL;
        hr = config->GetStreamType(&type);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"GetStreamType");
        }
        const bool media = type == WMMEDIATYPE_Audio || type == WMMEDIATYPE_Video;
        // The test for 0 is needed because empty slots hold 0 and would match such a number.
        const bool chosen = media && number != 0 &&
                            (number == m_streamNumbers[0] || number == m_streamNumbers[1] ||
                             number == m_streamNumbers[2]);
        WMT_STREAM_SELECTION selection = WMT_ON;
        bool keep = true;
        if (chosen) {
            // The window is changed in the stream's configuration object only; ReconfigStream
            // below is what carries it into the profile.
            hr = config->SetBufferWindow(0);
            if (FAILED(hr)) {
                ThrowWMError(hr, L"IWMStreamConfig::SetBufferWindow");
            }
            hr = profile->ReconfigStream(config);
            if (FAILED(hr)) {
                ThrowWMError(hr, L"ReconfigStream");
            }
            // Has the runtime deliver this stream's samples still compressed, as the engine's
            // receiver takes them.
            hr = m_advanced->SetReceiveStreamSamples(number, TRUE);
            if (FAILED(hr)) {
                ThrowWMError(hr, L"SetReceiveStreamSamples");
            }
        } else if (type == kMediaTypeScript) {
            TraceLine(0, L"Inet WMA Script Stream: %u", static_cast<unsigned>(number));
            keep = !dropScript;
        } else {
            keep = false;
        }
        if (!keep) {
            hr = profile->RemoveStreamByNumber(number);
            if (FAILED(hr)) {
                ThrowWMError(hr, L"RemoveStreamByNumber");
            }
            --count;
            selection = WMT_OFF;
        } else {
            ++i;
        }
        // Told for removed streams as well: the reader's selection is separate from the profile.
        hr = m_advanced->SetStreamsSelected(1, &number, &selection);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"SetStreamsSelected");
        }
    }

    ThrowIfAborted();
    {
        // Queried into a local first, so the lock is held only for the assignment and not during a
        // runtime call or a throw.
        CComPtr<IWMHeaderInfo3> header;
        hr = m_reader->QueryInterface(IID_IWMHeaderInfo3, reinterpret_cast<void**>(&header));
        if (FAILED(hr)) {
            ThrowWMError(hr, L"IWMReader::QueryInterface(IID_IWMHeaderInfo)");
        }
        std::lock_guard<std::mutex> hold(m_headerLock);
        m_header = header;
    }
    ReadHeaderAttributes();

    IQVRVideo* engine = Engine();
    m_audioFormat.reset();
    if (m_streamNumbers[0] != 0) {
        m_audioFormat = std::make_unique<VideoAudFmt>(engine);
        m_audioFormat->SetFromMediaProps(m_streamConfigs[0]);
    }
    // The texts take the slots the engine's receiver gives the two videos: the stream numbered
    // 2 is the camera, another video takes the screen's slot while it is free. So the info
    // line names the streams the windows show.
    m_videoFormats[0].reset();
    m_videoFormats[1].reset();
    for (int v = 0; v < 2; ++v) {
        const WORD number = m_streamNumbers[1 + v];
        if (number == 0) {
            continue;
        }
        // Videos 2 and 3 take slots 0 and 1. Videos 1 and 3 take 1 and 0: the first finds slot 1
        // free, the second finds it taken. Video 2 alone takes slot 0. As the two numbers differ,
        // neither record replaces the other.
        const int slot = number == 2 || m_videoFormats[1] ? 0 : 1;
        m_videoFormats[slot] = std::make_unique<VideoVidFmt>(engine);
        m_videoFormats[slot]->SetFromMediaProps(m_streamConfigs[1 + v]);
    }
    // Queued here, so the header lines stand in the queue ahead of the item RunOpen adds when the
    // open has ended.
    for (const std::wstring& line : GetHeaderLines()) {
        ThrowIfAborted();
        INET_STATUS_INFO item;
        item.kind = kInetStatus;
        item.code = kInetHeaderLineCode;
        item.text = line;
        m_status.Queue(item);
    }

    // Taking the lock exclusively waits for pushes under way, which hold it shared. Afterwards no
    // push can reach the old receiver, and it is given back outside the lock.
    AcquireSRWLockExclusive(&m_receiverLock);
    IQVRNetReceiver* old = std::exchange(m_receiver, nullptr);
    ReleaseSRWLockExclusive(&m_receiverLock);
    if (old != nullptr && engine != nullptr) {
        engine->ReleaseNetReceiver(old);
    }
    IQVRNetReceiver* receiver = engine ? engine->CreateNetReceiver() : nullptr;
    if (receiver != nullptr) {
        // Built before it is stored in m_receiver, so the delivery thread never meets a half-built
        // graph.
        const wchar_t* error = receiver->BuildGraph(m_reader, m_streamNumbers[0],
                                                    m_streamNumbers[1], m_streamNumbers[2]);
        AcquireSRWLockExclusive(&m_receiverLock);
        // Stored even when BuildGraph failed: the member then owns it, and the next open gives it
        // back. Throwing first would lose the only pointer to it.
        m_receiver = receiver;
        ReleaseSRWLockExclusive(&m_receiverLock);
        if (error != nullptr) {
            ThrowMyException(error);
        }
    }
}

// Takes the first audio and the first two videos in profile order: slot 0 is audio, 1 and 2 are
// video. A stream that cannot be read is passed over, and if the count fails all slots stay 0,
// which OpenStream reports as no media streams.
void InetWMAAsyncReader::SelectStreams(IWMProfile* profile)
{
    std::memset(m_streamNumbers, 0, sizeof m_streamNumbers);
    for (CComPtr<IWMStreamConfig>& config : m_streamConfigs) {
        config.Release();
    }
    m_totalBitrate = 0;
    DWORD count = 0;
    if (FAILED(profile->GetStreamCount(&count))) {
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        CComPtr<IWMStreamConfig> config;
        GUID type = GUID_NULL;
        DWORD bitrate = 0;
        WORD number = 0;
        if (FAILED(profile->GetStream(i, &config)) || FAILED(config->GetStreamType(&type))) {
            continue;
        }
        const bool audio = type == WMMEDIATYPE_Audio;
        if (!audio && type != WMMEDIATYPE_Video) {
            continue;
        }
        if (FAILED(config->GetBitrate(&bitrate))) {
            continue;
        }
        TraceLine(0, L"Inet WMA Stream: %s=%u", audio ? L"A" : L"V",
                  static_cast<unsigned>(bitrate));
        if (FAILED(config->GetStreamNumber(&number))) {
            continue;
        }
        int slot = -1;
        if (audio) {
            slot = m_streamNumbers[0] == 0 ? 0 : -1;
        } else if (m_streamNumbers[1] == 0) {
            slot = 1;
        } else if (m_streamNumbers[2] == 0) {
            slot = 2;
        }
        if (slot < 0) {
            continue;
        }
        m_streamNumbers[slot] = number;
        m_streamConfigs[slot] = config;
        // Only chosen streams count: audio of 32000 with videos of 300000 and 100000 gives 432000,
        // whatever else the profile holds.
        m_totalBitrate += bitrate;
    }
    // Puts the videos in order of stream number, numbers and configurations together: 5 and 2
    // become 2 and 5. The test for 0 keeps a single video in place; otherwise 3 against an empty 0
    // would be swapped into slot 2.
    if (m_streamNumbers[2] != 0 && m_streamNumbers[1] > m_streamNumbers[2]) {
        std::swap(m_streamNumbers[1], m_streamNumbers[2]);
        std::swap(m_streamConfigs[1], m_streamConfigs[2]);
    }
}

// Gathers metadata, attribute lines, size, length and bookmarks without the lock and swaps them in
// at the end. An attribute that cannot be read is skipped and the rest still count.
void InetWMAAsyncReader::ReadHeaderAttributes()
{
    CComPtr<IWMHeaderInfo3> header;
    {
        std::lock_guard<std::mutex> hold(m_headerLock);
        // The copy holds its own reference, so the header stays alive while it is read even if
        // m_header is replaced.
        header = m_header;
    }
    if (!header) {
        return;
    }
    // Read into copies; the getters see either the old header or the new one, never a mix.
    auto metadata = std::make_unique<WM_METADATA>();
    std::memset(metadata.get(), 0, sizeof(WM_METADATA));
    GetWMMetadata(metadata.get(), header);
    std::vector<std::wstring> lines;
    // Starts from the known size, so a header without a FileSize attribute leaves it unchanged.
    LONGLONG fileSize = m_fileSize;
    WORD count = 0;
    // Stream number 0 asks for the attributes of the whole file, not of one stream.
    if (SUCCEEDED(header->GetAttributeCountEx(0, &count)) && count > 0) {
        for (WORD index = 0; index < count; ++index) {
            WORD nameChars = 0;
            DWORD dataBytes = 0;
            WMT_ATTR_DATATYPE type = WMT_TYPE_DWORD;
            WORD language = 0;
            // The first call gives only the sizes, the second fills the buffers made from them.
            if (FAILED(header->GetAttributeByIndexEx(0, index, nullptr, &nameChars, &type,
                                                     &language, nullptr, &dataBytes))) {
                continue;
            }
            std::vector<WCHAR> name(nameChars + 1u, L'\0');
            // Two zero bytes more than the data, so that a string without its closing null still
            // ends inside the buffer: 10 bytes of text get 12, and wcsnlen looks at 6 characters
            // at most.
            std::vector<BYTE> data(dataBytes + sizeof(WCHAR), 0);
            if (FAILED(header->GetAttributeByIndexEx(0, index, name.data(), &nameChars, &type,
                                                     &language, data.data(), &dataBytes))) {
                continue;
            }
            name.back() = L'\0';
            const std::wstring attribute = name.data();
            std::wstring line;
            switch (type) {
            case WMT_TYPE_STRING: {
                const auto* text = reinterpret_cast<const wchar_t*>(data.data());
                line = attribute + L"=" +
                       std::wstring(text, wcsnlen(text, data.size() / sizeof(WCHAR)));
                break;
            }
            case WMT_TYPE_QWORD:
            case WMT_TYPE_DWORD:
            case WMT_TYPE_WORD: {
                // Stays 0 when the data is shorter than its type needs, so no bytes beyond the
                // data are taken for a number.
                unsigned long long value = 0;
                if (type == WMT_TYPE_QWORD && dataBytes >= 8) {
                    std::memcpy(&value, data.data(), 8);
                } else if (type == WMT_TYPE_DWORD && dataBytes >= 4) {
                    DWORD v = 0;
                    std::memcpy(&v, data.data(), 4);
                    value = v;
                } else if (type == WMT_TYPE_WORD && dataBytes >= 2) {
                    WORD v = 0;
                    std::memcpy(&v, data.data(), 2);
                    value = v;
                }
                line = FormatNewString(L"%s=%I64u", attribute.c_str(), value);
                if (attribute == L"FileSize") {
                    fileSize = static_cast<LONGLONG>(value);
                }
                break;
            }
            case WMT_TYPE_BOOL: {
                BOOL value = FALSE;
                if (dataBytes >= sizeof value) {
                    std::memcpy(&value, data.data(), sizeof value);
                }
                line = attribute + L"=" + (value ? L"TRUE" : L"FALSE");
                break;
            }
            default: break;
            }
            // Other types, such as binary data and GUIDs, leave the line empty and are not listed.
            if (!line.empty()) {
                lines.push_back(std::move(line));
            }
        }
    }
    // The runtime counts in units of 100 ns: 1200000000 of them are 120 seconds.
    double duration = static_cast<double>(GetWMDuration(header)) / 10000000.0;
    if (duration > kLatestSampleSeconds) {
        // No sample can lie that far (a damaged header the runtime could not check against
        // the data): the length is not known, as a live stream's is not.
        TraceLine(0, L"Duration: %g sec declared, beyond any data: unknown", duration);
        duration = 0;
    }
    auto bookmarks = std::make_unique<Bookmarks>();
    ReadMarkers(bookmarks.get(), header);
    // A length of 0 means unknown: there is no end to measure the markers against, so they are
    // kept as read.
    if (count > 0 && duration > 0) {
        bookmarks->LeaveOutPastEnd(duration);
    }

    std::lock_guard<std::mutex> hold(m_headerLock);
    std::memcpy(&m_metadata, metadata.get(), sizeof m_metadata);
    // A header that gave no attributes does not overwrite the length known so far; the lines and
    // bookmarks are replaced in either case.
    if (count > 0) {
        m_duration = duration;
    }
    m_headerLines = std::move(lines);
    m_fileSize = fileSize;
    m_bookmarks = std::move(bookmarks);
}
