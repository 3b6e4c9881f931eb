// The auto-hide panel: its strip in the frame layout, the tab groups of its containers, the
// background and tabs it draws, the mouse that slides panes out, and its saved keys.
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"

#include "platform/framework/window/CClientDC.h"
#include "toolkit/common/CUTKBufferDC.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHideWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSet.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSet.h"

#include <windows.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CUTKDockingPaneAutoHidePanel, CWnd)

BOOL CUTKDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;

namespace {

constexpr wchar_t kWindowClass[] = L"UTKDockingPaneAutoHidePanel";
// A stored layout holds at most this many objects.
constexpr int kMaxPanes = 4096;
// Room between two tab groups besides the header margins.
constexpr int kGroupGap = 8;

// The item data is the pane pointer that RepositionTabs stored when it built the item.
CUTKDockingPane* PaneOfItem(const CUTKTabManagerItem* item)
{
    return item != nullptr ? static_cast<CUTKDockingPane*>(item->GetData()) : nullptr;
}

// Tests the type before the cast, so callers can pass a null or any other kind of tree object and
// only have to test the result for null.
CUTKDockingPaneTabbedContainer* AsTabbed(CUTKDockingPaneBase* object)
{
    return object != nullptr && object->GetType() == dockingPaneTypeTabbedContainer
               ? static_cast<CUTKDockingPaneTabbedContainer*>(object)
               : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUTKDockingPaneAutoHidePanel, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

// ---- group tab managers -------------------------------------------------------------------------

CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManager::CAutoHidePanelTabManager(
    CUTKDockingPaneAutoHidePanel* panel)
    : m_pPanel(panel)
{
    // A group shows no arrows of its own. Scrolling is done by the panel's own buttons, which move
    // all groups together.
    for (CUTKTabManagerNavigateButton* button : m_arrNavigateButtons) {
        button->SetShowMode(CUTKTabManagerNavigateButton::showNever);
    }
}

// Painter, icons and position all come from the panel, so every group on the strip is measured and
// drawn in the same way.
CUTKTabPaintManager* CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManager::GetPaintManager() const
{
    return m_pPanel->GetPaintManager();
}

BOOL CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManager::DrawIcon(CDC* dc, CPoint point,
                                                                     CUTKTabManagerItem* item,
                                                                     BOOL draw,
                                                                     CSize& size) const
{
    return m_pPanel->DrawIcon(dc, point, item, draw, size);
}

int CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManager::GetPosition() const
{
    return m_pPanel->GetPosition();
}

void CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManager::RedrawControl(const RECT* rect,
                                                                          BOOL leaving)
{
    (void)leaving;
    // Groups have no window of their own, so their redraw requests land on the panel's window. A
    // null rectangle invalidates all of it.
    if (m_pPanel->m_hWnd != nullptr) {
        ::InvalidateRect(m_pPanel->m_hWnd, rect, FALSE);
    }
}

CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManagersArray::~CAutoHidePanelTabManagersArray()
{
    RemoveAll();
}

void CUTKDockingPaneAutoHidePanel::CAutoHidePanelTabManagersArray::RemoveAll()
{
    // The list is swapped out before anything is deleted, so the member is already empty while the
    // managers are being destroyed and no one can reach a dead one through it.
    std::vector<CAutoHidePanelTabManager*> managers;
    managers.swap(*this);
    for (CAutoHidePanelTabManager* manager : managers) {
        delete manager;
    }
}

// ---- drop target --------------------------------------------------------------------------------

DROPEFFECT CUTKDockingPaneAutoHidePanel::CPanelDropTarget::OnDragEnter(CWnd* pWnd,
                                                                      COleDataObject* pDataObject,
                                                                      DWORD dwKeyState,
                                                                      CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CUTKDockingPaneAutoHidePanel::CPanelDropTarget::OnDragOver(CWnd* pWnd,
                                                                     COleDataObject* pDataObject,
                                                                     DWORD dwKeyState,
                                                                     CPoint point)
{
    (void)pWnd;
    (void)pDataObject;
    (void)dwKeyState;
    // Dragging over a tab can slide its pane out, so the user can go on to a target inside it. The
    // strip itself takes no drop, which is why the result is DROPEFFECT_NONE in every case.
    const CUTKTabPaintManager* tabs = m_pPanel->GetPaintManager();
    if (tabs != nullptr && tabs->m_bSelectOnDragOver) {
        CUTKDockingPane* pane = m_pPanel->HitTestPane(point);
        CUTKDockingPaneAutoHideWnd* open = m_pPanel->GetOpenWindow();
        const BOOL already = open != nullptr && open->GetContainer() != nullptr &&
                             open->GetContainer()->GetSelected() == pane;
        // OLE calls this repeatedly while the drag goes on, so a pane that is already out is not
        // shown again. The pane slides out without being activated.
        if (pane != nullptr && !already) {
            m_pPanel->ShowPaneWindow(pane, FALSE);
        }
    }
    return DROPEFFECT_NONE;
}

// ---- construction -------------------------------------------------------------------------------

CUTKDockingPaneAutoHidePanel::CUTKDockingPaneAutoHidePanel(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBaseContainer(dockingPaneTypeAutoHidePanel, layout)
{
    // The arrows start hidden; RepositionTabs shows the first two once the groups no longer fit.
    for (CUTKTabManagerNavigateButton* button : m_arrNavigateButtons) {
        button->SetShowMode(CUTKTabManagerNavigateButton::showNever);
    }
    m_pDropTarget = new CPanelDropTarget(this);
}

CUTKDockingPaneAutoHidePanel::~CUTKDockingPaneAutoHidePanel()
{
    // The slid-out window goes first, while the panel it was made for is still whole. The panel's
    // own window follows here, before the base destructors run and while the overrides of this
    // class still apply.
    DropOpenWindow();
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    m_arrTabManagers.RemoveAll();
    delete m_pDropTarget;
}

void CUTKDockingPaneAutoHidePanel::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}

// Overridden to do nothing, so that LayoutInFrame and RemovePane can destroy the window of an
// empty panel and a later layout can create it again for the same object.
void CUTKDockingPaneAutoHidePanel::PostNcDestroy()
{
    // The layout owns the object; only the window goes.
}

BOOL CUTKDockingPaneAutoHidePanel::CreatePanelWindow(CWnd* parent)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    RegisterWndClass(nullptr, kWindowClass, 0);
    // Created with no size; LayoutInFrame places the window when it is called with move set.
    if (!CreateEx(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 0, 0), parent, 0)) {
        return FALSE;
    }
    // Registering a drop target needs a window handle, so it follows the creation and is repeated
    // for each new window.
    m_pDropTarget->Register(this);
    return TRUE;
}

// ---- tab manager part ---------------------------------------------------------------------------

CUTKTabPaintManager* CUTKDockingPaneAutoHidePanel::GetPaintManager() const
{
    // The qualified call fetches the docking painter from the base; this override then hands out
    // the tab painter inside it. The result is null when there is no docking painter, and callers
    // test for that.
    CUTKDockingPanePaintManager* paint = CUTKDockingPaneBase::GetPaintManager();
    return paint != nullptr ? paint->GetPanelTabPaintManager() : nullptr;
}

void CUTKDockingPaneAutoHidePanel::RedrawControl(const RECT* rect, BOOL leaving)
{
    (void)leaving;
    if (m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, rect, FALSE);
    }
}

