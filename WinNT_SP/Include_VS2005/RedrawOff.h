// Drawing of a window is off for the life of the guard and always comes back on, with one
// redraw at the end. Filling a list or moving many children one by one otherwise costs a
// relayout and a scroll-bar update per step (under Wine a server round trip each).
#pragma once

#include <windows.h>

class RedrawOff {
public:
    static constexpr UINT kInvalidate = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;

    explicit RedrawOff(HWND window, UINT redrawFlags = kInvalidate)
        : m_window(window), m_flags(redrawFlags)
    {
        if (m_window != nullptr) {
            ::SendMessageW(m_window, WM_SETREDRAW, FALSE, 0);
        }
    }
    ~RedrawOff()
    {
        if (m_window != nullptr) {
            ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
            ::RedrawWindow(m_window, nullptr, nullptr, m_flags);
        }
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    HWND m_window;
    UINT m_flags;
};
