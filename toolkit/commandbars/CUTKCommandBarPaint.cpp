// CUTKCommandBar: the bar window's message map, creation and destruction, painting through
// the paint manager, help hit tests and tooltips.
#include "toolkit/commandbars/CUTKCommandBar.h"

#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/window/CDC.h"
#include "platform/framework/window/CPaintDC.h"
#include "toolkit/commandbars/CUTKCommandBarAnimation.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

// Connects the bar's window messages to their handlers and holds those for lifetime, painting,
// help and tooltips. WM_PAINT goes to the animation object, while WM_PRINTCLIENT draws straight
// through DrawCommandBar, which fills the background and then lays gripper, separators, controls
// and customise marks over it. The help and tooltip tests both start from the control under a
// client point and turn it into an id. Context help mode changes the non-client hit test and the
// click that follows it, so those two handlers must stay in step.
BEGIN_MESSAGE_MAP(CUTKCommandBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMessage)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_NCMOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

int CUTKCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The customise drop target comes with the manager's customisation support.
    if (CUTKCommandBars* pCommandBars = GetCommandBars()) {
        // A managed bar uses the manager's tooltip context; a bar without a manager falls back to
        // the framework's tooltips, unless it is a popup.
        CUTKToolTipContext* pContext = pCommandBars->GetToolTipContext();
        if (pContext != m_pToolTipContext)
            m_pToolTipContext = pContext;
    } else if (!IsPopupBar()) {
        EnableToolTips(TRUE);
        m_bFrameworkToolTips = TRUE;
    }
    return 0;
}

void CUTKCommandBar::OnDestroy()
{
    // Tracking has to end while the window still exists, and the animation is told before the base
    // class finishes the destruction.
    if (m_nTracking != 0)
        SetTrackingMode(0, TRUE, FALSE);
    m_pAnimation->OnDestroyWindow();
    CWnd::OnDestroy();
}

void CUTKCommandBar::OnPaint()
{
    // Constructing the CPaintDC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    m_pAnimation->OnPaint(dc);
}

LRESULT CUTKCommandBar::OnPrintClientMessage(WPARAM wParam, LPARAM)
{
    HDC hdc = reinterpret_cast<HDC>(wParam);
    if (hdc == nullptr)
        return 1;
    CRect rcClient;
    GetClientRect(&rcClient);
    CDC dc;
    dc.Attach(hdc);
    DrawCommandBar(&dc, rcClient);
    // The device context belongs to the sender of the message. Left attached, it would be deleted
    // by the destructor of the CDC.
    dc.Detach();
    return 1;
}

// Claims the background as erased, which avoids flicker; DrawCommandBar fills it as part of the
// drawing.
BOOL CUTKCommandBar::OnEraseBkgnd(CDC*) { return TRUE; }

// Draws the bar back to front and puts the font and background mode of the device context back at
// the end. Only the controls are tested against rcClipBox; background, gripper and separators are
// drawn regardless. Without a paint manager nothing is drawn.
void CUTKCommandBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    CUTKPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager == nullptr)
        return;
    FillCommandBarEntry(pDC);
    if ((m_dwStyle & utkBarStyleGripper) != 0 || m_barPosition == utkBarFloating)
        pPaintManager->DrawCommandBarGripper(pDC, this, TRUE);

    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pFont = pPaintManager->GetCommandBarFont(this);
    HGDIOBJ hOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr
                           ? ::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle())
                           : nullptr;
    // Stays TRUE until one visible control has been passed, so a group that begins with the first
    // visible control gets no separator before it.
    BOOL first = TRUE;
    for (int i = 0; i < GetControlCount(); ++i) {
        CUTKControl* pControl = GetControl(i);
        // Controls sited on another parent are not this bar's to draw, even though they are in its
        // list.
        if (pControl->GetParentSite() != this || !pControl->IsVisible())
            continue;
        if (pControl->GetBeginGroup() && !first)
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        first = FALSE;
        CRect rcControl = pControl->GetRect();
        CRect rcTest;
        if (rcTest.IntersectRect(&rcControl, &rcClipBox))
            pControl->Draw(pDC);
    }
    if (IsCustomizeMode()) {
        CUTKCommandBars* pCommandBars = GetCommandBars();
        CUTKControl* pDrag = pCommandBars != nullptr ? pCommandBars->GetDragControl() : nullptr;
        if (pDrag != nullptr && pDrag->GetParentSite() == this &&
            pDrag->IsVisible()) {
            // Two nested one-pixel rectangles make a black frame two pixels thick around the
            // control being dragged.
            CRect rc = pDrag->GetRect();
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
            rc.DeflateRect(1, 1);
            pDC->Draw3dRect(&rc, RGB(0, 0, 0), RGB(0, 0, 0));
        }
        if (!m_rcMarker.IsRectEmpty())
            DrawDropIndicator(pDC, m_rcMarker);
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetBkMode(oldMode);
}

