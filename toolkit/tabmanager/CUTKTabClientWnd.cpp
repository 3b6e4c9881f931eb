// The tab client window: taking over the MDI client, its groups, laying the groups and
// children out, drawing the strips and passing the mouse on.
#include "toolkit/tabmanager/CUTKTabClientWnd.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <algorithm>
#include <utility>

// Subclasses a frame's MDI client window, places the MDI children below the tab strips of one or
// more groups, and paints those strips. The groups stand in m_arrWorkspaces in layout order;
// either this object owns them, or the list holds a single control workspace that belongs to a
// command bar and is not deleted here. MDI messages, idle time and a posted message lead to
// UpdateContents, while RecalcLayout turns the groups' sizes into rectangles and moves the
// children. Lock counts and busy flags keep these paths from running into each other.
IMPLEMENT_DYNAMIC(CUTKTabClientWnd, CWnd)

namespace {

// Posted to the client to bring the tabs in line once the current message is done.
constexpr UINT kDeferredUpdateMessage = WM_APP + 0x0170;

}  // namespace

CUTKTabClientWnd::ContextMenuHandler CUTKTabClientWnd::s_pfnContextMenu = nullptr;

// The two range entries catch every id from commandPrevious to commandNewBeside, so an id added
// between them reaches the workspace handlers as well.
BEGIN_MESSAGE_MAP(CUTKTabClientWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_SETCURSOR()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_MDICREATE, OnMdiChange)
    ON_MESSAGE(WM_MDIDESTROY, OnMdiChange)
    ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    ON_MESSAGE(kDeferredUpdateMessage, OnDeferredUpdate)
    ON_MESSAGE(WM_PARENTNOTIFY, OnParentNotify)
    ON_UPDATE_COMMAND_UI_RANGE(CUTKTabClientWndLayout::commandPrevious,
                               CUTKTabClientWndLayout::commandNewBeside, OnUpdateWorkspaceCommand)
    ON_COMMAND_RANGE(CUTKTabClientWndLayout::commandPrevious,
                     CUTKTabClientWndLayout::commandNewBeside, OnWorkspaceCommand)
END_MESSAGE_MAP()

CUTKTabClientWnd::CUTKTabClientWnd()
{
    // The client starts with a default painter, and SetPaintManager replaces null with a new one.
    // The layout and paint code counts on this and uses m_pPaintManager without a test.
    m_pPaintManager.Attach(new CUTKTabPaintManager());
    m_hDragCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    m_hNoDropCursor = ::LoadCursorW(nullptr, IDC_NO);
}

CUTKTabClientWnd::~CUTKTabClientWnd()
{
    // While subclassed, the window sends its messages to this object, so it must be released
    // before the members go.
    if (m_hWnd != nullptr) {
        DetachFromFrame();
    }
    DeleteWorkspaces();
    m_pPaintManager.Reset();
}

void CUTKTabClientWnd::SetContextMenuHandler(ContextMenuHandler handler)
{
    s_pfnContextMenu = handler;
}

BOOL CUTKTabClientWnd::AttachToFrame(CMDIFrameWnd* frame, BOOL grouping)
{
    // A client can be attached to one frame at a time: a second call before DetachFromFrame
    // returns FALSE and changes nothing.
    if (frame == nullptr || m_hWnd != nullptr || frame->m_hWndMDIClient == nullptr ||
        !::IsWindow(frame->m_hWndMDIClient)) {
        return FALSE;
    }
    if (!SubclassWindow(frame->m_hWndMDIClient)) {
        return FALSE;
    }
    m_pFrame = frame;
    m_bGrouping = grouping;
    // Groups may already be there, from a control workspace set before attaching or from an
    // earlier frame, since detaching empties the groups but keeps them.
    if (m_arrWorkspaces.empty() && m_pControlWorkspace == nullptr) {
        (void)AddWorkspace(0);
    }
    UpdateContents();
    RecalcLayout();
    return TRUE;
}

void CUTKTabClientWnd::DetachFromFrame()
{
    if (m_hWnd == nullptr) {
        return;
    }
    for (HWND child : GetChildren()) {
        ReleaseChild(child);
    }
    // The saved styles go only after every child has been through ReleaseChild.
    m_childStyles.clear();
    for (CWorkspace* workspace : m_arrWorkspaces) {
        workspace->DeleteAllItems();
    }
    (void)UnsubclassWindow();
    m_pFrame = nullptr;
}

