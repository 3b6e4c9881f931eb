// The ribbon's tab strip control: selection through the ribbon bar, focus, keys, the popup of a
// minimised ribbon, copy and saved state.
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/site/CUTKRibbonSite.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/tabmanager/CUTKTabPaintManager.h"

#include <memory>
#include <vector>

// Joins a bar control and a tab manager in one object that looks its ribbon bar up through the
// parent site at each use instead of storing it. Tab clicks and accessibility selection go through
// SetSelectedItem, where the ribbon can refuse the change before groups and layout follow the new
// tab. For a minimised ribbon, ShowTabPopup asks the bar to open this control, and SetPopuped
// builds a new popup for the selected tab. The command bar slot holds that popup's reference while
// m_pPopupBar only points at it, so ReleasePopupBar clears both.
IMPLEMENT_SERIAL(CUTKRibbonControlTab, CUTKControlPopup, kUtkControlSchema)

namespace {

// More tabs than any ribbon shows: a stored count above it is damaged state.
constexpr DWORD kMaxLoadedTabs = 1024;

}  // namespace

CUTKRibbonControlTab::CUTKRibbonControlTab()
{
    m_id = kControlId;
    m_temporary = TRUE;
    SetFlags(kDefaultFlags);
}

CUTKRibbonControlTab::~CUTKRibbonControlTab()
{
    ReleasePopupBar();
    // The bar may be going too: the tabs leave without asking it for a layout.
    m_parent = nullptr;
    // The tabs go here rather than in the base destructor because virtual calls made now still
    // reach this class's overrides, such as Reposition; once this body ends they no longer would.
    DeleteAllItems();
}

CUTKRibbonSite* CUTKRibbonControlTab::GetRibbonBar() const
{
    // The result is null both when the parent site yields no command bar and when that bar has no
    // ribbon site, so one test covers both cases.
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite());
    return bar != nullptr ? bar->GetRibbonSite() : nullptr;
}

IUTKRibbonGroupsSite* CUTKRibbonControlTab::GetGroupsSite() const
{
    CUTKCommandBar* bar = CUTKCommandBar::FromSite(GetParentSite());
    return bar != nullptr ? bar->GetRibbonGroupsSite() : nullptr;
}

HWND CUTKRibbonControlTab::GetRibbonWindow() const
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    return ribbon != nullptr ? ribbon->GetRibbonWindow() : nullptr;
}

CUTKCommandBar* CUTKRibbonControlTab::GetRibbonCommandBar() const
{
    // Non-null exactly when GetRibbonBar() is, so code that has tested one of the two may use the
    // other without a second test.
    return GetRibbonBar() != nullptr ? CUTKCommandBar::FromSite(GetParentSite()) : nullptr;
}

// ---- control slots ----

void CUTKRibbonControlTab::SetEnabled(BOOL enabled)
{
    // The strip is never disabled.
    (void)enabled;
}

void CUTKRibbonControlTab::SetFocused(BOOL focused)
{
    // Any non-zero value becomes TRUE first; a caller's 2 would otherwise differ from a stored
    // TRUE and count as a change.
    focused = focused ? TRUE : FALSE;
    if (m_bFocused == focused) {
        return;
    }
    m_bFocused = focused;
    // Focus needs a tab to rest on. The search starts at -1, before the first tab, and steps
    // forward. m_bFocused is already set here, so SetSelectedItem does not close the open popups.
    if (focused && GetSelectedItem() == nullptr) {
        if (CUTKTabManagerItem* first = FindNextFocusable(-1, +1)) {
            SetSelectedItem(first);
        }
    }
    RedrawParent(FALSE);
}

BOOL CUTKRibbonControlTab::IsFocused() const
{
    return m_bFocused;
}

void CUTKRibbonControlTab::Draw(CDC* pDC)
{
    // The ribbon bar draws the strip with its tabs.
    (void)pDC;
}

