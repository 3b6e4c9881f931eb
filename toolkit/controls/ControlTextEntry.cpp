// The bar's keyboard focus moving into a text field and back out, and the keys a field hands
// elsewhere, for the edit control and the editable combo box.
#include "toolkit/controls/ControlTextEntry.h"

#include "toolkit/controls/IUTKControlSite.h"

BOOL ControlTextEntry::IsKeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

void ControlTextEntry::TakeBarFocus(IUTKControlSite* bar, int index, HWND window)
{
    if (window != nullptr && ::GetFocus() != window) {
        ::SetFocus(window);
    }
    if (bar != nullptr) {
        bar->SetTrackingMode(TRUE, FALSE, FALSE);
        bar->SetSelected(index, utkSelectMouse);
    }
    UTKControlInput().LockTracking();
}

void ControlTextEntry::ReturnBarFocus(IUTKControlSite* bar, HWND window)
{
    if (window != nullptr && ::GetFocus() == window) {
        HWND back = bar != nullptr ? bar->GetFocusReturnWnd() : nullptr;
        if (bar != nullptr) {
            bar->SetFocusReturnWnd(nullptr);
        }
        // A window that went away meanwhile cannot take the focus back; the site does.
        if (back == nullptr || !::IsWindow(back)) {
            CWnd* site = bar != nullptr ? bar->GetSite() : nullptr;
            back = site != nullptr ? site->GetSafeHwnd() : nullptr;
        }
        ::SetFocus(back);
    } else if (bar != nullptr && bar->GetSiteHwnd() != nullptr) {
        // The focus left for a window outside the bar: the remembered one is stale now.
        HWND now = ::GetFocus();
        if (now == nullptr || !::IsChild(bar->GetSiteHwnd(), now)) {
            bar->SetFocusReturnWnd(nullptr);
        }
    }
    UTKControlInput().UnlockTracking();
}

void ControlTextEntry::RememberFocusReturn(IUTKControlSite* bar, CWnd* oldWnd)
{
    if (bar->GetFocusReturnWnd() != nullptr) {
        return;
    }
    HWND previous = oldWnd != nullptr ? oldWnd->GetSafeHwnd() : nullptr;
    if (previous == nullptr) {
        CWnd* site = bar->GetSite();
        previous = site != nullptr ? site->GetSafeHwnd() : nullptr;
    }
    bar->SetFocusReturnWnd(previous);
}

BOOL ControlTextEntry::BeginKeyboardActivate(const CUTKControl& field)
{
    if (IUTKControlSite* bar = field.GetParentSite()) {
        bar->HideKeyboardTips();
    }
    return field.GetEnabled();
}

BOOL ControlTextEntry::FrameAccel(const CUTKControl& field, UINT key)
{
    if (!IsKeyDown(VK_MENU) || IsKeyDown(VK_CONTROL)) {
        return FALSE;
    }
    IUTKControlBarsSite* bars = field.GetBarsSite();
    return bars != nullptr && bars->OnFrameAccel(key);
}

BOOL ControlTextEntry::EscapeAnswer(const CUTKControl& field)
{
    const IUTKControlSite* bar = field.GetParentSite();
    return bar != nullptr && bar->GetType() == utkBarTypePopup ? kKeyHandled : kKeyNotHandled;
}
