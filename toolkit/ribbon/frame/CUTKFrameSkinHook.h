// CUTKFrameSkinHook: skins a frame window's non-client area. Attached to a frame, it watches
// the frame's messages through the hook manager and takes over the non-client work: the client
// area below its caption and inside its borders, the borders and caption drawn by the frame
// painter of the paint manager, its own caption buttons (close, maximise or restore, minimise)
// with hot and pressed states, the hit-test codes, the window region, and WM_PRINT of the
// non-client area. The frame painters read it as IUTKSkinFrame. A ribbon bar that owns the hook
// (m_pRibbonBar) draws the caption row itself inside the client area, which then starts below
// the top border (at the window's top on a glass frame); the hook draws only the borders.
// The non-client area holds no Win32 menu: a skinned frame shows its menu in a menu bar.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKHookManagerHookAble.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/ribbon/frame/FrameSkinLayout.h"
#include "toolkit/themes/SkinFrameSubject.h"

#include <windows.h>

#include <memory>

class CUTKCommandBars;
class CUTKFramePaintManager;
class CUTKPaintManager;
class CUTKRibbonSite;

class CUTKFrameSkinHook : public CUTKHookManagerHookAble, public IUTKSkinFrame {
public:
    // The framework's idle update (WM_IDLEUPDATECMDUI), which runs a delayed relayout.
    static constexpr UINT kIdleUpdateCmdUI = 0x0363;

    // The command bars give the paint manager (null: the hook's own, else the process-wide
    // theme). Not owned; it must outlive the attachment.
    explicit CUTKFrameSkinHook(CUTKCommandBars* pCommandBars = nullptr);
    // Detaches from a frame still attached.
    ~CUTKFrameSkinHook() override;
    CUTKFrameSkinHook(const CUTKFrameSkinHook&) = delete;
    CUTKFrameSkinHook& operator=(const CUTKFrameSkinHook&) = delete;

    // Hooks the frame (a window of this thread) and recomputes its frame: FALSE for no window,
    // another thread's window, or when already attached.
    BOOL Attach(HWND hWnd);
    // Unhooks the frame and gives it back its own frame and no region. The frame's
    // destruction detaches too.
    void Detach();
    BOOL IsAttached() const noexcept { return m_hwndFrame != nullptr; }

    // A paint manager of the hook's own for a hook without command bars (one reference taken;
    // null goes back to the process-wide theme).
    void SetPaintManager(CUTKPaintManager* pPaintManager);

    // ---- operations
    // The frame's style (or extended style); 0 without a window.
    DWORD GetFrameStyle(BOOL bExtended = FALSE) const;
    // The command bars' paint manager, else the hook's own, else the process-wide one.
    CUTKPaintManager* GetPaintManager() const;
    CUTKFramePaintManager* GetFramePaintManager() const;
    // Maximised and an MDI child.
    BOOL IsMDIMaximized() const;
    // Marks a relayout and posts WM_IDLEUPDATECMDUI; the frame's next one runs it.
    void DelayRecalcFrameLayout();
    // Sets the frame's region for that size: none under 8 x 8 or for a maximised MDI child,
    // the window less its borders when maximised, else the frame painter's region; a glass
    // frame gets none and its glass extended over the ribbon's caption instead. Only when the
    // size changed, or when forced.
    void UpdateFrameRegion(int cx, int cy, BOOL bForce = FALSE);
    // Whether the frame is drawn on glass: a ribbon draws its caption and the desktop composes
    // (asked through the visual-styles wrapper, which tests may stand in for).
    BOOL IsGlassWanted() const;
    // Where the client area starts in the window: below the caption, below the top border
    // while a ribbon draws the caption, at the top on glass.
    int GetClientTop() const;
    // Recomputes the non-client area (SWP_FRAMECHANGED) and the frame's layout.
    void RecalcFrameLayout();
    // The region again at the window's size, forced.
    void RedrawFrame();

