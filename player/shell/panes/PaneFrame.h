// The frame the main frame creates inside a docking pane to hold one pane view (bookmarks or
// volume and level); its frame size shows the view at its form template's size.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"

#include <windows.h>

class PaneFrame : public CFrameWnd {
    DECLARE_DYNCREATE(PaneFrame)

public:
    PaneFrame() = default;
    ~PaneFrame() override;
    PaneFrame(const PaneFrame&) = delete;
    PaneFrame& operator=(const PaneFrame&) = delete;

    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();

    // The outer size that shows the view at its template size; 0 x 0 until the view exists or
    // when the view is no pane form.
    int FrameWidth() const { return m_frameWidth; }
    int FrameHeight() const { return m_frameHeight; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
