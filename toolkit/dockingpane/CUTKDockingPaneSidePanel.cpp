// The side panel: its window over the client area, the layout of all panels of an edge, the
// caption and its buttons, the border drag, the roll-up and slide-open scheme, and its saved
// keys. The manager's operation that makes a new side panel is at the end.
#include "toolkit/dockingpane/CUTKDockingPaneSidePanel.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/ModalDragWait.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/SidePanelPacking.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// Implements a panel window that lies over the client area along one of its edges and holds one
// tabbed container of panes. The stored rectangle m_rcWindow keeps the full size, while the window
// itself may be rolled up to a caption strip. Layout runs for all panels of a layout together:
// RecalcLayout hands the client area to LayoutSidePanels, which packs each edge and calls PlaceAt,
// which in turn places the container. The collapse state lives in m_bCollapsed, m_bSlideOpen,
// m_bRollingUp and m_nStep, which the mouse handlers, SlideOpen and two timers move on. The owner
// is asked through NotifyAction before such changes, and a nonzero answer cancels them.
IMPLEMENT_DYNAMIC(CUTKDockingPaneSidePanel, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CUTKDockingPaneSidePanel, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_MOUSEHOVER()
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// The window class has to be registered under this name before CreateContainerWindow runs, or the
// creation fails and the panel stays without a window.
constexpr wchar_t kWindowClass[] = L"UTKDockingPaneSidePanel";
constexpr int kBorder = 3;         // the sizing band along the window's outside
constexpr int kCornerInset = 11;   // how far from a corner the ends of an edge size both ways
constexpr int kFrameExtra = 6;     // the frame around the container inside the panel
// Lies just below HTLEFT (10), so the range test in OnNcLButtonDown leaves it to the base class
// and no border drag starts.
constexpr int kHitNoSizing = 9;    // a border that starts no sizing

// Checks the type before the cast, so null and objects of another type both come back as null and
// callers need a single test.
CUTKDockingPaneTabbedContainer* AsTabbed(CUTKDockingPaneBase* object)
{
    return object != nullptr && object->GetType() == dockingPaneTypeTabbedContainer
               ? static_cast<CUTKDockingPaneTabbedContainer*>(object)
               : nullptr;
}

// Whole number of timer ticks in one roll-up. The inner maximum keeps a zero delay from dividing
// by zero, and the outer one gives at least one step when the delay is longer than the duration: a
// duration of 100 with a delay of 30 gives 3, and with a delay of 200 gives 1.
int StepCount()
{
    return std::max(1U, CUTKDockingPaneSidePanel::kAnimationDuration /
                            std::max(1U, CUTKDockingPaneSidePanel::kAnimationDelay));
}

}  // namespace

// The buttons are pushed in the order in which OnLButtonDown tests them. No window is made here;
// that waits until DockPanes, SetTabbedContainer or PlaceAt needs one.
CUTKDockingPaneSidePanel::CUTKDockingPaneSidePanel(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBaseContainer(dockingPaneTypeSidePanel, layout)
{
    m_nStepsCount = StepCount();
    m_pCaptionButtons = new CUTKDockingPaneCaptionButtons;
    m_pCaptionButtons->push_back(
        new CUTKDockingPaneCaptionButton(CUTKDockingPaneCaptionButton::idClose, this));
    m_pCaptionButtons->push_back(
        new CUTKDockingPaneCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide, this));
}

// The window must go before the object does, since its messages are routed to this object.
// PostNcDestroy is overridden to do nothing, so destroying the window here does not delete the
// object a second time.
CUTKDockingPaneSidePanel::~CUTKDockingPaneSidePanel()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CUTKDockingPaneSidePanel::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}

void CUTKDockingPaneSidePanel::PostNcDestroy()
{
    // The layout owns the object; only the window goes.
}

// ---- content ------------------------------------------------------------------------------------

CUTKDockingPaneTabbedContainer* CUTKDockingPaneSidePanel::GetTabbedContainer() const
{
    // The panel works with the head of its list alone. Callers have to expect null: the list is
    // empty before SetTabbedContainer and again after RemovePane has taken the container out.
    return m_lstPanes.IsEmpty() ? nullptr : AsTabbed(m_lstPanes.GetHead());
}

CUTKDockingPane* CUTKDockingPaneSidePanel::GetSelectedPane() const
{
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    return container != nullptr ? container->GetSelected() : nullptr;
}

CString CUTKDockingPaneSidePanel::GetTitle() const
{
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    return container != nullptr ? container->GetTitle() : CString();
}

// Gives an empty rectangle while there is no window, which GetCollapsedThickness and OnPaint test
// for.
CRect CUTKDockingPaneSidePanel::GetOwnerClientRect() const
{
    CRect rect(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        ::GetClientRect(m_hWnd, &rect);
    return rect;
}

// The return value says whether there is a selected pane at all; its enable bits go out through
// the pointer, which may be null when the caller wants just the answer. On FALSE the bits are left
// untouched.
BOOL CUTKDockingPaneSidePanel::GetCaptionPaneEnabled(int* bits) const
{
    CUTKDockingPane* pane = GetSelectedPane();
    if (pane == nullptr)
        return FALSE;
    if (bits != nullptr)
        *bits = static_cast<int>(pane->GetEnabled());
    return TRUE;
}

// The buttons follow the options of the selected pane, so switching tabs can show or hide them.
// Without a selected pane none is visible, and a button with another identifier is visible
// whenever there is a pane.
BOOL CUTKDockingPaneSidePanel::IsCaptionButtonVisible(
    const CUTKDockingPaneCaptionButton* button) const
{
    CUTKDockingPane* pane = GetSelectedPane();
    if (pane == nullptr)
        return FALSE;
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idClose:
        return (pane->GetOptions() & PaneOptNoClose) == 0;
    case CUTKDockingPaneCaptionButton::idAutoHide:
        return (pane->GetOptions() & PaneOptNoHide) == 0;
    default:
        return TRUE;
    }
}

void CUTKDockingPaneSidePanel::SetTabbedContainer(CUTKDockingPaneTabbedContainer* container)
{
    if (container == nullptr)
        return;
    // The window is made early just for a layout that is not a user layout and a container that
    // already has a window. This happens before the container enters the list, so
    // CreateContainerWindow does not find it and the docking site is set once, further down.
    if (m_hWnd == nullptr && m_pLayout != nullptr && !m_pLayout->IsUserLayout() &&
        container->GetSafeHwnd() != nullptr)
        CreateContainerWindow();
    m_lstPanes.AddTail(container);
    container->SetParentContainer(this);
    container->OnParentChanged(this);
    // The container lives in the panel's window once there is one, else in the frame.
    container->SetDockingSite(m_hWnd != nullptr ? static_cast<CWnd*>(this) : nullptr);
    // The panel draws the caption itself through DrawSidePanel, so the container inside must not
    // show a second one.
    container->SetCaptionPermission(FALSE);
}

