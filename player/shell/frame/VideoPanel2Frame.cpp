// The second video's frame.
#include "player/shell/frame/VideoPanel2Frame.h"

#include "player/core/playback/VideoLibrary.h"

// Ties a video overlay to this frame's life: attached on creation, detached on destruction and
// placed again when the frame moves, resizes, shows or hides. Messages go to the engine first,
// when there is one.
IMPLEMENT_DYNCREATE(VideoPanel2Frame, CFrameWnd)

BEGIN_MESSAGE_MAP(VideoPanel2Frame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

int VideoPanel2Frame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    // Returning -1 makes the window's creation fail, so the frame does not exist without a working
    // overlay.
    return m_overlay.Attach(this) ? 0 : -1;
}

void VideoPanel2Frame::OnDestroy()
{
    // Detached while this window still exists; under Wine that also recuts the main window's holes
    // without this video.
    m_overlay.Detach();
    CFrameWnd::OnDestroy();
}

BOOL VideoPanel2Frame::PreTranslateMessage(MSG* msg)
{
    if (IQVRVideo* engine = VideoEngine()) {
        if (engine->PreTranslateMessage(m_hWnd, msg)) {
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL VideoPanel2Frame::OnEraseBkgnd(CDC* dc)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(dc->m_hDC, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // TRUE tells Windows the background is done, so no default brush paints over the black.
    return TRUE;
}

void VideoPanel2Frame::OnWindowPosChanged(WINDOWPOS* position)
{
    CFrameWnd::OnWindowPosChanged(position);
    VideoOverlay::PlaceAll(::GetAncestor(m_hWnd, GA_ROOT));
}

void VideoPanel2Frame::OnShowWindow(BOOL show, UINT status)
{
    CFrameWnd::OnShowWindow(show, status);
    // Shown or hidden with its pane (closing, docking): the overlay follows once the change is
    // complete.
    ::PostMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_APP_PLACE_OVERLAYS, 0, 0);
}
