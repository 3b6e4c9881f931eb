// One group of the MDI tab workspace: the tab strip's host slots answered from the tab client
// (paint manager, icons, colours, redraws), the click that activates a child, the close button
// that closes one, and the new-tab item.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

CUTKTabClientWnd::CWorkspace::CWorkspace() = default;

CUTKTabClientWnd::CWorkspace::~CWorkspace()
{
    m_pNewTabItem = nullptr;
}

// Counts the real tabs: four items of which one is the new-tab item give 3. The pointer alone is
// not enough, the item must also still be in the strip.
int CUTKTabClientWnd::CWorkspace::GetTabCount() const
{
    return GetItemCount() - (m_pNewTabItem != nullptr && FindIndex(m_pNewTabItem) >= 0 ? 1 : 0);
}

// Tabs go in front of the new-tab item, which keeps that item last. Without one they are appended.
int CUTKTabClientWnd::CWorkspace::GetInsertIndex() const
{
    const int index = m_pNewTabItem != nullptr ? FindIndex(m_pNewTabItem) : -1;
    return index >= 0 ? index : GetItemCount();
}

// A locked client only remembers that a layout is due, so a series of changes under one lock does
// not lay the groups out at each step.
void CUTKTabClientWnd::CWorkspace::Reposition()
{
    if (m_pTabClient == nullptr) {
        return;
    }
    if (m_pTabClient->IsLocked()) {
        m_pTabClient->SetUpdatePending();
    } else {
        m_pTabClient->RecalcLayout();
    }
}

int CUTKTabClientWnd::CWorkspace::GetItemImage(const CUTKTabManagerItem* item) const
{
    return CUTKTabManager::GetItemImage(item);
}

COLORREF CUTKTabClientWnd::CWorkspace::GetItemColor(const CUTKTabManagerItem* item) const
{
    if (m_pTabClient == nullptr) {
        return CUTKTabManager::GetItemColor(item);
    }
    const COLORREF color = m_pTabClient->GetItemColor(item);
    // The value -1 means that the client has no colour for the item, so the strip's own choice is
    // used.
    if (color == static_cast<COLORREF>(-1)) {
        return CUTKTabManager::GetItemColor(item);
    }
    return ResolveAutomaticColor(color);
}

CString CUTKTabClientWnd::CWorkspace::GetItemTooltip(const CUTKTabManagerItem* item) const
{
    if (m_pTabClient == nullptr) {
        return CUTKTabManager::GetItemTooltip(item);
    }
    return m_pTabClient->GetItemTooltip(item);
}

void CUTKTabClientWnd::CWorkspace::SetSelectedItem(CUTKTabManagerItem* item)
{
    if (item != nullptr && item == m_pNewTabItem) {
        // The new-tab item is a command, never the shown tab: the tab before it stands in.
        const int index = FindIndex(item);
        // When the new-tab item is the first in the strip, no tab stands before it and the
        // selection becomes empty.
        item = index > 0 ? GetItem(index - 1) : nullptr;
    }
    CUTKTabManager::SetSelectedItem(item);
}

CUTKTabPaintManager* CUTKTabClientWnd::CWorkspace::GetPaintManager() const
{
    return m_pTabClient != nullptr ? m_pTabClient->GetPaintManager() : nullptr;
}

// The group has no window of its own: the rectangle is invalidated in the client window, without
// erasing the background. Nothing is invalidated while the client is locked.
void CUTKTabClientWnd::CWorkspace::RedrawControl(const RECT* rect, BOOL leaving)
{
    (void)leaving;
    if (m_pTabClient != nullptr && m_pTabClient->GetSafeHwnd() != nullptr &&
        !m_pTabClient->IsLocked()) {
        ::InvalidateRect(m_pTabClient->GetSafeHwnd(), rect, FALSE);
    }
}

