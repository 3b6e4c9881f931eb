// The window chooser: its modal run, its entries, keys, mouse and drawing.
#include "toolkit/dockingpane/CUTKDockingPaneWindowSelect.h"

#include "platform/framework/frame/CDocTemplate.h"
#include "platform/framework/frame/CDocument.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneKeyboardHook.h"
#include "toolkit/dockingpane/CUTKDockingPaneLayout.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <windows.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CUTKDockingPaneWindowSelect, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CUTKDockingPaneWindowSelect, CMiniFrameWnd)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Resource ids: the two column headings and the hand cursor used when the system has none.
constexpr UINT kPaneHeaderString = 9461;
constexpr UINT kWindowHeaderString = 9462;
constexpr UINT kHandCursor = 9973;
// Indices into the toolkit's colour manager, not system colour numbers; ToolkitColor looks them up
// at each drawing, so a changed scheme shows at the next paint.
constexpr int kBorderColor = 32;
constexpr int kSelectedColor = 31;
constexpr int kTextColor = 18;

COLORREF ToolkitColor(int index)
{
    return GetColorManager()->GetColor(index);
}

// Gives an empty string when the resource is absent. The buffer limits a text to 255 characters
// and its terminator.
CString LoadText(UINT id)
{
    CString text;
    wchar_t buffer[256] = {};
    if (::LoadStringW(AfxGetResourceHandle(), id, buffer, static_cast<int>(std::size(buffer))) > 0)
        text = buffer;
    return text;
}

// The document of a frame window, null when it is no frame or shows none.
CDocument* ActiveDocumentOf(HWND window)
{
    // Looks only in the permanent handle map, so a window without a framework object of its own
    // yields null. The IsFrameWnd test is what makes the cast below valid.
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (wnd == nullptr || !wnd->IsFrameWnd())
        return nullptr;
    return static_cast<CFrameWnd*>(wnd)->GetActiveDocument();
}

}  // namespace

CUTKDockingPaneWindowSelect::CUTKDockingPaneWindowSelect() = default;

// The window goes first: its destruction still runs OnDestroy on this object. The items are freed
// after it.
CUTKDockingPaneWindowSelect::~CUTKDockingPaneWindowSelect()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    ClearItems();
}

// Left empty because the framework's frame windows delete themselves here, while ShowWindowSelect
// still uses its members if the window is destroyed during the run.
void CUTKDockingPaneWindowSelect::PostNcDestroy()
{
    // The keyboard hook deletes the chooser after its run.
}

// The array owns its items, so they are deleted one by one. The selection points into them and has
// to be cleared along with them.
void CUTKDockingPaneWindowSelect::ClearItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CItem* item = m_arrItems[i];
        delete item;
    }
    m_arrItems.RemoveAll();
    m_arrColumns.RemoveAll();
    m_pSelected = nullptr;
}

// ---- texts --------------------------------------------------------------------------------------

CString CUTKDockingPaneWindowSelect::GetItemCaption(CItem* item) const
{
    if (item == nullptr)
        return CString();
    // A pane's title comes first, then the title of the frame's document, and the window text only
    // when there is neither.
    if (item->pPane != nullptr)
        return item->pPane->GetTitle();
    if (CDocument* document = ActiveDocumentOf(item->hWnd))
        return document->GetTitle();
    CString text;
    if (item->hWnd != nullptr && ::IsWindow(item->hWnd)) {
        const int length = ::GetWindowTextLengthW(item->hWnd);
        // One more character than the length for the terminator; a window without text gives a
        // buffer holding just that, and so an empty string.
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
        ::GetWindowTextW(item->hWnd, buffer.data(), length + 1);
        text = buffer.data();
    }
    return text;
}

