// CUTKControls' factory: controls by type number (special ids of type 1 give placeholders),
// binding to actions or to the id's string resource, popup bars offered by the site, and the
// change of a control's type in place. The menu import is in CUTKControlsMenu.cpp.
#include "toolkit/controls/CUTKControls.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/ControlClassRegistry.h"

// Makes controls from type numbers, ties each to an action or a plain id and puts it into the
// collection. Add is the main path: it has CreateControlOfType make a bare control, gives popup
// types a bar, sets the type and leaves binding and insertion to AddControl. SetControlType comes
// back through Add when the control's class may have to change. Popup bars are first offered to
// the window that GetNotifySite finds, looked up from the command bars, then the bars site, then
// the parent's owner.
CWnd* CUTKControls::GetNotifySite() const
{
    if (m_commandBars) {
        if (CWnd* site = m_commandBars->GetSite()) {
            return site;
        }
    }
    if (IUTKControlBarsSite* bars = GetBarsSite()) {
        if (CWnd* site = bars->GetSite()) {
            return site;
        }
    }
    return m_parent ? m_parent->GetOwnerSite() : nullptr;
}

CUTKControl* CUTKControls::CreateControlOfType(int type, int id, BOOL temporary, BOOL menuImport,
                                               LPCWSTR menuText)
{
    using K = ControlClassRegistry::Kind;
    K kind = K::None;
    switch (type) {
    case 1:
        kind = K::Button;
        // These three ids give placeholders on menu import and on a direct Add alike. The
        // recent-file list differs: an import knows it by kMenuRecentFileId, a direct Add by
        // kRecentFileListId and then only for a control that is not temporary.
        if (id == kWindowListId) {
            kind = K::WindowList;
        } else if (id == kWorkspaceActionsId) {
            kind = K::WorkspaceActions;
        } else if (id == kToolbarListId) {
            kind = K::ToolbarList;
        } else if (menuImport) {
            // The id alone is not enough: without the exact placeholder text the item stays an
            // ordinary button.
            if (id == kMenuOleVerbsId && menuText &&
                CString(menuText) == L"<<OLE VERBS GO HERE>>") {
                kind = K::OleItems;
            } else if (id == kMenuRecentFileId) {
                kind = K::RecentFileList;
            }
        } else if (id == kRecentFileListId && !temporary) {
            kind = K::RecentFileList;
        }
        break;
    case 2:
    case 3:
    case 4:
        kind = K::Popup;
        break;
    case 5: kind = K::ComboBox; break;
    case 6: kind = K::Edit; break;
    case 7: kind = menuImport ? K::None : K::Custom; break;
    case 8: kind = K::Label; break;
    case 9: kind = K::CheckBox; break;
    case 10: kind = K::Gallery; break;
    case 11: kind = K::RadioButton; break;
    default: break;
    }
    return kind == K::None ? nullptr : ControlClassRegistry::Create(kind);
}

IUTKControlSite* CUTKControls::CreatePopupBarFor(int id, LPCWSTR caption, HMENU subMenu)
{
    IUTKControlBarsSite* bars = GetBarsSite();
    if (CWnd* site = GetNotifySite(); site && site->GetSafeHwnd()) {
        CreateBarNotify record{};
        record.bPopupBar = TRUE;
        record.strCaption = caption;
        record.nID = static_cast<UINT>(id);
        // SendMessageW returns only after the site has answered, so the record can live on the
        // stack. The site must both return nonzero and fill in pCommandBar; a bar taken this way
        // is returned as it is, without the title and menu set below.
        if (::SendMessageW(site->GetSafeHwnd(), kUtkCreateBarMessage, 0,
                           reinterpret_cast<LPARAM>(&record)) != 0 &&
            record.pCommandBar) {
            // Only a real command bar is taken from the site.
            auto* object = reinterpret_cast<CObject*>(record.pCommandBar);
            if (IUTKControlSite* bar = ControlClassRegistry::AsCommandBar(object)) {
                return bar;
            }
        }
    }
    IUTKControlSite* bar = UTKCreatePopupBar(bars);
    if (bar) {
        bar->SetTitle(caption);
        if (subMenu) {
            bar->LoadMenu(subMenu, TRUE);
        }
    }
    return bar;
}

