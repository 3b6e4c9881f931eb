// The frame the main frame creates inside a docking pane to hold one pane view (bookmarks or
// volume and level), made by the main frame with what it reads and handed to the pane frame;
// its frame size shows the view at its form template's size.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"

#include <windows.h>

class PaneFormView;

class PaneFrame : public CFrameWnd {
    DECLARE_DYNAMIC(PaneFrame)

public:
    // Takes the view, which gets its window with the frame's.
    explicit PaneFrame(PaneFormView* view) : m_view(view) {}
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
    // The view until its window is made (a view whose window fails deletes itself; one never
    // made goes with the frame).
    PaneFormView* m_view = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
