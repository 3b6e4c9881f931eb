// The toolbar: construction, window creation (child when docked, owned popup when floating),
// visibility, layouts docked and floating with the caption's hide and expand buttons, and the
// frame's WM_SIZEPARENT answered by the bar itself.
#include "toolkit/commandbars/CUTKToolBar.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/window/CClientDC.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDockContext.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

// Runs a toolbar through its life: its window, its visibility, its layout docked or floating, and
// the restoring of its controls. Changes go through OnRecalcLayout, which asks the site for a new
// layout when docked and sizes the window itself when floating. CalcDockingLayout and
// CalcDynamicLayout place the ordinary controls first and then the hide and expand buttons, which
// they keep out of the flow by utkHideGeneric. The expand button opens a popup with copies of the
// controls that did not fit, and its add-or-remove list works on the bar's own controls and on the
// snapshot made by LoadToolBar.
IMPLEMENT_SERIAL(CUTKToolBar, CUTKCommandBar, kUtkControlSchema)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKToolBar, CControlButtonHide, CUTKControlButton)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKToolBar, CControlButtonExpand, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKToolBar, CControlButtonCustomize, CUTKControlButton)

namespace {

constexpr wchar_t kToolBarClass[] = L"UTKToolBar";
constexpr DWORD kStyleFloating = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE;
constexpr DWORD kStyleDocked = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE;

} // namespace

// ---- the caption band's hide button ----

CUTKToolBar::CControlButtonHide::CControlButtonHide()
{
    // EnsureSpecialControl and CalcDockingLayout find the button again by this id together with
    // its class.
    m_id = kHideButtonId;
    m_flags |= 0x1A;
    m_temporary = TRUE;
}

void CUTKToolBar::CControlButtonHide::OnExecute()
{
    if (IUTKControlSite* bar = GetParentSite()) {
        bar->SetVisible(FALSE);
    }
}

CSize CUTKToolBar::CControlButtonHide::GetSize(CDC* pDC)
{
    CUTKPaintManager* paint = GetPaintManager();
    // The FALSE asks the paint manager only for the size; Draw makes the same call with TRUE. Both
    // must pass the same kind, or the space reserved would not fit the picture.
    return paint != nullptr
               ? paint->DrawSpecialControl(pDC, 2, this, GetControlBar(), FALSE, nullptr)
               : CSize(16, 16);
}

void CUTKToolBar::CControlButtonHide::Draw(CDC* pDC)
{
    if (CUTKPaintManager* paint = GetPaintManager()) {
        paint->DrawSpecialControl(pDC, 2, this, GetControlBar(), TRUE, nullptr);
    }
}

// ---- the chevron ----

CUTKToolBar::CControlButtonExpand::CControlButtonExpand()
{
    m_id = kExpandButtonId;
    m_controlType = utkControlButtonPopup;
    m_flags |= 0x1C;
    m_temporary = TRUE;
}

void CUTKToolBar::CControlButtonExpand::SetRect(CRect rcControl)
{
    CUTKControlPopup::SetRect(rcControl);
    // The flag is refreshed here because the layouts call SetRect after they have placed the other
    // controls, when it is known whether some of them did not fit.
    m_bHiddenControls = FALSE;
    if (CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite())) {
        m_bHiddenControls = bar->IsControlsHidden();
    }
}

BOOL CUTKToolBar::CControlButtonExpand::SetPopuped(BOOL popuped)
{
    auto* bar = DYNAMIC_DOWNCAST(CUTKToolBar, CUTKCommandBar::FromSite(GetParentSite()));
    if (bar == nullptr) {
        return FALSE;
    }
    if (popuped) {
        // The popup is built anew at each opening, so it shows the controls that are hidden now.
        // OpenExpandPopup clears the old one first, and a null m_commandBar afterwards means that
        // none could be made.
        bar->OpenExpandPopup(this);
        if (m_commandBar == nullptr) {
            return FALSE;
        }
        // Set before Popup is called, so that the button already counts as open while the popup
        // comes up, and taken back when Popup fails.
        m_popuped = TRUE;
        const BOOL keyboard = m_selected == utkSelectedKeyboard || m_selected == utkSelectedKeyboardAlt;
        if (!m_commandBar->Popup(this, keyboard)) {
            m_popuped = FALSE;
            return FALSE;
        }
    } else {
        if (m_commandBar != nullptr) {
            m_commandBar->SetTrackingMode(FALSE, TRUE, FALSE);
        }
        m_popuped = FALSE;
    }
    RedrawParent(FALSE);
    return TRUE;
}

