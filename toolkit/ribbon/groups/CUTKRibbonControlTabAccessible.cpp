// Accessibility of the ribbon's tab strip: child 0 is the strip, child n the n-th tab. A child
// id beyond the tabs (or a VARIANT that names none) is E_INVALIDARG before anything is touched.
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"

#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

namespace {

// Answers accessibility queries for the strip and for its tabs, which are addressed by child
// number. Queries about a child turn the VARIANT into a number with GetChildIndex. For the strip
// itself, name, default action, selection and location come from the control base class, while
// role and state are worked out here. Tab numbers pass through TabFromChild, whose null becomes
// E_INVALIDARG. Texts leave as newly allocated strings that the caller frees, and tab actions end
// in SetSelectedItem.
HRESULT AnswerText(const CString& text, BSTR* result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = ::SysAllocString(text.GetString());
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A caption as a reader speaks it: "&&" is a literal '&', a single '&' marks the mnemonic.
CString WithoutMnemonics(const CString& caption)
{
    CString text;
    for (int i = 0; i < caption.GetLength(); ++i) {
        const wchar_t ch = caption[i];
        if (ch == L'&') {
            // A pair is consumed as one unit: in "&&&File" the first two give '&', the third is
            // dropped, and the result is "&File". A single '&' at the very end is dropped too.
            if (i + 1 < caption.GetLength() && caption[i + 1] == L'&') {
                text += L'&';
                ++i;
            }
            continue;
        }
        text += ch;
    }
    return text;
}

}  // namespace

CUTKRibbonTab* CUTKRibbonControlTab::TabFromChild(long child) const
{
    // With three tabs, children 1 to 3 map to indexes 0 to 2, while 0, -1 and 4 give null. The
    // range is checked on the long, before it is narrowed to int.
    return child >= 1 && child <= GetItemCount() ? GetTab(static_cast<int>(child - 1)) : nullptr;
}

HRESULT CUTKRibbonControlTab::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr) {
        return E_POINTER;
    }
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CUTKRibbonControlTab::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr) {
        return E_POINTER;
    }
    *ppdispChild = nullptr;
    // The tabs are simple elements of the strip, not objects of their own.
    const long child = GetChildIndex(&varChild);
    // S_FALSE with a null object tells the client to keep asking the strip, passing the child
    // number.
    return child == CHILDID_SELF || TabFromChild(child) != nullptr ? S_FALSE : E_INVALIDARG;
}

HRESULT CUTKRibbonControlTab::get_accName(VARIANT varChild, BSTR* pszName)
{
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return CUTKControlPopup::get_accName(varChild, pszName);
    }
    CUTKRibbonTab* tab = TabFromChild(child);
    if (tab == nullptr) {
        return E_INVALIDARG;
    }
    // AnswerText checks the output pointer, so an unknown child is reported as E_INVALIDARG even
    // when pszName is null.
    return AnswerText(WithoutMnemonics(tab->m_strCaption), pszName);
}

HRESULT CUTKRibbonControlTab::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr) {
        return E_POINTER;
    }
    const long child = GetChildIndex(&varChild);
    // Tested before VariantInit, so the caller's VARIANT is left untouched on failure.
    if (child != CHILDID_SELF && TabFromChild(child) == nullptr) {
        return E_INVALIDARG;
    }
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = child == CHILDID_SELF ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB;
    return S_OK;
}

HRESULT CUTKRibbonControlTab::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr) {
        return E_POINTER;
    }
    const long child = GetChildIndex(&varChild);
    long state = STATE_SYSTEM_FOCUSABLE;
    if (child == CHILDID_SELF) {
        HWND window = GetRibbonWindow();
        // A missing ribbon window does not by itself make the strip invisible; then only the
        // control's own visibility counts.
        if ((window != nullptr && !::IsWindowVisible(window)) || !IsVisible()) {
            state |= STATE_SYSTEM_INVISIBLE;
        }
    } else {
        CUTKRibbonTab* tab = TabFromChild(child);
        if (tab == nullptr) {
            return E_INVALIDARG;
        }
        state |= STATE_SYSTEM_SELECTABLE;
        if (tab == GetSelectedItem()) {
            // The selected tab reports focus together with selection without consulting
            // m_bFocused, in line with NotifyTabFocus, which also names the current tab.
            state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
        }
        if (!tab->IsVisible()) {
            state |= STATE_SYSTEM_INVISIBLE;
        }
    }
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CUTKRibbonControlTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return CUTKControlPopup::get_accDefaultAction(varChild, pszDefaultAction);
    }
    if (TabFromChild(child) == nullptr) {
        return E_INVALIDARG;
    }
    return AnswerText(CString(L"Switch"), pszDefaultAction);
}

HRESULT CUTKRibbonControlTab::accSelect(long flagsSelect, VARIANT varChild)
{
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return CUTKControlPopup::accSelect(flagsSelect, varChild);
    }
    CUTKRibbonTab* tab = TabFromChild(child);
    if (tab == nullptr) {
        return E_INVALIDARG;
    }
    SetSelectedItem(tab);
    return S_OK;
}

HRESULT CUTKRibbonControlTab::accDoDefaultAction(VARIANT varChild)
{
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return CUTKControlPopup::accDoDefaultAction(varChild);
    }
    CUTKRibbonTab* tab = TabFromChild(child);
    if (tab == nullptr) {
        return E_INVALIDARG;
    }
    // A tab's default action is the same as selecting it, so the ribbon's veto applies here as
    // well.
    SetSelectedItem(tab);
    return S_OK;
}

HRESULT CUTKRibbonControlTab::accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                          long* pcyHeight, VARIANT varChild)
{
    const long child = GetChildIndex(&varChild);
    if (child == CHILDID_SELF) {
        return CUTKControlPopup::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
    }
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr) {
        return E_POINTER;
    }
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    CUTKRibbonTab* tab = TabFromChild(child);
    if (tab == nullptr) {
        return E_INVALIDARG;
    }
    HWND window = GetRibbonWindow();
    // A hidden strip or one without a window answers S_OK with the zero rectangle set above, not
    // an error.
    if (window == nullptr || !IsVisible()) {
        return S_OK;
    }
    // The tab's rectangle is in the ribbon window's client coordinates. Passing exactly two points
    // makes MapWindowPoints treat them as a rectangle, which keeps left and right in order for a
    // mirrored window.
    CRect rc = tab->GetRect();
    ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CUTKRibbonControlTab::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr) {
        return E_POINTER;
    }
    ::VariantInit(pvarChild);
    HWND window = GetRibbonWindow();
    if (window == nullptr) {
        return S_FALSE;
    }
    POINT point{xLeft, yTop};
    ::ScreenToClient(window, &point);
    // A tab under the point answers for itself; the rest of the strip is the strip.
    CUTKTabManagerItem* item = HitTest(point);
    // A tab that is hit counts even outside the control's rectangle; only without one does the
    // rectangle decide. On S_FALSE the result stays VT_EMPTY.
    if (item == nullptr && !CUTKControl::m_rcControl.PtInRect(point)) {
        return S_FALSE;
    }
    pvarChild->vt = VT_I4;
    // FindIndex counts from 0, so the first tab is returned as child 1 and never clashes with
    // CHILDID_SELF, which is 0.
    pvarChild->lVal = item != nullptr ? FindIndex(item) + 1 : CHILDID_SELF;
    return S_OK;
}
