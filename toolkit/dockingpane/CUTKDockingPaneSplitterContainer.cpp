// The splitter container: its children list, the layout pass that shares its rectangle
// (the rules are in DockingSplitLayout), its splitter windows and its saved keys.
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/DockingSplitLayout.h"

#include <algorithm>
#include <string>

// Keeps a list of child containers that share one rectangle along one axis, with a bar window
// between visible neighbours. A layout pass enters at OnSizeParent, which drops the empty
// children, has Distribute turn docking sizes and track limits into rectangles, hands these to the
// children and then puts the bars over the gaps. InsertPane, RemovePane and ReplacePane change the
// list, rebuild the bars and tell the parent container. Copy and DoPropExchange fill the list
// through AppendChild, which starts no layout. While m_bRecalcLayout is set, the bars a running
// pass walks over are not rebuilt.
IMPLEMENT_DYNAMIC(CUTKDockingPaneSplitterContainer, CCmdTarget)

namespace {

constexpr int kDefaultSplitterSize = 4;
// No layout holds more objects than this; a stored count above it is damage.
constexpr int kMaxChildren = 4096;

// Takes the object as an argument so that the static Distribute, which has no container of its
// own, can ask through its first child. Without an object or a paint manager the width is 4.
int SplitterSizeOf(const CUTKDockingPaneBase* object)
{
    const CUTKDockingPanePaintManager* paint = object ? object->GetPaintManager() : nullptr;
    return paint ? paint->m_nSplitterSize : kDefaultSplitterSize;
}

}  // namespace

CUTKDockingPaneSplitterContainer::CUTKDockingPaneSplitterContainer(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBaseContainer(dockingPaneTypeSplitterContainer, layout)
{
}

CUTKDockingPaneSplitterContainer::~CUTKDockingPaneSplitterContainer()
{
    // The bars belong to this container, so their windows and objects must go with it.
    DeleteSplitters();
}

// DeleteSplitters frees the result with delete, so an override must answer an object made with
// new. The window does not exist yet; RecreateSplitters creates it afterwards.
CUTKDockingPaneSplitterWnd* CUTKDockingPaneSplitterContainer::CreateSplitterWnd()
{
    return new CUTKDockingPaneSplitterWnd();
}

int CUTKDockingPaneSplitterContainer::GetSplitterSize() const
{
    return SplitterSizeOf(this);
}

// Keeps the order of m_lstPanes. OnSizeParent relies on that order to match rectangles and bars to
// children by position.
void CUTKDockingPaneSplitterContainer::CollectVisible(CUTKDockingPaneBaseList* list) const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = m_lstPanes.GetNext(pos);
        if (!child->IsEmpty()) {
            list->AddTail(child);
        }
    }
}

void CUTKDockingPaneSplitterContainer::CollectVisibleChildren(DockingPaneType type,
                                                              CUTKDockingPaneBaseList* list) const
{
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = m_lstPanes.GetNext(pos);
        if (child->GetType() == type && !child->IsEmpty()) {
            list->AddTail(child);
        }
    }
}

void CUTKDockingPaneSplitterContainer::GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const
{
    // These values stand only when no child is visible; the first visible child replaces them
    // completely.
    CUTKDockingPaneBase::GetMinMaxInfo(minMaxInfo);
    int visible = 0;
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        const CUTKDockingPaneBase* child = m_lstPanes.GetNext(pos);
        if (child->IsEmpty()) {
            continue;
        }
        MINMAXINFO info;
        child->GetMinMaxInfo(&info);
        if (visible++ == 0) {
            *minMaxInfo = info;
            continue;
        }
        // Along the axis the limits add up, because the children lie one after another. Across it
        // they share one extent, so the largest minimum and the smallest maximum hold. Two
        // children in a row with minimum sizes 100x50 and 150x80 give 250x80 before the bars are
        // added.
        if (m_bHoriz) {
            minMaxInfo->ptMinTrackSize.x += info.ptMinTrackSize.x;
            minMaxInfo->ptMaxTrackSize.x += info.ptMaxTrackSize.x;
            minMaxInfo->ptMinTrackSize.y =
                std::max(minMaxInfo->ptMinTrackSize.y, info.ptMinTrackSize.y);
            minMaxInfo->ptMaxTrackSize.y =
                std::min(minMaxInfo->ptMaxTrackSize.y, info.ptMaxTrackSize.y);
        } else {
            minMaxInfo->ptMinTrackSize.y += info.ptMinTrackSize.y;
            minMaxInfo->ptMaxTrackSize.y += info.ptMaxTrackSize.y;
            minMaxInfo->ptMinTrackSize.x =
                std::max(minMaxInfo->ptMinTrackSize.x, info.ptMinTrackSize.x);
            minMaxInfo->ptMaxTrackSize.x =
                std::min(minMaxInfo->ptMaxTrackSize.x, info.ptMaxTrackSize.x);
        }
    }
    // There is one bar fewer than there are visible children, and its width counts in both limits.
    // With the two children above and a bar of 4, the minimum width becomes 254.
    if (visible > 1) {
        const int bars = (visible - 1) * GetSplitterSize();
        if (m_bHoriz) {
            minMaxInfo->ptMinTrackSize.x += bars;
            minMaxInfo->ptMaxTrackSize.x += bars;
        } else {
            minMaxInfo->ptMinTrackSize.y += bars;
            minMaxInfo->ptMaxTrackSize.y += bars;
        }
    }
}

