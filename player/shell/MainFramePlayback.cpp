// The main frame's playback commands: play, pause, stop, position, speeds, volume and mute,
// full screen, the position display, and the hand-off of audio levels to the level meter.
#include "player/shell/MainFrame.h"

void CMainFrame::UpdatePosition() {}
void CMainFrame::SetPosition(BOOL) {}
void CMainFrame::OnPlay() {}
void CMainFrame::OnPause() {}
void CMainFrame::OnStop() {}
void CMainFrame::StopPlayback(BOOL) {}
void CMainFrame::OnSpeedLess() {}
void CMainFrame::OnSpeedNormal() {}
void CMainFrame::OnSpeedLast() {}
void CMainFrame::OnSpeedMore() {}
void CMainFrame::OnSpeedEdit() {}
void CMainFrame::ApplySpeed() {}
void CMainFrame::ClampSpeed() {}
void CMainFrame::ResetSpeed() {}
void CMainFrame::TrackSpeedMenu(HWND, HWND) {}
BOOL CMainFrame::GetQuickSpeedSwitch()
{
    return FALSE;
}
void CMainFrame::OnPositionSliderScroll(UINT, HWND) {}
void CMainFrame::OnAudioLevelData(int, const WAVEFORMATEX*, const BYTE*, long) {}
void CMainFrame::OnVolumeUp() {}
void CMainFrame::OnVolumeDown() {}
void CMainFrame::OnMute() {}
void CMainFrame::OnFullScreen() {}
void CMainFrame::OnUpdatePlay(CCmdUI*) {}
void CMainFrame::OnUpdatePause(CCmdUI*) {}
void CMainFrame::OnUpdateStop(CCmdUI*) {}
void CMainFrame::OnUpdateSpeedLess(CCmdUI*) {}
void CMainFrame::OnUpdateSpeedNormal(CCmdUI*) {}
void CMainFrame::OnUpdateSpeedLast(CCmdUI*) {}
void CMainFrame::OnUpdateSpeedMore(CCmdUI*) {}
void CMainFrame::OnUpdateVolumeUp(CCmdUI*) {}
void CMainFrame::OnUpdateVolumeDown(CCmdUI*) {}
void CMainFrame::OnUpdateMute(CCmdUI*) {}
void CMainFrame::OnUpdateFullScreen(CCmdUI*) {}