// Tells whether the item has an icon and draws it only when asked to, so the same call serves for
// measuring. A null item answers TRUE before the painter or a pane is looked at.
BOOL CUTKDockingPaneAutoHidePanel::DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item,
                                           BOOL draw, CSize& size) const
{
    if (item == nullptr) {
        return TRUE;
    }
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

// Direction 0 is the left strip, 1 the right, 2 the top and the rest the bottom, as LayoutInFrame
// cuts them. The position is the opposite side: a left strip has its tabs facing right.
int CUTKDockingPaneAutoHidePanel::GetPosition() const
{
    // The tabs face the frame's interior.
    switch (m_nDirection) {
    case 0: return CUTKTabPaintManager::positionRight;
    case 1: return CUTKTabPaintManager::positionLeft;
    case 2: return CUTKTabPaintManager::positionBottom;
    default: return CUTKTabPaintManager::positionTop;
    }
}

// Asks the manager for a layout of the whole frame rather than of this strip alone, because the
// strip's thickness is taken out of the room left for the others.
void CUTKDockingPaneAutoHidePanel::Reposition()
{
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
        manager->RecalcFrameLayout(this, FALSE);
    }
}

// Header height plus the top and bottom margins, for vertical strips too. With a height of 22 and
// margins of 2 and 2 the strip is 26 thick. Without a painter or appearance set it is 0.
int CUTKDockingPaneAutoHidePanel::GetPanelThickness() const
{
    CUTKTabPaintManager* tabs = GetPaintManager();
    if (tabs == nullptr || tabs->GetAppearanceSet() == nullptr) {
        return 0;
    }
    CUTKTabPaintManager::CAppearanceSet* set = tabs->GetAppearanceSet();
    const CRect margin = set->GetHeaderMargin();
    return set->GetHeaderHeight(const_cast<CUTKDockingPaneAutoHidePanel*>(this)) + margin.top +
           margin.bottom;
}