// Moves the panes of any docking object into one new tabbed container in this panel. It returns
// FALSE for a missing object, manager or layout, for an object without panes, or when the
// container cannot be made; CreateSidePanel then drops the panel.
BOOL CUTKDockingPaneSidePanel::DockPanes(CUTKDockingPaneBase* object, int direction, CRect rect)
{
    CUTKDockingPaneManager* manager = Manager();
    if (object == nullptr || manager == nullptr || m_pLayout == nullptr)
        return FALSE;
    // The panes are collected before any is detached, because RemovePane changes the very
    // containers that CollectPanes walks through.
    std::vector<CUTKDockingPane*> panes;
    if (object->GetType() == dockingPaneTypePane) {
        panes.push_back(static_cast<CUTKDockingPane*>(object));
    } else {
        CUTKDockingPaneBaseList list(10);
        object->CollectPanes(dockingPaneTypePane, &list);
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            panes.push_back(static_cast<CUTKDockingPane*>(list.GetNext(pos)));
    }
    if (panes.empty())
        return FALSE;
    // A stored side outside the four edges would place the panel nowhere.
    m_nDirection = std::clamp(direction, 0, 3);
    // Has to be set before CreateContainerWindow, which takes the first position and size of the
    // window from it.
    m_rcWindow = rect;
    CreateContainerWindow();
    CUTKDockingPaneTabbedContainer* container =
        AsTabbed(manager->CreatePaneObject(dockingPaneTypeTabbedContainer, m_pLayout));
    if (container == nullptr)
        return FALSE;
    CWnd* site = m_hWnd != nullptr ? static_cast<CWnd*>(this) : manager->GetSite();
    BOOL first = TRUE;
    for (CUTKDockingPane* pane : panes) {
        // Each pane leaves its old container before it joins the new one, so it never has two
        // parents. If the old parent is a side panel's container, that panel may lose its window
        // in the process.
        if (CUTKDockingPaneBase* parent = pane->GetContainer())
            parent->RemovePane(pane);
        // The first pane initialises the container together with its site; the others are added to
        // what Init has set up.
        if (first) {
            container->Init(pane, site);
            first = FALSE;
        } else {
            container->AddPane(pane, FALSE);
        }
    }
    SetTabbedContainer(container);
    OnFocusChanged();
    // Drops idle work noted for this panel while it was being filled; CreateSidePanel runs a full
    // frame layout afterwards.
    m_nIdleFlags = 0;
    return TRUE;
}

// Detaches a direct child and ignores anything that is not in the list. Taking out the last child
// destroys the window, so a caller inside a message handler must hold a reference and check m_hWnd
// before going on, as OnCaptionButton and OnLButtonDown do.
void CUTKDockingPaneSidePanel::RemovePane(CUTKDockingPaneBase* child)
{
    POSITION found = m_lstPanes.Find(child);
    if (found == nullptr)
        return;
    m_lstPanes.RemoveAt(found);
    child->SetParentContainer(nullptr);
    if (m_lstPanes.IsEmpty() && m_hWnd != nullptr)
        DestroyWindow();
}

void CUTKDockingPaneSidePanel::OnChildrenChanged(CUTKDockingPaneBase* container)
{
    (void)container;
    if (m_hWnd != nullptr) {
        // A change of content ends a slide-open state, so the next layout gives a collapsed panel
        // its strip size again.
        m_bSlideOpen = FALSE;
        m_nStep = 0;
        if (IsEmpty()) {
            // The pane windows already went back to the manager: nothing of the owner's goes.
            DestroyWindow();
        } else {
            PostMessage(WM_IDLEUPDATECMDUI);
        }
    }
    // Runs even without a window, since panes that left or joined also change the frame's layout.
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr)
        manager->RecalcFrameLayout(nullptr, TRUE);
}

// Acts when the active state really changes, so repeated focus messages neither repaint the panel
// nor open it again.
void CUTKDockingPaneSidePanel::OnFocusChanged()
{
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    if (container == nullptr)
        return;
    container->OnFocusChanged();
    const BOOL active = container->IsActive();
    if (active != m_bActive) {
        m_bActive = active;
        RefreshPane(FALSE);
        // A pane shown with the focus (or reached from the keyboard) in a rolled-up panel:
        // the panel opens so that the pane can be seen.
        if (active && m_bCollapsed && !m_bSlideOpen)
            SlideOpen();
    }
}

