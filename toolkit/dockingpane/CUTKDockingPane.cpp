// The docking pane: its title parts, options, attached window and how the window follows the
// pane through layout passes and containers; its saved keys.
#include "toolkit/dockingpane/CUTKDockingPane.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPaneTabbedContainer.h"

#include <cstring>

// Keeps a pane's title parts, options and size limits, and steers one attached window, which it
// shows, hides and moves but does not destroy. SetParentContainer puts the window under a
// container's window or parks it under the manager; OnSizeParent then places it in each layout
// pass. Recalculating, selecting, hiding and closing go to the manager, which may be null and is
// tested before use. DoPropExchange both saves and loads, with the containers stored as numbers.
IMPLEMENT_DYNAMIC(CUTKDockingPane, CCmdTarget)

namespace {

// The holder a stored number names, when it is a tabbed container.
CUTKDockingPaneTabbedContainer* HolderFromIndex(CUTKPropExchange* px, int index)
{
    CUTKDockingPaneBase* object = CUTKDockingPaneLayout::LookupIndex(px, index);
    // The type test must come before the casts, which check nothing themselves; a number that
    // names another kind of object gives null.
    if (!object || object->GetType() != dockingPaneTypeTabbedContainer) {
        return nullptr;
    }
    return static_cast<CUTKDockingPaneTabbedContainer*>(
        static_cast<CUTKDockingPaneBaseContainer*>(object));
}

int IndexOf(CUTKDockingPaneTabbedContainer* holder)
{
    // 0 means no holder, the same value loading takes as its default.
    return holder ? holder->m_nIndex : 0;
}

BOOL CALLBACK SendInitialUpdate(HWND window, LPARAM)
{
    ::SendMessageW(window, WM_INITIALUPDATE, 0, 0);
    // TRUE keeps the enumeration going. EnumChildWindows also visits the children of children, so
    // nested views get the message too.
    return TRUE;
}

}  // namespace

CUTKDockingPane::CUTKDockingPane(CUTKDockingPaneLayout* layout)
    : CUTKDockingPaneBase(dockingPaneTypePane, layout)
{
    EnableAutomation();
}

CUTKDockingPane::~CUTKDockingPane() = default;

void CUTKDockingPane::SetFocus()
{
    if (!m_hwndChild) {
        return;
    }
    const HWND focus = ::GetFocus();
    // Focus already inside the window stays where it is, so a field being edited in the pane does
    // not lose it.
    if (focus != m_hwndChild && !::IsChild(m_hwndChild, focus)) {
        ::SetFocus(m_hwndChild);
    }
}

CString CUTKDockingPane::GetTitle() const
{
    return m_strTitle;
}

CString CUTKDockingPane::GetTabCaption() const
{
    return m_strTabCaption.IsEmpty() ? m_strTitle : m_strTabCaption;
}

CString CUTKDockingPane::GetTitleToolTip() const
{
    return m_strTitleToolTip;
}

CUTKImageManagerIcon* CUTKDockingPane::GetIcon(int width) const
{
    const CUTKDockingPaneManager* manager = GetDockingPaneManager();
    if (!manager) {
        return nullptr;
    }
    // -1 means the pane has no icon id of its own, and its pane id then picks the icon.
    return manager->GetIcon(m_nIconID == -1 ? m_nID : m_nIconID, width);
}

COLORREF CUTKDockingPane::GetItemColor() const
{
    // Three sources in turn: the pane's own colour unless it is -1, the window's answer unless it
    // is 0, and last the id. A window therefore cannot ask for black, which is 0. The id 10 gives
    // 0x1000002, just above the range of plain RGB values.
    if (m_clrItemTab != static_cast<COLORREF>(-1)) {
        return m_clrItemTab;
    }
    if (m_hwndChild) {
        const LRESULT answer = ::SendMessageW(m_hwndChild, WM_DOCKINGPANE_GETTABCOLOR, 0, 0);
        if (answer != 0) {
            return static_cast<COLORREF>(answer);
        }
    }
    // One of the eight automatic colours; a negative id falls below them, a plain colour.
    return static_cast<COLORREF>(0x1000000 + m_nID % 8);
}