BOOL CUTKTabClientWnd::CWorkspace::IsAllowReorder() const
{
    return m_pTabClient != nullptr ? m_pTabClient->IsAllowReorder()
                                   : CUTKTabManager::IsAllowReorder();
}

// The setting is kept by the client, so changing it through one group changes it for all groups of
// that client.
void CUTKTabClientWnd::CWorkspace::SetAllowReorder(BOOL allow)
{
    if (m_pTabClient != nullptr) {
        m_pTabClient->SetAllowReorder(allow);
    } else {
        CUTKTabManager::SetAllowReorder(allow);
    }
}

BOOL CUTKTabClientWnd::CWorkspace::IsDrawStaticFrame() const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    return paint != nullptr && paint->m_bStaticFrame && m_pTabClient != nullptr &&
           !m_pTabClient->IsGrouping();
}

// Serves for measuring as well as drawing: with draw FALSE it only reports whether the item has an
// icon and, for the new-tab item, its size.
BOOL CUTKTabClientWnd::CWorkspace::DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item,
                                            BOOL draw, CSize& size) const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    // Tested before the icon setting, so the new-tab item keeps its sign even when tab icons are
    // switched off.
    if (item != nullptr && item == m_pNewTabItem) {
        size = CSize(16, 16);
        if (draw && dc != nullptr && m_pTabClient != nullptr) {
            CUTKImageManagerIcon* image =
                GetImageManager()->GetImage(m_pTabClient->GetNewTabCommand(), 16);
            if (image != nullptr) {
                image->Draw(dc, point);
            } else {
                // No image for the command: a plain plus sign.
                const COLORREF color = dc->GetTextColor();
                // Both bars are 10 long and 2 thick. They start 3 pixels in and end at 13, which
                // leaves 3 pixels on each side of the 16 pixel square.
                dc->FillSolidRect(point.x + 3, point.y + 7, 10, 2, color);
                dc->FillSolidRect(point.x + 7, point.y + 3, 2, 10, color);
            }
        }
        return TRUE;
    }
    if (paint == nullptr || !paint->m_bShowIcons) {
        return FALSE;
    }
    if (draw && dc != nullptr && item != nullptr && m_pTabClient != nullptr) {
        if (HICON icon = m_pTabClient->GetItemIcon(item)) {
            (void)::DrawIconEx(dc->m_hDC, point.x, point.y, icon, size.cx, size.cy, 0, nullptr,
                               DI_NORMAL);
        }
    }
    // Also TRUE when the client has no icon for the item, so the answer depends on the setting and
    // not on the single tab.
    return TRUE;
}

CUTKMarkupContext* CUTKTabClientWnd::CWorkspace::GetMarkupContext() const
{
    return m_pTabClient != nullptr ? m_pTabClient->GetMarkupContext()
                                   : CUTKTabManager::GetMarkupContext();
}

// The tab is selected and its group made active before the child is activated. From then on only
// the window handle is used, because activation runs the child's own code, which may close it and
// take the item away.
void CUTKTabClientWnd::CWorkspace::OnItemClick(CUTKTabManagerItem* item)
{
    CUTKTabClientWnd* client = m_pTabClient;
    if (client == nullptr || item == nullptr) {
        CUTKTabManager::OnItemClick(item);
        return;
    }
    if (item == m_pNewTabItem) {
        ::SendMessageW(::GetParent(client->GetSafeHwnd()), WM_COMMAND,
                       MAKEWPARAM(client->GetNewTabCommand(), 0), 0);
        return;
    }
    HWND child = item->GetHandle();
    // A tab whose child has gone, or that has moved to another group since the press, is ignored.
    if (!::IsWindow(child) || FindIndex(item) < 0) {
        return;
    }
    SetSelectedItem(item);
    client->SetActiveWorkspace(this);
    client->ActivateChild(child);
    // Keep the focus where it is when it already lies in the child or a window it owns.
    HWND focus = ::GetFocus();
    HWND owner = focus != nullptr ? ::GetWindow(focus, GW_OWNER) : nullptr;
    // The owner test covers popups: when the focus lies in a window owned by a control of the
    // child, taking it away could close that popup.
    const BOOL inside = focus != nullptr && (focus == child || ::IsChild(child, focus) ||
                                             (owner != nullptr && (owner == child ||
                                                                   ::IsChild(child, owner))));
    // Checked again, since the activation above may have destroyed the child.
    if (!inside && ::IsWindow(child)) {
        ::SetFocus(child);
    }
}

