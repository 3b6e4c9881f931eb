// Bar lists of the manager: which bars are gathered for saving, how a list is written to and
// read from any property exchange ("CommandBars", then one "CommandBar" item per bar: its class
// and its values), and how a loaded list is checked and then merged into the running bars.
#include "toolkit/commandbars/CUTKCommandBars.h"

#include "platform/framework/CException.h"
#include "toolkit/commandbars/BarListCheck.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBarList.h"
#include "toolkit/commandbars/CUTKCommandBarsState.h"
#include "toolkit/commandbars/CUTKMenuBar.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CUTKMenuBarMDIMenus.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKControls.h"

#include <memory>
#include <vector>

#include <utility>

namespace {

using EnumeratorPtr = std::unique_ptr<CUTKPropExchangeEnumerator>;

// Ids handed to bars that have none, from here up.
constexpr DWORD kFirstGeneratedBarId = 0x1000000;
// Original sets nest (a snapshot of a snapshot); a longer chain than this is not ours.
constexpr int kMaxOriginalDepth = 64;

// Appends the loaded bar id of each popup control in the set and then in its chain of original
// sets. Zero ids are left out and repeated ids are kept. A null set adds nothing, so callers may
// pass a missing one.
void CollectPopupIds(CUTKControls* controls, std::vector<UINT>& ids)
{
    int depth = 0;
    // The given set itself is depth 0, so at most 63 originals are followed, and a chain that
    // loops back on itself still ends.
    for (CUTKControls* set = controls; set != nullptr && depth < kMaxOriginalDepth;
         set = set->GetOriginalControls(), ++depth) {
        for (int i = 0; i < set->GetCount(); ++i) {
            auto* popup = DYNAMIC_DOWNCAST(CUTKControlPopup, set->GetAt(i));
            if (popup != nullptr && popup->GetLoadedBarId() != 0)
                ids.push_back(popup->GetLoadedBarId());
        }
    }
}

}  // namespace

// Two passes fill the list: first the manager's bars, then its context menus. Each bar adds itself
// and then the popup bars below it, and skips itself if already listed, so a popup reached by two
// paths is stored once. The list must outlive the call but may already hold bars.
void CUTKCommandBars::GenerateCommandBarList(CUTKCommandBarList* pCommandBarList, void* pParam)
{
    if (pCommandBarList == nullptr)
        return;
    auto* param = static_cast<UTK_COMMANDBARS_PROPEXCHANGE_PARAM*>(pParam);
    const BOOL onlyCustomized = param != nullptr && param->bSaveOnlyCustomized;
    // One counter serves both passes and is advanced by reference inside each bar. Two popup bars
    // without ids get 0x1000000 and 0x1000001, even if one is a context menu and the other hangs
    // below a toolbar.
    DWORD nID = kFirstGeneratedBarId;
    for (int i = 0; i < GetCount(); ++i) {
        CUTKCommandBar* bar = GetAt(i);
        auto* toolBar = DYNAMIC_DOWNCAST(CUTKToolBar, bar);
        // This exclusion holds whether or not only customized bars are wanted.
        if (toolBar != nullptr && toolBar->IsNotSaved())
            continue;
        // Bars the user made are always saved; built-in ones only once changed.
        if (onlyCustomized && toolBar != nullptr && toolBar->IsBuiltIn() &&
            !toolBar->IsCustomized()) {
            continue;
        }
        // A bar that is not a toolbar passes both filters above, as they test only toolbars.
        bar->GenerateCommandBarList(nID, pCommandBarList, pParam);
    }
    CUTKCommandBarsContextMenus* menus = GetContextMenus();
    for (int i = 0; menus != nullptr && i < menus->GetCount(); ++i) {
        CUTKCommandBar* popup = menus->GetAt(i);
        CUTKControls* controls = popup->GetControls();
        // With the customized-only option, a context menu is judged by its controls alone: one
        // without controls or with unchanged ones is left out, and so are the popup bars reachable
        // only through it.
        if (onlyCustomized && (controls == nullptr || !controls->IsChanged()))
            continue;
        popup->GenerateCommandBarList(nID, pCommandBarList, pParam);
    }
}