// Answers the rectangles in the order of the children. With apply FALSE nothing in the children
// changes, so the docking preview can ask for a result without disturbing the real layout.
std::vector<CRect> CUTKDockingPaneSplitterContainer::Distribute(
    const CUTKDockingPaneBaseList& children, BOOL horizontal, CRect rect, BOOL apply)
{
    std::vector<CRect> rects;
    if (children.IsEmpty()) {
        return rects;
    }
    // Layout, manager and bar width come from the first child, so the children passed in must
    // belong to the same layout.
    const CUTKDockingPaneBase* first = children.GetHead();
    const CUTKDockingPaneLayout* layout = first->GetLayout();
    const CUTKDockingPaneManager* manager = first->GetDockingPaneManager();
    CUTKDockingPaneBase* client = layout ? layout->GetClientContainer() : nullptr;
    const BOOL clientHidden = manager && manager->m_bHideClient;
    const int splitter = SplitterSizeOf(first);

    std::vector<DockingSplitLayout::Child> lengths;
    std::vector<CUTKDockingPaneBase*> objects;
    CUTKDockingPaneBase* flexible = nullptr;
    for (POSITION pos = children.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = children.GetNext(pos);
        MINMAXINFO info;
        child->GetMinMaxInfo(&info);
        DockingSplitLayout::Child item;
        item.size = horizontal ? child->m_szDocking.cx : child->m_szDocking.cy;
        item.minSize = horizontal ? info.ptMinTrackSize.x : info.ptMinTrackSize.y;
        item.maxSize = horizontal ? info.ptMaxTrackSize.x : info.ptMaxTrackSize.y;
        // At most one child becomes flexible: the first that holds the client container. While the
        // client is hidden, that child qualifies only if its docking size is 0 by 0; otherwise it
        // is treated as a sized child like its neighbours.
        if (!flexible && client && child->ContainPane(client) &&
            (!clientHidden || child->m_szDocking == CSize(0, 0))) {
            flexible = child;
            item.flexible = true;
            // item.size was read above, so clearing the docking size here does not alter the input
            // of this pass. The extent along the axis is written again below, once it is known.
            if (apply) {
                child->m_szDocking = CSize(0, 0);
            }
        }
        lengths.push_back(item);
        objects.push_back(child);
    }

    // Stays -1 unless ComputeLengths reports a size, and a negative value is not stored as a
    // docking size below.
    int flexibleSize = -1;
    const int extent = horizontal ? rect.Width() : rect.Height();
    const DockingSplitLayout::Distribution d =
        DockingSplitLayout::ComputeLengths(lengths, extent, splitter, &flexibleSize);
    if (apply) {
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i]->m_nLength = lengths[i].length;
        }
        if (flexible && flexibleSize >= 0) {
            (horizontal ? flexible->m_szDocking.cx : flexible->m_szDocking.cy) = flexibleSize;
        }
    }
    const std::vector<DockingSplitLayout::Span> spans =
        horizontal ? DockingSplitLayout::Place(lengths, d, rect.left, rect.right, splitter)
                   : DockingSplitLayout::Place(lengths, d, rect.top, rect.bottom, splitter);
    // A span covers only the axis; the other two edges come from rect. In a horizontal rect of (0,
    // 0, 300, 200) a span from 0 to 100 becomes (0, 0, 100, 200).
    for (const DockingSplitLayout::Span& span : spans) {
        rects.push_back(horizontal ? CRect(span.start, rect.top, span.end, rect.bottom)
                                   : CRect(rect.left, span.start, rect.right, span.end));
    }
    return rects;
}

