// CUTKControl's Active Accessibility answers: the control speaks for itself only (child id 0);
// every other child id, negative ones included, is E_INVALIDARG before anything is touched.
#include "toolkit/controls/CUTKControl.h"


namespace {

// Shared tail of the text getters. It checks the out pointer itself, so callers pass theirs
// through unchecked. An empty string still yields a real zero-length BSTR and S_OK; only a failed
// allocation gives null. The caller of the accessibility method owns the BSTR and frees it.
HRESULT AnswerText(const CString& text, BSTR* result)
{
    if (!result) {
        return E_POINTER;
    }
    *result = ::SysAllocString(text.GetString());
    return *result ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

BOOL CUTKControl::IsSelfChild(const VARIANT& varChild)
{
    return GetChildIndex(&varChild) == CHILDID_SELF;
}

CCmdTarget* CUTKControl::GetAccessibleOwner()
{
    return this;
}

HRESULT CUTKControl::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent) {
        return E_POINTER;
    }
    *ppdispParent = nullptr;
    if (!m_parent) {
        return E_FAIL;
    }
    // The site's interface pointer is borrowed, so a reference is added for the caller, who
    // releases it as COM requires.
    IAccessible* parent = m_parent->GetSiteAccessible();
    parent->AddRef();
    *ppdispParent = parent;
    return S_OK;
}

// A control has at most one child: the popup bar it opens.
HRESULT CUTKControl::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren) {
        return E_POINTER;
    }
    *pcountChildren = GetCommandBarSite() ? 1 : 0;
    return S_OK;
}

// The one query where child id 1 is valid. It names the popup bar and matches the count of 1 from
// get_accChildCount. Id 0 is refused here, since the control is not its own child.
HRESULT CUTKControl::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild) {
        return E_POINTER;
    }
    *ppdispChild = nullptr;
    IUTKControlSite* bar = GetCommandBarSite();
    if (GetChildIndex(&varChild) == 1 && bar) {
        IAccessible* child = bar->GetSiteAccessible();
        child->AddRef();
        *ppdispChild = child;
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT CUTKControl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    return AnswerText(GetAccessibleName(), pszName);
}

// These stubs ignore their arguments, so even a bad child id gets E_NOTIMPL rather than
// E_INVALIDARG.
HRESULT CUTKControl::get_accValue(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CUTKControl::get_accHelp(VARIANT, BSTR*) { return E_NOTIMPL; }
HRESULT CUTKControl::get_accHelpTopic(BSTR*, VARIANT, long*) { return E_NOTIMPL; }
HRESULT CUTKControl::accNavigate(long, VARIANT, VARIANT*) { return E_NOTIMPL; }
HRESULT CUTKControl::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT CUTKControl::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT CUTKControl::get_accFocus(VARIANT*) { return S_FALSE; }
HRESULT CUTKControl::get_accSelection(VARIANT*) { return S_FALSE; }

HRESULT CUTKControl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    return AnswerText(GetDescription(), pszDescription);
}

HRESULT CUTKControl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole) {
        return E_POINTER;
    }
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    // Without a parent the type becomes -1, which matches neither bar type below, so a detached
    // control reports itself as a menu item.
    const int barType = m_parent ? m_parent->GetType() : -1;
    if (barType == utkBarTypeNormal || barType == 3) {
        pvarRole->lVal = GetCommandBarSite() ? ROLE_SYSTEM_BUTTONMENU : ROLE_SYSTEM_PUSHBUTTON;
    } else {
        pvarRole->lVal = ROLE_SYSTEM_MENUITEM;
    }
    return S_OK;
}

HRESULT CUTKControl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState) {
        return E_POINTER;
    }
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    long state = STATE_SYSTEM_FOCUSABLE;
    // Any nonzero selection counts, whether it came from the mouse or the keyboard.
    if (m_selected) {
        state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    }
    // A bar without a window is not treated as hidden; the control's own visibility then decides.
    const BOOL barHidden = m_parent && m_parent->GetSiteHwnd() &&
                           !::IsWindowVisible(m_parent->GetSiteHwnd());
    if (barHidden || !IsVisible()) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    if (!GetEnabled()) {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (GetChecked()) {
        state |= STATE_SYSTEM_CHECKED;
    }
    if (GetPressed()) {
        state |= STATE_SYSTEM_PRESSED;
    }
    if (GetCommandBarSite()) {
        state |= STATE_SYSTEM_HASPOPUP;
    }
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

// The shortcut is the caption's mnemonic letter, not the accelerator text in m_shortcutText. For
// "Save && E&xit" the pair at index 5 is skipped, the mark at index 9 is found, and the answer is
// "x".
HRESULT CUTKControl::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszShortcut)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    const CString caption = GetCaption();
    CString key;
    const int length = caption.GetLength();
    // Stopping one short of the end keeps caption[i + 1] in range and ignores a trailing
    // ampersand.
    for (int i = 0; i + 1 < length; ++i) {
        if (caption[i] == L'&') {
            if (caption[i + 1] == L'&') {
                ++i;  // a doubled "&&" is a plain ampersand
                continue;
            }
            key = caption.Mid(i + 1, 1);
            break;
        }
    }
    // With no mnemonic the first character stands in; an empty caption gives an empty string.
    if (key.IsEmpty() && length > 0) {
        key = caption.Left(1);
    }
    return AnswerText(key, pszShortcut);
}

HRESULT CUTKControl::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    return AnswerText(CString(L"Click"), pszDefaultAction);
}

HRESULT CUTKControl::accSelect(long, VARIANT varChild)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    if (m_parent) {
        // The bar enters tracking mode before the control is selected in it by index. Without a
        // parent nothing happens, yet the call succeeds.
        m_parent->SetTrackingMode(TRUE, FALSE, TRUE);
        m_parent->SetSelected(m_index, utkSelectKeyboard);
    }
    return S_OK;
}

HRESULT CUTKControl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                 VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) {
        return E_POINTER;
    }
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    // A control that is not on screen succeeds with the all-zero rectangle set above.
    if (!m_parent || !m_parent->GetSiteHwnd() || !IsVisible()) {
        return S_OK;
    }
    // m_rcControl is in the bar's client coordinates, while callers expect screen ones. Mapping
    // both corners as two points moves the rectangle: (10, 5, 34, 27) in a client area at (100,
    // 200) gives left 110, top 205, width 24, height 22.
    CRect rc = m_rcControl;
    ::MapWindowPoints(m_parent->GetSiteHwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CUTKControl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild) {
        return E_POINTER;
    }
    ::VariantInit(pvarChild);
    if (!m_parent || !m_parent->GetSiteHwnd()) {
        return S_FALSE;
    }
    RECT window{};
    ::GetWindowRect(m_parent->GetSiteHwnd(), &window);
    const POINT screen{xLeft, yTop};
    // This test uses screen coordinates against the whole bar window; the later one needs client
    // coordinates to compare with m_rcControl.
    if (!::PtInRect(&window, screen)) {
        return S_FALSE;
    }
    POINT client = screen;
    ::ScreenToClient(m_parent->GetSiteHwnd(), &client);
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return m_rcControl.PtInRect(client) ? S_OK : S_FALSE;
}

HRESULT CUTKControl::accDoDefaultAction(VARIANT varChild)
{
    if (!IsSelfChild(varChild)) {
        return E_INVALIDARG;
    }
    // Goes through the virtual OnClick as a keyboard click, so derived controls run their own
    // action. The point is a placeholder, not a pointer position.
    OnClick(TRUE, CPoint(0, 0));
    return S_OK;
}
