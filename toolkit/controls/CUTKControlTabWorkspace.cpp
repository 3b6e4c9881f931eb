// The tab workspace control: the strip's layout, size, drawing and mouse in a command bar, and
// the workspace menu built as a popup bar.
#include "toolkit/controls/CUTKControlTabWorkspace.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"
#include "toolkit/tabmanager/TabToolTipSeam.h"

IMPLEMENT_SERIAL(CUTKControlTabWorkspace, CUTKControlButton, kUtkControlSchema)

CUTKControlTabWorkspace::CUTKControlTabWorkspace()
{
    m_width = kDefaultWidth;
    SetFlags(kDefaultFlags);
    InstallWorkspaceMenu();
}

CUTKControlTabWorkspace::~CUTKControlTabWorkspace()
{
    if (m_pTabClient != nullptr) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
}

void CUTKControlTabWorkspace::SetTabClient(CUTKTabClientWnd* client)
{
    if (client != nullptr) {
        client->SetControlWorkspace(this);
    } else if (m_pTabClient != nullptr) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
    m_bLayoutPending = TRUE;
}

CUTKTabPaintManager* CUTKControlTabWorkspace::GetPaintManager() const
{
    return m_pTabClient != nullptr ? m_pTabClient->GetPaintManager() : nullptr;
}

void CUTKControlTabWorkspace::RedrawControl(const RECT* rect, BOOL leaving)
{
    (void)leaving;
    if (CUTKCommandBar* bar = GetParent()) {
        bar->Redraw(rect, FALSE);
    }
}

int CUTKControlTabWorkspace::GetPosition() const
{
    CUTKCommandBar* bar = GetParent();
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
    CUTKCommandBar* bar = GetParent();
    return bar != nullptr ? bar->GetSafeHwnd() : nullptr;
}

void CUTKControlTabWorkspace::OnRecalcLayout()
{
    m_bLayoutPending = TRUE;
    if (CUTKCommandBar* bar = GetParent()) {
        bar->OnRecalcLayout();
        const CRect rect = CUTKControl::m_rcControl;
        bar->Redraw(&rect, FALSE);
    }
}

void CUTKControlTabWorkspace::SetRect(CRect rcControl)
{
    if (rcControl == CUTKControl::m_rcControl && !m_bLayoutPending) {
        return;
    }
    CUTKControl::SetRect(rcControl);
    m_bLayoutPending = FALSE;
    CUTKTabPaintManager* paint = GetPaintManager();
    CUTKCommandBar* bar = GetParent();
    if (paint == nullptr || bar == nullptr || bar->GetSafeHwnd() == nullptr) {
        return;
    }
    CClientDC dc(bar);
    paint->RepositionTabControl(this, &dc, rcControl);
}

CSize CUTKControlTabWorkspace::GetSize(CDC* pDC)
{
    CUTKTabPaintManager* paint = GetPaintManager();
    if (paint == nullptr || paint->GetAppearanceSet() == nullptr) {
        return CUTKControlButton::GetSize(pDC);
    }
    int across = paint->GetAppearanceSet()->GetHeaderHeight(this);
    if (paint->m_bStaticFrame) {
        across += 2;
    }
    const int along = GetWidth();
    CUTKCommandBar* bar = GetParent();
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
    if (keyboard) {
        return;
    }
    CUTKCommandBar* bar = GetParent();
    if (bar == nullptr) {
        return;
    }
    client->Lock();
    (void)PerformClick(bar->GetSafeHwnd(), pt);
    client->Unlock();
}

void CUTKControlTabWorkspace::OnMouseMove(CPoint point)
{
    CUTKCommandBar* bar = GetParent();
    if (m_pTabClient == nullptr || bar == nullptr) {
        CUTKControlButton::OnMouseMove(point);
        return;
    }
    PerformMouseMove(bar->GetSafeHwnd(), point);
}

void CUTKControlTabWorkspace::OnRemoved()
{
    if (m_pTabClient != nullptr && m_pTabClient->GetControlWorkspace() == this) {
        m_pTabClient->OnControlWorkspaceRemoved(this);
    }
    CUTKControlButton::OnRemoved();
}

INT_PTR CUTKControlTabWorkspace::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (m_pTabClient == nullptr) {
        return -1;
    }
    CUTKTabManagerItem* item = HitTest(point);
    CUTKTabPaintManager* paint = GetPaintManager();
    CUTKCommandBar* bar = GetParent();
    if (item == nullptr || paint == nullptr || bar == nullptr || paint->m_nToolTipBehaviour == 0 ||
        (paint->m_nToolTipBehaviour == 2 && item->m_nLength >= item->m_nIdealLength)) {
        return 0;
    }
    const CString text = GetItemTooltip(item);
    if (text.IsEmpty()) {
        return 0;
    }
    if (pTI != nullptr) {
        TabFillToolInfo(pTI, bar->GetSafeHwnd(), item->GetRect(), item->GetIndex(), text);
    }
    return item->GetIndex();
}

CUTKControl* CUTKControlTabWorkspace::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlTabWorkspace();
    clone->Copy(this, recursive);
    return clone;
}

CUTKCommandBars* CUTKControlTabWorkspace::FindCommandBars(CWnd* frame)
{
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    // The dock bars and toolbars are the frame's descendants and know their manager.
    for (HWND child = ::GetWindow(frame->GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (auto* dock = dynamic_cast<CUTKDockBar*>(wnd)) {
            if (dock->GetCommandBars() != nullptr) {
                return dock->GetCommandBars();
            }
        }
        if (auto* bar = dynamic_cast<CUTKCommandBar*>(wnd)) {
            if (bar->GetCommandBars() != nullptr) {
                return bar->GetCommandBars();
            }
        }
    }
    return nullptr;
}

void CUTKControlTabWorkspace::ShowWorkspaceMenu(CUTKTabClientWnd* client, CPoint screenPoint)
{
    if (client == nullptr) {
        return;
    }
    CWnd* frame = client->GetFrame();
    CUTKCommandBars* bars = FindCommandBars(frame);
    if (bars == nullptr) {
        // Without command bars the client's own plain menu serves.
        CUTKTabClientWnd::SetContextMenuHandler(nullptr);
        CPoint point = screenPoint;
        client->ScreenToClient(&point);
        client->ShowContextMenu(point);
        InstallWorkspaceMenu();
        return;
    }
    const auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(bars));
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
    (void)CUTKCommandBars::TrackPopupMenu(popup, 0, screenPoint.x, screenPoint.y, frame);
}

void CUTKControlTabWorkspace::InstallWorkspaceMenu()
{
    CUTKTabClientWnd::SetContextMenuHandler(&CUTKControlTabWorkspace::ShowWorkspaceMenu);
}
