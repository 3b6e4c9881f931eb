// The main frame's playback commands: play, pause, stop, position, speeds, volume and mute,
// full screen, the position display, and the hand-off of audio levels to the level meter.
#include "player/shell/frame/MainFrame.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "WinNT_SP/Include_VS2005/ui/LevelIndicator.h"
#include "platform/framework/window/CWaitCursor.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedMenu.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/PlayOutput.h"
#include "player/core/settings/PlayParams.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/PlaybackRules.h"
#include "player/shell/dialogs/SpeedListEditor.h"
#include "player/shell/panes/PaneBMView.h"
#include "player/shell/panes/PaneVolView.h"
#include "player/shell/tray/TrayCtrl.h"

#include <algorithm>

namespace {

constexpr int kPanelSlider = 2364;

double LastSpeedSetting()
{
    const TypedValue& last = AppSettings().Item(SETT_SpeedPlayLast);
    return last.IsPresent() ? last.GetDouble(0.0) : 0.0;
}

double NormalSpeed() { return TheSpeedList().NormalSpeed(); }

// A speed text without its speed, for an entry that has none to set: " [x%g]" left out.
std::wstring PlainMenuText(UINT id)
{
    std::wstring text = LoadResText(id);
    const size_t speed = text.find(L" [x%g]");
    if (speed != std::wstring::npos) {
        text.erase(speed, 6);
    }
    return text;
}

// A slower or faster entry's text: stopped, the speed it starts playing at; playing, the next
// speed of the list, or none (-1) where there is none.
void SetSpeedStepText(CCmdUI* cmdUI, bool playing, double startSpeed, double nextSpeed,
                      UINT stoppedText, UINT playingText)
{
    if (!playing) {
        cmdUI->SetText(FormatResString(stoppedText, startSpeed).c_str());
    } else if (nextSpeed == -1) {
        cmdUI->SetText(PlainMenuText(playingText).c_str());
    } else {
        cmdUI->SetText(FormatResString(playingText, nextSpeed).c_str());
    }
}

// What plays now takes the volume at once; a later start reads the settings again.
void VolumeToEngine(long directShowVolume, bool mute)
{
    TraceLine(0, L"Volume %ld mute %i", directShowVolume, mute ? 1 : 0);
    if (IQVRVideo* engine = VideoEngine()) {
        engine->SetVolume(directShowVolume, mute ? TRUE : FALSE);
    }
}

void ShowError(const std::wstring& error)
{
    if (!error.empty()) {
        AppMessageBox(error.c_str());
    }
}

// The trackbar whose scrolling is being handled (the control panel's unless another one, such
// as the full-screen panel's, reported the scrolling last).
HWND g_scrollSlider = nullptr;

bool IsTrackbar(HWND window)
{
    wchar_t name[64] = {};
    return window != nullptr && ::IsWindow(window) &&
           ::GetClassNameW(window, name, 64) > 0 && _wcsicmp(name, TRACKBAR_CLASSW) == 0;
}

}  // namespace

void CMainFrame::UpdatePosition()
{
    const double shown = GetAppPosition();
    m_positionRefresh.Shown(shown, m_playback.State().StillCount());
    m_document.RefreshTitle();
    SelectBookmarkForPosition(shown);
    m_duration = GetAppDuration();
    UpdateCommandStates(this);
    const PlayerState& state = m_playback.State();
    if (m_dragging && state.HasFileOrURL() && g_scrollSlider != nullptr &&
        ::IsWindow(g_scrollSlider)) {
        const int pos = static_cast<int>(::SendMessageW(g_scrollSlider, TBM_GETPOS, 0, 0));
        const int max = static_cast<int>(::SendMessageW(g_scrollSlider, TBM_GETRANGEMAX, 0, 0));
        double position = 0;
        if (SliderToPosition(pos, max, m_duration, &position)) {
            m_playback.FollowDrag(position);
        }
    }
    m_controlPanel.Refresh();
    m_trayTip.UpdateTip();
    // Set again when the pace changes (a speed chosen, a file started, paused or stopped).
    const unsigned period = PositionRefresh::TickMs(
        state.HasOpenFile() && state.Playing() && !state.Paused(), state.Speed());
    if (m_timerId != 0 && period != m_timerMs) {
        m_timerMs = period;
        m_timerId = SetTimer(uTimerCommon, period, nullptr);
    }
}

