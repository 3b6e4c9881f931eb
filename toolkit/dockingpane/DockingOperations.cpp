// The manager's pane operations: creating panes, docking objects next to others or at the
// frame's edges, attaching panes to a tabbed container, showing, closing and finding panes,
// the docked/floating toggle and keyboard pane navigation. They keep the pane list's holders
// current so that a closed pane can return to where it was.
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// Carries out the docking manager's operations on a tree of splitter containers, tabbed containers
// and panes. DockObject and AttachPane put objects into the tree, and FloatPane puts them into a
// frame window; the docking, floating and toggling calls are built on these three. The pane list
// remembers for each pane its docking, floating and last holder, and UpdatePaneHolders refreshes
// them after changes, which is what lets ShowPane and ToggleDocking send a pane back. Panes that
// could not be docked at creation are kept in a separate map until they are shown.
bool IsHorizontalDirection(int direction)
{
    return direction == 0 || direction == 1;
}

// Together with IsHorizontalDirection this gives the four cases: 0 is before and 1 after in a
// horizontal split, 2 is before and 3 after in the other kind.
bool InsertsAfter(int direction)
{
    return direction == 1 || direction == 3;
}

// Directions of panes whose creation could not dock them, by manager and pane id: showing such
// a pane docks it that way (every created pane can be reopened).
std::map<std::pair<const void*, int>, int>& PendingDirections()
{
    // One map serves all managers, so the key pairs the manager's address with the id: pane 5 of
    // two managers gives two entries.
    static std::map<std::pair<const void*, int>, int> directions;
    return directions;
}

// Null and objects of another type both give null, so callers can pass GetContainer() straight in
// without testing it. AsSplitter and AsPane work the same way.
CUTKDockingPaneTabbedContainer* AsTabbed(CUTKDockingPaneBase* object)
{
    return object != nullptr && object->GetType() == dockingPaneTypeTabbedContainer
               ? static_cast<CUTKDockingPaneTabbedContainer*>(object)
               : nullptr;
}

CUTKDockingPaneSplitterContainer* AsSplitter(CUTKDockingPaneBase* object)
{
    return object != nullptr && object->GetType() == dockingPaneTypeSplitterContainer
               ? static_cast<CUTKDockingPaneSplitterContainer*>(object)
               : nullptr;
}

CUTKDockingPane* AsPane(CUTKDockingPaneBase* object)
{
    return object != nullptr && object->GetType() == dockingPaneTypePane
               ? static_cast<CUTKDockingPane*>(object)
               : nullptr;
}

// The panes of an object in order: the pane itself, or every pane below a container.
std::vector<CUTKDockingPane*> PanesOf(CUTKDockingPaneBase* object)
{
    // The result is a copy of the pointers, so AttachPane and ToggleDocking can move panes between
    // containers while they walk it. The object must not be null, as CollectPanes is called on it.
    std::vector<CUTKDockingPane*> panes;
    if (CUTKDockingPane* pane = AsPane(object); pane != nullptr) {
        panes.push_back(pane);
        return panes;
    }
    CUTKDockingPaneBaseList list(10);
    object->CollectPanes(dockingPaneTypePane, &list);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        panes.push_back(static_cast<CUTKDockingPane*>(list.GetNext(pos)));
    }
    return panes;
}

}  // namespace

// ---- creating and docking -----------------------------------------------------------------------

CUTKDockingPane* CUTKDockingPaneManager::CreatePane(int id, CRect rect, int direction,
                                                    CUTKDockingPaneBase* neighbour)
{
    if (m_pLayout == nullptr) {
        return nullptr;
    }
    CUTKDockingPane* pane = AsPane(CreatePaneObject(dockingPaneTypePane, m_pLayout));
    if (pane == nullptr) {
        return nullptr;
    }
    pane->SetID(id);
    pane->SetPaneRect(rect);
    UTK_DOCKINGPANE_INFO info;
    info.pPane = pane;
    // The pane enters the list before it is docked, and it stays listed even if docking fails, so
    // ShowPane can still find and dock it later.
    m_pLayout->m_lstPanes.AddTail(info);
    DockObject(pane, direction, neighbour);
    const auto key = std::make_pair(static_cast<const void*>(this), id);
    // A pane that is still closed was not docked, so its direction is kept for ShowPane. Otherwise
    // an older entry is removed, in case the same id was created before and failed.
    if (pane->IsClosed()) {
        PendingDirections()[key] = direction;
    } else {
        PendingDirections().erase(key);
    }
    UpdatePaneHolders();
    return pane;
}

