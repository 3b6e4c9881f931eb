// The hosted-window control: placement inside the borders, visibility with the control and the
// vertical option, enabling, saved state and the hook that forwards mouse moves to the bar.
#include "toolkit/controls/CUTKControlCustom.h"

#include "toolkit/common/CUTKHookManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/controls/CUTKControls.h"

// MFC writes the class name and this schema number with an object stored through CArchive, so
// changing either affects the reading of stored objects.
IMPLEMENT_SERIAL(CUTKControlCustom, CUTKControlButton, kUtkControlSchema)

namespace {

constexpr DWORD kVerticalLayout = 0x10;

} // namespace

CUTKControlCustom::CUTKControlCustom()
{
    m_controlType = utkControlCustom;
    // With this flag, CUTKControl::IsCustomizeMovable answers TRUE only while the bars customise
    // everything.
    m_flags = utkFlagNoMovable;
}

CUTKControlCustom::~CUTKControlCustom()
{
    // The hook manager was given a pointer to this object, so every hook must go before the object
    // does. The window is not owned and is not destroyed here.
    if (CUTKHookManager* hooks = GetHookManager()) {
        hooks->RemoveAll(this);
    }
}

// Attaching only hooks and measures the window; SetRect moves it into the bar once the relayout
// gives the control its place.
void CUTKControlCustom::SetControl(HWND window)
{
    if (window == m_window) {
        return;
    }
    CUTKHookManager* hooks = GetHookManager();
    if (m_window != nullptr && hooks != nullptr) {
        hooks->RemoveHook(m_window, this);
    }
    m_window = window;
    if (HasLiveWindow()) {
        if (hooks != nullptr) {
            hooks->SetHook(m_window, this);
        }
        // The window is measured only if no size has been set. A window of 120 by 24 then gives
        // exactly that size, while one set through SetSize stays.
        if (m_controlSize.cx == 0 && m_controlSize.cy == 0) {
            RECT rc{};
            ::GetWindowRect(m_window, &rc);
            m_controlSize = CSize(rc.right - rc.left, rc.bottom - rc.top);
        }
    }
    RequestParentRelayout();
}

void CUTKControlCustom::SetBorders(int left, int top, int right, int bottom)
{
    // The CRect serves as four margins and not as a rectangle, so its Width and Height mean
    // nothing.
    m_borders = CRect(left, top, right, bottom);
    RequestParentRelayout();
}

void CUTKControlCustom::SetEnabled(BOOL enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    // The window gets the answer of GetEnabled and not the argument, so it follows the state the
    // control reports as a whole.
    if (HasLiveWindow()) {
        ::EnableWindow(m_window, GetEnabled());
    }
    RedrawParent(TRUE);
}

void CUTKControlCustom::SetRect(CRect rcControl)
{
    HWND barWindow = m_parent != nullptr ? m_parent->GetSiteHwnd() : nullptr;
    // An unchanged rectangle is not enough to return: a newly attached window, or one sitting in
    // another bar, still has to be moved into this one.
    if (rcControl == m_rcControl &&
        (m_window == nullptr || (barWindow != nullptr && ::GetParent(m_window) == barWindow))) {
        return;
    }
    m_rcControl = rcControl;
    // A destroyed window keeps its place in the bar but is never touched.
    if (!HasLiveWindow() || barWindow == nullptr) {
        return;
    }
    if (::GetParent(m_window) != barWindow) {
        ::SetParent(m_window, barWindow);
        // SetParent leaves the style bits alone, so a former popup window is turned into a child
        // by hand.
        const LONG_PTR style = ::GetWindowLongPtrW(m_window, GWL_STYLE);
        ::SetWindowLongPtrW(m_window, GWL_STYLE, static_cast<LONG_PTR>((static_cast<DWORD>(style) & ~DWORD{WS_POPUP}) | WS_CHILD));
    }
    // With the control from 10 to 110 and borders of 2 left and 3 right, the window starts at 12
    // and is 110 - 3 - 12 = 95 wide.
    const int left = rcControl.left + m_borders.left;
    const int top = rcControl.top + m_borders.top;
    ::MoveWindow(m_window, left, top, rcControl.right - m_borders.right - left,
                 rcControl.bottom - m_borders.bottom - top, TRUE);
    // Comes after the change of parent, since UpdateWindowVisibility ignores a window that is not
    // in this bar.
    UpdateWindowVisibility();
}

void CUTKControlCustom::SetHideFlags(DWORD hideFlags)
{
    if (hideFlags == m_hideFlags) {
        return;
    }
    m_hideFlags = hideFlags;
    UpdateWindowVisibility();
    RequestParentRelayout();
}

CSize CUTKControlCustom::GetSize(CDC* pDC)
{
    // Tests the handle only, so a window already destroyed keeps its space. A width of 120 with
    // borders of 2 and 3 takes 125; without a window, or with it hidden by the vertical option,
    // the button's size applies.
    if (m_window != nullptr && m_shownInLayout) {
        return CSize(m_controlSize.cx + m_borders.left + m_borders.right,
                     m_controlSize.cy + m_borders.top + m_borders.bottom);
    }
    return CUTKControlButton::GetSize(pDC);
}

void CUTKControlCustom::Draw(CDC* pDC)
{
    if (m_window == nullptr || !::IsWindowVisible(m_window)) {
        CUTKControlButton::Draw(pDC);
    }
}

