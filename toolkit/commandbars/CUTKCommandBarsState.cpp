// Saving and restoring the arrangement of a manager's bars: one record per toolbar in
// "<profile>-Bar<n>" with "<profile>-Summary", the rows of the four dock bars in
// "<profile>-DockBar<d>", the status bar, and (when the user may customise) the customised bars.
#include "toolkit/commandbars/CUTKCommandBarsState.h"

#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKCommandBarsOptions.h"
#include "toolkit/commandbars/CUTKDialogBar.h"
#include "toolkit/commandbars/CUTKDockBar.h"
#include "toolkit/commandbars/CUTKDockContext.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKStatusBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/MultiMonitorApi.h"

#include <algorithm>
#include <climits>

namespace {

// Moves toolbar layouts between live bars and the profile by way of a temporary
// CommandBarsDockState, which owns one CToolBarInfo per bar. Saving fills the records from the
// windows, dock bars and dock contexts and writes them out, then writes the dock rows straight
// from the dock bars. Loading runs in a fixed order: customised bars are merged, records are read,
// dock rows are rebuilt, and the records are then applied, because each step looks up or positions
// what the one before put in place. Bars are matched by ID throughout, and section and entry
// numbers have no gaps because reading stops at the first missing one.
constexpr UINT kStatusBarId = 0xE801;  // the frame's status bar child

// Without an application object there is no profile, and the value is dropped without any sign to
// the caller.
void WriteInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(section, entry, value);
}

// A null entry name makes WriteProfileString delete the whole section, not a single value.
void DeleteSection(LPCTSTR section)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, nullptr, nullptr);
}

// Looks the bar up by its child ID in the site window. The result is null when the site has no
// window, when no such child exists, when the child has no permanent C++ object, or when that
// object is of another class, so callers must test it.
CUTKStatusBar* FindStatusBar(CUTKCommandBars* bars)
{
    CWnd* site = bars->GetSite();
    if (site == nullptr || site->GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CUTKStatusBar,
                            CWnd::FromHandlePermanent(::GetDlgItem(site->GetSafeHwnd(),
                                                                   static_cast<int>(kStatusBarId))));
}

}  // namespace

// ---- one toolbar's record ------------------------------------------------------------------

void CUTKToolBar::CToolBarInfo::GetBarInfo(CUTKToolBar* pToolBar)
{
    // The pointer is not written to the profile; after a load, bars are found again through
    // nBarID.
    pBar = pToolBar;
    nBarID = pToolBar->GetBarID();
    bVisible = pToolBar->IsVisible();
    nMRUWidth = pToolBar->GetWidth();
    bFloating = pToolBar->GetPosition() == utkBarFloating;
    CUTKDockContext* context = pToolBar->GetDockContext();
    // A bar without a window takes its last float position instead. With neither a window nor a
    // dock context, ptPos keeps what it held, which is (-1, -1) in a new record.
    if (pToolBar->GetSafeHwnd() != nullptr) {
        CRect rc;
        pToolBar->GetWindowRect(&rc);
        CUTKDockBar* dockBar = pToolBar->GetDockBar();
        // Docked positions are kept relative to the dock bar, so they still hold when the frame
        // has moved. A bar at screen (110, 90) in a dock bar whose client area starts at (100, 80)
        // is recorded as (10, 10).
        if (!bFloating && dockBar != nullptr && dockBar->GetSafeHwnd() != nullptr)
            dockBar->ScreenToClient(&rc);
        ptPos = rc.TopLeft();
    } else if (context != nullptr) {
        ptPos = context->m_ptMRUFloatPos;
    }
    if (context != nullptr) {
        uMRUDockID = context->m_uMRUDockID;
        rectMRUDockPos = context->m_rectMRUDockPos;
        ptMRUFloatPos = context->m_ptMRUFloatPos;
    }
    bDialogBar = pToolBar->IsDialogBar();
    // Both the flag and the class must agree before the sizes are read. A bar that reports itself
    // as a dialog bar but is of another class leaves the record's sizes untouched, while an
    // ordinary bar gets zero sizes.
    if (auto* dialogBar = DYNAMIC_DOWNCAST(CUTKDialogBar, pToolBar); bDialogBar && dialogBar) {
        szDialogBarDockingClient = dialogBar->GetDockingClientSize();
        szDialogBarFloatingClient = dialogBar->GetFloatingClientSize();
    } else if (!bDialogBar) {
        szDialogBarDockingClient = CSize(0, 0);
        szDialogBarFloatingClient = CSize(0, 0);
    }
}