// ---- layout -------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHidePanel::LayoutInFrame(CWnd* parent, CRect& rect, BOOL move)
{
    // A panel without content gives up its window and leaves the rectangle untouched, so it takes
    // no room in the frame.
    if (IsEmpty()) {
        if (m_hWnd != nullptr) {
            DestroyWindow();
        }
        return;
    }
    // The window is made on the first layout that has something to show. If that fails, the
    // rectangle stays whole.
    if (m_hWnd == nullptr && !CreatePanelWindow(parent)) {
        return;
    }
    // Only a real move compares and stores the frame rectangle. A pass with move off still cuts
    // the strip and lays out the tabs, but leaves the window and the stored rectangle as they are.
    if (move && rect != m_rcFrameRect) {
        // The frame changed size: what slid out over the old area goes.
        CloseAutoHideWindow(FALSE);
        m_rcFrameRect = rect;
    }
    // The rectangle is passed by reference and shrinks by the strip, so the caller goes on with
    // what is left. With thickness 26, direction 0 and a rectangle from 0 to 800, the strip is 0
    // to 26 and the rest begins at 26.
    const int thickness = GetPanelThickness();
    CRect strip = rect;
    switch (m_nDirection) {
    case 0:
        strip.right = strip.left + thickness;
        rect.left += thickness;
        break;
    case 1:
        strip.left = strip.right - thickness;
        rect.right -= thickness;
        break;
    case 2:
        strip.bottom = strip.top + thickness;
        rect.top += thickness;
        break;
    default:
        strip.top = strip.bottom - thickness;
        rect.bottom -= thickness;
        break;
    }
    m_rcWindow = strip;
    {
        // The inner scope releases the device context before the window is moved.
        CClientDC dc(this);
        // Uses the size the strip is about to have, in client coordinates, since the window itself
        // may still have its old size here.
        RepositionTabs(&dc, CRect(0, 0, strip.Width(), strip.Height()));
    }
    if (move) {
        MoveWindow(strip, TRUE);
        Invalidate(FALSE);
    }
}

namespace {

// Lays a group out at the strip's origin and moves it to place: the strip layout measures
// vertical tabs from the rectangle's corner, so a group further down would get its tabs
// across instead of along.
void LayoutGroup(CUTKTabPaintManager* tabs, CUTKTabManager* group, CDC* dc, CRect place)
{
    // A group that belongs at top 130 is laid out at 0 first; a tab from 0 to 60 then moves to 130
    // to 190.
    const CPoint offset = place.TopLeft();
    tabs->RepositionTabControl(group, dc, CRect(CPoint(0, 0), place.Size()));
    for (int i = 0; i < group->GetItemCount(); ++i) {
        CUTKTabManagerItem* item = group->GetItem(i);
        CRect moved = item->GetRect();
        moved.OffsetRect(offset);
        item->SetRect(moved.left, moved.top, moved.right, moved.bottom);
    }
    // The group's own rectangles must shift by the same amount as its items, or they would still
    // describe the origin.
    group->m_rcControl.OffsetRect(offset);
    group->m_rcHeaderRect.OffsetRect(offset);
    group->m_rcClient.OffsetRect(offset);
}

}  // namespace

