// A ribbon tab: visibility with the selection that follows it, copy and saved state.
#include "toolkit/ribbon/CUTKRibbonTab.h"

#include "toolkit/common/CUTKPropExchange.h"

// Passes a ribbon tab's visibility, its removal and its command routing to CUTKTabManagerItem, so
// changes there apply to ribbon tabs as well. MFC can create a tab through its runtime class,
// which requires the default constructor.
IMPLEMENT_DYNCREATE(CUTKRibbonTab, CCmdTarget)

CUTKRibbonTab::CUTKRibbonTab() = default;

CUTKRibbonTab::~CUTKRibbonTab() = default;

void CUTKRibbonTab::SetVisible(BOOL visible)
{
    CUTKTabManagerItem::SetVisible(visible);
}

void CUTKRibbonTab::OnRemoved()
{
    CUTKTabManagerItem::OnRemoved();
}

void CUTKRibbonTab::Copy(CUTKRibbonTab* source)
{
    (void)source;
}

void CUTKRibbonTab::DoPropExchange(CUTKPropExchange* px)
{
    (void)px;
}

BOOL CUTKRibbonTab::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CUTKTabManagerItem::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CUTKRibbonGroup* CUTKRibbonTab::FindGroup(int id) const
{
    (void)id;
    return nullptr;
}