CSize CUTKToolBar::CControlButtonExpand::GetSize(CDC* pDC)
{
    IUTKControlSite* bar = GetParentSite();
    CUTKPaintManager* paint = GetPaintManager();
    if (paint == nullptr || bar == nullptr) {
        return CSize(11, 11);
    }
    // The same choice is made in Draw, so the measured and the drawn button agree: kind 3 on a
    // floating bar, kind 0 anywhere else.
    const int kind = bar->GetPosition() == utkBarFloating ? 3 : 0;
    // The themes read the hidden-controls flag through the pointer.
    return paint->DrawSpecialControl(pDC, kind, this, bar->GetPaintedBar(), FALSE,
                                     &m_bHiddenControls);
}

void CUTKToolBar::CControlButtonExpand::Draw(CDC* pDC)
{
    IUTKControlSite* bar = GetParentSite();
    CUTKPaintManager* paint = GetPaintManager();
    if (paint != nullptr && bar != nullptr) {
        const int kind = bar->GetPosition() == utkBarFloating ? 3 : 0;
        paint->DrawSpecialControl(pDC, kind, this, bar->GetPaintedBar(), TRUE, &m_bHiddenControls);
    }
}

// ---- an entry of the add-or-remove list ----

void CUTKToolBar::CControlButtonCustomize::OnExecute()
{
    if (m_pToolBar == nullptr) {
        return;
    }
    if (CUTKCommandBarsOptions* options = m_pToolBar->GetCommandBarsOptions()) {
        options->bDirty = TRUE;
    }
    // An entry without a target is the reset entry that BuildCustomizePopup adds last. The popups
    // are closed first because Reset puts up a message box.
    if (m_pTarget == nullptr) {
        if (CUTKCommandBars* bars = m_pToolBar->GetCommandBars()) {
            bars->ClosePopups();
        }
        m_pToolBar->Reset(TRUE);
        return;
    }
    // The exclusive-or flips only the customize bit and keeps the other reasons for hiding. The
    // check mark is its opposite: bit set means hidden and unchecked.
    const DWORD hide = m_pTarget->GetHideFlags() ^ utkHideCustomize;
    m_pTarget->SetHideFlags(hide);
    SetChecked((hide & utkHideCustomize) == 0);
    // The toolbar is laid out with the changed flag before the popups are redrawn.
    m_pToolBar->OnRecalcLayout();
    if (CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite())) {
        bar->RedrawChain();
    }
}

// ---- the toolbar ----

BEGIN_MESSAGE_MAP(CUTKToolBar, CUTKCommandBar)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClkMessage)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMessage)
    ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMessage)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivateMessage)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMessage)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_MESSAGE(WM_NCACTIVATE, OnNcActivateMessage)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
END_MESSAGE_MAP()

CUTKToolBar::CUTKToolBar()
{
    m_bCloseable = TRUE;
    m_dwFlags = 0x3F;
    // The bar owns its dock context and deletes it in the destructor. Create and OpenExpandPopup
    // still test it for null.
    m_pDockContext = new CUTKDockContext(this);
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK to the bar, and its handler in the
    // message map would not run.
    RegisterWndClass(AfxGetInstanceHandle(), kToolBarClass, CS_DBLCLKS);
}

CUTKToolBar::~CUTKToolBar()
{
    delete m_pDockContext;
}

// Makes the window at the first call; later calls turn the existing window from child to popup or
// back. The style is checked first, so a call for the state the bar is already in changes at most
// its owner.
BOOL CUTKToolBar::Create(CWnd* pParentWnd, BOOL bFloat)
{
    if (m_hWnd == nullptr) {
        DWORD exStyle = 0;
        if (CUTKCommandBars* bars = GetCommandBars(); bars != nullptr && bars->IsLayoutRTL()) {
            exStyle |= WS_EX_LAYOUTRTL;
        }
        const CPoint at = m_pDockContext != nullptr ? m_pDockContext->m_ptMRUFloatPos : CPoint(0, 0);
        // A last floating position of (0, 0) counts as not set, and the bar starts at (100, 100).
        // The size is zero until a layout sets it.
        const CPoint pos = (at.x == 0 && at.y == 0) ? CPoint(100, 100) : at;
        const CRect rc(pos, CSize(0, 0));
        if (!CreateEx(exStyle, kToolBarClass, m_strTitle, bFloat ? kStyleFloating : kStyleDocked,
                      rc, pParentWnd, 0)) {
            return FALSE;
        }
        ShowWindow(SW_SHOWNA);
    }
    if (bFloat) {
        // To float, the window is first detached from its parent and then given the popup style,
        // the order that SetParent asks for with a null parent. For a window without WS_CHILD,
        // GWLP_HWNDPARENT sets the owner, which keeps the bar above its frame.
        if (GetStyle() & WS_CHILD) {
            ::SetParent(m_hWnd, nullptr);
            ModifyStyle(WS_CHILD, WS_POPUP | MFS_SYNCACTIVE);
        }
        if (pParentWnd != nullptr) {
            ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT,
                                reinterpret_cast<LONG_PTR>(pParentWnd->GetSafeHwnd()));
        }
    } else if (GetStyle() & WS_POPUP) {
        // Docking goes the other way round: the window must have WS_CHILD before SetParent gives
        // it a parent.
        ModifyStyle(WS_POPUP, WS_CHILD);
        if (pParentWnd != nullptr) {
            ::SetParent(m_hWnd, pParentWnd->GetSafeHwnd());
        }
    }
    return TRUE;
}