// Applies the record in two stages: width, dialog sizes, dock context and the visible field are
// set on any bar, and only then is the window moved, if there is one. The bar must already be
// floating or docked as the record wants, since this method does not change that; SetDockState
// sees to it beforehand.
void CUTKToolBar::CToolBarInfo::ApplyBarInfo(CUTKToolBar* pToolBar) const
{
    pToolBar->SetWidth(nMRUWidth);
    if (auto* dialogBar = DYNAMIC_DOWNCAST(CUTKDialogBar, pToolBar); bDialogBar && dialogBar) {
        dialogBar->SetDockingClientSize(szDialogBarDockingClient);
        dialogBar->SetFloatingClientSize(szDialogBarFloatingClient);
    }
    if (CUTKDockContext* context = pToolBar->GetDockContext()) {
        context->m_uMRUDockID = uMRUDockID;
        context->m_rectMRUDockPos = rectMRUDockPos;
        context->m_ptMRUFloatPos = ptMRUFloatPos;
    }
    // Set ahead of the window test, so a bar without a window still remembers whether it is to be
    // shown.
    pToolBar->SetVisibleField(bVisible);
    if (pToolBar->GetSafeHwnd() == nullptr)
        return;
    // SWP_NOSIZE makes the zero width and height passed below meaningless; only position and
    // visibility change here.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;
    flags |= bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // Asks the bar where it is now, not the record's bFloating, because the coordinates must suit
    // the parent the window actually has.
    const BOOL floating = pToolBar->GetPosition() == utkBarFloating;
    // A docked bar is placed in its dock bar's rows; one without a dock bar stays put.
    if (!floating && pToolBar->GetDockBar() == nullptr)
        flags |= SWP_NOMOVE;
    pToolBar->SetWindowPos(nullptr, ptPos.x, ptPos.y, 0, 0, flags);
    // Only floating bars are laid out here; for the rest LoadBarState calls RecalcFrameLayout once
    // all records are applied.
    if (floating)
        pToolBar->OnRecalcLayout();
}

// Entries left out stand for their defaults, which is why the old section has to go first: a
// "Visible" of 0 from an earlier save would otherwise survive and hide a bar that is now visible.
void CUTKToolBar::CToolBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex) const
{
    const CString section = MakeBarStateSectionName(lpszProfileName, L"-Bar%d", nIndex);
    DeleteSection(section);
    WriteInt(section, L"BarID", static_cast<int>(nBarID));
    if (!bVisible)
        WriteInt(section, L"Visible", 0);
    if (bFloating)
        WriteInt(section, L"Floating", bFloating);
    // Each coordinate is tested on its own, so a bar at (-1, 40) stores only "YPos" and still
    // reads back as (-1, 40) before scaling.
    if (ptPos.x != -1)
        WriteInt(section, L"XPos", ptPos.x);
    if (ptPos.y != -1)
        WriteInt(section, L"YPos", ptPos.y);
    if (nMRUWidth != kNoWidth)
        WriteInt(section, L"MRUWidth", nMRUWidth);
    WriteInt(section, L"MRUDockID", uMRUDockID);
    WriteInt(section, L"MRUDockLeftPos", rectMRUDockPos.left);
    WriteInt(section, L"MRUDockTopPos", rectMRUDockPos.top);
    WriteInt(section, L"MRUDockRightPos", rectMRUDockPos.right);
    WriteInt(section, L"MRUDockBottomPos", rectMRUDockPos.bottom);
    WriteInt(section, L"MRUFloatXPos", ptMRUFloatPos.x);
    WriteInt(section, L"MRUFloatYPos", ptMRUFloatPos.y);
    WriteInt(section, L"DialogBar", bDialogBar);
    if (bDialogBar) {
        WriteInt(section, L"DialogBarDockingClientCx", szDialogBarDockingClient.cx);
        WriteInt(section, L"DialogBarDockingClientCy", szDialogBarDockingClient.cy);
        WriteInt(section, L"DialogBarFloatingClientCx", szDialogBarFloatingClient.cx);
        WriteInt(section, L"DialogBarFloatingClientCy", szDialogBarFloatingClient.cy);
    }
}

