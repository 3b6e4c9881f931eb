// The docking pane manager: installation in the site frame, the object factory, themes,
// notifications to the owner, activation, the frame layout pass and the pane holders.
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"

#include "platform/framework/frame/CFrameWnd.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneAutoHidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneClientContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneKeyboardHook.h"
#include "toolkit/dockingpane/CUTKDockingPaneMiniWnd.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneSidePanel.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneSplitterWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"
#include "toolkit/dockingpane/CUTKDockingPaneWindowSelect.h"

#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

IMPLEMENT_DYNAMIC(CUTKDockingPaneManager, CWnd)

namespace {

// Posted to the manager for a frame whose delayed layout it asked for (the frame in wParam).
constexpr UINT kFrameUpdateMessage = WM_USER + 1;

}  // namespace

BEGIN_MESSAGE_MAP(CUTKDockingPaneManager, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(kFrameUpdateMessage, OnFrameUpdate)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_THEMECHANGED()
    ON_WM_SETTINGCHANGE()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CUTKDockingPaneManager::CUTKDockingPaneManager()
{
    m_pImageManager.Attach(new CUTKImageManager());
    m_pToolTipContext.Attach(new CUTKToolTipContext());
    if (HMODULE user32 = ::GetModuleHandleW(L"USER32")) {
        m_pfnSetLayeredWindowAttributes = reinterpret_cast<SetLayeredWindowAttributesFn>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
    }
    RegisterWndClass(nullptr, L"UTKDockingPaneSplitter", 0);
    RegisterWndClass(nullptr, L"UTKDockingPaneTabbedContainer", CS_DBLCLKS);
    RegisterWndClass(nullptr, L"UTKDockingPaneManager", 0);
    RegisterWndClass(nullptr, L"UTKDockingPaneAutoHidePanel", 0);
    RegisterWndClass(nullptr, L"UTKDockingPaneMiniWnd", CS_DBLCLKS);
    RegisterWndClass(nullptr, L"UTKDockingPaneSidePanel", CS_DBLCLKS);
    m_pWindowSelectClass = RUNTIME_CLASS(CUTKDockingPaneWindowSelect);
    // A thread already in another apartment answers RPC_E_CHANGED_MODE: then this manager
    // owes no OleUninitialize.
    m_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));
}

CUTKDockingPaneManager::~CUTKDockingPaneManager()
{
    // In this order, and before OLE goes: the layout's objects first, the services they use
    // last.
    m_pLayout.Reset();
    m_pActivePane.Reset();
    m_pPaintManager.Reset();
    m_pToolTipContext.Reset();
    m_pImageManager.Reset();
    if (m_bOleInitialized)
        ::OleUninitialize();
}

// ---- factory and layouts ----

CUTKDockingPaneLayout* CUTKDockingPaneManager::CreateLayout()
{
    return new CUTKDockingPaneLayout(this);
}

CUTKDockingPaneBase* CUTKDockingPaneManager::CreatePaneObject(DockingPaneType type,
                                                              CUTKDockingPaneLayout* layout)
{
    switch (type) {
    case dockingPaneTypePane: return new CUTKDockingPane(layout);
    case dockingPaneTypeTabbedContainer: return new CUTKDockingPaneTabbedContainer(layout);
    case dockingPaneTypeSplitterContainer: return new CUTKDockingPaneSplitterContainer(layout);
    case dockingPaneTypeMiniWnd: return new CUTKDockingPaneMiniWnd(layout);
    case dockingPaneTypeClientContainer: return new CUTKDockingPaneClientContainer(layout);
    case dockingPaneTypeAutoHidePanel: return new CUTKDockingPaneAutoHidePanel(layout);
    case dockingPaneTypeSidePanel: return new CUTKDockingPaneSidePanel(layout);
    default:
        // Floating frames have no class yet.
        return nullptr;
    }
}

