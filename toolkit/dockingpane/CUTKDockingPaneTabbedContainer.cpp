// The tabbed container's panes, selection, tabs, layout pass, copies and saved keys.
// Its window's messages are in CUTKDockingPaneTabbedContainerWnd.cpp, its accessibility in
// CUTKDockingPaneTabbedContainerAccessible.cpp.
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// Holds several panes in one docked place and gives the whole client area to the selected one,
// while the others get an empty rectangle. The pane list is the master copy: RecalcTabs derives
// the tab items from it on each layout pass. Changes to panes, selection or caption mark a
// reposition as pending and ask the manager for a delayed layout, which comes back through
// OnSizeParent and places the window, the tabs and the panes. While the tab items are rewritten a
// lock counter silences the tab manager's own callbacks. The window is made when the first pane
// arrives and can pass from one container to another through the manager.
IMPLEMENT_DYNAMIC(CUTKDockingPaneTabbedContainer, CWnd)

namespace {

constexpr wchar_t kWindowClass[] = L"UTKDockingPaneTabbedContainer";
// A stored layout holds at most this many objects.
constexpr int kMaxPanes = 4096;

// Holds the tab lock for a scope: the tab manager's change notices and redraws are ignored.
class TabLock {
public:
    // A counter and not a flag, because locks nest: OnSizeParent takes it to 1, RecalcTabs inside
    // it to 2 and back to 1, and the notices stay off until the outer scope brings it to 0.
    explicit TabLock(int& counter) : m_counter(counter) { ++m_counter; }
    ~TabLock() { --m_counter; }
    TabLock(const TabLock&) = delete;
    TabLock& operator=(const TabLock&) = delete;

private:
    int& m_counter;
};

}  // namespace

// The caption buttons are all made here, whatever the options say; IsCaptionButtonVisible decides
// later which ones show. The drop target exists from the start but is registered when there is a
// window for it.
CUTKDockingPaneTabbedContainer::CUTKDockingPaneTabbedContainer(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBaseContainer(dockingPaneTypeTabbedContainer, layout)
{
    m_pCaptionButtons = new CUTKDockingPaneCaptionButtons;
    for (int id : {CUTKDockingPaneCaptionButton::idClose, CUTKDockingPaneCaptionButton::idMaximize,
                   CUTKDockingPaneCaptionButton::idRestore,
                   CUTKDockingPaneCaptionButton::idAutoHide,
                   CUTKDockingPaneCaptionButton::idMenu}) {
        m_pCaptionButtons->push_back(new CUTKDockingPaneCaptionButton(id, this));
    }
    m_pDropTarget = new CContainerDropTarget(this);
}

CUTKDockingPaneTabbedContainer::~CUTKDockingPaneTabbedContainer()
{
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    // Items point at panes this container no longer refers to once it is freed.
    {
        // Deleting the items may call back into Reposition or RedrawControl; the lock keeps them
        // from refreshing a container that is being destroyed.
        TabLock lock(m_nLockReposition);
        DeleteAllItems();
    }
    delete m_pDropTarget;
}

void CUTKDockingPaneTabbedContainer::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}

void CUTKDockingPaneTabbedContainer::PostNcDestroy()
{
    // The layout owns the object; only the window goes.
}

// Relies on RecalcTabs having stored a CUTKDockingPane pointer as the item's data; a null item
// gives null.
CUTKDockingPane* CUTKDockingPaneTabbedContainer::PaneOfItem(const CUTKTabManagerItem* item)
{
    return item != nullptr ? static_cast<CUTKDockingPane*>(item->GetData()) : nullptr;
}

// Asks the manager to lay out this container; delayed requests wait, others run now. Without a
// manager nothing happens.
void CUTKDockingPaneTabbedContainer::RecalcFrameLayout(BOOL delayed)
{
    if (Manager() != nullptr) {
        Manager()->RecalcFrameLayout(this, delayed);
    }
}

// ---- panes and selection ----------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::Init(CUTKDockingPane* pane, CWnd* site)
{
    // The site has to be known before AddPane, which creates the window as its child. The size and
    // place come from the first pane, so the new container takes over its spot.
    m_pDockingSite = site;
    m_szDocking = pane->m_szDocking;
    m_rcWindow = pane->m_rcWindow;
    AddPane(pane, TRUE);
    SelectPane(pane, TRUE, TRUE);
}

// Adds one pane with everything that follows from it: window, layout request, selection and the
// parent's notice. Objects that are not panes are ignored. For a batch, AppendPaneQuietly with one
// FinishAppending does the same with less work.
void CUTKDockingPaneTabbedContainer::AddPane(CUTKDockingPaneBase* pane, BOOL focus)
{
    if (m_pLayout == nullptr || pane == nullptr || pane->GetType() != dockingPaneTypePane) {
        return;
    }
    // A user layout is kept without container windows, so none is created for it.
    if (m_hWnd == nullptr && !m_pLayout->IsUserLayout()) {
        CreateContainerWindow();
    }
    m_lstPanes.AddTail(pane);
    pane->SetParentContainer(this);
    pane->SetDockingSite(m_pDockingSite);
    m_bRepositionPending = TRUE;
    RecalcFrameLayout(TRUE);
    SelectPane(pane, focus, TRUE);
    if (m_pParentContainer != nullptr) {
        m_pParentContainer->OnChildrenChanged(this);
    }
}

// Does the list and ownership part of AddPane alone. The caller must end the batch with
// FinishAppending, otherwise no layout is requested and nothing gets selected. FALSE means that
// the pane was not taken.
BOOL CUTKDockingPaneTabbedContainer::AppendPaneQuietly(CUTKDockingPaneBase* pane)
{
    if (m_pLayout == nullptr || pane == nullptr || pane->GetType() != dockingPaneTypePane) {
        return FALSE;
    }
    if (m_hWnd == nullptr && !m_pLayout->IsUserLayout()) {
        CreateContainerWindow();
    }
    m_lstPanes.AddTail(pane);
    pane->SetParentContainer(this);
    pane->SetDockingSite(m_pDockingSite);
    return TRUE;
}