void CUTKTabClientWnd::OnNcDestroy()
{
    // The frame is going: the children went first, nothing to give back.
    m_childStyles.clear();
    for (CWorkspace* workspace : m_arrWorkspaces) {
        workspace->DeleteAllItems();
    }
    m_pFrame = nullptr;
    // The base handler comes last because it detaches the handle and may lead to the object's
    // deletion. The destructor then finds m_hWnd null and skips DetachFromFrame.
    CWnd::OnNcDestroy();
}

// The choice is stored for the groups that exist now; groups made later get their new-tab item
// from AddWorkspace.
void CUTKTabClientWnd::ShowNewTab(BOOL show, UINT command)
{
    m_bShowNewTab = show;
    m_nNewTabCommand = command;
    for (CWorkspace* workspace : m_arrWorkspaces) {
        if (show) {
            workspace->UpdateNewTabItem();
        } else {
            workspace->RemoveNewTabItem();
        }
    }
    RecalcLayout();
}

void CUTKTabClientWnd::SetSplitterGap(int gap)
{
    m_nSplitterGap = std::max(0, gap);
    RecalcLayout();
}

void CUTKTabClientWnd::SetPaintManager(CUTKTabPaintManager* paint)
{
    CUTKRef<CUTKTabPaintManager> held =
        paint == nullptr ? UTKAdoptRef(new CUTKTabPaintManager()) : UTKHoldRef(paint);
    // The groups switch over while m_pPaintManager still holds the old painter, so this client
    // does not let go of it while one of them is using it.
    for (CWorkspace* workspace : m_arrWorkspaces) {
        workspace->AttachPaintManager(held);
    }
    m_pPaintManager = std::move(held);
    RecalcLayout();
}

CUTKTabClientWnd::CWorkspace* CUTKTabClientWnd::GetWorkspace(int index) const
{
    if (index < 0 || index >= GetWorkspaceCount()) {
        return nullptr;
    }
    return m_arrWorkspaces[static_cast<size_t>(index)];
}

// Only the pointers are compared, so the question may be asked of a group that has already been
// deleted. SetActiveWorkspace relies on that for the old group.
int CUTKTabClientWnd::IndexOfWorkspace(const CWorkspace* workspace) const
{
    auto it = std::find(m_arrWorkspaces.begin(), m_arrWorkspaces.end(), workspace);
    return it == m_arrWorkspaces.end() ? -1 : static_cast<int>(it - m_arrWorkspaces.begin());
}

void CUTKTabClientWnd::SetActiveWorkspace(CWorkspace* workspace)
{
    if (workspace == m_pActiveWorkspace) {
        return;
    }
    CWorkspace* old = m_pActiveWorkspace;
    // The member changes before the groups are told, so code reached from SetActive already sees
    // the new active group.
    m_pActiveWorkspace = workspace;
    if (old != nullptr && IndexOfWorkspace(old) >= 0) {
        old->SetActive(FALSE);
        old->RedrawControl(nullptr, FALSE);
    }
    if (workspace != nullptr) {
        workspace->SetActive(TRUE);
        workspace->RedrawControl(nullptr, FALSE);
    }
}

CUTKTabClientWnd::CWorkspace* CUTKTabClientWnd::CreateWorkspace()
{
    // The group must come from new, since RemoveWorkspace and DeleteWorkspaces delete it.
    return new CWorkspace();
}

// Makes and inserts a group but does not lay it out; AttachToFrame and SetControlWorkspace call
// RecalcLayout afterwards. The first group added becomes the active one.
CUTKTabClientWnd::CWorkspace* CUTKTabClientWnd::AddWorkspace(int index)
{
    CWorkspace* workspace = CreateWorkspace();
    workspace->SetTabClient(this);
    workspace->AttachPaintManager(m_pPaintManager);
    workspace->SetCloseButtonMode(m_nTabCloseMode);
    workspace->SetActive(FALSE);
    // An index out of range is pulled in: with two groups, 9 appends at 2 and -1 inserts at 0.
    index = std::clamp(index, 0, GetWorkspaceCount());
    m_arrWorkspaces.insert(m_arrWorkspaces.begin() + index, workspace);
    workspace->UpdateNewTabItem();
    if (m_pActiveWorkspace == nullptr) {
        SetActiveWorkspace(workspace);
    }
    return workspace;
}

