// The main frame's navigation, bookmark and other menu commands: moves by step, frame and time,
// the step size and the jump list, the bookmark commands, and the commands that open dialogs or
// outside programs.
#include "player/shell/frame/MainFrame.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "WinNT_SP/Include_VS2005/ui/LinkInter.h"
#include "platform/framework/frame/CRecentFileList.h"
#include "platform/framework/window/CWaitCursor.h"
#include "player/core/network/AddressOpening.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/StepList.h"
#include "player/core/playback/TimeText.h"
#include "player/core/playback/WMTag.h"
#include "player/core/presentation/OpenNotice.h"
#include "player/core/document/QVRDoc.h"
#include "player/core/presentation/RecentUrls.h"
#include "player/core/presentation/UrlCheck.h"
#include "player/core/program/DebugInfoFile.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/CommandIds.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/commands/PlaybackRules.h"
#include "player/shell/dialogs/FilePropDlg.h"
#include "player/shell/dialogs/InetOpenURLDlg.h"
#include "player/shell/dialogs/InetOpening.h"
#include "player/shell/dialogs/JumpDlg.h"
#include "player/shell/dialogs/StepListEdit.h"
#include "player/shell/options/Options.h"
#include "player/shell/panes/PaneBMView.h"
#include "player/shell/tray/TrayCtrl.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/controls/CUTKControl.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Turns menu, toolbar and shortcut commands into seeks, step changes, bookmark messages and
// dialogs, and keeps the matching menu items enabled and captioned. The moves compute a target
// time in seconds, keep it between 0 and the duration and hand it to SeekTo. The step commands
// work through the control panel's combo box, looked up anew for each use; where it is missing,
// captions and editing fall back on the step list. A URL is opened and entered in the recent list
// by OpenURL, which the URL dialog uses directly and the recent-file command reaches through
// OpenFileOrURL.
HWND StepCombo(CWnd* panel) { return ::GetDlgItem(panel->GetSafeHwnd(), ID_STEP_VALUE_BOX); }

// The text of entry index of the step combo box; the step list's own short text while the
// combo is not filled; empty out of range.
std::wstring StepEntryText(HWND combo, int index)
{
    if (index < 0) {
        return std::wstring();
    }
    // A missing combo counts as an empty one, so both cases fall through to the step list. Once
    // the combo has entries it alone decides, and an index past its end gives no text.
    const LRESULT count = combo ? ::SendMessageW(combo, CB_GETCOUNT, 0, 0) : 0;
    if (count > 0) {
        if (index >= count) {
            return std::wstring();
        }
        const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
        if (length <= 0) {
            return std::wstring();
        }
        // CB_GETLBTEXTLEN leaves out the terminating null that CB_GETLBTEXT writes: a text of 5
        // characters needs a buffer of 6, cut back to 5 afterwards.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        return text;
    }
    const std::vector<std::wstring>& steps = TheStepList().Steps();
    return index < static_cast<int>(steps.size()) ? FormatShortTimeText(steps[index].c_str())
                                                  : std::wstring();
}

// The tab makes a menu draw the shortcut in its own column, apart from the caption.
std::wstring WithShortcut(IPlayerShell* shell, const std::wstring& text, UINT id)
{
    return text + L"\t" + GetCommandShortcut(shell, id);
}

void StoreJumpList(const std::wstring& text)
{
    AppSettings().Item(SETT_JumpTimes).SetStringValue(text.c_str());
}

std::wstring JumpListText()
{
    // The whole jump list is one string setting; while it was never stored, the list reads as
    // empty.
    const TypedValue& item = AppSettings().Item(SETT_JumpTimes);
    return item.IsPresent() ? item.GetStringValue() : L"";
}

// The time a clicked item of the jump drop-down carries as its parameter.
std::wstring JumpItemText(const NMHDR* notify)
{
    const auto* record = reinterpret_cast<const NMUTKCONTROL*>(notify);
    if (record == nullptr || record->pControl == nullptr) {
        return std::wstring();
    }
    return static_cast<LPCWSTR>(record->pControl->GetParameter());
}

// The command bars' menus update their items with the popup bar as the other window and no
// menu; a toolbar button of the same command keeps its own caption.
bool IsMenuItem(const CCmdUI* cmdUI)
{
    // The cast also covers a null m_pOther, which gives null and so counts as no menu.
    return cmdUI->m_pMenu != nullptr || dynamic_cast<CUTKPopupBar*>(cmdUI->m_pOther) != nullptr;
}

}  // namespace

