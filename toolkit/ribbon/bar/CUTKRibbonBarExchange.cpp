// Saving and loading a ribbon bar: its three flags, then (customisable ribbons only) the menu
// bar's values, the system button and the tabs, then the quick access toolbar. A load is read
// into a ribbon of its own first and taken over only when all of it was read, so a damaged entry
// leaves tabs, groups, quick access and system button as they were.
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

#include "platform/framework/CArchive.h"
#include "platform/framework/CArchiveException.h"
#include "platform/framework/CException.h"
#include "platform/framework/CMemFile.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeArchive.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/UTKTrace.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/CUTKControlActions.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonStateException.h"
#include "toolkit/ribbon/bar/RibbonStateCheck.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The controls of a ribbon that stand for commands: those of every tab's groups, then the
// quick access toolbar's, then the system button.
std::vector<CUTKRef<CUTKControl>> CommandControls(CUTKRibbonSite* ribbon)
{
    std::vector<CUTKRef<CUTKControl>> controls;
    CUTKRibbonControlTab* tabs = ribbon->GetTabControl();
    for (int t = 0; tabs != nullptr && t < tabs->GetTabCount(); ++t) {
        CUTKRibbonGroups* groups = tabs->GetTab(t)->GetGroups();
        for (int g = 0; groups != nullptr && g < groups->GetCount(); ++g) {
            CUTKRibbonGroup* group = groups->GetAt(g);
            for (int i = 0; i < group->GetCount(); ++i) {
                controls.push_back(UTKHoldRef(group->GetAt(i)));
            }
        }
    }
    if (CUTKControls* quick = ribbon->GetQuickAccessControls()) {
        for (int i = 0; i < quick->GetCount(); ++i) {
            controls.push_back(UTKHoldRef(quick->GetAt(i)));
        }
    }
    if (CUTKControl* system = ribbon->GetSystemButton()) {
        controls.push_back(UTKHoldRef(system));
    }
    return controls;
}

// The loaded control becomes the built one with what the state carries put over it: the
// program's own content (a combo box's list and choice, a gallery's items, an edit's text, the
// application menu) is in no state. Done on a copy first, so a failure leaves it as loaded.
void TakeBuiltContent(CUTKControl* loaded, CUTKControl* built)
{
    CObject* object = loaded->GetRuntimeClass()->CreateObject();
    auto* merged = dynamic_cast<CUTKControl*>(object);
    if (merged == nullptr) {
        delete object;
        return;
    }
    const auto held = UTKAdoptRef(merged);
    merged->Copy(built, TRUE);
    // Read as the loaded control was: in its collection, so both sides find the same image
    // manager and actions and the stream is read as it was written.
    merged->m_controls = loaded->GetControls();
    try {
        CMemFile file;
        {
            CArchive out(&file, CArchive::store);
            {
                const auto px = UTKAdoptRef<CUTKPropExchange>(new CUTKPropExchangeArchive(out));
                loaded->DoPropExchange(px.Get());
            }
            out.Close();
        }
        file.SeekToBegin();
        CArchive in(&file, CArchive::load);
        {
            const auto px = UTKAdoptRef<CUTKPropExchange>(new CUTKPropExchangeArchive(in));
            merged->DoPropExchange(px.Get());
        }
        in.Close();
    } catch (CException* e) {
        e->Delete();
        merged->m_controls = nullptr;
        return;
    }
    merged->m_controls = nullptr;
    loaded->Copy(merged, TRUE);
}

// The refusal of loaded state: traced, and thrown with its reason.
[[noreturn]] void RefuseState(int cause, const CString& reason)
{
    UTKTraceError(L"ribbon state", reason.GetString());
    UTKThrowRibbonStateException(cause, reason);
}

// What makes the exchange's values unreadable: the storage's own words, or a number in a
// form no storage writes.
CString UnreadableValue(CUTKPropExchange* pPX)
{
    const CString& reason = pPX->GetUnreadableReason();
    return reason.IsEmpty() ? CString(L"a number is stored in a form no ribbon writes") : reason;
}

// A control's command with the class built for it.
void AddCommand(CUTKControl* control, RibbonCommandClasses& known)
{
    known[control->GetID()].insert(control->GetRuntimeClass()->m_lpszClassName);
}

