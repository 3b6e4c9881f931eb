// CUTKRibbonGroup: construction, its controls and two buttons in the bar's collection, copy and
// state exchange. The layout pass is in CUTKRibbonGroupLayout.cpp.
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"

#include <memory>

// Stored by class like the controls, so the archive knows it and reads it at that schema.
IMPLEMENT_SERIAL(CUTKRibbonGroup, CCmdTarget, kUtkControlSchema)

namespace {

// Loaded state names its own count; more controls than this in one group is no saved group.
constexpr DWORD kMaxLoadedControls = 4096;

// Turns the given hide bits on or off and leaves the control's other hide flags alone, so separate
// reasons for hiding can coexist: with flags 0x5, bits 0x4 and on false, 0x5 & ~0x4 leaves 0x1.
void SetHideBits(CUTKControl* control, DWORD bits, bool on)
{
    const DWORD flags = control->GetHideFlags();
    control->SetHideFlags(on ? (flags | bits) : (flags & ~bits));
}

// Removes a control from the collection that holds it (which releases that reference).
void TakeOutOfBar(CUTKControl* control)
{
    // The control is asked for its collection, not the group for its bar, so this works even when
    // the group's owner bar pointer is null or has changed. A control in no collection is left as
    // it is.
    if (CUTKControls* controls = control->GetControls()) {
        controls->Remove(control);
    }
}

}  // namespace

// Both buttons exist from construction to destruction, so the other methods use them without a
// null check. They get a raw pointer back to this group, which the destructor has to clear.
CUTKRibbonGroup::CUTKRibbonGroup()
{
    m_optionButton = UTKAdoptRef(new CUTKRibbonGroupOption(this));
    m_popupButton = UTKAdoptRef(new CUTKRibbonGroupControlPopup(this));
}

CUTKRibbonGroup::~CUTKRibbonGroup()
{
    RemoveAll();
    // Another holder, such as the bar's collection, may still have a reference to a button, so
    // Reset need not destroy it. Clearing the control group and the back pointers first keeps a
    // surviving button from reaching a destroyed group.
    MarkControl(m_optionButton, nullptr);
    MarkControl(m_popupButton, nullptr);
    m_optionButton->DetachGroup();
    m_popupButton->DetachGroup();
    m_optionButton.Reset();
    m_popupButton.Reset();
}

CUTKRibbonGroup* CUTKRibbonGroup::FromControl(const CUTKControl* control)
{
    // Only ribbon groups implement the controls' group interface.
    return control != nullptr ? static_cast<CUTKRibbonGroup*>(control->GetControlGroup())
                              : nullptr;
}

void CUTKRibbonGroup::MarkControl(CUTKControl* control, CUTKRibbonGroup* group)
{
    control->SetControlGroup(group);
}

CUTKControls* CUTKRibbonGroup::GetBarControls() const
{
    return m_ownerBar != nullptr ? m_ownerBar->GetControls() : nullptr;
}

// The option button must sit in this very collection before its index is used: an index from
// another bar would point at an unrelated control. Callers pass the -1 on as the bar position.
int CUTKRibbonGroup::GetOptionIndex() const
{
    CUTKControls* controls = GetBarControls();
    return controls != nullptr && m_optionButton->GetControls() == controls
               ? m_optionButton->GetIndex()
               : -1;
}

// Adds the flag but does not clear it when the group is visible, so showing a control again means
// clearing utkHideRibbon elsewhere, as Copy does for its copies.
void CUTKRibbonGroup::FlagHiddenGroup(CUTKControl* control) const
{
    if (!IsVisible()) {
        SetHideBits(control, utkHideRibbon, true);
    }
}

// An index out of range, -1 included, gives null. RemoveAt relies on this when Remove passes on
// the -1 that IndexOf returns for a control of another group.
CUTKControl* CUTKRibbonGroup::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_controls[static_cast<size_t>(index)].Get()
                                            : nullptr;
}

int CUTKRibbonGroup::IndexOf(const CUTKControl* control) const
{
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i] == control) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Records the control in the group's list and marks it; the bar's collection is not touched. The
// list takes a reference of its own beside the collection's. Callers must work out the bar
// position first, since the insertion changes GetCount.
void CUTKRibbonGroup::AdoptControl(CUTKControl* control, int index)
{
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    m_controls.insert(m_controls.begin() + index, UTKHoldRef(control));
    MarkControl(control, this);
}

