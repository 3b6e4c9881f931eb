// CUTKFramePaintManager: draws the non-client area of a skinned frame (borders, caption with
// icon, caption buttons and title) and makes its window region, from the Office 2007 images
// and style text. The frame hook calls it through the paint manager of the frame's command
// bars (GetFramePaintManager); CUTKRibbonSystemFrameTheme draws the same parts in system
// colours for every other theme.
#pragma once

#include <windows.h>

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/themes/CUTKPaintManagerFont.h"
#include "toolkit/themes/SkinFrameSubject.h"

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
    virtual void DrawFrameCaptionButton(CDC* pDC, CRect rc, int id, BOOL bSelected,
                                        BOOL bPressed, BOOL bEnabled);
    // Caption height, border and text colours, flat-frame flag and the caption font.
    virtual void RefreshMetrics();
    // The frame's window text, the document title in the title colour when the frame
    // prefixes it (FWS_PREFIXTITLE).
    virtual void DrawCaptionText(CDC* pDC, CRect rc, HWND frame, BOOL bActive);

    // ---- Icons of the frame window (shared, not owned by the caller).

    // The small icon: none for a null window, a tool window or one without a system menu;
    // else WM_GETICON, the class icon, WM_QUERYDRAGICON (100 ms) or the system's logo.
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
    COLORREF m_clrFrameBorderActive[4] = {COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1)};
    COLORREF m_clrFrameBorderInactive[4] = {COLORREF(-1), COLORREF(-1), COLORREF(-1),
                                            COLORREF(-1)};
    COLORREF m_clrFrameCaptionTextActive = COLORREF(-1);
    COLORREF m_clrFrameCaptionTextInActive = COLORREF(-1);
    COLORREF m_clrFrameCaptionTextActiveTitle = COLORREF(-1);

protected:
    CUTKPaintManager* m_pPaintManager = nullptr;  // not owned

public:
    BOOL m_bFlatFrame = FALSE;
};