CRect CUTKDockingPaneSplitterContainer::GetChildRect(const CUTKDockingPaneBaseList& children,
                                                     BOOL horizontal, CRect rect,
                                                     CUTKDockingPaneBase* child)
{
    // The list is matched by position against the rectangles, so both must have the same order. A
    // child that is not in the list gets the empty rectangle.
    const std::vector<CRect> rects = Distribute(children, horizontal, rect, FALSE);
    size_t i = 0;
    for (POSITION pos = children.GetHeadPosition(); pos; ++i) {
        if (children.GetNext(pos) == child && i < rects.size()) {
            return rects[i];
        }
    }
    return CRect(0, 0, 0, 0);
}

// Moves a splitter window to its band in the frame's deferred batch (one repositioning of all
// the frame's children, not one per bar) when it shares the batch's parent, and redraws it: its
// look may follow the frame's size even where the band stays.
void CUTKDockingPaneSplitterContainer::PlaceSplitter(AFX_SIZEPARENTPARAMS* params, CWnd* parent,
                                                     HWND hwnd, const CRect& band)
{
    // The bar's real parent is asked for, since it may differ from the window being laid out. The
    // current rectangle is converted to that parent's coordinates to be comparable with band.
    const HWND parentWnd = ::GetParent(hwnd);
    CRect current;
    ::GetWindowRect(hwnd, &current);
    ::MapWindowPoints(nullptr, parentWnd, reinterpret_cast<POINT*>(&current), 2);
    if (current != band) {
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE;
        HDWP batch = nullptr;
        // All windows in one deferred batch must have the same parent, so a bar with another
        // parent is moved directly.
        if (parent != nullptr && parentWnd == parent->GetSafeHwnd()) {
            batch = ::DeferWindowPos(params->hDWP, hwnd, nullptr, band.left, band.top,
                                     band.Width(), band.Height(), flags);
        }
        // DeferWindowPos may answer a different handle from the one passed in, so the batch must
        // go on with the new one. Null means the bar was not deferred, and it is moved at once.
        if (batch != nullptr) {
            params->hDWP = batch;
        } else {
            ::SetWindowPos(hwnd, nullptr, band.left, band.top, band.Width(), band.Height(), flags);
        }
    }
    ::InvalidateRect(hwnd, nullptr, FALSE);
}