// Clones through the runtime class: a blank object of the same class is created, put in the bar
// and the group, and then filled by Copy. Returns null with nothing inserted when the control or
// the bar's collection is missing or no control can be created.
CUTKControl* CUTKRibbonGroup::InsertClone(CUTKControl* control, int index, BOOL recursive)
{
    CUTKControls* controls = GetBarControls();
    if (control == nullptr || controls == nullptr) {
        return nullptr;
    }
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    CObject* object = control->GetRuntimeClass()->CreateObject();
    auto* clone = dynamic_cast<CUTKControl*>(object);
    if (clone == nullptr) {
        // Nothing else holds an object that turns out to be no control, so it is destroyed here;
        // if CreateObject returned null, the delete does nothing.
        delete object;
        return nullptr;
    }
    // The group's controls sit directly before its option button. With the button at 10 and four
    // controls at 6 to 9, index 1 becomes bar index 10 + 1 - 4 = 7, and index 4 becomes 10, right
    // before the button. Button index and count must both be read before the insertion changes
    // them.
    const int option = GetOptionIndex();
    controls->InsertAt(clone, option < 0 ? -1 : option + index - GetCount());
    AdoptControl(clone, index);
    clone->Copy(control, recursive);
    // Comes after Copy, so whatever Copy does to the hide flags, a clone in a group that is not
    // shown ends up flagged.
    FlagHiddenGroup(clone);
    return clone;
}

// The bar's collection makes the control and inserts it; the group then adopts the same object. If
// the collection returns null, the group's list stays as it was.
CUTKControl* CUTKRibbonGroup::Add(int type, int id, LPCWSTR parameter, int before,
                                  BOOL temporary)
{
    CUTKControls* controls = GetBarControls();
    if (controls == nullptr) {
        return nullptr;
    }
    if (before < 0 || before > GetCount()) {
        before = GetCount();
    }
    const int option = GetOptionIndex();
    // Same mapping as in InsertClone: with the option button at 10 and four controls, before = 0
    // gives bar index 6, the place of the group's present first control.
    CUTKControl* control = controls->Add(type, id, parameter != nullptr ? parameter : L"",
                                         option < 0 ? -1 : option + before - GetCount(),
                                         temporary);
    if (control != nullptr) {
        AdoptControl(control, before);
        FlagHiddenGroup(control);
    }
    return control;
}

// Puts an existing object in the bar under its own id, parameter and temporary flag, then in the
// group. On a null return nothing was taken over, so the caller still has its reference.
CUTKControl* CUTKRibbonGroup::AddControl(CUTKControl* control, int before)
{
    CUTKControls* controls = GetBarControls();
    if (control == nullptr || controls == nullptr) {
        return nullptr;
    }
    if (before < 0 || before > GetCount()) {
        before = GetCount();
    }
    const int option = GetOptionIndex();
    controls->AddControl(control, control->GetID(), control->GetParameter(),
                         option < 0 ? -1 : option + before - GetCount(), control->IsTemporary());
    AdoptControl(control, before);
    FlagHiddenGroup(control);
    return control;
}

void CUTKRibbonGroup::Remove(CUTKControl* control)
{
    RemoveAt(IndexOf(control));
}

void CUTKRibbonGroup::RemoveAt(int index)
{
    CUTKControl* control = GetAt(index);
    if (control == nullptr) {
        return;
    }
    MarkControl(control, nullptr);
    // The group's reference goes last.
    const CUTKRef<CUTKControl> held = std::move(m_controls[static_cast<size_t>(index)]);
    // The mark and the list entry go before the bar's collection is told, so code that runs during
    // its Remove no longer finds the control in this group. The local reference keeps the object
    // alive for that call.
    m_controls.erase(m_controls.begin() + index);
    TakeOutOfBar(control);
}

void CUTKRibbonGroup::RemoveAll()
{
    // Going backwards keeps the indexes still to be visited valid while entries are erased.
    for (int i = GetCount() - 1; i >= 0; --i) {
        RemoveAt(i);
    }
}

// Needs the owner bar to be set: without its collection nothing happens and the buttons stay
// outside the bar. The option button is appended before the popup button, so the run in the bar is
// controls, option button, popup button.
void CUTKRibbonGroup::OnAdded()
{
    CUTKControls* controls = GetBarControls();
    if (controls == nullptr) {
        return;
    }
    m_optionButton->SetID(m_id);
    m_popupButton->SetID(m_id);
    m_popupButton->SetCaption(m_caption);
    m_popupButton->SetDescription(L"");
    for (CUTKControl* button : {static_cast<CUTKControl*>(m_optionButton.Get()),
                                static_cast<CUTKControl*>(m_popupButton.Get())}) {
        controls->Append(UTKHoldRef(button));  // a reference for the collection
        MarkControl(button, this);
        FlagHiddenGroup(button);
    }
    IUTKControlBarsSite* bars = controls->GetBarsSite();
    // With actions enabled, an id above 0 ties both buttons to one shared action, found or created
    // here; the default id of -1 is passed over. The action gets the group's caption just when it
    // has none of its own, so a caption set there is not overwritten.
    if (bars != nullptr && bars->IsActionsEnabled() && m_id > 0) {
        CUTKControlAction* action = bars->FindAction(m_id);
        if (action == nullptr) {
            action = bars->CreateAction(m_id);
        }
        if (action != nullptr) {
            if (action->GetOwnCaption().IsEmpty()) {
                action->SetCaption(m_caption);
            }
            m_optionButton->SetAction(action);
            m_popupButton->SetAction(action);
        }
    }
}

