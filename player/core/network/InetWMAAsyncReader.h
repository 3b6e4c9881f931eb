// The network reader: plays a presentation opened by URL through the media runtime's
// asynchronous reader. It opens the URL on a thread of its own, picks one audio and up to two
// video streams, reads the header, and hands every compressed sample straight to the engine's
// network receiver. What happens on the way becomes status items (InetStatusQueue). The
// runtime calls it through its callback object (InetRuntimeCallback); where it stands between
// the runtime's open and close is one state (InetReadingState).
#pragma once

#include "Common/QVRInterfaces.h"
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/base/CComPtr.h"
#include "platform/base/CHandle.h"
#include "player/core/network/InetOpenThread.h"
#include "player/core/network/InetReadingState.h"
#include "player/core/network/InetRuntimeCallback.h"
#include "player/core/network/InetRuntimeEvents.h"
#include "player/core/network/InetStatusQueue.h"
#include "player/core/network/SlowLinkWatch.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/ReaderNeeds.h"
#include "player/core/settings/NetworkingSettings.h"

#include <windows.h>
#include <wmsdk.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Bookmarks;
class WMTag;
class VideoAudFmt;
class VideoVidFmt;

enum InetThreadState : int {
    kInetThreadNone = 0,
    kInetThreadRunning = 1,
    kInetThreadFinished = 2,
    kInetThreadClosed = 5,
};