BOOL CUTKToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // The id is kept because Reset loads the same resource again when there is no snapshot.
    m_nBarID = nIDResource;
    if (!LoadToolBarResource(nIDResource, bLoadIcons)) {
        return FALSE;
    }
    if (m_pControls != nullptr) {
        // The snapshot is taken right after loading, before the user can change anything; Reset
        // and BuildCustomizePopup compare with it or copy from it.
        m_pControls->CreateOriginalControls();
    }
    return TRUE;
}

BOOL CUTKToolBar::IsVisible() const
{
    return m_bVisible;
}

void CUTKToolBar::SetVisible(BOOL bVisible)
{
    // Brought to exactly TRUE or FALSE, since the comparison below would take two different
    // non-zero values for a change.
    bVisible = bVisible ? TRUE : FALSE;
    if (m_bVisible == bVisible) {
        return;
    }
    if (!bVisible) {
        // Ends tracking while the bar is still visible, so that no popup stays open on a hidden
        // bar.
        SetTrackingMode(FALSE, TRUE, FALSE);
    }
    m_bVisible = bVisible;
    if (m_hWnd != nullptr) {
        ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
    }
    // OnRecalcLayout returns at once for an invisible bar, so m_bVisible has to be set before it.
    // For the same reason a bar being hidden calls RelayoutSite directly, to give its space back
    // to the site.
    if (bVisible) {
        OnRecalcLayout();
    } else if (IsDocked()) {
        RelayoutSite();
    }
    CUTKCommandBars* bars = GetCommandBars();
    if (bars == nullptr) {
        return;
    }
    // The site is told after the flag, the window and the layout have changed, so its handler sees
    // the new state.
    if (CWnd* site = bars->GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        site->SendMessage(UTK_WM_BARVISIBLECHANGED, reinterpret_cast<WPARAM>(this), bVisible);
    }
    if (CUTKCommandBarsOptions* options = bars->GetCommandBarsOptions()) {
        options->bDirty = TRUE;
    }
    // This has to stay the last step, because the bar may no longer exist when Remove returns.
    if (!bVisible && m_bTearOff) {
        bars->Remove(this);  // the manager destroys a torn-off bar once it is hidden
    }
}

void CUTKToolBar::SetTemporaryHidden(BOOL bHide)
{
    bHide = bHide ? TRUE : FALSE;
    if (m_bTemporaryHidden == bHide) {
        return;
    }
    m_bTemporaryHidden = bHide;
    if (bHide) {
        // Remembers the user's choice, so that a bar already hidden stays hidden when the
        // temporary state ends. SetVisible is bypassed on purpose of this state: the site gets no
        // message, the options are not marked dirty and a torn-off bar is not removed.
        m_bVisibleBeforeHide = m_bVisible;
        if (m_bVisible) {
            m_bVisible = FALSE;
            if (m_hWnd != nullptr) {
                ShowWindow(SW_HIDE);
            }
        }
    } else if (m_bVisibleBeforeHide) {
        m_bVisible = TRUE;
        if (m_hWnd != nullptr) {
            ShowWindow(SW_SHOWNA);
        }
        if (m_barType != utkBarTypeMenuBar) {
            RelayoutSite();
        }
    }
}

BOOL CUTKToolBar::SetPosition(int position)
{
    CUTKCommandBars* bars = GetCommandBars();
    if (bars == nullptr) {
        return FALSE;
    }
    // The four docked positions are tested as one range from utkBarTop to utkBarRight. Any
    // position other than these and utkBarFloating is refused with FALSE.
    if (position >= utkBarTop && position <= utkBarRight)
        return bars->DockCommandBar(this, position);
    if (position == utkBarFloating)
        return bars->FloatCommandBar(this);
    return FALSE;
}