// Undoes OnAdded and empties the group. It must run while the owner bar and ribbon pointers are
// still set, because ForgetHotGroup goes through them. The buttons leave the bar but live on
// through the group's own references, so OnAdded can insert them again.
void CUTKRibbonGroup::OnRemoved()
{
    RemoveAll();
    if (m_ownerBar != nullptr && m_ownerBar->IsRibbonBar()) {
        ForgetHotGroup();
    }
    for (CUTKControl* button : {static_cast<CUTKControl*>(m_popupButton),
                                static_cast<CUTKControl*>(m_optionButton)}) {
        MarkControl(button, nullptr);
        TakeOutOfBar(button);
    }
}

// Takes over settings and then appends clones of the source's controls. Controls already here
// stay, so copying into a filled group adds to it. Without an owner bar the settings are copied
// but no controls.
void CUTKRibbonGroup::Copy(CUTKRibbonGroup* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    m_id = source->m_id;
    m_iconId = source->m_iconId;
    m_showOptionButton = source->m_showOptionButton;
    m_caption = source->m_caption;
    // A copy inserted into a collection belongs to it; a copy of its own (a popup's) answers for
    // the source's tab.
    if (m_groups == nullptr) {
        m_groups = source->m_groups;
    }
    m_controlsGrouping = source->m_controlsGrouping;
    m_controlsCentering = source->m_controlsCentering;
    m_visible = source->m_visible;
    CUTKControls* controls = GetBarControls();
    if (controls != nullptr) {
        for (CUTKControl* control : source->m_controls) {
            // Each copy goes right before the option button, after the ones copied so far.
            const int option = GetOptionIndex();
            // The option index is read anew for each control because the last insertion moved the
            // button: starting at 5, three copies land at 5, 6 and 7 and the button ends at 8. A
            // control that cannot be cloned is passed over.
            CUTKControl* copy = controls->AddClone(control, option);
            if (copy == nullptr) {
                continue;
            }
            AdoptControl(copy, -1);
            // The source may be hidden because its tab is not selected; with this bit cleared, a
            // popup can show the copy all the same.
            SetHideBits(copy, utkHideRibbon, false);
        }
    }
    m_optionButton->Copy(source->m_optionButton);
    m_popupButton->Copy(source->m_popupButton);
    SetHideBits(m_optionButton, utkHideRibbon, false);
    SetHideBits(m_popupButton, utkHideRibbon, false);
}

