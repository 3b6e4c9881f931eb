// Toolbar list expansion and its items.
#include "toolkit/controls/CUTKControlToolbars.h"

#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/PlaceholderExpansion.h"

// Rebuilds the toolbar items at each layout: OnCalcDynamicSize removes the previous set, then
// AddToolbarItems inserts a new one behind the placeholder. An item is tied to its bar only by the
// index in its tag, which OnExecute turns back into a bar to flip its visibility. Tags and check
// marks therefore date from the layout that made the item.
IMPLEMENT_SERIAL(CUTKControlToolbars, CUTKControlButton, kUtkControlSchema)

CRuntimeClass* CUTKControlToolbars::CUTKControlToolbar::GetRuntimeClass() const
{
    // CUTKControls::AddClone creates its copy from this class, so a copied item becomes a plain
    // button without this OnExecute.
    return RUNTIME_CLASS(CUTKControlButton);
}

void CUTKControlToolbars::CUTKControlToolbar::OnExecute()
{
    IUTKControlBarsSite* commandBars = GetBarsSite();
    if (commandBars == nullptr)
        return;
    commandBars->ClosePopups();
    const DWORD_PTR index = GetTag();
    // The number of bars may have dropped since the tag was set.
    if (index >= static_cast<DWORD_PTR>(commandBars->GetBarCount()))
        return;
    if (IUTKControlSite* bar = commandBars->GetBarSite(static_cast<int>(index))) {
        bar->SetVisible(!bar->IsVisible());
        commandBars->RecalcFrameLayout();
    }
}

CUTKControl* CUTKControlToolbars::CUTKControlToolbar::Clone(BOOL recursive)
{
    auto* clone = new CUTKControlButton();
    clone->Copy(this, recursive);
    return clone;
}

CUTKControlToolbars::CUTKControlToolbars() = default;

BOOL CUTKControlToolbars::IsListed(IUTKControlSite* bar)
{
    return bar != nullptr && bar->IsToolbarListed();
}

int CUTKControlToolbars::AddToolbarItems(IUTKControlSite* bar, int index, int id,
                                         BOOL addCustomizeItem, BOOL beginGroup)
{
    CUTKControls* controls = bar != nullptr ? bar->GetControls() : nullptr;
    IUTKControlBarsSite* commandBars = bar != nullptr ? bar->GetBarsSite() : nullptr;
    if (controls == nullptr || commandBars == nullptr)
        return 0;
    int added = 0;
    for (int i = 0; i < commandBars->GetBarCount(); ++i) {
        IUTKControlSite* listed = commandBars->GetBarSite(i);
        // Skipped bars leave gaps in the tags but not in the positions: if the second of three
        // bars is not listed, the items stand at index and index + 1 with tags 0 and 2.
        if (listed == nullptr || !IsListed(listed))
            continue;
        // The last argument makes the item temporary, which keeps it out of copies, comparisons
        // and snapshots; the parameter is the mark OnCalcDynamicSize removes it by.
        CUTKControl* item =
            controls->AddControl(new CUTKControlToolbar(), id, kItemParameter, index + added, TRUE);
        if (item == nullptr)
            break;
        item->SetTag(static_cast<DWORD_PTR>(i));
        if (added == 0)
            item->SetBeginGroup(beginGroup);
        item->SetCaption(FormatNumberedCaption(listed->GetTitle(), 0));
        item->SetFlags(utkFlagNoUpdate);
        item->SetChecked(listed->IsVisible());
        ++added;
    }
    if (addCustomizeItem && commandBars->IsCustomizeAvail()) {
        if (CUTKControl* customize =
                controls->Add(utkControlButton, kCustomizeId, L"", index + added, TRUE)) {
            customize->SetBeginGroup(TRUE);
            ++added;
        }
    }
    return added;
}

void CUTKControlToolbars::OnCalcDynamicSize(DWORD /*layoutFlags*/)
{
    PlaceholderExpansion::RemoveGenerated(this, m_nGenerated, [](CUTKControl* control) {
        return control->GetParameter() == kItemParameter;
    });
    // Reset before the early return, so that a layout in customisation mode leaves no stale count
    // for the next one.
    m_nGenerated = 0;
    if (PlaceholderExpansion::IsCustomizeMode(this)) {
        SetHideFlags(0);
        return;
    }
    SetHideFlags(GetHideFlags() | utkHideGeneric);
    // The index is read after the removal. With the placeholder at 2 and three listed bars, the
    // items land at 3, 4 and 5; the first takes over the group start of the hidden placeholder.
    m_nGenerated = AddToolbarItems(GetParentSite(), GetIndex() + 1, GetID(), FALSE, GetBeginGroup());
}

BOOL CUTKControlToolbars::IsCustomizeDragOverAvail(IUTKControlSite* bar, CPoint /*point*/,
                                                   DWORD& effect)
{
    return PlaceholderExpansion::IsCustomizeDragOverAvail(bar, effect);
}

CUTKControl* CUTKControlToolbars::Clone(BOOL recursive) { return CUTKControl::Clone(recursive); }