void CUTKTabClientWnd::RemoveWorkspace(CWorkspace* workspace)
{
    const int index = IndexOfWorkspace(workspace);
    if (index < 0) {
        return;
    }
    m_arrWorkspaces.erase(m_arrWorkspaces.begin() + index);
    // The neighbour takes the space (the one before, else the one after).
    CWorkspace* neighbour = GetWorkspace(index > 0 ? index - 1 : 0);
    if (neighbour != nullptr) {
        // The neighbour also gets the splitter that disappears: sizes 200 and 300 with a gap of 4
        // make 504. A negative size counts as 0.
        neighbour->m_dSize += std::max(0.0, workspace->m_dSize) + m_nSplitterGap;
    }
    if (m_pActiveWorkspace == workspace) {
        // Clearing the pointer first keeps SetActiveWorkspace from calling into the group that is
        // being removed.
        m_pActiveWorkspace = nullptr;
        SetActiveWorkspace(neighbour);
    }
    if (m_pDropTarget == workspace) {
        m_pDropTarget = nullptr;
        m_nDropKind = CUTKTabClientWndLayout::dropNone;
    }
    // A control workspace is only taken off the list, as its command bar owns it.
    if (workspace != m_pControlWorkspace) {
        delete workspace;
    }
}

void CUTKTabClientWnd::DeleteWorkspaces()
{
    std::vector<CWorkspace*> workspaces;
    // The list is emptied before the first delete, so code called back from a group's destructor
    // finds no half-deleted groups in it.
    workspaces.swap(m_arrWorkspaces);
    m_pActiveWorkspace = nullptr;
    m_pDropTarget = nullptr;
    for (CWorkspace* workspace : workspaces) {
        if (workspace != m_pControlWorkspace) {
            delete workspace;
        } else {
            workspace->DeleteAllItems();
        }
    }
}

void CUTKTabClientWnd::SetControlWorkspace(CWorkspace* workspace)
{
    if (workspace == m_pControlWorkspace) {
        return;
    }
    // This has to run before m_pControlWorkspace changes: DeleteWorkspaces compares with it to
    // spare the old control workspace, which would otherwise be deleted under its owner.
    DeleteWorkspaces();
    m_pControlWorkspace = workspace;
    if (workspace != nullptr) {
        workspace->SetTabClient(this);
        m_arrWorkspaces.push_back(workspace);
        SetActiveWorkspace(workspace);
        // A strip in a command bar is the only group, so grouping goes off. Taking the workspace
        // away again does not turn it back on.
        m_bGrouping = FALSE;
    } else if (m_hWnd != nullptr) {
        (void)AddWorkspace(0);
    }
    UpdateContents();
    RecalcLayout();
}

// Called for a control workspace that is going away: it is emptied and unlinked but not deleted.
// The client then has no group at all until one is added or set again, so other code must cope
// with an empty list.
void CUTKTabClientWnd::OnControlWorkspaceRemoved(CWorkspace* workspace)
{
    if (workspace == nullptr || workspace != m_pControlWorkspace) {
        return;
    }
    m_pControlWorkspace = nullptr;
    workspace->DeleteAllItems();
    workspace->SetTabClient(nullptr);
    m_arrWorkspaces.clear();
    m_pActiveWorkspace = nullptr;
    m_pDropTarget = nullptr;
}

void CUTKTabClientWnd::PostUpdate()
{
    if (m_hWnd != nullptr && !m_bDeferredPosted) {
        // One message at most is under way, however many changes ask for it. If posting fails the
        // flag stays FALSE, and the next call tries again.
        m_bDeferredPosted = ::PostMessageW(m_hWnd, kDeferredUpdateMessage, 0, 0);
    }
}

void CUTKTabClientWnd::Unlock()
{
    // Locks nest: after two locks only the second Unlock lays out, once, and only if RecalcLayout
    // was asked for meanwhile. An Unlock without a lock does nothing.
    if (m_nLock > 0 && --m_nLock == 0 && m_bUpdatePending) {
        m_bUpdatePending = FALSE;
        RecalcLayout();
    }
}

