// The document's view: the main frame's client area, in which the engine draws the camera or
// the screen video (the second video goes to the pane 4001's frame), and the layout commands:
// the four video layouts and the bookmark pane's side.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/program/PlayerShell.h"
#include "player/shell/frame/VideoOverlay.h"

#include <windows.h>

class CMainFrame;

class QVRView : public CView, public IPlayerView {
    DECLARE_DYNCREATE(QVRView)

public:
    QVRView() = default;
    ~QVRView() override;
    QVRView(const QVRView&) = delete;
    QVRView& operator=(const QVRView&) = delete;

    // IPlayerView
    void ApplyVideoViewMode() override;
    void OnVideoOnlyCamera() override;
    void OnVideoOnlyScreen() override;
    void OnVideoCameraUp() override;
    void OnVideoCameraLeft() override;

    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDraw(CDC* dc) override;

    void OnToggleVideoMode();
    void OnBookmarksHide();
    void OnBookmarksToggle();
    void OnBookmarksLeft();
    void OnBookmarksRight();
    void OnBookmarksTop();
    void OnBookmarksBottom();
    void OnUpdateToggleVideoMode(CCmdUI* cmdUI);
    void OnUpdateVideoOnlyCamera(CCmdUI* cmdUI);
    void OnUpdateVideoOnlyScreen(CCmdUI* cmdUI);
    void OnUpdateVideoCameraUp(CCmdUI* cmdUI);
    void OnUpdateVideoCameraLeft(CCmdUI* cmdUI);
    void OnUpdateBookmarksHide(CCmdUI* cmdUI);
    void OnUpdateBookmarksToggle(CCmdUI* cmdUI);
    void OnUpdateBookmarksLeft(CCmdUI* cmdUI);
    void OnUpdateBookmarksRight(CCmdUI* cmdUI);
    void OnUpdateBookmarksTop(CCmdUI* cmdUI);
    void OnUpdateBookmarksBottom(CCmdUI* cmdUI);

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnWindowPosChanged(WINDOWPOS* position);

    // The window the engine draws the view's video into.
    HWND VideoWindow() const { return m_overlay.VideoWindow(); }
    // The frame the view lies in (taken at the first update); the frame takes itself back with
    // null when its window goes, and the layout and bookmark commands then do nothing.
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ShowBookmarksAt(int side);
    void SetLayout(int layout, int side);

    CMainFrame* m_frame = nullptr;
    bool m_initialised = false;
    VideoOverlay m_overlay;
};