void CUTKDockingPane::Copy(CUTKDockingPane* source)
{
    m_szDocking = source->m_szDocking;
    m_strTitle = source->m_strTitle;
    m_strTabCaption = source->m_strTabCaption;
    m_strTitleToolTip = source->m_strTitleToolTip;
    m_nIconID = source->m_nIconID;
    m_dwOptions = source->m_dwOptions;
    m_dwData = source->m_dwData;
    m_nID = source->m_nID;
    m_dwEnabled = source->m_dwEnabled;
    m_ptMinTrackSize = source->m_ptMinTrackSize;
    m_ptMaxTrackSize = source->m_ptMaxTrackSize;
    // One window cannot stand in two panes, so the copy starts without one and gets its own
    // through Attach.
    m_hwndChild = nullptr;
}

void CUTKDockingPane::Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
                           DWORD ignoredOptions)
{
    (void)map;
    (void)ignoredOptions;
    // Null or an object of another type leaves this pane as it was.
    if (source && source->GetType() == dockingPaneTypePane) {
        Copy(static_cast<CUTKDockingPane*>(source));
    }
}

void CUTKDockingPane::GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const
{
    // Only the two track sizes carry a meaning afterwards; the other fields are zero, not the
    // system's defaults.
    ZeroMemory(minMaxInfo, sizeof(MINMAXINFO));
    minMaxInfo->ptMinTrackSize = m_ptMinTrackSize;
    minMaxInfo->ptMaxTrackSize = m_ptMaxTrackSize;
}

CWnd* CUTKDockingPane::GetDockingSite() const
{
    return m_pParentContainer ? m_pParentContainer->GetDockingSite() : nullptr;
}

BOOL CUTKDockingPane::IsHidden() const
{
    // Hidden is a state of the container, so a pane outside any container counts as not hidden.
    return m_pParentContainer ? m_pParentContainer->IsHidden() : FALSE;
}

void CUTKDockingPane::OnSizeParent(CWnd* parent, CRect rect, LPVOID layoutParams)
{
    // Even a size query records the site; the rectangle and the window change only in a real pass,
    // which includes a call without parameters.
    m_pDockingSite = parent;
    auto* params = static_cast<AFX_SIZEPARENTPARAMS*>(layoutParams);
    if (params && !params->hDWP) {
        return;  // a size query
    }
    m_rcWindow = rect;
    ShowWindow(!rect.IsRectEmpty());

    // An empty rectangle has only hidden the window above; it is not moved, so it keeps its last
    // place and size.
    if (m_hwndChild && m_pParentContainer && !rect.IsRectEmpty()) {
        // The rectangle comes in the site's client coordinates, but a child is placed in those of
        // its parent. With the container's client area at (200, 30) in the site, (200, 50)-(400,
        // 300) becomes (0, 20)-(200, 270).
        const HWND from = parent ? parent->GetSafeHwnd() : nullptr;
        const HWND to = m_pParentContainer->GetPaneHwnd();
        if (from && to && from != to) {
            ::MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), 2);
        }
        // A layout pass runs on every frame resize and idle relayout: a window already in place
        // is not moved again (each move costs its messages and a repaint).
        CRect current;
        ::GetWindowRect(m_hwndChild, &current);
        ::MapWindowPoints(nullptr, ::GetParent(m_hwndChild), reinterpret_cast<POINT*>(&current),
                          2);
        // The comparison is valid only while the window's parent is the container's window, as
        // SetParentContainer and Attach arrange.
        if (current != rect) {
            // Erased when painted, not on the move (see the container's move).
            ::SetWindowPos(m_hwndChild, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE);
        }
        const BOOL enable = (m_dwEnabled & PaneEnabled) ? TRUE : FALSE;
        // IsWindowEnabled answers any non-zero value for enabled, so it is brought to TRUE or
        // FALSE before the comparison.
        if ((::IsWindowEnabled(m_hwndChild) ? TRUE : FALSE) != enable) {
            ::EnableWindow(m_hwndChild, enable);
        }
    }
}