void CMainFrame::SeekTo(double position)
{
    CWaitCursor wait;
    ShowOutcome(m_playback.Seek(position, m_dragging != 0));
}

void CMainFrame::ShowOutcome(const PlaybackOutcome& outcome)
{
    if (outcome.moved) {
        m_dragging = 0;
    }
    for (const std::wstring& error : outcome.errors) {
        AppMessageBox(error.c_str());
    }
    if (outcome.resetSpeed) {
        ResetSpeed();
    }
    UpdatePosition();
}

void CMainFrame::OnPlay()
{
    if (m_playback.SpeedApplies()) {
        switch (GetSpeedState()) {
        case SpeedState::kOther:
            ApplySpeed(NormalSpeed());
            return;
        case SpeedState::kNormal:
            ApplySpeed(LastSpeedSetting());
            return;
        case SpeedState::kNone:
            break;
        }
    }
    StartPlayback(m_playback.State().Speed());
}

void CMainFrame::StartPlayback(double speed)
{
    CWaitCursor wait;
    ShowOutcome(m_playback.Play(speed, m_dragging != 0));
}

void CMainFrame::OnStop() { ShowOutcome(m_playback.Stop()); }

void CMainFrame::OnPause() { ShowOutcome(m_playback.Pause()); }

void CMainFrame::ResetSpeed()
{
    // Nothing before the frame's window exists or once it is gone.
    if (m_frameWindow.load() == nullptr) {
        return;
    }
    // The owner reads the life settings (retain the speed, the normal speed).
    m_owner.ResetSpeed();
}

// A chosen speed's road: the controller clamps and stores it (the one write), it is remembered
// as the last speed, and a restart is handed the stored value.
void CMainFrame::ApplySpeed(double speed)
{
    const double applied = m_playback.ChooseSpeed(speed);
    TraceLine(0, L"Speed play: %g", applied);
    if (!SpeedSteps().IsNormalSpeed(applied)) {
        RememberLastSpeed(applied);
    }
    CWaitCursor wait;
    ShowOutcome(m_playback.ChangeRunningSpeed(applied, m_dragging != 0));
}

void CMainFrame::PlayAtSpeed(double speed)
{
    RememberLastSpeed(speed);
    StartPlayback(m_playback.ChooseSpeed(speed));
}

void CMainFrame::RememberLastSpeed(double speed)
{
    AppSettings().Item(SETT_SpeedPlayLast).SetDouble(speed);
}

// While stopped, one step from normal starts playing at that list entry (remembered as the
// last speed); while playing, the speed moves one entry of the list.
void CMainFrame::OnSpeedLess()
{
    if (!m_playback.State().Playing() && CommandOffered(kCmdPlay)) {
        PlayAtSpeed(SpeedSteps().EntryBelowNormal());
        return;
    }
    const double lower = m_playback.LowerSpeed();
    if (lower != -1) {
        ApplySpeed(lower);
    }
}

void CMainFrame::OnSpeedMore()
{
    if (!m_playback.State().Playing() && CommandOffered(kCmdPlay)) {
        PlayAtSpeed(SpeedSteps().EntryAboveNormal());
        return;
    }
    const double higher = m_playback.HigherSpeed();
    if (higher != -1) {
        ApplySpeed(higher);
    }
}

void CMainFrame::OnSpeedNormal()
{
    if (!SpeedSteps().IsNormalSpeed(m_playback.State().Speed())) {
        ApplySpeed(NormalSpeed());
    }
}

void CMainFrame::OnSpeedLast() { ApplySpeed(LastSpeedSetting()); }