void CUTKDockingPaneTabbedContainer::FinishAppending()
{
    if (m_lstPanes.IsEmpty()) {
        return;
    }
    m_bRepositionPending = TRUE;
    RecalcFrameLayout(TRUE);
    // Selects the last pane, as a row of AddPane calls would have done. Callers that know the
    // proper selection set it afterwards.
    SelectPane(m_lstPanes.GetTail(), FALSE, TRUE);
    if (m_pParentContainer != nullptr) {
        m_pParentContainer->OnChildrenChanged(this);
    }
}

// Changing the selection and giving focus are separate steps: selecting the current pane again
// skips the first and still does the second. Null, or an object that is not a pane, clears the
// selection.
void CUTKDockingPaneTabbedContainer::SelectPane(CUTKDockingPaneBase* pane, BOOL focus,
                                                BOOL relayout)
{
    CUTKDockingPane* selected = pane != nullptr && pane->GetType() == dockingPaneTypePane
                                    ? static_cast<CUTKDockingPane*>(pane)
                                    : nullptr;
    if (selected != m_pSelectedPane) {
        m_pSelectedPane = selected;
        // With relayout the work waits for the next layout pass, and the flag makes OnSizeParent
        // scroll the tab into view once the strip has its size. Without it the container refreshes
        // itself at once.
        if (relayout) {
            m_bEnsureSelectedTab = TRUE;
            m_bRepositionPending = TRUE;
            RecalcFrameLayout(TRUE);
            if (m_pParentContainer != nullptr) {
                m_pParentContainer->OnChildrenChanged(this);
            }
        } else {
            RefreshPane(TRUE);
            EnsureVisible(GetSelectedItem());
        }
        if (m_hWnd != nullptr && m_pSelectedPane != nullptr) {
            SetWindowText(GetTitle());
        }
    }
    if (focus) {
        // The manager is told here only if the container is active already. Otherwise
        // OnFocusChanged reports the pane when the focus gets here.
        if (m_bActive && Manager() != nullptr) {
            Manager()->SetActivePane(TRUE, m_pSelectedPane);
        }
        if (m_pSelectedPane != nullptr) {
            m_pSelectedPane->SetFocus();
        }
    }
}

BOOL CUTKDockingPaneTabbedContainer::ShowPane(CUTKDockingPane* pane, BOOL focus)
{
    // Inside an auto-hide panel the pane has to be shown by the panel. The cast is valid because
    // IsHidden checks the parent's type first.
    if (IsHidden()) {
        return static_cast<CUTKDockingPaneAutoHidePanel*>(m_pParentContainer)
            ->ShowPaneWindow(pane, focus);
    }
    SelectPane(pane, focus, TRUE);
    return TRUE;
}

void CUTKDockingPaneTabbedContainer::ShowSelectedPane(BOOL focus)
{
    if (m_pSelectedPane != nullptr && IsHidden()) {
        static_cast<CUTKDockingPaneAutoHidePanel*>(m_pParentContainer)
            ->ShowPaneWindow(m_pSelectedPane, focus);
    }
}

void CUTKDockingPaneTabbedContainer::FocusContainer()
{
    if (m_pSelectedPane != nullptr) {
        m_pSelectedPane->SetFocus();
    } else if (m_hWnd != nullptr) {
        SetFocus();
    }
    // The manager's idle message runs its focus tracking.
    if (Manager() != nullptr && Manager()->m_hWnd != nullptr) {
        // Sent, not posted, so the focus tracking has run by the time this method returns;
        // StartDrag depends on that.
        Manager()->SendMessage(WM_IDLEUPDATECMDUI);
    }
}

CUTKDockingPane* CUTKDockingPaneTabbedContainer::GetPaneByTab(int index) const
{
    if (index < 0 || index >= GetItemCount()) {
        return nullptr;
    }
    return PaneOfItem(GetItem(index));
}

CString CUTKDockingPaneTabbedContainer::GetTitle() const
{
    return m_pSelectedPane != nullptr ? m_pSelectedPane->GetTitle() : CString();
}

// Four things must agree: this container's permission, a selected pane, that pane's options and
// the paint manager's setting.
BOOL CUTKDockingPaneTabbedContainer::IsCaptionVisible() const
{
    const CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    return m_bShowCaption && m_pSelectedPane != nullptr &&
           (m_pSelectedPane->GetOptions() & PaneOptNoCaption) == 0 && paint != nullptr &&
           paint->m_bShowCaption;
}

void CUTKDockingPaneTabbedContainer::SetCaptionPermission(BOOL show)
{
    if (m_bShowCaption != show) {
        m_bShowCaption = show;
        m_bRepositionPending = TRUE;
        RecalcFrameLayout(TRUE);
    }
}

// Without a manager, and for modes other than 1 to 3, the caption is horizontal. Mode 1 makes it
// vertical, mode 2 goes by the side of the frame and mode 3 by the container's shape.
BOOL CUTKDockingPaneTabbedContainer::IsCaptionVertical() const
{
    const CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr) {
        return FALSE;
    }
    switch (manager->m_nCaptionVerticalMode) {
    case 1:
        return TRUE;
    case 2: {
        const int side = manager->GetAutoHideSide(const_cast<CUTKDockingPaneTabbedContainer*>(this));
        // The sides for which SyncDockingSize stores the height, so a caption standing upright
        // takes width and saves the smaller dimension.
        return side == 2 || side == 3;
    }
    case 3:
        // A container of 600 by 200 gets a vertical caption, one of 200 by 600 a horizontal one; a
        // square stays horizontal.
        return m_rcWindow.Width() > m_rcWindow.Height();
    default:
        return FALSE;
    }
}

