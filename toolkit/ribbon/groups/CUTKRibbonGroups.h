// CUTKRibbonGroups: the ordered groups of one ribbon tab and their horizontal scroll offset. It
// lays the groups out across the groups area: each group measured, the reduction driver run
// until they fit (or nothing more shrinks), the offset clamped and the scroll buttons shown.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"

#include <windows.h>

#include <vector>

class CDC;
class CUTKPropExchange;
class CUTKRibbonGroup;
class CUTKRibbonTab;
class IUTKRibbonGroupsSite;

class CUTKRibbonGroups : public CCmdTarget {
    DECLARE_DYNCREATE(CUTKRibbonGroups)

public:
    CUTKRibbonGroups();
    ~CUTKRibbonGroups() override;

    int GetCount() const { return static_cast<int>(m_groups.size()); }
    CUTKRibbonGroup* GetAt(int index) const;
    CUTKRibbonTab* GetTab() const { return m_tab; }
    void SetTab(CUTKRibbonTab* tab) { m_tab = tab; }
    IUTKRibbonGroupsSite* GetRibbonBar() const;
    // The offset the last layout used (0 when everything fits).
    int GetScrollOffset() const { return m_scrollOffset; }

    // Takes over the caller's reference to the group.
    CUTKRibbonGroup* InsertAt(int index, CUTKRibbonGroup* group);
    // A new group appended (index -1) or inserted; the collection holds it.
    CUTKRibbonGroup* Add(LPCWSTR caption, int id, int index = -1);
    void RemoveAt(int index);
    void RemoveAll();
    void Copy(CUTKRibbonGroups* source);
    // The first visible group holding the point.
    CUTKRibbonGroup* HitTest(CPoint pt) const;
    // The sum of the widths plus 7 after each non-zero width except the last entry.
    static int GetGroupsWidth(const std::vector<int>& widths);
    void ReduceGroups(CDC* pDC, std::vector<int>& widths, int available);
    // margins: left and top are the first group's place, right and bottom the free edges.
    void CalcLayout(CDC* pDC, int width, CRect margins);
    void DoPropExchange(CUTKPropExchange* px);

protected:
    void RefreshIndexes();
    // The scroll offset the bar showing the groups asks for, and its scroll buttons.
    int GetRequestedScrollOffset() const;
    void ShowScrollButtons(BOOL left, BOOL right);

    std::vector<CUTKRef<CUTKRibbonGroup>> m_groups;
    CUTKRibbonTab* m_tab = nullptr;              // not owned
    int m_scrollOffset = 0;
};