void CUTKTabClientWnd::RecalcLayout()
{
    if (m_hWnd == nullptr) {
        return;
    }
    if (IsLocked()) {
        m_bUpdatePending = TRUE;
        return;
    }
    // Moving children sends messages that can come back here. Such a nested call is dropped,
    // unlike one made under a lock, which is remembered for Unlock.
    if (m_bInLayout) {
        return;
    }
    m_bInLayout = TRUE;
    CRect client;
    GetClientRect(&client);

    std::vector<std::pair<CWorkspace*, CRect>> placed;
    if (m_pControlWorkspace != nullptr) {
        // The strip lives in a command bar: the children fill the whole client.
        placed.emplace_back(m_pControlWorkspace, client);
        m_pControlWorkspace->OnRecalcLayout();
    } else {
        std::vector<double> shares;
        for (CWorkspace* workspace : m_arrWorkspaces) {
            shares.push_back(workspace->m_dSize);
        }
        // The rectangles come back in the order of the groups and are used by the same index, so
        // shares must hold one entry per group.
        const std::vector<CRect> rects = CUTKTabClientWndLayout::SplitGroups(
            client, shares, m_bGrouping && m_bStacked, m_nSplitterGap);
        CClientDC dc(this);
        for (size_t i = 0; i < m_arrWorkspaces.size(); ++i) {
            CWorkspace* workspace = m_arrWorkspaces[i];
            m_pPaintManager->RepositionTabControl(workspace, &dc, rects[i]);
            // The children's area is read after RepositionTabControl, since it depends on where
            // the strip has just been put.
            placed.emplace_back(workspace, workspace->GetClientRect());
        }
    }
    for (const auto& [workspace, area] : placed) {
        for (int i = 0; i < workspace->GetItemCount(); ++i) {
            CUTKTabManagerItem* item = workspace->GetItem(i);
            HWND child = item->GetHandle();
            // The new-tab item stands for no child window, and a child may already be destroyed
            // while its tab remains until the next update.
            if (item == workspace->GetNewTabItem() || !::IsWindow(child)) {
                continue;
            }
            // The child's screen rectangle is mapped to client coordinates to compare it with the
            // area; a child already in place is left alone, which saves it needless size messages.
            CRect now;
            ::GetWindowRect(child, &now);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
            if (now != area) {
                ::SetWindowPos(child, nullptr, area.left, area.top, area.Width(), area.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        // The group's selected child shows above the others of its group.
        if (CUTKTabManagerItem* selected = workspace->GetSelectedItem()) {
            if (::IsWindow(selected->GetHandle()) && selected != workspace->GetNewTabItem()) {
                ::SetWindowPos(selected->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
    }
    Invalidate(FALSE);
    m_bInLayout = FALSE;
}

void CUTKTabClientWnd::Refresh(BOOL recalcFrame)
{
    // The flag stops a second Refresh from starting while this one moves windows or lays out the
    // frame.
    if (m_pFrame == nullptr || m_bBusy) {
        return;
    }
    m_bBusy = TRUE;
    RecalcLayout();
    if (!m_arrWorkspaces.empty()) {
        // The layout may have moved tabs under a resting pointer, so the groups are given its
        // position as if it had moved.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (m_bGrouping) {
            for (CWorkspace* workspace : m_arrWorkspaces) {
                workspace->PerformMouseMove(m_hWnd, cursor);
            }
        } else if (m_pControlWorkspace == nullptr) {
            m_arrWorkspaces[0]->PerformMouseMove(m_hWnd, cursor);
        }
    }
    Invalidate(FALSE);
    // SWP_FRAMECHANGED makes Windows work out the non-client area again, although neither size nor
    // place changes.
    if (recalcFrame && m_bGrouping) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                           SWP_NOACTIVATE);
        m_pFrame->RecalcLayout();
    }
    m_bBusy = FALSE;
}

CUTKTabClientWnd::CWorkspace* CUTKTabClientWnd::WorkspaceAt(CPoint point) const
{
    // A control workspace has its strip in a command bar, so no point of this window belongs to
    // it.
    if (m_pControlWorkspace != nullptr) {
        return nullptr;
    }
    for (CWorkspace* workspace : m_arrWorkspaces) {
        if (workspace->GetControlRect().PtInRect(point)) {
            return workspace;
        }
    }
    return nullptr;
}

void CUTKTabClientWnd::OnPaint()
{
    // The paint DC is made before any return, because it validates the update region; otherwise
    // Windows would go on sending WM_PAINT.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty()) {
        return;
    }
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&paint) ||
        !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    // The strips are drawn over this background in memory and copied in one go, so no half-drawn
    // state shows.
    memory.FillSolidRect(client, ::GetSysColor(COLOR_APPWORKSPACE));
    if (m_pControlWorkspace == nullptr) {
        for (CWorkspace* workspace : m_arrWorkspaces) {
            m_pPaintManager->DrawTabControl(workspace, &memory, workspace->GetControlRect());
        }
    }
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap must go back in: bitmap is destroyed before memory, and GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(old);
}

BOOL CUTKTabClientWnd::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    // TRUE tells Windows the background is done; OnPaint fills the whole client anyway, and
    // erasing first would flicker.
    return TRUE;
}