void CUTKToolBar::RelayoutSite()
{
    if (CUTKCommandBars* bars = GetCommandBars()) {
        bars->RecalcFrameLayout();
        return;
    }
    CWnd* site = GetSite();
    if (site == nullptr || site->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect client;
    site->GetClientRect(&client);
    // Without a manager the site is sent a WM_SIZE with the client size it already has, which
    // makes it arrange its children again without being resized.
    site->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CUTKToolBar::OnRecalcLayout()
{
    // The flag stops recursion: laying out the site or resizing the window can lead back here
    // before the first call has finished.
    if (m_hWnd == nullptr || !IsVisible() || m_bInRecalcLayout) {
        return;
    }
    m_bInRecalcLayout = TRUE;
    if (IsDocked()) {
        RelayoutSite();
    } else if (IsFloating()) {
        // The length of -1 with LM_MRUWIDTH asks for the width last used. LM_COMMIT makes the
        // layout final, and the window then takes the size that comes back.
        const CSize size = CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    Redraw();
    m_bInRecalcLayout = FALSE;
}

CRect CUTKToolBar::GetBorders()
{
    // A floating bar has the same border on all four sides; its caption is added by
    // CalcDynamicLayout and not here.
    if (IsFloating()) {
        return CRect(kFloatingBorder, kFloatingBorder, kFloatingBorder, kFloatingBorder);
    }
    CUTKPaintManager* paint = GetPaintManager();
    CRect borders = paint != nullptr ? paint->GetCommandBarBorders(this) : CRect(2, 2, 2, 2);
    if (GetStyleBit22() && paint != nullptr) {
        // A null window gives a DC for the whole screen, so the bar can be measured before its
        // window exists.
        CClientDC dc(m_hWnd != nullptr ? this : nullptr);
        const CSize gripper = paint->DrawCommandBarGripper(&dc, this, FALSE);
        // Both extents are added, so the gripper's answer decides whether the room is taken at the
        // left or at the top.
        borders.left += gripper.cx;
        borders.top += gripper.cy;
    }
    return borders;
}

CUTKControl* CUTKToolBar::EnsureSpecialControl(CRuntimeClass* pClass, int nID)
{
    if (m_pControls == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        // The id alone is not enough, as another control could carry it; the class must match too.
        // Reusing the control keeps repeated layouts from adding a new button each time.
        if (control != nullptr && control->GetID() == nID && control->IsKindOf(pClass)) {
            return control;
        }
    }
    auto* control = static_cast<CUTKControl*>(pClass->CreateObject());
    if (control == nullptr) {
        return nullptr;
    }
    return m_pControls->AddControl(control, nID, L"", -1, TRUE);
}

void CUTKToolBar::CalcCaptionButtons(int width, int captionHeight, BOOL bHideButton,
                                     BOOL bExpandButton, CRect& rcHide, CRect& rcExpand)
{
    // Both rectangles start empty, and a button that gets no place stays so; CalcDynamicLayout
    // tests for that.
    rcHide.SetRectEmpty();
    rcExpand.SetRectEmpty();
    int right = width - kFloatingBorder;
    if (bHideButton) {
        rcHide.SetRect(width - kFloatingBorder - captionHeight, kFloatingBorder,
                       width - kFloatingBorder, captionHeight + kFloatingBorder);
        right = rcHide.left;
    }
    // The buttons are squares lined up from the right. With width 100, caption height 14 and a
    // border of 3, the hide button spans 83 to 97 and the expand button 69 to 83. Without a hide
    // button the expand button moves to 83 to 97. It is left out when its left edge would not be
    // above 0.
    if (bExpandButton && right - captionHeight > 0) {
        rcExpand.SetRect(right - captionHeight, kFloatingBorder, right,
                         captionHeight + kFloatingBorder);
    }
}

int CUTKToolBar::FloatingBorderHitTest(CPoint pt, int width, int height)
{
    if (pt.x < 0 || pt.y < 0 || pt.x >= width || pt.y >= height) {
        return HTNOWHERE;
    }
    // Top and bottom are tested before the sides, so the corners belong to them. With a border of
    // 3 in a bar of 100 by 50, point (1, 1) gives HTTOP, (1, 20) HTLEFT and (97, 20) HTRIGHT. The
    // inside gives HTNOWHERE.
    if (pt.y < kFloatingBorder) {
        return HTTOP;
    }
    if (pt.y >= height - kFloatingBorder) {
        return HTBOTTOM;
    }
    if (pt.x < kFloatingBorder) {
        return HTLEFT;
    }
    if (pt.x >= width - kFloatingBorder) {
        return HTRIGHT;
    }
    return HTNOWHERE;
}

CSize CUTKToolBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    if (m_pControls == nullptr) {
        return CSize(0, 0);
    }
    CUTKPaintManager* paint = GetPaintManager();
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* font = paint != nullptr ? paint->GetCommandBarFont(this) : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;

    const CSize caption = paint != nullptr ? paint->DrawCommandBarGripper(&dc, this, FALSE)
                                           : CSize(0, 14);
    CRect borders = GetBorders();
    // The caption's height and one more pixel are added on top, so the controls start below the
    // caption that holds the two buttons.
    borders.top += caption.cy + 1;

    CUTKControl* hide = nullptr;
    CUTKControl* expand = nullptr;
    if (m_bCloseable) {
        hide = EnsureSpecialControl(RUNTIME_CLASS(CControlButtonHide), kHideButtonId);
    }
    if (m_bShowExpandButton && GetCommandBars() != nullptr) {
        expand = EnsureSpecialControl(RUNTIME_CLASS(CControlButtonExpand), kExpandButtonId);
    }
    // The two buttons are hidden during the layout, or it would place them in the row with the
    // ordinary controls. They are shown again once their rectangles in the caption are known.
    if (hide != nullptr) {
        hide->SetHideFlags(hide->GetHideFlags() | utkHideGeneric);
    }
    if (expand != nullptr) {
        expand->SetHideFlags(expand->GetHideFlags() | utkHideGeneric);
    }

    CSize size;
    if (m_barType == utkBarTypePopup) {
        // Brought up to date before the popup is measured, since the shortcut texts take part in
        // its width.
        UpdateShortcuts();
        size = m_pControls->CalcPopupLayout(&dc, nLength, 0, borders);
    } else {
        // A copy goes to the layout, so the test for LM_COMMIT further down still sees the mode
        // that the caller gave.
        DWORD mode = dwMode;
        size = m_pControls->CalcToolBarLayout(&dc, nLength, mode, borders);
    }

    const BOOL always = [&] {
        CUTKCommandBarsOptions* options = GetCommandBarsOptions();
        // Without options the expand button is treated as always shown; CalcDockingLayout treats
        // the same case the other way.
        return options == nullptr || options->bShowExpandButtonAlways;
    }();
    CRect rcHide;
    CRect rcExpand;
    // The buttons are placed last because they hang on the right edge, and the width is known only
    // after the layout.
    CalcCaptionButtons(size.cx, caption.cy, hide != nullptr, expand != nullptr && always, rcHide,
                       rcExpand);
    if (hide != nullptr) {
        hide->SetHideFlags(hide->GetHideFlags() & ~utkHideGeneric);
        hide->SetRect(rcHide);
    }
    // An empty rectangle means no room or not wanted; the button then keeps utkHideGeneric and
    // stays out of sight.
    if (expand != nullptr && !rcExpand.IsRectEmpty()) {
        expand->SetHideFlags(expand->GetHideFlags() & ~utkHideGeneric);
        expand->SetRect(rcExpand);
    }
    if (oldFont != nullptr) {
        // The old font goes back before the DC is released at the end of the method, so the bar's
        // font is not left selected in it.
        dc.SelectObject(oldFont);
    }
    if (dwMode & LM_COMMIT) {
        // Only a committed layout settles a pending relayout; a call that merely measures must
        // leave the request standing.
        ClearPending(kPendingRelayout);
        Redraw();
    }
    return size;
}

CSize CUTKToolBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    if (m_pControls == nullptr) {
        return CSize(0, 0);
    }
    CUTKPaintManager* paint = GetPaintManager();
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* font = paint != nullptr ? paint->GetCommandBarFont(this) : nullptr;
    CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;

    // The hide button belongs to the floating caption only.
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        if (control != nullptr && control->GetID() == kHideButtonId &&
            control->IsKindOf(RUNTIME_CLASS(CControlButtonHide))) {
            control->SetHideFlags(control->GetHideFlags() | utkHideGeneric);
        }
    }
    CUTKControl* expand = nullptr;
    if (m_bShowExpandButton) {
        expand = EnsureSpecialControl(RUNTIME_CLASS(CControlButtonExpand), kExpandButtonId);
        if (expand != nullptr) {
            // Hidden first and shown again only in the reserve branch, so a bar that fits whole
            // does not keep an old expand button.
            expand->SetHideFlags(expand->GetHideFlags() | utkHideGeneric);
        }
    }
    const BOOL horizontal = (dwMode & LM_HORZDOCK) != 0;
    const CRect borders = GetBorders();
    auto layout = [&](int length, CRect rcBorders) {
        DWORD mode = dwMode;
        return m_pControls->CalcToolBarLayout(&dc, length, mode, rcBorders);
    };

    CSize size;
    BOOL reserve = FALSE;
    CUTKCommandBarsOptions* options = GetCommandBarsOptions();
    if (expand == nullptr) {
        size = layout(nLength, borders);
    } else if (options == nullptr || !options->bShowExpandButtonAlways) {
        if ((dwMode & LM_COMMIT) == 0) {
            // While only measuring, the bar asks for at least its narrowest layout plus room for
            // the expand button. If the layout for length 1 is 40 wide and the reserve is 12, the
            // result is at least 52. With a single visible control there is nothing to move away,
            // so no room is added.
            size = layout(nLength, borders);
            const CSize least = layout(1, borders);
            if (m_pControls->GetVisibleCount() > 1) {
                if (horizontal) {
                    size.cx = std::max<int>(size.cx, least.cx + kExpandReserve);
                } else {
                    size.cy = std::max<int>(size.cy, least.cy + kExpandReserve);
                }
            }
        } else {
            // When committing, the first layout shows whether some controls do not fit. Only then
            // is a second one made with room for the button.
            size = layout(nLength, borders);
            reserve = IsControlsHidden();
        }
    } else {
        reserve = TRUE;
    }
    if (reserve) {
        // The room is taken from the far border, right when horizontal and bottom when vertical,
        // so the controls wrap earlier. reserve is set only where expand is not null, which the
        // use of expand below relies on.
        CRect enlarged = borders;
        if (horizontal) {
            enlarged.right += kExpandReserve;
        } else {
            enlarged.bottom += kExpandReserve;
        }
        size = layout(nLength, enlarged);
        const CSize button = paint != nullptr
                                 ? paint->DrawSpecialControl(&dc, 0, expand, this, FALSE, nullptr)
                                 : CSize(kExpandReserve, kExpandReserve);
        CRect rc;
        // The button fills the strip that was kept free, inside the normal borders. A horizontal
        // size of 200 by 26 with borders of 2 and a reserve of 12 puts it at 186 to 198 across and
        // 2 to 24 down.
        if (horizontal) {
            rc.SetRect(size.cx - borders.right - kExpandReserve, borders.top,
                       size.cx - borders.right, size.cy - borders.bottom);
        } else {
            rc.SetRect(borders.left, size.cy - borders.bottom - kExpandReserve,
                       size.cx - borders.right, size.cy - borders.bottom);
        }
        (void)button;
        expand->SetHideFlags(expand->GetHideFlags() & ~utkHideGeneric);
        expand->SetRect(rc);
    }
    if (oldFont != nullptr) {
        dc.SelectObject(oldFont);
    }
    if (dwMode & LM_COMMIT) {
        ClearPending(kPendingRelayout);
        Redraw();
    }
    return size;
}