void CUTKRibbonControlTab::OnKeyboardActivate()
{
    SetFocused(TRUE);
}

void CUTKRibbonControlTab::OnClick(BOOL keyboard, CPoint pt)
{
    // Clicks reach the tabs through the tab manager.
    (void)keyboard;
    (void)pt;
}

BOOL CUTKRibbonControlTab::HasChildWindow() const
{
    return TRUE;
}

// TRUE means the key was used up here; FALSE leaves it to the caller.
BOOL CUTKRibbonControlTab::OnHookKeyDown(UINT key, LPARAM data)
{
    (void)data;
    CUTKRibbonSite* ribbon = GetRibbonBar();
    if (ribbon == nullptr) {
        return FALSE;
    }
    IUTKControlSite* bar = GetParentSite();
    // In a right-to-left bar the arrows swap before the switch, so below VK_LEFT stands for a
    // lower index and VK_RIGHT for a higher one. With tab 2 selected there, the Left key becomes
    // VK_RIGHT and the search steps +1 from 2.
    if (GetRibbonCommandBar()->IsLayoutRTL()) {
        if (key == VK_LEFT) {
            key = VK_RIGHT;
        } else if (key == VK_RIGHT) {
            key = VK_LEFT;
        }
    }
    // Done ahead of the switch, so the tips are hidden even when the arrow finds no further tab
    // and FALSE is returned.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        bar->HideKeyboardTips();
    }
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
        CUTKTabManagerItem* next = FindNextFocusable(GetCurSel(), key == VK_LEFT ? -1 : +1);
        if (next == nullptr) {
            return FALSE;  // at the end: the bar moves on
        }
        PerformItemClick(next);
        return TRUE;
    }
    case VK_DOWN: {
        CUTKControls* controls = bar->GetControls();
        const int next = controls != nullptr ? controls->GetNext(m_index, +1) : -1;
        // -1 means there is no next control, and m_index means the search came back to the strip
        // itself. Neither moves the selection, yet the key still counts as used.
        if (next != -1 && next != m_index) {
            bar->SetSelected(next, utkSelectKeyboardNext);
        }
        return TRUE;
    }
    case VK_RETURN:
        ShowTabPopup(TRUE);
        return TRUE;
    // Unlike Return, which is used up even when ShowTabPopup has nothing to open, Space is taken
    // only while the ribbon is minimised.
    case VK_SPACE:
        if (ribbon->IsMinimized()) {
            ShowTabPopup(TRUE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CUTKRibbonControlTab::SetSelected(int selected)
{
    if (selected == m_selected) {
        return FALSE;
    }
    CUTKRibbonSite* ribbon = GetRibbonBar();
    const BOOL keyboard = selected == utkSelectedKeyboard || selected == utkSelectedKeyboardAlt;
    // An expanded ribbon closes whatever popup the bar has open when the keyboard arrives. A
    // minimised one is left alone, since the open popup may be this strip's own.
    if (keyboard && ribbon != nullptr && !ribbon->IsMinimized() &&
        GetParentSite()->GetPopupedIndex() != -1) {
        GetParentSite()->SetPopuped(-1);
    }
    // Stored before the parent is told, so a nested call with the same value ends at the first
    // test instead of repeating the work.
    m_selected = selected;
    if (m_parent != nullptr) {
        m_parent->OnControlSelected(selected != utkSelectedNone, this);
    }
    // Only a keyboard selection gives the strip focus; a selection of another kind leaves
    // m_bFocused as it was.
    if (keyboard) {
        SetFocused(TRUE);
    }
    if (selected != utkSelectedNone) {
        // Must follow SetFocused, which may just have selected a first tab: the event then names
        // the tab that is now current.
        NotifyTabFocus();
    } else {
        SetFocused(FALSE);
        // No tab stays hot once the strip lets the pointer go.
        PerformMouseMove(GetRibbonWindow(), CPoint(-1, -1));
    }
    RedrawParent(selected == utkSelectedNone);
    return TRUE;
}

void CUTKRibbonControlTab::AdjustExcludeRect(CRect& rc, BOOL vertical)
{
    (void)vertical;
    // The excluded area gives up its lowest pixel row whatever the orientation: a bottom of 24
    // becomes 23.
    rc.bottom -= 1;
}

// ---- the popup of a minimised ribbon ----

void CUTKRibbonControlTab::ShowTabPopup(BOOL keyboard)
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    if (ribbon == nullptr || !ribbon->IsMinimized() || GetSelectedItem() == nullptr ||
        ribbon->GetRibbonWindow() == nullptr) {
        return;
    }
    IUTKControlSite* bar = GetParentSite();
    // An open popup shows the tab it was built for, so it is closed first and the call below opens
    // one for the tab selected now.
    if (bar->GetPopupedIndex() == m_index) {
        bar->SetPopuped(-1);
    }
    bar->SetTrackingMode(TRUE, FALSE, keyboard);
    bar->SetPopuped(m_index, keyboard);
}

BOOL CUTKRibbonControlTab::SetPopuped(BOOL popuped)
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    auto* tab = static_cast<CUTKRibbonTab*>(GetSelectedItem());
    if (!popuped) {
        // Closing ends the popup's tracking but keeps the bar object attached; ReleasePopupBar
        // lets it go at the next opening or in the destructor. The old state is remembered so that
        // closing an already closed strip causes no redraw.
        const BOOL wasOpen = m_popuped;
        m_popuped = FALSE;
        if (m_pPopupBar != nullptr) {
            m_pPopupBar->SetTrackingMode(FALSE);
        }
        if (wasOpen) {
            RedrawParent(TRUE);
        }
        return TRUE;
    }
    if (ribbon == nullptr || !ribbon->IsMinimized() || tab == nullptr ||
        ribbon->GetRibbonWindow() == nullptr) {
        m_popuped = FALSE;
        return FALSE;
    }
    // The bar of the previous opening must leave the slot before the new one is attached, as
    // m_pPopupBar can follow only one.
    ReleasePopupBar();
    auto* popup = new CUTKRibbonTabPopupToolBar(tab);
    popup->SetCommandBars(CUTKCommandBars::FromSite(GetBarsSite()));
    popup->SetCustomizable(FALSE);
    m_pPopupBar = popup;
    // The control holds the popup through its popup-bar slot (the fresh bar's one reference).
    AttachCommandBar(popup);
    // The open state is set and painted before Popup runs, so the strip already looks open when
    // the popup appears. If Popup fails, the flag and the drawing are taken back, while the unused
    // bar stays attached until the next ReleasePopupBar.
    m_popuped = TRUE;
    RedrawParent(FALSE);
    ::UpdateWindow(ribbon->GetRibbonWindow());
    const BOOL selectFirst =
        m_selected == utkSelectedKeyboard || m_selected == utkSelectedKeyboardAlt;
    if (!popup->Popup(this, selectFirst)) {
        m_popuped = FALSE;
        RedrawParent(TRUE);
        return FALSE;
    }
    return TRUE;
}