CUTKControl* CUTKControls::AddControl(CUTKControl* control, int id, LPCWSTR parameter, int index,
                                      BOOL temporary)
{
    if (!control) {
        return nullptr;
    }
    control->m_parameter = parameter ? parameter : L"";
    control->m_temporary = temporary;
    // A control that already carries an action keeps it, and id is then not used.
    if (!control->GetAction()) {
        IUTKControlBarsSite* bars = GetBarsSite();
        CUTKControlAction* action = bars ? bars->FindAction(id) : nullptr;
        if (action) {
            // An existing action is taken for any id, reserved ones included. A new one is made
            // only with actions enabled, an id from 1 to 0xFFFFFFE and outside both reserved
            // ranges; otherwise the control gets the bare id.
            control->SetAction(action);
        } else if (!bars || !bars->IsActionsEnabled() || id <= 0 || id > 0xFFFFFFE ||
                   (id >= kToolkitFirstId && id <= kToolkitLastId) ||
                   (id >= kPlaceholderFirstId && id <= kPlaceholderLastId)) {
            control->SetID(id);
        } else if (CUTKControlAction* created = bars->CreateAction(id)) {
            control->SetAction(created);
        } else {
            control->SetID(id);
        }
    }
    return InsertAt(control, index);
}

CUTKControl* CUTKControls::Add(int type, int id, LPCWSTR parameter, int index, BOOL temporary)
{
    if (type < 1 || type > 11) {
        return nullptr;
    }
    CUTKControl* control = CreateControlOfType(type, id, temporary, FALSE, nullptr);
    if (!control) {
        return nullptr;
    }
    if (type >= 2 && type <= 4) {
        CString caption;
        HMENU subMenu = nullptr;
        HMENU resourceMenu = nullptr;
        if (id > 0) {
            // The menu resource with the control's own id supplies both parts: the text of its
            // first item becomes the caption, that item's submenu the content. Without such a
            // resource the bar is still made, with an empty caption.
            resourceMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
            if (resourceMenu) {
                subMenu = ::GetSubMenu(resourceMenu, 0);
                wchar_t text[kMaxMenuText + 1] = {};
                ::GetMenuStringW(resourceMenu, 0, text, kMaxMenuText, MF_BYPOSITION);
                caption = text;
            }
        }
        IUTKControlSite* bar = nullptr;
        if (id > 0) {
            bar = CreatePopupBarFor(id, caption, subMenu);
            control->SetCaption(caption);
        } else {
            bar = UTKCreatePopupBar(GetBarsSite());
        }
        // subMenu belongs to resourceMenu, so this must wait until CreatePopupBarFor has read it.
        if (resourceMenu) {
            ::DestroyMenu(resourceMenu);
        }
        ControlClassRegistry::AttachPopupBar(control, bar);
    }
    // Types 2, 3 and 4 share one class, so only this number tells them apart.
    control->SetType(type);
    return AddControl(control, id, parameter, index, temporary);
}

CUTKControl* CUTKControls::SetControlType(int index, int type)
{
    CUTKControl* control = GetAt(index);
    return control ? SetControlType(control, type) : nullptr;
}

CUTKControl* CUTKControls::SetControlType(CUTKControl* control, int type)
{
    // The index and the Remove below refer to this collection, so a control of another one is
    // refused.
    if (!control || control->GetControls() != this) {
        return nullptr;
    }
    const auto isPopupKind = [](int t) { return t >= 2 && t <= 4; };
    if (isPopupKind(control->GetType()) && isPopupKind(type)) {
        control->SetType(type);
        return control;
    }
    // The replacement goes in right behind the old control: for one at index 3 it lands at 4 and
    // moves to 3 once the old one is removed. Id 0 keeps Add from loading a menu resource or
    // asking the site for a bar.
    CUTKControl* replacement = Add(type, 0, L"", control->GetIndex() + 1, FALSE);
    if (!replacement) {
        return nullptr;
    }
    replacement->Copy(control, FALSE);
    // Set again after Copy, so that the requested type holds whatever Copy brought over. Callers
    // must go on with the returned pointer, since the old control leaves the collection.
    replacement->SetType(type);
    Remove(control);
    return replacement;
}
