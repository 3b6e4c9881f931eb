// Dragging tabs between groups: the group's drag loop (reorder inside the strip, an outline over
// the drop place outside it), the drop target search, moving a tab into another or a new group,
// the group menu and the group commands.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <algorithm>

namespace {

using Layout = CUTKTabClientWndLayout;

// Ends a shown drag outline (and its desktop lock) on every way out of the loop.
class DragScope {
public:
    // The scope starts closed: the desktop is locked only by Begin, so a drag that stays inside
    // the strip never locks it.
    explicit DragScope(CUTKTabClientWnd* client) : m_client(client) {}
    ~DragScope() { End(); }
    DragScope(const DragScope&) = delete;
    DragScope& operator=(const DragScope&) = delete;

    // Called for each mouse move outside the strip. The flag lets only the first one through,
    // because a second BeginDrag would forget the outline on screen and take another DC.
    void Begin()
    {
        if (!m_shown) {
            m_client->BeginDrag();
            m_shown = TRUE;
        }
    }
    // ReOrder calls this early, before it moves the tab or opens the menu, and the destructor
    // calls it again. The flag turns the second call into a no-op.
    void End()
    {
        if (m_shown) {
            m_client->EndDrag();
            m_shown = FALSE;
        }
    }
    BOOL IsShown() const { return m_shown; }

private:
    CUTKTabClientWnd* m_client;
    BOOL m_shown = FALSE;
};

}  // namespace

// Runs the whole drag before it returns: the tab is selected, the loop follows the mouse, and the
// drop is carried out at the end. A plain click takes the same path, with a loop that ends before
// any outline is shown.
void CUTKTabClientWnd::CWorkspace::ReOrder(HWND window, CPoint point, CUTKTabManagerItem* item)
{
    CUTKTabClientWnd* client = m_pTabClient;
    if (item == nullptr) {
        return;
    }
    if (client == nullptr) {
        CUTKTabManager::ReOrder(window, point, item);
        return;
    }
    // The new-tab item works as a button and is not dragged. The pressed state is cleared first,
    // because OnItemClick sends the command at once and its handler runs before the call returns.
    if (item == m_pNewTabItem) {
        client->SetActiveWorkspace(this);
        m_pPressed = nullptr;
        OnItemClick(item);
        return;
    }
    // The only tab of the only group has nowhere to go, so the press is just a click. GetTabCount
    // leaves the new-tab item out, so a strip showing one tab and that item also ends here.
    if (client->GetWorkspaceCount() == 1 && GetTabCount() == 1) {
        OnItemClick(item);
        return;
    }
    // The child may go while its tab is dragged.
    const auto hold = UTKHoldRef(item);
    // MoveItem compares with this field and leaves the group in place when its last tab is dragged
    // out, since this method is still running on it.
    client->m_pDragWorkspace = this;
    if (m_pSelected != item) {
        m_pSelected = item;
    }
    client->Lock();
    client->SetActiveWorkspace(this);
    client->Unlock();
    ::SetCapture(window);
    // Lays the strip out before the slots are read, so they hold the positions the user sees after
    // the change of active group.
    Reposition();
    // The slots stay where the tabs were when the drag began.
    std::vector<CRect> slots;
    for (const CUTKTabManagerItem* each : m_arrItems) {
        slots.push_back(each->m_rcItem);
    }

    DragScope drag(client);
    const CaptureLoopResult loop = RunCaptureLoop(window, [&](POINT at) {
        point = at;
        // Looked up again on each move, because swaps change the index and messages handled in the
        // loop can remove the tab.
        const int current = FindIndex(item);
        if (current < 0) {
            return false;  // the child went: nothing left to drag
        }
        // An empty header rectangle counts as inside the strip, so a group without a laid out
        // strip never starts an outline.
        if (m_rcHeaderRect.IsRectEmpty() || m_rcHeaderRect.PtInRect(point)) {
            if (drag.IsShown()) {
                // Back over the strip, the drop is withdrawn: with an empty frame DrawDragFrame
                // only wipes the old outline. The scope stays open, so leaving the strip again
                // does not lock the desktop anew.
                client->m_rcDragFrame.SetRectEmpty();
                client->m_pDropTarget = nullptr;
                client->m_nDropKind = Layout::dropNone;
                client->DrawDragFrame(FALSE);
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            }
            SwapIntoSlot(item, current, slots, point, m_pNewTabItem);
        } else if (client->IsGrouping()) {
            drag.Begin();
            CPoint screen = point;
            ::ClientToScreen(window, &screen);
            client->UpdateDropTarget(client->ScreenToClientForDrag(screen), item);
        }
        return true;
    });
    // Only a released button accepts the drop. After any other end the tab is still clicked below,
    // but nothing is moved and no menu opens.
    const BOOL accepted = loop.end == CaptureLoopEnd::released;
    if (accepted) {
        point = loop.point;
    }
    // The held reference keeps the item valid, but its child may have been closed in the loop, so
    // both the owner and the window are checked.
    const BOOL alive = item->GetTabManager() != nullptr && ::IsWindow(item->GetHandle());
    if (alive && item->GetTabManager() == this) {
        PerformMouseMove(window, point);
        OnItemClick(item);
    }
    // Read before End, which clears the flag that IsShown returns.
    const BOOL dragged = drag.IsShown();
    const int kind = dragged ? client->m_nDropKind : Layout::dropNone;
    CWorkspace* target = dragged ? client->m_pDropTarget : nullptr;
    // The outline and the lock must be gone before the menu opens or groups are moved, as a locked
    // desktop would not show their painting.
    drag.End();
    if (dragged) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    // Nothing of this group is touched below: a move may empty it and the client drop it.
    if (accepted && alive && item->GetTabManager() != nullptr) {
        if (kind == Layout::dropContextMenu) {
            CPoint at = point;
            ::ClientToScreen(window, &at);
            client->ScreenToClient(&at);
            client->ShowContextMenu(at);
        } else if (kind >= Layout::dropMove && kind <= Layout::dropNewBeside) {
            // The click above runs activation code that may remove groups, so the target is looked
            // up again. One that is gone becomes null, which MoveItem refuses.
            client->MoveItem(item, client->IndexOfWorkspace(target) >= 0 ? target : nullptr,
                             kind);
        }
    }
    // The tab may belong to another group by now, so its present owner is asked and not this one.
    if (CUTKTabManager* owner = item->GetTabManager()) {
        owner->EnsureVisible(item);
    }
    client->m_pDragWorkspace = nullptr;
    client->PostUpdate();
    loop.RepostQuit();
}

