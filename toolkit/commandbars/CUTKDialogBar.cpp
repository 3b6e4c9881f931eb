// CUTKDialogBar: the hosted window placed inside the client borders, the caption strip with its
// caption control and hide button, edge resizing with separate docked and floating client sizes,
// and the caption's active state that follows the keyboard focus.
#include "toolkit/commandbars/CUTKDialogBar.h"

#include "platform/base/CSelectGuard.h"
#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CClientDC.h"
#include "platform/framework/window/CFont.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

// Serialisable like the other bars, so a bar list holding a dialog bar can be archived.
IMPLEMENT_SERIAL(CUTKDialogBar, CUTKToolBar, kUtkControlSchema)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKDialogBar, CCaptionPopupBar, CUTKPopupBar)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKDialogBar, CControlCaptionPopup, CUTKControlPopup)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKDialogBar, CControlButtonHide, CUTKControlButton)

BEGIN_MESSAGE_MAP(CUTKDialogBar, CUTKToolBar)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_NCHITTEST, OnDialogNcHitTest)
END_MESSAGE_MAP()

namespace {

constexpr int kCaptionFlags = 30;
constexpr int kHideFlags = 26;
constexpr int kColorBtnText = 18;

} // namespace

// ---- the caption popup ----

CUTKDialogBar::CCaptionPopupBar::CCaptionPopupBar()
{
    m_popupFlags = 2;
}

void CUTKDialogBar::CCaptionPopupBar::UpdateFlags()
{
    // The base runs first, so the position and flags set below are the ones that stay. The popup
    // opens at the lower left corner of the excluded rectangle, directly under the caption
    // control.
    CUTKPopupBar::UpdateFlags();
    m_ptPopup = CPoint(m_rcExclude.left, m_rcExclude.bottom);
    m_popupFlags = 3;
}

// ---- the caption control ----

CUTKDialogBar::CControlCaptionPopup::CControlCaptionPopup()
{
    m_id = kCaptionPopupId;
    m_flags |= kCaptionFlags;
    m_temporary = TRUE;
}

void CUTKDialogBar::CControlCaptionPopup::AdjustExcludeRect(CRect& rc, BOOL)
{
    if (CUTKPaintManager* paint = GetPaintManager())
        paint->AdjustExcludeRect(rc, this, FALSE);
}

BOOL CUTKDialogBar::CControlCaptionPopup::SetPopuped(BOOL popuped)
{
    // An empty caption popup opens nothing, and that is no failure.
    if (!m_bHasPopup)
        return TRUE;
    return CUTKControlPopup::SetPopuped(popuped);
}