// Draws an I-beam, or one lying on its side when m_bMarkerVertical is set. PATINVERT combines the
// brush with the pixels by XOR, so the strips must not overlap or they would cancel out. For a 6
// by 20 marker the rows are 6 and 4 wide at each end, with a stem 2 wide and 16 high between them.
void CUTKCommandBar::DrawDropIndicator(CDC* pDC, CRect rc) const
{
    HBRUSH hBrush = ::CreateSolidBrush(GetColorManager()->GetColor(15));
    if (hBrush == nullptr)
        return;
    HDC hdc = pDC->GetSafeHdc();
    HGDIOBJ hOld = ::SelectObject(hdc, hBrush);
    const int w = rc.Width(), h = rc.Height();
    if (!m_bMarkerVertical) {
        ::PatBlt(hdc, rc.left, rc.top, w, 1, PATINVERT);
        ::PatBlt(hdc, rc.left + 1, rc.top + 1, w - 2, 1, PATINVERT);
        ::PatBlt(hdc, rc.left + 2, rc.top + 2, 2, h - 4, PATINVERT);
        ::PatBlt(hdc, rc.left, rc.bottom - 1, w, 1, PATINVERT);
        ::PatBlt(hdc, rc.left + 1, rc.bottom - 2, w - 2, 1, PATINVERT);
    } else {
        ::PatBlt(hdc, rc.left, rc.top, 1, h, PATINVERT);
        ::PatBlt(hdc, rc.left + 1, rc.top + 1, 1, h - 2, PATINVERT);
        ::PatBlt(hdc, rc.left + 2, rc.top + 2, w - 4, 2, PATINVERT);
        ::PatBlt(hdc, rc.right - 1, rc.top, 1, h, PATINVERT);
        ::PatBlt(hdc, rc.right - 2, rc.top + 1, 1, h - 2, PATINVERT);
    }
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hBrush);
}

BOOL CUTKCommandBar::IsContextHelpMode() const
{
    CFrameWnd* pFrame = GetFrameSite();
    return pFrame != nullptr && pFrame->m_bHelpMode;
}

// In help mode a popup control without a positive id answers HTMENU and the rest of the window
// HTCLIENT. HTMENU is a non-client code, so a click there arrives as WM_NCLBUTTONDOWN.
LRESULT CUTKCommandBar::OnNcHitTest(CPoint point)
{
    if (IsContextHelpMode()) {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        CUTKControl* pControl = m_pControls->HitTest(ptClient);
        if (pControl != nullptr && pControl->GetType() >= 2 && pControl->GetType() <= 4 &&
            pControl->GetID() <= 0)
            return HTMENU;
        return HTCLIENT;
    }
    return CWnd::OnNcHitTest(point);
}

void CUTKCommandBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // Turns the non-client click of help mode back into an ordinary client click. The point comes
    // in screen coordinates and has to be converted first.
    if (IsContextHelpMode()) {
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        OnLButtonDown(MK_LBUTTON, ptClient);
        return;
    }
    CWnd::OnNcLButtonDown(nHitTest, point);
}