CString CUTKDockingPaneWindowSelect::GetItemDescription(CItem* item) const
{
    // Only a frame window with a document that has a template yields a text; everything else gives
    // an empty string and leaves the line in the details box blank.
    CDocument* document = item != nullptr ? ActiveDocumentOf(item->hWnd) : nullptr;
    CString text;
    if (document != nullptr && document->GetDocTemplate() != nullptr)
        document->GetDocTemplate()->GetDocString(text, CDocTemplate::regFileTypeName);
    return text;
}

CString CUTKDockingPaneWindowSelect::GetItemPath(CItem* item) const
{
    CDocument* document = item != nullptr ? ActiveDocumentOf(item->hWnd) : nullptr;
    return document != nullptr ? document->GetPathName() : CString();
}

// ---- entries ------------------------------------------------------------------------------------

int CUTKDockingPaneWindowSelect::GetItemHeight() const
{
    // The fallback height while window or font do not exist yet. The real measurement needs both,
    // which is why ShowWindowSelect creates the fonts before it calls BuildItems.
    int height = 16;
    if (m_hWnd != nullptr && m_fntNormal.m_hObject != nullptr) {
        HDC dc = ::GetDC(m_hWnd);
        // The normal font must be selected before measuring, since the height returned is that of
        // the font in the device context.
        HGDIOBJ old = ::SelectObject(dc, m_fntNormal.m_hObject);
        SIZE space = {0, 0};
        ::GetTextExtentPoint32W(dc, L" ", 1, &space);
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        height = space.cy;
    }
    int image = 16;
    if (m_pManager != nullptr && m_pManager->GetPaintManager() != nullptr &&
        m_pManager->GetPaintManager()->GetPaneTabPaintManager() != nullptr)
        image = m_pManager->GetPaintManager()->GetPaneTabPaintManager()->m_szIcon.cy;
    // Leaves 4 pixels around the taller of text and icon: text of 15 and an icon of 16 give
    // max(19, 20) = 20.
    return std::max(height + 4, image + 4);
}

