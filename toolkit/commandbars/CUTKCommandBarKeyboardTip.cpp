// CUTKCommandBarKeyboardTip: one keyboard-tip window.
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"

#include "platform/framework/window/CClientDC.h"
#include "platform/framework/window/CPaintDC.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CUTKCommandBarKeyboardTip, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CUTKCommandBarKeyboardTip::CUTKCommandBarKeyboardTip(CUTKCommandBars* pCommandBars,
                                                     CCmdTarget* pOwner, LPCTSTR lpszCaption,
                                                     CPoint pt, DWORD dwAlign, BOOL bEnabled)
    : m_strCaption(lpszCaption != nullptr ? lpszCaption : L""),
      m_pOwner(pOwner),
      m_pt(pt),
      m_bEnabled(bEnabled),
      m_pCommandBars(pCommandBars),
      m_dwAlign(dwAlign)
{
}

CUTKCommandBarKeyboardTip::~CUTKCommandBarKeyboardTip()
{
    // The window is destroyed together with its object, so no tip remains on screen without one.
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

// The owner is held as a plain CCmdTarget. This gives null when it is a bar or is missing, and
// GetBarOwner does the same for a control, so callers can tell the two apart by testing for null.
CUTKControl* CUTKCommandBarKeyboardTip::GetControlOwner() const
{
    return dynamic_cast<CUTKControl*>(m_pOwner);
}

CUTKCommandBar* CUTKCommandBarKeyboardTip::GetBarOwner() const
{
    return dynamic_cast<CUTKCommandBar*>(m_pOwner);
}

CRect CUTKCommandBarKeyboardTip::PlaceTip(CPoint ptScreen, CSize textExtent, DWORD dwAlign,
                                          BOOL bRightToLeft)
{
    // A text of 7 by 13 needs 13 by 15 and is widened to the minimum of 16 by 15. Centred both
    // ways on (100, 50), it is shifted by 8 and 7, which puts its corner at (92, 43).
    const int width = std::max<int>(textExtent.cx + 6, 16);
    const int height = std::max<int>(textExtent.cy + 2, 15);
    int dx = 0;
    // Centring takes precedence over reading direction; otherwise a right-to-left tip is shifted
    // by its full width, so that it ends at the point instead of starting there.
    if ((dwAlign & kAlignCentre) != 0) {
        dx = width / 2;
    } else if (bRightToLeft || (dwAlign & kAlignRight) != 0) {
        dx = width;
    }
    int dy = 0;
    if ((dwAlign & kAlignVCentre) != 0) {
        dy = height / 2;
    } else if ((dwAlign & kAlignBottom) != 0) {
        dy = height;
    }
    const CPoint topLeft(ptScreen.x - dx, ptScreen.y - dy);
    return CRect(topLeft, CSize(width, height));
}

BOOL CUTKCommandBarKeyboardTip::CreateTip(CWnd* pParent, const CRect& rcScreen)
{
    CUTKPaintManager* pPaint =
        m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    // Only a disabled tip is made translucent, and only where the paint manager reports support
    // for layered windows.
    const BOOL layered = !m_bEnabled && pPaint != nullptr && pPaint->IsLayeredWindowsSupported();
    // Saved bits: the tips come and go over menus that would otherwise repaint under them.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    DWORD dwExStyle = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
    // The paint manager draws a disabled window's letters in the grey text colour.
    DWORD dwStyle = WS_POPUP | (m_bEnabled ? 0 : WS_DISABLED);
    if (!CreateEx(dwExStyle, lpszClass, m_strTip, dwStyle, rcScreen.left, rcScreen.top,
                  rcScreen.Width(), rcScreen.Height(),
                  pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, nullptr)) {
        return FALSE;
    }
    // The tip goes above other windows without taking activation, so keyboard input stays where it
    // was. Neither the style nor these flags make the window visible.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (pPaint != nullptr) {
        CClientDC dc(this);
        pPaint->DrawKeyboardTip(&dc, this, TRUE);
    }
    // A layered window is not displayed until its attributes have been set, so the alpha value has
    // to be applied here.
    if (layered) {
        ::SetLayeredWindowAttributes(m_hWnd, 0, kDisabledAlpha, LWA_ALPHA);
    }
    return TRUE;
}

void CUTKCommandBarKeyboardTip::OnPaint()
{
    // Constructed even when there is no paint manager, because it validates the window; otherwise
    // WM_PAINT would keep coming back.
    CPaintDC dc(this);
    CUTKPaintManager* pPaint =
        m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    if (pPaint != nullptr) {
        pPaint->DrawKeyboardTip(&dc, this, FALSE);
    }
}

LRESULT CUTKCommandBarKeyboardTip::OnNcHitTest(CPoint)
{
    // Mouse input falls through to the window of the same thread underneath, so a tip does not
    // block the control it covers.
    return HTTRANSPARENT;
}
