// The player's main toolbar: fixed in place, with the player's command tips.
#include "player/shell/frame/CQ_ToolBar.h"

#include "player/core/playback/CommandStates.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/frame/CQ_ToolTipContext.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

IMPLEMENT_DYNCREATE(CQ_ToolBar, CUTKToolBar)

BEGIN_MESSAGE_MAP(CQ_ToolBar, CUTKToolBar)
END_MESSAGE_MAP()

CQ_ToolBar::CQ_ToolBar()
{
    SetStyleBit22(FALSE);
    // A whole dock row of its own; no dock sides and no floating, so it cannot be moved.
    ModifyFlags(0x40, 0x1F);
    SetPending(kPendingRelayout);
    SetShowExpandButton(FALSE);
    SetCloseable(FALSE);
}

CQ_ToolBar::~CQ_ToolBar() = default;

INT_PTR CQ_ToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_nTracking == 2 && m_barPosition != utkBarPopup) {
        return -1;
    }
    if (m_nPopuped != -1 || m_pControls == nullptr) {
        return -1;
    }
    CUTKMouseManager* mouse = GetThreadMouseManager();
    if (mouse->IsMouseLocked() || mouse->IsTrackedLock(this)) {
        return -1;
    }
    CUTKCommandBars* bars = GetCommandBars();
    const CUTKCommandBarsOptions* options =
        bars != nullptr ? bars->GetCommandBarsOptions() : nullptr;
    if (options != nullptr && !options->bToolBarScreenTips) {
        return -1;
    }
    CUTKControl* control = m_pControls->HitTest(point);
    if (control == nullptr) {
        return -1;
    }
    if (m_barType == utkBarTypePopup && (control->GetFlags() & 0x40) == 0 &&
        (options == nullptr || !options->bShowPopupBarToolTips)) {
        return -1;
    }
    const INT_PTR own = control->OnToolHitTest(point, pTI);
    if (own != -1) {
        return (pTI != nullptr && pTI->hwnd == m_hWnd) ? own : -1;
    }

    const INT_PTR id = control->GetIconId();
    // Rebuilt at every hit test, so the tip follows the player's state; it already ends with
    // the command's shortcut.
    // The command bars make their toolbars by class name: nothing hands the bar the frame, so
    // it asks for the registered one (as the tip tests register their fake frame).
    control->SetTooltip(
        GetCommandTooltip(MainFrame(), static_cast<unsigned>(control->GetID())).c_str());
    if (pTI != nullptr) {
        pTI->uFlags |= TTF_ALWAYSTIP;
    }
    CString tip = control->GetTooltip();
    if (tip.IsEmpty()) {
        return -1;
    }
    if (bars != nullptr && options != nullptr && options->bToolBarAccelTips) {
        CString shortcut = control->GetShortcutText();
        if (shortcut.IsEmpty()) {
            shortcut = control->GetShortcutTextAuto();
        }
        if (shortcut.IsEmpty() && bars->GetShortcutManager() != nullptr) {
            bars->GetShortcutManager()->GetShortcut(control->GetID(), shortcut);
        }
        if (!shortcut.IsEmpty() && tip[0] != L'<') {
            tip += L" (" + shortcut + L")";
        }
    }
    if (pTI != nullptr) {
        CUTKToolTipContext::FillToolInfoEx(pTI, m_hWnd, control->GetRect(), id, tip, tip,
                                           control->GetDescription(), GetImageManager());
        if (pTI->cbSize == TTTOOLINFOW_V2_SIZE && pTI->lParam != 0) {
            reinterpret_cast<UTK_TOOLTIP_EXTRAINFO*>(pTI->lParam)->pControl = control;
        }
    }
    return id != 0 ? id : -1;
}

BOOL CQ_ToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (IsBarToolTipMessage(message)) {
        RelayBarToolTipMessage(GetToolTipContext(), this, message, wParam, lParam);
    }
    // The command bar's own relay to the toolkit filter is bypassed.
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
