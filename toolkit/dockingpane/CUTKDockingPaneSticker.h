// A docking sticker: a small shaped popup shown while a pane is dragged with stickers on, a
// cross of buttons over the container under the cursor or a single button near an edge of the
// docked area. Its window region follows the non-black pixels of its image; the part under the
// cursor is drawn lit. The drag context owns the windows and the cached regions.
#pragma once

#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/dockingpane/StickerRegion.h"

#include <windows.h>

class CUTKDockingPaneContext;

class CUTKDockingPaneContextStickerWnd : public CWnd {
public:
    CUTKDockingPaneContextStickerWnd(CUTKDockingPaneContext* context, UINT kind);

    UINT GetKind() const { return m_nKind; }
    UINT GetHighlighted() const { return m_nHighlighted; }
    // Lights a part (0 for none); the window is redrawn when that changed.
    void SetHighlighted(UINT part);
    // The style the manager asks for (1 unless set to 0).
    int GetStyle() const;
    void DrawSticker(CDC* dc);
    // The part under a screen point, 0 for none.
    UINT HitTestSticker(CPoint screenPoint);
    // The images of the context's drag (a bitmap source for the sticker geometry).
    StickerRegion::BitmapSource GetBitmapSource() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    CUTKDockingPaneContext* m_pContext;
    UINT m_nKind;
    UINT m_nHighlighted = 0;
};