// Collects panes and MDI children, lets WindowSelectLayout place them by count alone, and turns
// its entries back into items through their source index. FALSE means there is nothing to choose
// from or no site to show it over.
BOOL CUTKDockingPaneWindowSelect::BuildItems()
{
    ClearItems();
    if (m_pManager == nullptr || m_pManager->GetLiveLayout() == nullptr || m_hWnd == nullptr)
        return FALSE;
    CWnd* site = m_pManager->GetSite();
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return FALSE;

    std::vector<CUTKDockingPane*> panes;
    // An index into the filtered vector, not into the pane list: if the second of three panes is
    // disabled and the third is active, this becomes 1. It stays -1 when no listed pane is active.
    int activePane = -1;
    CUTKDockingPaneInfoList& list = m_pManager->GetPaneList();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CUTKDockingPane* pane = list.GetNext(pos).pPane;
        if (pane == nullptr || (pane->GetEnabled() & PaneEnabled) == 0)
            continue;
        if (pane == m_pManager->GetActivePane())
            activePane = static_cast<int>(panes.size());
        panes.push_back(pane);
    }

    std::vector<HWND> windows;
    HWND mdiClient = nullptr;
    if (auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, site); mdi != nullptr)
        mdiClient = mdi->m_hWndMDIClient;
    if (mdiClient != nullptr) {
        // The walk starts at the active child and goes down the z-order, so the active child heads
        // the list, provided it is visible and enabled.
        HWND active = reinterpret_cast<HWND>(::SendMessageW(mdiClient, WM_MDIGETACTIVE, 0, 0));
        for (HWND child = active; child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::IsWindowVisible(child) && ::IsWindowEnabled(child))
                windows.push_back(child);
        }
    }

    WindowSelectLayout::Input input;
    input.itemHeight = GetItemHeight();
    input.paneCount = static_cast<int>(panes.size());
    input.activePane = activePane;
    input.hideClient = m_pManager->m_bHideClient != FALSE;
    input.mdi = mdiClient != nullptr;
    input.windowCount = static_cast<int>(windows.size());
    input.startAmongPanes = m_bStartAmongPanes != FALSE;
    // The high bit of the key state means the key is down.
    input.shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    m_layout = WindowSelectLayout::Build(input);
    // The layout may settle on another starting side than the one asked for, so its answer is
    // stored back.
    m_bStartAmongPanes = m_layout.startAmongPanes;
    m_nPaneCount = m_layout.paneItems;
    m_nFirstWindow = m_layout.firstWindow;

    for (size_t i = 0; i < m_layout.items.size(); ++i) {
        const WindowSelectLayout::Item& entry = m_layout.items[i];
        auto* item = new CItem;
        item->rcItem.SetRect(entry.left, entry.top, entry.right, entry.bottom);
        // Equals the item's position in m_arrItems; the key handler passes it to the layout as the
        // current selection.
        item->nIndex = static_cast<int>(i);
        item->nColumn = entry.column;
        item->nRow = entry.row;
        item->type = entry.kind;
        if (entry.kind == WindowSelectLayout::kindPane) {
            item->pPane = panes[static_cast<size_t>(entry.source)];
            // Remembered so that ShowWindowSelect can tell a pane closed during the run from one
            // that was closed all along.
            item->bWasOpen = !item->pPane->IsClosed();
        } else if (entry.kind == WindowSelectLayout::kindMdiChild) {
            item->hWnd = windows[static_cast<size_t>(entry.source)];
        } else {
            // An entry that is neither pane nor MDI child stands for the site itself.
            item->hWnd = site->GetSafeHwnd();
        }
        m_arrItems.Add(item);
    }
    for (const WindowSelectLayout::Column& column : m_layout.columns) {
        CColumn record;
        record.nFirst = column.first;
        record.nLast = column.last;
        m_arrColumns.Add(record);
    }
    if (m_arrItems.GetSize() == 0)
        return FALSE;
    // The layout's choice is checked against the array, so an index such as -1 means no selection.
    m_pSelected = m_layout.selected >= 0 && m_layout.selected < m_arrItems.GetSize()
                      ? m_arrItems[m_layout.selected]
                      : nullptr;

    CRect frame;
    site->GetWindowRect(&frame);
    // Centres over the site: a frame at 100 that is 1000 wide, with a chooser 360 wide, gives 100
    // + 640 / 2 = 420. The window is then shown without activation; focus follows in
    // ShowWindowSelect.
    const int left = frame.left + (frame.Width() - m_layout.width) / 2;
    const int top = frame.top + (frame.Height() - m_layout.height) / 2;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, left, top, m_layout.width, m_layout.height,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return TRUE;
}