void CUTKControlCustom::OnCalcDynamicSize(DWORD layoutFlags)
{
    const BOOL vertical = (layoutFlags & kVerticalLayout) != 0;
    // Only the utkHideDock bit is switched, so other reasons for hiding survive a change of
    // orientation. SetHideFlags returns early when nothing changes, which keeps a layout pass from
    // asking for another one each time.
    if (m_verticalOptions == verticalHide) {
        // Through SetHideFlags, so that the window leaves the bar with its control.
        SetHideFlags(vertical ? (m_hideFlags | utkHideDock) : (m_hideFlags & ~DWORD{utkHideDock}));
    } else if (m_verticalOptions == verticalHideWindow) {
        // Here the control stays in the vertical bar and is sized as a button; only its window
        // disappears.
        m_shownInLayout = !vertical;
    }
    // Every layout pass brings the window in line with the control: SetVisible changes the
    // hide flags without telling the control, and a hidden control gets no SetRect.
    UpdateWindowVisibility();
}

void CUTKControlCustom::DoPropExchange(CUTKPropExchange* px)
{
    CUTKControlButton::DoPropExchange(px);
    if (px == nullptr) {
        return;
    }
    ExchangeRectProp(px, L"Borders", m_borders, CRect(0, 0, 0, 0));
    ExchangeSizeProp(px, L"ControlSize", m_controlSize, CSize(0, 0));
    ExchangeIntPropDefault(px, L"VerticalOptions", m_verticalOptions, 0);
    // Data of schema 5 or lower is read without a control id, and m_controlId keeps the value it
    // had.
    if (px->m_nSchema > 5) {
        ExchangeIntPropDefault(px, L"ControlId", m_controlId, 0);
    }
    if (px->IsLoading() && m_controlId != 0) {
        // An id naming no window leaves the control drawn as a button.
        HWND window = FindControlWindow(GetBarsSite(), m_controlId);
        if (window != nullptr) {
            // SetControl replaces a size of 0 by 0 with the window's own, so the loaded size is
            // put back unchanged.
            const CSize size = m_controlSize;
            SetControl(window);
            m_controlSize = size;
        }
    }
}

void CUTKControlCustom::Copy(CUTKControl* source, BOOL recursive)
{
    if (auto* custom = dynamic_cast<CUTKControlCustom*>(source); custom != nullptr && custom != this) {
        m_borders = custom->m_borders;
        m_verticalOptions = custom->m_verticalOptions;
        m_controlSize = custom->m_controlSize;
        const CSize size = custom->m_controlSize;
        // Both controls now name the same window. It sits in the bar whose control last moved it,
        // and the other control's UpdateWindowVisibility leaves it alone because the parent
        // differs.
        SetControl(custom->m_window);
        m_controlSize = size;
        m_controlId = custom->m_controlId;
    }
    CUTKControlButton::Copy(source, recursive);
}

CUTKControl* CUTKControlCustom::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlCustom();
    clone->Copy(this, recursive);
    return clone;
}

void CUTKControlCustom::OnClick(BOOL keyboard, CPoint pt)
{
    // A visible window deals with its own clicks; the button's behaviour is used only without one
    // or while customising.
    if (m_window == nullptr || !::IsWindowVisible(m_window) ||
        (m_parent != nullptr && m_parent->IsCustomizeMode())) {
        CUTKControlButton::OnClick(keyboard, pt);
    }
}

void CUTKControlCustom::OnRemoved()
{
    // Clearing the flag makes UpdateWindowVisibility hide the window. It runs before the base's
    // removal because it does nothing without m_parent.
    m_shownInLayout = FALSE;
    UpdateWindowVisibility();
    CUTKControlButton::OnRemoved();
}

void CUTKControlCustom::OnActionChanged(int property)
{
    CUTKControlButton::OnActionChanged(property);
    if (property == 2 && m_window != nullptr) {
        UpdateWindowVisibility();
    }
}

void CUTKControlCustom::UpdateWindowVisibility()
{
    // Controls of an original set never show or hide the window, since copies made from them share
    // its handle.
    if ((m_controls != nullptr && m_controls->IsOriginalControls()) || m_parent == nullptr ||
        !HasLiveWindow()) {
        return;
    }
    HWND barWindow = m_parent->GetSiteHwnd();
    if (barWindow == nullptr || ::GetParent(m_window) != barWindow) {
        return;
    }
    // Both conditions must hold: the vertical option leaves the window in the layout, and the
    // control itself is visible.
    const BOOL show = m_shownInLayout && IsVisible(0);
    ::SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                   (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOSIZE | SWP_NOMOVE |
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

int CUTKControlCustom::OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                                     LRESULT& result)
{
    (void)result;
    if (message == WM_MOUSEMOVE && m_parent != nullptr && m_parent->GetSiteHwnd() != nullptr) {
        // The coordinates are signed: under mouse capture the pointer can be left of the window,
        // and 0xFFFB must become -5 and not 65531.
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::MapWindowPoints(hWnd, m_parent->GetSiteHwnd(), &point, 1);
        m_parent->RelayMouseMove(static_cast<UINT>(wParam), CPoint(point.x, point.y));
    }
    // The move is only relayed, so the hosted window still receives its own message.
    return hookContinue;
}

HWND CUTKControlCustom::FindControlWindow(IUTKControlBarsSite* commandBars, int id)
{
    if (commandBars == nullptr) {
        return nullptr;
    }
    if (CWnd* site = commandBars->GetSite(); site != nullptr && site->GetSafeHwnd() != nullptr) {
        if (HWND window = ::GetDlgItem(site->GetSafeHwnd(), id)) {
            return window;
        }
    }
    // GetDlgItem finds direct children only, so a window that SetRect has already moved out of the
    // site window must be looked for in the bars.
    for (int i = 0; i < commandBars->GetBarCount(); ++i) {
        IUTKControlSite* bar = commandBars->GetBarSite(i);
        if (bar != nullptr && bar->GetSiteHwnd() != nullptr) {
            if (HWND window = ::GetDlgItem(bar->GetSiteHwnd(), id)) {
                return window;
            }
        }
    }
    return nullptr;
}
