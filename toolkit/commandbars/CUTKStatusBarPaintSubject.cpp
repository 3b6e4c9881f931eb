// What the themes read of a status bar and its panes (IPaintedStatusBar, IPaintedStatusPane).
#include "toolkit/commandbars/CUTKStatusBar.h"

#include <cstddef>

// Answers the themes' questions about a status bar and its panes straight from the fields, with
// nothing cached, so a changed field shows at the next paint. Indexes of panes count the drawn
// ones only, because the bar's answers go through GetPane and GetPaneCount. Data flows back in one
// place: SetSwitchWidth stores the width of a switch, which GetSwitch then returns.
IPaintedStatusBar* CUTKStatusBarPane::GetPaneStatusBar() const
{
    return m_pStatusBar;
}

int CUTKStatusBarPane::GetPaneIndex() const
{
    return m_nIndex;
}

BOOL CUTKStatusBarPane::IsPanePressed() const
{
    return m_bPressed;
}

BOOL CUTKStatusBarPane::IsPaneChecked() const
{
    return IsChecked();
}

BOOL CUTKStatusBarPane::IsPaneEnabled() const
{
    return IsEnabled();
}

BOOL CUTKStatusBarPane::IsPaneButton() const
{
    return IsButton();
}

BOOL CUTKStatusBarPane::HasPaneBorder() const
{
    // The style bit says that there is no border, so a pane with style 0 has one.
    return (m_nStyle & kStyleNoBorder) == 0;
}

CRect CUTKStatusBarPane::GetPaneMargins() const
{
    return GetMargins();
}

COLORREF CUTKStatusBarPane::GetPaneBackground() const
{
    return m_clrBackground;
}

COLORREF CUTKStatusBarPane::GetPaneTextColor() const
{
    return m_clrText;
}

HFONT CUTKStatusBarPane::GetPaneFont() const
{
    return m_hFont;
}

CString CUTKStatusBarPane::GetPaneText() const
{
    return m_strText;
}

CUTKMarkupUIElement* CUTKStatusBarPane::GetPaneMarkup() const
{
    return m_pMarkupUIElement;
}

UINT CUTKStatusBarPane::GetPaneIconId() const
{
    return m_nIconID;
}

int CUTKStatusBarPane::GetPaneAlignment() const
{
    return m_nAlignment;
}

int CUTKStatusBarPane::GetSwitchCount() const
{
    return static_cast<int>(m_switches.size());
}

PaintedSwitch CUTKStatusBarPane::GetSwitch(int index) const
{
    // An index out of range returns this object as it was constructed, so the caller gets no error
    // to test for.
    PaintedSwitch painted;
    if (index >= 0 && index < GetSwitchCount()) {
        const UTK_STATUSBAR_SWITCH& item = m_switches[static_cast<size_t>(index)];
        painted.id = item.nID;
        painted.width = item.nWidth;
        painted.hot = item.bHot;
        painted.pressed = item.bPressed;
        painted.checked = item.bChecked;
        painted.enabled = item.bEnabled;
    }
    return painted;
}

void CUTKStatusBarPane::SetSwitchWidth(int index, int width)
{
    // A width for an index out of range is dropped without notice.
    if (index >= 0 && index < GetSwitchCount()) {
        m_switches[static_cast<size_t>(index)].nWidth = width;
    }
}

int CUTKStatusBar::GetHotPane() const
{
    return m_nHotPane;
}

int CUTKStatusBar::GetPressedPane() const
{
    return m_nPressedPane;
}

BOOL CUTKStatusBar::IsDisabledTextDrawn() const
{
    return m_bDrawDisabledText;
}

CUTKImageManager* CUTKStatusBar::GetPaneImageManager() const
{
    // Goes through GetImageManager so that a bar without an image manager of its own still gets
    // the process-wide one.
    return GetImageManager();
}

CRect CUTKStatusBar::GetStatusClientRect() const
{
    return m_rcClient;
}

int CUTKStatusBar::GetStatusDividerIndex() const
{
    return m_nDividerIndex;
}

int CUTKStatusBar::GetStatusPaneCount() const
{
    return GetPaneCount();
}

BOOL CUTKStatusBar::GetStatusPaneRect(int index, CRect* rc) const
{
    // GetPane returns null outside the drawn panes. The caller's rectangle is then left as it was,
    // so the return value has to be checked before it is used.
    const CUTKStatusBarPane* pane = GetPane(index);
    if (pane == nullptr || rc == nullptr) {
        return FALSE;
    }
    *rc = pane->m_rcPane;
    return TRUE;
}
