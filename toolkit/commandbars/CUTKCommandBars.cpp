// CUTKCommandBars: the per-frame manager: services, customisation state, keyboard cues, the
// bars it holds, hidden commands, context menus and layout requests. Docking through the dock
// bars and the rebar lives in CUTKCommandBarsDocking.cpp, the options storage in
// CUTKCommandBarsOptionsStorage.cpp.
#include "toolkit/commandbars/CUTKCommandBars.h"

#include "platform/framework/frame/CDocTemplate.h"
#include "platform/framework/frame/CDocument.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/CMDIChildWnd.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKCustomizeDropSource.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKShortcutManager.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/SoundManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControlToolbars.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <utility>

// Holds the bars of one frame as references in m_arrBars, together with the services they share. A
// bar made here gets its manager and title, is placed by SetPosition and enters the array only on
// success; a failure goes through DiscardBar. Removal tears the bar down first and drops its array
// entry afterwards. Layout requests meet in RecalcFrameLayout, which does nothing while
// m_nLockRecalcLayout is above zero, so bulk work ends in one layout. The options object must
// outlive the bars, as the hidden commands and the dirty flag are kept there.
IMPLEMENT_DYNCREATE(CUTKCommandBars, CCmdTarget)

CRuntimeClass* CUTKCommandBars::m_pToolBarClass = RUNTIME_CLASS(CUTKToolBar);
// These class pointers are static, so replacing one changes the bars that every manager creates
// from then on. SetMenu uses this one; Add and AddCustomBar use the toolbar class above.
CRuntimeClass* CUTKCommandBars::m_pMenuBarClass = RUNTIME_CLASS(CUTKMenuBar);
CRuntimeClass* CUTKCommandBars::m_pPopupBarClass = RUNTIME_CLASS(CUTKPopupBar);
CRuntimeClass* CUTKCommandBars::m_pPopupToolBarClass = RUNTIME_CLASS(CUTKPopupToolBar);

CUTKCommandBars::CUTKCommandBars()
{
    m_pDropSource = new CUTKCustomizeDropSource(this);
    m_pOptions = new CUTKCommandBarsOptions();
    // The options point back to their manager; this is set before the last line of the constructor
    // calls into them.
    m_pOptions->pCommandBars = this;
    // Tip texts lose their mnemonic ampersands.
    m_pToolTipContext.Attach(new CUTKToolTipContext());
    m_pToolTipContext->ModifyToolTipStyle(TTS_NOPREFIX, 0);
    m_pShortcutManager.Attach(new CUTKShortcutManager(this));
    m_pActions.Attach(new CUTKControlActions(this));
    m_pContextMenus.Attach(new CUTKCommandBarsContextMenus(this));
    m_pOptions->SetShowKeyboardCues(2);
}

// The order matters: context menus and bars go while the services and options still exist, then
// the references to the services are dropped, and the options are deleted after that. The actions
// are released last.
CUTKCommandBars::~CUTKCommandBars()
{
    HideKeyboardTips();
    SetDragControl(nullptr);
    SetCommandTarget(nullptr);
    if (m_pContextMenus != nullptr) {
        m_pContextMenus->RemoveAll();
        m_pContextMenus.Reset();
    }
    RemoveAll();
    DestroyDockBars();
    SetDropSource(nullptr);
    SetPaintManager(nullptr);
    SetImageManager(nullptr);
    SetToolTipContext(nullptr);
    SetShortcutManager(nullptr);
    delete m_pOptions;
    m_pOptions = nullptr;
    // The menu sounds' thread ends with the frame that played them.
    if (SoundManager* sounds = GetSoundManager(); sounds->IsThreadStarted())
        (void)sounds->StopThread();
    if (m_pActions != nullptr) {
        m_pActions->RemoveAll();
        m_pActions.Reset();
    }
}

// ---- site ----

