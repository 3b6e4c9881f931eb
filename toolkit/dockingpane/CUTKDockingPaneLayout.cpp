// The docking layout's structure: construction, copies, the frame layout pass, auto-hide sides
// and the removal of objects that became useless. Persistence is in
// CUTKDockingPaneLayoutExchange.cpp.
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"

#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneSidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <windows.h>

#include <vector>

// Builds, copies, lays out and tidies one arrangement held in two lists: m_lstObjects, which Free
// empties by deleting its objects, and m_lstPanes, whose entries merely point at them. The tree
// pointers and side panels are borrowed as well, so Free clears them together with the objects.
// Copy begins with Free, then translates pointers through a map from originals to clones.
// OnSizeParent hands one shrinking rectangle from the side panels over the margins to the tree,
// while DeferRaise collects windows for ApplyRaises. HideObject takes its edge from
// GetAutoHideSide, and Normalize deletes objects no longer needed.
IMPLEMENT_DYNAMIC(CUTKDockingPaneLayout, CCmdTarget)

CUTKDockingPaneLayout::CUTKDockingPaneLayout(CUTKDockingPaneManager* manager)
    : m_pManager(manager)
{
    // Without a manager nothing can be created: both tree pointers stay null and IsValid answers
    // FALSE.
    if (m_pManager == nullptr)
        return;
    // The client is made first because the top splitter takes it in Init. Both objects join
    // m_lstObjects on creation, so these members do not own them.
    m_pClient = static_cast<CUTKDockingPaneClientContainer*>(
        m_pManager->CreatePaneObject(dockingPaneTypeClientContainer, this));
    m_pTopContainer = static_cast<CUTKDockingPaneSplitterContainer*>(
        m_pManager->CreatePaneObject(dockingPaneTypeSplitterContainer, this));
    if (m_pTopContainer != nullptr)
        m_pTopContainer->Init(m_pClient, TRUE, m_pManager->GetSite());
}

CUTKDockingPaneLayout::~CUTKDockingPaneLayout()
{
    Free();
}

BOOL CUTKDockingPaneLayout::IsValid() const
{
    // m_bChecked alone is not enough: it stays TRUE after a plain Free, and the null tree pointers
    // then make the layout invalid.
    return m_bChecked && m_pTopContainer != nullptr && m_pClient != nullptr &&
           m_pClient->GetType() == dockingPaneTypeClientContainer && m_pManager != nullptr;
}

// Leaves the lists empty and the tree pointers, panels and strips null, so a second call finds
// nothing to do; the destructor, Copy and a load all rely on that. m_bChecked is left to the
// caller.
void CUTKDockingPaneLayout::Free()
{
    // A slid-out window shows a container about to go: it lets go of it first.
    for (CUTKDockingPaneBase* panel : m_wndPanels) {
        if (panel != nullptr)
            static_cast<CUTKDockingPaneAutoHidePanel*>(panel)->DropOpenWindow();
    }
    // The list owns the objects; a container's children are deleted through the list too, so
    // each object is unlinked from the list before it is released. Windowed containers go
    // first: destroying their windows may still look at the panes they show.
    for (POSITION pos = m_lstObjects.GetHeadPosition(); pos;) {
        // The position is kept before GetNext moves on, since RemoveAt needs the node of the
        // object just read.
        const POSITION at = pos;
        CUTKDockingPaneBase* object = m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeTabbedContainer) {
            m_lstObjects.RemoveAt(at);
            object->DeletePane();
        }
    }
    // The list is asked afresh on each turn and no position is held, so the loop stays right when
    // a DeletePane takes further objects out of it.
    while (!m_lstObjects.IsEmpty()) {
        CUTKDockingPaneBase* object = m_lstObjects.RemoveHead();
        object->DeletePane();
    }
    // The entries point at the objects just deleted, so they must not outlive them.
    m_lstPanes.RemoveAll();
    for (CUTKDockingPaneBase*& panel : m_wndPanels)
        panel = nullptr;
    // The margin strips are not in m_lstObjects: the layout made them with new, and here it
    // destroys each window before its object.
    for (CUTKDockingPaneSplitterWnd*& strip : m_wndClientMargins) {
        if (strip != nullptr) {
            strip->DestroyWindow();
            delete strip;
            strip = nullptr;
        }
    }
    m_pTopContainer = nullptr;
    m_pClient = nullptr;
}

