// The map of per-template control sets: lookups and the references its entries hold.
#include "toolkit/commandbars/CUTKMenuBarMDIMenus.h"

#include "toolkit/commandbars/CUTKMenuBarMDIMenuInfo.h"

#include <utility>

CUTKMenuBarMDIMenus::CUTKMenuBarMDIMenus(CUTKMenuBar* pMenuBar) : m_pMenuBar(pMenuBar)
{
    m_map.InitHashTable(17);
}

CUTKMenuBarMDIMenus::~CUTKMenuBarMDIMenus()
{
    RemoveAll();
}

CUTKMenuBarMDIMenuInfo* CUTKMenuBarMDIMenus::Lookup(UINT nIDMenu) const
{
    const auto* pair = m_map.PLookup(nIDMenu);
    return pair != nullptr ? pair->value.Get() : nullptr;
}

void CUTKMenuBarMDIMenus::SetAt(UINT nIDMenu, CUTKRef<CUTKMenuBarMDIMenuInfo> pInfo)
{
    // The one it replaces goes with the old holder.
    m_map[nIDMenu] = std::move(pInfo);
}

void CUTKMenuBarMDIMenus::Remove(UINT nIDMenu)
{
    m_map.RemoveKey(nIDMenu);
}

void CUTKMenuBarMDIMenus::RemoveAll()
{
    m_map.RemoveAll();
}

void CUTKMenuBarMDIMenus::GetNextAssoc(POSITION& pos, CUTKMenuBarMDIMenuInfo*& pInfo) const
{
    UINT id = 0;
    CUTKRef<CUTKMenuBarMDIMenuInfo> info;
    m_map.GetNextAssoc(pos, id, info);
    pInfo = info.Get();
}
