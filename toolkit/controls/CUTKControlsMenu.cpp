// CUTKControls' menu import: one Windows menu item becomes a control. The site may replace the
// control (0x285E, checked by run-time class before use) and hears of the result (0x285F); a
// submenu's tab-number id is parsed with a bound on its digits.
#include "toolkit/controls/CUTKControls.h"

#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlAction.h"
#include "toolkit/controls/ControlClassRegistry.h"

namespace {

// Nine digits always fit an int and exceed every command id.
constexpr int kMaxIdDigits = 9;

// The decimal number after the tab; 0 when there is none or it is malformed or too long.
int ParseTabNumber(const CString& text)
{
    const int length = text.GetLength();
    int i = 0;
    // Spaces between the tab and the number are skipped, so "  120" gives 120.
    while (i < length && text[i] == L' ') {
        ++i;
    }
    int value = 0;
    int digits = 0;
    for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        // The tenth digit ends the parse before it is multiplied in, so value stays at 999999999
        // or below and cannot overflow. Leading zeros count as digits too.
        if (++digits > kMaxIdDigits) {
            return 0;
        }
        value = value * 10 + (text[i] - L'0');
    }
    return digits > 0 ? value : 0;
}

// Used for the title of a popup bar: "Fi&le" becomes "File". The control's own caption keeps its
// mnemonic.
CString StripMnemonics(const CString& text)
{
    CString stripped = text;
    stripped.Remove(L'&');
    return stripped;
}

}  // namespace

CUTKControl* CUTKControls::AddMenuItem(CMenu* menu, int position)
{
    return menu ? AddMenuItem(menu->GetSafeHmenu(), position) : nullptr;
}

// Reads the item, lets the site change or supply the control, makes one itself if need be, binds
// it to an action or id and appends it. Returns null, with nothing appended, for an invalid menu,
// an unreadable item, the skipped id or a type that gives no control.
CUTKControl* CUTKControls::AddMenuItem(HMENU menu, int position)
{
    if (!menu || !::IsMenu(menu)) {
        return nullptr;
    }
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_SUBMENU | MIIM_ID | MIIM_DATA | MIIM_FTYPE;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) {
        return nullptr;
    }
    HMENU subMenu = info.hSubMenu;
    // A submenu item starts without an id; only a number after the tab in its text can give it
    // one.
    int id = subMenu ? 0 : static_cast<int>(info.wID);
    // Compared by position, as the TRUE asks for. With no default item the call returns -1, which
    // matches no real position.
    const BOOL isDefault =
        ::GetMenuDefaultItem(menu, TRUE, GMDI_USEDISABLED) == static_cast<UINT>(position);
    if (!subMenu && info.wID == kSkippedMenuId) {
        return nullptr;
    }

    wchar_t buffer[kMaxMenuText + 1] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), buffer, kMaxMenuText, MF_BYPOSITION);
    CString text(buffer);
    if (subMenu) {
        const int tab = text.Find(L'\t');
        // "Export\t1200" gives id 1200 and the text "Export". With "Export\tCtrl+E" the number is
        // 0, so id and text stay as they are. A tab at the very start is ignored.
        if (tab > 0) {
            const int number = ParseTabNumber(text.Mid(tab + 1));
            if (number > 0) {
                id = number;
                text.Truncate(tab);
            }
        }
    }

    CWnd* site = nullptr;
    if (m_commandBars) {
        site = m_commandBars->GetSite();
    } else if (m_parent) {
        site = m_parent->GetOwnerSite();
    }
    const HWND siteWindow = site ? site->GetSafeHwnd() : nullptr;
    int type = subMenu ? utkControlPopup : utkControlButton;

    CreateControlNotify record{};
    record.nID = id;
    record.nIndex = position;
    record.hMenu = menu;
    record.pCommandBar = m_parent;
    record.strCaption = text;
    record.controlType = type;
    CUTKControl* control = nullptr;
    int style = 0;
    if (siteWindow &&
        ::SendMessageW(siteWindow, kUtkCreateControlMessage, 0, reinterpret_cast<LPARAM>(&record))) {
        id = record.nID;
        type = record.controlType;
        // Copied first because strCaption may still point into text's own buffer, which the
        // assignment to text replaces.
        const CString answered(record.strCaption ? record.strCaption : L"");
        text = answered;
        style = record.buttonStyle;
        // The site's id, type, caption and style hold even when it supplies no usable control; the
        // control is then made from them below.
        if (record.pControl) {
            auto* object = reinterpret_cast<CObject*>(record.pControl);
            if (object->IsKindOf(RUNTIME_CLASS(CUTKControl))) {
                control = record.pControl;
            }
        }
    }

    if (!control) {
        control = CreateControlOfType(type, id, FALSE, TRUE, text);
        if (!control) {
            return nullptr;
        }
        if (type >= utkControlPopup && type <= utkControlSplitButtonPopup) {
            HMENU source = subMenu;
            HMENU resourceMenu = nullptr;
            // A popup type without a submenu can arise when the site changed the type; the menu
            // resource with that id then fills the bar.
            if (!source && id > 0) {
                resourceMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
                source = resourceMenu ? ::GetSubMenu(resourceMenu, 0) : nullptr;
            }
            IUTKControlSite* bar = CreatePopupBarFor(id, StripMnemonics(text), source);
            if (resourceMenu) {
                ::DestroyMenu(resourceMenu);
            }
            ControlClassRegistry::AttachPopupBar(control, bar);
        }
        // Type, style and item data are set only on a control made here; one supplied by the site
        // keeps its own.
        control->SetType(type);
        control->SetStyle(style);
        control->SetTag(info.dwItemData);
    }

    if (!control->GetAction()) {
        IUTKControlBarsSite* bars = GetBarsSite();
        CUTKControlAction* action = bars ? bars->FindAction(id) : nullptr;
        if (!action && bars && bars->IsActionsEnabled() && id >= 1 && id <= 0xFFFFFFE) {
            action = bars->CreateAction(id);
        }
        if (action) {
            control->SetAction(action);
            // An action can serve several controls, so a caption it already has is not overwritten
            // by this item's text.
            if (action->GetOwnCaption().IsEmpty()) {
                action->SetCaption(text);
            }
        } else {
            control->SetID(id);
            control->SetCaption(text);
        }
    }
    if (isDefault) {
        control->SetDefaultItem(TRUE);
    }
    Append(control);
    // Checked again because the site's own code ran during the first message and may have
    // destroyed the window.
    if (siteWindow && ::IsWindow(siteWindow)) {
        record.pControl = control;
        // The control's own id is reported, which can differ from the menu's when the site
        // supplied the control.
        record.nID = control->GetID();
        ::SendMessageW(siteWindow, kUtkControlCreatedMessage, 0, reinterpret_cast<LPARAM>(&record));
    }
    return control;
}