void CUTKDockingPane::SetParentContainer(CUTKDockingPaneBase* container)
{
    // Stored even without a window, because a later Attach takes the parent window from it.
    m_pParentContainer = container;
    if (!m_hwndChild) {
        return;
    }
    if (container) {
        // A container may have no window yet; the pane's window then keeps its present parent.
        if (const HWND holder = container->GetPaneHwnd()) {
            ::SetParent(m_hwndChild, holder);
        }
        return;
    }
    // Closed or moving out: the window waits hidden under the manager.
    ::ShowWindow(m_hwndChild, SW_HIDE);
    // Windows destroys child windows with their parent, so the pane's window must leave the
    // container's window before that one goes.
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager();
        manager && manager->GetSafeHwnd()) {
        ::SetParent(m_hwndChild, manager->GetSafeHwnd());
    }
    m_pDockingSite = nullptr;
}

BOOL CUTKDockingPane::DoPropExchange(CUTKPropExchange* px)
{
    CUTKDockingPaneBase::DoPropExchange(px);

    CString title;
    if (px->IsStoring()) {
        // Both newlines are written even for empty parts: "Output" alone is stored as "Output\n\n"
        // and comes apart below into the same three parts.
        title = m_strTitle + L"\n" + m_strTabCaption + L"\n" + m_strTitleToolTip;
    }
    ExchangeStringProp(px, L"Title", title);
    ExchangeIntPropDefault(px, L"ID", m_nID, 0);
    ExchangeIntPropDefault(px, L"IconID", m_nIconID, -1);
    int options = static_cast<int>(m_dwOptions);
    ExchangeIntPropDefault(px, L"Options", options, 0);
    m_dwOptions = static_cast<DWORD>(options);

    if (px->IsStoring()) {
        // Written for every pane, 0 without a pane-list entry, so that a stream that holds
        // every value in order stays in step.
        UTK_DOCKINGPANE_INFO* info = m_pLayout ? m_pLayout->FindPaneInfo(this) : nullptr;
        int docking = info ? IndexOf(info->pDockingHolder) : 0;
        int floating = info ? IndexOf(info->pFloatingHolder) : 0;
        int last = info ? IndexOf(info->pLastHolder) : 0;
        ExchangeIntPropDefault(px, L"DockingHolder", docking, 0);
        ExchangeIntPropDefault(px, L"FloatingHolder", floating, 0);
        ExchangeIntPropDefault(px, L"LastHolder", last, 0);
    } else {
        int docking = 0;
        int floating = 0;
        int last = 0;
        ExchangeIntPropDefault(px, L"DockingHolder", docking, 0);
        ExchangeIntPropDefault(px, L"FloatingHolder", floating, 0);
        ExchangeIntPropDefault(px, L"LastHolder", last, 0);
        // A pane the layout already lists keeps its entry and holders, and the loaded numbers are
        // dropped; a second entry would list it twice.
        if (m_pLayout && !m_pLayout->FindPaneInfo(this)) {
            UTK_DOCKINGPANE_INFO info;
            info.pPane = this;
            info.pFloatingHolder = HolderFromIndex(px, floating);
            info.pDockingHolder = HolderFromIndex(px, docking);
            info.pLastHolder = HolderFromIndex(px, last);
            m_pLayout->m_lstPanes.AddTail(info);
        }
    }

    int minX = m_ptMinTrackSize.x;
    int minY = m_ptMinTrackSize.y;
    int maxX = m_ptMaxTrackSize.x;
    int maxY = m_ptMaxTrackSize.y;
    ExchangeIntPropDefault(px, L"MinTrackX", minX, 0);
    ExchangeIntPropDefault(px, L"MinTrackY", minY, 0);
    ExchangeIntPropDefault(px, L"MaxTrackX", maxX, 32000);
    ExchangeIntPropDefault(px, L"MaxTrackY", maxY, 32000);
    m_ptMinTrackSize = CPoint(minX, minY);
    m_ptMaxTrackSize = CPoint(maxX, maxY);

    // The test applies in both directions: with schema 9 or lower the three values are neither
    // written nor read, and the members stay as they are.
    if (px->m_nSchema > 9) {
        int color = static_cast<int>(m_clrItemTab);
        int help = static_cast<int>(m_nHelpId);
        int tag = static_cast<int>(m_dwData);
        ExchangeIntPropDefault(px, L"TabColor", color, -1);
        ExchangeIntPropDefault(px, L"HelpId", help, 0);
        ExchangeIntPropDefault(px, L"Tag", tag, 0);
        m_clrItemTab = static_cast<COLORREF>(color);
        m_nHelpId = static_cast<DWORD>(help);
        m_dwData = static_cast<DWORD>(tag);
    }

    if (px->IsLoading()) {
        // Title, tab caption and tooltip; missing parts are empty.
        const int first = title.Find(L'\n');
        // A text without a newline clears the caption and tooltip here, whereas SetTitle leaves
        // them alone.
        if (first < 0) {
            m_strTitle = title;
            m_strTabCaption.Empty();
            m_strTitleToolTip.Empty();
        } else {
            m_strTitle = title.Left(first);
            const CString rest = title.Mid(first + 1);
            const int second = rest.Find(L'\n');
            m_strTabCaption = second < 0 ? rest : rest.Left(second);
            m_strTitleToolTip = second < 0 ? CString() : rest.Mid(second + 1);
        }
    }
    // A pane loaded without an id has 0, so the caller gets FALSE for it.
    return m_nID > 0;
}

