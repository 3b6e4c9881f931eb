// The engine callback object. Slots 12, 13 and 15 run on the engine's worker threads: they
// touch the program's state only through the playback state's lock and posted messages.
#include "player/core/playback/VideoQVRInst.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/ui/IconManager.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"

#include <cstdarg>
#include <cwchar>

namespace {

// Serves the engine's calls into the player by passing them to the shell, the view, the tray, the
// settings or the playback state. SetCallbackShell attaches the shell, and methods that need it
// load the pointer once into a local, so that a change during the call cannot affect them, and do
// nothing or return a neutral value while it is null. Several text results share the buffer
// m_text, so a returned pointer holds only until the next call that writes it. Asynchronous errors
// and the end of play are posted to the frame's window instead of being handled on the calling
// thread.
constexpr UINT kCommandHelp = 0x0365;  // WM_COMMANDHELP
constexpr LPARAM kHelpBaseResource = 0x20000;

// One entry of a settings list: {"Name" string, "Descr" text}.
struct NamedTextRecord {
    TypedValue v[4];
    NamedTextRecord()
    {
        // Slot 0 is the record's header and slot 3 its end marker, which leaves 1 for the name and
        // 2 for the description. The list getters pass these numbers to ListItemMember.
        InitStringValue(v[1], L"Name");
        InitTextValue(v[2], L"Descr");
        InitEndMarker(v[3]);
        InitRecordHeader(v[0], nullptr, 4, false);
    }
    ~NamedTextRecord() { v[0].Reset(); }
    NamedTextRecord(const NamedTextRecord&) = delete;
    NamedTextRecord& operator=(const NamedTextRecord&) = delete;
};

TypedValue* SettingsList(int list)
{
    // Only list 0 exists. Any other number gives null, which the list methods treat as an empty
    // list.
    return list == 0 ? &AppSettings().Item(SETT_FmtPresets) : nullptr;
}

}  // namespace

void VideoQVRInst::Log(int level, const wchar_t* format, ...)
{
    wchar_t buffer[kLogLineChars];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, kLogLineChars, format ? format : L"", args);
    va_end(args);
    // _vsnwprintf writes no terminator when the text fills the buffer, so the last character is
    // always overwritten with one.
    buffer[kLogLineChars - 1] = 0;
    TraceLog().Output(level == 1 ? RMD_CONTINUATION : RMD_STAMPED, buffer);
}

int VideoQVRInst::MessageBox(HWND owner, const wchar_t* text, UINT flags, UINT style,
                             UINT helpContext)
{
    if ((flags & MBX_SAY) != 0) {
        // Nothing for the user to decide: said beside the play's state, never in a box that
        // would take the keys from the user.
        const std::wstring said = text != nullptr ? text : L"";
        // A text already contained in the current notice is not said again, so repeated reports do
        // not pile up.
        if (!said.empty() && ThePlayerState().Notice().find(said) == std::wstring::npos) {
            TraceLine(RMD_STAMPED, L"Said: %s", said.c_str());
            ThePlayback().SayNotice(said);
        }
        return IDOK;
    }
    // Of the flags only the two about the log are passed on, merged into the style.
    return TracedMessageBox(style | (flags & (MBX_SHOW_LOG | MBX_NO_LOG)), text, owner,
                            helpContext);
}

void VideoQVRInst::GetCommandStates(void* out)
{
    // The untyped pointer has to refer to a whole COMMAND_STATES, as the full structure is
    // assigned.
    if (out) {
        *static_cast<COMMAND_STATES*>(out) = TheCommandStates();
    }
}

