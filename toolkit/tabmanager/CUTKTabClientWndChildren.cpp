// The tab client's children: one tab per MDI child, kept in line with the windows (created,
// renamed, destroyed, activated), the frames the children give up while they are tabs, and
// what a tab shows of its child.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include <algorithm>
#include <vector>

namespace {

// What a child loses while it is a tab: its own caption and sizing frame.
constexpr LONG_PTR kFrameStyles =
    WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The extended edge styles go too, so that no raised, dialog or sunken border is left around a
// child once its caption is gone.
constexpr LONG_PTR kFrameExStyles = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE;

}  // namespace

// Searches the groups in order, tab by tab, and compares window handles. The new-tab item stands
// for no child, so it is never returned. A null result means that the child has no tab, which is
// how UpdateContents recognises a new one.
CUTKTabManagerItem* CUTKTabClientWnd::FindItem(HWND child) const
{
    if (child == nullptr) {
        return nullptr;
    }
    for (CWorkspace* workspace : m_arrWorkspaces) {
        for (int i = 0; i < workspace->GetItemCount(); ++i) {
            CUTKTabManagerItem* item = workspace->GetItem(i);
            if (item->GetHandle() == child && item != workspace->GetNewTabItem()) {
                return item;
            }
        }
    }
    return nullptr;
}

