// The ribbon's tab strip control: selection through the ribbon bar, focus, keys and the popup
// of a minimised ribbon.
#include "toolkit/ribbon/CUTKRibbonControlTab.h"

#include "toolkit/ribbon/CUTKRibbonTab.h"

// Presents the ribbon's tabs as one control that is both a popup control and a tab manager. The
// tab manager stores the items and the selection, and the accessors here hand them out as
// CUTKRibbonTab. Focus is a single flag, set by SetFocused and read by IsFocused and
// HeaderHasFocus. Redraw requests go through the parent site.
IMPLEMENT_SERIAL(CUTKRibbonControlTab, CUTKControlPopup, kUtkControlSchema)

CUTKRibbonControlTab::CUTKRibbonControlTab()
{
    m_id = kControlId;
    m_temporary = TRUE;
    SetFlags(kDefaultFlags);
}

CUTKRibbonControlTab::~CUTKRibbonControlTab() = default;

void CUTKRibbonControlTab::SetEnabled(BOOL enabled)
{
    (void)enabled;
}

void CUTKRibbonControlTab::SetFocused(BOOL focused)
{
    m_bFocused = focused;
}

BOOL CUTKRibbonControlTab::IsFocused() const
{
    return m_bFocused;
}

void CUTKRibbonControlTab::Draw(CDC* pDC)
{
    (void)pDC;
}

void CUTKRibbonControlTab::DoPropExchange(CUTKPropExchange* px)
{
    (void)px;
}

// Activation from the keyboard only moves the focus here; it opens nothing and selects no tab.
void CUTKRibbonControlTab::OnKeyboardActivate()
{
    SetFocused(TRUE);
}

void CUTKRibbonControlTab::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, recursive);
}

void CUTKRibbonControlTab::OnClick(BOOL keyboard, CPoint pt)
{
    (void)keyboard;
    (void)pt;
}

BOOL CUTKRibbonControlTab::HasChildWindow() const
{
    return TRUE;
}

BOOL CUTKRibbonControlTab::OnHookKeyDown(UINT key, LPARAM data)
{
    (void)key;
    (void)data;
    return FALSE;
}

BOOL CUTKRibbonControlTab::SetPopuped(BOOL popuped)
{
    (void)popuped;
    return FALSE;
}

BOOL CUTKRibbonControlTab::SetSelected(int selected)
{
    return CUTKControlPopup::SetSelected(selected);
}

CUTKControl* CUTKRibbonControlTab::Clone(BOOL recursive)
{
    return CUTKControlPopup::Clone(recursive);
}

void CUTKRibbonControlTab::AdjustExcludeRect(CRect& rc, BOOL vertical)
{
    (void)vertical;
    // Takes one unit off the bottom edge in both orientations, so a rectangle from 0 to 24 becomes
    // 0 to 23.
    rc.bottom -= 1;
}

void CUTKRibbonControlTab::Reposition()
{
}

// An item without a tooltip of its own shows its caption instead.
CString CUTKRibbonControlTab::GetItemTooltip(const CUTKTabManagerItem* item) const
{
    const CString tooltip = item->GetTooltip();
    return tooltip.IsEmpty() ? item->m_strCaption : tooltip;
}

void CUTKRibbonControlTab::SetSelectedItem(CUTKTabManagerItem* item)
{
    CUTKTabManager::SetSelectedItem(item);
}

CUTKTabPaintManager* CUTKRibbonControlTab::GetPaintManager() const
{
    return nullptr;
}

void CUTKRibbonControlTab::RedrawControl(const RECT* rect, BOOL animate)
{
    // Without a parent site there is nothing to draw on, and the request is dropped.
    if (IUTKControlSite* bar = GetParentSite()) {
        bar->Redraw(rect, animate);
    }
}

BOOL CUTKRibbonControlTab::DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                                    CSize& size) const
{
    (void)dc;
    (void)point;
    (void)item;
    (void)draw;
    (void)size;
    return FALSE;
}

void CUTKRibbonControlTab::OnItemClick(CUTKTabManagerItem* item)
{
    CUTKTabManager::OnItemClick(item);
}

BOOL CUTKRibbonControlTab::IsMouseLocked() const
{
    return FALSE;
}

BOOL CUTKRibbonControlTab::HeaderHasFocus() const
{
    return m_bFocused;
}

void CUTKRibbonControlTab::ShowTabPopup(BOOL keyboard)
{
    (void)keyboard;
}

CUTKRibbonBar* CUTKRibbonControlTab::GetRibbonBar() const
{
    return nullptr;
}

CUTKRibbonTab* CUTKRibbonControlTab::GetTab(int index) const
{
    // The cast is unchecked, so every item in the strip must be a CUTKRibbonTab. InsertTab keeps
    // to this by accepting no other type; adding items by another way would break it.
    return static_cast<CUTKRibbonTab*>(GetItem(index));
}

CUTKRibbonTab* CUTKRibbonControlTab::GetSelectedTab() const
{
    return static_cast<CUTKRibbonTab*>(GetSelectedItem());
}

CUTKRibbonTab* CUTKRibbonControlTab::InsertTab(int index, CUTKRibbonTab* tab)
{
    return static_cast<CUTKRibbonTab*>(AddItem(index, tab));
}

// Searches in strip order, so the first tab wins if two share an id; null means no match.
CUTKRibbonTab* CUTKRibbonControlTab::FindTab(int id) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetTab(i)->GetID() == id) {
            return GetTab(i);
        }
    }
    return nullptr;
}

// Child numbers start at 1 and tab indexes at 0. With three tabs, child 3 is index 2, while 0 and
// 4 give null. The range is checked before the subtraction and the narrowing to int.
CUTKRibbonTab* CUTKRibbonControlTab::TabFromChild(long child) const
{
    return child >= 1 && child <= GetItemCount() ? GetTab(static_cast<int>(child - 1)) : nullptr;
}

void CUTKRibbonControlTab::NotifyTabFocus()
{
}