void CUTKDockingPaneSidePanel::RefreshPane(BOOL recalcChildren)
{
    (void)recalcChildren;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// The container's limits grow by what the panel draws around it: the frame both ways, and the
// caption height across the panel. With a caption height of 18, a container minimum of 100 by 50
// on the top edge becomes 106 by 74; on the left edge it becomes 124 by 56.
void CUTKDockingPaneSidePanel::GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const
{
    CUTKDockingPaneBase::GetMinMaxInfo(minMaxInfo);
    // An empty panel keeps the plain base limits, as there is no container to ask and no frame to
    // add.
    if (IsEmpty())
        return;
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    if (container != nullptr)
        container->GetMinMaxInfo(minMaxInfo);
    const CUTKDockingPanePaintManager* paint = GetPaintManager();
    const int caption = paint != nullptr ? paint->m_nCaptionFontHeight : 0;
    const int across = kFrameExtra;
    const int along = caption + kFrameExtra;
    const int addX = IsHorizontal() ? across : along;
    const int addY = IsHorizontal() ? along : across;
    minMaxInfo->ptMinTrackSize.x += addX;
    minMaxInfo->ptMaxTrackSize.x += addX;
    minMaxInfo->ptMinTrackSize.y += addY;
    minMaxInfo->ptMaxTrackSize.y += addY;
    // Neither side may shrink below two caption heights, so with a caption height of 18 the floor
    // is 36 even if the container would accept less.
    minMaxInfo->ptMinTrackSize.x = std::max<LONG>(minMaxInfo->ptMinTrackSize.x, caption * 2);
    minMaxInfo->ptMinTrackSize.y = std::max<LONG>(minMaxInfo->ptMinTrackSize.y, caption * 2);
}

// Thickness of the rolled-up strip: the caption height plus one pixel on either side. On the left
// edge with a caption height of 18, the strip runs from 1 to 19, which is 18 wide, and the result
// is 20. Without a paint manager just the two border pixels remain.
int CUTKDockingPaneSidePanel::GetCollapsedThickness() const
{
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    if (paint == nullptr)
        return 2;
    // The strip is measured on a rectangle of any size: only its thickness counts.
    CRect client = GetOwnerClientRect();
    if (client.IsRectEmpty())
        client.SetRect(0, 0, 100, 100);
    CRect strip = client;
    strip.DeflateRect(1, 1);
    switch (m_nDirection) {
    case 1:
        strip.left = strip.right - paint->m_nCaptionFontHeight;
        break;
    case 2:
        strip.bottom = strip.top + paint->m_nCaptionFontHeight;
        break;
    case 3:
        strip.top = strip.bottom - paint->m_nCaptionFontHeight;
        break;
    default:
        strip.right = strip.left + paint->m_nCaptionFontHeight;
        break;
    }
    return (IsHorizontal() ? strip.Height() : strip.Width()) + 2;
}

// Measured on the stored rectangle and not on the window, which may be rolled up at the time;
// ApplyStep needs the full size to scale from.
int CUTKDockingPaneSidePanel::FullCross() const
{
    return IsHorizontal() ? m_rcWindow.Height() : m_rcWindow.Width();
}

// ---- windows and layout -------------------------------------------------------------------------

void CUTKDockingPaneSidePanel::CreateContainerWindow()
{
    // Safe to call repeatedly, as an existing window is kept. Without a manager or a site window
    // it returns quietly, and PlaceAt tries again at the next layout.
    if (m_hWnd != nullptr)
        return;
    CUTKDockingPaneManager* manager = Manager();
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    // The flag is up during creation so that a RecalcLayout caused by the creation messages
    // returns at once instead of laying out a half-made window.
    m_bInRecalcLayout = TRUE;
    // Created without WS_VISIBLE: the window stays hidden until PlaceAt gives it its real place
    // and shows it.
    const BOOL created = CWnd::CreateEx(
        0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, m_rcWindow.left,
        m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(), site->GetSafeHwnd(), nullptr,
        nullptr);
    m_bInRecalcLayout = FALSE;
    if (!created)
        return;
    // The point (-1, -1) lies outside the client area, so no button starts out as hovered.
    if (m_pCaptionButtons != nullptr)
        m_pCaptionButtons->CheckForMouseOver(CPoint(-1, -1));
    // A container that waited in the frame moves into the new window.
    if (CUTKDockingPaneTabbedContainer* container = GetTabbedContainer())
        container->SetDockingSite(this);
}

// The client container's window rectangle less the side panel margins, in screen coordinates. It
// is empty when there is no client container.
CRect CUTKDockingPaneSidePanel::GetSidePanelArea() const
{
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr || manager->GetClientContainer() == nullptr)
        return CRect(0, 0, 0, 0);
    CRect area = static_cast<CUTKDockingPaneBase*>(manager->GetClientContainer())->GetWindowRect();
    const CRect& margin = manager->m_rcSidePanelMargin;
    area.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
    return area;
}

// Places the panels of all four edges in one pass, because panels on the same edge share its
// length. The area must be in the site's client coordinates and still include the margins, which
// are taken off here; a caller that had already removed them would lose them twice.
void CUTKDockingPaneSidePanel::LayoutSidePanels(CUTKDockingPaneLayout* layout, CWnd* site,
                                                CRect area)
{
    if (layout == nullptr || site == nullptr || site->GetSafeHwnd() == nullptr)
        return;
    if (CUTKDockingPaneManager* manager = layout->GetManager(); manager != nullptr) {
        const CRect& margin = manager->m_rcSidePanelMargin;
        area.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
    }
    std::vector<CUTKDockingPaneSidePanel*> byDirection[4];
    for (POSITION pos = layout->m_lstObjects.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* object = layout->m_lstObjects.GetNext(pos);
        // Empty panels take no room on their edge and are not given a window.
        if (object->GetType() != dockingPaneTypeSidePanel || object->IsEmpty())
            continue;
        auto* panel = static_cast<CUTKDockingPaneSidePanel*>(object);
        byDirection[std::clamp(panel->m_nDirection, 0, 3)].push_back(panel);
    }
    for (int direction = 0; direction < 4; ++direction) {
        std::vector<CUTKDockingPaneSidePanel*>& panels = byDirection[direction];
        if (panels.empty())
            continue;
        // Edges 2 and 3 are top and bottom, where panels stand side by side along x; on 0 and 1,
        // left and right, they are stacked along y.
        const BOOL horizontal = direction == 2 || direction == 3;
        std::vector<SidePanelPacking::Entry> entries;
        std::vector<int> cross;
        for (size_t i = 0; i < panels.size(); ++i) {
            MINMAXINFO limits;
            panels[i]->GetMinMaxInfo(&limits);
            const CRect& rect = panels[i]->m_rcWindow;
            // The upper bound is raised to the minimum when the limits cross, because std::clamp
            // requires its low bound not to exceed the high one. A height of 40 with a minimum of
            // 74 and a maximum of 60 thus becomes 74.
            const int height = std::clamp<int>(rect.Height(), limits.ptMinTrackSize.y,
                                               std::max(limits.ptMinTrackSize.y,
                                                        limits.ptMaxTrackSize.y));
            const int width = std::clamp<int>(rect.Width(), limits.ptMinTrackSize.x,
                                              std::max(limits.ptMinTrackSize.x,
                                                       limits.ptMaxTrackSize.x));
            SidePanelPacking::Entry entry;
            entry.listIndex = static_cast<int>(i);
            if (horizontal) {
                entry.position = rect.left;
                entry.length = width;
                // The size across the edge is cut to the area, so a panel saved in a larger frame
                // does not reach beyond the opposite side. The stored rectangle stays as it was,
                // and the panel grows back once the frame does.
                cross.push_back(std::min(height, area.Height()));
            } else {
                entry.position = rect.top;
                entry.length = height;
                cross.push_back(std::min(width, area.Width()));
            }
            entries.push_back(entry);
        }
        // Settles the positions and lengths along the edge. The loop below pairs entries[i] with
        // panels[i], so the entries must still be in list order after this call.
        SidePanelPacking::Pack(entries, horizontal ? area.Width() : area.Height());
        for (size_t i = 0; i < panels.size(); ++i) {
            CUTKDockingPaneSidePanel* panel = panels[i];
            const SidePanelPacking::Entry& entry = entries[i];
            panel->m_nSortedPosition = entry.sortedIndex;
            // Must come before the collapse test below: it clears m_bSlideOpen for a panel that is
            // rolling up, which is then placed straight at its strip size.
            panel->StopRollUp();
            int width = horizontal ? entry.length : cross[i];
            int height = horizontal ? cross[i] : entry.length;
            const int thickness = panel->GetCollapsedThickness();
            // A reference, so that setting it changes whichever of width and height runs away from
            // the edge. A panel that is pinned or slid open keeps at least the strip thickness; a
            // collapsed one gets exactly that.
            int& across = horizontal ? height : width;
            if (!panel->m_bCollapsed || panel->m_bSlideOpen)
                across = std::max(across, thickness);
            else
                across = thickness;
            CRect place;
            // Each case anchors the panel to its own edge and lets it grow inward. In an area of
            // (0, 0, 800, 600), a right-hand panel 200 wide at position 0 with length 600 gets
            // (600, 0, 800, 600); collapsed to a thickness of 20 it gets (780, 0, 800, 600).
            switch (direction) {
            case 1:
                place.SetRect(area.right - width, area.top + entry.position, area.right,
                              area.top + entry.position + height);
                break;
            case 2:
                place.SetRect(area.left + entry.position, area.top,
                              area.left + entry.position + width, area.top + height);
                break;
            case 3:
                place.SetRect(area.left + entry.position, area.bottom - height,
                              area.left + entry.position + width, area.bottom);
                break;
            default:
                place.SetRect(area.left, area.top + entry.position, area.left + width,
                              area.top + entry.position + height);
                break;
            }
            panel->PlaceAt(place);
        }
    }
}

