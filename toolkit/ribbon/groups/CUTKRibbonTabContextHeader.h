// The header over a run of neighbouring contextual tabs of one colour and caption, drawn in the
// caption row. The bar's caption layout makes one per run and sets its rectangle.
#pragma once

#include "toolkit/ribbon/groups/CUTKRibbonTab.h"

#include "platform/framework/CRect.h"

class CUTKRibbonTabContextHeader {
public:
    // Takes the first tab's context caption and colour and makes the tab one of its own.
    explicit CUTKRibbonTabContextHeader(CUTKRibbonTab* firstTab)
        : m_pFirstTab(firstTab), m_pLastTab(firstTab),
          m_strCaption(firstTab->GetContextCaption()), m_color(firstTab->GetContextColor())
    {
        firstTab->SetContextHeader(this);
    }

    // A tab belongs to a header only with a context colour and a caption.
    static BOOL IsContextTab(const CUTKRibbonTab* tab)
    {
        return tab != nullptr && tab->GetContextColor() != ribbonContextColorNone &&
               !tab->GetContextCaption().IsEmpty();
    }
    // Whether the tab continues this header's run (same colour and caption).
    BOOL Continues(const CUTKRibbonTab* tab) const
    {
        return IsContextTab(tab) && tab->GetContextColor() == m_color &&
               tab->GetContextCaption() == m_strCaption;
    }
    // Adds the next tab of the run.
    void Append(CUTKRibbonTab* tab)
    {
        m_pLastTab = tab;
        tab->SetContextHeader(this);
    }

    CUTKRibbonTab* m_pFirstTab;
    CUTKRibbonTab* m_pLastTab;
    CString m_strCaption;
    int m_color;
    CRect m_rcRect;
};