void CUTKDockingPaneManager::DockObject(CUTKDockingPaneBase* object, int direction,
                                        CUTKDockingPaneBase* neighbour)
{
    // Callers get no result; whether a pane was docked can be seen from IsClosed afterwards, as
    // CreatePane does.
    if (m_pLayout == nullptr || object == nullptr || direction < 0 || direction > 3) {
        return;
    }
    CUTKDockingPaneSplitterContainer* top = m_pLayout->m_pTopContainer;
    // A hidden or closed pane has no usable place in the docked tree, so the object goes to the
    // edge of the top container instead.
    if (CUTKDockingPane* pane = AsPane(neighbour);
        neighbour == nullptr || (pane != nullptr && (pane->IsHidden() || pane->IsClosed()))) {
        neighbour = top;
    }
    if (neighbour == nullptr) {
        return;
    }
    // Where the object goes is settled before a pane is wrapped in its container, so a pane
    // that cannot be docked stays closed instead of sitting in a container outside the tree.
    CUTKDockingPaneSplitterContainer* parent = nullptr;
    if (neighbour != top) {
        // A pane's direct container is usually a tabbed group. The object is docked beside the
        // whole group, so the group takes the pane's place as neighbour.
        if (CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(neighbour->GetContainer());
            tabbed != nullptr) {
            neighbour = tabbed;
        }
        parent = AsSplitter(neighbour->GetContainer());
        if (parent == nullptr) {
            return;
        }
    }
    // The site comes from the neighbour, so an object docked beside something in a floating frame
    // belongs to that frame and not to the main one.
    CWnd* site = neighbour->GetDockingSite();
    if (CUTKDockingPane* pane = AsPane(object); pane != nullptr) {
        // A bare pane gets a tabbed container of its own, and from here on object means that
        // container.
        CUTKDockingPaneTabbedContainer* tabbed =
            AsTabbed(CreatePaneObject(dockingPaneTypeTabbedContainer, m_pLayout));
        if (tabbed == nullptr) {
            return;
        }
        tabbed->Init(pane, site);
        object = tabbed;
    }
    const BOOL horizontal = IsHorizontalDirection(direction);
    const BOOL after = InsertsAfter(direction);
    if (neighbour == top) {
        // If the top container already runs the right way, the object becomes one more child at
        // its edge. With a horizontal [A, client], direction 1 gives [A, client, object].
        if (top->IsHorizontal() == horizontal) {
            top->InsertPane(object, nullptr, after);
        } else {
            CUTKDockingPaneSplitterContainer* splitter =
                AsSplitter(CreatePaneObject(dockingPaneTypeSplitterContainer, m_pLayout));
            if (splitter == nullptr) {
                return;
            }
            // Otherwise the old top becomes a child of a new splitter that runs the other way.
            // With a horizontal [A, client], direction 3 gives [[A, client], object], and the new
            // splitter must then be recorded as the top.
            splitter->Init(top, horizontal, site);
            splitter->InsertPane(object, nullptr, after);
            m_pLayout->m_pTopContainer = splitter;
        }
    } else if (parent->IsHorizontal() == horizontal) {
        parent->InsertPane(object, neighbour, after);
    } else {
        // Only the neighbour's place is split. In a horizontal [A, B], docking X beside B with
        // direction 2 gives [A, [X, B]], and A keeps its place in the parent.
        CUTKDockingPaneSplitterContainer* splitter =
            AsSplitter(CreatePaneObject(dockingPaneTypeSplitterContainer, m_pLayout));
        if (splitter == nullptr) {
            return;
        }
        // The neighbour leaves its old parent before the new splitter takes it as only child.
        parent->ReplacePane(neighbour, splitter);
        splitter->Init(neighbour, horizontal, site);
        splitter->InsertPane(object, neighbour, after);
    }
    RecalcFrameLayout(neighbour, TRUE);
}