BOOL CUTKDockingPaneManager::InstallDockingPanes(CWnd* site, BOOL clipChildren)
{
    if (site == nullptr || site->GetSafeHwnd() == nullptr || m_pSite != nullptr)
        return FALSE;
    if (clipChildren) {
        const DWORD style = site->GetStyle();
        if ((style & (WS_CLIPCHILDREN | WS_CLIPSIBLINGS)) != (WS_CLIPCHILDREN | WS_CLIPSIBLINGS))
            site->ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    }
    if (!CreateEx(0, L"UTKDockingPaneManager", L"", WS_CHILD, CRect(0, 0, 0, 0), site, 0))
        return FALSE;
    m_pSite = site;
    m_pLayout.Attach(CreateLayout());
    m_pLayout->SetUserLayout(FALSE);

    m_strMove.Empty();
    if (HMENU menu = ::GetSystemMenu(site->GetSafeHwnd(), FALSE)) {
        wchar_t text[128] = {};
        if (::GetMenuStringW(menu, SC_MOVE, text, static_cast<int>(std::size(text)),
                             MF_BYCOMMAND) > 0)
            m_strMove = text;
    }
    if (m_strMove.IsEmpty())
        m_strMove = L"&Move";
    return TRUE;
}

CUTKDockingPanePaintManager* CUTKDockingPaneManager::GetPaintManager() const
{
    if (m_pPaintManager == nullptr) {
        // The theme number stays as set (0 until a site chooses); nothing is laid out yet with
        // a theme that was never made, so there is nothing to lay out again.
        auto* self = const_cast<CUTKDockingPaneManager*>(this);
        self->m_pPaintManager.Attach(CreateDockingPanePaintTheme(m_nTheme));
        self->m_pPaintManager->m_nThemeNumber = m_nTheme;
        self->m_pPaintManager->RefreshMetrics();
    }
    return m_pPaintManager;
}

void CUTKDockingPaneManager::SetTheme(int theme)
{
    m_pPaintManager.Reset();
    m_pPaintManager.Attach(CreateDockingPanePaintTheme(theme));
    m_nTheme = theme;
    m_pPaintManager->m_nThemeNumber = theme;
    m_pPaintManager->RefreshMetrics();
    RecalcAllLayouts();
    // Floating frames draw through the paint manager (or the system) by the themed option.
    if (m_pLayout != nullptr) {
        for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos;) {
            CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
            if (object->GetType() == dockingPaneTypeMiniWnd)
                static_cast<CUTKDockingPaneMiniWnd*>(object)->OnThemeChanged();
        }
    }
}

void CUTKDockingPaneManager::GetLayout(CUTKDockingPaneLayout* layout) const
{
    if (layout != nullptr && m_pLayout != nullptr)
        layout->Copy(m_pLayout);
}