// With grouping on, or with no groups, the client window is the reference; otherwise it is the
// host window of the first group. Without a window the point comes back unchanged, in screen
// coordinates.
CPoint CUTKTabClientWnd::ScreenToClientForDrag(CPoint point) const
{
    HWND window = m_hWnd;
    if (!m_bGrouping && !m_arrWorkspaces.empty()) {
        window = m_arrWorkspaces[0]->GetHostWindow();
    }
    if (window != nullptr) {
        ::ScreenToClient(window, &point);
    }
    return point;
}

// Turns the current pixel extents into the size shares. It must run while m_bStacked still matches
// the layout on screen, or it would measure the wrong side; MoveItem therefore calls it before it
// changes the direction.
void CUTKTabClientWnd::SaveWorkspaceSizes()
{
    for (CWorkspace* workspace : m_arrWorkspaces) {
        const CRect rect = workspace->GetControlRect();
        workspace->m_dSize = m_bStacked ? rect.Height() : rect.Width();
    }
}

void CUTKTabClientWnd::BeginDrag()
{
    // Pending repaints first, so the outline is not drawn over stale pixels.
    MSG msg;
    // The count is bounded because a window that does not validate its update region gets WM_PAINT
    // again and again, which would keep this loop running.
    for (int n = 0; n < 64 && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++n) {
        ::DispatchMessageW(&msg);
    }
    m_rcDragFrame.SetRectEmpty();
    m_rcLastDragFrame.SetRectEmpty();
    m_nLastDragThickness = 0;
    m_pDropTarget = nullptr;
    m_nDropKind = Layout::dropNone;
    HWND desktop = ::GetDesktopWindow();
    // Only one window can be locked at a time, so the call may fail. The result decides whether
    // the DC needs the flag for drawing under a lock, and whether EndDrag has a lock to release.
    m_bDesktopLocked = ::LockWindowUpdate(desktop);
    m_hDragDC = ::GetDCEx(desktop, nullptr,
                          DCX_WINDOW | DCX_CACHE | (m_bDesktopLocked ? DCX_LOCKWINDOWUPDATE : 0));
}

void CUTKTabClientWnd::EndDrag()
{
    // Erased first, while the DC is still held and the lock still keeps other windows from
    // painting over the outline.
    DrawDragFrame(TRUE);
    if (m_bDesktopLocked) {
        ::LockWindowUpdate(nullptr);
        m_bDesktopLocked = FALSE;
    }
    if (m_hDragDC != nullptr) {
        ::ReleaseDC(::GetDesktopWindow(), m_hDragDC);
        m_hDragDC = nullptr;
    }
}