BOOL CUTKDockingPaneTabbedContainer::IsTabsVisible() const
{
    // Slid out of a panel, the panel's tabs stand for the strip.
    if (m_hWnd == nullptr || IsHidden()) {
        return FALSE;
    }
    const CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    // A single pane needs no strip unless the paint manager asks for one.
    return GetPaneCount() >= 2 || (paint != nullptr && paint->m_bShowSingleTab);
}

BOOL CUTKDockingPaneTabbedContainer::IsHidden() const
{
    return m_pParentContainer != nullptr &&
           m_pParentContainer->GetType() == dockingPaneTypeAutoHidePanel;
}

HWND CUTKDockingPaneTabbedContainer::GetPaneHwnd() const
{
    return m_hWnd;
}

CRect CUTKDockingPaneTabbedContainer::GetOwnerClientRect() const
{
    CRect rect(0, 0, 0, 0);
    if (m_hWnd != nullptr) {
        ::GetClientRect(m_hWnd, &rect);
    }
    return rect;
}

BOOL CUTKDockingPaneTabbedContainer::GetCaptionPaneEnabled(int* bits) const
{
    // Without a selected pane the caller's bits stay untouched, so the return value has to be
    // checked.
    if (m_pSelectedPane == nullptr) {
        return FALSE;
    }
    *bits = static_cast<int>(m_pSelectedPane->GetEnabled());
    return TRUE;
}

CUTKImageManagerIcon* CUTKDockingPaneTabbedContainer::GetCaptionPaneIcon(int width) const
{
    return m_pSelectedPane != nullptr ? m_pSelectedPane->GetIcon(width) : nullptr;
}

// ---- tabs ---------------------------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::RecalcTabs()
{
    if (m_hWnd == nullptr) {
        return;
    }
    {
        // Setting items and the selection makes the tab manager call Reposition, which would lead
        // through RefreshPane back into this method.
        TabLock lock(m_nLockReposition);
        // Every layout pass comes here: the items are made again only when the panes changed,
        // otherwise each keeps its item and takes the pane's current caption, colour and state.
        bool same = GetItemCount() == static_cast<int>(m_lstPanes.GetCount());
        int index = 0;
        for (POSITION pos = m_lstPanes.GetHeadPosition(); same && pos != nullptr; ++index) {
            // Compares item by item, so a changed order of the same panes counts as a difference
            // and rebuilds the strip.
            same = PaneOfItem(GetItem(index)) == m_lstPanes.GetNext(pos);
        }
        if (same) {
            // The items stay but their mouse state does not: a pressed or lit tab is forgotten at
            // each pass.
            m_pPressed = m_pHighlighted = nullptr;
        } else {
            DeleteAllItems();
            for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
                // Cast to CUTKDockingPane before it becomes a void pointer, because PaneOfItem
                // casts back to exactly that type. Storing the base pointer could give a different
                // address.
                AddItem(GetItemCount())
                    ->SetData(static_cast<CUTKDockingPane*>(m_lstPanes.GetNext(pos)));
            }
        }
        bool selected = false;
        index = 0;
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr; ++index) {
            auto* pane = static_cast<CUTKDockingPane*>(m_lstPanes.GetNext(pos));
            CUTKTabManagerItem* item = GetItem(index);
            item->SetCaption(pane->GetTabCaption());
            item->SetColor(pane->GetItemColor());
            item->SetTooltip(pane->GetTitle());
            item->SetEnabled((pane->GetEnabled() & DockingPaneEnabled::PaneEnabled) != 0);
            if (pane == m_pSelectedPane) {
                SetCurSel(index);
                selected = true;
            }
        }
        // Happens when the selected pane has just left the list: RemovePane calls this before it
        // picks a new selection, and no tab may stay marked then.
        if (!selected) {
            SetSelectedItem(nullptr);
        }
    }
    if (m_pCaptionButtons != nullptr) {
        // A point outside the client area, so no button keeps its hover look after the layout
        // changed.
        m_pCaptionButtons->CheckForMouseOver(CPoint(-1, -1));
    }
}

CUTKTabPaintManager* CUTKDockingPaneTabbedContainer::GetPaintManager() const
{
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    return paint != nullptr ? paint->GetPaneTabPaintManager() : nullptr;
}

void CUTKDockingPaneTabbedContainer::RedrawControl(const RECT* rect, BOOL leaving)
{
    (void)leaving;
    if (m_nLockReposition == 0 && m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, rect, FALSE);
    }
}

// The tab manager's request for a new arrangement. The panes keep their rectangles, as a change in
// the strip does not resize them.
void CUTKDockingPaneTabbedContainer::Reposition()
{
    if (m_nLockReposition == 0) {
        RefreshPane(FALSE);
    }
}

// With draw FALSE this just answers whether the tab has an icon, so the caller can reserve room.
// The width in size picks the icon and is not changed.
BOOL CUTKDockingPaneTabbedContainer::DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item,
                                              BOOL draw, CSize& size) const
{
    const CUTKTabPaintManager* tabs = GetPaintManager();
    CUTKDockingPane* pane = PaneOfItem(item);
    if (tabs == nullptr || !tabs->m_bShowIcons || pane == nullptr) {
        return FALSE;
    }
    CUTKImageManagerIcon* icon = pane->GetIcon(size.cx);
    if (icon == nullptr) {
        return FALSE;
    }
    if (draw) {
        item->DrawImage(dc, CRect(point, size), icon);
    }
    return TRUE;
}

// ---- layout -------------------------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::PlaceTabs()
{
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    if (paint == nullptr) {
        return;
    }
    CRect client = m_rcWindow;
    // The remaining rectangle is dropped: the call is made for the tab placement that goes with
    // TRUE. AdjustMinMaxInfo passes FALSE to measure alone.
    paint->AdjustClientRect(this, client, TRUE);
}