void CUTKDockingPaneManager::DockPane(CUTKDockingPaneBase* object, int direction,
                                      CUTKDockingPaneBase* neighbour)
{
    if (m_pLayout == nullptr || object == nullptr) {
        return;
    }
    // A splitter that holds a single tabbed container is replaced by that container, so no
    // needless splitter level is docked along with it.
    if (CUTKDockingPaneSplitterContainer* splitter = AsSplitter(object); splitter != nullptr) {
        CUTKDockingPaneBaseList tabbed(10);
        splitter->CollectPanes(dockingPaneTypeTabbedContainer, &tabbed);
        if (tabbed.GetCount() == 1) {
            object = tabbed.GetHead();
        }
    }
    // Beside a pane of a floating frame the object brings its own room: the frame grows by it,
    // or the split would leave the panes little more than their captions.
    auto* frame = neighbour != nullptr
                      ? DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, neighbour->GetDockingSite())
                      : nullptr;
    // The size must be read before the object leaves its old container or is cloned, because it is
    // the room the frame has to grow by.
    const CSize room = object->GetWindowRect().Size();
    // A pane is moved itself, while a container is cloned and the clone is docked. From here on
    // object is the clone, and the checks below refer to it.
    if (object->GetType() == dockingPaneTypePane) {
        if (CUTKDockingPaneBase* parent = object->GetContainer(); parent != nullptr) {
            parent->RemovePane(object);
        }
    } else {
        object = object->Clone(m_pLayout, nullptr);
        if (object == nullptr) {
            return;
        }
    }
    DockObject(object, direction, neighbour);
    // The frame grows only if it still has a window, is not rolled up and really received the
    // object. The last test matters because DockObject may refuse, or may fall back to the top
    // container.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr && !frame->IsCollapsed() &&
        object->GetDockingSite() == frame) {
        CRect rect;
        ::GetWindowRect(frame->GetSafeHwnd(), &rect);
        RECT area = {};
        GetMultiMonitorApi()->GetWorkAreaFromRect(&area, rect);
        // The axis decides whether the room is added to the frame's height or width: directions 2
        // and 3 stack the panes, 0 and 1 set them side by side.
        const bool vertical = direction == 2 || direction == 3;
        rect = FloatingFrameGeometry::GrowForDockedObject(rect, room, vertical, CRect(area));
        ::SetWindowPos(frame->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                       rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_pLayout->Normalize();
    // The remembered focus window is dropped, as it is after the other moves in FloatPane,
    // AttachPane and ToggleDocking.
    m_hwndLastFocus = nullptr;
}

CUTKDockingPaneMiniWnd* CUTKDockingPaneManager::FloatPane(CUTKDockingPaneBase* object, CRect rect)
{
    if (m_pLayout == nullptr || object == nullptr) {
        return nullptr;
    }
    CUTKDockingPaneBase* created = CreatePaneObject(dockingPaneTypeMiniWnd, m_pLayout);
    // The type is tested before the cast below, so the static_cast only meets a real frame object.
    if (created == nullptr || created->GetType() != dockingPaneTypeMiniWnd) {
        return nullptr;
    }
    auto* frame = static_cast<CUTKDockingPaneMiniWnd*>(created);
    // The frame's window comes first: a pane that cannot float stays where it is.
    if (!frame->CreateFrameWindow(rect)) {
        // The object has not been touched yet. The layout is normalized because a frame object was
        // created in it, and null tells the caller that nothing moved.
        m_pLayout->Normalize();
        return nullptr;
    }
    // As in DockPane, a pane is moved itself and a container is floated as a clone.
    if (object->GetType() == dockingPaneTypePane) {
        if (CUTKDockingPaneBase* parent = object->GetContainer(); parent != nullptr) {
            parent->RemovePane(object);
        }
    } else {
        object = object->Clone(m_pLayout, nullptr);
        if (object == nullptr) {
            m_pLayout->Normalize();
            return nullptr;
        }
    }
    // The rectangle is asked of the frame, since its window may not have ended up exactly at the
    // one requested.
    frame->FloatContainer(object, frame->GetFrameRect());
    UpdatePaneHolders();
    m_hwndLastFocus = nullptr;
    return frame;
}

void CUTKDockingPaneManager::AttachPane(CUTKDockingPaneBase* object, CUTKDockingPaneBase* target)
{
    if (m_pLayout == nullptr || object == nullptr || target == nullptr) {
        return;
    }
    // A pane as target stands for the group it is in. A closed pane has no container, so the
    // target becomes null and is refused below.
    if (target->GetType() == dockingPaneTypePane) {
        target = target->GetContainer();
    }
    // Only a tabbed container takes panes; a holder of another kind is refused.
    CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(target);
    if (tabbed == nullptr) {
        return;
    }
    // The panes are collected before the first one leaves, so emptying the source container does
    // not disturb the walk. Each pane is removed before it is added, so it never sits in two
    // containers at once.
    for (CUTKDockingPane* pane : PanesOf(object)) {
        if (CUTKDockingPaneBase* parent = pane->GetContainer(); parent != nullptr) {
            parent->RemovePane(pane);
        }
        tabbed->AddPane(pane, TRUE);
    }
    m_hwndLastFocus = nullptr;
    UpdatePaneHolders();
}

// ---- showing and closing ------------------------------------------------------------------------

void CUTKDockingPaneManager::ShowPane(CUTKDockingPane* pane, BOOL focus)
{
    if (pane == nullptr || m_pLayout == nullptr) {
        return;
    }
    // There are three cases: the pane is in an auto-hidden group, in a visible group, or closed.
    // The cast below relies on a hidden group having the auto-hide panel as its container.
    if (CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(pane->GetContainer());
        tabbed != nullptr && tabbed->IsHidden()) {
        // An auto-hidden pane slides out instead.
        static_cast<CUTKDockingPaneAutoHidePanel*>(tabbed->GetContainer())
            ->ShowPaneWindow(pane, focus);
        // The panel was handed the focus request along with the pane, so the focus step at the end
        // is skipped.
        return;
    } else if (tabbed != nullptr) {
        // Focus is not requested here; it is set once at the end, after a rolled-up frame has been
        // opened.
        tabbed->ShowPane(pane, FALSE);
        if (auto* frame = DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, pane->GetDockingSite());
            frame != nullptr && frame->IsCollapsed()) {
            frame->ToggleCollapse();
        }
    } else if (pane->IsClosed()) {
        // A closed pane first goes back to the container that last held it. Only without one is
        // the direction kept from a failed creation used, with a null neighbour, which docks at
        // the edge of the top container.
        UTK_DOCKINGPANE_INFO* info = m_pLayout->FindPaneInfo(pane);
        CUTKDockingPaneTabbedContainer* holder = info != nullptr ? info->pLastHolder : nullptr;
        const auto key = std::make_pair(static_cast<const void*>(this), pane->GetID());
        if (holder != nullptr) {
            holder->AddPane(pane, FALSE);
        } else if (auto found = PendingDirections().find(key); found != PendingDirections().end()) {
            DockObject(pane, found->second, nullptr);
        }
        // The entry is erased only once the pane is really open, so if docking fails again a later
        // call can retry.
        if (!pane->IsClosed()) {
            PendingDirections().erase(key);
            UpdatePaneHolders();
        }
    }
    // The pane can still be closed if it had neither a holder nor a kept direction; then it gets
    // no focus. Its window is shown explicitly only once the layout has been created.
    if (focus && !pane->IsClosed()) {
        if (m_bLayoutCreated) {
            pane->ShowWindow(TRUE);
        }
        pane->SetFocus();
    }
}