void CUTKDockingPaneSplitterContainer::OnSizeParent(CWnd* parent, CRect rect,
                                                    LPVOID layoutParams)
{
    // Stored before the early returns, so the rectangle and site are current even if no child is
    // visible. SyncDockingSizes later reads the rectangle.
    m_rcWindow = rect;
    m_pDockingSite = parent;

    CUTKDockingPaneBaseList visible;
    CollectVisible(&visible);
    const CUTKDockingPaneManager* manager = GetDockingPaneManager();
    // A hidden client still gets a layout call, with an empty rectangle, so it does not keep its
    // former place. The search goes through all children, not just the visible ones, and stops at
    // the first that contains the client.
    if (manager && manager->m_bHideClient && m_pLayout) {
        CUTKDockingPaneBase* client = m_pLayout->GetClientContainer();
        for (POSITION pos = m_lstPanes.GetHeadPosition(); client && pos;) {
            if (m_lstPanes.GetNext(pos)->ContainPane(client)) {
                client->OnSizeParent(parent, CRect(0, 0, 0, 0), layoutParams);
                break;
            }
        }
    }

    if (visible.IsEmpty()) {
        return;
    }
    // A lone visible child takes the whole rectangle. Its docking size is not consulted or
    // changed, and no bars are placed.
    if (visible.GetCount() == 1) {
        visible.GetHead()->OnSizeParent(parent, rect, layoutParams);
        return;
    }
    // Laying out the children can lead back here; a nested call leaves the work to the pass
    // already running.
    if (m_bRecalcLayout) {
        return;
    }
    m_bRecalcLayout = TRUE;
    const std::vector<CRect> rects = Distribute(visible, m_bHoriz, rect, TRUE);
    size_t i = 0;
    for (POSITION pos = visible.GetHeadPosition(); pos && i < rects.size(); ++i) {
        visible.GetNext(pos)->OnSizeParent(parent, rects[i], layoutParams);
    }

    auto* params = static_cast<AFX_SIZEPARENTPARAMS*>(layoutParams);
    // Bars are placed only when the caller supplies an open batch; without one, just the children
    // are laid out.
    if (params && params->hDWP) {
        const CUTKDockingPanePaintManager* paint = GetPaintManager();
        const int indent = paint && paint->m_bShowCaption ? paint->m_nCaptionSplitterIndent : 0;
        const int splitter = GetSplitterSize();
        POSITION bar = m_lstSpliters.GetHeadPosition();
        // Bar n lies behind rectangle n, so three rectangles need two bars. This pairing holds
        // because RecreateSplitters adds the bars in the order of the visible children.
        for (size_t n = 0; n + 1 < rects.size() && bar; ++n) {
            CUTKDockingPaneSplitterWnd* wnd = m_lstSpliters.GetNext(bar);
            // The indent widens the band into both neighbours. With a right edge at 100, a bar of
            // 4 and an indent of 2, the band runs from 98 to 106.
            CRect band = m_bHoriz ? CRect(rects[n].right - indent, rect.top,
                                          rects[n].right + splitter + indent, rect.bottom)
                                  : CRect(rect.left, rects[n].bottom - indent, rect.right,
                                          rects[n].bottom + splitter + indent);
            // Cuts off whatever the indent pushes beyond the container's own rectangle.
            band.IntersectRect(band, rect);
            if (const HWND hwnd = wnd->GetSafeHwnd()) {
                PlaceSplitter(params, parent, hwnd, band);
            }
        }
    }
    // Must be reached after each pass that set the flag, or RecreateSplitters and later passes
    // would return without doing anything.
    m_bRecalcLayout = FALSE;
}

void CUTKDockingPaneSplitterContainer::OnChildrenChanged(CUTKDockingPaneBase* container)
{
    (void)container;
    // The parent is told first, then the bars here are rebuilt, and the frame is laid out last so
    // that it works with the new bars.
    if (m_pParentContainer) {
        m_pParentContainer->OnChildrenChanged(this);
    }
    RecreateSplitters();
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->RecalcFrameLayout(this, TRUE);
    }
}

void CUTKDockingPaneSplitterContainer::OnParentChanged(CUTKDockingPaneBase* container)
{
    // A null container leaves the docking site as it was.
    if (container) {
        m_pDockingSite = container->GetDockingSite();
    }
    // The bars are created as children of the site, so a new site needs new bars. The children are
    // told afterwards and can then pick up the site from this container.
    RecreateSplitters();
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        m_lstPanes.GetNext(pos)->OnParentChanged(this);
    }
}

void CUTKDockingPaneSplitterContainer::Init(CUTKDockingPaneBase* child, BOOL horizontal,
                                            CWnd* site)
{
    if (!child) {
        return;
    }
    // Site and direction must be set before InsertPane, which passes the site on to the child and
    // may build bars from the direction.
    m_pDockingSite = site;
    m_bHoriz = horizontal;
    InsertPane(child);
    m_szDocking = child->m_szDocking;
}

void CUTKDockingPaneSplitterContainer::InsertPane(CUTKDockingPaneBase* child,
                                                  CUTKDockingPaneBase* neighbour, BOOL after)
{
    if (!child) {
        return;
    }
    // A neighbour that is not in the list counts as none, so the child goes to the end or the
    // front. Inserting C after A into A, B gives A, C, B.
    POSITION at = neighbour ? m_lstPanes.Find(neighbour) : nullptr;
    if (after) {
        at ? m_lstPanes.InsertAfter(at, child) : m_lstPanes.AddTail(child);
    } else {
        at ? m_lstPanes.InsertBefore(at, child) : m_lstPanes.AddHead(child);
    }
    // The child is linked in both directions before the relayout, which may already reach it
    // through the list.
    child->SetParentContainer(this);
    child->SetDockingSite(GetDockingSite());

    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->RecalcFrameLayout(this, TRUE);
    }
    RecreateSplitters();
    if (m_pParentContainer) {
        m_pParentContainer->OnChildrenChanged(this);
    }
    child->OnParentChanged(this);
}

