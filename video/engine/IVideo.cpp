// The engine object.
#include "video/engine/IVideo.h"

#include "video/formats/CQVRAudioFormat.h"
#include "video/engine/CQVRNetReceiver.h"
#include "video/formats/CQVRVideoFormat.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/graph/FilterGraphPool.h"
#include "video/reader/IVideoReader.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include <new>

// Creates and releases the player's readers, receivers, format records and settings dialog, and
// passes window, volume and full-screen calls on to one shared view. The constructor makes a
// hidden window, gives it to the view and installs the view as the readers' display; the
// destructor undoes this. Receivers hold a pointer to that view, so they must not outlive the
// engine. They are kept in a set, through which volume changes and the final clean-up reach them.
// Failures inside the view are logged or returned as text.
IVideo::IVideo()
{
    StoredGraphText().clear();  // a dump belongs to the engine object that made it
    // Where video goes when the player names no window; it never shows.
    m_hiddenWindow = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    m_view.SetHiddenWindow(m_hiddenWindow);
    m_view.SetReaderSource(TRUE);
    ReaderDisplay::Install(&m_view);
}

IVideo::~IVideo()
{
    // Receivers the player never released still place video through the view controller.
    for (CQVRNetReceiver* receiver : m_receivers) {
        delete receiver;
    }
    m_receivers.clear();
    // Full screen is left while the boards still have their windows; they are detached just below.
    if (m_view.IsFullScreen()) {
        m_view.SetFullScreen(nullptr, FALSE);
    }
    m_view.DetachReader();
    m_view.DetachBoard(0);
    m_view.DetachBoard(1);
    // Another view may have been installed since the constructor ran, and that one must stay in
    // place.
    if (ReaderDisplay::Current() == &m_view) {
        ReaderDisplay::Install(nullptr);
    }
    FilterGraphPool::ReleaseKept();
    // Goes last, because a board may have been using this window until it was detached above.
    if (m_hiddenWindow) {
        DestroyWindow(m_hiddenWindow);
    }
}

IQVRVideo* IVideo::Create()
{
    // Made on the heap because Destroy ends it with delete; null when memory runs out.
    return new (std::nothrow) IVideo();
}

IQVRVideoReader* IVideo::CreateReader()
{
    IVideoReader* reader = new (std::nothrow) IVideoReader();
    if (reader == nullptr) {
        return nullptr;
    }
    // The set's own allocation can throw even though the reader's cannot. The reader is then
    // deleted and the caller gets null, as for any other lack of memory.
    try {
        m_readers.insert(reader);
    } catch (const std::bad_alloc&) {
        delete reader;
        return nullptr;
    }
    return reader;
}

void IVideo::ReleaseReader(IQVRVideoReader* reader)
{
    if (reader == nullptr) {
        return;
    }
    // The cast is unchecked, so the pointer must be one that CreateReader returned. It leaves the
    // set before it is deleted, so the set never holds a dead pointer.
    IVideoReader* ours = static_cast<IVideoReader*>(reader);
    m_readers.erase(ours);
    delete ours;
}

IQVRNetReceiver* IVideo::CreateNetReceiver()
{
    CQVRNetReceiver* receiver = new (std::nothrow) CQVRNetReceiver(&m_view);
    if (receiver == nullptr) {
        return nullptr;
    }
    try {
        m_receivers.insert(receiver);
    } catch (const std::bad_alloc&) {
        delete receiver;
        return nullptr;
    }
    return receiver;
}

void IVideo::ReleaseNetReceiver(IQVRNetReceiver* receiver)
{
    if (receiver == nullptr) {
        return;
    }
    CQVRNetReceiver* ours = static_cast<CQVRNetReceiver*>(receiver);
    // The erase doubles as the ownership check: a pointer not in the set, such as one already
    // released, is logged and not deleted.
    if (m_receivers.erase(ours) == 0) {
        LOG_UNEXPECTED(L"ReleaseNetReceiver: not a receiver of this engine");
        return;
    }
    delete ours;
}

IQVRAudioFormat* IVideo::CreateAudioFormat()
{
    return new (std::nothrow) CQVRAudioFormat();
}

// The records handed out here are of exactly these classes, so deleting them as such is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
void IVideo::ReleaseAudioFormat(IQVRAudioFormat* record)
{
    // A null record is harmless here, as deleting null does nothing.
    delete static_cast<CQVRAudioFormat*>(record);
}

IQVRVideoFormat* IVideo::CreateVideoFormat()
{
    return new (std::nothrow) CQVRVideoFormat();
}