void CUTKDockingPaneManager::ShowPane(int id, BOOL focus)
{
    ShowPane(FindPane(id), focus);
}

void CUTKDockingPaneManager::ClosePane(CUTKDockingPane* pane)
{
    if (pane == nullptr) {
        return;
    }
    // The reference is held across the notification and the removal, so the pane object stays
    // alive even if the owner drops its own reference meanwhile.
    const auto paneHold = UTKHoldRef(pane);
    // The owner is asked before anything changes, and an answer of -1 keeps the pane open. Closing
    // itself means nothing more than leaving the container.
    if (NotifyOwner(DOCKINGPANE_PANECLOSED, reinterpret_cast<LPARAM>(pane)) != -1) {
        if (CUTKDockingPaneBase* parent = pane->GetContainer(); parent != nullptr) {
            parent->RemovePane(pane);
        }
    }
}

void CUTKDockingPaneManager::ClosePane(int id)
{
    ClosePane(FindPane(id));
}

void CUTKDockingPaneManager::HidePane(CUTKDockingPaneBase* object)
{
    if (object == nullptr || m_pLayout == nullptr) {
        return;
    }
    // With this option on, hiding one pane hides its whole tabbed group.
    if (m_bHideGroupOnButtonClick && object->GetType() == dockingPaneTypePane &&
        object->GetContainer() != nullptr) {
        object = object->GetContainer();
    }
    CUTKDockingPaneBase* parent = object->GetContainer();
    if (parent == nullptr) {
        return;
    }
    // An object that is already auto-hidden has nothing left to hide in the layout; only its
    // slid-out window is closed.
    if (parent->GetType() == dockingPaneTypeAutoHidePanel) {
        static_cast<CUTKDockingPaneAutoHidePanel*>(parent)->CloseAutoHideWindow(FALSE);
        return;
    }
    m_pLayout->HideObject(object);
    RecalcFrameLayout(nullptr, TRUE);
}