// Reads one record, replacing each missing entry by the default that SaveState relies on. The
// state passed in must already have read its summary, because ScalePoint and ScaleRect use the
// saved screen size and scaling flag from there.
BOOL CUTKToolBar::CToolBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex,
                                          const CommandBarsDockState& state)
{
    const CString section = MakeBarStateSectionName(lpszProfileName, L"-Bar%d", nIndex);
    // SaveState writes "BarID" for each record, even when it is 0, so its absence tells a missing
    // record from one full of defaults.
    if (!HasStateEntry(section, L"BarID"))
        return FALSE;
    // The ID was cast to int for writing; casting back restores the same bits, including IDs above
    // the int range.
    nBarID = static_cast<UINT>(ReadStateInt(section, L"BarID", 0));
    bVisible = ReadStateInt(section, L"Visible", 1) != 0;
    bFloating = ReadStateInt(section, L"Floating", 0) != 0;
    ptPos = state.ScalePoint(
        CPoint(ReadStateInt(section, L"XPos", -1), ReadStateInt(section, L"YPos", -1)));
    nMRUWidth = ReadStateInt(section, L"MRUWidth", kNoWidth);
    uMRUDockID = ReadStateInt(section, L"MRUDockID", 0);
    // A dock index outside the four sides would index past the dock bars.
    if (uMRUDockID < 0 || uMRUDockID > 3)
        uMRUDockID = 0;
    rectMRUDockPos = state.ScaleRect(CRect(ReadStateInt(section, L"MRUDockLeftPos", 0),
                                           ReadStateInt(section, L"MRUDockTopPos", 0),
                                           ReadStateInt(section, L"MRUDockRightPos", 0),
                                           ReadStateInt(section, L"MRUDockBottomPos", 0)));
    ptMRUFloatPos = state.ScalePoint(CPoint(ReadStateInt(section, L"MRUFloatXPos", 0),
                                            ReadStateInt(section, L"MRUFloatYPos", 0)));
    bDialogBar = ReadStateInt(section, L"DialogBar", 0) != 0;
    // For other bars the size members are not read and stay at the 200 by 200 they were
    // constructed with.
    if (bDialogBar) {
        szDialogBarDockingClient.cx = ReadStateInt(section, L"DialogBarDockingClientCx", 200);
        szDialogBarDockingClient.cy = ReadStateInt(section, L"DialogBarDockingClientCy", 200);
        szDialogBarFloatingClient.cx = ReadStateInt(section, L"DialogBarFloatingClientCx", 200);
        szDialogBarFloatingClient.cy = ReadStateInt(section, L"DialogBarFloatingClientCy", 200);
    }
    return TRUE;
}

// ---- the collection ------------------------------------------------------------------------

CommandBarsDockState::CommandBarsDockState()
    : m_szScreen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
{
}

CommandBarsDockState::~CommandBarsDockState() = default;

// The record stays owned by the collection, so the pointer is good only until Clear, a reload or
// the collection's destruction.
CUTKToolBar::CToolBarInfo* CommandBarsDockState::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arrBarInfo[static_cast<size_t>(nIndex)].get();
}

// Takes ownership; a null record is ignored, so the loops over the collection can dereference each
// element without a test.
void CommandBarsDockState::Add(std::unique_ptr<CUTKToolBar::CToolBarInfo> info)
{
    if (info != nullptr)
        m_arrBarInfo.push_back(std::move(info));
}

// Replaces what the collection held. Empty toolbar slots are skipped, so a record's index need not
// equal the bar's index in the manager: slots A, null, B give records 0 and 1.
void CommandBarsDockState::GetDockState(CUTKCommandBars* pCommandBars)
{
    Clear();
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        CUTKToolBar* bar = pCommandBars->GetToolBarAt(i);
        if (bar == nullptr)
            continue;
        auto info = std::make_unique<CUTKToolBar::CToolBarInfo>();
        info->GetBarInfo(bar);
        Add(std::move(info));
    }
}

// Walks the records, not the manager's bars, so a bar without a record keeps its present
// arrangement.
void CommandBarsDockState::SetDockState(CUTKCommandBars* pCommandBars) const
{
    CWnd* site = pCommandBars->GetSite();
    for (const auto& info : m_arrBarInfo) {
        CUTKToolBar* bar = pCommandBars->FindCommandBar(info->nBarID);
        if (bar == nullptr)
            continue;
        // Floating or creating the bar comes before ApplyBarInfo, which reads the bar's current
        // position and window handle to choose its flags. Without a site a docked bar is not
        // created, yet its record is still applied.
        if (info->bFloating)
            pCommandBars->FloatCommandBar(bar);
        else if (site != nullptr)
            bar->Create(site, FALSE);
        info->ApplyBarInfo(bar);
    }
}

// Numbers the records from 0 without gaps and writes the count last. After a save of seven bars, a
// save of five leaves the sections of numbers 5 and 6 in the profile, but "Bars" is then 5 and
// LoadState does not reach them.
void CommandBarsDockState::SaveState(LPCTSTR lpszProfileName) const
{
    int written = 0;
    for (const auto& info : m_arrBarInfo)
        info->SaveState(lpszProfileName, written++);
    const CString summary = MakeBarStateSectionName(lpszProfileName, L"-Summary");
    WriteInt(summary, L"Bars", written);
    WriteInt(summary, L"ScreenCX", m_szScreen.cx);
    WriteInt(summary, L"ScreenCY", m_szScreen.cy);
}