void CUTKDockingPaneSidePanel::PlaceAt(const CRect& rect)
{
    // Retries the creation, since the site may not have had a window when the panel was filled or
    // loaded.
    if (m_hWnd == nullptr)
        CreateContainerWindow();
    if (m_hWnd == nullptr)
        return;
    // The previous value is saved and put back because this can run inside an operation that has
    // already raised the flag. While it is up, a RecalcLayout caused by the resizing returns at
    // once.
    const BOOL guard = m_bInRecalcLayout;
    m_bInRecalcLayout = TRUE;
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    PlaceContainer();
    m_bInRecalcLayout = guard;
}

// Fits the container into what the paint manager leaves of the client area. It needs the window's
// current size, so it has to follow SetWindowPos in PlaceAt and ApplyStep.
void CUTKDockingPaneSidePanel::PlaceContainer()
{
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    if (container == nullptr || paint == nullptr || m_hWnd == nullptr)
        return;
    CRect client = GetOwnerClientRect();
    paint->AdjustSidePanelClientRect(this, client);
    // In a window smaller than its frame and caption the adjusted rectangle can turn inside out;
    // it is then made empty rather than passed on with a negative size.
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    container->OnSizeParent(this, client, nullptr);
}

void CUTKDockingPaneSidePanel::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    if (m_bInRecalcLayout || m_hWnd == nullptr)
        return;
    m_bInRecalcLayout = TRUE;
    // This layout settles the pending idle request, so the flags are cleared before it starts and
    // not afterwards, which could wipe out a request raised on the way.
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    CUTKDockingPaneManager* manager = Manager();
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    if (manager != nullptr && site != nullptr && site->GetSafeHwnd() != nullptr &&
        manager->GetClientContainer() != nullptr) {
        CRect area =
            static_cast<CUTKDockingPaneBase*>(manager->GetClientContainer())->GetWindowRect();
        // LayoutSidePanels positions child windows of the site, so the screen rectangle has to be
        // converted first.
        site->ScreenToClient(&area);
        m_bInRecalcLayout = FALSE;
        // Every panel of the layout, this one with its guard down so that it is placed too.
        LayoutSidePanels(m_pLayout, site, area);
    }
    m_bInRecalcLayout = FALSE;
}

// Tells which edge a dragged rectangle would dock to, or gives a negative value for none. Both
// rectangles are in screen coordinates, and the target is written just when an edge was found, so
// the caller must not read it after a negative result.
int CUTKDockingPaneSidePanel::FindDrop(CUTKDockingPaneManager* manager, const CRect& dragged,
                                       CRect* target)
{
    if (manager == nullptr || manager->GetClientContainer() == nullptr)
        return -1;
    CRect area = static_cast<CUTKDockingPaneBase*>(manager->GetClientContainer())->GetWindowRect();
    const CRect& margin = manager->m_rcSidePanelMargin;
    area.DeflateRect(margin.left, margin.top, margin.right, margin.bottom);
    SidePanelPacking::Box moved;
    const int edge = SidePanelPacking::DropEdge({area.left, area.top, area.right, area.bottom},
                                                {dragged.left, dragged.top, dragged.right,
                                                 dragged.bottom},
                                                &moved);
    if (edge >= 0 && target != nullptr)
        target->SetRect(moved.left, moved.top, moved.right, moved.bottom);
    return edge;
}

CUTKDockingPaneSidePanel* CUTKDockingPaneSidePanel::DropAt(CUTKDockingPaneManager* manager,
                                                           CUTKDockingPaneBase* object,
                                                           int direction, const CRect& target)
{
    if (manager == nullptr || object == nullptr || manager->GetClientContainer() == nullptr)
        return nullptr;
    // Stored relative to the client area's corner, as the layout keeps it.
    const CRect client =
        static_cast<CUTKDockingPaneBase*>(manager->GetClientContainer())->GetWindowRect();
    CRect rect = target;
    rect.OffsetRect(-client.left, -client.top);
    // For a single pane the container that holds it counts, for anything else the object itself;
    // the test below then asks whether that container sits in a side panel.
    CUTKDockingPaneBase* holder = object->GetType() == dockingPaneTypePane
                                      ? object->GetContainer()
                                      : object;
    CUTKDockingPaneBase* parent = holder != nullptr ? holder->GetContainer() : nullptr;
    // A side panel's own container (or its only pane) moves the panel itself.
    if (parent != nullptr && parent->GetType() == dockingPaneTypeSidePanel &&
        (holder == object ||
         static_cast<CUTKDockingPaneBaseContainer*>(holder)->GetPaneCount() == 1)) {
        auto* panel = static_cast<CUTKDockingPaneSidePanel*>(parent);
        panel->MoveToSide(direction, rect);
        return panel;
    }
    // Reached also when one of several panes in a side panel is dragged: that pane leaves for a
    // new panel, and the others stay where they are.
    return manager->CreateSidePanel(object, direction, rect);
}

void CUTKDockingPaneSidePanel::MoveToSide(int direction, CRect rect)
{
    m_nDirection = std::clamp(direction, 0, 3);
    m_rcWindow = rect;
    // LayoutSidePanels goes through the list in order and PlaceAt raises each window to the top,
    // so the last panel in the list ends up above the others of its edge.
    if (m_pLayout != nullptr)
        m_pLayout->MoveToEndOfList(this);
    // Lays out every edge, so the panels left behind on the old edge are packed again as well.
    RecalcLayout(FALSE);
    RefreshPane(FALSE);
}

