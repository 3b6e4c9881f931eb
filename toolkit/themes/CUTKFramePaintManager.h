// CUTKFramePaintManager: draws the non-client area of a skinned frame (borders, caption with
// icon, caption buttons and title) and makes its window region, from the Office 2007 images
// and style text. The frame hook calls it through the paint manager of the frame's command
// bars (GetFramePaintManager); CUTKRibbonSystemFrameTheme draws the same parts in system
// colours for every other theme.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/themes/CUTKPaintManagerFont.h"
#include "toolkit/themes/SkinFrameSubject.h"

#include <windows.h>

class CUTKPaintManager;

class CUTKFramePaintManager {
public:
    // The owner is not owned; it outlives its frame painter.
    explicit CUTKFramePaintManager(CUTKPaintManager* owner);
    virtual ~CUTKFramePaintManager();
    CUTKFramePaintManager(const CUTKFramePaintManager&) = delete;
    CUTKFramePaintManager& operator=(const CUTKFramePaintManager&) = delete;

    // ---- Virtual operations, in their fixed order.

    // The window region of a frame of that size with rounded top corners (and bottom ones
    // beside a skinned status bar); null for a maximised frame or one under 8 by 8. The
    // caller owns the region.
    virtual HRGN GetFrameRegion(IUTKSkinFrame* frame, int width, int height);
    // Borders and caption in window coordinates (the window's top-left at 0, 0).
    virtual void DrawFrame(CDC* pDC, IUTKSkinFrame* frame);
    virtual void DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected, BOOL bPressed,
                                        BOOL bEnabled);
    // Caption height, border and text colours, flat-frame flag and the caption font.
    virtual void RefreshMetrics();
    // The frame's window text, the document title in the title colour when the frame
    // prefixes it (FWS_PREFIXTITLE).
    virtual void DrawCaptionText(CDC* pDC, CRect rc, HWND frame, BOOL bActive);

    // ---- Icons of the frame window (shared, not owned by the caller).

    // The small icon: none for a null window, a tool window or one without a system menu;
    // else WM_GETICON, the class icon, WM_QUERYDRAGICON or the system's logo. Every message
    // waits at most 100 ms, so a hung window costs the paint no more.
    static HICON GetFrameSmallIcon(HWND frame);
    // WM_GETICON with ICON_BIG, else the class icon; none for a null window.
    static HICON GetFrameLargeIcon(HWND frame);

    CUTKPaintManager* GetPaintManager() const noexcept { return m_pPaintManager; }

    // ---- Fields.

    // The frame's status bar is drawn as part of the frame (the ribbon theme sets it).
    BOOL m_bSkinStatusBar = FALSE;
    CUTKPaintManagerFont m_fontFrameCaption;
    int m_nFrameCaptionHeight = 0;
    // Side border columns from the outside in; -1 draws nothing.
    COLORREF m_clrFrameBorderActive[4] = {CLR_NONE, CLR_NONE, CLR_NONE, CLR_NONE};
    COLORREF m_clrFrameBorderInactive[4] = {CLR_NONE, CLR_NONE, CLR_NONE, CLR_NONE};
    COLORREF m_clrFrameCaptionTextActive = CLR_NONE;
    COLORREF m_clrFrameCaptionTextInActive = CLR_NONE;
    COLORREF m_clrFrameCaptionTextActiveTitle = CLR_NONE;
    // The darkest and the lightest colour an inactive caption's title lies on (CLR_NONE where
    // not known): the inactive text colour is drawn as it reads on them
    // (GetInactiveCaptionTextShown).
    COLORREF m_clrFrameCaptionInactiveBack[2] = {CLR_NONE, CLR_NONE};

    // The inactive text colour moved toward the active one only as far as it takes to read at
    // 4.5 : 1 on the inactive caption (UTKReadableTextColour); as it is without a background.
    COLORREF GetInactiveCaptionTextShown() const noexcept;

protected:
    // What DrawFrame reads of the frame, in window coordinates.
    struct FrameMeasures {
        int width = 0;
        int height = 0;
        int border = 0;         // B: the hook's border width
        int bottomBorder = 0;   // O: window bottom minus client bottom
        int captionBottom = 0;  // T
        int clientTop = 0;
        int statusHeight = 0;  // S, 0 without a skinned status bar
        BOOL statusBar = FALSE;
        BOOL active = FALSE;
        BOOL maximized = FALSE;
        // H: the side borders' height above a skinned status bar.
        int SideHeight() const noexcept
        {
            return height - captionBottom - (statusBar ? statusHeight + 1 : 0);
        }
    };
    // FALSE without a frame window.
    static BOOL ReadFrameMeasures(IUTKSkinFrame* frame, FrameMeasures* measures);
    // Fills the rectangle unless it is empty or the colour is -1.
    static void FillRect(CDC* pDC, const CRect& rc, COLORREF clr);
    // Fills columns x0 to x1 - 1 from y0 to y1 and their mirror at the right edge.
    static void FillColumns(CDC* pDC, const FrameMeasures& m, int x0, int x1, int y0, int y1,
                            COLORREF clr);
    const COLORREF* BorderColors(BOOL active) const noexcept
    {
        return active ? m_clrFrameBorderActive : m_clrFrameBorderInactive;
    }
    // Gives the caption's buffer the DC's layout and, when asked, what the DC shows.
    static void StartCaptionBuffer(CDC* buffer, CDC* pDC, const FrameMeasures& m,
                                   BOOL copyDestination);
    // The bottom row and the bottom border inside the outer columns (not the flat look).
    void DrawBottomBorder(CDC* pDC, const FrameMeasures& m);
    // Icon, visible caption buttons and title over a drawn caption background.
    void DrawCaptionContents(CDC* pDC, IUTKSkinFrame* frame, const FrameMeasures& m);

    CUTKPaintManager* m_pPaintManager = nullptr;  // not owned

public:
    BOOL m_bFlatFrame = FALSE;
};
