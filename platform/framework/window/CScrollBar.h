// CScrollBar: a scroll-bar control (also the type of the scroll-bar argument of the
// WM_HSCROLL/WM_VSCROLL handlers, where sliders and spin buttons arrive too).
#pragma once

#include "platform/framework/window/CWnd.h"

// Reads and sets a scroll bar through the Win32 scroll functions, passing SB_CTL so that m_hWnd is
// taken as the bar itself and not as a window with bars on its edges. The control keeps range,
// page and position; the SCROLLINFO methods reach all of them in one call.
class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    CScrollBar() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE)
    {
        // Returns the position before the move.
        return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
    }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
    {
        ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
    {
        // Only the size is filled in; the caller sets fMask to say which members are to be
        // applied. With a range of 0 to 99 and a page of 10, the highest position is 90.
        lpScrollInfo->cbSize = sizeof(SCROLLINFO);
        ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
        // The Win32 call returns the scroll position, where 0 is a valid value, so its result is
        // not used as a success flag.
        return TRUE;
    }
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL)
    {
        lpScrollInfo->cbSize = sizeof(SCROLLINFO);
        // Overwrites the caller's mask with nMask; the default requests range, page, position and
        // the thumb's tracking position.
        lpScrollInfo->fMask = nMask;
        return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
    }
};