// Returns early on the same item, so repeated clicks cause no repaint. Otherwise the whole window
// is invalidated, because the details box changes along with the marked row.
void CUTKDockingPaneWindowSelect::SetSelectedItem(CItem* item)
{
    if (item == m_pSelected)
        return;
    m_pSelected = item;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CUTKDockingPaneWindowSelect::SelectItem(int index)
{
    // An index out of range, -1 included, clears the selection.
    SetSelectedItem(index >= 0 && index < m_arrItems.GetSize() ? m_arrItems[index] : nullptr);
}

CUTKDockingPaneWindowSelect::CItem* CUTKDockingPaneWindowSelect::HitTestItem(CPoint point) const
{
    const int index = WindowSelectLayout::HitTest(m_layout, point.x, point.y);
    return index >= 0 && index < m_arrItems.GetSize() ? m_arrItems[index] : nullptr;
}

// ---- the modal run ------------------------------------------------------------------------------

BOOL CUTKDockingPaneWindowSelect::ShowWindowSelect()
{
    CWnd* site = m_pManager != nullptr ? m_pManager->GetSite() : nullptr;
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return FALSE;
    m_hWndSite = site->GetSafeHwnd();
    // The chooser takes its reading direction from the site window, in its class style as well as
    // its extended style.
    const BOOL rtl = (::GetWindowLongW(m_hWndSite, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const UINT classStyle = (rtl ? 0 : (CS_SAVEBITS | CS_OWNDC)) | CS_DROPSHADOW;
    LPCTSTR windowClass = AfxRegisterWndClass(classStyle, ::LoadCursorW(nullptr, IDC_ARROW));
    // Created empty and hidden; BuildItems works out the size and shows it. The site becomes the
    // parent passed to the frame.
    if (!CreateEx(WS_EX_TOOLWINDOW | (rtl ? WS_EX_LAYOUTRTL : 0), windowClass, L"",
                  WS_POPUP | MFS_SYNCACTIVE, CRect(0, 0, 0, 0), site))
        return FALSE;

    m_strPanes = LoadText(kPaneHeaderString);
    m_strWindows = LoadText(kWindowHeaderString);
    // Both fonts come from the icon font's description and differ in weight only.
    LOGFONTW font = {};
    GetIconLogFont(&font);
    font.lfWeight = FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&font);
    m_hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    m_hHand = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hHand == nullptr)
        m_hHand = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kHandCursor));

    // Nothing has been disabled or captured yet, so destroying the window is all the undoing
    // needed.
    if (!BuildItems()) {
        DestroyWindow();
        return FALSE;
    }

    // A copy of the handle, since m_hWnd no longer holds it once the window is destroyed inside
    // the loop; the checks after the loop need the old value.
    const HWND self = m_hWnd;
    const HWND previousFocus = ::GetFocus();
    // The frame and the capture come back on every way out, the window's own end included.
    struct RunScope {
        HWND self;
        HWND site;
        BOOL disabled = FALSE;
        // Acts only on what is still outstanding: the capture if the chooser still holds it, and
        // the site if this run disabled it and it still exists.
        ~RunScope()
        {
            if (::GetCapture() == self && self != nullptr)
                ::ReleaseCapture();
            if (disabled && ::IsWindow(site))
                ::EnableWindow(site, TRUE);
        }
    } scope{self, m_hWndSite};

    // A site that was disabled before the run is left alone, so leaving the chooser does not
    // enable it.
    if (::IsWindowEnabled(m_hWndSite)) {
        ::EnableWindow(m_hWndSite, FALSE);
        scope.disabled = TRUE;
    }
    // The frame's synchronised floating windows follow it into the disabled state; the
    // chooser is the one of them that must stay usable.
    if (!::IsWindowEnabled(self))
        ::EnableWindow(self, TRUE);
    ::SetFocus(self);
    ::SetCapture(self);
    m_nModalResult = 0;
    // Set only after focus and capture have moved, so that messages caused by the preparation
    // cannot end the run through EndLoop.
    m_bRunning = TRUE;
    int result = RunModalLoop(MLF_SHOWONIDLE);
    m_bRunning = FALSE;
    // Whatever is not an explicit accept counts as cancel.
    if (result != resultAccept)
        result = resultCancel;
    m_nModalResult = result;

    // Taken before hiding, because hiding the active window passes the activation on. The site is
    // activated only if the chooser was active, so a user who has switched to another window is
    // not pulled back.
    const BOOL wasActive = ::GetActiveWindow() == self && self != nullptr;
    if (::IsWindow(self))
        ::ShowWindow(self, SW_HIDE);
    if (::GetCapture() == self)
        ::ReleaseCapture();
    if (scope.disabled) {
        ::EnableWindow(m_hWndSite, TRUE);
        // Clearing the flag leaves the destructor nothing to enable a second time.
        scope.disabled = FALSE;
    }
    if (wasActive)
        ::SetActiveWindow(m_hWndSite);

    BOOL focused = FALSE;
    CItem* chosen = result == resultAccept ? m_pSelected : nullptr;
    if (chosen != nullptr && chosen->pPane != nullptr) {
        CUTKDockingPane* pane = chosen->pPane;
        // A pane closed while the chooser was open, or no longer in the live layout, stays
        // as it is.
        BOOL live = FALSE;
        CUTKDockingPaneInfoList& list = m_pManager->GetPaneList();
        // Compares pointers only. The pane is first used once it has been found in the list, since
        // IsClosed is evaluated only when live is true.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr && !live;)
            live = list.GetNext(pos).pPane == pane;
        // A pane that was open at the start and is closed now is skipped, while one that was
        // closed from the start is shown.
        if (live && !(chosen->bWasOpen && pane->IsClosed())) {
            m_pManager->ShowPane(pane, TRUE);
            focused = TRUE;
        }
    } else if (chosen != nullptr && chosen->type == WindowSelectLayout::kindMdiChild &&
               ::IsWindow(chosen->hWnd)) {
        auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(m_hWndSite));
        if (mdi != nullptr && mdi->m_hWndMDIClient != nullptr)
            ::SendMessageW(mdi->m_hWndMDIClient, WM_MDIACTIVATE,
                           reinterpret_cast<WPARAM>(chosen->hWnd), 0);
        // Activation may already have put the focus into the child, or into a window owned by
        // something inside it. Only when neither holds does the child itself take the focus, so a
        // control that has it keeps it.
        const HWND focus = ::GetFocus();
        const HWND owner = focus != nullptr ? ::GetWindow(focus, GW_OWNER) : nullptr;
        auto inside = [&](HWND window) {
            return window != nullptr && (window == chosen->hWnd || ::IsChild(chosen->hWnd, window));
        };
        if (!inside(focus) && !inside(owner))
            ::SetFocus(chosen->hWnd);
        focused = TRUE;
    }
    // Reached after a cancel, for the site's own entry and for a pane that was left as it is: the
    // focus returns to where it was.
    if (!focused && previousFocus != nullptr && ::IsWindow(previousFocus))
        ::SetFocus(previousFocus);
    if (::IsWindow(self))
        ::DestroyWindow(self);
    // TRUE says that the chooser ran, even if it was cancelled; m_nModalResult tells the two
    // apart.
    return TRUE;
}

