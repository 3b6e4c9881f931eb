// The main frame's message body: hand-over from a second copy, global hot keys and multimedia
// keys, the messages posted by the engine, the network reader and the start-up code, and the
// registered device-change message.
#include "player/shell/frame/MainFrame.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/devices/DxAudioDevs.h"
#include "player/core/devices/PlayDevicePrefetch.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/CmdLineParams.h"
#include "player/core/program/HandOver.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/tray/TrayCtrl.h"

#include <vector>

namespace {

// Nesting of the asynchronous-error box: further errors are dropped while one is shown.
LONG g_asyncErrorDepth = 0;
LONG g_mediaKeyCounter = 0;
UINT g_deviceChangeMessage = 0;

}  // namespace

void SetDeviceChangeMessage(UINT message)
{
    g_deviceChangeMessage = message;
}

LRESULT CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        std::wstring path;
        bool play = false;
        if (!ReadHandOverRecord(data, &path, &play) || m_document.IsModified()) {
            return 0;
        }
        // Taken now, it would open before the command line's file or over a window not yet
        // placed.
        if (!m_takesHandOvers) {
            TraceLine(0, L"Hand-over refused while starting");
            return 0;
        }
        // A window disabled under a message box or dialog takes the request too and opens it
        // once the box is gone: refused, the sender would start a second player. (A newer
        // request replaces one still kept.)
        const bool busy = !::IsWindowEnabled(m_hWnd);
        TraceLine(0, L"Hand-over received: \"%s\" play=%i%s",
                  UrlCheck::MaskURLPassword(path).c_str(), play ? 1 : 0,
                  busy ? L", kept until the window is enabled" : L"");
        TheTray().RestoreApp();
        // Opened once the sender has its answer, so a message box here cannot hold it up.
        m_handOverPath = path;
        m_handOverPlay = play;
        if (!busy) {
            PostMessage(WM_APP_HANDOVER_OPEN, 0, 0);
        }
        return 1;
    }
    case WM_HOTKEY:
        if (::IsWindowEnabled(m_hWnd)) {
            const UINT key = HIWORD(lParam);
            if (key >= VK_MEDIA_NEXT_TRACK && key <= VK_MEDIA_PLAY_PAUSE) {
                OnMediaKey(key);
            } else if (const UINT command = HotKeyCommand(wParam); command != 0) {
                SendMessage(WM_COMMAND, command, 0);
            } else {
                TraceLine(0, L"Hot key %u: no command", static_cast<unsigned>(wParam));
            }
        } else {
            TraceLine(0, L"Hot key %u: frame disabled", static_cast<unsigned>(wParam));
        }
        break;
    case WM_APP_TRAYNOTIFY: {
        LRESULT result = 0;
        if (TheTray().OnTrayNotify(wParam, lParam, &result)) {
            return result;
        }
        break;
    }
    case WM_APP_LEVEL_A:
    case WM_APP_LEVEL_B:
        m_levels.StoreLevel(static_cast<DWORD>(lParam), message == WM_APP_LEVEL_A ? 1 : 2,
                            LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_APP_ASYNC_ERROR:
        ShowAsyncError();
        return 0;
    case WM_APP_PLAY_END:
        OnPlayEnd();
        break;
    case WM_APP_INETSTATUS:
        OnNetStatus();
        break;
    case WM_APP_PROGRESS:
        m_document.SetOpenProgress(static_cast<DWORD>(wParam) == 0xFFFFFFFFu
                                       ? -1.0
                                       : static_cast<DWORD>(wParam) / 10.0);
        break;
    case WM_APP_OPEN_CMDLINE:
        OpenCommandLineFile();
        break;
    default:
        // 0 is WM_NULL, which the tray posts: only a registered message matches.
        if (g_deviceChangeMessage != 0 && message == g_deviceChangeMessage) {
            TraceLine(0, L"winmm_devicechange");
            PlayDevices().Enumerate();
            ThePlayDevicePrefetch().Invalidate();
        }
        break;
    }
    return TracedDefault(message, wParam, lParam);
}

LRESULT CMainFrame::OnHandOverOpen(WPARAM, LPARAM)
{
    // Disabled again meanwhile (another box): kept for the next enabling.
    if (!m_handOverPath.empty() && ::IsWindowEnabled(m_hWnd)) {
        const std::wstring path = m_handOverPath;
        m_handOverPath.clear();
        OpenFileOrURL(path, m_handOverPlay ? TRUE : FALSE);
    }
    return 0;
}