void CUTKToolBar::OpenExpandPopup(CControlButtonExpand* pButton)
{
    // The old popup is let go first, so every early return leaves the button without one, and
    // SetPopuped takes that as failure.
    pButton->SetCommandBar(nullptr);
    CUTKRef<CUTKPopupBar> popup;
    if (CFrameWnd* frame = GetFrameSite()) {
        CreateBarNotify request{};
        request.bPopupBar = 1;
        // The frame may supply a popup of its own class. When it answers 0, or the object is no
        // CUTKPopupBar, the library's own popup is made below.
        if (frame->SendMessage(UTK_WM_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&request)) != 0) {
            popup.Attach(DYNAMIC_DOWNCAST(CUTKPopupBar, request.pCommandBar));
        }
    }
    if (popup == nullptr) {
        popup.Attach(CUTKPopupToolBar::CreatePopupToolBar(GetCommandBars()));
    }
    if (popup == nullptr) {
        return;
    }
    popup->SetCustomizable(FALSE);
    CUTKCommandBars* bars = GetCommandBars();
    // Fill the popup with the controls that did not fit, as copies.
    int added = 0;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        // The flags must equal utkHideWrap exactly. A control that is also hidden for another
        // reason, such as by the user, must not come back in this popup.
        if (control == nullptr || control->GetHideFlags() != utkHideWrap) {
            continue;
        }
        if (CUTKControl* copy = popup->GetControls()->AddClone(control, -1, TRUE)) {
            // The copy is meant to be seen here, so it must not keep the wrap flag of its source.
            copy->SetHideFlags(0);
            // A group line is drawn only when a control stands before it, so the popup does not
            // open with a separator.
            copy->SetBeginGroup(added > 0 && control->GetBeginGroup());
            ++added;
        }
    }
    if (bars != nullptr && m_pDockContext != nullptr &&
        (bars->GetCommandBarsOptions() == nullptr ||
         bars->GetCommandBarsOptions()->bShowExpandButtonAlways || bars->IsCustomizeAvail())) {
        // The add-or-remove list is placed after the copies. Its manual update flag keeps the
        // command update from disabling it, as no command stands behind it.
        if (CUTKControl* list = popup->GetControls()->Add(utkControlPopup, kCustomizePopupId,
                                                          L"", -1, TRUE)) {
            list->SetFlags(list->GetFlags() | utkFlagManualUpdate);
            list->SetBeginGroup(added > 0);
            if (auto* listPopup = DYNAMIC_DOWNCAST(CUTKControlPopup, list);
                listPopup != nullptr && listPopup->m_commandBar != nullptr) {
                BuildCustomizePopup(CUTKCommandBar::FromSite(listPopup->GetCommandBarSite()));
            }
        }
    }
    pButton->SetCommandBar(popup);  // the button holds the one reference it needs
}

