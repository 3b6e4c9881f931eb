// OLE verbs expansion: the framework fills a temporary menu with the selected item's verbs;
// a single verb popup becomes a temporary popup control with its own bar.
#include "toolkit/controls/CUTKControlOleItems.h"

#include "platform/framework/frame/AfxOleSetEditMenu.h"
#include "platform/framework/frame/CFrameWnd.h"
#include "platform/framework/frame/CMDIChildWnd.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "platform/framework/frame/COleClientItem.h"
#include "platform/framework/frame/COleDocument.h"
#include "platform/framework/frame/CView.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/PlaceholderExpansion.h"

// Rebuilds a generated popup of object verbs at each layout. OnCalcDynamicSize first removes the
// popup of the previous layout, then looks from the site's frame to its view, document and
// selected item, and stops quietly at the first one missing. The generated popup is recognised
// later by its parameter text, so that text must stay the same for adding and removing.
IMPLEMENT_SERIAL(CUTKControlOleItems, CUTKControlButton, kUtkControlSchema)

namespace {

constexpr wchar_t kOlePopupParameter[] = L"OLEMENUPOPUP";

// The view whose document is asked: the frame's own, else its active MDI child's.
CView* ActiveView(CWnd* site)
{
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, site);
    if (frame == nullptr)
        return nullptr;
    if (CView* view = frame->GetActiveView())
        return view;
    if (auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, frame)) {
        if (CMDIChildWnd* child = mdi->MDIGetActive())
            return child->GetActiveView();
    }
    return nullptr;
}

}  // namespace

CUTKControlOleItems::CUTKControlOleItems() = default;

void CUTKControlOleItems::OnCalcDynamicSize(DWORD /*layoutFlags*/)
{
    // This comes before every early return, so a popup from an earlier layout goes even when no
    // item is selected now, and repeated layouts do not pile up copies.
    PlaceholderExpansion::RemoveGenerated(this, 1, [](CUTKControl* control) {
        return control->GetParameter() == kOlePopupParameter;
    });
    // While customising, the placeholder itself is shown and no verbs are generated.
    if (PlaceholderExpansion::IsCustomizeMode(this)) {
        SetHideFlags(0);
        return;
    }
    // The flag is added to those already set, whereas customise mode above clears them all.
    SetHideFlags(GetHideFlags() | utkHideGeneric);

    CView* view = ActiveView(GetSite());
    auto* document = view != nullptr ? DYNAMIC_DOWNCAST(COleDocument, view->GetDocument())
                                     : nullptr;
    COleClientItem* item = document != nullptr ? document->GetPrimarySelectedItem(view) : nullptr;
    if (item == nullptr || item->GetItemState() == COleClientItem::activeState)
        return;

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The range 0xE210 to 0xE21F gives 16 command ids for verbs.
    AfxOleSetEditMenu(item, &menu, 0, kFirstVerbId, kLastVerbId, 0);
    // GetSubMenu gives null when the single entry is a plain command, so only an entry that opens
    // a submenu leads to a popup.
    HMENU verbs = ::GetMenuItemCount(menu.GetSafeHmenu()) == 1
                      ? ::GetSubMenu(menu.GetSafeHmenu(), 0)
                      : nullptr;
    CUTKControls* controls = GetControls();
    if (verbs != nullptr && controls != nullptr) {
        // A placeholder at index 4 puts its popup at index 5, directly after itself.
        CUTKControl* popup =
            controls->Add(utkControlPopup, 0, kOlePopupParameter, GetIndex() + 1, TRUE);
        IUTKControlSite* bar = popup != nullptr ? popup->GetCommandBarSite() : nullptr;
        if (bar != nullptr) {
            // The submenu belongs to the temporary menu and is destroyed with it, so it must be
            // loaded before DestroyMenu.
            bar->LoadMenu(verbs, TRUE);
            wchar_t text[1025] = {};
            ::GetMenuStringW(menu.GetSafeHmenu(), 0, text, 1024, MF_BYPOSITION);
            popup->SetCaption(text);
        } else if (popup != nullptr) {
            // A popup that came without a bar could show no verbs, so it is taken out again.
            controls->Remove(popup);
        }
    }
    menu.DestroyMenu();
}

BOOL CUTKControlOleItems::IsCustomizeDragOverAvail(IUTKControlSite* bar, CPoint /*point*/,
                                                   DWORD& effect)
{
    return PlaceholderExpansion::IsCustomizeDragOverAvail(bar, effect);
}

CUTKControl* CUTKControlOleItems::Clone(BOOL recursive) { return CUTKControl::Clone(recursive); }