// Handles both directions in one order: settings, controls, then a section for each button. When
// loading, the exchange's owner has to be the CUTKRibbonGroups that receives the group, since the
// cast is unchecked; a null owner leaves the group's pointers as they were.
void CUTKRibbonGroup::DoPropExchange(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    if (px->IsLoading()) {
        if (auto* groups = static_cast<CUTKRibbonGroups*>(px->m_pOwner)) {
            m_groups = groups;
            m_ribbonBar = groups->GetRibbonBar();
            m_ownerBar = groups->GetTab() != nullptr ? groups->GetTab()->GetParent() : nullptr;
        }
        // The buttons have to be in the bar before the controls are read, because the loop below
        // inserts each loaded control at the option button's index.
        OnAdded();
    }
    (void)ExchangeIntPropDefault(px, L"Id", m_id, 0);
    (void)ExchangeIntPropDefault(px, L"IconId", m_iconId, 0);
    (void)ExchangeBoolProp(px, L"ShowOptionButton", m_showOptionButton, FALSE);
    (void)ExchangeStringPropDefault(px, L"Caption", m_caption, L"");
    (void)ExchangeBoolProp(px, L"ControlsGrouping", m_controlsGrouping, FALSE);
    (void)ExchangeBoolProp(px, L"ControlsCentering", m_controlsCentering, FALSE);
    (void)ExchangeBoolProp(px, L"Visible", m_visible, TRUE);

    {
        const auto section = UTKAdoptRef(px->GetSection(L"Controls"));
        const std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(
            section->GetEnumerator(L"Control"));
        if (px->IsStoring()) {
            DWORD count = 0;
            for (CUTKControl* control : m_controls) {
                // Temporary controls are not saved. The count must leave them out exactly as the
                // loop below does: five controls, two of them temporary, give 3.
                count += control->IsTemporary() ? 0 : 1;
            }
            POSITION pos = enumerator->GetPosition(count);
            for (size_t i = 0; i < m_controls.size() && pos != nullptr; ++i) {
                CUTKControl* control = m_controls[i];
                if (control->IsTemporary()) {
                    continue;
                }
                const auto item = UTKAdoptRef(enumerator->GetNext(pos));
                CObject* object = control;
                if (!item->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKControl))) {
                    AfxThrowArchiveException(CArchiveException::badClass);
                }
                control->DoPropExchange(item.Get());
            }
        } else {
            POSITION pos = enumerator->GetPosition(0);
            // The count comes from the saved state, so it is checked before objects are created:
            // 4096 is accepted, 4097 raises the exception.
            if (enumerator->GetCount() > kMaxLoadedControls) {
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            CUTKControls* controls = GetBarControls();
            while (pos != nullptr) {
                const auto item = UTKAdoptRef(enumerator->GetNext(pos));
                if (!item->SectionExists()) {
                    AfxThrowArchiveException(CArchiveException::badIndex);
                }
                CObject* object = nullptr;
                if (!item->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKControl)) ||
                    object == nullptr) {
                    // A failed exchange may still have left an object behind. No reference owns it
                    // yet, so it has to be deleted before the throw.
                    delete object;
                    AfxThrowArchiveException(CArchiveException::badClass);
                }
                auto control = UTKAdoptRef(static_cast<CUTKControl*>(object));
                // The collection is known while the keys are read, so the control finds its
                // action.
                control->m_controls = controls;
                // The control is not in the collection yet, so the borrowed pointer is taken back
                // on both paths: before an exception travels on, and before InsertAt does the real
                // insertion.
                try {
                    control->DoPropExchange(item.Get());
                } catch (...) {
                    control->m_controls = nullptr;
                    throw;
                }
                control->m_controls = nullptr;
                // Without a bar the control is still read, which keeps the enumeration in step,
                // and is then released when its reference goes out of scope.
                if (controls != nullptr) {
                    const int option = GetOptionIndex();
                    controls->InsertAt(std::move(control), option);
                    // The move above gave the reference to the collection and emptied the local
                    // one, so the raw pointer is used here.
                    AdoptControl(static_cast<CUTKControl*>(object), -1);
                }
            }
        }
    }
    {
        const auto section = UTKAdoptRef(px->GetSection(L"ControlGroupOption"));
        m_optionButton->DoPropExchange(section.Get());
    }
    {
        const auto section = UTKAdoptRef(px->GetSection(L"ControlGroupPopup"));
        m_popupButton->DoPropExchange(section.Get());
    }
}

BOOL CUTKRibbonGroup::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                               AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == 1 && nCode == -2) {
        RedrawRibbon();
        return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CUTKRibbonTab* CUTKRibbonGroup::GetTab() const
{
    return m_groups != nullptr ? m_groups->GetTab() : nullptr;
}

BOOL CUTKRibbonGroup::IsVisible() const
{
    if (!m_visible) {
        return FALSE;
    }
    // In the ribbon itself only the selected tab's groups show; a popup shows its copy.
    if (m_ownerBar != nullptr && m_ownerBar->IsRibbonBar()) {
        const CUTKRibbonTab* tab = GetTab();
        // A group without a tab counts as hidden in the ribbon.
        return tab != nullptr && tab->IsSelected();
    }
    return TRUE;
}

// A collapsed group is represented by its popup button, so the option button is out until the
// group expands; the setting itself is kept.
BOOL CUTKRibbonGroup::IsOptionButtonVisible() const
{
    return m_showOptionButton && !m_collapsed;
}

void CUTKRibbonGroup::SetCaption(LPCWSTR caption)
{
    m_caption = caption != nullptr ? caption : L"";
    m_popupButton->SetCaption(m_caption);
}

// The popup button carries the group's id because its copy in another ribbon looks up the group to
// show by that id.
void CUTKRibbonGroup::SetID(int id)
{
    m_id = id;
    m_optionButton->SetID(id);
    m_popupButton->SetID(id);
}

void CUTKRibbonGroup::ShowOptionButton(BOOL show)
{
    m_showOptionButton = show;
    RequestRelayout();
}

void CUTKRibbonGroup::SetVisible(BOOL visible)
{
    m_visible = visible;
    RequestRelayout();
}

void CUTKRibbonGroup::SetControlsGrouping(BOOL grouping)
{
    m_controlsGrouping = grouping;
    RequestRelayout();
}

void CUTKRibbonGroup::SetControlsCentering(BOOL centering)
{
    m_controlsCentering = centering;
    RequestRelayout();
}

// Sets a pending flag on the owner bar instead of running a layout here. A group in no bar just
// keeps its new setting.
void CUTKRibbonGroup::RequestRelayout()
{
    if (m_ownerBar != nullptr) {
        m_ownerBar->SetPending(IUTKControlSite::kPendingRelayout);
    }
}
