// The floating mini frame: creation, the docking-object side (floating an object, updates,
// the content check), the layout pass, activation and opacity. Copies and saved keys are in
// CUTKDockingPaneMiniWndExchange.cpp, closing, focus and menus in
// CUTKDockingPaneMiniWndCommands.cpp, the themed non-client area and the roll-up animation in
// CUTKDockingPaneMiniWndFrame.cpp.
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/MultiMonitorApi.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneCaptionButton.h"
#include "toolkit/dockingpane/CUTKDockingPaneDragContext.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/FloatingFrameGeometry.h"

#include <windows.h>

#include <algorithm>
#include <vector>

// Keeps a popup window in step with a tree of docking containers: the frame holds one splitter
// container, with tabbed containers and their panes below it. Floating an object or changing the
// tree does not redraw at once; it sets m_bDelayInvalidate and posts WM_IDLEUPDATECMDUI, whose
// handler runs RefreshPane for the title, the close state, the size and visibility, and then the
// framework's delayed layout through RecalcLayout. The window and the object have separate lives:
// an emptied frame loses its window but stays in the layout, and CreateContainerWindow can make a
// new window from m_rcWindow. So a null m_hWnd or a null m_pTopContainer is a normal state here.
// Focus moving in or out goes through UpdateActive, which also drives the opacity.
IMPLEMENT_DYNAMIC(CUTKDockingPaneMiniWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CUTKDockingPaneMiniWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCRBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCACTIVATE()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETFOCUS()
    ON_WM_SIZING()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

int CUTKDockingPaneMiniWnd::m_nAnimationDelay = 16;
int CUTKDockingPaneMiniWnd::m_nAnimationDuration = 128;
BOOL CUTKDockingPaneMiniWnd::m_bShowCollapseButton = TRUE;

namespace {

// The name has to be the same in RegisterWndClass and CreateEx, or the frame cannot be created.
constexpr wchar_t kWindowClass[] = L"UTKDockingPaneMiniWnd";

// A null window gives an empty rectangle at 0,0, so callers can take its width and height without
// a check.
CRect ScreenRectOf(HWND window)
{
    CRect rect(0, 0, 0, 0);
    if (window != nullptr) {
        ::GetWindowRect(window, &rect);
    }
    return rect;
}

}  // namespace

CUTKDockingPaneMiniWnd::CUTKDockingPaneMiniWnd(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBase(dockingPaneTypeMiniWnd, layout)
{
    // The step count is worked out from the two animation statics as they stand when the frame is
    // constructed.
    m_nStepsCount = FloatingFrameGeometry::StepCount(m_nAnimationDuration, m_nAnimationDelay);
    m_pCaptionButtons = new CUTKDockingPaneCaptionButtons();
    m_pCaptionButtons->push_back(
        new CUTKDockingPaneCaptionButton(CUTKDockingPaneCaptionButton::idClose, this));
    m_pCaptionButtons->push_back(
        new CUTKDockingPaneCaptionButton(CUTKDockingPaneCaptionButton::idAutoHide, this));
    m_pCaptionButtons->push_back(
        new CUTKDockingPaneCaptionButton(CUTKDockingPaneCaptionButton::idMenu, this));
}

CUTKDockingPaneMiniWnd::~CUTKDockingPaneMiniWnd()
{
    // The top container may already be gone (the layout frees in its own order): it is not
    // touched here.
    m_pTopContainer = nullptr;
    // The window is destroyed while this class's message map is still in force; once a base
    // destructor runs, messages no longer reach the handlers here. Those handlers already see a
    // null top container.
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
}

// Left empty on purpose: the framework's frame window deletes itself here, but this object is
// reference counted and outlives its window, which RefreshPane may destroy and
// CreateContainerWindow make again.
void CUTKDockingPaneMiniWnd::PostNcDestroy()
{
}

void CUTKDockingPaneMiniWnd::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}

// ---- helpers ------------------------------------------------------------------------------------

BOOL CUTKDockingPaneMiniWnd::IsThemedFrame() const
{
    const CUTKDockingPaneManager* manager = Manager();
    return manager != nullptr && manager->m_bThemedFloatingFrames;
}

int CUTKDockingPaneMiniWnd::GetCaptionHeight() const
{
    const CUTKDockingPanePaintManager* paint = GetPaintManager();
    return paint != nullptr ? paint->m_nCaptionFontHeight : 16;
}

// Changes the rectangle in place, fitting it to the work area of the monitor it lies on.
// CreateFrameWindow calls this on its own copy, so m_rcWindow keeps the rectangle that was asked
// for.
void CUTKDockingPaneMiniWnd::KeepRectOnScreen(CRect& rect)
{
    RECT area = {};
    GetMultiMonitorApi()->GetWorkAreaFromRect(&area, rect);
    rect = FloatingFrameGeometry::KeepOnScreen(rect, CRect(area));
}

// Gives the live screen rectangle while there is a window, otherwise the stored one that the next
// window will be created with.
CRect CUTKDockingPaneMiniWnd::GetFrameRect() const
{
    return m_hWnd != nullptr ? ScreenRectOf(m_hWnd) : m_rcWindow;
}

// Walks the tree anew at each call, so the answer follows docking changes; do not keep the
// pointers across an operation that can alter the tree. Empty when there is no top container.
std::vector<CUTKDockingPaneTabbedContainer*> CUTKDockingPaneMiniWnd::GetTabbedContainers() const
{
    std::vector<CUTKDockingPaneTabbedContainer*> result;
    if (m_pTopContainer == nullptr) {
        return result;
    }
    CUTKDockingPaneBaseList list(10);
    // The type filter is what makes the static casts below valid.
    m_pTopContainer->CollectPanes(dockingPaneTypeTabbedContainer, &list);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        result.push_back(static_cast<CUTKDockingPaneTabbedContainer*>(
            static_cast<CUTKDockingPaneBaseContainer*>(list.GetNext(pos))));
    }
    return result;
}

