// Accessibility of the ribbon's tab strip: child 0 is the strip, child n the n-th tab.
#include "toolkit/ribbon/CUTKRibbonControlTab.h"

// Answers the accessibility queries on the tab strip by passing each one, with its arguments
// unchanged, to CUTKControlPopup and returning the HRESULT that comes back. Nothing here checks
// varChild or an out pointer first and no state is read or changed, so results and failure codes
// are entirely the base class's. The explicit CUTKControlPopup:: in the calls matters: without it
// a method would call itself and recurse without end.
HRESULT CUTKRibbonControlTab::get_accChildCount(long* pcountChildren)
{
    return CUTKControlPopup::get_accChildCount(pcountChildren);
}

HRESULT CUTKRibbonControlTab::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return CUTKControlPopup::get_accChild(varChild, ppdispChild);
}

HRESULT CUTKRibbonControlTab::get_accName(VARIANT varChild, BSTR* pszName)
{
    return CUTKControlPopup::get_accName(varChild, pszName);
}

HRESULT CUTKRibbonControlTab::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    return CUTKControlPopup::get_accRole(varChild, pvarRole);
}

HRESULT CUTKRibbonControlTab::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    return CUTKControlPopup::get_accState(varChild, pvarState);
}

HRESULT CUTKRibbonControlTab::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return CUTKControlPopup::get_accDefaultAction(varChild, pszDefaultAction);
}

HRESULT CUTKRibbonControlTab::accSelect(long flagsSelect, VARIANT varChild)
{
    return CUTKControlPopup::accSelect(flagsSelect, varChild);
}

HRESULT CUTKRibbonControlTab::accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                          long* pcyHeight, VARIANT varChild)
{
    return CUTKControlPopup::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CUTKRibbonControlTab::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    return CUTKControlPopup::accHitTest(xLeft, yTop, pvarChild);
}

HRESULT CUTKRibbonControlTab::accDoDefaultAction(VARIANT varChild)
{
    return CUTKControlPopup::accDoDefaultAction(varChild);
}