void CUTKRibbonControlTab::ReleasePopupBar()
{
    if (m_pPopupBar == nullptr) {
        return;
    }
    CUTKRibbonTabPopupToolBar* popup = m_pPopupBar;
    // Cleared before tracking ends: if closing the popup calls back into SetPopuped(FALSE), that
    // call finds null and does not end the tracking a second time.
    m_pPopupBar = nullptr;
    if (popup->GetTrackingMode() != 0) {
        popup->SetTrackingMode(FALSE);
    }
    // The slot is emptied only if it still holds this popup, so a different bar put there stays.
    // Emptying it drops the control's reference, so the local pointer must not be used afterwards.
    if (m_commandBar.Get() == popup) {
        SetCommandBar(nullptr);
    }
}

// ---- copy and saved state ----

void CUTKRibbonControlTab::Copy(CUTKControl* source, BOOL recursive)
{
    CUTKControlPopup::Copy(source, FALSE);
    // The popup of a minimised ribbon belongs to the strip that opened it.
    SetCommandBar(nullptr);
    (void)recursive;
    auto* strip = dynamic_cast<CUTKRibbonControlTab*>(source);
    // A source of another type has no tabs to give, and only the base properties are copied.
    // Copying from itself must stop here, because DeleteAllItems would destroy the very tabs about
    // to be read.
    if (strip == nullptr || strip == this) {
        return;
    }
    DeleteAllItems();
    IUTKRibbonGroupsSite* ribbon = GetGroupsSite();
    for (int i = 0; i < strip->GetItemCount(); ++i) {
        CUTKRibbonTab* from = strip->GetTab(i);
        // Creating from the runtime class keeps a derived tab's type. CreateObject gives null for
        // a class that cannot be created dynamically; that tab is skipped, so the copy can hold
        // fewer tabs than the source.
        auto* tab = static_cast<CUTKRibbonTab*>(from->GetRuntimeClass()->CreateObject());
        if (tab == nullptr) {
            continue;
        }
        // The tab is given its ribbon and command bar and joins the strip before Copy, so both are
        // in place while its contents are copied.
        tab->SetRibbonBar(ribbon);
        tab->SetParent(GetRibbonCommandBar());
        AddItem(-1, tab);
        tab->Copy(from);
    }
}

