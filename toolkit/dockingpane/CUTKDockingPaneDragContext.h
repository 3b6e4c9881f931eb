// The modal mouse loop that moves a docking object when the user drags a caption or a tab:
// it follows the mouse, finds where the object would land (beside a container, as a tab of
// one, or floating), previews that place as an XOR outline on the desktop or as translucent
// windows, with docking stickers when the manager asks for them, and performs the move through
// the manager on release. The manager owns one context for its whole life.
#pragma once

#include "platform/framework/CList.h"
#include "platform/framework/CMap.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/dockingpane/CUTKDockingPaneBase.h"
#include "toolkit/dockingpane/CUTKDockingPaneSticker.h"

#include <windows.h>

#include <map>
#include <vector>

class CUTKDockingPane;
class CUTKDockingPaneManager;
class CUTKDockingPaneMiniWnd;

// A translucent preview: a layered tool window painted in the highlight colour.
class CUTKDockingPaneContextAlphaWnd : public CWnd {
public:
    // Creates the window at rect (screen), owned by parent, with alpha 100 through the
    // manager's SetLayeredWindowAttributes. FALSE when the window cannot be made.
    BOOL CreateAlpha(CWnd* parent, const CRect& rect,
                     BOOL(WINAPI* setLayered)(HWND, COLORREF, BYTE, DWORD));

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};

class CUTKDockingPaneContext {
public:
    explicit CUTKDockingPaneContext(CUTKDockingPaneManager* manager);
    CUTKDockingPaneContext(const CUTKDockingPaneContext&) = delete;
    CUTKDockingPaneContext& operator=(const CUTKDockingPaneContext&) = delete;
    virtual ~CUTKDockingPaneContext();

    // Overridables
    // Drags object from a screen point ((-1, -1): from the keyboard), sized as it would float.
    virtual void Drag(CUTKDockingPaneBase* object, CPoint point);
    // A floating frame being sized: snaps the edge being sized (snap option only).
    virtual void OnSizingFloatingFrame(CWnd* frame, UINT side, LPRECT rect);
    virtual void Track();
    virtual void Move(CPoint point);
    virtual void InitLoop();
    virtual void CancelLoop();
    virtual void UpdatePreview(BOOL remove);
    virtual void FindDropTarget(CPoint point);
    virtual void SnapFloatingRect(CRect& rect);

    // Operations
    void StartDrag(CUTKDockingPaneBase* object, CPoint point, CRect rect);
    void UpdateStickers();
    CUTKDockingPaneContextStickerWnd* CreateStickerWindow(const CRect& rect, UINT kind);
    void DestroyStickers();
    // The bitmap of a sticker resource, loaded once per drag; null when missing.
    HBITMAP GetStickerBitmap(UINT id);

    // State a drag leaves behind (tests and the sticker windows read it).
    CUTKDockingPaneManager* GetManager() const { return m_pManager; }
    CUTKDockingPaneBase* GetDropTarget() const { return m_pTarget; }
    int GetDirection() const { return m_nDirection; }
    BOOL IsAttach() const { return m_bAttach; }
    BOOL IsAlphaMode() const { return m_bAlphaMode; }
    BOOL IsStickerMode() const { return m_bStickerMode; }
    BOOL CanFloat() const { return m_bCanFloat; }
    BOOL CanDock() const { return m_bCanDock; }
    BOOL IsTracking() const { return m_bTracking; }
    CRect GetFloatingRect() const { return m_rcFloating; }
    CRect GetTargetRect() const { return m_rcTarget; }
    CRect GetLastDrawnRect() const { return m_rcLastDrawn; }
    CUTKDockingPaneBase* GetStickerTarget() const { return m_pStickerTarget; }
    const CList<CUTKDockingPaneContextStickerWnd*, CUTKDockingPaneContextStickerWnd*>&
    GetStickers() const
    {
        return m_lstStickers;
    }
    CUTKDockingPaneContextAlphaWnd& GetPreviewWnd() { return m_wndPreview; }
    CUTKDockingPaneContextAlphaWnd& GetTabPreviewWnd() { return m_wndTabPreview; }
    // Called once per pass of the loop before a message is taken: lets a test drive a drag
    // without a second thread. Null in normal use.
    void (*m_pfnLoopHook)(CUTKDockingPaneContext* context, void* data) = nullptr;
    void* m_pLoopHookData = nullptr;

protected:
    // The lock of the desktop and its device context while an XOR outline may be shown. Held
    // from InitLoop to CancelLoop, released by the destructor on any other way out.
    class DesktopDc {
    public:
        DesktopDc() = default;
        DesktopDc(const DesktopDc&) = delete;
        DesktopDc& operator=(const DesktopDc&) = delete;
        ~DesktopDc() { Release(); }
        void Acquire();
        void Release();
        HDC Get() const { return m_dc; }