// Null for no container and for two or more. One container with three tabs still counts as single
// and gives its selected tab.
CUTKDockingPane* CUTKDockingPaneMiniWnd::GetSinglePane() const
{
    const std::vector<CUTKDockingPaneTabbedContainer*> containers = GetTabbedContainers();
    return containers.size() == 1 ? containers.front()->GetSelected() : nullptr;
}

// Unlike GetSinglePane, this also answers for a frame with several containers, by taking the
// selected pane of the active one; null when none of them is active.
CUTKDockingPane* CUTKDockingPaneMiniWnd::GetMenuPane() const
{
    const std::vector<CUTKDockingPaneTabbedContainer*> containers = GetTabbedContainers();
    if (containers.size() == 1) {
        return containers.front()->GetSelected();
    }
    for (CUTKDockingPaneTabbedContainer* container : containers) {
        if (container->IsActive()) {
            return container->GetSelected();
        }
    }
    return nullptr;
}

void CUTKDockingPaneMiniWnd::PostUpdate()
{
    // The flag carries the request and the message only wakes the handler. Three calls in a row
    // post three messages, but the first one handled clears the flag, so RefreshPane runs once.
    m_bDelayInvalidate = TRUE;
    PostMessage(WM_IDLEUPDATECMDUI);
}

// ---- creating and floating ----------------------------------------------------------------------