// DrawDragRect inverts pixels, so the old outline is removed by drawing it again at exactly the
// same place and thickness. That is why the last frame is remembered. With eraseOnly the new
// rectangle stays empty and just the old one is undone.
void CUTKTabClientWnd::DrawDragFrame(BOOL eraseOnly)
{
    if (m_hDragDC == nullptr) {
        return;
    }
    CRect rect;
    CSize size(0, 0);
    if (!eraseOnly && !m_rcDragFrame.IsRectEmpty() && m_hWnd != nullptr) {
        rect = m_rcDragFrame;
        // The frame is kept in client coordinates, while the DC covers the desktop.
        ClientToScreen(&rect);
        size = CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    }
    CDC* dc = CDC::FromHandle(m_hDragDC);
    const CSize lastSize(m_nLastDragThickness, m_nLastDragThickness);
    dc->DrawDragRect(&rect, size, &m_rcLastDragFrame, lastSize);
    m_rcLastDragFrame = rect;
    m_nLastDragThickness = size.cx;
}

void CUTKTabClientWnd::UpdateDropTarget(CPoint point, CUTKTabManagerItem* item)
{
    // Cleared first, so that an early return leaves no drop from the previous mouse position.
    m_pDropTarget = nullptr;
    m_nDropKind = Layout::dropNone;
    if (m_hWnd == nullptr || item == nullptr) {
        return;
    }
    const CWorkspace* own = static_cast<const CWorkspace*>(item->GetTabManager());
    std::vector<Layout::DropGroup> groups;
    for (CWorkspace* workspace : m_arrWorkspaces) {
        Layout::DropGroup group;
        group.control = workspace->GetControlRect();
        group.header = workspace->GetHeaderRect();
        // A tab alone in its group gets neither the strip nor the edge zones of that group, so a
        // drop there falls through to the group menu.
        group.canTake = workspace != own || workspace->GetTabCount() > 1;
        groups.push_back(group);
    }
    CRect client;
    GetClientRect(&client);
    const Layout::DropTarget target = Layout::FindDropTarget(point, client, groups, m_bStacked);
    ::SetCursor(target.kind == Layout::dropNone ? m_hNoDropCursor : m_hDragCursor);
    m_nDropKind = target.kind;
    // The groups were collected in the order of m_arrWorkspaces, so the index found is also the
    // index of the workspace.
    m_pDropTarget = GetWorkspace(target.group);
    // Redrawn only when the frame changes, since inverting the same outline for each mouse move
    // would flicker.
    if (target.frame != m_rcDragFrame) {
        m_rcDragFrame = target.frame;
        DrawDragFrame(FALSE);
    }
}

// Serves both the drag and the group commands. All refusals come before Lock, so a refused move
// leaves the groups, the shares and the lock untouched.
void CUTKTabClientWnd::MoveItem(CUTKTabManagerItem* item, CWorkspace* target, int kind)
{
    if (item == nullptr || target == nullptr || IndexOfWorkspace(target) < 0) {
        return;
    }
    auto* from = static_cast<CWorkspace*>(item->GetTabManager());
    if (from == nullptr || IndexOfWorkspace(from) < 0 || from->FindIndex(item) < 0) {
        return;
    }
    if (kind == Layout::dropMove && target == from) {
        return;
    }
    if ((kind == Layout::dropNewBelow || kind == Layout::dropNewBeside) && target == from &&
        from->GetTabCount() < 2) {
        // A lone tab would leave its group empty only to fill a new one.
        return;
    }
    if (kind < Layout::dropMove || kind > Layout::dropNewBeside) {
        return;
    }
    // While the client is locked, Reposition only notes a pending update, so the strips are not
    // laid out between the removal and the insertion.
    Lock();
    // Keeps the item alive between DeleteItem, which takes it out of the old group, and AddItem,
    // which puts it into the new one.
    const auto hold = UTKHoldRef(item);
    const COLORREF color = item->m_clrItem;
    if (kind == Layout::dropMove) {
        (void)from->DeleteItem(from->FindIndex(item));
        (void)target->AddItem(target->GetInsertIndex(), hold);
    } else {
        // The shares must be pixels here, because SplitShare takes the gap, a pixel value, off
        // them.
        SaveWorkspaceSizes();
        (void)from->DeleteItem(from->FindIndex(item));
        CWorkspace* added = AddWorkspace(IndexOfWorkspace(target) + 1);
        // The new-tab item goes in first. GetInsertIndex then returns its position, 0, and the
        // moved tab lands in front of it.
        added->UpdateNewTabItem();
        (void)added->AddItem(added->GetInsertIndex(), hold);
        const CUTKTabClientWndLayout::ShareSplit split =
            CUTKTabClientWndLayout::SplitShare(target->m_dSize, m_nSplitterGap);
        added->m_dSize = split.added;
        target->m_dSize = split.target;
        // One direction holds for all groups. FindDropTarget and IsCommandEnabled offer the other
        // direction only while there is a single group.
        m_bStacked = kind == Layout::dropNewBelow;
        target = added;
    }
    item->m_clrItem = color;
    target->SetSelectedItem(item);
    SetActiveWorkspace(target);

    if (from->GetTabCount() > 1) {
        // The old group shows its child that lies highest among the children.
        for (HWND child : GetChildren()) {
            CUTKTabManagerItem* each = FindItem(child);
            if (each != nullptr && each->GetTabManager() == from) {
                from->SetSelectedItem(each);
                break;
            }
        }
    } else if (from->GetTabCount() == 0 && GetWorkspaceCount() > 1 && from != m_pDragWorkspace) {
        // An emptied group goes; one whose drag loop runs goes with the update after it.
        RemoveWorkspace(from);
    }
    Unlock();
    RecalcLayout();
    PostUpdate();
}