void CUTKDockingPaneManager::SetLayout(CUTKDockingPaneLayout* layout)
{
    if (layout == nullptr || !layout->IsValid() || m_pLayout == nullptr || layout == m_pLayout)
        return;
    // The old windows go and the new ones come with the site's drawing off: one repaint of
    // the whole site at the end instead of one for each window hidden, made, moved or
    // destroyed.
    const HWND site = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    const bool quiet = site != nullptr && ::IsWindowVisible(site);
    if (quiet)
        ::SendMessageW(site, WM_SETREDRAW, FALSE, 0);
    // The windows belong to the application: they survive the old objects. The old objects
    // are not laid out again on their way out; the new ones are, below. Each window is hidden
    // where it is: most go back into the same container window (handed to a new object
    // below), and each move to another parent costs Wine a round of messages.
    std::vector<HWND> waiting;
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos;) {
        if (const HWND window = m_pLayout->m_lstPanes.GetNext(pos).pPane->HideWindow())
            waiting.push_back(window);
    }
    // The active pane is one of the objects about to go.
    m_pActivePane.Reset();
    // The old docked containers' and splitters' windows go to the new objects: destroying a
    // window and making another (a container's drop target revoked and registered again) costs
    // several times more than moving it.
    std::vector<SpareWindow> spares[2];
    for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos && site != nullptr;) {
        CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeSplitterContainer) {
            static_cast<CUTKDockingPaneSplitterContainer*>(object)->GiveUpSplitterWindows(
                site, spares[spareSplitter]);
            continue;
        }
        if (object->GetType() != dockingPaneTypeTabbedContainer)
            continue;
        auto* container = static_cast<CUTKDockingPaneTabbedContainer*>(object);
        const HWND window = container->GetSafeHwnd();
        if (window != nullptr && ::GetParent(window) == site && !container->IsHidden() &&
            (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0) {
            const SpareWindow spare = container->GiveUpWindow();
            if (spare.hwnd != nullptr)
                spares[spareContainer].push_back(spare);
        }
    }
    // A window under a window that goes with its old object waits under the site.
    for (const HWND window : waiting) {
        const HWND parent = ::GetParent(window);
        const bool handedOn =
            std::any_of(spares[spareContainer].begin(), spares[spareContainer].end(),
                        [parent](const SpareWindow& spare) { return spare.hwnd == parent; });
        if (site != nullptr && parent != site && !handedOn)
            ::SetParent(window, site);
    }
    {
        LayoutBatch batch(this);
        m_pSpareWindows[spareContainer] = &spares[spareContainer];
        m_pSpareWindows[spareSplitter] = &spares[spareSplitter];
        m_pWaitingWindows = &waiting;
        m_pLayout->Copy(layout);
        m_pSpareWindows[spareContainer] = m_pSpareWindows[spareSplitter] = nullptr;
        for (const SpareWindow& spare : spares[spareContainer]) {
            KeepWaitingWindows(spare.hwnd);
            CUTKDockingPaneTabbedContainer::DestroySpareWindow(spare);
        }
        for (const SpareWindow& spare : spares[spareSplitter])
            ::DestroyWindow(spare.hwnd);
        m_hwndLastFocus = nullptr;
        RecalcAllLayouts();
    }
    m_pWaitingWindows = nullptr;
    // Laid out now, while nothing is drawn, and after the containers have measured their tabs
    // and captions (the end of the batch): their sizes bound the splitters' shares, so a pass
    // before that is moved again by the next one.
    if (quiet)
        RecalcFrameLayout(nullptr, FALSE);
    // The windows no new pane took back (a pane takes its window when first shown) wait
    // hidden under the site, as detached windows do.
    if (site != nullptr && !waiting.empty()) {
        std::unordered_set<HWND> taken;
        for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos;) {
            if (const HWND window = m_pLayout->m_lstPanes.GetNext(pos).pPane->GetHandle())
                taken.insert(window);
        }
        for (const HWND window : waiting) {
            if (taken.count(window) == 0 && ::IsWindow(window) && ::GetParent(window) != site)
                ::SetParent(window, site);
        }
    }
    if (quiet) {
        ::SendMessageW(site, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(site, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void CUTKDockingPaneManager::KeepWaitingWindows(HWND from)
{
    const HWND site = m_pSite != nullptr ? m_pSite->GetSafeHwnd() : nullptr;
    if (m_pWaitingWindows == nullptr || from == nullptr || site == nullptr)
        return;
    for (const HWND window : *m_pWaitingWindows) {
        if (::GetParent(window) == from)
            ::SetParent(window, site);
    }
}

CUTKDockingPaneManager::SpareWindow CUTKDockingPaneManager::TakeSpareWindow(SpareKind kind,
                                                                         HWND parent)
{
    SpareWindow taken;
    if (m_pSpareWindows[kind] == nullptr)
        return taken;
    std::vector<SpareWindow>& spares = *m_pSpareWindows[kind];
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (::GetParent(it->hwnd) == parent) {
            taken = *it;
            spares.erase(it);
            break;
        }
    }
    return taken;
}

CUTKDockingPaneManager::LayoutBatch::LayoutBatch(CUTKDockingPaneManager* manager)
    : m_pManager(manager)
{
    ++m_pManager->m_nLayoutBatch;
}

CUTKDockingPaneManager::LayoutBatch::~LayoutBatch()
{
    if (--m_pManager->m_nLayoutBatch == 0 && m_pManager->m_bRecalcAllPending) {
        m_pManager->m_bRecalcAllPending = FALSE;
        m_pManager->RecalcAllLayouts();
    }
}

CUTKDockingPane* CUTKDockingPaneManager::FindPane(int id) const
{
    if (m_pLayout == nullptr)
        return nullptr;
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPane* pane = m_pLayout->m_lstPanes.GetNext(pos).pPane;
        if (pane != nullptr && pane->GetID() == id)
            return pane;
    }
    return nullptr;
}

CUTKDockingPaneInfoList& CUTKDockingPaneManager::GetPaneList() const
{
    return m_pLayout->GetPaneList();
}

CUTKDockingPaneBaseList& CUTKDockingPaneManager::GetPaneObjects() const
{
    return m_pLayout->GetPaneObjects();
}

CUTKDockingPaneClientContainer* CUTKDockingPaneManager::GetClientContainer() const
{
    return m_pLayout ? m_pLayout->GetClientContainer() : nullptr;
}

CUTKDockingPaneBase* CUTKDockingPaneManager::GetTopContainer() const
{
    if (m_pLayout == nullptr || m_pLayout->GetTopContainer() == nullptr)
        return nullptr;
    return m_pLayout->GetTopContainer();
}

CUTKImageManagerIcon* CUTKDockingPaneManager::GetIcon(int iconId, int width) const
{
    return m_pImageManager ? m_pImageManager->GetImage(static_cast<UINT>(iconId), width) : nullptr;
}

BOOL CUTKDockingPaneManager::IsLayoutRTL() const
{
    return m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr &&
           (m_pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

int CUTKDockingPaneManager::MapDirectionRTL(int direction) const
{
    if (IsLayoutRTL() && (direction == 0 || direction == 1))
        return 1 - direction;
    return direction;
}

int CUTKDockingPaneManager::GetAutoHideSide(CUTKDockingPaneBase* object) const
{
    return m_pLayout ? m_pLayout->GetAutoHideSide(object) : 2;
}

// ---- notifications and activation ----

LRESULT CUTKDockingPaneManager::NotifyOwner(WPARAM code, LPARAM data)
{
    HWND target = m_hWnd ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
    if (target == nullptr && m_pSite != nullptr)
        target = m_pSite->GetSafeHwnd();
    if (target == nullptr)
        return 0;
    return ::SendMessageW(target, WM_DOCKINGPANE_NOTIFY, code, data);
}

BOOL CUTKDockingPaneManager::NotifyAction(int action, CUTKDockingPane* pane,
                                          CUTKDockingPaneBase* container, void* extra)
{
    DOCKINGPANE_ACTION_RECORD record;
    record.action = action;
    record.cancel = (pane != nullptr && (pane->GetEnabled() & PaneActionsEnabled) == 0) ? 1 : 0;
    record.pane = pane;
    record.container = container;
    record.extra = extra;
    NotifyOwner(DOCKINGPANE_ACTION, reinterpret_cast<LPARAM>(&record));
    return record.cancel;
}

void CUTKDockingPaneManager::SetActivePane(BOOL active, CUTKDockingPane* pane)
{
    if (active) {
        if (pane == m_pActivePane)
            return;
        if (m_pActivePane != nullptr) {
            // Held until its owner has been told.
            const CUTKRef<CUTKDockingPane> old = std::move(m_pActivePane);
            NotifyAction(actionDeactivated, old);
        }
        m_pActivePane = pane;
        if (pane != nullptr) {
            NotifyAction(actionActivated, pane);
        }
        return;
    }
    if (pane != nullptr && pane == m_pActivePane) {
        const CUTKRef<CUTKDockingPane> old = std::move(m_pActivePane);
        NotifyAction(actionDeactivated, pane);
    }
}

// ---- layout passes ----

void CUTKDockingPaneManager::PostFrameUpdate(HWND frame)
{
    // A layout being read or set asks for a delayed layout once per container and splitter:
    // hundreds of messages, each a round trip to Wine's server to post and another to fetch.
    // One is queued per frame at a time; the frame has its update when it comes.
    if (std::find(m_framesToUpdate.begin(), m_framesToUpdate.end(), frame) !=
        m_framesToUpdate.end())
        return;
    if (m_hWnd != nullptr && PostMessage(kFrameUpdateMessage, reinterpret_cast<WPARAM>(frame))) {
        m_framesToUpdate.push_back(frame);
        return;
    }
    ::PostMessageW(frame, WM_IDLEUPDATECMDUI, 0, 0);
}

LRESULT CUTKDockingPaneManager::OnFrameUpdate(WPARAM wParam, LPARAM)
{
    const HWND frame = reinterpret_cast<HWND>(wParam);
    m_framesToUpdate.erase(std::remove(m_framesToUpdate.begin(), m_framesToUpdate.end(), frame),
                           m_framesToUpdate.end());
    if (::IsWindow(frame))
        ::SendMessageW(frame, WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

void CUTKDockingPaneManager::RecalcFrameLayout(CUTKDockingPaneBase* object, BOOL delayed)
{
    CWnd* window = object ? object->GetDockingSite() : m_pSite;
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
        return;
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, window)) {
        if (delayed) {
            frame->m_nIdleFlags |= CFrameWnd::idleLayout;
            PostFrameUpdate(frame->m_hWnd);
        } else {
            frame->RecalcLayout(FALSE);
        }
        return;
    }
    CRect client;
    window->GetClientRect(&client);
    const LPARAM size = MAKELPARAM(client.Width(), client.Height());
    if (!delayed) {
        window->SendMessage(WM_SIZE, SIZE_RESTORED, size);
        return;
    }
    MSG pending;
    if (!::PeekMessageW(&pending, window->GetSafeHwnd(), WM_SIZE, WM_SIZE, PM_NOREMOVE))
        window->PostMessage(WM_SIZE, SIZE_RESTORED, size);
}

void CUTKDockingPaneManager::RecalcAllLayouts()
{
    if (m_hWnd == nullptr || m_pLayout == nullptr)
        return;
    if (m_nLayoutBatch > 0) {
        m_bRecalcAllPending = TRUE;
        return;
    }
    // Each frame and each container once, however many of its panes there are: refreshing a
    // container lays out all of its tabs, so once per pane grows with the square of the panes.
    std::unordered_set<CWnd*> sites;
    std::unordered_set<CUTKDockingPaneBase*> parents;
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos;) {
        CUTKDockingPane* pane = m_pLayout->m_lstPanes.GetNext(pos).pPane;
        if (pane == nullptr)
            continue;
        CWnd* site = pane->GetDockingSite();
        if (sites.insert(site).second) {
            RecalcFrameLayout(pane, TRUE);
            if (auto* frame = DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, site))
                frame->RecalcLayout(TRUE);
        }
        CUTKDockingPaneBase* parent = pane->GetContainer();
        if (parent != nullptr && parents.insert(parent).second)
            parent->RefreshPane(FALSE);
    }
}

void CUTKDockingPaneManager::SyncSplitterSizes()
{
    if (m_pLayout == nullptr)
        return;
    for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
        if (object->GetType() == dockingPaneTypeSplitterContainer)
            static_cast<CUTKDockingPaneSplitterContainer*>(object)->SyncDockingSizes();
    }
}