CUTKDockingPaneBase* CUTKDockingPaneManager::GetPaneHolder(CUTKDockingPaneBase* object,
                                                           BOOL floating) const
{
    if (m_pLayout == nullptr || object == nullptr) {
        return nullptr;
    }
    // Null means that the object is not in the pane list or has no holder of that kind.
    // TogglePaneDocking then floats the pane in a new frame.
    const UTK_DOCKINGPANE_INFO* info = m_pLayout->FindPaneInfo(object);
    if (info == nullptr) {
        return nullptr;
    }
    return floating ? info->pFloatingHolder : info->pDockingHolder;
}

void CUTKDockingPaneManager::ToggleDocking(CUTKDockingPaneBase* object)
{
    if (object == nullptr || m_pLayout == nullptr) {
        return;
    }
    // Docked objects go to their floating holders, floating and auto-hidden ones back to
    // their docking holders.
    const BOOL docked = GetAutoHideSide(object) != 4 && !object->IsHidden();
    if (CUTKDockingPane* pane = AsPane(object); pane != nullptr) {
        TogglePaneDocking(pane, GetPaneHolder(pane, docked));
    } else if (object->GetType() == dockingPaneTypeTabbedContainer ||
               object->GetType() == dockingPaneTypeSplitterContainer) {
        const std::vector<CUTKDockingPane*> panes = PanesOf(object);
        // The selected and the focused pane are noted before the move, since moving panes out of
        // the group changes both. An id of 0 stands for none.
        int selectedId = 0;
        if (CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(object);
            tabbed != nullptr && tabbed->GetSelected() != nullptr) {
            selectedId = tabbed->GetSelected()->GetID();
        }
        int focusedId = 0;
        const HWND focus = ::GetFocus();
        for (CUTKDockingPane* pane : panes) {
            const HWND own = pane->GetHandle();
            // The focus often sits in a control inside the pane, so child windows of the pane's
            // own window count too.
            if (own != nullptr && focus != nullptr && (focus == own || ::IsChild(own, focus))) {
                focusedId = pane->GetID();
            }
        }
        CUTKDockingPaneBase* previous = nullptr;
        for (CUTKDockingPane* pane : panes) {
            // A pane without a holder follows the one moved before it. If A, B and C have none, A
            // gets a new frame, and B and C then join A's container, so the group stays together.
            CUTKDockingPaneBase* holder = GetPaneHolder(pane, docked);
            if (holder == nullptr) {
                holder = previous;
            }
            if (TogglePaneDocking(pane, holder)) {
                previous = pane->GetContainer();
            } else {
                // A pane that was refused stays where it was, so it is struck from the candidates;
                // otherwise showing it would pull the focus away from the panes that moved.
                selectedId = selectedId == pane->GetID() ? 0 : selectedId;
                focusedId = focusedId == pane->GetID() ? 0 : focusedId;
            }
        }
        // The pane that had the focus takes precedence over the one that was merely selected.
        const int shown = focusedId != 0 ? focusedId : selectedId;
        if (CUTKDockingPane* pane = shown != 0 ? FindPane(shown) : nullptr; pane != nullptr) {
            ShowPane(pane, TRUE);
        }
    }
    m_pLayout->Normalize();
    m_hwndLastFocus = nullptr;
}