namespace {

// Turns a pointer into the source layout into its counterpart in the copy, or null when the source
// pointer is null or was not cloned. The downcast is unchecked and relies on the map pairing an
// object with a clone of the same type.
template <typename T>
T* Mapped(CUTKDockingPaneCloneMap& map, T* source)
{
    if (source == nullptr)
        return nullptr;
    CUTKDockingPaneBase* copy = nullptr;
    if (!map.Lookup(source, copy))
        return nullptr;
    return static_cast<T*>(copy);
}

// Converts to the base pointer by the implicit upcast, so that Normalize compares its holders with
// the list's objects as the same pointer type. A null holder stays null and matches no object.
CUTKDockingPaneBase* AsBase(CUTKDockingPaneTabbedContainer* container)
{
    return container;
}

}  // namespace

void CUTKDockingPaneLayout::Copy(const CUTKDockingPaneLayout* source)
{
    // The source must be another layout: this call would empty it before it is read. With a null
    // source the layout ends up empty and IsValid answers FALSE.
    Free();
    m_bChecked = TRUE;
    m_loadError.clear();
    if (source == nullptr)
        return;
    CUTKDockingPaneCloneMap map;
    // For example, 40 objects give 40 + 10 = 50, made odd as 51 slots; fewer than 17 objects get
    // 17.
    map.InitHashTable(HashTableSizeFor(static_cast<int>(source->m_lstObjects.GetCount())));
    // Cloning adds to this layout's list only; the source's list is walked as it stands. The
    // splitter windows are made once the tree is whole, each container's once, parents before
    // their children (the list's order): made at each step, a nested container's would be made
    // again for every container above it.
    m_bCopying = TRUE;
    for (POSITION pos = source->m_lstObjects.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* object = source->m_lstObjects.GetNext(pos);
        // Only the roots are cloned here. An object inside a container is left to that container's
        // Clone; cloning it here as well would double it.
        if (object->GetContainer() == nullptr)
            object->Clone(this, &map);
    }
    m_bCopying = FALSE;
    for (POSITION pos = m_lstObjects.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* object = m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeSplitterContainer)
            static_cast<CUTKDockingPaneSplitterContainer*>(
                static_cast<CUTKDockingPaneBaseContainer*>(object))
                ->RecreateSplitters();
    }
    // The clones exist by now, so the pointers can be translated. Doing it before the walk would
    // find an empty map and yield null.
    m_pClient = Mapped(map, source->m_pClient);
    m_pTopContainer = Mapped(map, source->m_pTopContainer);
    for (int side = 0; side < 4; ++side)
        m_wndPanels[side] = Mapped(map, source->m_wndPanels[side]);
    for (POSITION pos = source->m_lstPanes.GetHeadPosition(); pos;) {
        const UTK_DOCKINGPANE_INFO& entry = source->m_lstPanes.GetNext(pos);
        UTK_DOCKINGPANE_INFO copy;
        copy.pPane = Mapped(map, entry.pPane);
        // An entry without its pane is useless and is dropped, while a holder that was not cloned
        // just becomes null in an entry that is kept.
        if (copy.pPane == nullptr)
            continue;
        copy.pFloatingHolder = Mapped(map, entry.pFloatingHolder);
        copy.pDockingHolder = Mapped(map, entry.pDockingHolder);
        copy.pLastHolder = Mapped(map, entry.pLastHolder);
        m_lstPanes.AddTail(copy);
    }
    // The source's verdict goes along, so a copy of a layout whose load was refused is not valid
    // either.
    m_bChecked = source->m_bChecked;
}

// Searches the list from its head and returns the entry itself, not a copy: changes through the
// pointer reach the list, and the pointer ends with the entry, at the latest in Free.
UTK_DOCKINGPANE_INFO* CUTKDockingPaneLayout::FindPaneInfo(CUTKDockingPaneBase* pane)
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        UTK_DOCKINGPANE_INFO& entry = m_lstPanes.GetNext(pos);
        if (static_cast<CUTKDockingPaneBase*>(entry.pPane) == pane)
            return &entry;
    }
    return nullptr;
}

// Changes only the order in which walks such as those of Copy and Normalize meet the object, not
// its place in the tree. An object that is not in the list is left alone.
void CUTKDockingPaneLayout::MoveToEndOfList(CUTKDockingPaneBase* object)
{
    for (POSITION pos = m_lstObjects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (m_lstObjects.GetNext(pos) == object) {
            m_lstObjects.RemoveAt(at);
            m_lstObjects.AddTail(object);
            return;
        }
    }
}