// ---- moves ----

void CMainFrame::OnGoToStart() { SeekTo(0); }

void CMainFrame::OnGoLeft()
{
    // A step longer than the way back lands on the start: at 3 s with a step of 10 s, the larger
    // of 0 and -7 is 0.
    SeekTo(std::max(0.0, m_playback.State().GetPositionValue() - TheStepList().CurrentStep()));
}

void CMainFrame::OnGoRight()
{
    // The sum is held at the stored duration: at 95 s of 100 s with a step of 10 s, the target is
    // 100 and not 105.
    SeekTo(std::min(m_playback.State().GetPositionValue() + TheStepList().CurrentStep(),
                    m_duration));
}

// Refreshes m_duration before seeking. The other moves here use the stored value as it stands, so
// they profit from this update too.
void CMainFrame::OnGoToEnd()
{
    // The length as the display shows it now.
    m_duration = GetAppDuration();
    SeekTo(m_duration);
}

void CMainFrame::OnGoLeftFrame() { StepFrame(TRUE); }

void CMainFrame::OnGoRightFrame() { StepFrame(FALSE); }

void CMainFrame::StepFrame(BOOL backward)
{
    // The wait cursor lasts until the method returns, so it also covers the showing of the
    // outcome.
    CWaitCursor wait;
    ShowOutcome(m_playback.StepFrame(backward != FALSE));
}

// ---- step size ----

void CMainFrame::OnPrevStep()
{
    HWND combo = StepCombo(ControlPanel());
    const LRESULT selection = combo ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    // No combo, no selection and the first entry all end here with a beep, and the step stays as
    // it is.
    if (selection == CB_ERR || selection <= 0) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selection - 1), 0);
    // CB_SETCURSEL sends no selection-change notification, so the handler has to be called by
    // hand; without it the combo would show a step that was never taken over. OnNextStep does the
    // same.
    OnStepComboSelChange(combo, FALSE);
    UpdatePosition();
}

void CMainFrame::OnNextStep()
{
    HWND combo = StepCombo(ControlPanel());
    const LRESULT selection = combo ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    // With 8 entries, 0 to 6 are steps and 7 is the editor. From selection 5 the command moves to
    // 6; at 6 it beeps, because 6 >= 8 - 2.
    const LRESULT count = combo ? ::SendMessageW(combo, CB_GETCOUNT, 0, 0) : 0;
    // The last entry opens the editor: the last step is the one before it.
    if (selection == CB_ERR || selection >= count - 2) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selection + 1), 0);
    OnStepComboSelChange(combo, FALSE);
    UpdatePosition();
}

void CMainFrame::OnEditStepList()
{
    // With a combo, editing goes through the combo's own handler, TRUE asking for the editor;
    // without one, the list is edited directly with the frame's window.
    if (HWND combo = StepCombo(ControlPanel())) {
        OnStepComboSelChange(combo, TRUE);
    } else {
        EditStepList(nullptr, m_hWnd);
    }
    UpdatePosition();
}

// ---- jump list ----

void CMainFrame::OnJumpToTime()
{
    if (!CommandOffered(kCmdSeekable)) {
        return;
    }
    // Where the position can move neither way the dialog only shows the time.
    JumpTime dialog(this);
    // The answer is in milliseconds, and -1 means there is no time to go to. 0 is a valid answer
    // and seeks to the start.
    const int ms = dialog.Ask(!CommandOffered(kCmdLeft) && !CommandOffered(kCmdRight));
    if (ms == -1) {
        return;
    }
    // Dividing by 1000.0 keeps the fraction: 90500 ms becomes 90.5 s. A time past the end goes to
    // the end.
    SeekTo(std::min(ms / 1000.0, m_duration));
}

void CMainFrame::OnJumpListItem(NMHDR* notify, LRESULT* result)
{
    *result = 1;
    const std::wstring text = JumpItemText(notify);
    // A negative result marks a text that is no time. It is turned away before the list is stored,
    // so a bad item neither moves to the front nor causes a seek.
    if (text.empty() || ParseTimeText(text.c_str(), 3) < 0) {
        return;
    }
    const int ms = ParseTimeText(text.c_str(), 3);
    // The text is stored as picked, even when it lies beyond the end of the current file; only the
    // seek below is limited to the duration.
    StoreJumpList(PutFirstInJumpList(JumpListText(), text));
    SeekTo(std::min(ms / 1000.0, m_duration));
}