// The summary is read first because the records are scaled while they load. With no summary the
// count is 0 and the collection ends up empty; a negative count has the same effect.
void CommandBarsDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    const CString summary = MakeBarStateSectionName(lpszProfileName, L"-Summary");
    const int count = ReadStateInt(summary, L"Bars", 0);
    m_szSavedScreen = CSize(ReadStateInt(summary, L"ScreenCX", 0), ReadStateInt(summary, L"ScreenCY", 0));
    // Decided once per load, so SetScreenSize has to be called before LoadState if it is to affect
    // whether positions are scaled.
    m_bScaling = BarStateScaling(m_szScreen, m_szSavedScreen).IsScaling();
    // The count is a bound only: reading ends at the first record that is not there.
    for (int i = 0; i < std::min(count, kMaxBars); ++i) {
        auto info = std::make_unique<CUTKToolBar::CToolBarInfo>();
        if (!info->LoadState(lpszProfileName, i, *this))
            break;
        Add(std::move(info));
    }
}

// When the load found no scaling to do, a zero size is handed over in place of the current screen
// size. The work area is looked up from the point itself, so on several monitors it is that of the
// monitor concerned, not always the primary one.
CPoint CommandBarsDockState::ScalePoint(CPoint pt) const
{
    const BarStateScaling scaling(m_bScaling ? m_szScreen : CSize(0, 0), m_szSavedScreen);
    return scaling.ScalePoint(
        pt,
        [](CPoint at) {
            RECT rc{};
            return CRect(GetMultiMonitorApi()->GetWorkAreaFromPoint(&rc, at));
        },
        CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
}

// Works like ScalePoint, but finds the work area from the whole rectangle.
CRect CommandBarsDockState::ScaleRect(CRect rc) const
{
    const BarStateScaling scaling(m_bScaling ? m_szScreen : CSize(0, 0), m_szSavedScreen);
    return scaling.ScaleRect(rc, [](const CRect& area) {
        RECT work{};
        return CRect(GetMultiMonitorApi()->GetWorkAreaFromRect(&work, area));
    });
}

// ---- dock-bar rows -------------------------------------------------------------------------

void CommandBarsDockState::SaveDockBars(CUTKCommandBars* pCommandBars, LPCTSTR lpszProfileName)
{
    for (int d = 0; d < 4; ++d) {
        const CString section = MakeBarStateSectionName(lpszProfileName, L"-DockBar%d", d);
        // Deleted before the count is looked at, so a dock bar that has since been emptied leaves
        // no old rows to be loaded.
        DeleteSection(section);
        CUTKDockBar* dockBar = pCommandBars->GetDockBar(d);
        // LoadDockBars ignores a count of 1 or less as well, so the two limits must stay in step.
        if (dockBar == nullptr || dockBar->GetCount() <= 1)
            continue;
        int written = 0;
        BOOL lastWasSeparator = FALSE;
        for (int j = 0; j < dockBar->GetCount(); ++j) {
            CUTKToolBar* bar = dockBar->GetAt(j);
            const UINT id = bar != nullptr ? bar->GetBarID() : 0;
            // Runs of separators shrink to one. The entries 0, 5, 0, 0, 7, 0 are written as 0, 5,
            // 0, 7, 0 with "Bars" 5. The counter advances only for what is written, so "Bar#"
            // numbers have no gap at which loading would stop early.
            if (id == 0 && lastWasSeparator)
                continue;
            CString entry;
            entry.Format(L"Bar#%d", written++);
            WriteInt(section, entry, static_cast<int>(id));
            lastWasSeparator = id == 0;
        }
        WriteInt(section, L"Bars", written);
    }
    if (CUTKStatusBar* statusBar = FindStatusBar(pCommandBars)) {
        statusBar->SaveState(lpszProfileName);
    } else if (CWinApp* app = AfxGetApp()) {
        // A null value deletes the one entry, so a frame that has no status bar does not keep the
        // visibility of an earlier one.
        app->WriteProfileString(MakeBarStateSectionName(lpszProfileName, nullptr),
                                CUTKStatusBar::kEntryVisible, nullptr);
    }
}

// Rebuilds the rows entry by entry, moving each bar's window, membership and position together. A
// dock bar with no saved rows is left as it is.
void CommandBarsDockState::LoadDockBars(CUTKCommandBars* pCommandBars, LPCTSTR lpszProfileName)
{
    for (int d = 0; d < 4; ++d) {
        CUTKDockBar* dockBar = pCommandBars->GetDockBar(d);
        if (dockBar == nullptr)
            continue;
        const CString section = MakeBarStateSectionName(lpszProfileName, L"-DockBar%d", d);
        const int count = ReadStateInt(section, L"Bars", 0);
        if (count <= 1)
            continue;
        for (int j = 0; j < std::min(count, kMaxBars); ++j) {
            CString entry;
            entry.Format(L"Bar#%d", j);
            if (!HasStateEntry(section, entry))
                break;
            const UINT id = static_cast<UINT>(ReadStateInt(section, entry, 0));
            // ID 0 is the separator mark and is not looked up.
            CUTKToolBar* bar = id != 0 ? pCommandBars->FindCommandBar(id) : nullptr;
            if (bar != nullptr) {
                // A window that already has the right parent is left alone.
                if (bar->GetSafeHwnd() != nullptr &&
                    ::GetParent(bar->GetSafeHwnd()) != dockBar->GetSafeHwnd()) {
                    // SetParent does not alter WS_POPUP or WS_CHILD, so the style has to be
                    // switched before a formerly floating window becomes a child.
                    bar->ModifyStyle(WS_POPUP, WS_CHILD);
                    ::SetParent(bar->GetSafeHwnd(), dockBar->GetSafeHwnd());
                }
                // A bar may be listed in one dock bar only, so it leaves its old one before being
                // inserted. This also covers a profile that names the same ID twice: the later
                // entry wins.
                if (CUTKDockBar* old = bar->GetDockBar())
                    old->RemoveBar(bar);
                // Also from any other dock bar that still lists it.
                for (int k = 0; k < 4; ++k) {
                    if (CUTKDockBar* other = pCommandBars->GetDockBar(k);
                        other != nullptr && other->FindBar(bar) >= 0) {
                        other->RemoveBar(bar);
                    }
                }
                // The bar's own link and side are updated along with the list; ApplyBarInfo later
                // reads the link to decide whether the window may be moved.
                bar->SetDockBar(dockBar);
                bar->SetBarPosition(dockBar->GetPosition());
            }
            // The insertion happens for null as well, so every saved entry takes up its index: 0,
            // 5, 0 with bar 5 gone inserts null at 0, 1 and 2, and later entries keep their
            // places.
            dockBar->InsertAt(j, bar);
        }
    }
    if (CUTKStatusBar* statusBar = FindStatusBar(pCommandBars))
        statusBar->LoadState(lpszProfileName);
}

// ---- the manager's entry points ------------------------------------------------------------

void CUTKCommandBars::SaveBarState(LPCTSTR lpszProfileName, BOOL bOnlyCustomized)
{
    // Preview mode is switched off before anything is recorded, so the records describe the bars
    // outside it.
    OnSetPreviewMode(FALSE);
    {
        // A fresh collection takes the current screen size in its constructor, and that is the
        // size SaveState puts in the summary.
        CommandBarsDockState state;
        state.GetDockState(this);
        state.SaveState(lpszProfileName);
    }
    CommandBarsDockState::SaveDockBars(this, lpszProfileName);
    if (IsCustomizeAvail())
        SaveCustomizedBars(this, lpszProfileName, bOnlyCustomized);
    if (auto* menuBar = DYNAMIC_DOWNCAST(CUTKMenuBar, GetMenuBar()))
        menuBar->RestoreActiveMenu();
    // Cleared as the last step, since the profile now holds the present arrangement.
    GetCommandBarsOptions()->bDirty = FALSE;
}

void CUTKCommandBars::LoadBarState(LPCTSTR lpszProfileName, BOOL bSilent)
{
    // Merged first, because the rows and records below refer to bars by ID and skip the ones the
    // manager does not have. The result is ignored: when nothing is merged, the layout is still
    // restored.
    if (IsCustomizeAvail())
        LoadCustomizedBars(this, lpszProfileName, bSilent);
    CommandBarsDockState state;
    state.LoadState(lpszProfileName);
    // Rows come before the records are applied: docked positions are relative to the dock bar, so
    // the window must have that parent when ApplyBarInfo moves it.
    CommandBarsDockState::LoadDockBars(this, lpszProfileName);
    state.SetDockState(this);
    RecalcFrameLayout(TRUE);
    // The steps above change the bars themselves; clearing the flag last keeps a mere load from
    // counting as a user change.
    GetCommandBarsOptions()->bDirty = FALSE;
}
