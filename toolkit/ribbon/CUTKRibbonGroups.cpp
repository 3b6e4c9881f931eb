// CUTKRibbonGroups: the groups of a tab, their layout across the groups area and their state.
#include "toolkit/ribbon/CUTKRibbonGroups.h"

#include "toolkit/ribbon/CUTKRibbonGroup.h"

// Gives access by position to the groups held in m_groups, with null for a position that does not
// exist. Groups can be created through the MFC runtime class, which is why a default constructor
// has to remain.
IMPLEMENT_DYNCREATE(CUTKRibbonGroups, CCmdTarget)

CUTKRibbonGroups::CUTKRibbonGroups() = default;

CUTKRibbonGroups::~CUTKRibbonGroups() { RemoveAll(); }

CUTKRibbonGroup* CUTKRibbonGroups::GetAt(int index) const
{
    // The range is tested before the cast, since -1 as a size_t would become a huge index. With
    // three groups, 0 to 2 are valid and 3 gives null.
    return index >= 0 && index < GetCount() ? m_groups[static_cast<size_t>(index)] : nullptr;
}

CUTKRibbonBar* CUTKRibbonGroups::GetRibbonBar() const { return nullptr; }
CUTKRibbonGroup* CUTKRibbonGroups::InsertAt(int, CUTKRibbonGroup* group) { return group; }
CUTKRibbonGroup* CUTKRibbonGroups::Add(LPCWSTR, int, int) { return nullptr; }
void CUTKRibbonGroups::RemoveAt(int) {}
void CUTKRibbonGroups::RemoveAll() {}
void CUTKRibbonGroups::Copy(CUTKRibbonGroups*) {}
CUTKRibbonGroup* CUTKRibbonGroups::HitTest(CPoint) const { return nullptr; }
int CUTKRibbonGroups::GetGroupsWidth(const std::vector<int>&) { return 0; }
void CUTKRibbonGroups::ReduceGroups(CDC*, std::vector<int>&, int) {}
void CUTKRibbonGroups::CalcLayout(CDC*, int, CRect) {}
void CUTKRibbonGroups::DoPropExchange(CUTKPropExchange*) {}
void CUTKRibbonGroups::RefreshIndexes() {}