void CUTKRibbonControlTab::GenerateCommandBarList(DWORD& nextId, CUTKCommandBarList* list,
                                                  UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param)
{
    // The popup of a minimised ribbon is made afresh at each opening: it is never saved.
    (void)nextId;
    (void)list;
    (void)param;
}

CUTKControl* CUTKRibbonControlTab::Clone(BOOL recursive)
{
    // The runtime class makes a derived strip clone as its own type. The recursive flag changes
    // nothing, because Copy ignores it. The new object is handed to the caller.
    auto* clone = static_cast<CUTKRibbonControlTab*>(GetRuntimeClass()->CreateObject());
    clone->Copy(this, recursive);
    return clone;
}

void CUTKRibbonControlTab::DoPropExchange(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    if (px->IsStoring()) {
        const std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(px->GetEnumerator(L"Tab"));
        POSITION pos = enumerator->GetPosition(static_cast<DWORD>(GetItemCount()));
        for (int i = 0; i < GetItemCount() && pos; ++i) {
            CUTKRibbonTab* tab = GetTab(i);
            const auto section = UTKAdoptRef(enumerator->GetNext(pos));
            CObject* object = tab;
            // The object instance goes into the section before the tab's own properties, the same
            // order in which loading reads them.
            if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKRibbonTab))) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            tab->DoPropExchange(section.Get());
        }
        return;
    }

    // Loading: the tabs are read aside and take the strip's place only when all of them read;
    // damaged state leaves the tabs that were there.
    std::vector<CUTKRef<CUTKRibbonTab>> loaded;
    // These tabs never joined the strip, so each is told of its removal here before its reference
    // is dropped.
    const auto discard = [&loaded] {
        for (CUTKRef<CUTKRibbonTab>& tab : loaded) {
            tab->OnRemoved();
            tab.Reset();
        }
        loaded.clear();
    };
    try {
        const std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(px->GetEnumerator(L"Tab"));
        POSITION pos = enumerator->GetPosition(0);
        // Checked before any tab is created: a count of 1024 passes, 1025 throws.
        if (enumerator->GetCount() > kMaxLoadedTabs) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        while (pos) {
            const auto section = UTKAdoptRef(enumerator->GetNext(pos));
            if (!section || !section->SectionExists()) {
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            CObject* object = nullptr;
            if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKRibbonTab)) ||
                object == nullptr) {
                // The exchange may fail after creating an object. It is not yet in the loaded
                // list, so discard would miss it; deleting null does nothing.
                delete object;
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            auto* tab = static_cast<CUTKRibbonTab*>(object);
            // The list takes the reference before the tab reads its properties, so a throw during
            // that read still reaches the tab through discard.
            loaded.push_back(UTKAdoptRef(tab));
            section->m_pOwner = this;
            tab->DoPropExchange(section.Get());
        }
    } catch (...) {
        discard();
        throw;
    }

    // All stored data has been read by now, so the old tabs can go; an earlier failure has already
    // left through the rethrow above.
    DeleteAllItems();
    CUTKTabManagerItem* selected = nullptr;
    for (CUTKRef<CUTKRibbonTab>& held : loaded) {
        // Detach passes the reference on without releasing it, leaving an empty holder, so the
        // clear() below frees no tab.
        CUTKRibbonTab* tab = held.Detach();  // the strip takes it
        AddItem(-1, tab);
        if (tab->WasLoadedSelected()) {
            selected = tab;
        }
    }
    loaded.clear();
    // Selection waits until all tabs are in place. If several were stored as selected, the last
    // one wins.
    if (selected != nullptr) {
        SetSelectedItem(selected);
    }
}

