// The tabbed container as a page tab list for Active Accessibility: child 1 is the selected
// pane's window, children 2 and on are the panes of the tabs in order.
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"

#include <windows.h>
#include <oleacc.h>

namespace {

// The pane's IAccessible, referenced for the caller.
IDispatch* PaneDispatch(CUTKDockingPane* pane)
{
    // The AddRef pays for the Release that the COM caller owes on the pointer it receives; without
    // it the pane's object would lose a reference it still needs. The pane must not be null, so
    // both callers test it first.
    IAccessible* accessible = pane->GetAccessible();
    accessible->AddRef();
    return accessible;
}

}  // namespace

// IAccessible derives from IDispatch, so one object answers both requests. The pointer goes out
// without an AddRef because MFC adds the reference itself once the hook returns something other
// than null. Other interfaces take the normal MFC route.
LPUNKNOWN CUTKDockingPaneTabbedContainer::GetInterfaceHook(const void* iid)
{
    const IID& requested = *static_cast<const IID*>(iid);
    if (requested == IID_IAccessible || requested == IID_IDispatch) {
        return GetAccessible();
    }
    return CWnd::GetInterfaceHook(iid);
}

// This object stands for the client area of the window (see OnGetObject), so its parent is the
// system's object for the same window, asked for with OBJID_WINDOW.
HRESULT CUTKDockingPaneTabbedContainer::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr) {
        return E_POINTER;
    }
    *ppdispParent = nullptr;
    if (m_hWnd == nullptr) {
        return E_FAIL;
    }
    return AccessibleObjectFromWindow(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispParent));
}

// The extra child is the selected pane's window, counted even when no pane is selected. Three tabs
// give 4 children: 1 is the window and 2 to 4 are the tabs.
HRESULT CUTKDockingPaneTabbedContainer::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr) {
        return E_POINTER;
    }
    *pcountChildren = GetItemCount() + 1;
    return S_OK;
}

HRESULT CUTKDockingPaneTabbedContainer::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr) {
        return E_POINTER;
    }
    *ppdispChild = nullptr;
    const long child = GetChildIndex(&varChild);
    // Child 1 is a valid number even when there is no window to show for it, so that case answers
    // S_FALSE with a null pointer rather than an argument error.
    if (child == 1) {
        if (m_pSelectedPane == nullptr || !m_pSelectedPane->HasWindow()) {
            return S_FALSE;
        }
        return AccessibleObjectFromWindow(m_pSelectedPane->GetHandle(),
                                          static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(ppdispChild));
    }
    // Tabs count from zero and their children from 2, so child 2 is tab 0 and child 4 is tab 2.
    // Child 0, the container itself, and negative numbers end as E_INVALIDARG.
    CUTKDockingPane* pane = child >= 2 ? GetPaneByTab(static_cast<int>(child - 2)) : nullptr;
    if (pane == nullptr) {
        return E_INVALIDARG;
    }
    *ppdispChild = PaneDispatch(pane);
    return S_OK;
}

HRESULT CUTKDockingPaneTabbedContainer::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr) {
        return E_POINTER;
    }
    *pszName = nullptr;
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        *pszName = ::SysAllocString(GetTitle());
        return S_OK;
    }
    // Children within the range have no name here and answer S_FALSE with a null string; their own
    // objects speak for them. With three tabs, 1 to 4 get S_FALSE and 5 gets E_INVALIDARG.
    if (child < 1 || child > GetItemCount() + 1) {
        return E_INVALIDARG;
    }
    return S_FALSE;
}

HRESULT CUTKDockingPaneTabbedContainer::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr) {
        return E_POINTER;
    }
    ::VariantInit(pvarRole);
    // Only the container describes itself here. The VARIANT was initialised before this test, so a
    // refused call still leaves it as VT_EMPTY.
    if (GetChildIndex(&varChild) != CHILDID_SELF) {
        return E_INVALIDARG;
    }
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_PAGETABLIST;
    return S_OK;
}

HRESULT CUTKDockingPaneTabbedContainer::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr) {
        return E_POINTER;
    }
    ::VariantInit(pvarState);
    if (GetChildIndex(&varChild) != CHILDID_SELF) {
        return E_INVALIDARG;
    }
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    return S_OK;
}

HRESULT CUTKDockingPaneTabbedContainer::accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                                    long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr) {
        return E_POINTER;
    }
    if (GetChildIndex(&varChild) != CHILDID_SELF) {
        return E_INVALIDARG;
    }
    if (m_hWnd == nullptr) {
        return E_FAIL;
    }
    // Active Accessibility wants screen coordinates with a size, not a right and bottom edge: a
    // window from (100, 50) to (400, 250) is reported as 100, 50, 300, 200.
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CUTKDockingPaneTabbedContainer::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr) {
        return E_POINTER;
    }
    ::VariantInit(pvarChild);
    if (m_hWnd == nullptr) {
        return S_FALSE;
    }
    // The bounds are compared in screen coordinates, as the caller gives them; the point is
    // converted to client coordinates only for HitTest below.
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    if (!window.PtInRect(CPoint(xLeft, yTop))) {
        return S_FALSE;
    }
    CPoint point(xLeft, yTop);
    ::ScreenToClient(m_hWnd, &point);
    const int hit = HitTest(point);
    if (hit == kHitCaption) {
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    if (CUTKDockingPane* pane = GetPaneByTab(hit); pane != nullptr) {
        pvarChild->vt = VT_DISPATCH;
        pvarChild->pdispVal = PaneDispatch(pane);
        return S_OK;
    }
    if (m_pSelectedPane != nullptr && m_pSelectedPane->HasWindow()) {
        IDispatch* dispatch = nullptr;
        // The object arrives already referenced, so it goes to the caller without the AddRef that
        // PaneDispatch makes. If the call fails, the hit falls through to the container itself.
        if (SUCCEEDED(AccessibleObjectFromWindow(m_pSelectedPane->GetHandle(),
                                                 static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                 reinterpret_cast<void**>(&dispatch)))) {
            pvarChild->vt = VT_DISPATCH;
            pvarChild->pdispVal = dispatch;
            return S_OK;
        }
    }
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}
