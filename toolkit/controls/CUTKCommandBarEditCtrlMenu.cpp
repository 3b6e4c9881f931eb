// The text field's own context menu: Cut, Copy and Paste in a popup bar of the command bars,
// each enabled by the clipboard rule, shown without hiding the field's caret and executed here.
#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/IUTKControlSite.h"

#include <iterator>

namespace {

// The menu text of a command: the short name after the prompt's line break.
CString MenuText(UINT id)
{
    CString text;
    if (!GetResourceManager()->LoadString(&text, id)) {
        return text;
    }
    const int lineBreak = text.ReverseFind(L'\n');
    return lineBreak >= 0 ? text.Mid(lineBreak + 1) : text;
}

} // namespace

BOOL CUTKCommandBarEditCtrl::ShowContextMenu(CUTKControl* owner, CPoint point)
{
    CString cut;
    if (m_hWnd == nullptr || !GetResourceManager()->LoadString(&cut, ID_EDIT_CUT)) {
        return FALSE;
    }
    IUTKControlBarsSite* bars = owner != nullptr ? owner->GetBarsSite() : nullptr;
    // The focused field holds the lock; the menu must track the mouse while it is open.
    UTKControlInput().UnlockTracking();

    ClientToScreen(&point);
    // The select-all the focus posted is done now, before the menu opens: one queued message
    // taken, no loop of its own (the menu's loop is the command bars' TrackPopupMenu).
    MSG pending{};
    if (::PeekMessageW(&pending, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE)) {
        SetSel(0, -1);
    }

    static const UINT kCommands[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
    UTKMenuCommand commands[std::size(kCommands)];
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        commands[i].id = kCommands[i];
        commands[i].text = MenuText(kCommands[i]);
        commands[i].enabled = IsCommandEnabled(kCommands[i]);
    }

    UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RECURSE;
    IUTKControlSite* bar = owner != nullptr ? owner->GetParentSite() : nullptr;
    if (bar != nullptr && bar->GetSiteHwnd() != nullptr &&
        (bar->GetSiteWnd()->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)) != 0) {
        flags |= TPM_RIGHTALIGN;
    }
    const UINT command = UTKTextFieldBars().TrackFieldMenu(
        bars, commands, static_cast<int>(std::size(commands)), flags, point, this);
    if (command > 0 && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        OnCommand(command, 0);
    }

    UTKControlInput().LockTracking();
    if (bar != nullptr && bar->GetSiteHwnd() != nullptr) {
        bar->Redraw();
        bar->GetSiteWnd()->UpdateWindow();
    }
    return TRUE;
}