// The commands of a popup bar's controls, of their original set and of the popup bars they
// open in turn, each bar once.
void AddCommands(CUTKControls* controls, RibbonCommandClasses& known,
                 std::set<const CUTKControls*>& seen)
{
    if (controls == nullptr || !seen.insert(controls).second) {
        return;
    }
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        AddCommand(control, known);
        if (IUTKControlSite* bar = control->GetCommandBarSite()) {
            AddCommands(bar->GetControls(), known, seen);
        }
    }
    AddCommands(controls->GetOriginalControls(), known, seen);
}

// The type a new control of a class has, each class made once.
using ClassTypes = std::map<CRuntimeClass*, int>;

int ClassType(CRuntimeClass* runtimeClass, ClassTypes& known)
{
    const auto found = known.find(runtimeClass);
    if (found != known.end()) {
        return found->second;
    }
    int type = 0;
    CObject* object = runtimeClass->CreateObject();
    if (auto* control = dynamic_cast<CUTKControl*>(object)) {
        const auto held = UTKAdoptRef(control);
        type = control->GetType();
    } else {
        delete object;
    }
    known[runtimeClass] = type;
    return type;
}

RibbonStateRecord::Size SizeOf(const CSize& size)
{
    return {size.cx, size.cy};
}

RibbonStateRecord::Control RecordOf(CUTKControl* control, bool command, ClassTypes& classTypes)
{
    RibbonStateRecord::Control entry;
    entry.type = control->GetType();
    entry.id = control->GetID();
    entry.command = command;
    entry.className = control->GetRuntimeClass()->m_lpszClassName;
    entry.classType = ClassType(control->GetRuntimeClass(), classTypes);
    entry.width = control->GetWidth();
    entry.style = control->GetStyle();
    entry.hideFlags = control->GetHideFlags();
    entry.height = control->GetHeight();
    entry.iconSize = SizeOf(control->GetIconSizeField());
    entry.pressInterval = control->GetExecuteOnPressInterval();
    entry.flags = control->GetFlags();
    return entry;
}

}  // namespace

CString CUTKRibbonBar::UnreadElement(CUTKPropExchangeXMLNode* pPX, CUTKRibbonBar* pLoaded)
{
    // What was read, stored again the same way into a document of its own: an element of the
    // state that this lacks was not read.
    IXMLDOMNode* read = pPX->GetSectionNode();
    // A ribbon that is not customisable (as every state of the older schemas loads) reads only
    // its flags and quick access toolbar and passes over the rest by design.
    if (read == nullptr || !pLoaded->IsCustomizable()) {
        return {};
    }
    BSTR name = nullptr;
    if (FAILED(read->get_nodeName(&name)) || name == nullptr) {
        return {};
    }
    const CString sectionName(name, static_cast<int>(::SysStringLen(name)));
    ::SysFreeString(name);
    auto* store = new CUTKPropExchangeXMLNode(FALSE, nullptr, sectionName);
    const auto held = UTKAdoptRef<CUTKPropExchange>(store);
    store->SetCompactMode(pPX->IsCompactMode());
    store->m_nSchema = pPX->m_nSchema;
    store->m_dwData = pPX->m_dwData;
    try {
        if (!store->OpenStorage()) {
            return {};
        }
        pLoaded->ExchangeState(store);
    } catch (CException* e) {
        // What cannot be stored again is not judged here.
        e->Delete();
        return {};
    }
    return CUTKPropExchangeXMLNode::FirstElementNotWritten(read, store->GetSectionNode());
}

RibbonCommandClasses CUTKRibbonBar::KnownCommands() const
{
    // The commands of every tab's groups (a group's own, which its popup button carries into
    // the quick access toolbar, too), of the quick access toolbar and its original set, of the
    // tab row and of the menus they open, each with the classes built for it; not the ids of
    // the ribbon's own parts or of the system button, which no command list holds. An action's
    // command no control was built for takes a control of any class.
    RibbonCommandClasses known;
    std::set<const CUTKControls*> seen;
    CUTKControls* controls = GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        if (control != m_pSystemButton && (!IsRibbonPart(control) || IsGroupButton(control))) {
            AddCommand(control, known);
        }
        if (IUTKControlSite* bar = control->GetCommandBarSite()) {
            AddCommands(bar->GetControls(), known, seen);
        }
    }
    if (m_pQuickAccessControls != nullptr) {
        AddCommands(m_pQuickAccessControls, known, seen);
        AddCommands(m_pQuickAccessControls->GetOriginalControls(), known, seen);
    }
    if (CUTKCommandBars* bars = GetCommandBars(); bars != nullptr && bars->IsActionsEnabled()) {
        CUTKControlActions* actions = bars->GetActions();
        for (int i = 0; actions != nullptr && i < actions->GetCount(); ++i) {
            (void)known[actions->GetAt(i)->GetID()];
        }
    }
    return known;
}