// Refreshes from here upwards without waiting for the manager's layout: tabs, then on request the
// panes, then the parent. It does nothing while the container has no window or no parent.
void CUTKDockingPaneTabbedContainer::RefreshPane(BOOL recalcChildren)
{
    if (m_hWnd == nullptr || m_pParentContainer == nullptr || m_bRefreshing) {
        return;
    }
    // Guards against coming back in from the panes or the paint manager during the work; it is
    // dropped before the parent is refreshed.
    m_bRefreshing = TRUE;
    RecalcTabs();
    CRect client = m_rcWindow;
    if (CUTKDockingPanePaintManager* paint = GetDockingPaintManager(); paint != nullptr) {
        paint->AdjustClientRect(this, client, TRUE);
    }
    if (recalcChildren) {
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneBase* pane = m_lstPanes.GetNext(pos);
            // An empty rectangle is how a pane learns that it is not the one showing.
            pane->OnSizeParent(m_pDockingSite, pane == m_pSelectedPane ? client : CRect(0, 0, 0, 0),
                               nullptr);
        }
    }
    Invalidate(FALSE);
    m_bRefreshing = FALSE;
    m_pParentContainer->RefreshPane(recalcChildren);
}

// The layout pass for this container: store the rectangle, move and raise the window, rebuild the
// tabs, set the pin and hand the remaining area to the selected pane.
void CUTKDockingPaneTabbedContainer::OnSizeParent(CWnd* parent, CRect rect, LPVOID layoutParams)
{
    m_pDockingSite = parent;
    m_rcWindow = rect;
    const auto* params = static_cast<const AFX_SIZEPARENTPARAMS*>(layoutParams);
    // Parameters without a deferred-position handle mark a pass that just measures, so the
    // rectangle is recorded and no window is touched. Null parameters are a real pass.
    if (params != nullptr && params->hDWP == nullptr) {
        return;
    }
    if (m_hWnd != nullptr) {
        CRect current;
        ::GetWindowRect(m_hWnd, &current);
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&current), 2);
        // A pending change forces the full path even at the same rectangle, since tabs or caption
        // may need drawing again.
        if (current != rect || m_bRepositionPending) {
            // Drawn again whole below: the old pixels need not be copied along. The erase waits
            // for the paint: without it every move erases the whole frame's pending regions.
            ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE);
            Invalidate(FALSE);
            m_bRepositionPending = FALSE;
            // In the frame's pass a moved container takes its place on top as well: the order
            // the next pass would give it, set now while the frame may still be hidden.
            if (m_pLayout != nullptr) {
                (void)m_pLayout->DeferRaise(m_hWnd);
            }
        } else if (m_pLayout == nullptr || !m_pLayout->DeferRaise(m_hWnd)) {
            ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
        }
    }
    {
        TabLock lock(m_nLockReposition);
        RecalcTabs();
    }
    // The pin: offered while docked, pressed while auto-hidden, gone in a floating frame.
    if (CUTKDockingPaneCaptionButton* pin = FindCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide);
        pin != nullptr) {
        const CUTKDockingPaneManager* manager = Manager();
        const BOOL floating = manager != nullptr && manager->GetAutoHideSide(this) == 4;
        // State 0 lacks the bit that IsCaptionButtonVisible tests, which is how the pin disappears
        // in a floating frame.
        pin->SetState(IsHidden() ? 3 : (floating ? 0 : 1));
    }
    CRect client = rect;
    if (CUTKDockingPanePaintManager* paint = GetDockingPaintManager(); paint != nullptr) {
        paint->AdjustClientRect(this, client, TRUE);
    }
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* pane = m_lstPanes.GetNext(pos);
        // The panes get the same parameters, so their own windows move within the same pass.
        pane->OnSizeParent(parent, pane == m_pSelectedPane ? client : CRect(0, 0, 0, 0),
                           layoutParams);
    }
    // Done last, because a tab can be scrolled into view only when the strip has its final size.
    // Scrolling shifts the tabs, so they are placed again. The flag is cleared first, which makes
    // it good for one pass.
    if (m_bEnsureSelectedTab) {
        m_bEnsureSelectedTab = FALSE;
        {
            TabLock lock(m_nLockReposition);
            EnsureVisible(GetSelectedItem());
        }
        PlaceTabs();
        if (m_hWnd != nullptr) {
            Invalidate(FALSE);
        }
    }
}

// Combines the limits of the panes and adds the room for caption and tabs. An empty container
// keeps what the base class reports.
void CUTKDockingPaneTabbedContainer::GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const
{
    CUTKDockingPaneBaseContainer::GetMinMaxInfo(minMaxInfo);
    if (IsEmpty()) {
        return;
    }
    if (m_pParentContainer != nullptr &&
        m_pParentContainer->GetType() == dockingPaneTypeSplitterContainer) {
        auto* splitter = static_cast<CUTKDockingPaneSplitterContainer*>(m_pParentContainer);
        for (POSITION pos = splitter->GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneBase* child = splitter->GetNext(pos);
            // While a tabbed sibling is maximized, this container reports a maximum of 0 along the
            // splitter's axis, which lets the sibling take the space. It returns before the panes
            // are asked, as their limits would not matter.
            if (child != this && child->GetType() == dockingPaneTypeTabbedContainer &&
                static_cast<CUTKDockingPaneTabbedContainer*>(child)->m_bMaximized) {
                if (splitter->IsHorizontal()) {
                    minMaxInfo->ptMaxTrackSize.x = 0;
                } else {
                    minMaxInfo->ptMaxTrackSize.y = 0;
                }
                return;
            }
        }
    }
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        MINMAXINFO pane = {};
        m_lstPanes.GetNext(pos)->GetMinMaxInfo(&pane);
        // All panes count, not just the selected one, so changing tabs does not break a limit.
        // Minimum widths of 100 and 150 give 150; maximum widths of 400 and 300 give 300.
        minMaxInfo->ptMinTrackSize.x = std::max(minMaxInfo->ptMinTrackSize.x, pane.ptMinTrackSize.x);
        minMaxInfo->ptMinTrackSize.y = std::max(minMaxInfo->ptMinTrackSize.y, pane.ptMinTrackSize.y);
        minMaxInfo->ptMaxTrackSize.x = std::min(minMaxInfo->ptMaxTrackSize.x, pane.ptMaxTrackSize.x);
        minMaxInfo->ptMaxTrackSize.y = std::min(minMaxInfo->ptMaxTrackSize.y, pane.ptMaxTrackSize.y);
    }
    AdjustMinMaxInfo(minMaxInfo, FALSE);
}