// Builds all groups anew from the tree, one for each non-empty tabbed container. The old managers
// and their items are deleted first, even when there is no painter, so no item pointer may be kept
// across this call.
void CUTKDockingPaneAutoHidePanel::RepositionTabs(CDC* dc, CRect rect)
{
    CUTKTabPaintManager* tabs = GetPaintManager();
    m_arrTabManagers.RemoveAll();
    if (tabs == nullptr || tabs->GetAppearanceSet() == nullptr) {
        return;
    }
    const BOOL vertical = !IsHorizontal();
    int position = vertical ? rect.top : rect.left;
    // Only the left and right strips make room at their start; the top strip runs on into the
    // corner.
    if (vertical && m_pLayout != nullptr) {
        // The corner belongs to the top panel.
        CUTKDockingPaneBase* top = m_pLayout->m_wndPanels[2];
        if (top != nullptr && !top->IsEmpty()) {
            position += static_cast<CUTKDockingPaneAutoHidePanel*>(top)->GetPanelThickness();
        }
    }
    // Kept to measure the total length later without the corner that was skipped.
    const int start = position;
    const CRect margin = tabs->GetAppearanceSet()->GetHeaderMargin();
    // With side margins of 2 and 2 the gap is 2 + 2 + 8 = 12.
    const int gap = margin.left + margin.right + kGroupGap;
    const int end = vertical ? rect.bottom : rect.right;

    for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneTabbedContainer* container = AsTabbed(m_lstPanes.GetNext(pos));
        // An empty container gets no group and so leaves no gap on the strip either.
        if (container == nullptr || container->IsEmpty()) {
            continue;
        }
        auto* group = new CAutoHidePanelTabManager(this);
        m_arrTabManagers.push_back(group);
        for (POSITION panePos = container->GetHeadPosition(); panePos != nullptr;) {
            CUTKDockingPaneBase* object = container->GetNext(panePos);
            if (object->GetType() != dockingPaneTypePane) {
                continue;
            }
            auto* pane = static_cast<CUTKDockingPane*>(object);
            CUTKTabManagerItem* item = group->AddItem(group->GetItemCount());
            // This pointer is the link back from a tab to its pane; hit testing and icon drawing
            // both read it through PaneOfItem.
            item->SetData(pane);
            if (pane == container->GetSelected()) {
                group->SetSelectedItem(item);
            }
            // Caption, colour and enabled state are copied into the item, so a later change in the
            // pane shows only after the tabs have been rebuilt, for instance by RefreshPane.
            item->SetCaption(pane->GetTabCaption());
            item->SetColor(pane->GetItemColor());
            item->SetEnabled((pane->GetEnabled() & PaneEnabled) != 0);
        }
        // The group is first given all the room up to the end of the strip; its true length is
        // read afterwards and cuts m_rcGroup down to size.
        LayoutGroup(tabs, group, dc,
                    vertical ? CRect(rect.left, position, rect.right, end)
                             : CRect(position, rect.top, end, rect.bottom));
        const int length = group->CUTKTabManager::GetItemsLength();
        group->m_rcGroup = vertical ? CRect(rect.left, position, rect.right, position + length)
                                    : CRect(position, rect.top, position + length, rect.bottom);
        // With start 0, gap 12 and groups of 100 and 80, the second begins at 112 and the position
        // ends at 204, one gap past the last tab.
        position += length + gap;
    }

    const CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr || !manager->m_bAutoHideScroll) {
        // The last gap is taken off again: 204 - 0 - 12 = 192. With no groups the sum would be
        // -12, which the maximum turns into 0.
        m_nGroupsLength = std::max(0, position - start - gap);
        return;
    }
    m_nGroupsLength = std::max(0, position - start - gap);
    // The position still includes the last gap, so the arrows appear slightly early: groups of
    // length 192 end at position 204 and already scroll in a strip that ends at 200.
    if (position <= end) {
        for (CUTKTabManagerNavigateButton* button : m_arrNavigateButtons) {
            button->SetShowMode(CUTKTabManagerNavigateButton::showNever);
            button->SetRect(0, 0, 0, 0);
        }
        // Everything fits, so an old scroll offset is dropped; otherwise the groups would stay
        // shifted with no arrows to bring them back.
        m_nHeaderOffset = 0;
        return;
    }
    // Scrolling: the strip's arrows show and the groups move by the scroll offset.
    for (size_t i = 0; i < m_arrNavigateButtons.size() && i < 2; ++i) {
        m_arrNavigateButtons[i]->SetShowMode(CUTKTabManagerNavigateButton::showAlways);
    }
    // Lays out the panel's own tab part, the owner of the arrows, over the whole strip. DrawPanel
    // later reads the button rectangles to keep the groups off them.
    tabs->RepositionTabControl(this, dc, rect);
    const int topThickness = start - (vertical ? rect.top : rect.left);
    // Room kept free at the end of the scroll range. With gap 12 and a corner of 26 it is 12 + 26
    // + 24 = 62.
    const int slack = gap + topThickness + 24;
    const int available = end - start;
    // Pulls the groups back when they were scrolled too far, as after the strip has grown. With
    // 300 available, slack 62 and length 500, an offset of -300 leaves 200, less than 238, so it
    // becomes 238 - 500 = -262. The minimum with 0 keeps the groups from moving past the start.
    if (m_nHeaderOffset < 0 && m_nGroupsLength + m_nHeaderOffset < available - slack) {
        m_nHeaderOffset = std::min(0, available - slack - m_nGroupsLength);
    }
    position = start + m_nHeaderOffset;
    for (CAutoHidePanelTabManager* group : m_arrTabManagers) {
        const int length = group->CUTKTabManager::GetItemsLength();
        // Here the place includes the gap, unlike in the first pass, so the rectangles of
        // neighbouring groups touch.
        CRect place = vertical ? CRect(rect.left, position, rect.right, position + length + gap)
                               : CRect(position, rect.top, position + length + gap, rect.bottom);
        // A second layout is needed because the first one put the tabs at unscrolled places.
        // LayoutGroup starts from the origin each time, so the two offsets do not add up.
        LayoutGroup(tabs, group, dc, place);
        group->m_rcGroup = place;
        position += length + gap;
    }
}

