// CUTKCommandBars: docking of its toolbars through the frame's dock bars and its rebar, and
// the customise drag source.
#include "toolkit/commandbars/CUTKCommandBars.h"

#include "toolkit/commandbars/CUTKCustomizeDropSource.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKReBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"

// Docks, floats and undocks toolbars for one site frame, using four dock bar slots indexed 0 to 3
// and, separately, the frame's rebar. Docking by position resolves a slot and passes it to the
// overload that creates the bar, inserts it and records its position; floating creates first, then
// detaches. The slots own their dock bars, so replacing or destroying one ends its window before
// its object. The customise drag source is owned too, and redirects customise notifications to its
// window.
CRuntimeClass* CUTKCommandBars::m_pDockBarClass = RUNTIME_CLASS(CUTKDockBar);

CUTKDockBar* CUTKCommandBars::GetDockBar(int position) const
{
    if (position < 0 || position > 3)
        return nullptr;
    return m_pDocks[position];
}

void CUTKCommandBars::SetDockBar(int position, CUTKDockBar* pDockBar)
{
    // Reinstalling the dock bar already in the slot must stop here, or the code below would delete
    // it and then store the dangling pointer.
    if (position < 0 || position > 3 || m_pDocks[position] == pDockBar)
        return;
    if (CUTKDockBar* old = m_pDocks[position]) {
        if (old->GetSafeHwnd() != nullptr)
            old->DestroyWindow();
        delete old;
    }
    m_pDocks[position] = pDockBar;
    if (pDockBar != nullptr)
        pDockBar->SetCommandBars(this);
}

BOOL CUTKCommandBars::IsNearDockRect(const RECT& rcDockBar, CPoint point)
{
    CRect rect(rcDockBar);
    // With the margin of 20, a dock bar at (0,0)-(100,30) accepts points in (-20,-20)-(120,50).
    // PtInRect leaves out the right and bottom edges, so x = 119 hits and x = 120 misses.
    rect.InflateRect(kDockMargin, kDockMargin);
    return rect.PtInRect(point);
}

BOOL CUTKCommandBars::DockCommandBar(CUTKToolBar* pBar, LPCRECT lpRect, CUTKDockBar* pDockBar)
{
    if (pBar == nullptr || pDockBar == nullptr || pDockBar->GetSafeHwnd() == nullptr)
        return FALSE;
    // A bar without a window yet is made inside its dock bar: moving a new window there
    // afterwards costs more than making it.
    CWnd* pParent = pBar->GetSafeHwnd() == nullptr ? static_cast<CWnd*>(pDockBar) : m_pFrame;
    if (!pBar->Create(pParent, FALSE))
        return FALSE;
    pDockBar->DockBar(pBar, lpRect);
    pBar->SetBarPosition(pDockBar->GetPosition());
    return TRUE;
}

BOOL CUTKCommandBars::DockCommandBar(CUTKToolBar* pBar, int position)
{
    if (position < 0 || position > 3)
        return FALSE;
    // An empty slot passes null, which the overload answers with FALSE.
    return DockCommandBar(pBar, nullptr, m_pDocks[position]);
}

BOOL CUTKCommandBars::FloatCommandBar(CUTKToolBar* pBar)
{
    // Creation comes before detaching, so a failure leaves the bar in its current dock bar.
    if (pBar == nullptr || !pBar->Create(m_pFrame, TRUE))
        return FALSE;
    TakeOutOfDockBar(pBar);
    pBar->SetBarPosition(utkBarFloating);
    return TRUE;
}

CUTKDockBar* CUTKCommandBars::CanDock(CPoint point, CUTKDockBar* pPreferred) const
{
    auto qualifies = [point](CUTKDockBar* dockBar) {
        if (dockBar == nullptr || dockBar->GetSafeHwnd() == nullptr)
            return FALSE;
        CRect rect;
        dockBar->GetWindowRect(&rect);
        return IsNearDockRect(rect, point);
    };
    // The preferred dock bar wins where widened rectangles overlap; otherwise the first match in
    // slot order does, top before left near a shared corner.
    if (qualifies(pPreferred))
        return pPreferred;
    for (CUTKDockBar* dockBar : m_pDocks) {
        if (qualifies(dockBar))
            return dockBar;
    }
    return nullptr;
}

void CUTKCommandBars::TakeOutOfDockBar(CUTKToolBar* pBar)
{
    if (pBar == nullptr)
        return;
    if (CUTKDockBar* dockBar = pBar->GetDockBar())
        dockBar->RemoveBar(pBar);
    pBar->SetDockBar(nullptr);
}

void CUTKCommandBars::GetDockRow(CUTKToolBar* pBar, CArray<CUTKToolBar*, CUTKToolBar*>& row) const
{
    row.RemoveAll();
    CUTKDockBar* dockBar = pBar != nullptr && pBar->IsDocked() ? pBar->GetDockBar() : nullptr;
    if (dockBar == nullptr)
        return;
    const int index = dockBar->FindBar(pBar);
    // The row stays empty for index 0 as well as for a negative one.
    if (index > 0)
        dockBar->GetVisibleRow(index, row);
}

void CUTKCommandBars::DestroyDockBars()
{
    // Iterating by reference lets the null below reach the slot itself, so GetDockBar cannot
    // return a deleted dock bar.
    for (CUTKDockBar*& dockBar : m_pDocks) {
        if (dockBar == nullptr)
            continue;
        if (dockBar->GetSafeHwnd() != nullptr)
            dockBar->DestroyWindow();
        delete dockBar;
        dockBar = nullptr;
    }
}

CWnd* CUTKCommandBars::GetCustomizeWindow() const
{
    if (m_pDropSource != nullptr && m_pDropSource->GetCustomizeWindow() != nullptr)
        return m_pDropSource->GetCustomizeWindow();
    return m_pFrame;
}

void CUTKCommandBars::SetDropSource(CUTKCustomizeDropSource* pDropSource)
{
    if (pDropSource == m_pDropSource)
        return;
    delete m_pDropSource;
    m_pDropSource = pDropSource;
}

CUTKReBar* CUTKCommandBars::GetReBar() const
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    HWND child = ::GetDlgItem(m_pFrame->GetSafeHwnd(), static_cast<int>(kReBarId));
    // The permanent lookup creates no temporary wrapper; a missing child or one of another class
    // gives null.
    return DYNAMIC_DOWNCAST(CUTKReBar, CWnd::FromHandlePermanent(child));
}

BOOL CUTKCommandBars::DockInReBar(CUTKToolBar* pBar)
{
    CUTKReBar* reBar = GetReBar();
    if (reBar == nullptr || pBar == nullptr)
        return FALSE;
    // RBBS_BREAK starts the band on a new row, and RBBS_GRIPPERALWAYS keeps its gripper even when
    // it is the only band.
    return reBar->AddToolBar(pBar, RBBS_BREAK | RBBS_GRIPPERALWAYS);
}

void CUTKCommandBars::RemoveFromReBar(CUTKToolBar* pBar)
{
    CUTKReBar* reBar = GetReBar();
    if (reBar == nullptr || pBar == nullptr)
        return;
    const int band = reBar->FindBand(pBar);
    if (band >= 0)
        reBar->DeleteBand(static_cast<UINT>(band));
}