// ---- collapse -----------------------------------------------------------------------------------

void CUTKDockingPaneSidePanel::StopRollUp()
{
    // Ends a running roll-up as if it had finished: the panel counts as collapsed and the owner
    // hears actionCollapsed. The window is not resized here, so callers set the size afterwards;
    // outside a roll-up nothing happens and nothing is reported.
    if (!m_bRollingUp)
        return;
    m_bRollingUp = FALSE;
    m_bSlideOpen = FALSE;
    m_nStep = 0;
    if (m_hWnd != nullptr)
        KillTimer(timerRollUp);
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr)
        manager->NotifyAction(actionCollapsed, GetSelectedPane(), this);
}

// Sizes the window for the current step while its outer edge stays in place. With a full size of
// 200, 10 steps and a strip of 20, step 4 gives 80, and step 0 gives 20 because the strip
// thickness is the lower limit.
void CUTKDockingPaneSidePanel::ApplyStep(BOOL toTop)
{
    if (m_hWnd == nullptr)
        return;
    const int full = FullCross();
    const int size =
        std::max(GetCollapsedThickness(), full * std::max(m_nStep, 0) / std::max(m_nStepsCount, 1));
    CRect rect;
    // Starts from the window's present place, converted to the parent's coordinates that
    // SetWindowPos expects for a child, so the position found by the last packing is kept.
    CWnd::GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    switch (m_nDirection) {
    case 1:
        rect.left = rect.right - size;
        break;
    case 2:
        rect.bottom = rect.top + size;
        break;
    case 3:
        rect.top = rect.bottom - size;
        break;
    default:
        rect.right = rect.left + size;
        break;
    }
    const BOOL guard = m_bInRecalcLayout;
    m_bInRecalcLayout = TRUE;
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | (toTop ? 0 : SWP_NOZORDER));
    Invalidate(FALSE);
    PlaceContainer();
    m_bInRecalcLayout = guard;
}

// Marks the panel collapsed. With animated set it stays open for now and the watch timer rolls it
// up later; otherwise the owner is asked, and the panel shrinks to its strip at once unless the
// owner refuses.
void CUTKDockingPaneSidePanel::Collapse(BOOL animated)
{
    CUTKDockingPaneManager* manager = Manager();
    m_nStepsCount = StepCount();
    m_nStep = m_nStepsCount;
    m_bCollapsed = TRUE;
    m_bSlideOpen = TRUE;
    // The order of the tests matters: the owner is asked just when the panel could really shrink
    // now, and past this block both the window and the manager are known to exist.
    if (animated || m_hWnd == nullptr || manager == nullptr ||
        manager->NotifyAction(actionCollapsing, GetSelectedPane(), this)) {
        // Clears m_bSlideOpen and m_nStep if a roll-up was running, which is why both are set
        // again right after it.
        StopRollUp();
        m_bSlideOpen = TRUE;
        m_nStep = m_nStepsCount;
        // Six ticks of the watch timer with pointer and focus away must pass before the panel
        // rolls up.
        m_nDeactivationCount = 6;
        if (m_hWnd != nullptr)
            SetTimer(timerWatch, kWatchInterval, nullptr);
        return;
    }
    m_bSlideOpen = FALSE;
    m_nStep = 0;
    ApplyStep(FALSE);
    KillTimer(timerRollUp);
    KillTimer(timerWatch);
    manager->NotifyAction(actionCollapsed, GetSelectedPane(), this);
}

// Switches between pinned and collapsed after asking the owner. The old state is remembered,
// because the flag has changed by the time the closing notification picks its action.
void CUTKDockingPaneSidePanel::ToggleCollapse()
{
    CUTKDockingPaneManager* manager = Manager();
    if (m_hWnd == nullptr || manager == nullptr)
        return;
    const BOOL wasCollapsed = m_bCollapsed;
    if (manager->NotifyAction(wasCollapsed ? actionPinning : actionUnpinning, GetSelectedPane(),
                              this))
        return;
    if (wasCollapsed) {
        // A panel that is not fully open is brought back to its stored full size first. One that
        // is completely slid open has that size already and needs no extra resizing.
        if (!m_bSlideOpen || m_bRollingUp || m_nStep < m_nStepsCount) {
            const BOOL guard = m_bInRecalcLayout;
            m_bInRecalcLayout = TRUE;
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_rcWindow.Width(), m_rcWindow.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_bInRecalcLayout = guard;
        }
        // These flags have to be down before RecalcLayout, which would otherwise give the panel
        // its strip size or take it for one still rolling up.
        m_bRollingUp = FALSE;
        m_bCollapsed = FALSE;
        m_bSlideOpen = FALSE;
        KillTimer(timerWatch);
        KillTimer(timerRollUp);
        // Back at full size, the panel takes its place among the others again.
        RecalcLayout(FALSE);
    } else {
        // Leaves the panel open under the pointer and starts the watch timer, so actionUnpinned is
        // sent while the panel still has its full size.
        Collapse(TRUE);
    }
    Invalidate(FALSE);
    manager->NotifyAction(wasCollapsed ? actionPinned : actionUnpinned, GetSelectedPane(), this);
}

// Opens a collapsed panel to full size. TRUE means the owner cancelled it; FALSE covers both a
// panel that opened and one with nothing to open, so the result alone does not tell that the panel
// is open.
BOOL CUTKDockingPaneSidePanel::SlideOpen()
{
    CUTKDockingPaneManager* manager = Manager();
    if (!m_bCollapsed || manager == nullptr || m_hWnd == nullptr)
        return FALSE;
    StopRollUp();
    if (manager->NotifyAction(actionExpanding, GetSelectedPane(), this))
        return TRUE;
    m_bSlideOpen = TRUE;
    m_nStepsCount = StepCount();
    // The step equals the step count, so ApplyStep goes to the full size in one move; only the way
    // back is animated.
    m_nStep = m_nStepsCount;
    ApplyStep(TRUE);
    // Eight watch ticks before the first roll-up, two more than after a refusal or after
    // unpinning.
    m_nDeactivationCount = 8;
    SetTimer(timerWatch, kWatchInterval, nullptr);
    manager->NotifyAction(actionExpanded, GetSelectedPane(), this);
    return FALSE;
}