BOOL CUTKDockingPaneMiniWnd::CreateFrameWindow(CRect rect)
{
    KeepRectOnScreen(rect);
    CUTKDockingPaneManager* manager = Manager();
    CWnd* site = manager != nullptr ? manager->GetSite() : nullptr;
    CWnd* parent = site;
    // A popup is owned by a top-level window, so when the site is itself a child window the
    // application's main window is passed as the owner.
    if (site != nullptr && site->m_hWnd != nullptr && (site->GetStyle() & WS_CHILD) != 0) {
        parent = AfxGetMainWnd();
    }
    DWORD exStyle = 0;
    // The frame takes over the site's right-to-left mirroring, since its contents are laid out in
    // this window and not in the site.
    if (site != nullptr && site->m_hWnd != nullptr && (site->GetExStyle() & WS_EX_LAYOUTRTL)) {
        exStyle |= WS_EX_LAYOUTRTL;
    }
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | MFS_BLOCKSYSMENU;
    // With this style the frame's caption follows the activation of its owner. It is also the
    // choice when there is no manager to ask.
    if (manager == nullptr || manager->m_bSyncActiveFloatingFrames) {
        style |= MFS_SYNCACTIVE;
    }
    RegisterWndClass(nullptr, kWindowClass, CS_DBLCLKS);
    if (!CreateEx(exStyle, kWindowClass, L"", style, rect, parent, 0)) {
        return FALSE;
    }
    // A frame that follows its owner's activation starts in the owner's present state: the
    // owner reports only changes, and none comes while it stays active.
    if (const CFrameWnd* owner = GetSyncOwner(); owner != nullptr && owner->m_bFrameActive) {
        m_bActive = TRUE;
        SendMessage(WM_NCACTIVATE, TRUE);
    }
    // Asking with FALSE gives this window its own copy of the system menu, so the deletions do not
    // touch other windows.
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
        ::DeleteMenu(menu, SC_MINIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
        ::DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
        // The replacement item keeps the id SC_CLOSE and so raises the same command under another
        // text. If the string is missing or empty, the system's own item stays.
        CString hide;
        if (GetResourceManager()->LoadString(&hide, kHideString) && !hide.IsEmpty()) {
            ::DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
            ::AppendMenuW(menu, MF_STRING, SC_CLOSE, hide);
        }
    }
    // Matches the fresh menu, whose close item is enabled. RefreshPane compares against this
    // field, so a value left from an earlier window would mislead it.
    m_bCloseEnabled = TRUE;
    // WS_CAPTION includes WS_BORDER, so removing these bits takes away the system caption as well
    // as the sizing border. SWP_FRAMECHANGED makes Windows work out the non-client area again.
    if (IsThemedFrame()) {
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    }
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    // The layered style belongs to the window and not to the object, so each new window needs it
    // applied afresh.
    UpdateOpacity();
    return TRUE;
}

// Builds the chain frame, splitter container, tabbed container, pane. A bare pane is first wrapped
// in a new tabbed container, while a container goes straight under the new splitter container that
// becomes the top. Nothing is shown here: the window is created hidden, and the posted update
// shows it.
void CUTKDockingPaneMiniWnd::FloatContainer(CUTKDockingPaneBase* object, CRect rect)
{
    CUTKDockingPaneManager* manager = Manager();
    if (object == nullptr || manager == nullptr) {
        return;
    }
    // Stored before the window is made, because GetFrameRect and CreateContainerWindow fall back
    // on it when there is no window.
    m_rcWindow = rect;
    if (m_hWnd == nullptr && !CreateFrameWindow(rect)) {
        return;
    }
    if (object->GetType() == dockingPaneTypePane) {
        CUTKDockingPaneBase* created =
            manager->CreatePaneObject(dockingPaneTypeTabbedContainer, m_pLayout);
        // The factory is virtual and may answer null, so the result's type is checked before the
        // cast.
        if (created == nullptr || created->GetType() != dockingPaneTypeTabbedContainer) {
            return;
        }
        auto* tabbed = static_cast<CUTKDockingPaneTabbedContainer*>(
            static_cast<CUTKDockingPaneBaseContainer*>(created));
        tabbed->Init(static_cast<CUTKDockingPane*>(object), this);
        object = tabbed;
    }
    CUTKDockingPaneBase* created =
        manager->CreatePaneObject(dockingPaneTypeSplitterContainer, m_pLayout);
    if (created == nullptr || created->GetType() != dockingPaneTypeSplitterContainer) {
        return;
    }
    m_pTopContainer = static_cast<CUTKDockingPaneSplitterContainer*>(
        static_cast<CUTKDockingPaneBaseContainer*>(created));
    m_pTopContainer->Init(object, TRUE, this);
    m_pTopContainer->SetParentContainer(this);
    PostUpdate();
    // Only marks the layout as due; the message PostUpdate has just posted serves both the refresh
    // and this layout.
    DelayRecalcLayout(TRUE);
    UpdateActive();
}

// Gives a frame without a window one at its stored rectangle, then tells the tree that its parent
// changed so that it can move into the new window. Frames of a user layout stay without a window.
void CUTKDockingPaneMiniWnd::CreateContainerWindow()
{
    if (m_hWnd == nullptr && m_pLayout != nullptr && !m_pLayout->IsUserLayout()) {
        CreateFrameWindow(m_rcWindow);
        if (m_pTopContainer != nullptr) {
            m_pTopContainer->OnParentChanged(this);
        }
    }
}

// ---- the docking object -------------------------------------------------------------------------

CWnd* CUTKDockingPaneMiniWnd::GetDockingSite() const
{
    // Everything inside lives in this window.
    return const_cast<CUTKDockingPaneMiniWnd*>(this);
}

