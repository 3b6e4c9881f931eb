// CProgressCtrl: a progress bar.
#pragma once

#include "platform/framework/window/CWnd.h"

// Drives a Windows progress bar by turning method calls into PBM_ messages, so the window must
// exist before the other methods are used. No range, position or step is cached here: the control
// holds that state, and the getters ask it each time.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    CProgressCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID);
    void SetRange(short nLower, short nUpper)
    {
        // Both limits travel as 16-bit words in one LPARAM, so an int argument such as 70000 would
        // arrive as 4464; SetRange32 carries full ints.
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
    }
    void SetRange32(int nLower, int nUpper)
    {
        SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    }
    void GetRange(int& nLower, int& nUpper) const
    {
        PBRANGE range{};
        // FALSE affects only the message's return value, which is dropped here; both limits come
        // back through range.
        SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int SetPos(int nPos)
    {
        // The result is the position before the change, not the new one; OffsetPos and SetStep
        // return the old value likewise.
        return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
    }
    int OffsetPos(int nPos)
    {
        return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
    }
    int SetStep(int nStep)
    {
        return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
    }
    // Advances by the amount given to SetStep and starts over from the beginning once the maximum
    // is passed.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
    COLORREF SetBarColor(COLORREF clrBar)
    {
        return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, clrBar));
    }
    COLORREF SetBkColor(COLORREF clrNew)
    {
        return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, clrNew));
    }
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval)
    {
        // The animation needs a control that has the PBS_MARQUEE style; nInterval is the time
        // between updates in milliseconds.
        return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, fMarqueeMode, nInterval));
    }
};