void CUTKCommandBars::SetSite(CWnd* pSite)
{
    m_pFrame = pSite;
    // The direction is recorded while the window exists, so IsLayoutRTL can still answer without
    // one.
    m_bRightToLeft = pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
                     (pSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

BOOL CUTKCommandBars::IsLayoutRTL() const
{
    // The window's present style is asked first; without a window or without the bit, the value
    // recorded by SetSite answers.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr &&
        (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        return TRUE;
    return m_bRightToLeft;
}

void CUTKCommandBars::OnSetPreviewMode(BOOL bPreview)
{
    // Brought to exactly TRUE or FALSE so that the comparison works: 2 and 1 both mean on.
    bPreview = bPreview ? TRUE : FALSE;
    if (bPreview == m_bPreviewMode)
        return;
    m_bPreviewMode = bPreview;
    // Bars leave any tracking while the frame previews.
    if (bPreview)
        ClosePopups();
}

// ---- services ----

CUTKPaintManager* CUTKCommandBars::GetPaintManager() const
{
    // A frame without a paint manager of its own uses the global one, so setting nullptr returns
    // it to the shared look.
    return m_pPaintManager != nullptr ? m_pPaintManager : CUTKPaintManager::GetGlobalPaintManager();
}

void CUTKCommandBars::SetPaintManager(CUTKPaintManager* pPaintManager)
{
    if (pPaintManager == m_pPaintManager)
        return;
    m_pPaintManager.Attach(pPaintManager);  // the caller's reference
}

CUTKImageManager* CUTKCommandBars::GetImageManager() const
{
    return m_pImageManager != nullptr ? m_pImageManager : ::GetImageManager();
}

void CUTKCommandBars::SetImageManager(CUTKImageManager* pImageManager)
{
    if (pImageManager == m_pImageManager)
        return;
    m_pImageManager.Attach(pImageManager);  // the caller's reference
}

void CUTKCommandBars::SetToolTipContext(CUTKToolTipContext* pContext)
{
    if (pContext == m_pToolTipContext)
        return;
    m_pToolTipContext.Attach(pContext);  // the caller's reference
}

void CUTKCommandBars::SetShortcutManager(CUTKShortcutManager* pShortcutManager)
{
    if (pShortcutManager == m_pShortcutManager)
        return;
    m_pShortcutManager.Attach(pShortcutManager);  // the caller's reference
}

CUTKMouseManager* CUTKCommandBars::GetMouseManager() const
{
    // Fetched on first use and kept, so it belongs to the thread that made the first call.
    if (m_pMouseManager == nullptr)
        m_pMouseManager = GetThreadMouseManager();
    return m_pMouseManager;
}

void CUTKCommandBars::SetCommandTarget(CCmdTarget* pTarget)
{
    if (pTarget == m_pCommandTarget)
        return;
    m_pCommandTarget = pTarget;
}

// ---- bars ----

CUTKMenuBar* CUTKCommandBars::GetMenuBar() const
{
    // The menu bar has no field of its own: it is the bar with kMenuBarId, and the result is null
    // until SetMenu has succeeded.
    return DYNAMIC_DOWNCAST(CUTKMenuBar, FindCommandBar(kMenuBarId));
}

CUTKCommandBar* CUTKCommandBars::GetAt(int nIndex) const
{
    // Callers may pass an index that was not found: -1 gives nullptr, which EnterKeyboardTracking
    // relies on.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arrBars[nIndex];
}

CUTKToolBar* CUTKCommandBars::GetToolBarAt(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CUTKToolBar, GetAt(nIndex));
}

CUTKToolBar* CUTKCommandBars::FindCommandBar(UINT nBarID) const
{
    // Id 0 is never looked up, so a bar that carries it cannot be found this way.
    if (nBarID == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        // The first bar with the id decides; if it is not a CUTKToolBar the result is null and the
        // search does not go on.
        if (m_arrBars[i]->GetBarID() == nBarID)
            return DYNAMIC_DOWNCAST(CUTKToolBar, m_arrBars[i]);
    }
    return nullptr;
}

int CUTKCommandBars::IndexOf(const CUTKCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

// Walks from nStart in steps of nDirection until isShown accepts an index. With 4 bars, start 1
// and direction +1 it tries 2, 3 and 0, then comes back to 1 and returns it. From -1 it makes one
// pass, 0 to 3 going forwards or 3 to 0 going backwards, and gives -1 if none is shown.
int CUTKCommandBars::NextVisibleIndex(int nCount, int nStart, int nDirection, ShownTest isShown,
                                      void* context)
{
    if (nCount <= 0)
        return -1;
    int index = (nStart == -1 && nDirection == -1) ? nCount - 1 : nStart + nDirection;
    if (index == nStart)
        return nStart;
    // One wrap around the ends is allowed (none from the outside start in its own direction).
    BOOL wrapped = FALSE;
    for (;;) {
        if (index >= nCount) {
            if (wrapped || (nStart == -1 && nDirection > 0))
                return -1;
            wrapped = TRUE;
            index = 0;
        } else if (index < 0) {
            if (wrapped || (nStart == -1 && nDirection < 0))
                return -1;
            wrapped = TRUE;
            index = nCount - 1;
        }
        // The start is returned without being tested, so a caller must compare the result with its
        // start to learn that no other bar is shown.
        if (index == nStart)
            return nStart;
        if (isShown(index, context))
            return index;
        index += nDirection;
    }
}

int CUTKCommandBars::GetNextVisibleBar(int nStart, int nDirection) const
{
    // With direction 0 the start itself is the answer, without a look at whether it is shown.
    if (nDirection == 0)
        return GetCount() > 0 ? nStart : -1;
    return NextVisibleIndex(
        GetCount(), nStart, nDirection,
        [](int index, void* context) -> BOOL {
            // The lambda captures nothing, so the manager arrives through the untyped context. The
            // const_cast at the call only satisfies that parameter; the bars are read through a
            // const pointer again here.
            return static_cast<const CUTKCommandBars*>(context)->m_arrBars[index]->IsShown();
        },
        const_cast<CUTKCommandBars*>(this));
}

CUTKRef<CUTKToolBar> CUTKCommandBars::CreateBar(CRuntimeClass* pClass)
{
    if (pClass == nullptr)
        return nullptr;
    CObject* object = pClass->CreateObject();
    if (object == nullptr)
        return nullptr;
    // The holder takes over the reference the object was created with, so the bar goes with it
    // unless the array takes a reference too.
    if (auto* bar = DYNAMIC_DOWNCAST(CUTKToolBar, object))
        return UTKAdoptRef(bar);
    if (auto* target = DYNAMIC_DOWNCAST(CCmdTarget, object)) {
        // Not a bar: the new object's only reference goes with this holder.
        const auto unwanted = UTKAdoptRef(target);
    } else {
        delete object;
    }
    return nullptr;
}

void CUTKCommandBars::DiscardBar(CUTKRef<CUTKToolBar> bar)
{
    // A half-made bar may already sit in a dock bar: it leaves before it is freed.
    TakeOutOfDockBar(bar);
    bar->DestroyBar();
    bar.Reset();  // the creation reference: the bar goes
}

// Builds the menu bar completely before it enters the array, so GetMenuBar does not find one whose
// placing or loading failed.
CUTKToolBar* CUTKCommandBars::SetMenu(LPCTSTR lpszTitle, UINT nIDMenu)
{
    // Not a menu bar: the creation reference goes with the holder.
    CUTKRef<CUTKToolBar> bar = CreateBar(m_pMenuBarClass);
    auto* menuBar = DYNAMIC_DOWNCAST(CUTKMenuBar, bar.Get());
    if (menuBar == nullptr)
        return nullptr;
    menuBar->SetCommandBars(this);
    menuBar->SetTitle(lpszTitle);
    menuBar->SetBarID(kMenuBarId);
    if (!menuBar->SetPosition(utkBarTop) || !menuBar->LoadMenu(nIDMenu)) {
        DiscardBar(std::move(bar));
        return nullptr;
    }
    // With a menu id of 0 no original controls are made, and m_nMenuID keeps its earlier value for
    // GetActiveDocTemplate.
    if (nIDMenu != 0) {
        menuBar->GetControls()->CreateOriginalControls();
        m_nMenuID = nIDMenu;
    }
    // The array's reference keeps the bar alive once the local holder goes, so the returned
    // pointer is good for as long as the bar stays in the array.
    m_arrBars.Add(bar);
    return menuBar;
}

CUTKToolBar* CUTKCommandBars::Add(LPCTSTR lpszTitle, int position, CRuntimeClass* pToolBarClass)
{
    CUTKRef<CUTKToolBar> bar =
        CreateBar(pToolBarClass != nullptr ? pToolBarClass : m_pToolBarClass);
    if (bar == nullptr)
        return nullptr;
    bar->SetCommandBars(this);
    bar->SetTitle(lpszTitle);
    // The manager is set before the bar is placed. A bar that cannot be placed is destroyed and
    // never reaches the array.
    if (!bar->SetPosition(position)) {
        DiscardBar(std::move(bar));
        return nullptr;
    }
    m_arrBars.Add(bar);
    return bar.Get();
}

void CUTKCommandBars::Add(CUTKCommandBar* pBar)
{
    // A bar already held is not added twice; a second entry would survive Remove, which takes out
    // one.
    if (pBar == nullptr || IndexOf(pBar) >= 0)
        return;
    m_arrBars.Add(UTKHoldRef(pBar));
}

CUTKToolBar* CUTKCommandBars::AddCustomBar(LPCTSTR lpszTitle, UINT nBarID, BOOL bTearOffBar)
{
    CUTKRef<CUTKToolBar> bar = CreateBar(m_pToolBarClass);
    if (bar == nullptr)
        return nullptr;
    bar->SetCommandBars(this);
    // The frame may adjust the bar before it is placed.
    DWORD_PTR record[7] = {reinterpret_cast<DWORD_PTR>(bar.Get()), 0, 0, 1,
                           static_cast<DWORD_PTR>(bTearOffBar),
                           reinterpret_cast<DWORD_PTR>(lpszTitle), nBarID};
    // The record lives on the stack; that is enough because SendMessage returns only after the
    // frame has handled it.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(kMsgCreateCommandBar, 0, reinterpret_cast<LPARAM>(record));
    // Set after the frame's turn, so the caller's title replaces one the frame gave the bar
    // through its pointer.
    bar->SetTitle(lpszTitle);
    if (!bar->SetPosition(bTearOffBar ? utkBarFloating : utkBarTop)) {
        DiscardBar(std::move(bar));
        return nullptr;
    }
    m_arrBars.Add(bar);
    bar->SetBarID(nBarID);
    bar->SetBuiltIn(FALSE);
    bar->SetTearOff(bTearOffBar);
    if (bar->IsDocked())
        RecalcFrameLayout(FALSE);
    DockInReBar(bar);
    return bar;
}

void CUTKCommandBars::ToggleVisible(int nIndex)
{
    if (CUTKCommandBar* bar = GetAt(nIndex))
        bar->SetVisible(!bar->IsVisible());
    m_pOptions->bDirty = TRUE;
}

// Takes a bar off the screen and out of its dock, but leaves the array alone; Remove and RemoveAll
// deal with the entry.
void CUTKCommandBars::RemoveBar(CUTKCommandBar* pBar)
{
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->ShowWindow(SW_HIDE);
    if (auto* toolBar = DYNAMIC_DOWNCAST(CUTKToolBar, pBar)) {
        toolBar->SetVisibleField(FALSE);
        // Asked before the bar leaves its dock bar, since afterwards the answer would no longer
        // tell whether the frame has space to close up.
        const BOOL docked = toolBar->IsDocked();
        TakeOutOfDockBar(toolBar);
        if (docked)
            RecalcFrameLayout(FALSE);
        RemoveFromReBar(toolBar);
    } else {
        pBar->SetVisibleField(FALSE);
    }
    pBar->DestroyBar();
}

void CUTKCommandBars::Remove(CUTKCommandBar* pBar)
{
    const int index = pBar != nullptr ? IndexOf(pBar) : -1;
    if (index < 0)
        return;
    // Kept alive until it is out of the array: tearing down may call back into the manager,
    // which still finds it there. The array's reference goes with its entry.
    const CUTKRef<CUTKCommandBar> held = m_arrBars[index];
    RemoveBar(pBar);
    // Looked up again, because callbacks during the teardown may have moved or removed entries and
    // made the first index stale.
    const int now = IndexOf(pBar);
    if (now >= 0)
        m_arrBars.RemoveAt(now);
}

void CUTKCommandBars::RemoveAll()
{
    // Each docked bar asks for a layout as it goes. The lock swallows those requests, and one
    // delayed layout follows after the last bar.
    ++m_nLockRecalcLayout;
    for (int i = 0; i < GetCount(); ++i)
        RemoveBar(m_arrBars[i]);
    // Emptied first: a bar's last release may look the array up again. The copy holds the
    // array's references until then and lets them go in order.
    CArray<CUTKRef<CUTKCommandBar>> bars;
    bars.Copy(m_arrBars);
    m_arrBars.RemoveAll();
    bars.RemoveAll();
    --m_nLockRecalcLayout;
    RecalcFrameLayout(TRUE);
}

// ---- hidden and used commands ----

BOOL CUTKCommandBars::IsCommandHidden(UINT nID) const
{
    BOOL value = FALSE;
    // Only the presence of the id counts, so the looked-up value is ignored. A command in the
    // hidden map counts as hidden until SetCommandUsed puts it in the used map as well.
    return m_pOptions->mapHiddenCommands.Lookup(nID, value) &&
           !m_pOptions->mapUsedCommands.Lookup(nID, value);
}

// A control is hidden if its command is, or if it opens a popup whose controls are all hidden. The
// method calls itself for nested popups: with commands 10 and 11 both hidden their popup is hidden
// too, and using 11 brings both 11 and the popup back.
BOOL CUTKCommandBars::IsControlHidden(CUTKControl* pControl) const
{
    if (pControl == nullptr)
        return FALSE;
    if (IsCommandHidden(static_cast<UINT>(pControl->GetID())))
        return TRUE;
    const int type = pControl->GetType();
    // Only control types 2 to 4 go on to the popup test, and only if the option asks for it.
    if (!m_pOptions->bAutoHideUnusedPopups || type < 2 || type > 4)
        return FALSE;
    IUTKControlSite* popup = pControl->GetCommandBarSite();
    if (popup == nullptr || popup->GetControls() == nullptr)
        return FALSE;
    CUTKControls* controls = popup->GetControls();
    // An empty popup stays visible; without this test the loop below would find nothing visible
    // and hide it.
    if (controls->GetCount() == 0)
        return FALSE;
    for (int i = 0; i < controls->GetCount(); ++i) {
        if (!IsControlHidden(controls->GetAt(i)))
            return FALSE;
    }
    return TRUE;
}

void CUTKCommandBars::SetCommandUsed(UINT nID)
{
    BOOL value = FALSE;
    // Use is recorded only for commands in the hidden map, so ordinary commands neither fill the
    // used map nor mark the options as changed.
    if (!m_pOptions->mapHiddenCommands.Lookup(nID, value))
        return;
    m_pOptions->mapUsedCommands.SetAt(nID, TRUE);
    m_pOptions->bDirty = TRUE;
}

// ---- customisation ----

void CUTKCommandBars::SetCustomizeMode(BOOL bMode)
{
    m_pOptions->bDirty = TRUE;
    // Set before ShowKeyboardCues, which forces the cues on while this flag is set; in the other
    // order, leaving the mode could not switch them off.
    m_bCustomizeMode = bMode;
    m_bLastCustomizeMode = bMode;
    SetDragControl(nullptr);
    ShowKeyboardCues(bMode);
}

void CUTKCommandBars::SetDragControl(CUTKControl* pControl)
{
    if (pControl == m_pDragControl)
        return;
    // The old reference is moved out and the new one stored before any redraw, so the old control
    // stays alive for its redraw and already finds itself no longer the drag control.
    CUTKRef<CUTKControl> old = std::move(m_pDragControl);
    m_pDragControl = pControl;
    if (old != nullptr) {
        old->RedrawParent(FALSE);
        old.Reset();
    }
    if (m_pDragControl != nullptr) {
        m_pDragControl->RedrawParent(FALSE);
    }
    if (CWnd* target = GetCustomizeWindow(); target != nullptr && target->GetSafeHwnd() != nullptr)
        target->SendMessage(kMsgCustomizeSelChanged);
}

// ---- keyboard cues ----

void CUTKCommandBars::ShowKeyboardCues(BOOL bShow)
{
    // Customisation mode overrides a request to hide the cues.
    if (m_bCustomizeMode)
        bShow = TRUE;
    bShow = bShow ? TRUE : FALSE;
    // Cues that always show (or never do) are not switched by Alt.
    if (!m_bKeyboardCuesHidden || bShow == m_bKeyboardCuesVisible)
        return;
    m_bKeyboardCuesVisible = bShow;
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i) {
        CUTKCommandBar* pBar = m_arrBars[i];
        if (pBar->GetSafeHwnd() != nullptr && pBar->IsVisible())
            pBar->Redraw(nullptr, FALSE);
    }
}

// Only records the two flags; unlike ShowKeyboardCues it redraws no bar.
void CUTKCommandBars::SetKeyboardCuesState(BOOL bVisible, BOOL bHiddenUntilAlt)
{
    m_bKeyboardCuesVisible = bVisible;
    m_bKeyboardCuesHidden = bHiddenUntilAlt;
}

// Starts keyboard use of a bar, or of the next shown one when nDirection is not 0. It fails
// without touching the present tracking if there is no other bar to go to.
BOOL CUTKCommandBars::EnterKeyboardTracking(CUTKToolBar* pBar, int nDirection)
{
    if (pBar == nullptr)
        return FALSE;
    CUTKCommandBar* target = pBar;
    if (nDirection != 0) {
        if (GetCount() < 2)
            return FALSE;
        const int index = GetNextVisibleBar(IndexOf(pBar), nDirection);
        // An index of -1 becomes a null target, and a search that came back to its start gives
        // pBar itself; both mean there is nowhere to go.
        target = GetAt(index);
        if (target == nullptr || target == pBar)
            return FALSE;
    }
    // Must come before SetTrackingMode: it ends tracking for the thread's bars and would end the
    // new one too.
    ClosePopups();
    ShowKeyboardCues(TRUE);
    m_keyboardTipsMode = 1;
    target->SetTrackingMode(TRUE, FALSE, TRUE);
    target->SetSelected(target->GetControls()->GetNext(-1, +1), utkSelectKeyboardNext);
    return TRUE;
}

// ---- popups ----

void CUTKCommandBars::ClosePopups() const
{
    // Every bar that tracks on this thread leaves tracking, popups close with their bars.
    GetMouseManager()->SendTrackLost();
}

CUTKPopupBar* CUTKCommandBars::CreateToolbarsPopup()
{
    CUTKPopupBar* popup = CUTKPopupBar::CreatePopupBar(this);
    if (popup == nullptr)
        return nullptr;
    CUTKControlToolbars::AddToolbarItems(popup, 0, kToolbarListId, TRUE, FALSE);
    return popup;
}

void CUTKCommandBars::ContextMenu(CUTKToolBar* pBar, CPoint point)
{
    if (m_bCustomizeMode)
        return;
    // The holder frees the popup when this method returns, so the loop below has to run until the
    // popup has stopped tracking.
    const auto popup = UTKAdoptRef(CreateToolbarsPopup());
    if (popup == nullptr)
        return;
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(kMsgToolbarsContextMenu, reinterpret_cast<WPARAM>(pBar),
                              reinterpret_cast<LPARAM>(popup.Get()));
    // Counted after the frame's message, as its handler may have added or removed items; an empty
    // popup is not shown.
    if (popup->GetControls()->GetCount() > 0) {
        popup->SetPopupFlags(IsLayoutRTL() ? 1 : 0);
        ClosePopups();
        if (popup->PopupAt(point.x, point.y, nullptr))
            RunPopupLoop(popup);
    }
}

void CUTKCommandBars::RunPopupLoop(CUTKPopupBar* pPopup)
{
    // Messages are pumped while the popup tracks; a quit ends the loop and is posted again
    // so that the thread's own loop still sees it.
    MSG msg;
    while (pPopup->IsTrackingMode()) {
        // GetMessage gives 0 for a quit and -1 for an error. Both end the loop, but only the quit
        // is posted again.
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            ClosePopups();
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void CUTKCommandBars::AddOrRemoveEntry(CUTKToolBar* pBar, CUTKPopupBar* pPopup)
{
    CUTKControl* entry = pPopup->GetControls()->Add(utkControlPopup, 0, L"", -1, TRUE);
    if (entry == nullptr)
        return;
    entry->SetFlags(8);
    CString title = pBar->GetTitle();
    // A single ampersand would mark a mnemonic, so \"Cut & Paste\" becomes \"Cut && Paste\" and
    // shows as typed.
    title.Replace(L"&", L"&&");
    entry->SetCaption(title);
    // A bar that cannot be customised is still listed, but disabled and without a popup of its
    // own.
    const BOOL enabled = m_bCustomizeAvail && pBar->IsBuiltIn() && pBar->IsCustomizable();
    entry->SetEnabled(enabled);
    if (!enabled)
        return;
    auto* entryPopup = DYNAMIC_DOWNCAST(CUTKControlPopup, entry);
    // A popup the entry already has is kept; one is created only where there is none.
    if (entryPopup != nullptr && entryPopup->GetCommandBarSite() == nullptr) {
        if (const auto own = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(this)))
            entryPopup->SetCommandBar(own);  // the control takes a reference of its own
    }
    if (CUTKCommandBar* own = CUTKCommandBar::FromSite(entry->GetCommandBarSite())) {
        pBar->BuildCustomizePopup(own);
        if (auto* ownPopup = DYNAMIC_DOWNCAST(CUTKPopupBar, own))
            ownPopup->SetDoubleGripper(TRUE);
    }
}

void CUTKCommandBars::GetAddOrRemovePopup(CUTKToolBar* pBar, CUTKPopupBar* pPopup)
{
    if (pBar == nullptr || pPopup == nullptr)
        return;
    CArray<CUTKToolBar*, CUTKToolBar*> row;
    GetDockRow(pBar, row);
    // A bar that is in no dock row still gets an entry, as a row of one.
    if (row.GetSize() == 0)
        row.Add(pBar);
    for (INT_PTR i = 0; i < row.GetSize(); ++i)
        AddOrRemoveEntry(row[i], pPopup);
    if (m_bCustomizeAvail) {
        if (CUTKControl* customize =
                pPopup->GetControls()->Add(utkControlButton, kCustomizeId, L"", -1, FALSE))
            customize->SetBeginGroup(TRUE);
    }
}

void CUTKCommandBars::AddHiddenControls(CUTKToolBar* pBar, CUTKPopupBar* pPopup)
{
    CUTKControls* controls = pBar->GetControls();
    for (int i = 0; controls != nullptr && i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        // The hide flags must equal utkHideWrap exactly: a control that is also hidden for another
        // reason is left out.
        if (control == nullptr || control->GetHideFlags() != utkHideWrap)
            continue;
        if (CUTKControl* copy = pPopup->GetControls()->AddClone(control, -1)) {
            // The copy brings the wrap flag along and would be hidden in the popup too. The
            // original on the bar is not changed.
            copy->SetHideFlags(0);
            copy->SetBeginGroup(FALSE);
        }
    }
}

void CUTKCommandBars::GetHiddenControls(CUTKToolBar* pBar, CUTKPopupBar* pPopup)
{
    if (pBar == nullptr || pPopup == nullptr)
        return;
    CArray<CUTKToolBar*, CUTKToolBar*> row;
    // There is no fallback to the bar alone here: an empty row adds nothing to the popup.
    GetDockRow(pBar, row);
    for (INT_PTR i = 0; i < row.GetSize(); ++i)
        AddHiddenControls(row[i], pPopup);
}

// ---- layout and redraw ----

void CUTKCommandBars::RecalcFrameLayout(BOOL bDelay)
{
    // A request made under the lock is dropped and not remembered, so whoever holds the lock must
    // ask again after releasing it.
    if (m_nLockRecalcLayout != 0 || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    if (m_pFrame->IsFrameWnd()) {
        auto* frame = static_cast<CFrameWnd*>(m_pFrame);
        // A hidden frame is laid out once, before it shows (or by an explicit layout first):
        // the bars made one by one would each lay it out again.
        if (bDelay || (frame->GetStyle() & WS_VISIBLE) == 0)
            frame->m_nIdleFlags |= CFrameWnd::idleLayout;
        else
            frame->RecalcLayout(FALSE);
        return;
    }
    CRect client;
    // A site that is no frame window is sent WM_SIZE with its present client size, which makes its
    // own size handler lay it out.
    m_pFrame->GetClientRect(&client);
    m_pFrame->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

// Carries out at once the layout that RecalcFrameLayout left for idle time; without a pending
// request it does nothing.
void CUTKCommandBars::FlushDelayedLayout()
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || !m_pFrame->IsFrameWnd())
        return;
    auto* frame = static_cast<CFrameWnd*>(m_pFrame);
    if ((frame->m_nIdleFlags & CFrameWnd::idleLayout) == 0)
        return;
    frame->RecalcLayout(FALSE);
    // Cleared after the layout, so a request raised while it ran is cleared along with the one it
    // served.
    frame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
}

void CUTKCommandBars::RedrawCommandBars()
{
    // The bars are laid out one by one under the lock, so the frame itself is laid out only once,
    // after the lock is released.
    ++m_nLockRecalcLayout;
    for (int i = 0; i < GetCount(); ++i) {
        CUTKCommandBar* bar = m_arrBars[i];
        // Controls of hidden bars are told of the theme as well, so they are up to date when their
        // bar shows; only the layout waits for visible bars.
        for (int j = 0; bar->GetControls() != nullptr && j < bar->GetControls()->GetCount(); ++j)
            bar->GetControls()->GetAt(j)->OnThemeChanged();
        if (bar->IsVisible())
            bar->OnRecalcLayout();
    }
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
        for (HWND child = ::GetWindow(m_pFrame->GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // Asks only for windows that already have a framework object and creates no temporary
            // ones, so other child windows are left alone.
            if (CWnd::FromHandlePermanent(child) != nullptr)
                ::InvalidateRect(child, nullptr, FALSE);
        }
    }
    --m_nLockRecalcLayout;
    RecalcFrameLayout(FALSE);
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) {
        // Nothing is moved or sized: SWP_FRAMECHANGED makes Windows work out the non-client area
        // again, and WM_NCPAINT with 1 then paints the whole frame.
        m_pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                                   SWP_FRAMECHANGED);
        m_pFrame->SendMessage(WM_NCPAINT, 1, 0);
    }
}

// Gives a resource id and not a template. Without an MDI frame it is 0, without an active child
// the id of the loaded menu, for a child without a document that child's help id, and otherwise
// the id of the document's template, or 0 if it has none.
UINT CUTKCommandBars::GetActiveDocTemplate() const
{
    auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame);
    if (mdiFrame == nullptr || mdiFrame->GetSafeHwnd() == nullptr)
        return 0;
    CMDIChildWnd* child = mdiFrame->MDIGetActive();
    if (child == nullptr)
        return m_nMenuID;
    CDocument* document = child->GetActiveDocument();
    if (document == nullptr)
        return child->m_nIDHelp;
    CDocTemplate* docTemplate = document->GetDocTemplate();
    return docTemplate != nullptr ? docTemplate->m_nIDResource : 0;
}