// Writes bar number i into item number i, so the stored order is the list order. FALSE means a
// null argument, a refused class or an exception; items written before that are not taken back
// here.
BOOL CUTKCommandBars::SaveCommandBarList(CUTKPropExchange* pPX,
                                         CUTKCommandBarList* pCommandBarList)
{
    if (pPX == nullptr || pCommandBarList == nullptr)
        return FALSE;
    try {
        const auto section = UTKAdoptRef(pPX->GetSection(L"CommandBars"));
        EnumeratorPtr items(section->GetEnumerator(L"CommandBar"));
        // Storing tells the enumerator how many items will follow; loading passes 0 instead.
        POSITION pos = items->GetPosition(static_cast<DWORD>(pCommandBarList->GetCount()));
        for (int i = 0; i < pCommandBarList->GetCount() && pos != nullptr; ++i) {
            CUTKCommandBar* bar = pCommandBarList->GetAt(i);
            const auto item = UTKAdoptRef(items->GetNext(pos));
            CObject* object = bar;
            // The class goes first because loading must create the object from it before there is
            // anything to read the values into.
            if (!item->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKCommandBar)))
                return FALSE;
            bar->DoPropExchange(item.Get());
        }
    } catch (CException* e) {
        // A class the archive cannot name (one without a schema) and the like.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Creates one bar per stored item and appends it to the list; nothing is merged into the running
// bars yet, which is the work of RestoreCommandBarList. On FALSE the bars read before the failure
// are still in the list, so the caller has to look at the result before using it.
BOOL CUTKCommandBars::LoadCommandBarList(CUTKPropExchange* pPX,
                                         CUTKCommandBarList* pCommandBarList)
{
    if (pPX == nullptr || pCommandBarList == nullptr)
        return FALSE;
    try {
        const auto section = UTKAdoptRef(pPX->GetSection(L"CommandBars"));
        EnumeratorPtr items(section->GetEnumerator(L"CommandBar"));
        // The stored count is only a bound: the load ends at the first item that is not there.
        POSITION pos = items->GetPosition(0);
        while (pos != nullptr) {
            const auto item = UTKAdoptRef(items->GetNext(pos));
            CObject* object = nullptr;
            if (!item->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKCommandBar)) ||
                object == nullptr) {
                // The exchange may fail after it has created an object, which nobody owns yet; for
                // null the delete does nothing.
                delete object;
                return FALSE;
            }
            // From here the reference owns the bar, so an exception while its values are read
            // releases it.
            auto bar = UTKAdoptRef(static_cast<CUTKCommandBar*>(object));
            // Set before the values are read, so that the bar can reach its manager during the
            // exchange.
            bar->SetCommandBars(this);
            bar->DoPropExchange(item.Get());
            if (CUTKControls* controls = bar->GetControls())
                controls->RefreshIndexes();
            pCommandBarList->Add(std::move(bar));
        }
    } catch (CException* e) {
        // A class the archive cannot name (one without a schema) and the like.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Reduces every bar to a plain node (its id, its kind, the popup ids its controls name, a clash
// with a running bar) and lets CheckBarList judge the nodes. Without a manager no clash is looked
// for. The problem text is optional and written only when that check fails; a null list fails
// without text.
BOOL CheckCommandBarList(const CUTKCommandBars* pCommandBars, CUTKCommandBarList* pCommandBarList,
                         CString* pProblem)
{
    if (pCommandBarList == nullptr)
        return FALSE;
    std::vector<BarListNode> nodes;
    nodes.reserve(static_cast<size_t>(pCommandBarList->GetCount()));
    for (int i = 0; i < pCommandBarList->GetCount(); ++i) {
        CUTKCommandBar* bar = pCommandBarList->GetAt(i);
        BarListNode node;
        node.barId = bar->GetBarID();
        node.toolBar = bar->IsKindOf(RUNTIME_CLASS(CUTKToolBar));
        node.popupBar = bar->IsKindOf(RUNTIME_CLASS(CUTKPopupBar));
        const CUTKCommandBar* running = nullptr;
        // The lookups match those of RestoreCommandBarList: toolbars are sought among the
        // manager's bars, context menus among its context menus. Other popup bars have no running
        // counterpart. Change both places together, or the check will judge a different pair than
        // the merge uses.
        if (node.toolBar) {
            running = pCommandBars != nullptr ? pCommandBars->FindCommandBar(node.barId) : nullptr;
        } else if (auto* popup = DYNAMIC_DOWNCAST(CUTKPopupBar, bar);
                   popup != nullptr && popup->IsContextMenu() && pCommandBars != nullptr &&
                   pCommandBars->GetContextMenus() != nullptr) {
            running = pCommandBars->GetContextMenus()->FindBar(node.barId);
        }
        // A loaded bar may be of the running bar's class or of one derived from it; anything else
        // is a clash. Meeting itself is none.
        node.replacesOtherKind = running != nullptr && running != bar &&
                                 !bar->IsKindOf(running->GetRuntimeClass());
        CollectPopupIds(bar->GetControls(), node.popupIds);
        // A menu bar also names popups in its per-document control sets, and those ids count as
        // its own.
        if (auto* menuBar = DYNAMIC_DOWNCAST(CUTKMenuBar, bar);
            menuBar != nullptr && menuBar->GetMDIMenus() != nullptr) {
            POSITION pos = menuBar->GetMDIMenus()->GetStartPosition();
            while (pos != nullptr) {
                CUTKMenuBarMDIMenuInfo* info = nullptr;
                menuBar->GetMDIMenus()->GetNextAssoc(pos, info);
                if (info != nullptr)
                    CollectPopupIds(info->m_pControls, node.popupIds);
            }
        }
        nodes.push_back(std::move(node));
    }
    // Nodes stand in list order, so the bar number in the result is also the index in the list.
    const BarListCheckResult result = CheckBarList(nodes);
    if (!result.IsOk() && pProblem != nullptr) {
        pProblem->Format(L"%s at bar %d (id %u)", BarListFaultName(result.fault), result.bar,
                         result.id);
    }
    return result.IsOk();
}

// Merges a loaded list into the manager. A toolbar is merged into the running one with its id, or
// else added as a new bar; a context menu hands its controls to the running menu, or else is
// added.
void CUTKCommandBars::RestoreCommandBarList(CUTKCommandBarList* pCommandBarList, BOOL bSilent)
{
    // A list that fails the check is merged not at all rather than in part.
    if (!CheckCommandBarList(this, pCommandBarList, nullptr))
        return;
    for (int i = 0; i < pCommandBarList->GetCount(); ++i) {
        CUTKCommandBar* bar = pCommandBarList->GetAt(i);
        if (auto* toolBar = DYNAMIC_DOWNCAST(CUTKToolBar, bar)) {
            // Popup bars are attached to the controls before the merge, so that the running bar
            // receives controls that already have them.
            toolBar->RestoreCommandBarList(pCommandBarList);
            if (CUTKToolBar* running = FindCommandBar(toolBar->GetBarID());
                running != nullptr && running != toolBar) {
                running->MergeToolBar(toolBar, bSilent);
                continue;
            }
            if (IndexOf(toolBar) >= 0)
                continue;
            Add(static_cast<CUTKCommandBar*>(toolBar));
            toolBar->SetCommandBars(this);
            // A window is created only if the site already has one to be its parent. The bar
            // belongs to the manager either way.
            if (GetSite() != nullptr && GetSite()->GetSafeHwnd() != nullptr)
                toolBar->Create(GetSite(), FALSE);
            toolBar->SetFlags(toolBar->GetFlags());
            DockInReBar(toolBar);
            continue;
        }
        auto* popup = DYNAMIC_DOWNCAST(CUTKPopupBar, bar);
        CUTKCommandBarsContextMenus* menus = GetContextMenus();
        // Popup bars that are not context menus need no step of their own, since the bars whose
        // controls name them attach them.
        if (popup == nullptr || !popup->IsContextMenu() || menus == nullptr)
            continue;
        popup->RestoreCommandBarList(pCommandBarList);
        CUTKCommandBar* running = menus->FindBar(popup->GetBarID());
        if (running == popup)
            continue;
        // The running menu object stays and only its controls are replaced, so pointers to the
        // menu held elsewhere remain good.
        if (running != nullptr) {
            CUTKControls* mine = running->GetControls();
            CUTKControls* original = mine != nullptr ? mine->GetOriginalControls() : nullptr;
            if (mine == nullptr || popup->GetControls() == nullptr)
                continue;
            // The running menu keeps its own snapshot of the built-in entries.
            CUTKRef<CUTKControls> kept(original);
            mine->Copy(popup->GetControls(), FALSE);
            mine->SetOriginalControls(std::move(kept));
            continue;
        }
        // The menus take a reference of their own, so the popup lives on when the loaded list is
        // released.
        menus->Add(UTKHoldRef<CUTKCommandBar>(popup));
        // A snapshot that came with the load is kept; only a menu without one gets a new one.
        if (popup->GetControls() != nullptr && popup->GetControls()->GetOriginalControls() == nullptr)
            popup->GetControls()->CreateOriginalControls();
    }
}