void CMainFrame::OnAddJumpTime()
{
    // Rounded to milliseconds first, the unit in which OnJumpListItem reads the stored text back.
    const std::wstring text = FormatSecondsText(RoundToMilliseconds(GetAppPosition()), 3, 1);
    StoreJumpList(PutFirstInJumpList(JumpListText(), text));
}

// ---- bookmarks ----

void CMainFrame::OnGoToBookmark()
{
    // The bookmark view carries out the command itself; SendMessage returns once it has done so.
    // Without a view nothing happens.
    if (CWnd* view = GetBookmarksView()) {
        view->SendMessage(WM_COMMAND, ID_BM_GOTO, 0);
    }
}

void CMainFrame::OnSelectBookmarkForPosition()
{
    // Only a stored 1 counts as on, so an absent setting is switched on by the first use. The
    // setting changes even when there is no bookmark view, and before the view is told, so that
    // the view finds the new value if it reads it.
    TypedValue& follow = AppSettings().Item(SETT_BMSelForPos);
    const bool on = follow.IsPresent() && follow.GetInt(0) == 1;
    follow.SetInt(on ? 0 : 1);
    if (CWnd* view = GetBookmarksView()) {
        view->SendMessage(WM_COMMAND, ID_BM_SELFORCURPOS, 0);
    }
}

void CMainFrame::OnCopyBookmark()
{
    if (CWnd* view = GetBookmarksView()) {
        view->SendMessage(WM_COMMAND, ID_BM_COPY, 0);
    }
}

// ---- dialogs and outside programs ----

void CMainFrame::OnOpenURL()
{
    InetOpenURLDlg dialog(this);
    // The address is remembered only after it has really opened; a cancelled dialog or a failed
    // open leaves no trace in the dialog's list.
    if (dialog.DoModal() == IDOK && OpenURL(dialog.m_url)) {
        InetOpenURLDlg::RememberOpened(dialog.m_url);
    }
}

// Returns TRUE only when the document has taken the stream. The connection is made first, then the
// current document may be saved, then the stream replaces it, and the recent list comes last.
BOOL CMainFrame::OpenURL(const std::wstring& url)
{
    // The trace gets the address with its password masked; the real one goes only to the opening
    // itself.
    TraceLine(0, L"Open URL \"%s\"", UrlCheck::MaskURLPassword(url).c_str());
    InetOpening dialog(m_owner, this);
    dialog.m_closeWhenOpened = TRUE;
    const std::wstring result = dialog.OpenURL(url);
    // Ownership passes from the dialog to this method, so each early return below releases the
    // opening.
    std::unique_ptr<IAddressOpening> opening = dialog.TakeOpening();
    // Success needs both an empty result text and an opening. An empty text without an opening is
    // a failure as well, but one with nothing to show the user.
    if (!result.empty() || opening == nullptr) {
        // Released before any message box, so the opening is not held while the user reads the
        // error.
        opening.reset();
        TraceLine(0, L"Open URL failed: %s",
                  (dialog.ResultDetail().empty() ? result : dialog.ResultDetail()).c_str());
        // An open the user interrupted is no failure to tell.
        if (!result.empty() && result != L"*") {
            m_playback.TellOpenFailure(result);
        }
        // Said once: in the dialog's status box when it showed it there, else here.
        if (!result.empty() && result != L"*" && !dialog.StatusShowsError()) {
            AppMessageBox(result.c_str());
        }
        return FALSE;
    }
    // Asked only now, so an address that cannot be reached never raises the question of saving. If
    // the user keeps the current document, the stream is not taken. Later status of the stream
    // arrives at this frame as WM_APP_INETSTATUS and is handled in OnNetStatus.
    if (!m_document.SaveModified() ||
        !m_document.OpenStream(opening->TakeStream(m_hWnd, WM_APP_INETSTATUS))) {
        return FALSE;
    }
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pRecentFileList != nullptr) {
        // The list shows this text instead of the URL itself. The map leads from the shown text
        // back to the full URL, which OnOpenRecentFile needs to open it again.
        const std::wstring shown = RecentUrls::Entry(url);
        m_recentUrls[shown] = url;
        CRecentFileList& list = *app->m_pRecentFileList;
        list.Add(shown.c_str());
        // Collected after Add, so the entries handed to Remember already include the new one and
        // have the list's present order.
        std::vector<std::wstring> entries;
        for (int i = 0; i < list.GetSize(); ++i) {
            entries.emplace_back(static_cast<LPCTSTR>(list[i]));
        }
        RecentUrls::Remember(*app, url, entries);
    }
    return TRUE;
}