// The first result wins. Ending the loop clears WF_CONTINUEMODAL, so when an accept is followed by
// a loss of focus, the cancel from OnKillFocus finds the flag gone and changes nothing. Outside
// the run m_bRunning blocks it as well.
void CUTKDockingPaneWindowSelect::EndLoop(int result)
{
    if (m_bRunning && (m_nFlags & WF_CONTINUEMODAL) != 0)
        EndModalLoop(result);
}

// ---- keys ---------------------------------------------------------------------------------------

void CUTKDockingPaneWindowSelect::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    KeyToLayout(this, nChar);
    // -1 tells the layout that nothing is selected.
    const int selected = m_pSelected != nullptr ? m_pSelected->nIndex : -1;
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (nChar) {
    case VK_TAB:
        SelectItem(WindowSelectLayout::TabTarget(m_layout, selected, shift != FALSE));
        break;
    case VK_UP:
    case VK_DOWN:
        SelectItem(WindowSelectLayout::VerticalTarget(m_layout, selected, nChar == VK_DOWN));
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Sideways movement needs a second column and a row to start from.
        if (m_arrColumns.GetSize() >= 2 && m_pSelected != nullptr)
            SelectItem(WindowSelectLayout::HorizontalTarget(m_layout, selected, nChar == VK_RIGHT));
        break;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
        // The modifiers that hold the chooser open repeat while held: they end nothing.
        break;
    // Any other key that arrives here accepts the current selection.
    default:
        EndLoop(resultAccept);
        break;
    }
}

void CUTKDockingPaneWindowSelect::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Keys pressed while Alt is held arrive as system keys; they get the same treatment.
    OnKeyDown(nChar, nRepCnt, nFlags);
}

void CUTKDockingPaneWindowSelect::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nChar;
    (void)nRepCnt;
    (void)nFlags;
    // Tests Control itself and not the key released: letting go of Tab with Control still down
    // keeps the chooser open, letting go of Control accepts.
    if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0)
        EndLoop(resultAccept);
}

void CUTKDockingPaneWindowSelect::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CMiniFrameWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CUTKDockingPaneWindowSelect::OnKillFocus(CWnd* pNewWnd)
{
    CMiniFrameWnd::OnKillFocus(pNewWnd);
    // Losing the focus cancels. The focus changes made after the loop come when m_bRunning is
    // already off and have no effect.
    EndLoop(resultCancel);
}

void CUTKDockingPaneWindowSelect::OnCaptureChanged(CWnd* pWnd)
{
    CMiniFrameWnd::OnCaptureChanged(pWnd);
    // Losing the capture cancels too, since clicks outside would no longer reach the chooser; its
    // own ReleaseCapture follows after the run.
    EndLoop(resultCancel);
}

void CUTKDockingPaneWindowSelect::OnDestroy()
{
    // Destroyed from outside while open: the run ends and the hook forgets the chooser.
    EndLoop(resultCancel);
    // The hook is told while the object is still whole, before the base class handles the
    // destruction.
    CUTKDockingPaneKeyboardHook::GetThreadHook()->OnPopupGone(this);
    CMiniFrameWnd::OnDestroy();
}

// ---- mouse --------------------------------------------------------------------------------------

void CUTKDockingPaneWindowSelect::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CRect client;
    GetClientRect(&client);
    // The chooser holds the mouse capture, so clicks elsewhere arrive here with coordinates
    // outside the client area, even negative ones.
    if (!client.PtInRect(point)) {
        EndLoop(resultCancel);
        return;
    }
    if (CItem* item = HitTestItem(point))
        SetSelectedItem(item);
}

void CUTKDockingPaneWindowSelect::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The press only marks an item and the release accepts: pressing on one and letting go over
    // another chooses the second. A release over no item leaves the chooser open.
    if (CItem* item = HitTestItem(point)) {
        SetSelectedItem(item);
        EndLoop(resultAccept);
    }
}

void CUTKDockingPaneWindowSelect::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    ::SetCursor(HitTestItem(point) != nullptr && m_hHand != nullptr ? m_hHand : m_hArrow);
}

// ---- drawing ------------------------------------------------------------------------------------

BOOL CUTKDockingPaneWindowSelect::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Reports the background as done; OnPaint covers the whole client area, so erasing first would
    // only add flicker.
    return TRUE;
}

