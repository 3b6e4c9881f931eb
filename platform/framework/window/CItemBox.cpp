// The list and combo box wrappers' shared part, made for both kinds.
#include "platform/framework/window/CItemBox.h"

#include "platform/framework/window/OwnerDrawReflect.h"

// Holds the out-of-line members of the list and combo box template: window creation, text
// retrieval into a CString, and owner-draw handling. OnChildNotify receives messages reflected
// from the parent and lets ReflectOwnerDraw handle them before CWnd does; the empty handlers are
// there for derived classes to override.
template <ItemBoxKind Kind>
BOOL CItemBoxT<Kind>::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

template <ItemBoxKind Kind>
BOOL CItemBoxT<Kind>::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               UINT nID)
{
    return CWnd::CreateEx(dwExStyle, kClassName, nullptr, dwStyle, rect, pParentWnd, nID);
}

template <ItemBoxKind Kind>
void CItemBoxT<Kind>::ItemText(int nIndex, CString& rString) const
{
    rString.Empty();
    const int length = ItemTextLen(nIndex);
    // A bad index reports kError, which is -1 and would ask for a buffer of 0 characters below.
    if (length == kError) {
        return;
    }
    LPTSTR buffer = rString.GetBuffer(length + 1);
    const int got = ItemText(nIndex, buffer);
    // The count actually copied sets the final length, and an error leaves the string empty.
    rString.ReleaseBuffer(got == kError ? 0 : got);
}

template <ItemBoxKind Kind>
void CItemBoxT<Kind>::DrawItem(LPDRAWITEMSTRUCT)
{
}

template <ItemBoxKind Kind>
void CItemBoxT<Kind>::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

template <ItemBoxKind Kind>
int CItemBoxT<Kind>::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

template <ItemBoxKind Kind>
void CItemBoxT<Kind>::DeleteItem(LPDELETEITEMSTRUCT)
{
}

template <ItemBoxKind Kind>
BOOL CItemBoxT<Kind>::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectOwnerDraw(*this, message, lParam, pResult)) {
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// The member bodies are visible only in this file, so both kinds must be instantiated here for
// other files to link.
template class CItemBoxT<ItemBoxKind::listBox>;
template class CItemBoxT<ItemBoxKind::comboBox>;