void CMainFrame::OnOpenRecentFile(UINT id)
{
    CWinApp* app = AfxGetApp();
    CRecentFileList* list = app != nullptr ? app->m_pRecentFileList : nullptr;
    // Command ids run on from the first entry's id: the third entry has that id plus 2 and gives
    // index 2. An id outside the list or an empty slot is ignored.
    const int index = static_cast<int>(id) - ID_FILE_MRU_FILE1;
    if (list == nullptr || index < 0 || index >= list->GetSize() || (*list)[index].IsEmpty()) {
        return;
    }
    // Copied out because opening can reorder the list, after which the index may stand for another
    // entry.
    const std::wstring entry = static_cast<LPCTSTR>((*list)[index]);
    // This session's own URL, else the one kept protected from an earlier session.
    const auto known = m_recentUrls.find(entry);
    const std::wstring target =
        known != m_recentUrls.end() ? known->second : RecentUrls::Target(*app, entry);
    if (OpenFileOrURL(target, FALSE)) {
        return;
    }
    // Gone or no longer readable: the entry leaves the list, wherever the open moved it.
    TraceLine(0, L"Recent file dropped: \"%s\"", entry.c_str());
    RecentUrls::Forget(*app, entry);
    // Searched by text and without regard to case, since the index may be stale by now. The loop
    // ends at the first match, as Remove shifts the entries behind it.
    for (int i = 0; i < list->GetSize(); ++i) {
        if ((*list)[i].CompareNoCase(entry.c_str()) == 0) {
            list->Remove(i);
            break;
        }
    }
}

void CMainFrame::OnFileProperties()
{
    FilePropDlg dialog(this);
    WMTag tags;
    IPlaybackSource* source = m_playback.State().Source();
    // Without a source or readable tags no dialog appears.
    if (source == nullptr || !source->GetTags(&tags)) {
        return;
    }
    dialog.m_source = source;
    // The dialog gets a pointer to the local tags, which is valid only because DoModal returns
    // before they go out of scope.
    dialog.m_sourceTags = &tags;
    TraceLine(0, L"Properties: %s", source->IsStream() ? L"stream" : L"file");
    const INT_PTR result = dialog.DoModal();
    TraceLine(0, L"Properties closed %i", static_cast<int>(result));
    UpdatePosition();
}

void CMainFrame::OnSettings()
{
    Options dialog(this, this);
    dialog.Run();
    UpdatePosition();
}

void CMainFrame::OnHomePage() { OpenHomePage(LoadResText(IDS_HOMEPAGE_URL).c_str()); }

// Saves the settings, writes the debug information file and then shows its folder. A failure of
// the first two is reported and the rest still runs; without a folder there is nothing to show and
// the method ends.
void CMainFrame::OnOpenDebugFolder()
{
    CWaitCursor wait;
    std::wstring error = AppSettings().Save(nullptr, false);
    if (!error.empty()) {
        AppMessageBox(error.c_str());
        // The message box puts the normal cursor back, so the wait cursor is set again for the
        // steps that follow.
        wait.Restore();
    }
    error = WriteDebugInfoFile();
    if (!error.empty()) {
        AppMessageBox(error.c_str());
        wait.Restore();
    }
    const std::wstring folder = GetDebugInfoFolder(&error);
    if (!error.empty() || folder.empty()) {
        AppMessageBox(error.c_str());
        return;
    }
    error = ExploreFolder(folder.c_str());
    if (!error.empty()) {
        AppMessageBox(error.c_str());
    }
}

void CMainFrame::OnSystemMixer()
{
    // The Windows version is passed on to choose the volume control to start; an empty text means
    // that it started.
    const std::wstring error = StartVolumeControl(IsWindowsVistaOrLater() != FALSE);
    if (!error.empty()) {
        AppMessageBox(error.c_str());
    }
}

void CMainFrame::OnSoundSettings() { OpenSoundControlPanel(m_hWnd); }

void CMainFrame::OnOpenMainWindow() { TheTray().RestoreApp(); }

// ---- command states ----

void CMainFrame::OnUpdateGoToStart(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdToStart)); }