void CUTKDockingPaneTabbedContainer::AdjustMinMaxInfo(LPMINMAXINFO minMaxInfo,
                                                      BOOL captionOnly) const
{
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    if (paint == nullptr) {
        return;
    }
    auto* self = const_cast<CUTKDockingPaneTabbedContainer*>(this);
    // A trial rectangle measures the decoration: if a caption of 20 leaves 1000 by 980, dx is 0
    // and dy is 20, and both limits grow by that. FALSE keeps the trial from moving the real tabs.
    CRect rect(0, 0, 1000, 1000);
    if (captionOnly) {
        paint->AdjustCaptionRect(self, rect);
    } else {
        paint->AdjustClientRect(self, rect, FALSE);
    }
    const int dx = 1000 - rect.Width();
    const int dy = 1000 - rect.Height();
    minMaxInfo->ptMinTrackSize.x += dx;
    minMaxInfo->ptMinTrackSize.y += dy;
    minMaxInfo->ptMaxTrackSize.x += dx;
    minMaxInfo->ptMaxTrackSize.y += dy;
}

// Copies the laid-out size back into the docking sizes, but just the dimension that the user can
// change on this side; the other keeps its stored value. Without a manager the width is taken.
void CUTKDockingPaneTabbedContainer::SyncDockingSize()
{
    const int side = Manager() != nullptr ? Manager()->GetAutoHideSide(this) : 0;
    const bool across = side == 2 || side == 3;
    auto store = [&](CUTKDockingPaneBase* object) {
        if (across) {
            object->m_szDocking.cy = m_rcWindow.Height();
        } else {
            object->m_szDocking.cx = m_rcWindow.Width();
        }
    };
    store(this);
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* pane = m_lstPanes.GetNext(pos);
        // Empty panes keep the size they had when last shown.
        if (!pane->IsEmpty()) {
            store(pane);
        }
    }
}

// ---- tree changes -------------------------------------------------------------------------------

void CUTKDockingPaneTabbedContainer::RemovePane(CUTKDockingPaneBase* child)
{
    // A child that is not in the list is ignored, so a second removal does no harm.
    POSITION found = m_lstPanes.Find(child);
    if (found == nullptr) {
        return;
    }
    m_lstPanes.RemoveAt(found);
    // A pane that leaves while its tab is dragged along the strip ends that drag.
    if (child == m_pTrackingPane) {
        EndTabDrag();
    }
    // Runs while m_pSelectedPane may still point at the leaving pane; the strip then shows no
    // selected tab until the end of this method.
    RecalcTabs();
    child->SetParentContainer(nullptr);
    if (m_pParentContainer != nullptr) {
        m_pParentContainer->OnChildrenChanged(this);
    }
    if (m_lstPanes.IsEmpty()) {
        // OnFocusChanged ignores an empty container, so the active state is ended here by hand.
        // The focus moves to the site before the window that contains it is destroyed.
        if (m_bActive) {
            if (m_pDockingSite != nullptr && m_pDockingSite->m_hWnd != nullptr) {
                m_pDockingSite->SetFocus();
            }
            m_bActive = FALSE;
            if (Manager() != nullptr) {
                Manager()->SetActivePane(FALSE, m_pSelectedPane);
            }
        }
        if (m_hWnd != nullptr) {
            DestroyWindow();
        }
    }
    m_bRepositionPending = TRUE;
    RecalcFrameLayout(TRUE);
    if (child == m_pSelectedPane) {
        // The last remaining pane takes over, with the focus. An empty list passes null, which
        // clears the selection.
        SelectPane(m_lstPanes.IsEmpty() ? nullptr : m_lstPanes.GetTail(), TRUE, TRUE);
    }
}

// Works in two ways: with a map the source's panes are cloned into this layout, without one they
// move here and leave the source. State tied to the old place, such as activity and the tab lock,
// starts afresh.
void CUTKDockingPaneTabbedContainer::Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
                                          DWORD ignoredOptions)
{
    if (source == nullptr || source->GetType() != dockingPaneTypeTabbedContainer) {
        return;
    }
    auto* from = static_cast<CUTKDockingPaneTabbedContainer*>(source);
    m_bActive = FALSE;
    m_pDockingSite = Manager() != nullptr ? Manager()->GetSite() : nullptr;
    m_pSelectedPane = nullptr;
    m_rcWindow = from->m_rcWindow;
    m_szDocking = from->m_szDocking;
    m_bShowCaption = TRUE;
    m_nLockReposition = 0;
    // Between containers of one layout the flag is left alone; it travels only with a copy into
    // another layout.
    if (from->m_pLayout != m_pLayout) {
        m_bMaximized = from->m_bMaximized;
    }
    CUTKDockingPaneBase* remembered = nullptr;
    if (map != nullptr) {
        for (POSITION pos = from->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
            CUTKDockingPaneBase* pane = from->m_lstPanes.GetNext(pos);
            CUTKDockingPaneBase* clone = pane->Clone(m_pLayout, map);
            (void)AppendPaneQuietly(clone);
            if (pane == from->m_pSelectedPane) {
                remembered = clone;
            }
        }
        // One layout request for the whole batch. It selects the last clone, so the remembered one
        // is selected further down.
        FinishAppending();
    } else {
        // The source's list changes as its panes leave it.
        std::vector<CUTKDockingPane*> moving;
        for (POSITION pos = from->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
            auto* pane = static_cast<CUTKDockingPane*>(from->m_lstPanes.GetNext(pos));
            // Panes with one of the ignored options stay behind in the source. This filter applies
            // to moving, not to cloning.
            if ((pane->GetOptions() & ignoredOptions) == 0) {
                moving.push_back(pane);
            }
        }
        for (CUTKDockingPane* pane : moving) {
            from->RemovePane(pane);
            AddPane(pane, FALSE);
            if (pane == from->m_pSelectedPane) {
                remembered = pane;
            }
        }
    }
    if (remembered != nullptr) {
        SelectPane(remembered, FALSE, TRUE);
    }
}

// Safe to call again: an existing window is kept. Without a usable site it leaves the container
// windowless, and a later call may succeed.
void CUTKDockingPaneTabbedContainer::CreateContainerWindow()
{
    if (m_pParentContainer != nullptr) {
        // The parents go first, so the windows come into being from the top of the tree downwards.
        m_pParentContainer->CreateContainerWindow();
    }
    if (m_hWnd != nullptr) {
        return;
    }
    CWnd* site = m_pDockingSite;
    if (site == nullptr || site->m_hWnd == nullptr) {
        return;
    }
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
        const CUTKDockingPaneManager::SpareWindow spare =
            manager->TakeSpareWindow(CUTKDockingPaneManager::spareContainer, site->m_hWnd);
        if (spare.hwnd != nullptr && Attach(spare.hwnd)) {
            m_pfnSuper = spare.super;
            // The spare's drop target is already registered for that window, so it replaces the
            // unregistered one made in the constructor and is pointed at this container. This
            // relies on container spares carrying a target, as GiveUpWindow provides.
            delete m_pDropTarget;
            m_pDropTarget = static_cast<CContainerDropTarget*>(spare.target);
            m_pDropTarget->SetContainer(this);
            // As a new window: no title until a pane is selected.
            ::SetWindowTextW(m_hWnd, L"");
            return;
        }
        if (spare.hwnd != nullptr) {
            // Comes before the destruction, because destroying a window also destroys its child
            // windows.
            manager->KeepWaitingWindows(spare.hwnd);
            DestroySpareWindow(spare);
        }
    }
    RegisterWndClass(nullptr, kWindowClass, CS_DBLCLKS);
    if (!CreateEx(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 0, 0), site, 0)) {
        return;
    }
    // Registration needs a window handle, so it waits until creation has succeeded.
    m_pDropTarget->Register(this);
}

CUTKDockingPaneManager::SpareWindow CUTKDockingPaneTabbedContainer::GiveUpWindow()
{
    CUTKDockingPaneManager::SpareWindow spare;
    if (m_hWnd == nullptr) {
        return spare;
    }
    // A tab drag refers to this window, so it ends before the handle leaves.
    EndTabDrag();
    spare.super = m_pfnSuper;
    m_pfnSuper = nullptr;
    spare.target = m_pDropTarget;
    // The old target stays registered with the window and leaves with it. A fresh one takes its
    // place, so the object can create or adopt another window later.
    m_pDropTarget = new CContainerDropTarget(this);
    spare.hwnd = Detach();
    return spare;
}

void CUTKDockingPaneTabbedContainer::DestroySpareWindow(
    const CUTKDockingPaneManager::SpareWindow& spare)
{
    if (spare.target != nullptr) {
        // Revoked while the window still exists, since the registration is bound to its handle,
        // and before the target is deleted, so no drop can reach freed memory.
        spare.target->Revoke();
        delete spare.target;
    }
    if (spare.hwnd != nullptr) {
        ::DestroyWindow(spare.hwnd);
    }
}

void CUTKDockingPaneTabbedContainer::OnParentChanged(CUTKDockingPaneBase* container)
{
    // Losing the parent changes nothing here; the site stays until a new parent brings its own.
    if (container == nullptr) {
        return;
    }
    SetDockingSite(container->GetDockingSite());
    SetCaptionPermission(TRUE);
    if (container->GetType() == dockingPaneTypeAutoHidePanel && m_hWnd != nullptr) {
        // In a panel the container stays out of sight until the panel slides it out.
        ShowWindow(SW_HIDE);
    }
}

void CUTKDockingPaneTabbedContainer::SetDockingSite(CWnd* site)
{
    // A site that is missing or has no window is replaced by the manager's, so the panes do not
    // end up without a parent window.
    if ((site == nullptr || site->m_hWnd == nullptr) && Manager() != nullptr) {
        site = Manager()->GetSite();
    }
    m_pDockingSite = site;
    if (m_hWnd != nullptr && site != nullptr && ::GetParent(m_hWnd) != site->m_hWnd) {
        ::SetParent(m_hWnd, site->m_hWnd);
    }
    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        m_lstPanes.GetNext(pos)->SetDockingSite(site);
    }
}

void CUTKDockingPaneTabbedContainer::OnFocusChanged()
{
    if (m_hWnd == nullptr || IsEmpty()) {
        return;
    }
    const HWND focus = ::GetFocus();
    auto inside = [this](HWND window) {
        return window != nullptr && (window == m_hWnd || ::IsChild(m_hWnd, window));
    };
    // A popup owned by something in this container counts as inside, so opening one does not make
    // the caption look inactive.
    const BOOL active = inside(focus) || inside(::GetWindow(focus, GW_OWNER));
    CUTKDockingPaneManager* manager = Manager();
    if (active != m_bActive) {
        m_bActive = active;
        if (manager != nullptr) {
            manager->SetActivePane(active, m_pSelectedPane);
        }
        Invalidate(FALSE);
    } else if (active && manager != nullptr && manager->GetActivePane() != m_pSelectedPane) {
        // The container stayed active but another pane was selected, so the manager's active pane
        // is brought up to date.
        manager->SetActivePane(TRUE, m_pSelectedPane);
    }
}

// ---- caption buttons ----------------------------------------------------------------------------

BOOL CUTKDockingPaneTabbedContainer::IsCaptionButtonVisible(
    const CUTKDockingPaneCaptionButton* button) const
{
    // Without a selected pane the options are 0, which alone would look like permission; hence the
    // separate null checks for pin and close. Maximize and restore share one condition and exclude
    // each other.
    const DWORD options = m_pSelectedPane != nullptr ? m_pSelectedPane->GetOptions() : 0;
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idAutoHide:
        return m_pSelectedPane != nullptr && (options & PaneOptNoHide) == 0 &&
               (button->GetState() & CUTKDockingPaneCaptionButton::stateAutoHideOffered) != 0;
    case CUTKDockingPaneCaptionButton::idClose:
        return m_pSelectedPane != nullptr && (options & PaneOptNoClose) == 0;
    case CUTKDockingPaneCaptionButton::idMaximize:
        return IsMaximizeAllowed() && !m_bMaximized;
    case CUTKDockingPaneCaptionButton::idRestore:
        return IsMaximizeAllowed() && m_bMaximized;
    case CUTKDockingPaneCaptionButton::idMenu:
        return m_pSelectedPane != nullptr && (options & PaneOptMenuButton) != 0;
    default:
        return TRUE;
    }
}

// Counts the non-empty tabbed containers in the parent splitter, this one included. With one
// tabbed container beside a nested splitter the count is 1, and there is nothing to maximize
// against.
BOOL CUTKDockingPaneTabbedContainer::IsMaximizeAllowed() const
{
    const CUTKDockingPaneManager* manager = Manager();
    if (m_pParentContainer == nullptr ||
        m_pParentContainer->GetType() != dockingPaneTypeSplitterContainer || manager == nullptr ||
        !manager->m_bShowMaximizeButton) {
        return FALSE;
    }
    auto* splitter = static_cast<CUTKDockingPaneSplitterContainer*>(m_pParentContainer);
    int visible = 0;
    for (POSITION pos = splitter->GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* child = splitter->GetNext(pos);
        if (child->GetType() == dockingPaneTypeTabbedContainer && !child->IsEmpty()) {
            ++visible;
        }
    }
    return visible >= 2;
}

void CUTKDockingPaneTabbedContainer::Maximize()
{
    if (m_pParentContainer == nullptr ||
        m_pParentContainer->GetType() != dockingPaneTypeSplitterContainer) {
        return;
    }
    auto* splitter = static_cast<CUTKDockingPaneSplitterContainer*>(m_pParentContainer);
    for (POSITION pos = splitter->GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* child = splitter->GetNext(pos);
        if (child->GetType() == dockingPaneTypeTabbedContainer && !child->IsEmpty()) {
            // Sets the flag here and clears it on the tabbed siblings in one go, so at most one of
            // them is maximized. GetMinMaxInfo turns that into sizes during the layout.
            static_cast<CUTKDockingPaneTabbedContainer*>(child)->m_bMaximized = child == this;
        }
    }
    RecalcFrameLayout(FALSE);
}

void CUTKDockingPaneTabbedContainer::Restore()
{
    m_bMaximized = FALSE;
    if (m_pDockingSite != nullptr && m_pParentContainer != nullptr) {
        RecalcFrameLayout(FALSE);
    }
}

// Each action is announced first, and a nonzero answer refuses it. The second notice follows after
// the action was carried out.
void CUTKDockingPaneTabbedContainer::OnCaptionButtonClick(CUTKDockingPaneCaptionButton* button)
{
    CUTKDockingPaneManager* manager = Manager();
    if (button == nullptr || manager == nullptr) {
        return;
    }
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idAutoHide:
        if (IsHidden()) {
            manager->ToggleDocking(manager->m_bHideGroupOnButtonClick
                                       ? static_cast<CUTKDockingPaneBase*>(this)
                                       : m_pSelectedPane);
        } else if (m_pSelectedPane != nullptr &&
                   !manager->NotifyAction(18, m_pSelectedPane, this)) {
            // Hiding removes the pane and changes the selection, so the pointer is kept for the
            // closing notice. The size is stored while the container still has its docked
            // rectangle.
            CUTKDockingPane* pane = m_pSelectedPane;
            if (m_pDockingSite != nullptr && m_pDockingSite->m_hWnd != nullptr) {
                m_pDockingSite->SetFocus();
            }
            SyncDockingSize();
            pane->Hide();
            manager->NotifyAction(19, pane, this);
        }
        break;
    case CUTKDockingPaneCaptionButton::idClose: {
        // The panes are collected before any is closed, because closing changes the list that is
        // being walked.
        std::vector<CUTKDockingPane*> closing;
        if (manager->m_bCloseGroupOnButtonClick) {
            for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
                auto* pane = static_cast<CUTKDockingPane*>(m_lstPanes.GetNext(pos));
                if ((pane->GetOptions() & PaneOptNoClose) == 0) {
                    closing.push_back(pane);
                }
            }
        } else if (m_pSelectedPane != nullptr) {
            closing.push_back(m_pSelectedPane);
        }
        // The last pane's departure destroys this window: the object stays referenced.
        const auto hold = UTKHoldRef(this);
        for (CUTKDockingPane* pane : closing) {
            // Close may drop the last reference, yet the pane is asked afterwards whether it did
            // close. A refusal skips that pane and goes on with the next.
            const auto paneHold = UTKHoldRef(pane);
            if (!manager->NotifyAction(2, pane, this)) {
                pane->Close();
                // The owner may keep the pane open; only a pane that did close is reported.
                if (pane->IsClosed()) {
                    manager->NotifyAction(3, pane, this);
                }
            }
        }
        break;
    }
    case CUTKDockingPaneCaptionButton::idMaximize:
        Maximize();
        break;
    case CUTKDockingPaneCaptionButton::idRestore:
        Restore();
        break;
    default:
        break;
    }
}