// The commands act on the active child, not on a tab passed in. ReOrder has clicked the dragged
// tab before it calls this, so that tab is normally the active one.
void CUTKTabClientWnd::ShowContextMenu(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (s_pfnContextMenu != nullptr) {
        s_pfnContextMenu(this, screen);
        return;
    }
    // Without command bars: a plain menu of the group commands.
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    struct Entry {
        int id;
        const wchar_t* text;
    };
    static const Entry kEntries[] = {
        {Layout::commandNewBelow, L"New &Horizontal Tab Group"},
        {Layout::commandNewBeside, L"New &Vertical Tab Group"},
        {Layout::commandPrevious, L"Move to P&revious Tab Group"},
        {Layout::commandNext, L"Move to &Next Tab Group"},
    };
    for (const Entry& entry : kEntries) {
        const UINT flags = IsWorkspaceCommandEnabled(entry.id) ? MF_STRING : MF_STRING | MF_GRAYED;
        (void)::AppendMenuW(menu, flags, static_cast<UINT_PTR>(entry.id), entry.text);
    }
    HWND owner = m_pFrame != nullptr ? m_pFrame->GetSafeHwnd() : m_hWnd;
    // TPM_RETURNCMD makes the call return the chosen id instead of posting it; 0 means that the
    // menu was dismissed.
    const int command = static_cast<int>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, screen.x, screen.y, 0, owner, nullptr));
    ::DestroyMenu(menu);
    if (command != 0) {
        ExecuteWorkspaceCommand(command);
    }
}

// The item is also filled in when the command turns out to be disabled, so a caller must test the
// result and not only the pointer.
BOOL CUTKTabClientWnd::IsWorkspaceCommandEnabled(int command, CUTKTabManagerItem** item) const
{
    if (item != nullptr) {
        *item = nullptr;
    }
    if (!m_bGrouping || m_hWnd == nullptr) {
        return FALSE;
    }
    HWND active = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0));
    CUTKTabManagerItem* found = FindItem(active);
    if (found == nullptr) {
        return FALSE;
    }
    if (item != nullptr) {
        *item = found;
    }
    const auto* workspace = static_cast<const CWorkspace*>(found->GetTabManager());
    return Layout::IsCommandEnabled(command, TRUE, IndexOfWorkspace(workspace),
                                    GetWorkspaceCount(), m_bStacked, workspace->GetTabCount());
}

void CUTKTabClientWnd::ExecuteWorkspaceCommand(int command)
{
    CUTKTabManagerItem* item = nullptr;
    if (!IsWorkspaceCommandEnabled(command, &item) || item == nullptr) {
        return;
    }
    auto* workspace = static_cast<CWorkspace*>(item->GetTabManager());
    const int index = IndexOfWorkspace(workspace);
    HWND child = item->GetHandle();
    switch (command) {
    // The enabled check has already ensured that a group exists on this side, so index - 1 is
    // valid here, as index + 1 is for the next command.
    case Layout::commandPrevious:
        MoveItem(item, GetWorkspace(index - 1), Layout::dropMove);
        break;
    case Layout::commandNext:
        MoveItem(item, GetWorkspace(index + 1), Layout::dropMove);
        break;
    case Layout::commandNewBelow:
        MoveItem(item, workspace, Layout::dropNewBelow);
        break;
    case Layout::commandNewBeside:
        MoveItem(item, workspace, Layout::dropNewBeside);
        break;
    // IsCommandEnabled says yes to ids it does not know, such as 9159. They end here without a
    // move or an activation.
    default:
        return;
    }
    ActivateChild(child);
}