// Takes a client point. Over a control the base is 0x10000, over the bare bar 0x50000 plus the
// window's own id, or 0 when it has none. The control's help id goes first, then the action's help
// id, the action's id and last the control's id: with no help ids and an action id of 57 the
// result is 0x10039.
LRESULT CUTKCommandBar::HelpHitTest(CPoint point) const
{
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl == nullptr) {
        const int id = m_hWnd != nullptr ? ::GetDlgCtrlID(m_hWnd) : 0;
        return id != 0 ? 0x50000 + id : 0;
    }
    CUTKControlAction* pAction = pControl->GetAction();
    int help;
    if (pControl->GetHelpId() > 0)
        help = pControl->GetHelpId();
    else if (pAction != nullptr && pAction->GetHelpId() > 0)
        help = pAction->GetHelpId();
    else if (pAction != nullptr)
        help = pAction->GetID();
    else
        help = pControl->GetID();
    return 0x10000 + help;
}

LRESULT CUTKCommandBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    // The casts to short keep the sign of coordinates left of or above the client area: 0xFFFB
    // becomes -5, not 65531.
    return HelpHitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
}

LRESULT CUTKCommandBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    return OnIdleUpdate(static_cast<BOOL>(wParam), lParam);
}

LRESULT CUTKCommandBar::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// Answers -1 when no tooltip is to be shown. The cheap checks of the bar's state, the mouse locks
// and the options come before the control is looked up.
INT_PTR CUTKCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_nTracking == 2 && m_barPosition != utkBarPopup)
        return -1;
    if (m_nPopuped != -1)
        return -1;
    CUTKMouseManager* pMouseManager = GetThreadMouseManager();
    if (pMouseManager->IsMouseLocked() || pMouseManager->IsTrackedLock(this))
        return -1;
    CUTKCommandBars* pCommandBars = GetCommandBars();
    const CUTKCommandBarsOptions* pOptions =
        pCommandBars != nullptr ? pCommandBars->GetCommandBarsOptions() : nullptr;
    if (pOptions != nullptr && !pOptions->bToolBarScreenTips)
        return -1;
    CUTKControl* pControl = m_pControls->HitTest(point);
    if (pControl == nullptr)
        return -1;
    if (m_barType == utkBarTypePopup && (pControl->GetFlags() & 0x40) == 0 &&
        (pOptions == nullptr || !pOptions->bShowPopupBarToolTips))
        return -1;
    // The control's own answer counts only if it also filled pTI for this window; otherwise the
    // general tip below is built.
    const INT_PTR own = pControl->OnToolHitTest(point, pTI);
    if (own != -1 && pTI != nullptr && pTI->hwnd == m_hWnd)
        return own;

    const INT_PTR id = pControl->GetIconId();
    CString tip = pControl->GetTooltip();
    if (tip.IsEmpty())
        return -1;
    // The control's own shortcut text comes first, then its automatic one, then the shortcut
    // manager's for its id. "Save" with "Ctrl+S" becomes "Save (Ctrl+S)"; a tip starting with '<'
    // is left as it is. pOptions being set implies a manager, so pCommandBars can be used here
    // without a test.
    if (pOptions != nullptr && pOptions->bToolBarAccelTips) {
        CString shortcut = pControl->GetShortcutText();
        if (shortcut.IsEmpty())
            shortcut = pControl->GetShortcutTextAuto();
        if (shortcut.IsEmpty() && pCommandBars->GetShortcutManager() != nullptr)
            pCommandBars->GetShortcutManager()->GetShortcut(pControl->GetID(), shortcut);
        if (!shortcut.IsEmpty() && tip[0] != L'<')
            tip += L" (" + shortcut + L")";
    }
    if (pTI != nullptr)
        CUTKToolTipContext::FillToolInfoEx(pTI, m_hWnd, pControl->GetRect(), id, tip, tip,
                                           pControl->GetDescription(), GetImageManager());
    return id != 0 ? id : -1;
}