BOOL CUTKTabClientWnd::CWorkspace::OnBeforeItemClick(CUTKTabManagerItem* item)
{
    return m_pTabClient != nullptr ? m_pTabClient->OnBeforeItemClick(item)
                                   : CUTKTabManager::OnBeforeItemClick(item);
}

void CUTKTabClientWnd::CWorkspace::OnItemsSwapped(CUTKTabManagerItem* item,
                                                  CUTKTabManagerItem* other)
{
    (void)item;
    (void)other;
}

void CUTKTabClientWnd::CWorkspace::OnNavigateButtonClick(CUTKTabManagerNavigateButton* button)
{
    if (button == nullptr || button->GetId() != CUTKTabManagerNavigateButton::idClose) {
        return;
    }
    // A button that belongs to no single tab closes the selected one.
    CUTKTabManagerItem* item = button->GetItem() != nullptr ? button->GetItem() : m_pSelected;
    if (item == nullptr || item == m_pNewTabItem) {
        return;
    }
    // The close may destroy this button: nothing of it is used after the child is closed.
    HWND child = item->GetHandle();
    // Posted, so it waits in the queue, while the WM_CLOSE below is sent and handled at once.
    if (m_pTabClient != nullptr && m_pTabClient->GetSafeHwnd() != nullptr) {
        ::PostMessageW(m_pTabClient->GetSafeHwnd(), kChildClosingMessage, 0, 0);
    }
    // The child may refuse to close, for example after asking the user, so the tab is not removed
    // here.
    if (::IsWindow(child)) {
        ::SendMessageW(child, WM_CLOSE, 0, 0);
    }
}

BOOL CUTKTabClientWnd::CWorkspace::IsMouseLocked() const
{
    return FALSE;
}

HWND CUTKTabClientWnd::CWorkspace::GetHostWindow() const
{
    return m_pTabClient != nullptr ? m_pTabClient->GetSafeHwnd() : nullptr;
}

void CUTKTabClientWnd::CWorkspace::OnRecalcLayout() {}

// Safe to call repeatedly: an item already in the strip is kept and no second one is added. It
// never removes the item when the client stops showing it; RemoveNewTabItem does that.
void CUTKTabClientWnd::CWorkspace::UpdateNewTabItem()
{
    if (m_pTabClient == nullptr || !m_pTabClient->IsNewTabShown() ||
        (m_pNewTabItem != nullptr && FindIndex(m_pNewTabItem) >= 0)) {
        return;
    }
    auto* item = new CUTKTabManagerItem();
    item->SetClosable(FALSE);
    // A command has nothing to close.
    const int closeMode = GetCloseButtonMode();
    // The mode is switched off only while the item is added and then restored, so the other tabs
    // keep their close buttons.
    SetCloseButtonMode(0);
    m_pNewTabItem = AddItem(-1, item);
    SetCloseButtonMode(closeMode);
}

void CUTKTabClientWnd::CWorkspace::RemoveNewTabItem()
{
    const int index = m_pNewTabItem != nullptr ? FindIndex(m_pNewTabItem) : -1;
    // The index is taken first, because the search needs the pointer. The pointer is cleared
    // before the deletion, so code called from DeleteItem no longer takes the item for the new-tab
    // item.
    m_pNewTabItem = nullptr;
    if (index >= 0) {
        (void)DeleteItem(index);
    }
}