void CMainFrame::OnUpdateGoLeft(CCmdUI* cmdUI)
{
    cmdUI->Enable(CommandOffered(kCmdLeft));
    if (IsMenuItem(cmdUI)) {
        // The item names the step it moves by.
        const std::wstring step = StepEntryText(StepCombo(ControlPanel()), GetStepIndex());
        // SetText replaces the whole caption, shortcut included, so the shortcut is added again at
        // each update. This also picks up a changed step.
        cmdUI->SetText(WithShortcut(this, FormatResString(IDS_LEFT_BY, step.c_str()),
                                    ID_PLAY_GO_TOLEFT)
                           .c_str());
    }
}

void CMainFrame::OnUpdateGoLeftFrame(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdFrameLeft)); }

void CMainFrame::OnUpdateGoRightFrame(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdFrameRight)); }

void CMainFrame::OnUpdateGoRight(CCmdUI* cmdUI)
{
    cmdUI->Enable(CommandOffered(kCmdRight));
    if (IsMenuItem(cmdUI)) {
        const std::wstring step = StepEntryText(StepCombo(ControlPanel()), GetStepIndex());
        cmdUI->SetText(WithShortcut(this, FormatResString(IDS_RIGHT_BY, step.c_str()),
                                    ID_PLAY_GO_TORIGHT)
                           .c_str());
    }
}

void CMainFrame::OnUpdateGoToEnd(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdToEnd)); }

void CMainFrame::OnUpdateJumpToTime(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdSeekable)); }

// Needs a known duration but not a seekable source: a time can be noted even where the position
// cannot be moved.
void CMainFrame::OnUpdateAddJumpTime(CCmdUI* cmdUI) { cmdUI->Enable(m_duration > 0); }

void CMainFrame::OnUpdatePrevStep(CCmdUI* cmdUI)
{
    const int index = GetStepIndex();
    // The first step, or no current step at all, leaves nothing smaller; the item is disabled and
    // keeps its last caption.
    if (index <= 0) {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(TRUE);
    HWND combo = StepCombo(ControlPanel());
    const LRESULT selection = combo ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    // The combo's selection goes first, as OnPrevStep moves from there. Without a selection the
    // step index serves: index 3 names entry 2.
    const int before = selection == CB_ERR ? index - 1 : static_cast<int>(selection) - 1;
    cmdUI->SetText(WithShortcut(this,
                                FormatResString(IDS_USE_PREV_STEP,
                                                StepEntryText(combo, before).c_str()),
                                ID_PLAY_GO_STEP_LESS)
                       .c_str());
}

void CMainFrame::OnUpdateNextStep(CCmdUI* cmdUI)
{
    const int index = GetStepIndex();
    // Counted on the step list, which has no editor entry: with 7 steps, index 5 is still enabled
    // and names entry 6, while index 6 is disabled because 6 + 1 >= 7.
    if (index < 0 || index + 1 >= static_cast<int>(TheStepList().Steps().size())) {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(TRUE);
    HWND combo = StepCombo(ControlPanel());
    const LRESULT selection = combo ? ::SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    const int after = selection == CB_ERR ? index + 1 : static_cast<int>(selection) + 1;
    cmdUI->SetText(WithShortcut(this,
                                FormatResString(IDS_USE_NEXT_STEP,
                                                StepEntryText(combo, after).c_str()),
                                ID_PLAY_GO_STEP_MORE)
                       .c_str());
}

void CMainFrame::OnUpdateGoToBookmark(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdGoToBookmark)); }

void CMainFrame::OnUpdateSelectBookmarkForPosition(CCmdUI* cmdUI)
{
    const TypedValue& follow = AppSettings().Item(SETT_BMSelForPos);
    cmdUI->Enable(CommandOffered(kCmdSelectBookmark));
    // The same test as in OnSelectBookmarkForPosition, so the check mark agrees with what the next
    // click will switch. It is set even while the item is disabled.
    cmdUI->SetCheck(follow.IsPresent() && follow.GetInt(0) == 1 ? 1 : 0);
}

void CMainFrame::OnUpdateCopyBookmark(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdBookmarksSelected)); }

void CMainFrame::OnUpdateFileProperties(CCmdUI* cmdUI) { cmdUI->Enable(CommandOffered(kCmdOpen)); }

void CMainFrame::OnUpdateOpenMainWindow(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    // A menu draws its default item in bold. TRUE makes the 0 a position, so it is the menu's
    // first item that is marked, whatever its command id; a toolbar button has no menu to mark.
    if (cmdUI->m_pMenu != nullptr) {
        ::SetMenuDefaultItem(cmdUI->m_pMenu->GetSafeHmenu(), 0, TRUE);
    }
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }
