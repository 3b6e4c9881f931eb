// The tab workspace control: the strip's layout, size, drawing and mouse in a command bar, and
// the workspace menu built as a popup bar.
#include "toolkit/controls/CUTKControlTabWorkspace.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"
#include "toolkit/tabmanager/TabToolTipSeam.h"

// Lets the tabs of an MDI tab client stand in a command bar. The control base deals with the bar,
// the workspace base with the tabs, and the client's painter measures, places and draws them.
// Without a tab client the control falls back to plain button behaviour for size, drawing and
// mouse. m_bLayoutPending ties the two sides together: changes to the tabs set it, and the next
// SetRect then places the tabs again. The class also supplies the workspace menu for tab clients.
IMPLEMENT_SERIAL(CUTKControlTabWorkspace, CUTKControlButton, kUtkControlSchema)

CUTKControlTabWorkspace::CUTKControlTabWorkspace()
{
    m_width = kDefaultWidth;
    SetFlags(kDefaultFlags);
    // The handler is shared by the whole class, so each construction, clones included, installs
    // the same one again.
    InstallWorkspaceMenu();
}

CUTKControlTabWorkspace::~CUTKControlTabWorkspace()
{
    // The client is told while this object still exists, so it can drop its link to the workspace.
    if (m_pTabClient != nullptr) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
}

void CUTKControlTabWorkspace::SetTabClient(CUTKTabClientWnd* client)
{
    // m_pTabClient is not written here; attaching and detaching go through the client, which keeps
    // both ends of the link in its hands.
    if (client != nullptr) {
        client->SetControlWorkspace(this);
    } else if (m_pTabClient != nullptr) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
    m_bLayoutPending = TRUE;
}

// This is the tab client's painter, not the command bar theme's. It is null without a client, so
// callers test it.
CUTKTabPaintManager* CUTKControlTabWorkspace::GetPaintManager() const
{
    return m_pTabClient != nullptr ? m_pTabClient->GetPaintManager() : nullptr;
}

void CUTKControlTabWorkspace::RedrawControl(const RECT* rect, BOOL leaving)
{
    (void)leaving;
    if (IUTKControlSite* bar = GetParentSite()) {
        bar->Redraw(rect, FALSE);
    }
}

int CUTKControlTabWorkspace::GetPosition() const
{
    IUTKControlSite* bar = GetParentSite();
    // A control without a bar is treated as if on a top bar.
    switch (bar != nullptr ? bar->GetPosition() : utkBarTop) {
    case utkBarBottom:
        return CUTKTabPaintManager::positionBottom;
    case utkBarLeft:
        return CUTKTabPaintManager::positionLeft;
    case utkBarRight:
        return CUTKTabPaintManager::positionRight;
    default:
        return CUTKTabPaintManager::positionTop;
    }
}

HWND CUTKControlTabWorkspace::GetHostWindow() const
{
    IUTKControlSite* bar = GetParentSite();
    return bar != nullptr ? bar->GetSiteHwnd() : nullptr;
}

void CUTKControlTabWorkspace::OnRecalcLayout()
{
    // Set before the bar's layout: if the bar hands back the same rectangle, SetRect would
    // otherwise return early and leave the tabs at their old places.
    m_bLayoutPending = TRUE;
    if (IUTKControlSite* bar = GetParentSite()) {
        bar->OnRecalcLayout();
        // Read after the layout, so the redraw covers the control's new place.
        const CRect rect = CUTKControl::m_rcControl;
        bar->Redraw(&rect, FALSE);
    }
}

void CUTKControlTabWorkspace::SetRect(CRect rcControl)
{
    // The same rectangle is skipped unless the tabs themselves have changed since the last
    // placement.
    if (rcControl == CUTKControl::m_rcControl && !m_bLayoutPending) {
        return;
    }
    CUTKControl::SetRect(rcControl);
    m_bLayoutPending = FALSE;
    CUTKTabPaintManager* paint = GetPaintManager();
    IUTKControlSite* bar = GetParentSite();
    if (paint == nullptr || bar == nullptr || bar->GetSiteHwnd() == nullptr) {
        return;
    }
    CClientDC dc(bar->GetSiteWnd());
    paint->RepositionTabControl(this, &dc, rcControl);
}

CSize CUTKControlTabWorkspace::GetSize(CDC* pDC)
{
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint == nullptr || paint->GetAppearanceSet() == nullptr) {
        return CUTKControlButton::GetSize(pDC);
    }
    // The header height, plus 2 for a static frame, runs across the strip, and the control's width
    // runs along it. With a header of 25, a static frame and a width of 220, a top bar gets 220 by
    // 27 and a left bar 27 by 220.
    int across = paint->GetAppearanceSet()->GetHeaderHeight(this);
    if (paint->m_bStaticFrame) {
        across += 2;
    }
    const int along = GetWidth();
    IUTKControlSite* bar = GetParentSite();
    const int position = bar != nullptr ? bar->GetPosition() : utkBarTop;
    if (position == utkBarLeft || position == utkBarRight || position == utkBarPopup) {
        return CSize(across, along);
    }
    return CSize(along, across);
}