// The pane may be gone on return, so a caller without a reference of its own must not use the
// pointer again.
void CUTKDockingPane::DeletePane()
{
    InternalRelease();  // the owner's reference: deleting a pane is its release
}

void CUTKDockingPane::SetTitle(LPCWSTR title)
{
    const CString text = title ? title : L"";
    if (text == m_strTitle) {
        return;
    }
    // "Output\nOut\nBuild output" sets the title "Output" and the tab caption "Out"; the third
    // part is dropped and the tooltip stays. Without a newline only the title changes.
    const int first = text.Find(L'\n');
    if (first < 0) {
        m_strTitle = text;
    } else {
        m_strTitle = text.Left(first);
        const CString rest = text.Mid(first + 1);
        const int second = rest.Find(L'\n');
        m_strTabCaption = second < 0 ? rest : rest.Left(second);
    }
    RefreshPane(FALSE);
}

void CUTKDockingPane::SetID(int id)
{
    m_nID = id;
    CString text;
    // Only a positive id is looked up, as the cast would turn -1 into a huge resource number.
    // Without a string for the id the title stays.
    if (id > 0 && GetResourceManager()->LoadString(&text, static_cast<UINT>(id)) &&
        !text.IsEmpty()) {
        SetTitle(text);
    }
}

void CUTKDockingPane::SetTabCaption(LPCWSTR caption)
{
    m_strTabCaption = caption ? caption : L"";
    RefreshPane(FALSE);
}

DWORD CUTKDockingPane::GetOptions() const
{
    const CUTKDockingPaneManager* manager = GetDockingPaneManager();
    // The manager's defaults can only add bits: an option they set stays on even when the pane's
    // own bit is clear. The saved state holds the pane's own bits alone.
    return m_dwOptions | (manager ? manager->m_dwDefaultPaneOptions : 0);
}

void CUTKDockingPane::Attach(HWND window)
{
    if (!window) {
        return;
    }
    // Set before the recalculation, so that the layout pass can already reach the new window. The
    // container's window is asked for after the pass, which may have changed it.
    m_hwndChild = window;
    CUTKDockingPaneManager* manager = GetDockingPaneManager();
    if (manager) {
        manager->RecalcAllLayouts();
    }
    if (m_pParentContainer) {
        // Already there when a new layout gives it the container window it was hidden in.
        if (const HWND holder = m_pParentContainer->GetPaneHwnd();
            holder != nullptr && ::GetParent(m_hwndChild) != holder) {
            ::SetParent(m_hwndChild, holder);
        }
    }
    // A window attached after the initial update has gone round would miss it, so it gets the
    // message here, first itself and then its descendants.
    if (manager && manager->m_bInitialUpdateCalled && manager->m_bSendInitialUpdate) {
        ::SendMessageW(m_hwndChild, WM_INITIALUPDATE, 0, 0);
        ::EnumChildWindows(m_hwndChild, SendInitialUpdate, 0);
    }
}

void CUTKDockingPane::Attach(CWnd* window)
{
    Attach(window ? window->GetSafeHwnd() : nullptr);
}