void CMainFrame::OnSpeedEdit()
{
    TypedValue& item = AppSettings().Item(SETT_SpeedPlayList);
    const std::wstring edited =
        SpeedListEditor::Edit(item.IsPresent() ? item.GetStringValue() : L"", m_hWnd);
    if (edited.empty()) {
        return;
    }
    item.SetStringValue(edited.c_str());
    TheSpeedList().LoadSpeedList();
    UpdatePosition();
}

void CMainFrame::TrackSpeedMenu(HWND button, HWND owner)
{
    ShowSpeedPopupMenu(this, button, owner, FALSE);
}

void CMainFrame::OnPositionSliderScroll(UINT code, HWND slider)
{
    const PlayerState& state = m_playback.State();
    if (!state.HasFileOrURL()) {
        return;
    }
    if (slider != nullptr) {
        g_scrollSlider = slider;
    }
    m_fullRefresh = 0;
    if (code == TB_THUMBPOSITION || code == TB_ENDTRACK) {
        if (!m_dragging) {
            // Only the slider's own moves since their last end (a drag, its keys) give a place.
            // The release of a key the shortcuts took (Ctrl+Home) ends a move the slider never
            // made, and a thumb clicked without a move gives none: its place is the one the
            // refresh last gave it, stale while a stream's move waits for its pictures.
            m_fullRefresh = 1;
            UpdatePosition();
            return;
        }
        if (!IsTrackbar(g_scrollSlider)) {
            TraceLine(0, L"Reset Slider");
            g_scrollSlider = ::GetDlgItem(ControlPanel()->GetSafeHwnd(), kPanelSlider);
        }
        double position = state.GetPositionValue();
        if (g_scrollSlider != nullptr) {
            const int pos = static_cast<int>(::SendMessageW(g_scrollSlider, TBM_GETPOS, 0, 0));
            const int max =
                static_cast<int>(::SendMessageW(g_scrollSlider, TBM_GETRANGEMAX, 0, 0));
            double moved = 0;
            if (SliderToPosition(pos, max, m_duration, &moved)) {
                position = moved;
            }
        }
        m_fullRefresh = 1;
        SeekTo(position);
        return;
    }
    if (state.Playing() && state.Paused()) {
        m_fullRefresh = 1;
        OnStop();
        m_fullRefresh = 0;
    }
    m_dragging = 1;
    UpdatePosition();
}

void CMainFrame::OnVolumeUp()
{
    Sett& settings = AppSettings();
    const double volume = StoredPlayVolume();
    settings.Item(SETT_PlayVol).SetDouble(StepVolume(volume, 1));
    VolumeToEngine(VolumeToDirectShow(1, volume), StoredPlayMute());
    if (PaneVolView* view = GetVolumeView()) {
        view->OnVolumeChanged(StoredPlayVolume());
    }
    UpdatePosition();
}

void CMainFrame::OnVolumeDown()
{
    Sett& settings = AppSettings();
    const double volume = StoredPlayVolume();
    settings.Item(SETT_PlayVol).SetDouble(StepVolume(volume, -1));
    VolumeToEngine(VolumeToDirectShow(-1, volume), StoredPlayMute());
    if (PaneVolView* view = GetVolumeView()) {
        view->OnVolumeChanged(StoredPlayVolume());
    }
    UpdatePosition();
}

void CMainFrame::OnMute()
{
    TypedValue& mute = AppSettings().Item(SETT_PlayMute);
    const bool muted = mute.IsPresent() && mute.GetInt(0) != 0;
    mute.SetInt(muted ? 0 : 1);
    VolumeToEngine(VolumeToDirectShow(0, StoredPlayVolume()), !muted);
    UpdatePosition();
}

void CMainFrame::OnFullScreen()
{
    const BOOL on = IsVideoFullScreen() ? FALSE : TRUE;
    const std::wstring error = SetVideoFullScreen(on);
    TraceLine(0, L"Full screen %i%s%s", on, error.empty() ? L"" : L": ", error.c_str());
    ShowError(error);
    UpdatePosition();
}