void CUTKDockingPaneManager::UpdatePaneHolders()
{
    if (m_pLayout == nullptr)
        return;
    for (POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition(); pos;) {
        UTK_DOCKINGPANE_INFO& entry = m_pLayout->m_lstPanes.GetNext(pos);
        CUTKDockingPane* pane = entry.pPane;
        if (pane == nullptr)
            continue;
        CWnd* site = pane->GetDockingSite();
        CUTKDockingPaneBase* parent = pane->GetContainer();
        if (site == nullptr || parent == nullptr ||
            parent->GetType() != dockingPaneTypeTabbedContainer)
            continue;
        CUTKDockingPaneBase* grandParent = parent->GetContainer();
        if (grandParent != nullptr && grandParent->GetType() == dockingPaneTypeAutoHidePanel)
            continue;
        auto* holder = static_cast<CUTKDockingPaneTabbedContainer*>(parent);
        entry.pLastHolder = holder;
        // Only a floating frame makes a floating holder; a side panel's container is docked.
        if (DYNAMIC_DOWNCAST(CUTKDockingPaneMiniWnd, site) != nullptr)
            entry.pFloatingHolder = holder;
        else
            entry.pDockingHolder = holder;
    }
}

// ---- messages ----

LRESULT CUTKDockingPaneManager::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* params = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (params != nullptr && m_pLayout != nullptr && m_pLayout->GetTopContainer() != nullptr) {
        LayoutBatch batch(this);
        m_pLayout->OnSizeParent(m_pSite, CRect(params->rect), params);
        UpdatePaneHolders();
        m_bLayoutCreated = TRUE;
    }
    return 0;
}