void IVideo::ReleaseVideoFormat(IQVRVideoFormat* record)
{
    delete static_cast<CQVRVideoFormat*>(record);
}
#pragma GCC diagnostic pop

int IVideo::SetSettingsText(int kind, const wchar_t* text)
{
    // Other kinds are ignored, yet still return 0. A null text is stored as an empty one, so the
    // view is never handed null.
    if (kind == 0) {
        m_settingsText = text != nullptr ? text : L"";
        m_view.SetPlaySettingsText(m_settingsText.c_str());
    }
    return 0;
}

void IVideo::SetVideoWindows(HWND camera, HWND screen)
{
    // Asking for the windows already in place changes nothing, and does not even end full screen.
    if (camera == m_view.GetBoardWindow(0) && screen == m_view.GetBoardWindow(1)) {
        return;
    }
    if (m_view.IsFullScreen()) {
        const std::wstring error = m_view.SetFullScreen(nullptr, FALSE);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    if (camera == nullptr && screen == nullptr) {
        // One hidden window cannot carry two boards: both streams simply lose their windows.
        m_view.DetachBoard(0);
        m_view.DetachBoard(1);
        return;
    }
    // At most one of the two is null by now, so at most one board falls back to the hidden window.
    camera = camera != nullptr ? camera : m_hiddenWindow;
    screen = screen != nullptr ? screen : m_hiddenWindow;
    // Both boards are emptied before either is filled, so two windows can trade places: going from
    // (A, B) to (B, A), neither is still on its old board when it is inserted.
    m_view.DetachBoard(0);
    m_view.DetachBoard(1);
    // Still null only if the hidden window could not be created; that board then stays detached. A
    // failed insert is logged and does not keep the other board from its window.
    if (camera != nullptr) {
        const std::wstring error = m_view.InsertVideoWindow(camera, 0);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    if (screen != nullptr) {
        const std::wstring error = m_view.InsertVideoWindow(screen, 1);
        if (!error.empty()) {
            LOG_UNEXPECTED(error);
        }
    }
    const std::wstring error = m_view.RenderStillFrame();
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
    }
}

IQVRSettDlg* IVideo::CreateSettingsDlg(int kind, const wchar_t* text, HWND parent,
                                       QVRSettDlgHost* host)
{
    if (kind != 0) {
        return nullptr;
    }
    const std::wstring error = m_settingsDlg.Init(text, parent, host);
    if (!error.empty()) {
        LOG_UNEXPECTED(error);
        return nullptr;
    }
    // The dialog is a member, so the caller must not delete it, and a later call initialises the
    // same object again.
    return &m_settingsDlg;
}

BOOL IVideo::PreTranslateMessage(HWND, MSG* message)
{
    return m_view.OnPreTranslateMessage(message);
}

void IVideo::OnMainWindowMoved()
{
    m_view.OnMainWindowMoved();
}

void IVideo::DumpGraphs(CReleaseModeDebug* sink)
{
    if (sink == nullptr) {
        return;
    }
    LogPrintf(sink, 0, L"--- Graphs list");
    const std::wstring& dump = StoredGraphText();
    // The markers are written even when there is no dump, so an empty list still shows in the log.
    if (!dump.empty()) {
        sink->Output(0, dump.c_str());
    }
    LogPrintf(sink, 0, L"--- End of Graphs list");
}

void IVideo::SetVolume(long volume, BOOL mute)
{
    m_view.SetVolume(volume, mute);
    for (CQVRNetReceiver* receiver : m_receivers) {
        receiver->ApplyVolume(volume, mute);
    }
}

BOOL IVideo::CanFullScreen()
{
    return m_view.CanFullScreen();
}

BOOL IVideo::IsFullScreen()
{
    return m_view.IsFullScreen();
}

const wchar_t* IVideo::SetFullScreen(BOOL on)
{
    const std::wstring text = m_view.SetFullScreen(nullptr, on);
    if (text.empty()) {
        // Clearing the buffer also empties the text behind a pointer returned by an earlier
        // failure.
        m_fullScreenError[0] = L'\0';
        return nullptr;
    }
    // The local string dies on return, so the text is copied into a member. The returned pointer
    // holds this error only until the next call, and no longer than the engine lives.
    FormatBufN(m_fullScreenError, 1024, L"%s", text.c_str());
    return m_fullScreenError;
}

void IVideo::Destroy()
{
    // Runs the destructor, which also deletes receivers not yet released; neither the engine nor
    // those receivers may be used afterwards.
    delete this;
}