// ---- drawing ------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHidePanel::DrawPanel(CDC* dc)
{
    CRect client;
    CWnd::GetClientRect(&client);
    CUTKTabPaintManager* tabs = GetPaintManager();
    // Without a painter the strip is filled with the system's button face colour and no tabs are
    // drawn.
    if (tabs == nullptr) {
        dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    CUTKTabPaintManager::CColorSet* colors = tabs->GetColorSet();
    const COLORREF first =
        colors != nullptr ? colors->m_clrAutoHideFace.clrLight.GetColor() : ::GetSysColor(COLOR_BTNFACE);
    const COLORREF second =
        colors != nullptr ? colors->m_clrAutoHideFace.clrDark.GetColor() : first;
    // Equal colours need no gradient; this also covers a missing colour set, where both are the
    // button face colour.
    if (first == second) {
        dc->FillSolidRect(&client, first);
    } else {
        // The gradient's rectangle may be far larger than the strip; the client rectangle passed
        // as the clip limits what is painted.
        CRect gradient = client;
        if (m_nDirection == 1 && m_pDockingSite != nullptr &&
            m_pDockingSite->GetSafeHwnd() != nullptr) {
            // A right panel continues the gradient that starts at the frame's left edge.
            CPoint origin(0, 0);
            ::MapWindowPoints(m_pDockingSite->GetSafeHwnd(), m_hWnd, &origin, 1);
            gradient.left = origin.x;
        }
        // Spans at least half the full-screen width. On a screen 1920 wide, a left strip of 26
        // shows just the first 26 pixels of a 960 wide gradient.
        gradient.right = gradient.left +
                         std::max(client.Width(), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
        GetDrawHelpers()->GradientFillClipped(dc, &gradient, first, second, TRUE, &client);
    }
    // True only while the strip scrolls: RepositionTabs hides the buttons and empties their
    // rectangles when all groups fit.
    if (!m_arrNavigateButtons.empty() &&
        m_arrNavigateButtons[0]->GetShowMode() != CUTKTabManagerNavigateButton::showNever &&
        !m_arrNavigateButtons[0]->GetRect().IsRectEmpty()) {
        // The arrows are drawn first and their band is then cut out of the clip region, since
        // scrolled groups may reach under them. The band runs from the first button to the end of
        // the strip.
        tabs->DrawTabControl(this, dc, client);
        const CRect button = m_arrNavigateButtons[0]->GetRect();
        CRect band = client;
        if (IsHorizontal()) {
            band.left = button.left;
        } else {
            band.top = button.top;
        }
        dc->ExcludeClipRect(&band);
    }
    CRect clip;
    dc->GetClipBox(&clip);
    for (CAutoHidePanelTabManager* group : m_arrTabManagers) {
        CRect meet;
        // Groups outside the clip box are skipped. An empty clip box counts as no limit, so then
        // all groups are drawn.
        if (meet.IntersectRect(&group->m_rcGroup, &clip) || clip.IsRectEmpty()) {
            tabs->DrawTabControl(group, dc, group->m_rcGroup);
        }
    }
}

void CUTKDockingPaneAutoHidePanel::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint context and therefore destroyed before it, while the target it was
    // made from still exists.
    CUTKBufferDC buffer(paint);
    DrawPanel(&buffer);
}

LRESULT CUTKDockingPaneAutoHidePanel::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    CDC dc;
    // The caller's handle is only borrowed. It must be taken out again before the CDC goes out of
    // scope, because a CDC deletes the handle it still holds.
    dc.m_hDC = dc.m_hAttribDC = reinterpret_cast<HDC>(wParam);
    DrawPanel(&dc);
    dc.m_hDC = dc.m_hAttribDC = nullptr;
    return 1;
}

BOOL CUTKDockingPaneAutoHidePanel::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Reports the background as done, because DrawPanel fills the whole client area itself;
    // erasing before that would flicker.
    return TRUE;
}

// ---- mouse --------------------------------------------------------------------------------------

CUTKDockingPane* CUTKDockingPaneAutoHidePanel::HitTestPane(CPoint point) const
{
    // The first group that has a tab at the point decides. Null means the point is on no tab, for
    // example in a gap or on the bare strip.
    for (CAutoHidePanelTabManager* group : m_arrTabManagers) {
        if (CUTKTabManagerItem* item = group->HitTest(point); item != nullptr) {
            return PaneOfItem(item);
        }
    }
    return nullptr;
}

BOOL CUTKDockingPaneAutoHidePanel::IsNavigateButtonPressed() const
{
    return m_pTrackedNavigateButton != nullptr;
}

void CUTKDockingPaneAutoHidePanel::OnMouseMove(UINT nFlags, CPoint point)
{
    CUTKTabManager::PerformMouseMove(m_hWnd, point);
    // While an arrow is held down the groups are told the mouse is at (-1, -1), outside the strip,
    // so no tab lights up under it.
    const CPoint tracked = IsNavigateButtonPressed() ? CPoint(-1, -1) : point;
    for (CAutoHidePanelTabManager* group : m_arrTabManagers) {
        group->PerformMouseMove(m_hWnd, tracked);
    }
    // Windows ends a tracking request once its message is sent, so it is renewed on each move over
    // a tab. The hover message slides the pane out and the leave message resets the tabs.
    if (HitTestPane(point) != nullptr) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CUTKDockingPaneAutoHidePanel::OnMouseLeave()
{
    // Leaving is handled as a move to a point outside the strip, so the arrows and all groups drop
    // their highlight along the usual path.
    OnMouseMove(0, CPoint(-1, -1));
}

void CUTKDockingPaneAutoHidePanel::OnMouseHover(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (IsNavigateButtonPressed()) {
        return;
    }
    CUTKDockingPane* pane = HitTestPane(point);
    // Hovering opens nothing while another top-level window is active; a click has no such test.
    if (pane == nullptr || !IsTopParentActive(m_hWnd)) {
        return;
    }
    const BOOL already = m_pActiveWnd != nullptr && m_pActiveWnd->GetContainer() != nullptr &&
                         m_pActiveWnd->GetContainer()->GetSelected() == pane;
    // The effective options count here, so the manager's default can switch hovering off for all
    // panes. The tab still opens on a click.
    if (!already && (pane->GetOptions() & PaneOptNoHoverShow) == 0) {
        ShowPaneWindow(pane, FALSE);
    }
}

void CUTKDockingPaneAutoHidePanel::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The arrows come before the tabs, because a scrolled group can have tabs lying beneath them.
    if (CUTKTabManager::HitTestNavigateButton(point, FALSE) != nullptr) {
        CUTKTabManager::PerformClick(m_hWnd, point, TRUE);
        return;
    }
    CUTKDockingPane* pane = HitTestPane(point);
    if (pane == nullptr) {
        return;
    }
    // The pane is already out, so the click only moves the focus into it instead of opening it
    // again.
    if (m_pActiveWnd != nullptr && m_pActiveWnd->GetContainer() != nullptr &&
        m_pActiveWnd->GetContainer()->GetSelected() == pane) {
        pane->SetFocus();
        return;
    }
    ShowPaneWindow(pane, TRUE);
}