HWND CUTKDockingPaneMiniWnd::GetPaneHwnd() const
{
    return m_hWnd;
}

void CUTKDockingPaneMiniWnd::RedrawPane()
{
    if (m_hWnd == nullptr) {
        return;
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    // InvalidateRect covers the client area only, so a themed frame has to be told separately to
    // repaint its caption and borders.
    if (IsThemedFrame()) {
        SendMessage(WM_NCPAINT);
    }
}

// Asked for mini frames it adds itself and does not go down; any other type is left to the tree,
// and an empty frame adds nothing.
void CUTKDockingPaneMiniWnd::CollectPanes(DockingPaneType type, CUTKDockingPaneBaseList* list)
{
    if (type == dockingPaneTypeMiniWnd) {
        list->AddTail(this);
    } else if (m_pTopContainer != nullptr) {
        m_pTopContainer->CollectPanes(type, list);
    }
}

// Brings the window in line with the tree: captions, title, close state, size limits and
// visibility, in that order. It normally runs from the idle message, when the operation that
// changed the tree has finished.
void CUTKDockingPaneMiniWnd::RefreshPane(BOOL recalcChildren)
{
    (void)recalcChildren;
    // Cleared before the work, so that a PostUpdate made during the refresh sets it again and is
    // served by its own message.
    m_bDelayInvalidate = FALSE;
    // Setting the text, resizing and showing all send messages synchronously, and those can lead
    // back here; the flag stops the nested call.
    if (m_hWnd == nullptr || m_bRefreshing) {
        return;
    }
    if (m_pTopContainer == nullptr || m_pTopContainer->IsEmpty()) {
        // Nothing left to show: the window goes, the object stays with the layout (a closed
        // pane may still come back to a container of this frame, which makes a new window).
        DestroyWindow();
        return;
    }
    m_bRefreshing = TRUE;
    const std::vector<CUTKDockingPaneTabbedContainer*> containers = GetTabbedContainers();
    // One container draws no caption of its own: the frame's caption stands for it.
    for (CUTKDockingPaneTabbedContainer* container : containers) {
        // With two containers each draws its own caption, and the frame shows the manager's common
        // title instead of a pane's.
        container->SetCaptionPermission(containers.size() != 1);
    }
    const CUTKDockingPaneManager* manager = Manager();
    CString title;
    if (containers.size() == 1) {
        title = containers.front()->GetTitle();
    } else if (manager != nullptr) {
        title = manager->m_strFloatingFrameCaption;
    }
    // The present text is read back so that an unchanged title is not set again, which would
    // repaint the caption at every refresh.
    CString current;
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length > 0) {
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        ::GetWindowTextW(m_hWnd, text.data(), length + 1);
        current = text.data();
    }
    if (current != title) {
        ::SetWindowTextW(m_hWnd, title);
    }
    if (!containers.empty()) {
        CUTKDockingPaneBaseList panes(10);
        m_pTopContainer->CollectPanes(dockingPaneTypePane, &panes);
        // One closable pane is enough: with three panes of which two have PaneOptNoClose, the
        // frame can still be closed. It is greyed only when all of them refuse.
        BOOL closable = FALSE;
        for (POSITION pos = panes.GetHeadPosition(); pos != nullptr;) {
            auto* pane = static_cast<CUTKDockingPane*>(panes.GetNext(pos));
            if ((pane->GetOptions() & PaneOptNoClose) == 0) {
                closable = TRUE;
            }
        }
        // The disabled state is applied again at each refresh, the enabled state only when it
        // changes.
        if (!closable || closable != m_bCloseEnabled) {
            if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
                const UINT state = closable ? MF_ENABLED : (MF_GRAYED | MF_DISABLED);
                ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | state);
            }
            m_bCloseEnabled = closable;
        }
        if ((GetStyle() & WS_CHILD) == 0) {
            MINMAXINFO info = {};
            GetMinMaxInfo(&info);
            const CRect rect = ScreenRectOf(m_hWnd);
            const CSize clamped = FloatingFrameGeometry::ClampToTrackLimits(
                rect.Size(), CSize(info.ptMinTrackSize), CSize(info.ptMaxTrackSize));
            // The limits describe the full tree, so a rolled-up frame is left at its reduced size.
            if (clamped != rect.Size() && !m_bCollapsed) {
                ::SetWindowPos(m_hWnd, nullptr, 0, 0, clamped.cx, clamped.cy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        // This is where a new frame first appears, and where one hidden by RemovePane or
        // RecalcLayout comes back. It is shown without activation so that the focus stays where
        // the user is working.
        if (!::IsWindowVisible(m_hWnd)) {
            ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        }
    }
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    SendMessage(WM_NCPAINT);
    m_bRefreshing = FALSE;
    UpdateActive();
}

LRESULT CUTKDockingPaneMiniWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    // The refresh goes before the base call, which runs the delayed layout: the containers then
    // already know whether they draw a caption when they are measured.
    if (m_bDelayInvalidate) {
        RefreshPane(FALSE);
    }
    return CMiniFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

void CUTKDockingPaneMiniWnd::OnChildrenChanged(CUTKDockingPaneBase* container)
{
    (void)container;
    if (m_hWnd == nullptr) {
        return;
    }
    // An operation in progress may empty the tree for a moment (a splitter replacing a child
    // is linked before it gets the child): the update decides once it has finished.
    PostUpdate();
}

// Accepts only the top container; any other child is ignored. The window is hidden and not
// destroyed, so the frame can be given new content.
void CUTKDockingPaneMiniWnd::RemovePane(CUTKDockingPaneBase* child)
{
    if (child == nullptr || child != m_pTopContainer) {
        return;
    }
    m_pTopContainer->SetParentContainer(nullptr);
    m_pTopContainer = nullptr;
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
    }
    // Rolled out again, so that the frame is not left collapsed for whatever it holds next.
    if (m_bCollapsed) {
        ToggleCollapse();
    }
}