void CUTKDialogBar::CControlCaptionPopup::Draw(CDC* pDC)
{
    CUTKPaintManager* paint = GetPaintManager();
    IUTKControlSite* bar = GetParentSite();
    if (pDC == nullptr || paint == nullptr || bar == nullptr)
        return;
    const CRect rc = GetRect();
    CFont* font = paint->GetCommandBarFont(bar->GetPaintedBar());
    CSelectGuard selectFont(pDC->GetSafeHdc(), font != nullptr ? font->GetSafeHandle() : nullptr);
    COLORREF text = paint->GetColor(kColorBtnText);
    // Only a caption with a popup is drawn as a button, with a frame, state-dependent text colour
    // and an arrow. Otherwise it is plain text in the button text colour.
    if (m_bHasPopup) {
        const BOOL selected = GetSelected() != 0;
        paint->DrawRectangle(pDC, rc, selected, FALSE, GetEnabled(), FALSE, IsPopupOpen(),
                             bar->GetType(), bar->GetPosition());
        text = paint->GetRectangleTextColor(selected, FALSE, GetEnabled(), FALSE, IsPopupOpen(),
                                            bar->GetType(), bar->GetPosition());
    }
    // The wider right margin keeps the text clear of the arrow. With rc.right at 100 the text ends
    // at 85 and the arrow spans 87 to 95; without a popup the text runs to 98.
    CRect rcText(rc.left + 2, rc.top, rc.right - (m_bHasPopup ? 15 : 2), rc.bottom);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(text);
    UTKScriptText::Draw(pDC, GetCaption(), rcText,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    if (m_bHasPopup) {
        const int mid = (rc.top + rc.bottom) / 2;
        // The arrow points down, 8 pixels wide and 4 high around the vertical middle. For top 4
        // and bottom 18 the middle is 11, so its base lies at y 9 and its tip at y 13.
        const POINT triangle[] = {{rc.right - 13, mid - 2}, {rc.right - 5, mid - 2},
                                  {rc.right - 9, mid + 2}};
        HBRUSH brush = ::CreateSolidBrush(text);
        HPEN pen = ::CreatePen(PS_SOLID, 1, text);
        {
            // The inner block ends the guards' life before the pen and brush are deleted, because
            // GDI objects must not be deleted while they are selected into a device context.
            CSelectGuard selectBrush(pDC->GetSafeHdc(), brush);
            CSelectGuard selectPen(pDC->GetSafeHdc(), pen);
            ::Polygon(pDC->GetSafeHdc(), triangle, 3);
        }
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}

// ---- the hide button ----

CUTKDialogBar::CControlButtonHide::CControlButtonHide()
{
    m_id = kHideButtonId;
    m_flags |= kHideFlags;
    m_temporary = TRUE;
}

void CUTKDialogBar::CControlButtonHide::OnExecute()
{
    // The bar is only hidden, not destroyed, so it can be shown again with its controls and sizes.
    if (IUTKControlSite* bar = GetParentSite())
        bar->SetVisible(FALSE);
}

void CUTKDialogBar::CControlButtonHide::SetBeginGroup(BOOL)
{
    // The hide button never starts a group.
}

void CUTKDialogBar::CControlButtonHide::Draw(CDC* pDC)
{
    CUTKPaintManager* paint = GetPaintManager();
    IUTKControlSite* bar = GetParentSite();
    if (pDC == nullptr || paint == nullptr || bar == nullptr)
        return;
    const CRect rc = GetRect();
    const BOOL selected = GetSelected() != 0;
    paint->DrawRectangle(pDC, rc, selected, GetPressed(), GetEnabled(), FALSE, FALSE,
                         bar->GetType(), bar->GetPosition());
    const COLORREF glyph = paint->GetRectangleTextColor(selected, GetPressed(), GetEnabled(),
                                                        FALSE, FALSE, bar->GetType(),
                                                        bar->GetPosition());
    // 8 points at 96 pixels per inch, whatever the device's resolution.
    const int dpiX = std::max(::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSX), 1);
    // The lower limit of 1 keeps the division below valid if the device reports 0.
    const int dpiY = std::max(::GetDeviceCaps(pDC->GetSafeHdc(), LOGPIXELSY), 1);
    LOGFONTW lf{};
    // The resolution cancels out. At 96 dpi this is MulDiv(80, 96, 720), about 11; at 192 dpi the
    // first factor halves to 40 and MulDiv(40, 192, 720) gives 11 again.
    lf.lfHeight = -::MulDiv(80 * 96 / dpiX, dpiY, 720);
    lf.lfCharSet = SYMBOL_CHARSET;
    // In the Marlett symbol font the letter "r" is the close cross, which is why a plain letter is
    // drawn below.
    wcscpy_s(lf.lfFaceName, L"Marlett");
    CFont font;
    font.CreateFontIndirect(&lf);
    // The guard is declared after the font and so is destroyed before it, which deselects the font
    // before its handle goes away.
    CSelectGuard selectFont(pDC->GetSafeHdc(), font.GetSafeHandle());
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(glyph);
    CRect rcGlyph = rc;
    pDC->DrawText(CString(L"r"), rcGlyph, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

// ---- the dialog bar ----

CUTKDialogBar::CUTKDialogBar()
{
    m_bCustomizable = FALSE;
    m_pCaptionPopup.Attach(new CCaptionPopupBar());
}

CUTKDialogBar::~CUTKDialogBar()
{
}

// These are sizes of the hosted window's area, without borders or caption. Docked and floating
// start out equal and drift apart as OnResize changes one or the other.
void CUTKDialogBar::SetSize(int cx, int cy)
{
    m_szDockingClient = CSize(cx, cy);
    m_szFloatingClient = CSize(cx, cy);
    SetPending(kPendingRelayout);
}

void CUTKDialogBar::SetCaptionVisible(BOOL bVisible)
{
    m_bCaptionVisible = bVisible ? TRUE : FALSE;
    SetPending(kPendingRelayout);
}

void CUTKDialogBar::SetCaption(LPCTSTR lpszCaption)
{
    // Null counts as empty, and an empty caption makes the layout show the bar's title instead.
    m_strCaption = lpszCaption != nullptr ? lpszCaption : L"";
    SetPending(kPendingRelayout);
}

// Only the window handle is kept; the window is neither owned nor given a new parent here. It
// should already be a child of the bar, since MoveChild places it in coordinates relative to its
// parent. Null detaches it. Before the bar has a window nothing is moved, and the first WM_SIZE
// places it.
void CUTKDialogBar::SetChild(CWnd* pChildWnd)
{
    m_hwndChild = pChildWnd != nullptr ? pChildWnd->GetSafeHwnd() : nullptr;
    if (m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        MoveChild(client.left, client.top, client.right, client.bottom);
    }
    SetPending(kPendingRelayout);
}

CSize CUTKDialogBar::MeasureCaption()
{
    CUTKPaintManager* paint = GetPaintManager();
    // Without a paint manager the strip measures nothing, so the caption adds no height.
    if (paint == nullptr)
        return CSize(0, 0);
    // A bar without a window measures on the screen's device context, which lets a layout be
    // calculated before the window is created.
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* font = paint->GetCommandBarFont(this);
    CSelectGuard selectFont(dc.GetSafeHdc(), font != nullptr ? font->GetSafeHandle() : nullptr);
    return paint->DrawCommandBarGripper(&dc, this, FALSE);
}

// MoveChild and OnResize both take their borders from here, so the child's place and the stored
// client size agree. With a top border of 2 and a strip 18 high, the top becomes 20.
void CUTKDialogBar::GetClientBorders(CRect& rcBorders)
{
    rcBorders = m_rcBorders;
    if (m_bCaptionVisible)
        rcBorders.top += MeasureCaption().cy;
}

void CUTKDialogBar::MoveChild(int left, int top, int right, int bottom)
{
    // The child can be destroyed without the bar being told, so the stored handle is checked
    // before each use.
    if (m_hwndChild == nullptr || !::IsWindow(m_hwndChild))
        return;
    CRect borders;
    GetClientBorders(borders);
    // With borders of 2 and a strip of 18, a client area of 200 by 150 puts the child at (2, 20)
    // with 196 by 128. A bar smaller than its borders would give negative sizes, which are raised
    // to 0 below.
    const int cx = (right - left) - borders.left - borders.right;
    const int cy = (bottom - top) - borders.top - borders.bottom;
    ::SetWindowPos(m_hwndChild, nullptr, borders.left, borders.top, std::max(cx, 0),
                   std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hwndChild, nullptr, TRUE);
}

// Both id and class must match, so a foreign control that happens to use the same id is not taken
// for the caption or hide button.
CUTKControl* CUTKDialogBar::FindControl(int nID, CRuntimeClass* pClass) const
{
    if (m_pControls == nullptr)
        return nullptr;
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
        CUTKControl* control = m_pControls->GetAt(i);
        if (control != nullptr && control->GetID() == nID && control->IsKindOf(pClass))
            return control;
    }
    return nullptr;
}

// Turns a client size into the window size and, on the way, creates, places, shows or hides the
// two caption controls and sets m_nCaptionHeight. It does all this even without LM_COMMIT, so a
// call that only measures moves the controls too.
CSize CUTKDialogBar::CalcCaptionLayout(int nLength, DWORD dwMode, int cxClient, int cyClient)
{
    CSize size(cxClient + m_rcBorders.left + m_rcBorders.right,
               cyClient + m_rcBorders.top + m_rcBorders.bottom);
    // Stretching only enlarges: a bar longer than nLength is not shortened by this step.
    auto stretch = [&] {
        if ((dwMode & LM_STRETCH) == 0)
            return;
        if (dwMode & LM_VERTDOCK)
            size.cy = std::max<LONG>(size.cy, nLength);
        else
            size.cx = std::max<LONG>(size.cx, nLength);
    };
    CUTKControl* hide = FindControl(kHideButtonId, RUNTIME_CLASS(CControlButtonHide));
    CUTKControl* caption = FindControl(kCaptionPopupId, RUNTIME_CLASS(CControlCaptionPopup));
    if (!m_bCaptionVisible) {
        m_nCaptionHeight = 0;
        // The controls are hidden rather than removed, so the same ones reappear when the caption
        // is switched on again.
        for (CUTKControl* control : {hide, caption}) {
            if (control != nullptr)
                control->SetHideFlags(control->GetHideFlags() | utkHideGeneric);
        }
        stretch();
        return size;
    }

    const CSize strip = MeasureCaption();
    // This includes the top border, because IsPointInBar compares it with the distance from the
    // window's top edge.
    m_nCaptionHeight = m_rcBorders.top + strip.cy;
    // The caption strip takes the top border's place: the window is the client size plus the
    // borders GetClientBorders reports, so a resize gives back the size it was given.
    size.cy += strip.cy;
    stretch();
    // The length is an upper limit along the bar. At 600, a bar 700 wide is cut to 600 and one 204
    // wide stays, unless stretching has already brought it to 600.
    if (nLength > 0) {
        if (dwMode & LM_HORZ)
            size.cx = std::min<LONG>(size.cx, nLength);
        else
            size.cy = std::min<LONG>(size.cy, nLength);
    }

    // Centres the button row in the strip: with a top border of 2 and a strip of 20 the centre is
    // at 12, and half the button size is taken off that.
    const int buttonTop = m_rcBorders.top + strip.cy / 2 - kCaptionButtonSize / 2;
    int captionRight = size.cx - m_rcBorders.right;
    // The button is made in the first layout that needs it, and later layouts find it by id. If
    // the bar stops being closeable, the button is hidden below.
    if (IsCloseable() && hide == nullptr && m_pControls != nullptr)
        hide = m_pControls->AddControl(new CControlButtonHide(), kHideButtonId, L"", -1, TRUE);
    if (hide != nullptr) {
        if (!IsCloseable()) {
            hide->SetHideFlags(hide->GetHideFlags() | utkHideGeneric);
        } else {
            hide->SetHideFlags(hide->GetHideFlags() & ~utkHideGeneric);
            const int left = size.cx - m_rcBorders.right - kCaptionButtonSize;
            hide->SetRect(CRect(left, buttonTop, left + kCaptionButtonSize,
                                buttonTop + kCaptionButtonSize));
            // The caption ends where the hide button begins, so its text cannot run underneath.
            captionRight = left;
        }
    }
    if (caption == nullptr && m_pControls != nullptr) {
        auto* control = new CControlCaptionPopup();
        control->SetCommandBar(m_pCaptionPopup);
        caption = m_pControls->AddControl(control, kCaptionPopupId, L"", -1, TRUE);
    }
    if (auto* popup = dynamic_cast<CControlCaptionPopup*>(caption)) {
        // Decided anew in each layout: the arrow needs both the setting and at least one control
        // in the popup. Controls added to the popup later show their effect only after another
        // layout.
        popup->SetHasPopup(m_bCaptionPopup && m_pCaptionPopup != nullptr &&
                           m_pCaptionPopup->GetControlCount() > 0);
        popup->SetHideFlags(popup->GetHideFlags() & ~utkHideGeneric);
        popup->SetRect(CRect(m_rcBorders.left + strip.cx, buttonTop, captionRight,
                             buttonTop + kCaptionButtonSize));
        popup->SetCaption(m_strCaption.IsEmpty() ? GetTitle() : m_strCaption);
    }
    return size;
}

CSize CUTKDialogBar::CalcDockingLayout(int nLength, DWORD dwMode, int)
{
    const CSize size =
        CalcCaptionLayout(nLength, dwMode, m_szDockingClient.cx, m_szDockingClient.cy);
    // A pass that only measures leaves the relayout pending; only a committed one settles it.
    if (dwMode & LM_COMMIT)
        ClearPending(kPendingRelayout);
    return size;
}

CSize CUTKDialogBar::CalcDynamicLayout(int, DWORD dwMode)
{
    // A floating bar has no row to fit into, so the caller's length is ignored and 32000 stands
    // for practically no limit.
    const CSize size =
        CalcCaptionLayout(32000, dwMode, m_szFloatingClient.cx, m_szFloatingClient.cy);
    if (dwMode & LM_COMMIT)
        ClearPending(kPendingRelayout);
    return size;
}

BOOL CUTKDialogBar::IsPointInBar(CPoint ptScreen) const
{
    CRect window(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        ::GetWindowRect(m_hWnd, &window);
    if (!window.PtInRect(ptScreen))
        return FALSE;
    // The hosted window takes the mouse below the caption.
    return ptScreen.y < window.top + m_nCaptionHeight ? 1 : -2;
}

void CUTKDialogBar::OnResize(int left, int top, int right, int bottom, int nHitTest)
{
    const CRect rc(left, top, right, bottom);
    // A rectangle below the minimum in either direction is ignored as a whole, not clamped, so the
    // bar keeps its last size.
    if (rc.Width() < m_szMin.cx || rc.Height() < m_szMin.cy)
        return;
    CRect borders;
    GetClientBorders(borders);
    const CSize client(rc.Width() - borders.left - borders.right,
                       rc.Height() - borders.top - borders.bottom);
    if (IsFloating()) {
        m_szFloatingClient = client;
        // The calculation is the reverse of the subtraction above. With borders of 2 and a strip
        // of 18, a window of 204 by 170 stores 200 by 148, and the layout gives 204 by 170 back.
        const CSize size = CalcDynamicLayout(-1, LM_HORZ | LM_COMMIT);
        if (m_hWnd != nullptr)
            SetWindowPos(nullptr, rc.left, rc.top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        Redraw();
        return;
    }
    // Docked, only the dimension of the dragged edge is stored. The other one may come from
    // stretching along the row and would overwrite the bar's own size.
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT)
        m_szDockingClient.cx = client.cx;
    else
        m_szDockingClient.cy = client.cy;
    OnRecalcLayout();
}

// Answers the sizing edge under a screen point, within about 3 pixels of the border, or 0 when the
// point is on none. A floating bar can be sized at all edges and corners.
int CUTKDialogBar::ResizeHitTest(CRect rcWindow, CPoint pt, int position, DWORD flags)
{
    CRect inner = rcWindow;
    inner.DeflateRect(3, 3);
    if (position == utkBarFloating) {
        if (pt.y < inner.top)
            return pt.x < inner.left ? HTTOPLEFT : pt.x >= inner.right ? HTTOPRIGHT : HTTOP;
        if (pt.y >= inner.bottom)
            return pt.x < inner.left ? HTBOTTOMLEFT : pt.x >= inner.right ? HTBOTTOMRIGHT
                                                                         : HTBOTTOM;
        if (pt.x < inner.left)
            return HTLEFT;
        if (pt.x >= inner.right)
            return HTRIGHT;
        return 0;
    }
    // A docked bar is sized at the edge facing away from its dock side, such as the top of a bar
    // docked at the bottom. Its far end along the row also works, unless the bar is stretched and
    // the row sets its length. For a left-docked window of 200 by 400 at the origin, (198, 200)
    // gives HTRIGHT, while (100, 398) gives HTBOTTOM only when it is not stretched.
    const BOOL stretched = (flags & utkFlagStretched) != 0;
    const BOOL vertical = position == utkBarLeft || position == utkBarRight;
    if (position == utkBarBottom) {
        if (pt.y <= inner.top)
            return HTTOP;
    } else if (pt.y >= inner.bottom && !(stretched && vertical)) {
        return HTBOTTOM;
    }
    if (position == utkBarRight) {
        if (pt.x <= inner.left)
            return HTLEFT;
    } else if (pt.x >= inner.right && !(stretched && !vertical)) {
        return HTRIGHT;
    }
    return 0;
}

LRESULT CUTKDialogBar::OnDialogNcHitTest(WPARAM wParam, LPARAM lParam)
{
    if (m_bResizable && m_hWnd != nullptr) {
        CRect window;
        GetWindowRect(&window);
        // The casts keep the sign: screen coordinates are negative on a monitor left of or above
        // the primary one.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (const int hit = ResizeHitTest(window, pt, m_barPosition, m_dwFlags))
            return hit;
    }
    return OnNcHitTestMessage(wParam, lParam);
}

LRESULT CUTKDialogBar::OnSizeMessage(WPARAM, LPARAM lParam)
{
    // The default handling runs first; then the child is fitted to the new client size carried in
    // lParam.
    const LRESULT result = Default();
    MoveChild(0, 0, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return result;
}

BOOL CUTKDialogBar::IsFocusInside(HWND hwndBar, HWND hwndFocus)
{
    if (hwndBar == nullptr || hwndFocus == nullptr)
        return FALSE;
    if (hwndFocus == hwndBar || ::IsChild(hwndBar, hwndFocus))
        return TRUE;
    // A drop-down list or popup owned by a control inside the bar counts as inside.
    HWND owner = ::GetWindow(hwndFocus, GW_OWNER);
    // A child window has no owner, so its parent is taken instead. Only this one step is followed:
    // a popup opened by another popup counts only if its direct owner lies in the bar.
    if (owner == nullptr)
        owner = ::GetParent(hwndFocus);
    return owner != nullptr && (owner == hwndBar || ::IsChild(hwndBar, owner));
}

LRESULT CUTKDialogBar::OnIdleUpdate(BOOL bDisableIfNoHandler, LPARAM lParam)
{
    const BOOL active = IsFocusInside(m_hWnd, ::GetFocus());
    // Idle updates come often, so the bar is repainted only when the focus has actually entered or
    // left it.
    if (active != m_bActive) {
        m_bActive = active;
        Redraw();
    }
    return CUTKToolBar::OnIdleUpdate(bDisableIfNoHandler, lParam);
}

void CUTKDialogBar::Copy(CUTKCommandBar* pCommandBar, BOOL bRecursive)
{
    CUTKToolBar::Copy(pCommandBar, bRecursive);
    // From a bar of another type only the toolbar part is copied. The hosted window is not taken
    // over, since a window can have only one parent; the copy needs its own SetChild call.
    auto* source = dynamic_cast<CUTKDialogBar*>(pCommandBar);
    if (source == nullptr || source == this)
        return;
    m_rcBorders = source->m_rcBorders;
    m_bResizable = source->m_bResizable;
    m_szMin = source->m_szMin;
    m_bCaptionVisible = source->m_bCaptionVisible;
    m_bCaptionPopup = source->m_bCaptionPopup;
    m_szDockingClient = source->m_szDockingClient;
    m_szFloatingClient = source->m_szFloatingClient;
    m_strCaption = source->m_strCaption;
}