// The watch timer counts down while nobody uses the open panel and then starts the roll-up timer,
// which shrinks it step by step.
void CUTKDockingPaneSidePanel::OnTimer(UINT_PTR nIDEvent)
{
    CUTKDockingPaneManager* manager = Manager();
    if (nIDEvent == timerWatch) {
        const HWND focus = ::GetFocus();
        const BOOL focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect window;
        CWnd::GetWindowRect(&window);
        // A tick counts just when the focus and the pointer are both outside, no roll-up runs and
        // no window of this thread holds the capture, so a menu or a drag does not close the
        // panel. The count is not refilled when the pointer returns; it merely stops.
        if (!focusInside && !m_bRollingUp && !window.PtInRect(cursor) &&
            ::GetCapture() == nullptr)
            --m_nDeactivationCount;
        if (m_nDeactivationCount <= 0) {
            if (manager != nullptr &&
                manager->NotifyAction(actionCollapsing, GetSelectedPane(), this)) {
                // The owner refused, so the panel stays open for another six idle ticks before the
                // question is put again.
                m_nDeactivationCount = 6;
                return;
            }
            m_bRollingUp = TRUE;
            SetTimer(timerRollUp, kAnimationDelay, nullptr);
            KillTimer(timerWatch);
        }
        return;
    }
    if (nIDEvent == timerRollUp) {
        // The roll-up was ended elsewhere, for instance by StopRollUp; a late tick must not shrink
        // the panel.
        if (!m_bRollingUp) {
            KillTimer(timerRollUp);
            return;
        }
        // With 5 steps the ticks draw steps 4, 3, 2, 1 and 0. Step 0 already shows the strip, and
        // the sixth tick, at -1, changes the state and reports it.
        --m_nStep;
        if (m_nStep >= 0) {
            ApplyStep(FALSE);
            return;
        }
        m_bRollingUp = FALSE;
        m_bSlideOpen = FALSE;
        m_nStep = 0;
        KillTimer(timerRollUp);
        if (manager != nullptr)
            manager->NotifyAction(actionCollapsed, GetSelectedPane(), this);
        return;
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

// ---- mouse --------------------------------------------------------------------------------------

LRESULT CUTKDockingPaneSidePanel::HitTestBorder(CPoint point) const
{
    // Takes a screen point, as WM_NCHITTEST delivers it, and decides which border band it lies in.
    if (m_hWnd == nullptr)
        return HTNOWHERE;
    // A rolled-up strip is client area throughout, so that clicks and hovering reach the handlers
    // that slide it open.
    if (m_bCollapsed && !m_bSlideOpen)
        return HTCLIENT;
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    if (!window.PtInRect(point))
        return HTNOWHERE;
    CRect inner = window;
    inner.DeflateRect(kBorder, kBorder);
    if (inner.PtInRect(point))
        return HTCLIENT;
    // Only the inner edge and the two ends of the panel can be dragged.
    const BOOL horizontal = IsHorizontal();
    const BOOL topSizable = !horizontal || m_nDirection == 3;
    const BOOL bottomSizable = !horizontal || m_nDirection == 2;
    const BOOL leftSizable = horizontal || m_nDirection == 1;
    const BOOL rightSizable = horizontal || m_nDirection == 0;
    CRect corners = window;
    corners.DeflateRect(kCornerInset, kCornerInset);
    // For a left-hand window of (0, 0, 200, 400), the point (198, 5) is outside the 3-pixel inner
    // area, above 11 and right of 189, so row 0 and column 2 give HTTOPRIGHT. The point (1, 200)
    // is on the outer edge, which cannot be sized: row 1 and column 1 give kHitNoSizing.
    int row = 1;
    if (point.y < corners.top && topSizable)
        row = 0;
    else if (point.y >= corners.bottom && bottomSizable)
        row = 2;
    int column = 1;
    if (point.x < corners.left && leftSizable)
        column = 0;
    else if (point.x >= corners.right && rightSizable)
        column = 2;
    static constexpr LRESULT kCodes[3][3] = {
        {HTTOPLEFT, HTTOP, HTTOPRIGHT},
        {HTLEFT, kHitNoSizing, HTRIGHT},
        {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT},
    };
    return kCodes[row][column];
}

LRESULT CUTKDockingPaneSidePanel::OnNcHitTest(CPoint point)
{
    return HitTestBorder(point);
}

void CUTKDockingPaneSidePanel::FocusContainer()
{
    if (CUTKDockingPaneTabbedContainer* container = GetTabbedContainer())
        container->FocusContainer();
}

void CUTKDockingPaneSidePanel::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // The sizing hit codes form one unbroken range from HTLEFT to HTBOTTOMRIGHT; all else keeps
    // the default handling.
    if (nHitTest < HTLEFT || nHitTest > HTBOTTOMRIGHT) {
        CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
        return;
    }
    FocusContainer();
    // Moving the focus runs other handlers, which may have emptied the panel and destroyed its
    // window.
    if (m_hWnd == nullptr)
        return;
    if (m_bCollapsed && !m_bSlideOpen)
        SlideOpen();
    TrackBorder(nHitTest);
}

// Runs a modal loop that resizes the panel with the pointer until the button is released or Escape
// is pressed. Each move is stored and laid out at once, so both endings keep the last size.
void CUTKDockingPaneSidePanel::TrackBorder(UINT hitCode)
{
    CUTKDockingPaneManager* manager = Manager();
    if (m_hWnd == nullptr || manager == nullptr)
        return;
    SetCapture();
    if (m_pLayout != nullptr)
        m_pLayout->MoveToEndOfList(this);
    const CRect area = GetSidePanelArea();
    CRect rect;
    CWnd::GetWindowRect(&rect);
    // Makes the rectangle relative to the side panel area, the origin LayoutSidePanels adds back
    // when it places the panel.
    rect.OffsetRect(-area.left, -area.top);
    const BOOL moveTop = hitCode == HTTOP || hitCode == HTTOPLEFT || hitCode == HTTOPRIGHT;
    const BOOL moveBottom =
        hitCode == HTBOTTOM || hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT;
    const BOOL moveRight = hitCode == HTRIGHT || hitCode == HTTOPRIGHT || hitCode == HTBOTTOMRIGHT;
    const BOOL moveLeft = hitCode == HTLEFT || hitCode == HTTOPLEFT || hitCode == HTBOTTOMLEFT;
    CPoint last;
    ::GetCursorPos(&last);
    const HWND self = m_hWnd;
    ModalLoop loop;
    loop.capture = self;
    // Paint first, so that the panels show where they are while the border moves.
    loop.paintsPerTurn = ModalLoop::kAllPaints;
    loop.translate = true;
    loop.onMessage = [&](MSG& msg) {
        if (msg.message == WM_LBUTTONUP ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            return LoopMessage::end;
        if (msg.message != WM_MOUSEMOVE)
            return LoopMessage::dispatch;
        CPoint point;
        ::GetCursorPos(&point);
        const CSize delta = point - last;
        last = point;
        if (moveTop)
            rect.top += delta.cy;
        if (moveBottom)
            rect.bottom += delta.cy;
        if (moveLeft)
            rect.left += delta.cx;
        if (moveRight)
            rect.right += delta.cx;
        MINMAXINFO limits;
        // Read again at every move, as the limits come from the container and its panes and need
        // not stay the same during the loop.
        GetMinMaxInfo(&limits);
        const LONG maxHeight = std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
        const LONG maxWidth = std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
        const int height = std::clamp<int>(rect.Height(), limits.ptMinTrackSize.y, maxHeight);
        const int width = std::clamp<int>(rect.Width(), limits.ptMinTrackSize.x, maxWidth);
        // When a limit is hit, the edge being dragged gives way and the opposite one stays. With
        // the bottom at 300, a minimum height of 100 and the top dragged to 250, the top goes back
        // to 200.
        if (height != rect.Height()) {
            if (moveTop)
                rect.top = rect.bottom - height;
            else
                rect.bottom = rect.top + height;
        }
        if (width != rect.Width()) {
            if (moveLeft)
                rect.left = rect.right - width;
            else
                rect.right = rect.left + width;
        }
        m_rcWindow = rect;
        RecalcLayout(FALSE);
        return LoopMessage::handled;
    };
    (void)loop.Run();
}

void CUTKDockingPaneSidePanel::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCaptionButtons != nullptr)
        m_pCaptionButtons->CheckForMouseOver(point);
    // Windows drops a hover request once it has delivered the message, so it is renewed at each
    // move over a collapsed strip.
    if (m_bCollapsed && !m_bSlideOpen) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_HOVER, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

void CUTKDockingPaneSidePanel::OnMouseLeave()
{
    if (m_pCaptionButtons != nullptr)
        m_pCaptionButtons->CheckForMouseOver(CPoint(-1, -1));
}

void CUTKDockingPaneSidePanel::OnMouseHover(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    // During a roll-up m_bSlideOpen is still set, so hovering does not interrupt it.
    if (!m_bCollapsed || m_bSlideOpen)
        return;
    // Only while the panel's top-level window is the one the user works in.
    if (IsTopParentActive(m_hWnd))
        SlideOpen();
}

// Runs the command of a caption button. The close button closes all panes of the container that
// permit it, not just the selected one, and asks the owner about each.
void CUTKDockingPaneSidePanel::OnCaptionButton(CUTKDockingPaneCaptionButton* button)
{
    CUTKDockingPaneManager* manager = Manager();
    if (button == nullptr || manager == nullptr)
        return;
    if (button->GetID() == CUTKDockingPaneCaptionButton::idAutoHide) {
        ToggleCollapse();
        return;
    }
    if (button->GetID() != CUTKDockingPaneCaptionButton::idClose)
        return;
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    if (container == nullptr)
        return;
    // Collected first, because closing a pane can take it out of the container and upset a walk
    // through the list.
    std::vector<CUTKDockingPane*> closing;
    for (POSITION pos = container->GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* child = container->GetNext(pos);
        if (child->GetType() == dockingPaneTypePane &&
            (static_cast<CUTKDockingPane*>(child)->GetOptions() & PaneOptNoClose) == 0)
            closing.push_back(static_cast<CUTKDockingPane*>(child));
    }
    // The last pane's departure destroys this window: the object stays referenced.
    const auto hold = UTKHoldRef(this);
    for (CUTKDockingPane* pane : closing) {
        // Keeps the pane alive past ClosePane, since IsClosed and the final notification still use
        // it.
        const auto paneHold = UTKHoldRef(pane);
        if (!manager->NotifyAction(actionClosing, pane, this)) {
            manager->ClosePane(pane);
            // The owner may keep the pane open; only a pane that did close is reported.
            if (pane->IsClosed())
                manager->NotifyAction(actionClosed, pane, this);
        }
    }
}

void CUTKDockingPaneSidePanel::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr)
        return;
    if (m_bCollapsed && !m_bSlideOpen) {
        // The click came in coordinates of the narrow strip. Once the panel is open its client
        // origin may have moved, as on the right and bottom edges, so the pointer is read and
        // converted again.
        SlideOpen();
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    FocusContainer();
    if (m_hWnd == nullptr)
        return;
    if (m_pCaptionButtons != nullptr) {
        for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            if (!button->IsVisible() || !button->IsEnabled() ||
                !button->GetRect().PtInRect(point))
                continue;
            if (button->Click(this, point, TRUE))
                OnCaptionButton(button);
            // Returns straight after the button's command, which may have destroyed the window;
            // neither the button loop nor the caption test may go on.
            return;
        }
    }
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    if (paint == nullptr || !paint->GetSidePanelCaptionRect(this).PtInRect(point))
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    // Opening and focusing may have taken a while, so a drag starts just when the left button is
    // still down. The owner is asked last, and so is not told of a drag that cannot begin.
    if (container == nullptr || (::GetKeyState(VK_LBUTTON) & 0x8000) == 0 ||
        manager->NotifyAction(actionDragging, GetSelectedPane(), this))
        return;
    CRect window;
    CWnd::GetWindowRect(&window);
    // The container is dragged, not the panel; when it is dropped on an edge again, DropAt
    // recognises this and moves the existing panel.
    manager->GetDockingContext()->StartDrag(container, screen, window);
}

