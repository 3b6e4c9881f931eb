// CUTKCommandBarKeyboardTip: the small window that shows the letters to type for one control or
// bar while keyboard tips are up. The command bars manager makes, places and destroys them; the
// window only paints through the paint manager and lets the mouse pass through it.
#pragma once

#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CStringT.h"
#include "platform/framework/window/CWnd.h"
#include "toolkit/themes/PaintSubjects.h"

#include <windows.h>

#include <vector>

class CCmdTarget;
class CUTKCommandBar;
class CUTKCommandBars;
class CUTKControl;

class CUTKCommandBarKeyboardTip : public CWnd, public IPaintedKeyboardTip {
public:
    // What the themes read (CUTKCommandBarKeyboardTipPaintSubject.cpp).
    CRect GetTipClientRect() const override;
    BOOL IsTipWindowEnabled() const override;
    CString GetTipWindowText() const override;
    HWND GetTipWindowHandle() const override;

    // Alignment bits of the anchor point; 0 anchors the top-left corner.
    static constexpr DWORD kAlignCentre = 1;
    static constexpr DWORD kAlignRight = 2;
    static constexpr DWORD kAlignVCentre = 4;
    static constexpr DWORD kAlignBottom = 8;
    // Alpha of a disabled tip where layered windows exist.
    static constexpr BYTE kDisabledAlpha = 150;

    // pOwner is the control (CUTKControl) or the bar (CUTKCommandBar) the tip stands for; the
    // anchor is in the client coordinates of the bar whose tips are shown for a control, in
    // screen coordinates for a bar.
    CUTKCommandBarKeyboardTip(CUTKCommandBars* pCommandBars, CCmdTarget* pOwner,
                              LPCTSTR lpszCaption, CPoint pt, DWORD dwAlign, BOOL bEnabled);
    ~CUTKCommandBarKeyboardTip() override;
    CUTKCommandBarKeyboardTip(const CUTKCommandBarKeyboardTip&) = delete;
    CUTKCommandBarKeyboardTip& operator=(const CUTKCommandBarKeyboardTip&) = delete;

    // The owner as a control, null when the tip stands for a bar.
    CUTKControl* GetControlOwner() const;
    // The owner as a bar, null when the tip stands for a control.
    CUTKCommandBar* GetBarOwner() const;
    CCmdTarget* GetOwnerTarget() const { return m_pOwner; }
    CUTKCommandBars* GetCommandBars() const { return m_pCommandBars; }

    const CString& GetTipText() const { return m_strTip; }
    void SetTipText(LPCTSTR lpszText) { m_strTip = lpszText; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    const CString& GetPresetText() const { return m_strPreset; }
    void SetPresetText(LPCTSTR lpszText) { m_strPreset = lpszText; }
    CPoint GetAnchor() const { return m_pt; }
    DWORD GetAlignment() const { return m_dwAlign; }
    BOOL IsTipEnabled() const { return m_bEnabled; }
    BOOL IsTipVisible() const { return m_bVisible; }
    void SetTipVisible(BOOL bVisible) { m_bVisible = bVisible; }
    BOOL IsExplicit() const { return m_bExplicit; }
    void SetExplicit(BOOL bExplicit) { m_bExplicit = bExplicit; }
    // Text boxes of captions the tip must not cover, and the area a move off them stays in
    // (empty: anywhere), in the anchor's coordinates.
    void AddInk(const CRect& rc) { m_ink.push_back(rc); }
    const std::vector<CRect>& GetInk() const { return m_ink; }
    void SetInkBounds(const CRect& rc) { m_rcInkBounds = rc; }
    const CRect& GetInkBounds() const { return m_rcInkBounds; }

    // The window rectangle for a text of the given extent around a screen anchor (window-free).
    static CRect PlaceTip(CPoint ptScreen, CSize textExtent, DWORD dwAlign, BOOL bRightToLeft);
    // Creates the hidden tip window at the screen rectangle, owned by pParent.
    BOOL CreateTip(CWnd* pParent, const CRect& rcScreen);

protected:
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTip;
    CString m_strCaption;
    CString m_strPreset;
    CCmdTarget* m_pOwner = nullptr;
    CPoint m_pt;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    CUTKCommandBars* m_pCommandBars = nullptr;
    DWORD m_dwAlign = 0;
    BOOL m_bExplicit = FALSE;
    std::vector<CRect> m_ink;
    CRect m_rcInkBounds{0, 0, 0, 0};
};