void CUTKDockingPaneAutoHidePanel::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // Sent on the press and only when a tab was hit. The menu notification follows on release and
    // is sent for the bare strip as well.
    if (CUTKDockingPane* pane = HitTestPane(point); pane != nullptr && Manager() != nullptr) {
        Manager()->NotifyOwner(DOCKINGPANE_CONTEXTMENU, reinterpret_cast<LPARAM>(pane));
    }
}

void CUTKDockingPaneAutoHidePanel::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CUTKDockingPaneManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // The record lives on the stack, so the owner may use it only during the notification. Its
    // pane is null when the click hit no tab.
    DOCKINGPANE_MENU_RECORD record = {};
    record.pane = HitTestPane(point);
    record.container = this;
    CPoint screen = point;
    // The point arrives in client coordinates and goes out in screen coordinates; the hit test
    // above still needs the client form.
    ClientToScreen(&screen);
    record.point = screen;
    record.excludeRect = CRect(0, 0, 0, 0);
    manager->NotifyOwner(DOCKINGPANE_MENU, reinterpret_cast<LPARAM>(&record));
}

// ---- sliding out and in -------------------------------------------------------------------------

BOOL CUTKDockingPaneAutoHidePanel::ShowPaneWindow(CUTKDockingPane* pane, BOOL activate)
{
    CUTKDockingPaneManager* manager = Manager();
    if (pane == nullptr || manager == nullptr) {
        return FALSE;
    }
    // The pane is already showing, so no new window is made; it is only activated if that was
    // asked for.
    if (m_pActiveWnd != nullptr && m_pActiveWnd->GetContainer() != nullptr &&
        m_pActiveWnd->GetContainer()->GetSelected() == pane) {
        if (activate) {
            m_pActiveWnd->GetContainer()->SelectPane(pane, TRUE, TRUE);
        }
        if (m_pActiveWnd->IsSlidingIn()) {
            m_pActiveWnd->CheckMouse();
        }
        return TRUE;
    }
    // Panes slid out from any side are asked to close before the owner is asked about this one. If
    // the owner then refuses, they stay closed.
    CloseAllAutoHideWindows();
    if (manager->NotifyAction(actionExpanding, pane, this)) {
        return FALSE;
    }
    // The container is looked up only after the notifications, since the owner may have moved the
    // pane in the meantime. It must still lie directly on this panel.
    CUTKDockingPaneTabbedContainer* container = AsTabbed(pane->GetContainer());
    if (container == nullptr || container->GetContainer() != this) {
        return TRUE;
    }
    // Selected without activation before the window exists, so that the window opens on the right
    // pane. The activating selection below waits until the window has been made.
    container->SelectPane(pane, FALSE, TRUE);
    auto window = UTKAdoptRef(new CUTKDockingPaneAutoHideWnd(this, container));
    if (window->GetSafeHwnd() == nullptr) {
        // No window was made: the creation reference goes, and the object with it.
        return TRUE;
    }
    if (activate) {
        container->SelectPane(pane, TRUE, TRUE);
    }
    Invalidate(FALSE);
    // Runs before the new window is stored in m_pActiveWnd, so a CloseAutoHideWindow reached from
    // this layout does not find it and cannot close it at once.
    manager->RecalcFrameLayout(nullptr, FALSE);
    m_pActiveWnd = window.Detach();  // a made window's reference goes with the window
    return TRUE;
}

// Closes without asking the owner and regardless of m_bCloseActiveWindow. The member is cleared
// first, so anything called back during the close finds no open window.
void CUTKDockingPaneAutoHidePanel::DropOpenWindow()
{
    if (m_pActiveWnd != nullptr) {
        CUTKDockingPaneAutoHideWnd* open = m_pActiveWnd;
        m_pActiveWnd = nullptr;
        open->CloseAndDetach();
    }
}

void CUTKDockingPaneAutoHidePanel::ForgetWindow(CUTKDockingPaneAutoHideWnd* window)
{
    // The comparison keeps a window that finishes late, as after a delayed close, from wiping out
    // the pointer to a newer one.
    if (m_pActiveWnd == window) {
        m_pActiveWnd = nullptr;
    }
}