void CUTKDockingPaneManager::UpdateFocus()
{
    if (m_pLayout == nullptr)
        return;
    HWND focus = ::GetFocus();
    if (focus == m_hwndLastFocus)
        return;
    m_hwndLastFocus = focus;
    for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos;) {
        CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
        const DockingPaneType type = object->GetType();
        if (type == dockingPaneTypeTabbedContainer || type == dockingPaneTypeMiniWnd ||
            type == dockingPaneTypeSidePanel)
            object->OnFocusChanged();
    }
}

LRESULT CUTKDockingPaneManager::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateFocus();
    KeepFloatingFramesAbove();
    return 0;
}

LRESULT CUTKDockingPaneManager::OnInitialUpdate(WPARAM, LPARAM)
{
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, m_pSite)) {
        if ((frame->m_nIdleFlags & CFrameWnd::idleLayout) != 0)
            frame->RecalcLayout(FALSE);
    }
    UpdateFocus();
    if (m_bSendInitialUpdate && m_pLayout != nullptr) {
        for (POSITION pos = m_pLayout->m_lstObjects.GetHeadPosition(); pos;) {
            CUTKDockingPaneBase* object = m_pLayout->m_lstObjects.GetNext(pos);
            if (object->GetType() != dockingPaneTypeMiniWnd)
                continue;
            auto* frame = static_cast<CUTKDockingPaneMiniWnd*>(object);
            if (frame->GetSafeHwnd() == nullptr)
                continue;
            if ((frame->m_nIdleFlags & CFrameWnd::idleLayout) != 0)
                frame->RecalcLayout(FALSE);
            frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        }
    }
    m_bInitialUpdateCalled = TRUE;
    return 0;
}