    // ---- IUTKSkinFrame
    HWND GetFrameWindow() const override { return m_hwndFrame; }
    BOOL IsFrameActive() const override { return m_bActive; }
    int GetFrameBorderWidth() const override { return m_nFrameBorder; }
    int GetCaptionButtonCount() const override;
    BOOL GetCaptionButton(int index, UTKSkinCaptionButton* button) const override;
    int GetCaptionHeight() const override;
    BOOL IsFrameCaptionVisible() const override;
    void DrawRibbonFrameCaption(CDC* pDC) override;
    BOOL HasSkinnedStatusBar(int* height) const override;

    // ---- hook client
    int OnHookMessage(HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam,
                      LRESULT& result) override;

    // The caption buttons as laid out for the window's current size and styles, and the
    // point's hit-test code (window coordinates). For tests and the ribbon's caption.
    const FrameSkinLayout::Buttons& GetCaptionButtons() const noexcept { return m_buttons; }
    FrameSkinMetrics GetMetrics() const;

    // The identity of the hot and pressed button (0: none).
    int GetHotButton() const noexcept { return m_nHotButton; }
    int GetPressedButton() const noexcept { return m_nPressedButton; }

    // The left border AdjustWindowRectEx gives for the styles.
    static int BorderOf(DWORD style, DWORD exStyle);

protected:
    // Unhooks; bRestore gives the window back its own frame (not while it is destroyed).
    void DetachFrame(BOOL bRestore);

    // ---- messages
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(POINT screen) const;
    BOOL OnNcButtonDown(LRESULT hit);
    void OnNcMouseMove(LRESULT hit);
    void OnPrint(HDC hdc, LPARAM flags, LRESULT& result);
    // The window's own procedure under the hook manager's (the frame's, then the default),
    // for a message whose default drawing the hook must follow with its own.
    LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) const;

    // ---- drawing
    // Borders and caption into a DC whose origin is the window's top-left.
    void DrawNonClient(CDC* pDC);
    void RepaintNonClient();
    // Redraws the ribbon's caption row when the ribbon draws the caption.
    void RedrawRibbonCaption();
    // The bitmap the non-client area is drawn in before it is shown, kept while the window
    // keeps its size (a new one costs a page fault per page to fill).
    BOOL EnsurePaintBitmap(int cx, int cy);
    void FillPaintBitmap(COLORREF color);
    void FreePaintBitmap();
    void RefreshButtons();
    void SetButtonState(int hot, int pressed);
    POINT ScreenToWindowPoint(POINT screen) const;
    FrameSkinButtonPlace* FindButton(int id);

public:
    // ---- fields, in their order
    HWND m_hwndFrame = nullptr;
    // The ribbon bar that owns the hook and draws the caption instead of it; null for a hook
    // that only skins its frame.
    CUTKRibbonSite* m_pRibbonBar = nullptr;
    CUTKCommandBars* m_pCommandBars = nullptr;  // not owned
    CUTKRef<CUTKPaintManager> m_pPaintManager;  // the hook's own, when set
    BOOL m_bActive = TRUE;
    CSize m_szFrameRegion{0, 0};  // the size the region was last made for
    BOOL m_bDelayReclalcLayout = FALSE;
    BOOL m_bInUpdateRegion = FALSE;
    int m_nFrameBorder = 0;
    // The frame extends its glass into the client area; set only with a ribbon and desktop
    // composition.
    BOOL m_bDwmEnabled = FALSE;

protected:
    FrameSkinLayout::Buttons m_buttons{};
    int m_nHotButton = 0;
    int m_nPressedButton = 0;
    BOOL m_bTrackingLeave = FALSE;
    // False once the hook is destroyed: a caption-button loop that outlived it stops there.
    std::shared_ptr<bool> m_alive;
    HBITMAP m_hPaintBitmap = nullptr;  // owned
    DWORD* m_pPaintBits = nullptr;
    CSize m_szPaintBitmap{0, 0};
};