void CUTKControlTabWorkspace::Draw(CDC* pDC)
{
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint == nullptr) {
        CUTKControlButton::Draw(pDC);
        return;
    }
    paint->DrawTabControl(this, pDC, CUTKControl::m_rcControl);
}

void CUTKControlTabWorkspace::OnClick(BOOL keyboard, CPoint pt)
{
    CUTKTabClientWnd* client = m_pTabClient;
    if (client == nullptr) {
        CUTKControlButton::OnClick(keyboard, pt);
        return;
    }
    // A keyboard click does not act on a tab: PerformClick picks its target by the point.
    if (keyboard) {
        return;
    }
    IUTKControlSite* bar = GetParentSite();
    if (bar == nullptr) {
        return;
    }
    // The lock spans the whole click and must be matched on any path added here. The local pointer
    // makes sure the same client is unlocked even if the click changes m_pTabClient.
    client->Lock();
    (void)PerformClick(bar->GetSiteHwnd(), pt);
    client->Unlock();
}

void CUTKControlTabWorkspace::OnMouseMove(CPoint point)
{
    IUTKControlSite* bar = GetParentSite();
    if (m_pTabClient == nullptr || bar == nullptr) {
        CUTKControlButton::OnMouseMove(point);
        return;
    }
    PerformMouseMove(bar->GetSiteHwnd(), point);
}

void CUTKControlTabWorkspace::OnRemoved()
{
    // Tells the client only if this is still its workspace, so another control that has taken over
    // is not detached by mistake.
    if (m_pTabClient != nullptr && m_pTabClient->GetControlWorkspace() == this) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
    CUTKControlButton::OnRemoved();
}

// Gives -1 without a tab client, 0 where no tip is to be shown, and otherwise the index of the tab
// under the point. The tool info is filled only when the caller passes one.
INT_PTR CUTKControlTabWorkspace::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_pTabClient == nullptr) {
        return -1;
    }
    CUTKTabManagerItem* item = HitTest(point);
    CUTKTabPaintManager* paint = GetPaintManager();
    IUTKControlSite* bar = GetParentSite();
    // Behaviour 0 turns tips off, and 2 shows them only for shortened tabs: a tab of length 60
    // with an ideal length of 90 gets a tip, one at its full 90 does not.
    if (item == nullptr || paint == nullptr || bar == nullptr || paint->m_nToolTipBehaviour == 0 ||
        (paint->m_nToolTipBehaviour == 2 && item->m_nLength >= item->m_nIdealLength)) {
        return 0;
    }
    const CString text = GetItemTooltip(item);
    if (text.IsEmpty()) {
        return 0;
    }
    if (pTI != nullptr) {
        TabFillToolInfo(pTI, bar->GetSiteHwnd(), item->GetRect(), item->GetIndex(), text);
    }
    return item->GetIndex();
}

CUTKControl* CUTKControlTabWorkspace::Clone(BOOL recursive)
{
    // The clone is not attached to the tab client here; it acts as a plain button until
    // SetTabClient is called on it.
    auto* clone = new CUTKControlTabWorkspace();
    clone->Copy(this, recursive);
    return clone;
}

IUTKControlBarsSite* CUTKControlTabWorkspace::FindCommandBars(CWnd* frame)
{
    return UTKFindFrameBarsSite(frame);
}

void CUTKControlTabWorkspace::ShowWorkspaceMenu(CUTKTabClientWnd* client, CPoint screenPoint)
{
    if (client == nullptr) {
        return;
    }
    CWnd* frame = client->GetFrame();
    IUTKControlBarsSite* bars = FindCommandBars(frame);
    if (bars == nullptr) {
        // Without command bars the client's own plain menu serves.
        CUTKTabClientWnd::SetContextMenuHandler(nullptr);
        CPoint point = screenPoint;
        // ShowContextMenu takes client coordinates, while this handler is given screen
        // coordinates.
        client->ScreenToClient(&point);
        client->ShowContextMenu(point);
        // Puts the handler back once the plain menu is done; it was taken out so that
        // ShowContextMenu would not lead back here.
        InstallWorkspaceMenu();
        return;
    }
    // Takes over the reference that comes with the new bar without adding one, so it is released
    // on each way out of this method.
    const auto popup = UTKAdoptRef(bars->CreatePopupBar());
    if (popup == nullptr) {
        return;
    }
    CUTKControls* controls = popup->GetControls();
    CUTKControl* actions =
        controls->Add(utkControlButton, CUTKControls::kWorkspaceActionsId, L"", -1, FALSE);
    if (CUTKControl* extra = controls->Add(utkControlButton, kMenuExtraCommand, L"", -1, FALSE)) {
        extra->SetBeginGroup(TRUE);
        extra->SetFlags(extra->GetFlags() | 0x08);
    }
    // The popup layout does not expand placeholders: the commands are put in before showing.
    if (actions != nullptr) {
        actions->OnCalcDynamicSize(0);
    }
    (void)bars->TrackPopupBar(popup, 0, screenPoint.x, screenPoint.y, frame);
}

void CUTKControlTabWorkspace::InstallWorkspaceMenu()
{
    CUTKTabClientWnd::SetContextMenuHandler(&CUTKControlTabWorkspace::ShowWorkspaceMenu);
}