void CUTKDockingPaneAutoHidePanel::CloseAutoHideWindow(BOOL delayed)
{
    // The flag is static and so holds for the panels of all sides: while it is FALSE, this method
    // closes nothing anywhere.
    if (!m_bCloseActiveWindow || m_pActiveWnd == nullptr) {
        return;
    }
    CUTKDockingPaneAutoHideWnd* window = m_pActiveWnd;
    CUTKDockingPaneManager* manager = Manager();
    CUTKDockingPaneTabbedContainer* container = window->GetContainer();
    if (container != nullptr && manager != nullptr) {
        CUTKDockingPane* pane = container->GetSelected();
        // A nonzero answer is the owner's refusal, and the window then stays open and tracked.
        // Otherwise the collapsed notification follows at once, before the window has actually
        // gone.
        if (manager->NotifyAction(actionCollapsing, pane, this)) {
            return;
        }
        manager->NotifyAction(actionCollapsed, pane, this);
    }
    // The owner may have closed the window while it was asked.
    if (m_pActiveWnd != window) {
        return;
    }
    // Cleared before either way of closing, so a new pane can slide out while the old window is
    // still waiting for its timer.
    m_pActiveWnd = nullptr;
    if (delayed) {
        // In a delayed close the container is hidden and given back to the docking site right
        // away; only the empty window stays on until the timer fires.
        if (container != nullptr && container->GetSafeHwnd() != nullptr) {
            container->ShowWindow(SW_HIDE);
        }
        if (container != nullptr && manager != nullptr) {
            container->SetDockingSite(manager->GetSite());
        }
        window->SetTimer(CUTKDockingPaneAutoHideWnd::timerClose,
                         CUTKDockingPaneAutoHideWnd::kCloseDelay, nullptr);
        return;
    }
    window->CloseAndDetach();
}

void CUTKDockingPaneAutoHidePanel::CloseAllAutoHideWindows()
{
    if (m_pLayout == nullptr) {
        return;
    }
    // Goes through the panels of all sides, this one included. A side without a panel is null and
    // is skipped.
    for (CUTKDockingPaneBase* panel : m_pLayout->m_wndPanels) {
        if (panel != nullptr) {
            static_cast<CUTKDockingPaneAutoHidePanel*>(panel)->CloseAutoHideWindow(FALSE);
        }
    }
}

// ---- tree ---------------------------------------------------------------------------------------

void CUTKDockingPaneAutoHidePanel::AddContainer(CUTKDockingPaneTabbedContainer* container)
{
    if (container == nullptr) {
        return;
    }
    // The container must be in the list and know its parent before the frame layout runs, because
    // RepositionTabs builds the groups from that list.
    m_lstPanes.AddTail(container);
    container->SetParentContainer(this);
    container->SetDockingSite(m_pDockingSite);
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
        manager->RecalcFrameLayout(this, TRUE);
    }
    container->OnParentChanged(this);
    const HWND own = container->GetSafeHwnd();
    const HWND focus = ::GetFocus();
    // If the focus is in the container or one of its children, it goes to the docking site, so
    // that typing does not land in a pane that has just been tucked away.
    if (own != nullptr && focus != nullptr && (focus == own || ::IsChild(own, focus)) &&
        m_pDockingSite != nullptr && m_pDockingSite->GetSafeHwnd() != nullptr) {
        m_pDockingSite->SetFocus();
    }
    if (m_hWnd != nullptr) {
        Invalidate(FALSE);
    }
}

void CUTKDockingPaneAutoHidePanel::RemovePane(CUTKDockingPaneBase* child)
{
    // A child that does not lie on this panel is left alone, its parent included.
    POSITION found = m_lstPanes.Find(child);
    if (found == nullptr) {
        return;
    }
    // A slid-out window that shows this container is closed before the container leaves. The owner
    // is not asked here, as the removal cannot be refused.
    if (m_pActiveWnd != nullptr && m_pActiveWnd->GetContainer() == child) {
        CUTKDockingPaneAutoHideWnd* window = m_pActiveWnd;
        m_pActiveWnd = nullptr;
        window->CloseAndDetach();
    }
    m_lstPanes.RemoveAt(found);
    if (m_hWnd != nullptr) {
        Invalidate(FALSE);
    }
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
        // The layout runs with the child already off the list. It may itself destroy the window of
        // an emptied panel, so the handle is tested again below.
        manager->RecalcFrameLayout(this, TRUE);
    }
    if (m_lstPanes.IsEmpty() && m_hWnd != nullptr) {
        DestroyWindow();
    }
    // Comes last, so the child still names this panel as its parent while the window closes and
    // the frame is laid out.
    child->SetParentContainer(nullptr);
}

void CUTKDockingPaneAutoHidePanel::RefreshPane(BOOL recalcChildren)
{
    (void)recalcChildren;
    if (m_hWnd == nullptr) {
        return;
    }
    // Rebuilds the tabs within the present client area; the frame is not laid out and the strip
    // keeps its thickness.
    CRect client;
    CWnd::GetClientRect(&client);
    {
        CClientDC dc(this);
        RepositionTabs(&dc, client);
    }
    Invalidate(FALSE);
}