// Takes the margin off all four sides of rect and, when windows are really being moved, puts a
// strip window into each side. The caller's rectangle is changed, so what is laid out next gets
// the smaller area.
void CUTKDockingPaneLayout::PlaceClientMargins(CRect& rect, LPVOID layoutParams)
{
    const int margin = m_pManager ? m_pManager->m_nClientMargin : 0;
    auto* params = static_cast<AFX_SIZEPARENTPARAMS*>(layoutParams);
    // A pass without hDWP only measures: the rectangle must shrink by the same amount as in the
    // real pass, but no strip is created or moved.
    if (params == nullptr || params->hDWP == nullptr) {
        rect.DeflateRect(margin, margin);
        return;
    }
    // The margin can drop to 0 after strips were made; they are destroyed then, and made anew once
    // a later pass finds a margin again.
    if (margin == 0) {
        for (CUTKDockingPaneSplitterWnd*& strip : m_wndClientMargins) {
            if (strip != nullptr) {
                strip->DestroyWindow();
                delete strip;
                strip = nullptr;
            }
        }
        return;
    }
    CWnd* site = m_pManager->GetSite();
    // The left and right strips take the full height, and the top and bottom ones fit between
    // them, so no corner is covered twice. With a margin of 4 in (0, 0, 800, 600) the left strip
    // is (0, 0, 4, 600), the top one (4, 0, 796, 4), and (4, 4, 796, 596) remains for the tree.
    const CRect places[4] = {
        CRect(rect.left, rect.top, rect.left + margin, rect.bottom),
        CRect(rect.right - margin, rect.top, rect.right, rect.bottom),
        CRect(rect.left + margin, rect.top, rect.right - margin, rect.top + margin),
        CRect(rect.left + margin, rect.bottom - margin, rect.right - margin, rect.bottom),
    };
    for (int i = 0; i < 4; ++i) {
        CUTKDockingPaneSplitterWnd*& strip = m_wndClientMargins[i];
        // Strips are made on the first moving pass that has a site window. One that fails to be
        // created stays null and is tried again on the next pass; its space is taken off all the
        // same.
        if (strip == nullptr && site != nullptr && site->GetSafeHwnd() != nullptr) {
            strip = new CUTKDockingPaneSplitterWnd();
            // The top and bottom strips lie horizontally.
            if (!strip->Create(m_pManager, site, nullptr, nullptr, nullptr, i >= 2)) {
                delete strip;
                strip = nullptr;
            }
        }
        if (strip != nullptr) {
            AfxRepositionWindow(params, strip->GetSafeHwnd(), &places[i]);
            strip->Invalidate(FALSE);
        }
    }
    rect.DeflateRect(margin, margin);
}