void CUTKDockingPaneSidePanel::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (m_pCaptionButtons != nullptr) {
        for (CUTKDockingPaneCaptionButton* button : *m_pCaptionButtons) {
            // A double click on a visible button, even a disabled one, must not toggle the docking
            // of the whole container.
            if (button->IsVisible() && button->GetRect().PtInRect(point))
                return;
        }
    }
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
    if (paint != nullptr && manager != nullptr && container != nullptr &&
        paint->GetSidePanelCaptionRect(this).PtInRect(point))
        manager->ToggleDocking(container);
}

void CUTKDockingPaneSidePanel::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr)
        return;
    ClientToScreen(&point);
    // The record lives on the stack, so the owner may use it during the notification but must not
    // keep its address. The point is in screen coordinates.
    DOCKINGPANE_MENU_RECORD record = {};
    record.pane = GetSelectedPane();
    record.container = this;
    record.point = point;
    record.excludeRect = CRect(0, 0, 0, 0);
    manager->NotifyOwner(DOCKINGPANE_MENU, reinterpret_cast<LPARAM>(&record));
}

// ---- drawing ------------------------------------------------------------------------------------

BOOL CUTKDockingPaneSidePanel::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Reports the background as erased, since OnPaint covers the whole client area from its buffer
    // and erasing first would flicker.
    return TRUE;
}