class InetWMAAsyncReader final : public InetRuntimeEvents,
                                 public IQVRNetPlayedOut,
                                 public INetReaderState {
public:
    // The engine makes the receivers and format records; the settings give the sound output,
    // the proxies and the script choice.
    explicit InetWMAAsyncReader(const ReaderNeeds& needs);
    InetWMAAsyncReader(const InetWMAAsyncReader&) = delete;
    InetWMAAsyncReader& operator=(const InetWMAAsyncReader&) = delete;

    // The owner's end: closes, gives back what the engine and the runtime lent, and drops the
    // owner's reference. The object itself lives on while the reader thread or the runtime
    // still hold one.
    void Discard() override;

    // The references of the owner, the open thread and the runtime (through its callback).
    ULONG AddRef();
    ULONG Release();
    // IQVRNetPlayedOut (the receiver's threads): the end of the reading, or the failure that
    // ended it, is told once its last pictures and sound have played.
    void OnPlayedOut() override;

    // IPlaybackSource
    double GetDuration() override { return m_duration.load(); }
    BOOL HasDuration() override;
    bool IsStream() const override { return true; }
    // The record's description texts 1, 3 and 4 and "1; 3", each "-" when empty or absent.
    StreamFormat GetStreamFormat(StreamKind stream) override;
    std::wstring GetDisplayTitle() override { return GetDisplayName(); }
    std::vector<BM_Item> BookmarkList() override;
    std::wstring BookmarkNotice() override;
    SourceFacts GetFacts() override;
    bool GetTags(WMTag* tags) override;
    bool CanPlay() override { return true; }
    void SetReport(IPlaybackReport* report) override { m_report.store(report); }
    // Starts with the stored device, volume and mute from the position, from which the reported
    // times count; a stream plays at its own speed only.
    std::wstring Play(double position, double speed) override;
    bool SpeedApplies() const override { return false; }
    std::wstring Stop(double* stoppedAt) override;
    std::wstring Pause() override;
    std::wstring Resume() override;
    std::wstring ShowPictureAt(double position) override { return Cue(position); }
    bool ShowsStill() override { return m_reading.Cued(); }

    // INetReaderState
    double GetStartPosition() override { return m_startPosition; }
    std::wstring GetURL() override { return m_url; }
    BOOL IsBuffering() override { return m_buffering.load() ? TRUE : FALSE; }
    int GetBufferingPercent() override;
    std::wstring SlowLinkText() override;
    void TakeStatusItems(std::vector<INET_STATUS_INFO>* items) override;

    // User-interface thread. Error texts are empty on success.
    std::wstring OpenInetURL(const std::wstring& url, const INET_NOTIFY_MSG& notify);
    void SetNotifyMessage(const INET_NOTIFY_MSG& notify);
    std::wstring Start(const QVRSoundOutput& output, double position);
    // Shows the pictures at the position without playing (a stopped stream that was moved):
    // the reading starts there for them and stops by itself. Stop ends it; so does Start.
    std::wstring Cue(double position);
    // Reading for still pictures (Cue), not playing.
    bool Cued() const { return m_reading.Cued(); }
    std::wstring Stop();
    std::wstring Close();
    std::wstring GetDisplayName();
    std::wstring GetTitle();
    LONGLONG GetFileSize();
    DWORD GetTotalBitrate() const { return m_totalBitrate; }
    int GetThreadState() const { return m_threadState.load(); }
    BOOL IsThreadRunning() const;
    void WaitForInetWMAThreadFinished();

    // Read after the open has ended (thread state finished).
    std::vector<std::wstring> GetHeaderLines();
    std::wstring GetThreadErrorText() const { return m_threadError; }
    std::wstring GetProtocol() const { return m_protocol; }
    DWORD GetPlayMode() const { return m_playMode; }
    WORD GetStreamNumber(int index) const { return m_streamNumbers[index]; }
    // A copy of the bookmarks (the runtime may swap them in on new metadata).
    std::vector<std::pair<double, std::wstring>> GetBookmarks();
    const PROXY_SETTINGS* ProxySettings() const { return m_proxy; }

    // The runtime's status names ("WMT_OPENED"; a number above the last known one).
    static std::wstring StatusName(WMT_STATUS status);
    // What a person reads of an error text: its sentence, without the code, the call and the
    // source line that follow it for the trace. The runtime's words for a file not found name
    // the disk too: for an address the sentence is the server's alone.
    static std::wstring ErrorSentence(const std::wstring& text, HRESULT result);
    // Ticks of the open limit: the reader thread gives up waiting for the runtime after it.
    static constexpr DWORD kOpenLimitMs = 30000;
    static constexpr DWORD kThreadWaitMs = 5000;

private:
    ~InetWMAAsyncReader();

    // InetRuntimeEvents (runtime threads, through m_callback)
    ULONG HoldReader() override { return AddRef(); }
    ULONG ReleaseReader() override { return Release(); }
    void OnRuntimeStatus(WMT_STATUS status, HRESULT hr, WMT_ATTR_DATATYPE type, BYTE* value,
                         void* context) override;
    HRESULT OnRuntimeSample(WORD stream, QWORD time, QWORD duration, DWORD flags,
                            INSSBuffer* sample, void* context) override;
    // A proxy that asks gets the HTTP record's manual credentials.
    HRESULT OnRuntimeCredentials(WCHAR* site, WCHAR* userName, DWORD userNameChars,
                                 WCHAR* password, DWORD passwordChars, HRESULT hr,
                                 DWORD* flags) override;

    // Opening (the reader thread, or Start's reopen on the calling thread).
    std::wstring InitReader();
    std::wstring StartReaderThread();
    static UINT ReaderThreadProc(LPVOID param);
    void ReportThreadError(const wchar_t* text);
    void RunOpen();
    void OpenStream();
    void SelectStreams(IWMProfile* profile);
    void ReadHeaderAttributes();
    void ReadNewMetadata();
    // The runtime's buffering statuses: noted, and handed to the receiver (runtime threads).
    void SetBuffering(bool buffering);
    // The reading has ended (its end, or a failure, in `item`): the receiver plays out what
    // it has, and the item waits for that while the stream plays (runtime threads).
    void EndReading(void* context, const INET_STATUS_INFO& item);
    // Items waiting for the play-out are dropped: a stop or a new reading came first.
    void DropEndOfReading();
    void ThrowIfAborted();

    void Reset();
    void ReleaseRuntime();
    HRESULT WaitForStatusEvent();
    IQVRVideo* Engine() const;
    static LONGLONG StartTime(double position);
    // Starts the runtime reading at start under a new token (cued: for still pictures only);
    // an error text.
    std::wstring StartRun(LONGLONG start, bool cued);
    // The callback's context is the token of the reading under way.
    bool IsCurrentRun(void* context) const;
    std::wstring MaskedURL() const;

    std::atomic<LONG> m_refs{1};
    IQVRVideo* m_engine;
    IReaderSettings& m_settings;
    InetRuntimeCallback m_callback{*this};
    InetStatusQueue m_status;

    PROXY_SETTINGS m_proxy[2];

    // The receiver is read by the runtime's delivery thread: pushes hold the lock shared, the
    // owner's release holds it exclusively after stopping the receiver.
    SRWLOCK m_receiverLock = SRWLOCK_INIT;
    IQVRNetReceiver* m_receiver = nullptr;

    std::atomic<bool> m_abort{false};
    // Where its playing is reported; its own thread reports errors there too.
    std::atomic<IPlaybackReport*> m_report{nullptr};
    std::wstring m_url;
    std::atomic<int> m_threadState{kInetThreadNone};
    std::mutex m_releaseLock;

    // Header data: written by the reader thread, or swapped in on new metadata under this lock.
    std::mutex m_headerLock;
    WM_METADATA m_metadata;
    std::vector<std::wstring> m_headerLines;
    std::unique_ptr<Bookmarks> m_bookmarks;
    std::atomic<LONGLONG> m_fileSize{0};
    std::atomic<double> m_duration{0.0};

    std::wstring m_threadError;
    CComPtr<IWMReader> m_reader;
    CComPtr<IWMReaderAdvanced2> m_advanced;
    CComPtr<IWMHeaderInfo3> m_header;
    CComPtr<IWMReaderNetworkConfig2> m_netConfig;
    double m_startPosition = 0.0;
    CHandle m_statusEvent;
    std::atomic<HRESULT> m_statusResult{S_OK};
    InetReadingState m_reading;
    std::atomic<UINT_PTR> m_run{0};  // the token of the latest reading
    std::atomic<bool> m_buffering{false};
    // The items of a reading's end, held until its pictures and sound have played; the token
    // of that reading (0: none held).
    std::mutex m_endLock;
    UINT_PTR m_endRun = 0;
    std::vector<INET_STATUS_INFO> m_endItems;
    std::atomic<bool> m_closedForGood{false};  // the owner let go: callbacks do nothing
    // While Close waits for the runtime's close: its status ends the wait even after the owner
    // let go (guarded, so that no status sets the event once the wait is over).
    std::mutex m_closeLock;
    bool m_closing = false;
    DWORD m_playMode = 0;
    InetOpenThread m_openThread;
    WORD m_streamNumbers[3] = {};
    CComPtr<IWMStreamConfig> m_streamConfigs[3];
    std::unique_ptr<VideoAudFmt> m_audioFormat;
    std::unique_ptr<VideoVidFmt> m_videoFormats[2];
    DWORD m_totalBitrate = 0;
    DWORD m_bandwidth = 0;
    SlowLinkWatch m_slowLink;  // user-interface thread
    bool m_slowLinkTraced = false;
    std::wstring m_protocol;
};
