// What the themes read of a keyboard tip window (IPaintedKeyboardTip).
#include "toolkit/commandbars/CUTKCommandBarKeyboardTip.h"

CRect CUTKCommandBarKeyboardTip::GetTipClientRect() const
{
    CRect client;
    GetClientRect(&client);
    return client;
}

BOOL CUTKCommandBarKeyboardTip::IsTipWindowEnabled() const
{
    return IsWindowEnabled();
}

CString CUTKCommandBarKeyboardTip::GetTipWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

HWND CUTKCommandBarKeyboardTip::GetTipWindowHandle() const
{
    return GetSafeHwnd();
}