void CUTKDockingPaneAutoHidePanel::OnChildrenChanged(CUTKDockingPaneBase* container)
{
    (void)container;
    // With nothing slid out, new tabs are enough. Otherwise the window is closed or, while closing
    // is switched off, kept and laid out again.
    if (m_pActiveWnd == nullptr) {
        RefreshPane(FALSE);
        return;
    }
    if (m_bCloseActiveWindow) {
        CloseAutoHideWindow(FALSE);
        return;
    }
    if (CUTKDockingPaneManager* manager = Manager(); manager != nullptr) {
        manager->RecalcFrameLayout(this, FALSE);
    }
    // The window is still tracked here because closing is switched off in this branch:
    // CloseAutoHideWindow returns at once when the frame layout reaches it.
    m_pActiveWnd->RecalcLayout(FALSE);
}

void CUTKDockingPaneAutoHidePanel::Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
                                        DWORD ignoredOptions)
{
    if (source == nullptr || source->GetType() != dockingPaneTypeAutoHidePanel) {
        return;
    }
    CUTKDockingPaneBase::Copy(source, map, ignoredOptions);
    auto* from = static_cast<CUTKDockingPaneAutoHidePanel*>(source);
    m_nDirection = from->m_nDirection;
    // The site comes from this panel's own manager, not from the source, which may belong to
    // another one.
    m_pDockingSite = Manager() != nullptr ? Manager()->GetSite() : nullptr;
    for (POSITION pos = from->m_lstPanes.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPaneBase* child = from->m_lstPanes.GetNext(pos);
        // Empty containers are left out unless a clone map is passed; with a map they are cloned
        // too.
        if (child->IsEmpty() && map == nullptr) {
            continue;
        }
        CUTKDockingPaneTabbedContainer* clone =
            AsTabbed(child->Clone(m_pLayout, map, ignoredOptions));
        if (clone != nullptr) {
            AddContainer(clone);
        }
    }
}

BOOL CUTKDockingPaneAutoHidePanel::DoPropExchange(CUTKPropExchange* px)
{
    // The base part is exchanged first in both directions, and its failure ends the exchange.
    if (!CUTKDockingPaneBaseContainer::DoPropExchange(px)) {
        return FALSE;
    }
    if (px->IsStoring()) {
        int direction = m_nDirection;
        int count = static_cast<int>(m_lstPanes.GetCount());
        (void)ExchangeIntProp(px, L"Direction", direction);
        (void)ExchangeIntProp(px, L"Panes", count);
        // Only the index of each container is stored, not its content, with keys counted from 1.
        // Two containers with indexes 4 and 7 give Panes 2, Pane-1 4 and Pane-2 7.
        int n = 1;
        for (POSITION pos = m_lstPanes.GetHeadPosition(); pos != nullptr; ++n) {
            CString key;
            key.Format(L"Pane-%d", n);
            int index = m_lstPanes.GetNext(pos)->m_nIndex;
            (void)ExchangeIntProp(px, key, index);
        }
        return TRUE;
    }
    // Starts outside the valid range, so a value that is never filled in cannot pass for the left
    // side.
    int direction = -1;
    int count = 0;
    // A side outside the four edges would index past the layout's panels.
    if (!ExchangeIntProp(px, L"Direction", direction) || direction < 0 || direction > 3) {
        return FALSE;
    }
    // Limits the count before the loop, so a damaged layout cannot make it run for billions of
    // keys.
    if (!ExchangeIntProp(px, L"Panes", count) || count < 0 || count > kMaxPanes) {
        return FALSE;
    }
    // Each side holds one panel: a second one stored for the same side makes the load fail instead
    // of replacing the first.
    if (m_pLayout == nullptr || (m_pLayout->m_wndPanels[direction] != nullptr &&
                                 m_pLayout->m_wndPanels[direction] != this)) {
        return FALSE;
    }
    m_nDirection = direction;
    m_pDockingSite = Manager() != nullptr ? Manager()->GetSite() : nullptr;
    for (int n = 1; n <= count; ++n) {
        CString key;
        key.Format(L"Pane-%d", n);
        int index = 0;
        (void)ExchangeIntPropDefault(px, key, index, 0);
        // Turns the stored index back into an object. An index listed twice fails the second time,
        // because AddContainer has by then given the container a parent.
        CUTKDockingPaneTabbedContainer* container =
            AsTabbed(CUTKDockingPaneLayout::LookupIndex(px, index));
        // Only a tabbed container without another parent can lie on a panel.
        if (container == nullptr || container->GetContainer() != nullptr) {
            return FALSE;
        }
        AddContainer(container);
    }
    // The layout learns of the panel only after all its containers were accepted, so a failed load
    // leaves this slot as it was.
    m_pLayout->m_wndPanels[direction] = this;
    return TRUE;
}