void CUTKDockingPaneSplitterContainer::AppendChild(CUTKDockingPaneBase* child)
{
    // Builds no bars and notifies nobody; a caller that needs either must see to it, as Copy does
    // after its loop.
    m_lstPanes.AddTail(child);
    child->SetParentContainer(this);
    child->SetDockingSite(GetDockingSite());
}

void CUTKDockingPaneSplitterContainer::RemovePane(CUTKDockingPaneBase* child)
{
    // An object that is not a direct child is left untouched, including its parent link.
    const POSITION at = m_lstPanes.Find(child);
    if (!at) {
        return;
    }
    m_lstPanes.RemoveAt(at);
    RecreateSplitters();
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->RecalcFrameLayout(this, TRUE);
    }
    if (m_pParentContainer) {
        m_pParentContainer->OnChildrenChanged(this);
        // A container left without children takes itself out of its parent. If the parent is a
        // splitter container emptied by this, the same step repeats one level up.
        if (m_lstPanes.IsEmpty()) {
            m_pParentContainer->RemovePane(this);
        }
    }
    // Cleared last, so the child still names this container as its parent during the relayout and
    // the notifications above.
    child->SetParentContainer(nullptr);
}

void CUTKDockingPaneSplitterContainer::ReplacePane(CUTKDockingPaneBase* oldChild,
                                                   CUTKDockingPaneBase* newChild)
{
    const POSITION at = m_lstPanes.Find(oldChild);
    if (!at || !newChild) {
        return;
    }
    // The new child goes in while the old one still marks the place, so it ends up at exactly the
    // same position.
    m_lstPanes.InsertAfter(at, newChild);
    m_lstPanes.RemoveAt(at);
    newChild->SetParentContainer(this);
    RecreateSplitters();
    if (m_pParentContainer) {
        m_pParentContainer->OnChildrenChanged(this);
    }
}

void CUTKDockingPaneSplitterContainer::SyncDockingSizes()
{
    // Only the extent along the axis is stored. In a horizontal container a child 120 wide and 300
    // high gets a docking width of 120 and keeps its docking height. Empty children are passed
    // over, because the layout pass gives them no rectangle.
    if (m_bHoriz) {
        m_szDocking.cx = m_rcWindow.Width();
    } else {
        m_szDocking.cy = m_rcWindow.Height();
    }
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = m_lstPanes.GetNext(pos);
        if (child->IsEmpty()) {
            continue;
        }
        if (m_bHoriz) {
            child->m_szDocking.cx = child->m_rcWindow.Width();
        } else {
            child->m_szDocking.cy = child->m_rcWindow.Height();
        }
    }
}

void CUTKDockingPaneSplitterContainer::GiveUpSplitterWindows(
    HWND site, std::vector<CUTKDockingPaneManager::SpareWindow>& spares)
{
    for (POSITION pos = m_lstSpliters.GetHeadPosition(); pos;) {
        CUTKDockingPaneSplitterWnd* wnd = m_lstSpliters.GetNext(pos);
        const HWND hwnd = wnd->GetSafeHwnd();
        // Only bars that really sit in site give up their window. The bar objects stay in the list
        // and are freed later by DeleteSplitters.
        if (hwnd != nullptr && ::GetParent(hwnd) == site) {
            spares.push_back(wnd->GiveUpWindow());
        }
    }
}

void CUTKDockingPaneSplitterContainer::DeleteSplitters()
{
    while (!m_lstSpliters.IsEmpty()) {
        CUTKDockingPaneSplitterWnd* wnd = m_lstSpliters.RemoveHead();
        // A bar that gave up its window has no handle left, so only its object is freed.
        if (wnd->GetSafeHwnd()) {
            wnd->DestroyWindow();
        }
        delete wnd;
    }
}