// The tree reports limits for the client area, while Windows expects them for the whole window, so
// the non-client size is added. For a window of 300x200 with a client area of 284x161 the extra is
// 16 and 39, and a minimum of 100x50 becomes 116x89. Without a window the tree's own limits are
// returned.
void CUTKDockingPaneMiniWnd::GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const
{
    CUTKDockingPaneBase::GetMinMaxInfo(minMaxInfo);
    if (m_pTopContainer == nullptr) {
        return;
    }
    m_pTopContainer->GetMinMaxInfo(minMaxInfo);
    if (m_hWnd == nullptr) {
        return;
    }
    CRect window = ScreenRectOf(m_hWnd);
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int extraX = window.Width() - client.Width();
    const int extraY = window.Height() - client.Height();
    minMaxInfo->ptMinTrackSize.x += extraX;
    minMaxInfo->ptMinTrackSize.y += extraY;
    minMaxInfo->ptMaxTrackSize.x += extraX;
    minMaxInfo->ptMaxTrackSize.y += extraY;
}

// The close button follows m_bCloseEnabled as RefreshPane last set it. The menu button needs a
// single container, since otherwise there is no one pane whose options could decide.
BOOL CUTKDockingPaneMiniWnd::IsCaptionButtonVisible(
    const CUTKDockingPaneCaptionButton* button) const
{
    switch (button->GetID()) {
    case CUTKDockingPaneCaptionButton::idClose:
        return m_bCloseEnabled;
    case CUTKDockingPaneCaptionButton::idAutoHide:
        return m_bShowCollapseButton;
    case CUTKDockingPaneCaptionButton::idMenu: {
        const CUTKDockingPane* pane = GetSinglePane();
        return pane != nullptr && (pane->GetOptions() & PaneOptMenuButton) != 0;
    }
    default:
        return TRUE;
    }
}

CRect CUTKDockingPaneMiniWnd::GetOwnerClientRect() const
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr) {
        ::GetClientRect(m_hWnd, &client);
    }
    return client;
}

// Reads the window's text, which is the title RefreshPane last set, so it can lag behind the tree
// until the posted update has run. Empty without a window.
CString CUTKDockingPaneMiniWnd::GetTitle() const
{
    CString title;
    if (m_hWnd != nullptr) {
        const int length = ::GetWindowTextLengthW(m_hWnd);
        std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
        ::GetWindowTextW(m_hWnd, text.data(), length + 1);
        title = text.data();
    }
    return title;
}