RibbonStateRecord CUTKRibbonBar::StateRecord(CUTKCommandBar* pBar, CUTKRibbonSite* pRibbon)
{
    RibbonStateRecord record;
    ClassTypes classTypes;
    // Only a customisable ribbon's tabs are taken over (Copy).
    record.carriesTabs = pBar->IsCustomizable() != FALSE;
    CUTKRibbonControlTab* tabs = pRibbon->GetTabControl();
    for (int t = 0; tabs != nullptr && t < tabs->GetTabCount(); ++t) {
        CUTKRibbonTab* tab = tabs->GetTab(t);
        RibbonStateRecord::Tab entry;
        entry.id = tab->GetID();
        entry.visible = tab->IsVisible() != FALSE;
        entry.caption = tab->GetCaption().GetString();
        entry.contextCaption = tab->GetContextCaption().GetString();
        CUTKRibbonGroups* groups = tab->GetGroups();
        for (int g = 0; groups != nullptr && g < groups->GetCount(); ++g) {
            CUTKRibbonGroup* group = groups->GetAt(g);
            RibbonStateRecord::Group shown;
            shown.id = group->GetID();
            shown.visible = group->IsGroupVisibleFlag() != FALSE;
            shown.joined = group->IsControlsGrouping() != FALSE;
            shown.caption = group->GetCaption().GetString();
            for (int i = 0; i < group->GetCount(); ++i) {
                shown.controls.push_back(RecordOf(group->GetAt(i), true, classTypes));
            }
            entry.groups.push_back(std::move(shown));
        }
        record.tabs.push_back(std::move(entry));
    }
    CUTKControls* controls = pBar->GetControls();
    CUTKControl* systemButton = pRibbon->GetSystemButton();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        const bool command = !IsPartOfRibbon(*pRibbon, control) && control != systemButton;
        record.controls.push_back(RecordOf(control, command, classTypes));
    }
    // The quick access list (a loaded list's controls are not in the collection) and its
    // original set.
    CUTKControls* quick = pRibbon->GetQuickAccessControls();
    for (CUTKControls* list : {quick, quick != nullptr ? quick->GetOriginalControls() : nullptr}) {
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            record.controls.push_back(RecordOf(list->GetAt(i), true, classTypes));
            if (list == quick) {
                record.quickAccess.push_back(record.controls.back());
            }
        }
    }
    record.hasSystemButton = systemButton != nullptr;
    record.systemButtonId = systemButton != nullptr ? systemButton->GetID() : 0;
    record.systemButtonHideFlags = systemButton != nullptr ? systemButton->GetHideFlags() : 0;
    record.systemButtonMenu =
        systemButton != nullptr && systemButton->GetCommandBarSite() != nullptr;
    record.buttonSize = SizeOf(pBar->GetButtonSizeField());
    record.iconSize = SizeOf(pBar->GetIconSizeField());
    return record;
}

void CUTKRibbonBar::DoPropExchange(CUTKPropExchange* pPX)
{
    if (pPX == nullptr) {
        return;
    }
    if (pPX->IsStoring()) {
        ExchangeState(pPX);
        return;
    }
    // Read aside; an exception leaves this ribbon untouched and goes to the caller, saying what
    // is wrong.
    auto loaded = UTKAdoptRef(new CUTKRibbonBar);
    loaded->SetCommandBars(GetCommandBars());
    try {
        loaded->ExchangeState(pPX);
    } catch (CArchiveException* e) {
        if (e->IsKindOf(RUNTIME_CLASS(CUTKRibbonStateException))) {
            throw;
        }
        const int cause = e->m_cause;
        e->Delete();
        RefuseState(cause, pPX->HasUnreadableValue() ? UnreadableValue(pPX)
                                                     : CUTKRibbonStateException::DescribeCause(cause));
    }
    // A number in a form no storage writes ("three", "0x517") is damage, not its default; so
    // are values where the storage says none are.
    if (pPX->HasUnreadableValue()) {
        RefuseState(CArchiveException::badIndex, UnreadableValue(pPX));
    }
    // An element the state has where the ribbon reads none (a tab among the groups, the quick
    // access toolbar inside a tab) would be passed over, and the next save would leave it out.
    if (auto* xml = dynamic_cast<CUTKPropExchangeXMLNode*>(pPX)) {
        const CString stray = UnreadElement(xml, loaded.Get());
        if (!stray.IsEmpty()) {
            RefuseState(CArchiveException::badIndex, L"it holds a " + stray +
                                                         L", where the ribbon reads none");
        }
    }
    // All of it was read: taken over as a merge is, then laid out for what it now holds.
    LockRedraw();
    const RibbonStateCheckResult check = TakeOverLoaded(loaded.Get(), loaded.Get());
    UnlockRedraw();
    if (!check.IsOk()) {
        RefuseState(CArchiveException::badIndex, DescribeRibbonStateFault(check).c_str());
    }
    RelayoutBar();
}