void CUTKDockingPaneLayout::OnSizeParent(CWnd* parent, CRect rect, LPVOID layoutParams)
{
    // Auto-hide panels take their strips first.
    const auto* params = static_cast<const AFX_SIZEPARENTPARAMS*>(layoutParams);
    // A null hDWP marks a measuring pass: the rectangle is still worked out, but the raising, the
    // side panels and the slid-out window are left out.
    const BOOL move = params != nullptr && params->hDWP != nullptr;
    for (CUTKDockingPaneBase* panel : m_wndPanels) {
        if (panel != nullptr)
            static_cast<CUTKDockingPaneAutoHidePanel*>(panel)->LayoutInFrame(parent, rect, move);
    }
    PlaceClientMargins(rect, layoutParams);
    // The client first gets the whole rest, which sets the frame's client rectangle when the
    // top container does not place it (a client hidden in an empty tree).
    if (m_pClient != nullptr)
        m_pClient->OnSizeParent(parent, rect, layoutParams);
    if (m_pTopContainer != nullptr) {
        const HWND site = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
        // Only the outermost pass collects. A pass entered while another is collecting finds
        // m_hwndRaiseParent set and leaves both the raising and the reset to the outer one.
        const bool collect = move && site != nullptr && m_hwndRaiseParent == nullptr;
        if (collect)
            m_hwndRaiseParent = site;
        m_pTopContainer->OnSizeParent(parent, rect, layoutParams);
        if (collect) {
            ApplyRaises();
            m_hwndRaiseParent = nullptr;
        }
    }
    // Side panels lie over the client area the tree left, above the containers.
    if (move && m_pClient != nullptr && m_pManager != nullptr && m_pManager->GetSite() != nullptr) {
        // The client's rectangle is in screen coordinates, while the side panels are laid out in
        // those of the site, hence the conversion.
        CRect area = static_cast<CUTKDockingPaneBase*>(m_pClient)->GetWindowRect();
        m_pManager->GetSite()->ScreenToClient(&area);
        CUTKDockingPaneSidePanel::LayoutSidePanels(this, m_pManager->GetSite(), area);
    }
    // The containers just raised themselves; a slid-out window stays above them.
    for (CUTKDockingPaneBase* panel : m_wndPanels) {
        if (panel == nullptr)
            continue;
        CUTKDockingPaneAutoHideWnd* open =
            static_cast<CUTKDockingPaneAutoHidePanel*>(panel)->GetOpenWindow();
        if (move && open != nullptr && open->GetSafeHwnd() != nullptr)
            ::SetWindowPos(open->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

BOOL CUTKDockingPaneLayout::DeferRaise(HWND window)
{
    // Only direct children of the frame are accepted, because ApplyRaises compares and orders the
    // windows as siblings under that frame.
    if (m_hwndRaiseParent == nullptr || window == nullptr ||
        ::GetParent(window) != m_hwndRaiseParent)
        return FALSE;
    // Raised twice, a window ends where its last raise puts it.
    for (auto it = m_raised.begin(); it != m_raised.end(); ++it) {
        if (*it == window) {
            m_raised.erase(it);
            break;
        }
    }
    m_raised.push_back(window);
    return TRUE;
}

// Raising the windows one by one leaves them on top, the last raised first, above the others in
// their order. Each raise of a shown window costs its messages and the region work: the windows
// already in that place from the top are left, and only those below are put in place.
void CUTKDockingPaneLayout::ApplyRaises()
{
    // Taking the list over first leaves m_raised empty for the next pass. It also keeps a
    // DeferRaise that arrives through the messages SetWindowPos sends from changing the vector
    // being walked.
    std::vector<HWND> raised;
    raised.swap(m_raised);
    const size_t count = raised.size();
    size_t placed = 0;
    // Counts how many windows already stand right, from the top down. With A, B and C raised in
    // that order the wanted order is C, B, A; if the frame's children now read C, A, B, only C
    // matches and placed is 1.
    for (HWND child = ::GetWindow(m_hwndRaiseParent, GW_CHILD);
         child != nullptr && placed < count && child == raised[count - 1 - placed];
         child = ::GetWindow(child, GW_HWNDNEXT))
        ++placed;
    // Goes from the highest misplaced window down, so the one each window is put behind is already
    // in place. In the example with C matched, i starts at 1: B goes behind C, then A behind B.
    for (size_t i = count - placed; i-- > 0;) {
        if (!::IsWindow(raised[i]))
            continue;
        // The window raised just after this one belongs directly above it; the last raised has
        // none above it and goes to the top.
        const HWND above = i + 1 < count ? raised[i + 1] : HWND_TOP;
        ::SetWindowPos(raised[i], above, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

// Climbs from the object towards the root until an ancestor settles the answer: a mini window, an
// auto-hide panel of this layout, or the nearest splitter that also holds the client. A splitter
// without the client says nothing about the edge and is passed by.
int CUTKDockingPaneLayout::GetAutoHideSide(CUTKDockingPaneBase* object) const
{
    CUTKDockingPaneBase* current = object;
    while (current != nullptr) {
        // Tested before the parent, so that a mini window without a container still answers 4 and
        // not -1.
        if (current->GetType() == dockingPaneTypeMiniWnd)
            return 4;
        CUTKDockingPaneBase* parent = current->GetContainer();
        if (parent == nullptr || current == m_pClient)
            return -1;
        if (parent->GetType() == dockingPaneTypeAutoHidePanel) {
            for (int side = 0; side < 4; ++side)
                if (m_wndPanels[side] == parent)
                    return side;
            return -1;
        }
        // The order of the children decides. In a horizontal splitter holding A, the client and B,
        // the walk for A meets A first and gives 0 (left), while the walk for B meets the client
        // first and gives 1 (right). A vertical splitter gives 2 or 3 in the same way.
        if (parent->GetType() == dockingPaneTypeSplitterContainer && m_pClient != nullptr &&
            parent->ContainPane(m_pClient)) {
            auto* splitter = static_cast<CUTKDockingPaneSplitterContainer*>(parent);
            BOOL beforeClient = TRUE;
            for (POSITION pos = splitter->GetHeadPosition(); pos;) {
                CUTKDockingPaneBase* child = splitter->GetNext(pos);
                if (child == current)
                    break;
                if (child->ContainPane(m_pClient)) {
                    beforeClient = FALSE;
                    break;
                }
            }
            if (splitter->IsHorizontal())
                return beforeClient ? 0 : 1;
            return beforeClient ? 2 : 3;
        }
        current = parent;
    }
    return -1;
}

// Moves an object's panes to the auto-hide panel of its edge, either into a group already there or
// as a new tabbed container. It does nothing when there is no manager or the object has no panes
// to hide.
void CUTKDockingPaneLayout::HideObject(CUTKDockingPaneBase* object)
{
    if (object == nullptr || m_pManager == nullptr)
        return;
    // A floating object (4) or one whose edge cannot be told (-1) has no panel of its own and goes
    // to the left one.
    int side = GetAutoHideSide(object);
    if (side < 0 || side > 3)
        side = 0;
    if (m_wndPanels[side] == nullptr) {
        CUTKDockingPaneBase* created =
            m_pManager->CreatePaneObject(dockingPaneTypeAutoHidePanel, this);
        if (created == nullptr || created->GetType() != dockingPaneTypeAutoHidePanel)
            return;
        static_cast<CUTKDockingPaneAutoHidePanel*>(created)->SetDirection(side);
        m_wndPanels[side] = created;
    }
    auto* panel = static_cast<CUTKDockingPaneAutoHidePanel*>(m_wndPanels[side]);

    // The panes are gathered before any is moved, so taking them out of their containers cannot
    // disturb the walk.
    std::vector<CUTKDockingPane*> panes;
    if (object->GetType() == dockingPaneTypePane) {
        panes.push_back(static_cast<CUTKDockingPane*>(object));
    } else {
        CUTKDockingPaneBaseList list(10);
        object->CollectPanes(dockingPaneTypePane, &list);
        for (POSITION pos = list.GetHeadPosition(); pos;)
            panes.push_back(static_cast<CUTKDockingPane*>(list.GetNext(pos)));
    }
    if (panes.empty())
        return;
    auto dockingHolderOf = [this](CUTKDockingPaneBase* pane) -> CUTKDockingPaneTabbedContainer* {
        const UTK_DOCKINGPANE_INFO* info = FindPaneInfo(pane);
        return info != nullptr ? info->pDockingHolder : nullptr;
    };

    // Panes that came from the same docking container join the group already on the panel.
    CUTKDockingPaneTabbedContainer* holder = dockingHolderOf(panes.front());
    // The first pane stands for its whole group. If P1 is on the panel and its entry names docking
    // container T, hiding P2 with the same T adds P2 to P1's group. A pane without a docking
    // holder skips the search and gets a group of its own.
    for (POSITION pos = panel->GetHeadPosition(); pos && holder != nullptr;) {
        CUTKDockingPaneBase* child = panel->GetNext(pos);
        if (child->GetType() != dockingPaneTypeTabbedContainer || child->IsEmpty())
            continue;
        auto* group = static_cast<CUTKDockingPaneTabbedContainer*>(child);
        if (dockingHolderOf(group->GetFirstPane()) != holder)
            continue;
        for (CUTKDockingPane* pane : panes) {
            // A pane that may not be hidden stays in its present container while the others move.
            if ((pane->GetOptions() & PaneOptNoHide) != 0)
                continue;
            // The pane leaves its old container before it joins the group, so that it is never a
            // child of both.
            if (CUTKDockingPaneBase* parent = pane->GetContainer())
                parent->RemovePane(pane);
            group->AddPane(pane, FALSE);
        }
        return;
    }

    CUTKDockingPaneTabbedContainer* container = nullptr;
    if (object->GetType() == dockingPaneTypePane) {
        auto* pane = static_cast<CUTKDockingPane*>(object);
        if (CUTKDockingPaneBase* parent = pane->GetContainer())
            parent->RemovePane(pane);
        CUTKDockingPaneBase* created =
            m_pManager->CreatePaneObject(dockingPaneTypeTabbedContainer, this);
        if (created == nullptr || created->GetType() != dockingPaneTypeTabbedContainer)
            return;
        container = static_cast<CUTKDockingPaneTabbedContainer*>(created);
        container->Init(pane, m_pManager->GetSite());
    } else if (object->GetType() == dockingPaneTypeTabbedContainer) {
        // The panel gets a clone, and the container itself is not taken out of the tree here.
        // Normalize keeps it as long as a pane entry names it as docking or floating holder.
        CUTKDockingPaneBase* clone = object->Clone(this, nullptr, PaneOptNoHide);
        if (clone == nullptr || clone->GetType() != dockingPaneTypeTabbedContainer)
            return;
        container = static_cast<CUTKDockingPaneTabbedContainer*>(clone);
    } else {
        return;
    }
    panel->AddContainer(container);
}

void CUTKDockingPaneLayout::Normalize()
{
    // One object is deleted per round and the search starts over, because a removal can make its
    // parent useless too and can change the list under the walk. A round that deletes nothing ends
    // the loop.
    for (BOOL deleted = TRUE; deleted;) {
        deleted = FALSE;
        // Rebuilt in each round: the tabbed containers that must stay, being a listed pane's
        // docking or floating holder or its present container. An empty one therefore survives
        // while a pane may return to it; being the last holder alone does not keep it.
        CList<CUTKDockingPaneBase*, CUTKDockingPaneBase*> kept(10);
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
            const UTK_DOCKINGPANE_INFO& entry = m_lstPanes.GetNext(pos);
            kept.AddTail(AsBase(entry.pDockingHolder));
            kept.AddTail(AsBase(entry.pFloatingHolder));
            if (entry.pPane != nullptr)
                kept.AddTail(entry.pPane->GetContainer());
        }
        for (POSITION pos = m_lstObjects.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            CUTKDockingPaneBase* object = m_lstObjects.GetNext(pos);
            CUTKDockingPaneBase* parent = object->GetContainer();
            BOOL remove = FALSE;
            if (object->GetType() == dockingPaneTypeTabbedContainer) {
                remove = kept.Find(object) == nullptr;
            } else if (object->GetType() == dockingPaneTypeSidePanel) {
                remove = static_cast<CUTKDockingPaneBaseContainer*>(object)->GetPaneCount() == 0;
            } else if (object->GetType() == dockingPaneTypeSplitterContainer) {
                auto* splitter = static_cast<CUTKDockingPaneSplitterContainer*>(object);
                if (splitter->GetPaneCount() == 0) {
                    // For example, when splitter S1 holds only S2 and S2 holds only T, T takes the
                    // place of S2 in S1 and S2 is deleted. With a second child in S1, S2 stays.
                    remove = TRUE;
                } else if (splitter->GetPaneCount() == 1 && parent != nullptr &&
                           parent->GetType() == dockingPaneTypeSplitterContainer &&
                           static_cast<CUTKDockingPaneSplitterContainer*>(parent)
                                   ->GetPaneCount() == 1) {
                    // The only child of an only child moves up one level. It is not removed
                    // from the splitter first: a splitter left empty by a removal takes itself
                    // out of its parent, and the child would have nowhere to go.
                    CUTKDockingPaneBase* child = splitter->GetFirstPane();
                    static_cast<CUTKDockingPaneSplitterContainer*>(parent)->ReplacePane(splitter,
                                                                                         child);
                    // The child already stands in the splitter's place in the parent, so the
                    // RemovePane below must be skipped.
                    parent = nullptr;
                    remove = TRUE;
                }
            } else if (object->GetType() == dockingPaneTypeMiniWnd) {
                remove = static_cast<CUTKDockingPaneMiniWnd*>(object)->GetTopContainer() == nullptr;
            }
            if (!remove)
                continue;
            // The top container stays even when empty, since m_pTopContainer points at it and the
            // frame's layout starts there. Skipping it without setting deleted also keeps the loop
            // from running forever.
            if (object == m_pTopContainer)
                continue;
            if (parent != nullptr)
                parent->RemovePane(object);
            // The object leaves its parent and then the list before it is deleted, so neither is
            // left pointing at a freed object.
            m_lstObjects.RemoveAt(at);
            object->DeletePane();
            deleted = TRUE;
            break;
        }
    }
}
