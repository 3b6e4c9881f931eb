// The bar's keyboard focus moving into a text field and back out, and the keys a field hands
// elsewhere, for the edit control and the editable combo box.
#include "toolkit/controls/ControlTextEntry.h"

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/commandbars/CUTKMouseManager.h"

BOOL ControlTextEntry::IsKeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

void ControlTextEntry::TakeBarFocus(CUTKCommandBar* bar, int index, HWND window)
{
    if (window != nullptr && ::GetFocus() != window) {
        ::SetFocus(window);
    }
    if (bar != nullptr) {
        bar->SetTrackingMode(TRUE, FALSE, FALSE);
        bar->SetSelected(index, utkSelectMouse);
    }
    GetThreadMouseManager()->LockTracking();
}

void ControlTextEntry::ReturnBarFocus(CUTKCommandBar* bar, HWND window)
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
    } else if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        // The focus left for a window outside the bar: the remembered one is stale now.
        HWND now = ::GetFocus();
        if (now == nullptr || !::IsChild(bar->GetSafeHwnd(), now)) {
            bar->SetFocusReturnWnd(nullptr);
        }
    }
    GetThreadMouseManager()->UnlockTracking();
}

void ControlTextEntry::RememberFocusReturn(CUTKCommandBar* bar, CWnd* oldWnd)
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
    if (CUTKCommandBar* bar = field.GetParent()) {
        bar->HideKeyboardTips();
    }
    return field.GetEnabled();
}

BOOL ControlTextEntry::FrameAccel(const CUTKControl& field, UINT key)
{
    if (!IsKeyDown(VK_MENU) || IsKeyDown(VK_CONTROL)) {
        return FALSE;
    }
    CUTKCommandBars* bars = field.GetCommandBars();
    return bars != nullptr && bars->OnFrameAccel(key);
}

BOOL ControlTextEntry::EscapeAnswer(const CUTKControl& field)
{
    const CUTKCommandBar* bar = field.GetParent();
    return bar != nullptr && bar->GetType() == utkBarTypePopup ? kKeyHandled : kKeyNotHandled;
}