void CUTKDockingPaneWindowSelect::OnPaint()
{
    // Constructed before the empty check, because it is what validates the update region;
    // returning without it would bring further paint messages.
    CPaintDC paintDc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    // Draws into a bitmap and copies it over in one step, so half-drawn states never show.
    CDC memory;
    memory.CreateCompatibleDC(&paintDc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paintDc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    Draw(&memory, client);
    paintDc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the device context before it is destroyed, as GDI does not delete a
    // selected bitmap.
    memory.SelectObject(old);
}

// Paints from back to front: background and frame, headings, entries, then the details box of the
// selected item.
void CUTKDockingPaneWindowSelect::Draw(CDC* dc, const CRect& client)
{
    const COLORREF frame = ToolkitColor(kBorderColor);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc->Draw3dRect(&client, frame, frame);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(ToolkitColor(kTextColor));
    // The first item's height sets the heading height and the icon size; 16 stands in when there
    // are no items.
    const int itemHeight = m_arrItems.GetSize() > 0 ? m_arrItems[0]->rcItem.Height() : 16;
    CFont* oldFont = dc->SelectObject(&m_fntBold);
    const UINT headerFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // With panes listed, their heading sits on the left and the windows heading from 185 on, the
    // latter only while the client is not hidden. Without panes the windows heading moves to the
    // left edge and gets a wider field.
    if (m_nPaneCount > 0) {
        CRect header(9, 0, 172, itemHeight + 12);
        UTKScriptText::Draw(dc, m_strPanes, &header, headerFormat);
        if (m_pManager == nullptr || !m_pManager->m_bHideClient) {
            CRect windows(185, 0, 348, itemHeight + 12);
            UTKScriptText::Draw(dc, m_strWindows, &windows, headerFormat);
        }
    } else {
        CRect windows(9, 0, 335, itemHeight + 12);
        UTKScriptText::Draw(dc, m_strWindows, &windows, headerFormat);
    }

    dc->SelectObject(&m_fntNormal);
    // Takes back the 4 pixels GetItemHeight added: rows of 20 give icons of 16. The lower limit of
    // 1 keeps the size positive for very low rows.
    const int imageSize = std::max(itemHeight - 4, 1);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CItem* item = m_arrItems[i];
        CRect rect = item->rcItem;
        // The marking is filled before icon and text, which are drawn on top of it.
        if (item == m_pSelected) {
            dc->FillSolidRect(&rect, ToolkitColor(kSelectedColor));
            dc->Draw3dRect(&rect, frame, frame);
        }
        // Centres the icon in its row: a row of 20 and an icon of 16 leave 2 pixels above.
        const CPoint icon(rect.left + 2, rect.top + (rect.Height() - imageSize) / 2);
        if (item->pPane != nullptr) {
            if (CUTKImageManagerIcon* image = item->pPane->GetIcon(imageSize))
                image->Draw(dc, icon);
        } else if (item->hWnd != nullptr && ::IsWindow(item->hWnd)) {
            // Asks the window for its small icon, then its large one, then takes the small icon of
            // its class. The large one is scaled to imageSize when drawn; with none of the three
            // the icon space stays empty.
            auto iconHandle = reinterpret_cast<HICON>(
                ::SendMessageW(item->hWnd, WM_GETICON, ICON_SMALL, 0));
            if (iconHandle == nullptr)
                iconHandle = reinterpret_cast<HICON>(
                    ::SendMessageW(item->hWnd, WM_GETICON, ICON_BIG, 0));
            if (iconHandle == nullptr)
                iconHandle = reinterpret_cast<HICON>(::GetClassLongPtrW(item->hWnd, GCLP_HICONSM));
            if (iconHandle != nullptr)
                // A right-to-left device context mirrors the icon with the layout.
                ::DrawIconEx(dc->GetSafeHdc(), icon.x, icon.y, iconHandle, imageSize, imageSize,
                             0, nullptr, DI_NORMAL);
        }
        CRect text = rect;
        // Indents the text past the icon whether or not one was drawn, so all captions line up.
        text.left += imageSize + 5;
        UTKScriptText::Draw(dc, GetItemCaption(item), &text,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    // The box fills the band from 100 to 10 pixels above the bottom edge, 90 high. Its position is
    // counted from the client height, so it relies on the layout leaving that space below the
    // entries.
    CRect box(11, client.Height() - 100, client.Width() - 11, client.Height() - 10);
    dc->Draw3dRect(&box, frame, frame);
    if (m_pSelected != nullptr) {
        CRect inner = box;
        inner.DeflateRect(15, 13);
        // Of the 90 pixels, 64 remain after the inset, so a third is 21. The path line runs to the
        // bottom of the inner area and takes the remainder, 22.
        const int third = inner.Height() / 3;
        CRect caption(inner.left, inner.top, inner.right, inner.top + third);
        CRect description(inner.left, caption.bottom, inner.right, caption.bottom + third);
        CRect path(inner.left, description.bottom, inner.right, inner.bottom);
        dc->SelectObject(&m_fntBold);
        UTKScriptText::Draw(dc, GetItemCaption(m_pSelected), &caption,
                            DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc->SelectObject(&m_fntNormal);
        UTKScriptText::Draw(dc, GetItemDescription(m_pSelected), &description,
                            DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // Shortens in the middle of the path, so the file name stays readable where the other
        // lines cut off their end.
        UTKScriptText::Draw(dc, GetItemPath(m_pSelected), &path,
                            DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    }
    // Puts the original font back, so neither of the chooser's fonts stays selected in the
    // caller's device context.
    dc->SelectObject(oldFont);
}