void CUTKToolBar::BuildCustomizePopup(CUTKCommandBar* pPopup)
{
    if (pPopup == nullptr || GetCommandBars() == nullptr || m_pControls == nullptr) {
        return;
    }
    // Controls the user hid come back as entries; controls of the snapshot missing from the
    // bar are inserted hidden so that they can be shown again.
    CUTKControls* original = m_pControls->GetOriginalControls();
    // Each missing control is compared by type and id. Its copy goes in at its place in the
    // snapshot, or at the end when the bar has fewer controls: index 7 in a bar of 5 becomes 5.
    for (int i = 0; original != nullptr && i < original->GetCount(); ++i) {
        CUTKControl* source = original->GetAt(i);
        if (source == nullptr || source->IsTemporary()) {
            continue;
        }
        if (m_pControls->FindControl(source->GetType(), source->GetID(), FALSE, FALSE) == nullptr) {
            if (CUTKControl* copy = m_pControls->AddClone(source, std::min(i, m_pControls->GetCount()), TRUE)) {
                copy->SetHideFlags(copy->GetHideFlags() | utkHideCustomize);
            }
        }
    }
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        if (control == nullptr || control->GetID() == kHideButtonId ||
            control->GetID() == kExpandButtonId) {
            continue;
        }
        // Called before the filters below, so it also sees controls that get no entry in the list.
        OnAddCustomizeItem(control);
        if ((control->GetHideFlags() & (utkHideGeneric | 0x40 | utkHideRibbon)) != 0 ||
            !control->IsCustomizeMovable()) {
            continue;
        }
        auto* entry = new CControlButtonCustomize;
        // The entry points at the bar's control and at the bar; its OnExecute uses both to flip
        // the control's visibility and lay the bar out again.
        entry->m_pTarget = control;
        entry->m_pToolBar = this;
        if (pPopup->GetControls()->AddControl(entry, control->GetID(), L"", -1, TRUE) == nullptr) {
            continue;
        }
        // A button that shows only its icon is named by its tooltip.
        const CString caption = control->GetCaption();
        entry->SetCaption(caption.IsEmpty() ? control->GetTooltip() : caption);
        // The entry stands for the bar's control, not for its command: the command's update
        // must neither disable it nor clear its check.
        entry->SetFlags(entry->GetFlags() | utkFlagManualUpdate);
        if (control->GetType() >= utkControlButton && control->GetType() <= utkControlSplitButtonPopup) {
            entry->SetIconId(control->GetIconId());
        }
        entry->SetShortcutText(control->GetShortcutText());
        const BOOL found = original != nullptr &&
                           original->FindControl(control->GetType(), control->GetID(), FALSE, FALSE) != nullptr;
        // A control that is not in the snapshot cannot be brought back from it, so its entry is
        // shown but disabled.
        entry->SetEnabled(found);
        entry->SetChecked((control->GetHideFlags() & utkHideCustomize) == 0);
    }
    // Reset is offered only for a built-in bar that has a snapshot and is not torn off. The entry
    // keeps a null m_pTarget, by which OnExecute knows it.
    if (original != nullptr && m_bBuiltIn && !m_bTearOff) {
        auto* reset = new CControlButtonCustomize;
        reset->m_pToolBar = this;
        if (pPopup->GetControls()->AddControl(reset, kResetId, L"", -1, TRUE) != nullptr) {
            reset->SetFlags(reset->GetFlags() | utkFlagManualUpdate);
            reset->SetBeginGroup(TRUE);
        }
    }
}