BOOL VideoQVRInst::RunCommand(UINT command, INT_PTR param, int)
{
    IPlayerShell* frame = m_shell.load();
    IPlayerView* view = MainView();
    if (!frame || !view) {
        return FALSE;
    }
    struct Entry {
        void (IPlayerShell::*handler)();
        CommandFlag flag;
        int alternative;  // a flag that offers it too; -1: none
    };
    // An entry's position is its command number, from 0 for stop to 10 for one frame right. The
    // order must therefore stay as it is, and an added entry would take over number 11, which is
    // handled below.
    static const Entry kCommands[] = {
        {&IPlayerShell::OnStop, kCmdStop, -1},
        {&IPlayerShell::OnPlay, kCmdPlay, -1},
        {&IPlayerShell::OnSpeedLess, kCmdSlower, -1},
        {&IPlayerShell::OnSpeedMore, kCmdFaster, -1},
        {&IPlayerShell::OnPause, kCmdPause, kCmdPaused},
        {&IPlayerShell::OnGoLeft, kCmdLeft, -1},
        {&IPlayerShell::OnGoRight, kCmdRight, -1},
        {&IPlayerShell::OnGoToStart, kCmdToStart, -1},
        {&IPlayerShell::OnGoToEnd, kCmdToEnd, -1},
        {&IPlayerShell::OnGoLeftFrame, kCmdFrameLeft, -1},
        {&IPlayerShell::OnGoRightFrame, kCmdFrameRight, -1},
    };
    if (command < sizeof kCommands / sizeof kCommands[0]) {
        const Entry& e = kCommands[command];
        // A command runs only while its flag is offered. Pause has a second flag, so it can also
        // be called while playback is already paused.
        if (!CommandOffered(e.flag) &&
            (e.alternative < 0 || !CommandOffered(static_cast<CommandFlag>(e.alternative)))) {
            return FALSE;
        }
        (frame->*e.handler)();
        return TRUE;
    }
    // Here param carries the address of an int for the answer, whereas command 12 takes the value
    // itself.
    if (command == 11) {
        int* result = reinterpret_cast<int*>(param);
        if (!result) {
            return FALSE;
        }
        // The stored mode and the engine's number differ for the last two views: stored 2 is
        // reported as 3, and any other value above 1 as 2. Command 12 takes the same numbers, so 3
        // leads to OnVideoCameraUp.
        const int mode = AppSettings().Item(SETT_VideoViewMode).GetInt(0);
        *result = mode == 0 ? 0 : mode == 1 ? 1 : mode == 2 ? 3 : 2;
        return TRUE;
    }
    if (command == 12) {
        switch (static_cast<int>(param)) {
        case 0:
            view->OnVideoOnlyCamera();
            break;
        case 1:
            view->OnVideoOnlyScreen();
            break;
        case 3:
            view->OnVideoCameraUp();
            break;
        default:
            view->OnVideoCameraLeft();
            break;
        }
        return TRUE;
    }
    return FALSE;
}

int VideoQVRInst::IconIndexForId(UINT id)
{
    // Ids up to 10 equal the icon index. Later ones skip some indexes, and 17 to 19 depend on the
    // current speed or play state, so their index has to be asked for each time.
    if (id <= 10) {
        return static_cast<int>(id);
    }
    switch (id) {
    case 11:
        return 12;
    case 12:
        return 13;
    case 13:
        return 15;
    case 14:
        return 16;
    case 15:
        return 19;
    case 16:
        return 21;
    case 17:
        return GetSpeedIconIndex();
    case 18:
        return GetPlayStateIconIndex();
    case 19:
        return GetPlayPauseIconIndex();
    default:
        return -1;
    }
}

HICON VideoQVRInst::GetIcon(UINT id)
{
    const int index = IconIndexForId(id);
    // Has to be caught before the cast below, which would turn -1 into a huge index.
    if (index < 0) {
        return nullptr;
    }
    // The engine's full-screen panel shows the command icons through the callback object.
    return TheIconManager().GetIcon(static_cast<UINT>(index));
}

void VideoQVRInst::OnSliderScroll(UINT code, UINT position, HWND slider)
{
    TraceLine(0, L"TrfaoOnHScroll %u, %u", code, position);
    IPlayerShell* frame = m_shell.load();
    // The handle comes from the engine and may belong to a window that is already destroyed, hence
    // the IsWindow test.
    if (slider && IsWindow(slider) && frame) {
        frame->OnPositionSliderScroll(code, slider);
    } else {
        TraceLine(0, L"TrfaoOnHScroll NoSlider!");
    }
}

const wchar_t* VideoQVRInst::GetStatusText()
{
    m_text = ::GetStatusText();
    return m_text.c_str();
}

int VideoQVRInst::TrackSpeedMenu(HWND button, HWND owner)
{
    if (IPlayerShell* frame = m_shell.load()) {
        frame->TrackSpeedMenu(button, owner);
    }
    // The frame handles the menu itself, so the result is 0 with or without a shell.
    return 0;
}

double VideoQVRInst::GetPosition() { return GetAppPosition(); }

double VideoQVRInst::GetDuration()
{
    IPlayerShell* frame = m_shell.load();
    return frame ? frame->GetDuration() : 0;
}