void CUTKDockingPaneTabbedContainer::StartDrag(CPoint screenPoint)
{
    FocusContainer();
    // Focusing may have run the owner's code: the button may be up or the pane gone by now.
    CUTKDockingPaneManager* manager = Manager();
    // GetKeyState is negative while the button is down, so a value of 0 or more means that it was
    // released and there is nothing left to drag.
    if (manager == nullptr || m_pSelectedPane == nullptr || ::GetKeyState(VK_LBUTTON) >= 0) {
        return;
    }
    if (manager->NotifyAction(actionDragging, m_pSelectedPane, this)) {
        return;
    }
    manager->GetDockingContext()->Drag(this, screenPoint);
}

// Tells whether a point lies on the caption band or the tab strip of a rectangle, which need not
// be the current one.
BOOL CUTKDockingPaneTabbedContainer::IsPointInDockingBand(CRect rect, CPoint point) const
{
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    if (paint == nullptr) {
        return FALSE;
    }
    const int band = paint->GetCaptionBand() + 3;
    CRect caption = rect;
    if (!m_bShowCaption) {
        // Without a caption of its own, the band is the site's strip above the rectangle.
        caption.bottom = caption.top;
        // For a top at 100 and a caption band of 20, the height is 20 + 3 and the strip runs from
        // 77 to 100. The bottom must be set first, since it takes the old top.
        caption.top -= band;
    } else if (IsCaptionVertical()) {
        caption.right = caption.left + band;
    } else {
        caption.bottom = caption.top + band;
    }
    if (caption.PtInRect(point)) {
        return TRUE;
    }
    if (IsTabsVisible()) {
        const CUTKTabPaintManager* tabs = GetPaintManager();
        auto* self = const_cast<CUTKDockingPaneTabbedContainer*>(this);
        CRect strip = rect;
        // The strip sits at the lower edge. With no appearance set its height is 0, and an empty
        // rectangle contains no point.
        strip.top = strip.bottom - (tabs != nullptr && tabs->GetAppearanceSet() != nullptr
                                        ? tabs->GetAppearanceSet()->GetHeaderHeight(self)
                                        : 0);
        return strip.PtInRect(point);
    }
    return FALSE;
}

// ---- hit testing --------------------------------------------------------------------------------

int CUTKDockingPaneTabbedContainer::HitTest(CPoint point) const
{
    const CRect client = GetOwnerClientRect();
    CUTKDockingPanePaintManager* paint = GetDockingPaintManager();
    if (client.PtInRect(point) && IsCaptionVisible() && paint != nullptr) {
        CRect rest = client;
        paint->AdjustCaptionRect(const_cast<CUTKDockingPaneTabbedContainer*>(this), rest);
        // The caption is what AdjustCaptionRect cuts off: a point inside the client but outside
        // the rest is on it. This works for horizontal and vertical captions alike.
        if (!rest.PtInRect(point)) {
            return kHitCaption;
        }
    }
    if (IsTabsVisible()) {
        if (const CUTKTabManagerItem* item = CUTKTabManager::HitTest(point); item != nullptr) {
            // A tab is reported by its index, so the result goes straight into GetPaneByTab; the
            // caption is checked first and wins.
            return item->GetIndex();
        }
    }
    return kHitNothing;
}

// ---- saved keys ---------------------------------------------------------------------------------

BOOL CUTKDockingPaneTabbedContainer::DoPropExchange(CUTKPropExchange* px)
{
    if (!CUTKDockingPaneBaseContainer::DoPropExchange(px)) {
        return FALSE;
    }
    if (px->IsStoring()) {
        int count = static_cast<int>(m_lstPanes.GetCount());
        // Panes are saved by their index in the layout, not by their place in the strip. Indexes 4
        // and 7 with the second selected give Panes 2, Pane-1 4, Pane-2 7 and Selected 7.
        int selected = m_pSelectedPane != nullptr ? m_pSelectedPane->m_nIndex : 0;
        BOOL maximized = m_bMaximized;
        (void)ExchangeIntProp(px, L"Panes", count);
        (void)ExchangeIntPropDefault(px, L"Selected", selected, 0);
        (void)ExchangeBoolProp(px, L"Maximized", maximized, FALSE);
        int n = 1;
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr; ++n) {
            CString key;
            key.Format(L"Pane-%d", n);
            int index = m_lstPanes.GetNext(pos)->m_nIndex;
            (void)ExchangeIntProp(px, key, index);
        }
        return TRUE;
    }
    int count = 0;
    int selected = 0;
    // The count is checked before the loop, so a damaged layout can neither run for long nor be
    // taken for an empty one.
    if (!ExchangeIntProp(px, L"Panes", count) || count < 0 || count > kMaxPanes) {
        return FALSE;
    }
    (void)ExchangeIntPropDefault(px, L"Selected", selected, 0);
    // Schemas up to 32 are read without this key, and the flag then keeps its current value.
    if (px->m_nSchema > 32) {
        (void)ExchangeBoolProp(px, L"Maximized", m_bMaximized, FALSE);
    }
    CUTKDockingPaneBase* selectedPane = nullptr;
    for (int n = 1; n <= count; ++n) {
        CString key;
        key.Format(L"Pane-%d", n);
        int index = 0;
        (void)ExchangeIntPropDefault(px, key, index, 0);
        CUTKDockingPaneBase* pane = CUTKDockingPaneLayout::LookupIndex(px, index);
        // A pane already held elsewhere would get two parents.
        if (pane == nullptr ||
            pane->GetType() != dockingPaneTypePane || pane->GetContainer() != nullptr) {
            // The panes added so far still need their layout request and a selection, so the batch
            // is closed even though loading fails.
            FinishAppending();
            return FALSE;
        }
        (void)AppendPaneQuietly(pane);
        if (index == selected) {
            selectedPane = pane;
        }
    }
    FinishAppending();
    if (selectedPane != nullptr) {
        // FinishAppending has selected the last pane; the saved choice replaces it here, without
        // taking the focus.
        SelectPane(selectedPane, FALSE, TRUE);
    }
    return TRUE;
}