void CUTKToolBar::Reset(BOOL bShowWarningMessage)
{
    // Only a built-in, customizable bar with a resource id can be restored; for any other the call
    // does nothing, and no question is asked.
    if (!m_bBuiltIn || m_nBarID == 0 || !IsCustomizable() || m_pControls == nullptr) {
        return;
    }
    if (bShowWarningMessage) {
        CString question;
        CString format;
        format.LoadString(kResetQuestionId);
        question.Format(format, static_cast<LPCWSTR>(m_strTitle));
        CWnd* owner = GetFrameSite();
        if (::MessageBoxW(owner != nullptr ? owner->GetSafeHwnd() : nullptr, question, m_strTitle,
                          MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
            return;
        }
    }
    if (CUTKControls* original = m_pControls->GetOriginalControls()) {
        // RemoveAll must not take the snapshot with it.
        const auto originalHold = UTKHoldRef(original);
        m_pControls->RemoveAll();
        for (int i = 0; i < original->GetCount(); ++i) {
            CUTKControl* source = original->GetAt(i);
            // Temporary controls are not restored from the snapshot. The hide and expand buttons
            // are added again by EnsureSpecialControl when a layout needs them.
            if (source != nullptr && !source->IsTemporary()) {
                m_pControls->AddClone(source, -1, TRUE);
            }
        }
    } else {
        (void)LoadToolBarResource(m_nBarID, FALSE);
    }
    if (CWnd* site = GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        // Sent after the controls are back and before the layout, so that what the site changes on
        // the bar is already measured.
        site->SendMessage(UTK_WM_TOOLBARRESET, 0, reinterpret_cast<LPARAM>(this));
    }
    // The controls are updated before the layout, which then works with their current state.
    OnIdleUpdate(TRUE, 0);
    OnRecalcLayout();
}

BOOL CUTKToolBar::IsCustomized()
{
    return IsCustomizable() && m_pControls != nullptr && m_pControls->IsChanged();
}

// Does nothing here; BuildCustomizePopup calls it once for each control of the bar except the hide
// and expand buttons.
void CUTKToolBar::OnAddCustomizeItem(CUTKControl*) {}

int CUTKToolBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    // Tab leaves the bar only when it has no dock context; the focus then goes to the next tab
    // stop of the parent, or to the previous one with Shift held down.
    if (nChar == VK_TAB && m_pDockContext == nullptr && m_hWnd != nullptr) {
        CWnd* parent = GetParent();
        if (parent != nullptr) {
            const BOOL back = ::GetKeyState(VK_SHIFT) < 0;
            HWND next = ::GetNextDlgTabItem(parent->GetSafeHwnd(), m_hWnd, back);
            // GetNextDlgTabItem can return the bar itself when there is no other tab stop. The key
            // is then passed on to the base class.
            if (next != nullptr && next != m_hWnd) {
                ::SetFocus(next);
                // Tracking ends after the focus has moved, and the 1 returned tells the caller
                // that the key was used.
                SetTrackingMode(FALSE, TRUE, FALSE);
                return 1;
            }
        }
    }
    return CUTKCommandBar::OnHookKeyDown(nChar, lParam);
}

void CUTKToolBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKCommandBar::Copy(pCommandBar, bRecursive);
    // The base class copies from any command bar, but these three flags exist only when the source
    // is a toolbar too; otherwise the bar keeps its own.
    if (auto* source = DYNAMIC_DOWNCAST(CUTKToolBar, pCommandBar)) {
        m_bBuiltIn = source->m_bBuiltIn;
        m_bTearOff = source->m_bTearOff;
        m_bCloseable = source->m_bCloseable;
    }
}

CUTKCommandBar* CUTKToolBar::Clone(BOOL bRecursive)
{
    // The runtime class of the object itself is used, so a derived toolbar is cloned as its own
    // type. Null is returned when the object cannot be created.
    auto* bar = static_cast<CUTKCommandBar*>(GetRuntimeClass()->CreateObject());
    if (bar != nullptr) {
        bar->Copy(this, bRecursive);
    }
    return bar;
}