void CUTKDockingPaneSidePanel::OnPaint()
{
    // Constructed before the early return: it validates the update region, without which an empty
    // window would be sent WM_PAINT over and over.
    CPaintDC paintDc(this);
    CRect client = GetOwnerClientRect();
    CUTKDockingPanePaintManager* paint = GetPaintManager();
    if (client.IsRectEmpty())
        return;
    // Buffered: the caption and frame are drawn whole, then copied at once.
    CDC memory;
    memory.CreateCompatibleDC(&paintDc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paintDc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    if (paint != nullptr)
        paint->DrawSidePanel(&memory, this, client);
    else
        memory.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    paintDc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is declared after the memory context and so is destroyed first; it has to be
    // deselected by then, or GDI could not delete it.
    memory.SelectObject(old);
}

void CUTKDockingPaneSidePanel::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    // The frame and caption depend on the size, so the whole window is redrawn and not just the
    // newly exposed part.
    Invalidate(FALSE);
}

// ---- saved keys and copies ----------------------------------------------------------------------

BOOL CUTKDockingPaneSidePanel::DoPropExchange(CUTKPropExchange* px)
{
    // Stores or loads the panel's edge, rectangle, collapse state and the index of its container.
    // The key names, including the spelling of the last one, must stay the same on both sides, or
    // layouts already saved no longer load.
    if (!CUTKDockingPaneBaseContainer::DoPropExchange(px))
        return FALSE;
    if (px->IsStoring()) {
        int direction = m_nDirection;
        CRect rect = m_rcWindow;
        BOOL collapsed = m_bCollapsed;
        CUTKDockingPaneTabbedContainer* container = GetTabbedContainer();
        // The container is stored by index, so the layout must have numbered its objects before
        // this runs.
        int index = container != nullptr ? static_cast<CUTKDockingPaneBase*>(container)->m_nIndex
                                         : 0;
        (void)ExchangeIntProp(px, L"Direction", direction);
        (void)ExchangeRectProp(px, L"WindowRect", rect, CRect(0, 0, 0, 0));
        (void)ExchangeBoolProp(px, L"Collapsed", collapsed, FALSE);
        (void)ExchangeIntProp(px, L"TopContaner", index);
        return TRUE;
    }
    // Starts outside the valid range, so a value that is never filled in is refused like a wrong
    // one.
    int direction = -1;
    CRect rect(0, 0, 0, 0);
    BOOL collapsed = FALSE;
    int index = 0;
    // An edge outside the four would place the panel nowhere: the layout is refused.
    if (!ExchangeIntProp(px, L"Direction", direction) || direction < 0 || direction > 3)
        return FALSE;
    if (!ExchangeRectProp(px, L"WindowRect", rect, CRect(0, 0, 0, 0)) ||
        !ExchangeBoolProp(px, L"Collapsed", collapsed, FALSE) ||
        !ExchangeIntProp(px, L"TopContaner", index))
        return FALSE;
    CUTKDockingPaneTabbedContainer* container =
        AsTabbed(CUTKDockingPaneLayout::LookupIndex(px, index));
    // An index that leads to something other than a tabbed container, or to one that already has a
    // parent, is refused; otherwise two holders could claim the same container.
    if (container == nullptr || container->GetContainer() != nullptr)
        return FALSE;
    // The panel's own fields are set once all keys have been read and checked, so a refused layout
    // does not leave them half changed.
    m_nDirection = direction;
    m_rcWindow = rect;
    m_bCollapsed = collapsed;
    m_pDockingSite = Manager() != nullptr ? Manager()->GetSite() : nullptr;
    SetTabbedContainer(container);
    return TRUE;
}

// Takes over the edge, rectangle and collapse state and clones the container into this panel's
// layout. Passing states such as a slide-open or a running roll-up are not copied, so a collapsed
// copy starts as a strip.
void CUTKDockingPaneSidePanel::Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
                                    DWORD ignoredOptions)
{
    if (source == nullptr || source->GetType() != dockingPaneTypeSidePanel)
        return;
    CUTKDockingPaneBase::Copy(source, map, ignoredOptions);
    auto* from = static_cast<CUTKDockingPaneSidePanel*>(source);
    m_nDirection = from->m_nDirection;
    m_rcWindow = from->m_rcWindow;
    m_bCollapsed = from->m_bCollapsed;
    m_pDockingSite = Manager() != nullptr ? Manager()->GetSite() : nullptr;
    CUTKDockingPaneTabbedContainer* container = from->GetTabbedContainer();
    if (container == nullptr)
        return;
    if (CUTKDockingPaneTabbedContainer* clone =
            AsTabbed(container->Clone(m_pLayout, map, ignoredOptions)))
        SetTabbedContainer(clone);
}

// ---- the manager's operation --------------------------------------------------------------------

CUTKDockingPaneSidePanel* CUTKDockingPaneManager::CreateSidePanel(CUTKDockingPaneBase* object,
                                                                  int direction, CRect rect)
{
    // Makes a panel and fills it with the object's panes. On failure it returns null and the new
    // panel is gone from the layout.
    if (m_pLayout == nullptr || object == nullptr)
        return nullptr;
    CUTKDockingPaneBase* created = CreatePaneObject(dockingPaneTypeSidePanel, m_pLayout);
    if (created == nullptr)
        return nullptr;
    if (created->GetType() != dockingPaneTypeSidePanel) {
        // Out of the list first, then released: the other way round the layout would hold a
        // pointer to an object that may already be deleted.
        m_pLayout->m_lstObjects.RemoveAt(m_pLayout->m_lstObjects.Find(created));
        created->DeletePane();
        return nullptr;
    }
    auto* panel = static_cast<CUTKDockingPaneSidePanel*>(created);
    if (!panel->DockPanes(object, direction, rect)) {
        // Nothing to hold: the empty panel does not stay in the layout.
        if (POSITION at = m_pLayout->m_lstObjects.Find(created))
            m_pLayout->m_lstObjects.RemoveAt(at);
        created->DeletePane();
        return nullptr;
    }
    m_pLayout->Normalize();
    UpdatePaneHolders();
    m_hwndLastFocus = nullptr;
    // Comes last, when the new panel is filled and listed, so that the frame is laid out with the
    // panes already gone from their old places.
    RecalcFrameLayout(nullptr, TRUE);
    return panel;
}