BOOL VideoQVRInst::MinimizeRestore(BOOL minimize)
{
    TraceLine(0, L"QVRMinRestore(%i)", minimize ? 1 : 0);
    IPlayerShell* frame = m_shell.load();
    ITrayControl* trayControl = Tray();
    if (!frame || !trayControl) {
        return FALSE;
    }
    HWND main = frame->GetWindow();
    HWND owner = HiddenOwnerWindow();
    ITrayControl& tray = *trayControl;
    if (!minimize) {
        if (owner) {
            ShowWindow(owner, SW_HIDE);
        }
        tray.RestoreApp();
        return tray.ApplyTrayMode();
    }
    if (!tray.IsTrayMode() && owner) {
        RECT rc;
        GetWindowRect(owner, &rc);
        // The owner window is moved off the screen only once. From a left edge of 100 it goes to
        // -9900, which the next call recognises as already moved.
        if (rc.left > -5000) {
            SetWindowPos(owner, nullptr, rc.left - 10000, rc.top - 10000, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
        // Hiding a window with ShowWindow leaves its owned popups visible, so they are hidden
        // separately.
        ShowOwnedPopups(main, FALSE);
        ShowWindow(main, SW_HIDE);
        ShowWindow(owner, SW_SHOW);
    } else {
        ShowOwnedPopups(main, FALSE);
    }
    return tray.MinimizeApp();
}

LRESULT VideoQVRInst::ShowHelp(int topic)
{
    IPlayerShell* frame = m_shell.load();
    if (!frame || topic < 1 || topic > 3) {
        return 0;
    }
    // Topics 1 to 3 become the help ids 0x20000 + 178 to 0x20000 + 180.
    return SendMessageW(frame->GetWindow(), kCommandHelp, 0, kHelpBaseResource + 177 + topic);
}

void VideoQVRInst::OnAsyncError(HRESULT code, const wchar_t* text)
{
    TraceLine(0, L"Async.Err(0x%08X): %s", static_cast<unsigned>(code), text ? text : L"");
    IPlayerShell* frame = m_shell.load();
    if (!frame) {
        return;
    }
    // An error that the frame has not taken yet is kept: the new text joins it, and the one
    // posted message already on its way shows both.
    if (ThePlayerState().AddAsyncError(code, text)) {
        PostMessageW(frame->GetWindow(), WM_APP_ASYNC_ERROR, 0, 0);
    }
}

void VideoQVRInst::OnAudioData(int source, const WAVEFORMATEX* format, const BYTE* data,
                               long bytes)
{
    if (IPlayerShell* frame = m_shell.load()) {
        // The frame's handler runs directly on the thread the engine calls from, and no copy of
        // the data is made here.
        frame->OnAudioLevelData(source, format, data, bytes);
    }
}

void VideoQVRInst::OnPosition(double seconds)
{
    // Without a shell the position is dropped, so nothing is stored before the frame is attached
    // or after it is detached.
    if (!m_shell.load()) {
        return;
    }
    // Stored only: the frame's timer draws it, the one refresh for both kinds of source.
    (void)ThePlayback().PlayPosition(seconds);
}

BOOL VideoQVRInst::OnPlayEnd(double seconds)
{
    IPlayerShell* frame = m_shell.load();
    CPlaybackController& playback = ThePlayback();
    if (!frame || !playback.State().HasOpenFile()) {
        return FALSE;
    }
    // A value of -1 means that no end position is given. Otherwise the position is blocked before
    // the message is posted, so the block is in place when the frame handles it.
    if (seconds != -1) {
        playback.BlockEndPosition(seconds);
    }
    // Posting returns at once, so the engine's thread does not wait for the frame.
    return PostMessageW(frame->GetWindow(), WM_APP_PLAY_END, 0, 0);
}

const wchar_t* VideoQVRInst::GetVideoSettings()
{
    // Null tells the engine that the settings are not loaded yet, as opposed to a stored text that
    // is empty.
    if (!ThePlayerState().settingsLoaded) {
        return nullptr;
    }
    m_text = AppSettings().Item(SETT_VideoInt).GetStringValue();
    return m_text.c_str();
}

void VideoQVRInst::SetVideoSettings(const wchar_t* text)
{
    AppSettings().Item(SETT_VideoInt).SetStringValue(text ? text : L"");
}

int VideoQVRInst::GetListCount(int list)
{
    TypedValue* value = SettingsList(list);
    return value ? static_cast<int>(value->ListCount()) : 0;
}

const wchar_t* VideoQVRInst::ListItemMember(int list, int index, int member)
{
    // Bad input gives the empty text: the previous text would look like a real entry.
    m_text.clear();
    TypedValue* value = SettingsList(list);
    if (!value || index < 0 || static_cast<uint32_t>(index) >= value->ListCount()) {
        return m_text.c_str();
    }
    NamedTextRecord record;
    // Each list entry is stored as text and parsed into a temporary record. The member is copied
    // into m_text because the record is gone when the method returns, and a failed parse leaves
    // the text empty.
    if (record.v[0].Parse(value->ListEntry(static_cast<uint32_t>(index))->GetStringValue()) >= 0) {
        m_text = record.v[member].GetStringValue();
    }
    return m_text.c_str();
}

const wchar_t* VideoQVRInst::GetListItemName(int list, int index)
{
    return ListItemMember(list, index, 1);
}

const wchar_t* VideoQVRInst::GetListItemValue(int list, int index)
{
    return ListItemMember(list, index, 2);
}

void VideoQVRInst::SetListItem(int list, const wchar_t* name, const wchar_t* value)
{
    if (TypedValue* settingsList = SettingsList(list)) {
        SetNamedText(*settingsList, name, value);
    }
}

// The object has to come from new, and nobody may use it after this call.
void VideoQVRInst::Destroy() { delete this; }

void SetCallbackShell(IPlayerShell* shell)
{
    // When no callback is set, or it is of another class, the cast gives null and the call has no
    // effect.
    if (auto* callback = dynamic_cast<VideoQVRInst*>(VideoCallback())) {
        callback->SetShell(shell);
    }
}