void CUTKTabClientWnd::OnSize(UINT type, int cx, int cy)
{
    (void)Default();
    (void)type;
    (void)cx;
    (void)cy;
    // The MDI client's own handling has run by now, so this layout has the last word on the
    // children's places.
    RecalcLayout();
}

void CUTKTabClientWnd::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    // Splitters are tried before the groups, and a press on either one is not passed on to the MDI
    // client.
    const int splitter = HitTestSplitter(point);
    if (splitter >= 0) {
        TrackSplitter(splitter, point);
        return;
    }
    if (CWorkspace* workspace = WorkspaceAt(point)) {
        (void)workspace->PerformClick(m_hWnd, point);
        return;
    }
    (void)Default();
}

void CUTKTabClientWnd::OnMouseMove(UINT flags, CPoint point)
{
    (void)flags;
    if (m_pControlWorkspace == nullptr) {
        // Every group hears of the move, not just the one under the pointer, so the group just
        // left can drop its highlight.
        for (CWorkspace* workspace : m_arrWorkspaces) {
            workspace->PerformMouseMove(m_hWnd, point);
        }
    }
    (void)Default();
}

void CUTKTabClientWnd::OnMouseLeave()
{
    if (m_bGrouping || m_pControlWorkspace == nullptr) {
        for (CWorkspace* workspace : m_arrWorkspaces) {
            // The point (-1, -1) lies outside the client area, so no tab can count as under the
            // mouse.
            workspace->PerformMouseMove(m_hWnd, CPoint(-1, -1));
        }
    }
    (void)Default();
}

LRESULT CUTKTabClientWnd::OnMdiChange(WPARAM wParam, LPARAM lParam)
{
    // WM_MDICREATE and WM_MDIDESTROY share this handler, which is given only the two parameters,
    // so the message is read from the thread state. It is read before DefWindowProc, which can
    // send further messages.
    const UINT message = AfxGetThreadState()->m_lastSentMsg.message;
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (message == WM_MDICREATE) {
        UpdateContents();
    } else {
        // A destroyed child may be the one whose close button is still on the stack.
        PostUpdate();
    }
    return result;
}

LRESULT CUTKTabClientWnd::OnMdiActivate(WPARAM wParam, LPARAM lParam)
{
    // The default handling goes first, so that UpdateContents sees the new active child.
    const LRESULT result = DefWindowProc(WM_MDIACTIVATE, wParam, lParam);
    UpdateContents();
    return result;
}

LRESULT CUTKTabClientWnd::OnIdleUpdate(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // This runs in idle time again and again, not just after a change, so UpdateContents has to
    // cope with nothing being new.
    UpdateContents();
    return 0;
}

LRESULT CUTKTabClientWnd::OnDeferredUpdate(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // The flag is cleared before the update, so a change made during it can post another message.
    m_bDeferredPosted = FALSE;
    UpdateContents();
    return 0;
}

LRESULT CUTKTabClientWnd::OnParentNotify(WPARAM wParam, LPARAM lParam)
{
    const UINT event = LOWORD(wParam);
    // A child being destroyed still exists when this notice arrives, so the update is posted and
    // not run here. Mouse button notices are only passed on.
    if (event == WM_CREATE || event == WM_DESTROY) {
        PostUpdate();
    }
    return DefWindowProc(WM_PARENTNOTIFY, wParam, lParam);
}

void CUTKTabClientWnd::OnUpdateWorkspaceCommand(CCmdUI* cmdUI)
{
    // Enabling is asked with the same id that OnWorkspaceCommand later executes, so the two id
    // switches must agree.
    cmdUI->Enable(IsWorkspaceCommandEnabled(static_cast<int>(cmdUI->m_nID)));
}

void CUTKTabClientWnd::OnWorkspaceCommand(UINT id)
{
    ExecuteWorkspaceCommand(static_cast<int>(id));
}