void CMainFrame::OnAudioLevelData(int source, const WAVEFORMATEX* format, const BYTE* data,
                                  long bytes)
{
    // The engine's streaming thread: only the atomic flag and the window handle are read here.
    if (format == nullptr || data == nullptr || !IsVolumeViewShown()) {
        return;
    }
    const HWND frame = m_frameWindow.load();
    if (frame == nullptr) {
        return;
    }
    WORD left = 0;
    WORD right = 0;
    LevelIndicator::MeasureBlockPeaks(format, data, bytes, &left, &right);
    ::PostMessageW(frame, source == 0 ? WM_APP_LEVEL_A : WM_APP_LEVEL_B, MAKEWPARAM(left, right),
                   static_cast<LPARAM>(::GetTickCount()));
}

// ---- command states ----

void CMainFrame::OnUpdatePlay(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdPlay)); }

void CMainFrame::OnUpdatePause(CCmdUI* cmdUI)
{
    cmdUI->Enable(CommandOffered(kCmdPause) || CommandOffered(kCmdPaused));
    // The tray menu sets its own text for this item.
    if (TheTray().MenuBeingShown() == nullptr) {
        cmdUI->SetText(LoadResText(CommandOffered(kCmdPaused) ? IDS_CONTINUE_MENU : IDS_PAUSE_MENU).c_str());
    }
}

void CMainFrame::OnUpdateStop(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdStop)); }

// Each speed entry names the speed it would set: while a file plays the next speed of the list
// ("Decrease playback speed [x2]" at 3x), none where there is none; stopped, the speed it starts
// playing at. A stream plays at normal speed only.
void CMainFrame::OnUpdateSpeedLess(CCmdUI* cmdUI)
{
    const PlayerState& state = m_playback.State();
    cmdUI->Enable(CommandOffered(kCmdSlower));
    SetSpeedStepText(cmdUI, state.Playing(), SpeedSteps().EntryBelowNormal(),
                     state.Playing() && state.HasOpenFile() ? m_playback.LowerSpeed() : -1,
                     IDS_SPEED_LESS_MENU, IDS_SPEED_LESS_TO_MENU);
}

void CMainFrame::OnUpdateSpeedNormal(CCmdUI* cmdUI)
{
    cmdUI->Enable(CommandOffered(kCmdNormalSpeed));
    cmdUI->SetText(FormatResString(IDS_SPEED_NORMAL_MENU, NormalSpeed()).c_str());
}

void CMainFrame::OnUpdateSpeedLast(CCmdUI* cmdUI)
{
    cmdUI->Enable(CommandOffered(kCmdLastSpeed));
    cmdUI->SetText(
        FormatResString(IDS_SPEED_LAST_MENU, SpeedSteps().ClampSpeed(LastSpeedSetting())).c_str());
}

void CMainFrame::OnUpdateSpeedMore(CCmdUI* cmdUI)
{
    const PlayerState& state = m_playback.State();
    cmdUI->Enable(CommandOffered(kCmdFaster));
    SetSpeedStepText(cmdUI, state.Playing(), SpeedSteps().EntryAboveNormal(),
                     state.Playing() && state.HasOpenFile() ? m_playback.HigherSpeed() : -1,
                     IDS_SPEED_MORE_MENU, IDS_SPEED_MORE_TO_MENU);
}

void CMainFrame::OnUpdateVolumeUp(CCmdUI* cmdUI) { cmdUI->Enable(StoredPlayVolume() < 1.0); }

void CMainFrame::OnUpdateVolumeDown(CCmdUI* cmdUI) { cmdUI->Enable(StoredPlayVolume() > 0); }

void CMainFrame::OnUpdateMute(CCmdUI* cmdUI)
{
    const TypedValue& mute = AppSettings().Item(SETT_PlayMute);
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(mute.IsPresent() && mute.GetInt(0) != 0 ? 1 : 0);
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanVideoFullScreen());
    cmdUI->SetCheck(IsVideoFullScreen() ? 1 : 0);
}
