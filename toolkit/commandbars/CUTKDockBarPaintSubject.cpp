// What the themes read of a dock bar (IPaintedDockBar).
#include "toolkit/commandbars/CUTKDockBar.h"

CRect CUTKDockBar::GetDockClientRect() const
{
    CRect client;
    GetClientRect(&client);
    return client;
}

DWORD CUTKDockBar::GetDockWindowStyle() const
{
    return GetSafeHwnd() != nullptr ? static_cast<DWORD>(::GetWindowLongW(GetSafeHwnd(), GWL_STYLE))
                                    : 0;
}
