// The main frame's navigation, bookmark and other menu commands: moves by step, frame and time,
// the step size and the jump list, the bookmark commands, and the commands that open dialogs or
// outside programs.
#include "player/shell/MainFrame.h"

// Targets of the frame's message map for navigation, step, bookmark, dialog and outside-program
// commands. MFC counts a command as handled once its mapped handler has run, even one with an
// empty body, so these commands travel no further along the command route.
void CMainFrame::OnGoToStart() {}
void CMainFrame::OnGoLeft() {}
void CMainFrame::OnGoRight() {}
void CMainFrame::OnGoToEnd() {}
void CMainFrame::OnGoLeftFrame() {}
void CMainFrame::OnGoRightFrame() {}
void CMainFrame::StepFrame(BOOL) {}
void CMainFrame::OnJumpToTime() {}
void CMainFrame::OnAddJumpTime() {}
void CMainFrame::OnPrevStep() {}
void CMainFrame::OnNextStep() {}
void CMainFrame::OnEditStepList() {}
void CMainFrame::OnGoToBookmark() {}
void CMainFrame::OnSelectBookmarkForPosition() {}
void CMainFrame::OnCopyBookmark() {}
void CMainFrame::OnOpenURL() {}
void CMainFrame::OnFileProperties() {}
void CMainFrame::OnSettings() {}
void CMainFrame::OnHomePage() {}
void CMainFrame::OnOpenDebugFolder() {}
void CMainFrame::OnSystemMixer() {}
void CMainFrame::OnSoundSettings() {}
void CMainFrame::OnOpenMainWindow() {}
// The toolkit sends the jump list's choice as a notification, not a command, so an answer goes
// back through result; 0 is written whatever was chosen.
void CMainFrame::OnJumpListItem(NMHDR*, LRESULT* result)
{
    *result = 0;
}
// Reports FALSE, not opened, for any address.
BOOL CMainFrame::OpenURL(const std::wstring&)
{
    return FALSE;
}
void CMainFrame::OnUpdateGoToStart(CCmdUI*) {}
void CMainFrame::OnUpdateGoLeft(CCmdUI*) {}
void CMainFrame::OnUpdateGoLeftFrame(CCmdUI*) {}
void CMainFrame::OnUpdateGoRightFrame(CCmdUI*) {}
void CMainFrame::OnUpdateGoRight(CCmdUI*) {}
void CMainFrame::OnUpdateGoToEnd(CCmdUI*) {}
void CMainFrame::OnUpdateJumpToTime(CCmdUI*) {}
void CMainFrame::OnUpdateAddJumpTime(CCmdUI*) {}
void CMainFrame::OnUpdatePrevStep(CCmdUI*) {}
void CMainFrame::OnUpdateNextStep(CCmdUI*) {}
void CMainFrame::OnUpdateGoToBookmark(CCmdUI*) {}
void CMainFrame::OnUpdateSelectBookmarkForPosition(CCmdUI*) {}
void CMainFrame::OnUpdateCopyBookmark(CCmdUI*) {}
void CMainFrame::OnUpdateFileProperties(CCmdUI*) {}
void CMainFrame::OnUpdateOpenMainWindow(CCmdUI*) {}
void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* cmdUI)
{
    // MFC greys an item that has no command handler unless an update handler has called Enable.
    // The explicit call matters for New and Open, for which the frame's map has an update entry
    // but no command entry.
    cmdUI->Enable(TRUE);
}