// ---- tab manager slots ----

void CUTKRibbonControlTab::Reposition()
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    if (ribbon != nullptr && ribbon->GetRibbonWindow() != nullptr) {
        GetParentSite()->OnRecalcLayout();
    }
}

CString CUTKRibbonControlTab::GetItemTooltip(const CUTKTabManagerItem* item) const
{
    const CString tooltip = item->GetTooltip();
    return tooltip.IsEmpty() ? item->m_strCaption : tooltip;
}

void CUTKRibbonControlTab::SetSelectedItem(CUTKTabManagerItem* item)
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    IUTKRibbonGroupsSite* groups = GetGroupsSite();
    CUTKCommandBar* bar = GetRibbonCommandBar();
    // Outside a ribbon, or before its window exists, only the tab manager's selection changes: no
    // veto is asked and no notification sent. The ribbon pointer may be used in the last test
    // because a non-null bar implies it.
    if (bar == nullptr || groups == nullptr || ribbon->GetRibbonWindow() == nullptr) {
        CUTKTabManager::SetSelectedItem(item);
        return;
    }
    // Comes before the same-tab test, so choosing the tab that is already selected still closes
    // open popups. A focused strip or a minimised ribbon keeps them.
    if (!m_bFocused && !ribbon->IsMinimized()) {
        if (IUTKControlBarsSite* bars = GetBarsSite()) {
            bars->ClosePopups();
        }
    }
    if (item == GetSelectedItem()) {
        return;
    }
    if (bar->GetKeyboardTipsLevel() > 1) {
        bar->HideKeyboardTips();
    }
    auto* tab = static_cast<CUTKRibbonTab*>(item);
    // TRUE is the ribbon's refusal. The tab manager has not been touched yet, so there is no
    // selection to restore.
    if (groups->OnTabChanging(tab)) {
        return;
    }
    // One redraw once the groups, the layout and the command states follow the new tab.
    bar->LockRedraw();
    CUTKTabManager::SetSelectedItem(item);
    // The redraw lock is held from here to UnlockRedraw; a return added in between would leave the
    // bar locked.
    groups->UpdateGroupsVisibility();
    bar->SetPending(IUTKControlSite::kPendingRelayout);
    bar->OnUpdateCmdUI();
    bar->UpdatePending();
    bar->UnlockRedraw();
    // Sent after the lock is released, so handlers find the new tab selected and its groups
    // already updated.
    groups->OnTabChanged(tab);
    NotifySite(kNotifySelectionChanged);
    if (tab != nullptr) {
        NotifyTabFocus();
    }
}

CUTKTabPaintManager* CUTKRibbonControlTab::GetPaintManager() const
{
    CUTKRibbonSite* ribbon = GetRibbonBar();
    IUTKRibbonGroupPainter* paint =
        ribbon != nullptr ? RibbonPopupPainter::GroupPainter(ribbon->GetPaintManager()) : nullptr;
    return paint != nullptr ? paint->GetTabPaintManager() : nullptr;
}