BOOL CUTKDockingPaneManager::TogglePaneDocking(CUTKDockingPane* pane, CUTKDockingPaneBase* holder)
{
    if (pane == nullptr || m_pLayout == nullptr) {
        return FALSE;
    }
    // Both states are read before the move because the notice at the end still needs them; by then
    // the pane is somewhere else.
    const BOOL floating = GetAutoHideSide(pane) == 4;
    const BOOL hidden = pane->IsHidden();
    const DWORD options = pane->GetOptions();
    int action = actionFloating;
    if (floating || hidden) {
        // Each option blocks one direction only: PaneOptNoDock stops a floating pane from docking
        // and PaneOptNoFloat stops a docked one from floating. An auto-hidden pane that is not
        // floating is pinned back regardless of either.
        if (floating && (options & PaneOptNoDock) != 0) {
            return FALSE;
        }
        action = hidden ? actionPinning : actionDocking;
    } else if ((options & PaneOptNoFloat) != 0) {
        return FALSE;
    }
    // A non-zero answer cancels the toggle before anything has moved, so no second notice follows.
    if (NotifyAction(action, pane, holder)) {
        return FALSE;
    }
    if (holder != nullptr) {
        // The flag is raised only around this call, so other code can tell a toggle's attach from
        // a plain AttachPane.
        m_bAttachingPane = TRUE;
        AttachPane(pane, holder);
        m_bAttachingPane = FALSE;
    } else {
        // The new frame starts with the rectangle of the pane's container, which must be read
        // while the pane is still in it. A pane without a container passes a default rectangle.
        CUTKDockingPaneBase* parent = pane->GetContainer();
        // Reported as moved only when a floating frame took it.
        if (FloatPane(pane, parent != nullptr ? parent->GetWindowRect() : CRect()) == nullptr) {
            return FALSE;
        }
    }
    // This is the counterpart of the first notice: a floating pane reports actionDocking before
    // the move and actionDocked after it, an auto-hidden one actionPinning and actionPinned.
    NotifyAction(hidden ? actionPinned : (floating ? actionDocked : actionFloated), pane, holder);
    return TRUE;
}

void CUTKDockingPaneManager::BringPaneToView(CUTKDockingPaneBase* object)
{
    if (CUTKDockingPane* pane = AsPane(object); pane != nullptr) {
        // The container is read only after ShowPane, because a closed pane gets one through that
        // call. If it is still closed, object becomes null and the function ends.
        ShowPane(pane, FALSE);
        object = pane->GetContainer();
    }
    if (object == nullptr) {
        return;
    }
    if (auto* frame = DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, object->GetDockingSite());
        frame != nullptr && frame->GetSafeHwnd() != nullptr) {
        // ShowPane may already have opened the frame, but a container passed in directly has not
        // been through it, so the state is tested here as well.
        if (frame->IsCollapsed()) {
            frame->ToggleCollapse();
        }
        ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void CUTKDockingPaneManager::DetachAllPanes()
{
    if (m_pLayout == nullptr) {
        return;
    }
    // One layout pass for all of them: a pass per pane grows with the square of the panes.
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the window is detached, so the walk does not depend on the
        // current entry afterwards.
        m_pLayout->m_lstPanes.GetNext(pos).pPane->DetachWindow();
    }
    RecalcAllLayouts();
}

// ---- preview rectangles -------------------------------------------------------------------------

CRect CUTKDockingPaneManager::GetDockingRect(CUTKDockingPaneBase* object, int direction,
                                             CUTKDockingPaneBase* neighbour)
{
    // The preview follows the choices DockObject makes but leaves the tree unchanged. An empty
    // rectangle means that there is no place to show.
    const CRect empty(0, 0, 0, 0);
    if (m_pLayout == nullptr || object == nullptr || direction < 0 || direction > 3) {
        return empty;
    }
    CUTKDockingPaneSplitterContainer* top = m_pLayout->m_pTopContainer;
    if (neighbour == nullptr) {
        neighbour = top;
    }
    if (neighbour == nullptr) {
        return empty;
    }
    const BOOL horizontal = IsHorizontalDirection(direction);
    // The object's share of a new split of rect with the neighbour.
    auto newSplit = [&](CRect rect) {
        CUTKDockingPaneBaseList pair(10);
        // The order in the list is the order on screen, so the object is put on the side of the
        // neighbour that the direction names.
        if (InsertsAfter(direction)) {
            pair.AddTail(neighbour);
            pair.AddTail(object);
        } else {
            pair.AddTail(object);
            pair.AddTail(neighbour);
        }
        return CUTKDockingPaneSplitterContainer::GetChildRect(pair, horizontal, rect, object);
    };
    // Beside the top container the preview divides the whole area between the object and
    // everything already there.
    if (neighbour == top) {
        return newSplit(top->GetWindowRect());
    }
    if (CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(neighbour->GetContainer());
        tabbed != nullptr) {
        neighbour = tabbed;
    }
    if (neighbour->GetContainer() == nullptr) {
        return empty;
    }
    CUTKDockingPaneSplitterContainer* parent = AsSplitter(neighbour->GetContainer());
    // If the parent already runs the right way, the preview lays out all its children anew with
    // the object among them, because every one of them gives up some room.
    if (parent != nullptr && parent->IsHorizontal() == horizontal) {
        const int mapped = MapDirectionRTL(direction);
        CUTKDockingPaneBaseList children(10);
        for (POSITION pos = parent->GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneBase* child = parent->GetNext(pos);
            // An object that is already a child is left out at its old place, so it is not counted
            // twice. For [A, object, C] and a mapped direction of 1 beside C, the list becomes [A,
            // C, object].
            if (child == object) {
                continue;
            }
            if (child == neighbour && !InsertsAfter(mapped)) {
                children.AddTail(object);
            }
            children.AddTail(child);
            if (child == neighbour && InsertsAfter(mapped)) {
                children.AddTail(object);
            }
        }
        return CUTKDockingPaneSplitterContainer::GetChildRect(children, horizontal,
                                                              parent->GetWindowRect(), object);
    }
    // In all other cases only the neighbour's own rectangle is shared, as when DockObject puts a
    // new splitter in its place.
    return newSplit(neighbour->GetWindowRect());
}