void CMainFrame::ShowAsyncError()
{
    if (g_asyncErrorDepth > 0) {
        return;
    }
    HRESULT code = S_OK;
    std::wstring text;
    if (!ThePlayerState().TakeAsyncError(&code, &text)) {
        return;
    }
    ++g_asyncErrorDepth;
    OnStop();
    m_playback.TellFailure(text);
    TheTray().RestoreApp();
    AppMessageBox(text.c_str());
    --g_asyncErrorDepth;
}

BOOL CMainFrame::OnMediaKey(UINT virtualKey)
{
    wchar_t text[101] = {};
    swprintf(text, 101, L"TrMMKey-%i %ls", static_cast<int>(++g_mediaKeyCounter),
             MediaKeyName(virtualKey).c_str());
    TraceLine(0, L"%s bgn", text);
    UpdatePosition();
    const PlayerState& state = m_playback.State();
    BOOL ran = FALSE;
    switch (virtualKey) {
    case VK_MEDIA_NEXT_TRACK:
        if (CommandOffered(kCmdRight)) {
            OnGoRight();
            ran = TRUE;
        }
        break;
    case VK_MEDIA_PREV_TRACK:
        if (CommandOffered(kCmdLeft)) {
            OnGoLeft();
            ran = TRUE;
        }
        break;
    case VK_MEDIA_STOP:
        if (CommandOffered(kCmdStop)) {
            OnStop();
            ran = TRUE;
        }
        break;
    case VK_MEDIA_PLAY_PAUSE:
        if (CommandOffered(kCmdPlay)) {
            if (state.Playing()) {
                OnPause();
            } else {
                OnPlay();
            }
            ran = TRUE;
        } else if (CommandOffered(kCmdPause) || state.Paused()) {
            OnPause();
            ran = TRUE;
        }
        break;
    default:
        break;
    }
    TraceLine(0, L"%s end", text);
    return ran;
}

BOOL CMainFrame::OpenFileOrURL(const std::wstring& path, BOOL play)
{
    BOOL opened = FALSE;
    if (UrlCheck::IsSupportedURL(path)) {
        opened = OpenURL(path);
    } else if (UrlCheck::NamesURL(path)) {
        // An address the check refuses is said to be one, never taken for a missing file.
        const std::wstring error = UrlCheck::CheckURL(path);
        TraceLine(0, L"Open URL \"%s\" refused", UrlCheck::MaskURLPassword(path).c_str());
        m_playback.TellOpenFailure(error);
        AppMessageBox(error.c_str());
    } else {
        // Not a URL the player opens, but a mistyped one may still carry a password.
        TraceLine(0, L"Open \"%s\"%s", UrlCheck::MaskURLPassword(path).c_str(),
                  play ? L" and play" : L"");
        opened = AfxGetApp()->OpenDocumentFile(path.c_str()) != nullptr;
    }
    if (opened && play && m_deferredClose.Asked()) {
        // The program was asked to close while a message of the open was up: it ends instead.
        TraceLine(0, L"Close: asked during the open, not playing");
    } else if (opened && play) {
        OnPlay();
    }
    return opened;
}

void CMainFrame::FinishStart()
{
    // Posted before any hand-over's open, so it comes first.
    PostMessage(WM_APP_OPEN_CMDLINE, 0, 0);
    m_takesHandOvers = true;
}

void CMainFrame::OpenCommandLineFile()
{
    const CmdLineParams& line = TheCmdLine();
    if (line.mode != CmdLineParams::kNothing && !line.path.empty()) {
        OpenFileOrURL(line.path, line.mode == CmdLineParams::kOpenAndPlay ? TRUE : FALSE);
    }
}

void CMainFrame::OnPlayEnd() { ShowOutcome(m_playback.PlayNextBlock()); }

void CMainFrame::OnNetStatus()
{
    // What is queued is taken below; a status message of a reader that is gone has nothing.
    DiscardQueuedStatusMessages(m_hWnd);
    std::vector<INET_STATUS_INFO> items;
    if (!m_playback.TakeNetStatus(&items)) {
        return;
    }
    std::wstring error;
    for (const INET_STATUS_INFO& item : items) {
        if (item.kind == kInetError) {
            TraceLine(0, L"URL error: %s",
                      (item.detail.empty() ? item.text : item.detail).c_str());
            error = item.text;
        } else if (item.kind == kInetEndOfFile) {
            TraceLine(0, L"URL end of stream");
            ShowOutcome(m_playback.EndOfStream());
        } else {
            TraceLine(0, L"URL status %u: %s", static_cast<unsigned>(item.code),
                      item.text.c_str());
        }
    }
    if (!error.empty()) {
        // Told with the stop, before the line is drawn again: it never says "Stopped" for it.
        const PlaybackOutcome stopped = m_playback.Stop();
        m_playback.TellFailure(error);
        ShowOutcome(stopped);
        AppMessageBox(error.c_str());
    }
}