void CUTKDockingPaneManager::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
    RecalcAllLayouts();
}

LRESULT CUTKDockingPaneManager::OnThemeChanged()
{
    // The pane strips keep parts of the old visual style: they are drawn afresh.
    const LRESULT result = CWnd::OnThemeChanged();
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
    RecalcAllLayouts();
    return result;
}

void CUTKDockingPaneManager::OnSettingChange(UINT flags, LPCTSTR section)
{
    CWnd::OnSettingChange(flags, section);
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr && m_pSite->IsWindowVisible() &&
        !m_pSite->IsIconic())
        RecalcAllLayouts();
}

void CUTKDockingPaneManager::OnDestroy()
{
    // A manager with options set is in the thread's keyboard hook: it leaves it with its window.
    if (m_nKeyboardNavigation != 0)
        SetKeyboardNavigation(0);
    // The messages queued for the frames go with the window.
    m_framesToUpdate.clear();
    CWnd::OnDestroy();
}

void CUTKDockingPaneManager::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if (command == SC_NEXTWINDOW || command == SC_PREVWINDOW) {
        ActivateNextPane(m_pActivePane, command == SC_NEXTWINDOW);
        return;
    }
    if (command == SC_KEYMENU && lParam == L'-') {
        if (m_pActivePane != nullptr && !m_pActivePane->IsClosed() && !m_pActivePane->IsHidden())
            ShowPaneMenu(m_pActivePane);
        return;
    }
    Default();
}

LRESULT CUTKDockingPaneManager::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<LONG>(lParam) == OBJID_CLIENT)
        return LresultFromObject(IID_IAccessible, wParam, GetAccessible());
    return Default();
}

// ---- accessibility ----

LPUNKNOWN CUTKDockingPaneManager::GetInterfaceHook(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (riid == IID_IAccessible || riid == IID_IDispatch || riid == IID_IUnknown)
        return GetAccessible();
    return CWnd::GetInterfaceHook(iid);
}

HRESULT CUTKDockingPaneManager::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (m_hWnd == nullptr)
        return E_FAIL;
    return AccessibleObjectFromWindow(m_hWnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(ppdispParent));
}

HRESULT CUTKDockingPaneManager::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = m_pLayout ? static_cast<long>(m_pLayout->m_lstPanes.GetCount()) : 0;
    return S_OK;
}

HRESULT CUTKDockingPaneManager::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const long child = GetChildIndex(&varChild);
    if (child <= 0 || m_pLayout == nullptr || child > m_pLayout->m_lstPanes.GetCount())
        return E_INVALIDARG;
    POSITION pos = m_pLayout->m_lstPanes.GetHeadPosition();
    for (long i = 1; i < child; ++i)
        m_pLayout->m_lstPanes.GetNext(pos);
    CUTKDockingPane* pane = m_pLayout->m_lstPanes.GetNext(pos).pPane;
    if (pane == nullptr)
        return E_INVALIDARG;
    IAccessible* accessible = pane->GetAccessible();
    accessible->AddRef();
    *ppdispChild = accessible;
    return S_OK;
}

HRESULT CUTKDockingPaneManager::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (GetChildIndex(&varChild) != 0)
        return E_INVALIDARG;
    *pszName = ::SysAllocString(L"UTKDockingPaneManager");
    return *pszName ? S_OK : E_OUTOFMEMORY;
}

HRESULT CUTKDockingPaneManager::get_accRole(VARIANT, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_PROPERTYPAGE;
    return S_OK;
}

HRESULT CUTKDockingPaneManager::get_accState(VARIANT, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarState);
    pvarState->vt = VT_I4;
    pvarState->lVal = 0;
    return S_OK;
}

HRESULT CUTKDockingPaneManager::accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                            long* pcyHeight, VARIANT)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = 0;
    *pyTop = 0;
    *pcxWidth = 10;
    *pcyHeight = 10;
    return S_OK;
}

HRESULT CUTKDockingPaneManager::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    return S_FALSE;
}