// Answers FALSE and leaves the output untouched when the frame does not have exactly one container
// with a selected pane.
BOOL CUTKDockingPaneMiniWnd::GetCaptionPaneEnabled(int* bits) const
{
    const CUTKDockingPane* pane = GetSinglePane();
    if (pane == nullptr || bits == nullptr) {
        return FALSE;
    }
    *bits = static_cast<int>(pane->GetEnabled());
    return TRUE;
}

// ---- the layout pass ----------------------------------------------------------------------------

void CUTKDockingPaneMiniWnd::RecalcLayout(BOOL bNotify)
{
    (void)bNotify;
    // Moving the children can ask for a layout of this frame again; the flag keeps that from
    // recursing.
    if (m_bInRecalcLayout || m_pTopContainer == nullptr || m_hWnd == nullptr) {
        return;
    }
    m_bInRecalcLayout = TRUE;
    // This pass meets any delayed request, so the idle handler need not repeat it.
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    // An empty frame is only hidden here; destroying its window is left to RefreshPane.
    if (m_pTopContainer->IsEmpty()) {
        if (::IsWindowVisible(m_hWnd)) {
            ShowWindow(SW_HIDE);
        }
        if (m_bCollapsed) {
            ToggleCollapse();
        }
    } else {
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        // The containers queue their moves in one deferred batch, so the children change place
        // together instead of one by one. The 8 is just a starting size that Windows enlarges as
        // needed.
        AFX_SIZEPARENTPARAMS params = {};
        params.hDWP = ::BeginDeferWindowPos(8);
        params.rect = client;
        m_pTopContainer->OnSizeParent(this, client, &params);
        // Tested again after the pass, because deferring a move can replace the handle, or make it
        // null on failure.
        if (params.hDWP != nullptr) {
            ::EndDeferWindowPos(params.hDWP);
        }
        // The top container stands for the whole frame: its rectangle is the window's, in
        // client coordinates, so a drag of it previews the frame.
        CRect window = ScreenRectOf(m_hWnd);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
        m_pTopContainer->m_rcWindow = window;
        if (CUTKDockingPaneManager* manager = Manager()) {
            manager->UpdatePaneHolders();
        }
    }
    m_bInRecalcLayout = FALSE;
}

// ---- activation and opacity ---------------------------------------------------------------------

void CUTKDockingPaneMiniWnd::UpdateActive()
{
    if (m_hWnd == nullptr) {
        return;
    }
    const HWND focus = ::GetFocus();
    auto inside = [this](HWND window) {
        return window != nullptr && (window == m_hWnd || ::IsChild(m_hWnd, window));
    };
    // A popup with the focus counts as inside when its direct owner is this frame or a child of
    // it, so opening one from a pane does not make the frame look inactive.
    const BOOL active = inside(focus) || (focus != nullptr && inside(::GetWindow(focus, GW_OWNER)));
    // Repainting and changing the opacity only on a real change avoids flicker, as this runs after
    // each refresh and focus change.
    if (active != m_bFocusInside) {
        m_bFocusInside = active;
        if (IsThemedFrame()) {
            SendMessage(WM_NCPAINT);
        }
        UpdateOpacity();
    }
}

void CUTKDockingPaneMiniWnd::OnFocusChanged()
{
    UpdateActive();
}

// Does nothing where the manager has no layered-window function. A frame with the focus is opaque,
// and the others take the manager's opacity: 128 of 255 is about half transparent.
void CUTKDockingPaneMiniWnd::UpdateOpacity()
{
    CUTKDockingPaneManager* manager = Manager();
    if (m_hWnd == nullptr || manager == nullptr ||
        manager->m_pfnSetLayeredWindowAttributes == nullptr) {
        return;
    }
    // Fully opaque frames drop the layered style altogether, so they are drawn as ordinary
    // windows.
    if (manager->m_nFloatingFramesOpacity == 255) {
        ModifyStyleEx(WS_EX_LAYERED, 0);
        return;
    }
    // Only the alpha is raised and the style is left alone, so losing the focus later just lowers
    // the alpha again.
    if (m_bFocusInside) {
        manager->m_pfnSetLayeredWindowAttributes(m_hWnd, 0, 255, LWA_ALPHA);
        return;
    }
    // The style has to come first, because Windows refuses the attributes for a window that is not
    // layered.
    ModifyStyleEx(0, WS_EX_LAYERED);
    manager->m_pfnSetLayeredWindowAttributes(m_hWnd, 0, manager->m_nFloatingFramesOpacity,
                                             LWA_ALPHA);
}
