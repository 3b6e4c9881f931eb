// The text field's own context menu: Cut, Copy and Paste in a popup bar of the command bars,
// each enabled by the clipboard rule, shown without hiding the field's caret and executed here.
#include "toolkit/controls/CUTKCommandBarEditCtrl.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"
#include "toolkit/commandbars/CUTKPopupBar.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKResourceManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"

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
    CUTKCommandBars* commandBars = owner != nullptr ? owner->GetCommandBars() : nullptr;
    CUTKMouseManager* mouse =
        commandBars != nullptr ? commandBars->GetMouseManager() : GetThreadMouseManager();
    // The focused field holds the lock; the menu must track the mouse while it is open.
    mouse->UnlockTracking();

    ClientToScreen(&point);
    // The select-all the focus posted is done now, before the menu opens: one queued message
    // taken, no loop of its own (the menu's loop is the command bars' TrackPopupMenu).
    MSG pending{};
    if (::PeekMessageW(&pending, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE)) {
        SetSel(0, -1);
    }

    auto popup = UTKAdoptRef(CUTKPopupBar::CreatePopupBar(commandBars));
    static const UINT kCommands[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
    for (UINT id : kCommands) {
        CUTKControl* item = popup->GetControls()->Add(utkControlButton, static_cast<int>(id));
        if (item != nullptr) {
            item->SetCaption(MenuText(id));
            item->SetEnabled(IsCommandEnabled(id));
        }
    }
    // The caret of the field stays visible while the menu tracks.
    popup->SetHideCaret(FALSE);

    UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RECURSE;
    CUTKCommandBar* bar = owner != nullptr ? owner->GetParent() : nullptr;
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr &&
        (bar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)) != 0) {
        flags |= TPM_RIGHTALIGN;
    }
    const UINT command = CUTKCommandBars::TrackPopupMenu(popup, flags, point.x, point.y, this);
    if (command > 0 && m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        OnCommand(command, 0);
    }

    mouse->LockTracking();
    popup.Reset();
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        bar->Redraw();
        bar->UpdateWindow();
    }
    return TRUE;
}