// Only asks the MDI client to activate the child; the tab selection is brought in line by
// UpdateContents, which reads the active child back from the window.
void CUTKTabClientWnd::ActivateChild(HWND child)
{
    if (m_hWnd == nullptr || !::IsWindow(child)) {
        return;
    }
    // A minimised child is restored first, as activation alone would leave it an icon.
    if ((::GetWindowLongPtrW(child, GWL_STYLE) & WS_MINIMIZE) != 0) {
        ::SendMessageW(child, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

std::vector<HWND> CUTKTabClientWnd::GetChildren() const
{
    std::vector<HWND> children;
    if (m_hWnd == nullptr) {
        return children;
    }
    // The icon titles of minimised children are owned windows: not tabs.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetWindow(child, GW_OWNER) == nullptr) {
            children.push_back(child);
        }
    }
    return children;
}

// Saves the child's styles before stripping them, so that ReleaseChild can put them back.
void CUTKTabClientWnd::AdoptChild(HWND child)
{
    // A second call must not save again: the styles are already stripped by then, and the
    // originals would be overwritten.
    if (m_childStyles.count(child) != 0) {
        return;
    }
    const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(child, GWL_EXSTYLE);
    m_childStyles[child] = {style, exStyle};
    // Restoring changes the child's style bits, so the style is read afresh below instead of
    // reusing the saved value, which would bring the maximised or minimised bit back.
    if ((style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0) {
        ::SendMessageW(m_hWnd, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
    }
    ::SetWindowLongPtrW(child, GWL_STYLE, ::GetWindowLongPtrW(child, GWL_STYLE) & ~kFrameStyles);
    ::SetWindowLongPtrW(child, GWL_EXSTYLE, exStyle & ~kFrameExStyles);
    ::SetWindowPos(child, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUTKTabClientWnd::ReleaseChild(HWND child)
{
    auto it = m_childStyles.find(child);
    if (it == m_childStyles.end()) {
        return;
    }
    // A destroyed window gets no styles back, but its entry is still dropped below.
    if (::IsWindow(child)) {
        ::SetWindowLongPtrW(child, GWL_STYLE, it->second.first);
        ::SetWindowLongPtrW(child, GWL_EXSTYLE, it->second.second);
        ::SetWindowPos(child, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_childStyles.erase(it);
}

// Runs in a fixed order: drop dead tabs, add new ones, refresh captions, sync the selection, then
// remove empty groups. A call made while this one runs is ignored through m_bBusy, whereas one
// made under another's lock is posted for later.
void CUTKTabClientWnd::UpdateContents()
{
    if (m_hWnd == nullptr || m_bBusy) {
        return;
    }
    if (IsLocked()) {
        // A tab drag or move runs: catch up once it is done.
        PostUpdate();
        return;
    }
    m_bBusy = TRUE;
    Lock();
    const std::vector<HWND> children = GetChildren();
    BOOL changed = FALSE;

    // Tabs of children that are gone.
    for (CWorkspace* workspace : m_arrWorkspaces) {
        // Runs backwards because deleting shifts the later tabs down: removing tab 2 of 5 moves
        // tabs 3 and 4, which have already been checked.
        for (int i = workspace->GetItemCount() - 1; i >= 0; --i) {
            CUTKTabManagerItem* item = workspace->GetItem(i);
            if (item == workspace->GetNewTabItem()) {
                continue;
            }
            HWND child = item->GetHandle();
            if (std::find(children.begin(), children.end(), child) == children.end()) {
                // The saved styles go with the tab. Windows can reuse a handle value, and a stale
                // entry would make AdoptChild skip the new window.
                m_childStyles.erase(child);
                (void)workspace->DeleteItem(i);
                changed = TRUE;
            }
        }
    }
    if (m_arrWorkspaces.empty()) {
        (void)AddWorkspace(0);
    }

    // New children join the active group, oldest first (the newest is on top).
    CWorkspace* target = m_pActiveWorkspace != nullptr ? m_pActiveWorkspace : m_arrWorkspaces[0];
    // GetChildren lists from the top of the z-order down, so with C above B above A the reverse
    // walk adds A, B, C, each at the insert index.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (FindItem(*it) != nullptr) {
            continue;
        }
        AdoptChild(*it);
        auto* item = new CUTKTabManagerItem();
        item->SetHandle(*it);
        item->m_strCaption = GetItemText(item);
        item->SetTooltip(GetItemTooltip(item));
        (void)target->AddItem(target->GetInsertIndex(), item);
        changed = TRUE;
    }

    // Captions follow the windows' texts.
    for (CWorkspace* workspace : m_arrWorkspaces) {
        for (int i = 0; i < workspace->GetItemCount(); ++i) {
            CUTKTabManagerItem* item = workspace->GetItem(i);
            if (item == workspace->GetNewTabItem()) {
                continue;
            }
            const CString text = GetItemText(item);
            // The tooltip is renewed only when the caption differs, so a derived tooltip that
            // changes by itself is not picked up here.
            if (text != item->m_strCaption) {
                item->m_strCaption = text;
                item->SetTooltip(GetItemTooltip(item));
                changed = TRUE;
            }
        }
    }

    // The active child's tab is selected, and its group is the active one.
    HWND active = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    // FindItem searches only the client's groups, so the item's manager can be cast to CWorkspace.
    // With no active child it gets null and the selection stays as it is.
    if (CUTKTabManagerItem* item = FindItem(active)) {
        auto* workspace = static_cast<CWorkspace*>(item->GetTabManager());
        if (workspace->GetSelectedItem() != item) {
            workspace->SetSelectedItem(item);
            changed = TRUE;
        }
        SetActiveWorkspace(workspace);
    }
    for (CWorkspace* workspace : m_arrWorkspaces) {
        // GetTabCount leaves out the new-tab item, so a strip holding nothing else gets no
        // selection.
        if (workspace->GetSelectedItem() == nullptr && workspace->GetTabCount() > 0) {
            workspace->SetCurSel(0);
            changed = TRUE;
        }
    }

    // An emptied group goes (never the last one).
    for (int i = GetWorkspaceCount() - 1; i >= 0 && GetWorkspaceCount() > 1; --i) {
        CWorkspace* workspace = m_arrWorkspaces[static_cast<size_t>(i)];
        if (workspace->GetTabCount() == 0 && workspace != m_pControlWorkspace &&
            workspace != m_pDragWorkspace) {
            RemoveWorkspace(workspace);
            changed = TRUE;
        }
    }
    // Cleared before unlocking and layout, so that an update they trigger is not turned away as a
    // nested call.
    m_bBusy = FALSE;
    Unlock();
    // Laid out after Unlock, since a locked client would merely mark the layout as pending.
    if (changed) {
        RecalcLayout();
    }
}

CString CUTKTabClientWnd::GetItemText(const CUTKTabManagerItem* item) const
{
    CString text;
    HWND child = item != nullptr ? item->GetHandle() : nullptr;
    if (::IsWindow(child)) {
        const int length = ::GetWindowTextLengthW(child);
        // One extra character holds the terminator: a 3-letter title needs a buffer of 4. An empty
        // title still gets a valid buffer of 1.
        std::vector<wchar_t> buffer(static_cast<size_t>(std::max(0, length)) + 1, L'\0');
        (void)::GetWindowTextW(child, buffer.data(), static_cast<int>(buffer.size()));
        text = buffer.data();
    }
    return text;
}

// Tries the window's own small icon, then the class's small icon, then its large one; null if
// there is none. The icon still belongs to the window or class, so callers must not destroy it.
HICON CUTKTabClientWnd::GetItemIcon(const CUTKTabManagerItem* item) const
{
    HWND child = item != nullptr ? item->GetHandle() : nullptr;
    if (!::IsWindow(child)) {
        return nullptr;
    }
    auto icon = reinterpret_cast<HICON>(::SendMessageW(child, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICONSM));
    }
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(::GetClassLongPtrW(child, GCLP_HICON));
    }
    return icon;
}

COLORREF CUTKTabClientWnd::GetItemColor(const CUTKTabManagerItem* item) const
{
    (void)item;
    return static_cast<COLORREF>(-1);
}

CString CUTKTabClientWnd::GetItemTooltip(const CUTKTabManagerItem* item) const
{
    // Goes through the virtual GetItemText, so a derived client that changes the text changes the
    // tooltip as well.
    return GetItemText(item);
}

BOOL CUTKTabClientWnd::OnBeforeItemClick(CUTKTabManagerItem* item)
{
    (void)item;
    return TRUE;
}