void CUTKDockingPane::Detach()
{
    // The window leaves first, so the recalculation runs without it. DetachWindow alone leaves the
    // layouts as they are.
    DetachWindow();
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->RecalcAllLayouts();
    }
}

void CUTKDockingPane::DetachWindow()
{
    if (m_hwndChild) {
        CUTKDockingPaneManager* manager = GetDockingPaneManager();
        ::ShowWindow(m_hwndChild, SW_HIDE);
        CWnd* site = manager ? manager->GetSite() : nullptr;
        // Under the site the window no longer depends on the container's window; without a site it
        // keeps its present parent.
        if (site && site->GetSafeHwnd()) {
            ::SetParent(m_hwndChild, site->GetSafeHwnd());
        }
        m_hwndChild = nullptr;
    }
}

// Lets go of the window without changing its parent, unlike DetachWindow, and runs no layout. The
// caller gets the handle and must look after it from then on; null means none was attached.
HWND CUTKDockingPane::HideWindow()
{
    const HWND window = m_hwndChild;
    if (window != nullptr) {
        ::ShowWindow(window, SW_HIDE);
        m_hwndChild = nullptr;
    }
    return window;
}

void CUTKDockingPane::SetPaneRect(CRect rect)
{
    m_rcWindow = rect;
    // The docking size follows the rectangle only here; OnSizeParent sets m_rcWindow alone, so a
    // layout pass does not alter it.
    m_szDocking = CSize(rect.Width(), rect.Height());
}

BOOL CUTKDockingPane::IsSelected() const
{
    // Only a tabbed container has a selected pane, so in any other container, or none, the answer
    // is FALSE.
    if (!m_pParentContainer || m_pParentContainer->GetType() != dockingPaneTypeTabbedContainer) {
        return FALSE;
    }
    const auto* holder = static_cast<const CUTKDockingPaneTabbedContainer*>(
        static_cast<const CUTKDockingPaneBaseContainer*>(m_pParentContainer));
    return holder->GetSelected() == this;
}

BOOL CUTKDockingPane::IsFloating() const
{
    if (!m_pParentContainer || IsHidden() || !m_pParentContainer->GetPaneHwnd()) {
        return FALSE;
    }
    // Floating frames are known by their class name: their class lives beside the
    // floating code, which this file does not depend on.
    CWnd* site = GetDockingSite();
    // The base classes are walked too, so a class derived from the floating frame also counts. The
    // name is compared as text: renaming that class without this string would make floating panes
    // answer FALSE.
    for (const CRuntimeClass* cls = site ? site->GetRuntimeClass() : nullptr; cls;
         cls = cls->m_pBaseClass) {
        if (std::strcmp(cls->m_lpszClassName, "CUTKDockingPaneMiniWnd") == 0) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CUTKDockingPane::HasFocus() const
{
    if (!m_hwndChild) {
        return FALSE;
    }
    // GetFocus sees only the calling thread's input queue, so focus in another program gives
    // FALSE.
    const HWND focus = ::GetFocus();
    return focus && (focus == m_hwndChild || ::IsChild(m_hwndChild, focus));
}

void CUTKDockingPane::Select()
{
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->ShowPane(this, TRUE);
    }
}

void CUTKDockingPane::Close()
{
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->ClosePane(this);
    }
}

void CUTKDockingPane::Hide()
{
    if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
        manager->HidePane(this);
    }
}

void CUTKDockingPane::ShowWindow(BOOL show)
{
    // The owner hears of it before the window is touched: if it answers by attaching a window, the
    // test below already sees that window. The notice goes out on every call that shows, even when
    // the window is visible already or none is attached.
    if (show) {
        if (CUTKDockingPaneManager* manager = GetDockingPaneManager()) {
            manager->NotifyOwner(DOCKINGPANE_SHOWWINDOW, reinterpret_cast<LPARAM>(this));
        }
    }
    // Only a change of the window's own flag: the layout pass shows every pane on every pass.
    if (m_hwndChild &&
        ((::GetWindowLongW(m_hwndChild, GWL_STYLE) & WS_VISIBLE) != 0) != (show != FALSE)) {
        ::ShowWindow(m_hwndChild, show ? SW_SHOW : SW_HIDE);
    }
}
