// The frame in the docking pane 4001 that shows the second video (the screen in the two-window
// layouts). The engine draws into it, or under Wine into its overlay.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/shell/frame/VideoOverlay.h"

#include <windows.h>

class VideoPanel2Frame : public CFrameWnd {
    DECLARE_DYNCREATE(VideoPanel2Frame)

public:
    VideoPanel2Frame() = default;
    ~VideoPanel2Frame() override = default;
    VideoPanel2Frame(const VideoPanel2Frame&) = delete;
    VideoPanel2Frame& operator=(const VideoPanel2Frame&) = delete;

    BOOL PreTranslateMessage(MSG* msg) override;
    HWND VideoWindow() const { return m_overlay.VideoWindow(); }
    void SetVideoName(const wchar_t* name) { m_overlay.SetVideoName(name); }

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnWindowPosChanged(WINDOWPOS* position);
    void OnShowWindow(BOOL show, UINT status);

protected:
    DECLARE_MESSAGE_MAP()

private:
    VideoOverlay m_overlay;
};
