// Lists of bars for saving, loading and merging, and the manager's context menus.
#include "toolkit/commandbars/CUTKCommandBarList.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKPopupBar.h"

#include <utility>

CUTKCommandBarList::~CUTKCommandBarList() { RemoveAll(); }

CUTKCommandBar* CUTKCommandBarList::Add(CUTKRef<CUTKCommandBar> pCommandBar)
{
    CUTKCommandBar* bar = pCommandBar;
    if (bar != nullptr)
        m_arrBars.Add(std::move(pCommandBar));
    return bar;
}

CUTKCommandBar* CUTKCommandBarList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arrBars[nIndex];
}

BOOL CUTKCommandBarList::Contains(const CUTKCommandBar* pCommandBar) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[i] == pCommandBar)
            return TRUE;
    }
    return FALSE;
}

CUTKCommandBar* CUTKCommandBarList::FindBar(UINT nBarID) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

void CUTKCommandBarList::RemoveAll()
{
    // Emptied first: a bar's last release may look the list up again. The copy holds the
    // list's references until then and lets them go in order.
    CArray<CUTKRef<CUTKCommandBar>> bars;
    bars.Copy(m_arrBars);
    m_arrBars.RemoveAll();
    bars.RemoveAll();
}

CUTKCommandBar* CUTKCommandBarsContextMenus::Add(CUTKRef<CUTKCommandBar> pCommandBar)
{
    if (auto* popup = DYNAMIC_DOWNCAST(CUTKPopupBar, pCommandBar.Get()))
        popup->SetContextMenu(TRUE);
    return CUTKCommandBarList::Add(std::move(pCommandBar));
}

CUTKPopupBar* CUTKCommandBarsContextMenus::Add(CUTKPopupBar* pPopupBar)
{
    Add(UTKAdoptRef<CUTKCommandBar>(pPopupBar));
    return pPopupBar;
}