    private:
        HDC m_dc = nullptr;
        BOOL m_bLocked = FALSE;
    };

    // Dispatches the pending paint messages; FALSE when a quit request came (posted again).
    BOOL DispatchPaint();
    std::vector<CUTKDockingPane*> CollectDraggedPanes() const;
    // TRUE when no pane of the dragged object refuses the action.
    BOOL IsAllowed(int action, CUTKDockingPaneBase* target, int direction) const;
    void NotifyPanes(const std::vector<CUTKDockingPane*>& panes, int action,
                     CUTKDockingPaneBase* target, int direction) const;
    // The edge test on a container's rectangle: a hit makes it the target.
    BOOL TestEdges(const CRect& rect, CPoint point, CUTKDockingPaneBase* container, BOOL inside);
    BOOL IsPartOfDragged(CUTKDockingPaneBase* container) const;
    void Drop();
    void DrawOutline(const CRect& rect, BOOL attach);
    void DestroyAlphaWindows();
    CWnd* GetSite() const;
    // The floating frame whose top container is being dragged, null for any other object.
    CUTKDockingPaneMiniWnd* FrameOfDragged() const;
    // The live move (manager option): with no target the dragged object floats at once and its
    // frame follows the mouse instead of a preview. FALSE when the preview is due instead.
    BOOL UpdateLiveMove(BOOL remove);
    // The screen rectangles of the layout's visible floating frames other than except.
    std::vector<CRect> OtherFloatingFrames(const CWnd* except) const;

    CUTKDockingPaneManager* m_pManager;
    CUTKDockingPaneContextAlphaWnd m_wndPreview;
    CUTKDockingPaneContextAlphaWnd m_wndTabPreview;
    BOOL(WINAPI* m_pfnSetLayeredWindowAttributes)(HWND, COLORREF, BYTE, DWORD) = nullptr;
    BOOL m_bAlphaMode = FALSE;
    BOOL m_bStickerMode = FALSE;
    CUTKDockingPaneBase* m_pStickerTarget = nullptr;
    CRect m_rcSticker{0, 0, 0, 0};
    CUTKDockingPaneBase* m_pShownStickerTarget = nullptr;
    BOOL m_bStickersShown = FALSE;
    CList<CUTKDockingPaneContextStickerWnd*, CUTKDockingPaneContextStickerWnd*> m_lstStickers{
        10};
    CMap<UINT, UINT, CRgn*, CRgn*> m_mapStickerRegions{10};
    std::map<UINT, CBitmap*> m_mapStickerBitmaps;
    CPoint m_ptLast{0, 0};
    CPoint m_ptPress{0, 0};
    BOOL m_bStarted = FALSE;
    CRect m_rcFloating{0, 0, 0, 0};
    CRect m_rcMoving{0, 0, 0, 0};
    CUTKDockingPaneBase* m_pDragged = nullptr;
    BOOL m_bKeyboard = FALSE;
    CUTKDockingPaneBase* m_pTarget = nullptr;
    CRect m_rcTarget{0, 0, 0, 0};
    int m_nDirection = -1;
    BOOL m_bAttach = FALSE;
    BOOL m_bSideDrop = FALSE;
    BOOL m_bCanFloat = TRUE;
    BOOL m_bCanDock = TRUE;
    BOOL m_bTracking = FALSE;
    BOOL m_bQuit = FALSE;  // a quit request came before the loop started
    CRect m_rcLastDrawn{0, 0, 0, 0};
    BOOL m_bLastDrawnAttach = FALSE;
    BOOL m_bAlphaAttachShown = FALSE;
    DesktopDc m_desktop;
};