// ---- keyboard -----------------------------------------------------------------------------------

BOOL CUTKDockingPaneManager::ActivateNextPane(CUTKDockingPane* from, BOOL forward)
{
    if (m_pLayout == nullptr || m_pLayout->m_lstPanes.IsEmpty()) {
        return FALSE;
    }
    // The walk follows the order of the pane list, not the position of the panes on screen.
    std::vector<CUTKDockingPane*> panes;
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        panes.push_back(m_pLayout->m_lstPanes.GetNext(pos).pPane);
    }
    // Reversing the copy lets the same forward walk serve both directions.
    if (!forward) {
        std::vector<CUTKDockingPane*> reversed(panes.rbegin(), panes.rend());
        panes.swap(reversed);
    }
    const auto enabled = [](const CUTKDockingPane* pane) {
        return pane != nullptr && (pane->GetEnabled() & DockingPaneEnabled::PaneEnabled) != 0;
    };
    // If from is not in the list, start stays 0 and the walk begins with the first pane.
    size_t start = 0;
    if (from != nullptr) {
        for (size_t i = 0; i < panes.size(); ++i) {
            if (panes[i] == from) {
                start = i + 1;
                break;
            }
        }
    }
    // From a given pane the walk wraps around once, so the pane itself comes last.
    const size_t steps = from != nullptr ? panes.size() : panes.size() - start;
    // With A, B, C and from B, start is 2 and the indices are 2, 0, 1, so C is tried first, then
    // A, then B. Without from it is simply A, B, C.
    for (size_t n = 0; n < steps; ++n) {
        CUTKDockingPane* pane = panes[(start + n) % panes.size()];
        if (enabled(pane)) {
            // ShowPane also opens a closed pane, so the walk can bring back panes that are not
            // visible. The first enabled pane ends it.
            ShowPane(pane, TRUE);
            return TRUE;
        }
    }
    return FALSE;
}

void CUTKDockingPaneManager::ShowPaneMenu(CUTKDockingPane* pane)
{
    // The menu needs the site's window as its owner, so without one nothing is shown.
    if (pane == nullptr || m_pSite == nullptr || m_pSite->m_hWnd == nullptr) {
        return;
    }
    CUTKDockingPaneBase* container = pane->GetContainer();
    if (container == nullptr) {
        return;
    }
    // The menu opens at the top left corner of this rectangle. It starts as the whole container
    // and is narrowed to the caption only for a tabbed container with a paint manager at hand.
    CRect caption = container->GetWindowRect();
    if (CUTKDockingPaneTabbedContainer* tabbed = AsTabbed(container);
        tabbed != nullptr && GetPaintManager() != nullptr) {
        GetPaintManager()->AdjustCaptionRect(tabbed, caption);
    }
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    ::AppendMenuW(menu, MF_STRING, SC_MOVE, m_strMove);
    // Moving a docked container from the keyboard needs the drag context, not offered yet.
    (void)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, caption.left,
                           caption.top, 0, m_pSite->m_hWnd, nullptr);
    ::DestroyMenu(menu);
}