void CUTKRibbonControlTab::RedrawControl(const RECT* rect, BOOL animate)
{
    if (GetRibbonBar() != nullptr) {
        GetParentSite()->Redraw(rect, animate);
    }
}

BOOL CUTKRibbonControlTab::DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                                    CSize& size) const
{
    CUTKTabPaintManager* paint = GetPaintManager();
    const BOOL showIcons = paint != nullptr && paint->m_bShowIcons;
    // A null item asks the general question of whether the strip shows icons at all.
    if (item == nullptr) {
        return showIcons;
    }
    if (item->GetImageIndex() == -1 || !showIcons) {
        return FALSE;
    }
    CUTKImageManager* images = CUTKControl::GetImageManager();
    CUTKImageManagerIcon* icon =
        images != nullptr ? images->GetImage(item->GetImageIndex(), size.cx) : nullptr;
    if (icon == nullptr) {
        return FALSE;
    }
    // With draw FALSE the call only reports whether the item has an icon; size.cx picks the image
    // width in either case.
    if (draw && dc != nullptr) {
        item->DrawImage(dc, CRect(point, size), icon);
    }
    return TRUE;
}

void CUTKRibbonControlTab::OnItemClick(CUTKTabManagerItem* item)
{
    // The customise selection holds controls only: the strip stands for its selected tab there.
    IUTKControlSite* bar = GetRibbonBar() != nullptr ? GetParentSite() : nullptr;
    if (item != nullptr && bar != nullptr && bar->IsCustomizeMode() && bar->IsCustomizable()) {
        if (IUTKControlBarsSite* bars = GetBarsSite()) {
            bars->SetDragControl(this);
        }
    }
    SetSelectedItem(item);
}

BOOL CUTKRibbonControlTab::IsMouseLocked() const
{
    CUTKCommandBar* bar = GetRibbonCommandBar();
    return bar != nullptr && GetThreadMouseManager()->IsTrackedLock(bar);
}

BOOL CUTKRibbonControlTab::HeaderHasFocus() const
{
    // Focus alone is not enough: the bar must also be in tracking mode.
    return m_bFocused && GetRibbonBar() != nullptr && GetParentSite()->GetTrackingMode() != 0;
}

// ---- tabs ----

CUTKRibbonTab* CUTKRibbonControlTab::GetTab(int index) const
{
    // The cast is unchecked, so each item put in this strip must be a CUTKRibbonTab, as InsertTab,
    // Copy and loading see to.
    return static_cast<CUTKRibbonTab*>(GetItem(index));
}

CUTKRibbonTab* CUTKRibbonControlTab::GetSelectedTab() const
{
    return static_cast<CUTKRibbonTab*>(GetSelectedItem());
}

CUTKRibbonTab* CUTKRibbonControlTab::InsertTab(int index, CUTKRibbonTab* tab)
{
    if (tab == nullptr) {
        tab = new CUTKRibbonTab();
    }
    // The tab gets its ribbon and command bar before AddItem, so they are already set when the
    // strip takes it in.
    tab->SetRibbonBar(GetGroupsSite());
    tab->SetParent(GetRibbonCommandBar());
    return static_cast<CUTKRibbonTab*>(AddItem(index, tab));
}

CUTKRibbonTab* CUTKRibbonControlTab::FindTab(int id) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GetTab(i)->GetID() == id) {
            return GetTab(i);
        }
    }
    return nullptr;
}

void CUTKRibbonControlTab::NotifyTabFocus()
{
    const int index = GetCurSel();
    HWND window = GetRibbonWindow();
    if (index >= 0 && window != nullptr) {
        // Child 0 is the strip itself, so tab index 2 is announced as child 3. With no tab
        // selected or no window there is no event.
        AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, window, m_id, index + 1);
    }
}