RibbonStateCheckResult CUTKRibbonBar::TakeOverLoaded(CUTKCommandBar* pLoaded,
                                                     CUTKRibbonSite* pLoadedRibbon)
{
    RibbonStateRecord running = StateRecord(this, this);
    running.duplicateQuickAccess = m_bAllowDuplicateQuickAccess != FALSE;
    const RibbonStateCheckResult check =
        CheckRibbonState(StateRecord(pLoaded, pLoadedRibbon), running, KnownCommands());
    if (!check.IsOk()) {
        UTKTraceError(L"ribbon state", DescribeRibbonStateFault(check).c_str());
        return check;
    }
    // Filled while the built controls are in place: one taken out of its bar lets its action go.
    const std::vector<CUTKRef<CUTKControl>> built = CommandControls(this);
    for (const CUTKRef<CUTKControl>& control : CommandControls(pLoadedRibbon)) {
        for (const CUTKRef<CUTKControl>& own : built) {
            if (own->GetID() == control->GetID() &&
                own->GetRuntimeClass() == control->GetRuntimeClass()) {
                TakeBuiltContent(control.Get(), own.Get());
                break;
            }
        }
    }
    Copy(pLoaded, FALSE);
    return check;
}

void CUTKRibbonBar::ExchangeState(CUTKPropExchange* pPX)
{
    const BOOL defFalse = FALSE;
    if (pPX->IsLoading()) {
        const auto* param =
            reinterpret_cast<const UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(pPX->m_dwData);
        if (param != nullptr && param->pCommandBars != nullptr) {
            SetCommandBars(param->pCommandBars);
        }
    }
    (void)pPX->ExchangeValue(L"ShowQuickAccessBelow", VT_BOOL, &m_bShowQuickAccessBelow,
                             &defFalse);
    if (pPX->m_nSchema > 18) {
        (void)pPX->ExchangeValue(L"Minimized", VT_BOOL, &m_bMinimized, &defFalse);
    }
    if (pPX->m_nSchema > 23) {
        (void)pPX->ExchangeValue(L"Customizable", VT_BOOL, &m_bCustomizable, &defFalse);
    }
    if (IsCustomizable()) {
        CUTKMenuBar::DoPropExchange(pPX);
        // The bar's own "Customizable" (default true) leaves the value out, and a storage by
        // name then drops the ribbon's (default false): it is exchanged once more after it.
        if (pPX->m_nSchema > 23) {
            (void)pPX->ExchangeValue(L"Customizable", VT_BOOL, &m_bCustomizable, &defFalse);
        }
        {
            const auto section = UTKAdoptRef(pPX->GetSection(L"SystemButton"));
            ExchangeSystemButton(section.Get());
        }
        const auto section = UTKAdoptRef(pPX->GetSection(L"Tabs"));
        ExchangeTabs(section.Get());
    }
    const auto section = UTKAdoptRef(pPX->GetSection(L"QuickAccessControls"));
    m_pQuickAccessControls->DoPropExchange(section.Get());
}

void CUTKRibbonBar::ExchangeSystemButton(CUTKPropExchange* pPX)
{
    const BOOL defTrue = TRUE;
    BOOL present = m_pSystemButton != nullptr;
    (void)pPX->ExchangeValue(L"SystemButton", VT_BOOL, &present, &defTrue);
    if (pPX->IsStoring()) {
        if (present) {
            CObject* object = m_pSystemButton;
            if (!pPX->ExchangeObjectInstance(object, SystemButtonClass())) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            m_pSystemButton->DoPropExchange(pPX);
        }
        return;
    }
    if (!present) {
        return;
    }
    // The class is checked before anything is made; an unknown one refuses the whole load.
    CObject* object = nullptr;
    if (!pPX->ExchangeObjectInstance(object, SystemButtonClass()) || object == nullptr) {
        delete object;
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    auto button = UTKAdoptRef(static_cast<CUTKControl*>(object));
    button->DoPropExchange(pPX);
    SetSystemButton(std::move(button));
}