void CUTKDockingPaneSplitterContainer::RecreateSplitters()
{
    // A running layout pass walks m_lstSpliters, so the list must not change under it. User
    // layouts and layouts being copied get no bars from here either.
    if (m_bRecalcLayout || !m_pLayout || m_pLayout->IsUserLayout() || m_pLayout->IsCopying()) {
        return;
    }
    // Comes before the checks below, so a container that is down to one child or has no site
    // window ends up without bars.
    DeleteSplitters();
    if (m_lstPanes.GetCount() < 2) {
        return;
    }
    CWnd* site = GetDockingSite();
    CUTKDockingPaneManager* manager = GetDockingPaneManager();
    if (!site || !site->GetSafeHwnd()) {
        return;
    }
    CUTKDockingPaneBase* previous = nullptr;
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = m_lstPanes.GetNext(pos);
        if (child->IsEmpty()) {
            continue;
        }
        // Empty children are skipped without resetting previous. For A, an empty B and C, a single
        // bar is made, between A and C.
        if (previous) {
            CUTKDockingPaneSplitterWnd* wnd = CreateSplitterWnd();
            // The bar runs across the direction of the children, so it gets the opposite of
            // m_bHoriz: children in a row are parted by upright bars.
            if (wnd->Create(manager, site, this, previous, child, !m_bHoriz)) {
                m_lstSpliters.AddTail(wnd);
            } else {
                delete wnd;
            }
        }
        previous = child;
    }
}

void CUTKDockingPaneSplitterContainer::Copy(CUTKDockingPaneBase* source,
                                            CUTKDockingPaneCloneMap* map, DWORD ignoredOptions)
{
    (void)ignoredOptions;
    // This check is what makes the unchecked cast below valid.
    if (!source || source->GetType() != dockingPaneTypeSplitterContainer) {
        return;
    }
    auto* from = static_cast<CUTKDockingPaneSplitterContainer*>(
        static_cast<CUTKDockingPaneBaseContainer*>(source));
    m_bHoriz = from->m_bHoriz;
    // The site comes from this layout's own manager, not from the source, which may belong to
    // another one.
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        m_pDockingSite = manager->GetSite();
    }
    for (POSITION pos = from->m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* child = from->m_lstPanes.GetNext(pos);
        // Empty children are left out only when no map is given; with a map they are cloned too. A
        // child whose Clone answers null is skipped.
        if (!map && child->IsEmpty()) {
            continue;
        }
        if (CUTKDockingPaneBase* copy = child->Clone(m_pLayout, map, 0)) {
            AppendChild(copy);
            copy->OnParentChanged(this);
        }
    }
    m_szDocking = from->m_szDocking;
    m_rcWindow = from->m_rcWindow;
    // Has no effect while the layout reports that it is being copied.
    RecreateSplitters();
}

BOOL CUTKDockingPaneSplitterContainer::DoPropExchange(CUTKPropExchange* px)
{
    CUTKDockingPaneBase::DoPropExchange(px);
    ExchangeBoolProp(px, L"Horiz", m_bHoriz, FALSE);

    // Children are saved by their m_nIndex, which must therefore be assigned before storing. Two
    // children with the numbers 3 and 5 give Panes = 2, Pane-1 = 3 and Pane-2 = 5.
    if (px->IsStoring()) {
        int count = static_cast<int>(m_lstPanes.GetCount());
        ExchangeIntProp(px, L"Panes", count);
        int n = 1;
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos; ++n) {
            int index = m_lstPanes.GetNext(pos)->m_nIndex;
            const std::wstring key = L"Pane-" + std::to_wstring(n);
            ExchangeIntProp(px, key.c_str(), index);
        }
        return TRUE;
    }

    int count = 0;
    ExchangeIntProp(px, L"Panes", count);
    // Checked before the loop, so a count out of range fails the load before any child is linked.
    if (count < 0 || count > kMaxChildren) {
        return FALSE;
    }
    for (int n = 1; n <= count; ++n) {
        int index = 0;
        const std::wstring key = L"Pane-" + std::to_wstring(n);
        ExchangeIntProp(px, key.c_str(), index);
        // The stored number is turned back into an object, so the lookup has to know the children
        // before this container is read. AppendChild gives each accepted child a parent, so a
        // number listed twice is refused the second time.
        CUTKDockingPaneBase* child = CUTKDockingPaneLayout::LookupIndex(px, index);
        // Only tabbed containers, splitters and the client sit in a splitter; never itself,
        // never an object that already has a parent.
        if (!child || child == this || child->m_pParentContainer ||
            (child->GetType() != dockingPaneTypeTabbedContainer &&
             child->GetType() != dockingPaneTypeSplitterContainer &&
             child->GetType() != dockingPaneTypeClientContainer)) {
            return FALSE;
        }
        AppendChild(child);
    }
    return TRUE;
}

void CUTKDockingPaneSplitterContainer::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}
