// The window that slides out of an auto-hide panel to show the tabbed container of an
// auto-hidden pane over the docked area, and slides back in once the mouse has left it and
// the pane does not hold the focus. Its inner edge is a 4-pixel splitter; the size the user
// drags becomes the pane's docking size. It lives only while shown and deletes itself after
// closing (through its reference count, so a notification in progress keeps it alive).
#pragma once

#include "platform/framework/frame/CMiniFrameWnd.h"
#include "platform/framework/window/FrameworkWindows.h"

class CUTKDockingPaneAutoHidePanel;
class CUTKDockingPaneManager;
class CUTKDockingPaneTabbedContainer;

class CUTKDockingPaneAutoHideWnd : public CMiniFrameWnd {
    DECLARE_DYNAMIC(CUTKDockingPaneAutoHideWnd)

public:
    enum Timer : UINT_PTR { timerWatch = 1, timerSlideOut = 2, timerSlideIn = 3, timerClose = 4 };
    static constexpr int kSplitterSize = 4;
    static constexpr int kCountdown = 6;
    static constexpr UINT kWatchInterval = 100;
    static constexpr UINT kCloseDelay = 50;

    // Builds the window and starts sliding it out; without a container or a selected pane the
    // object is made without a window.
    CUTKDockingPaneAutoHideWnd(CUTKDockingPaneAutoHidePanel* panel,
                               CUTKDockingPaneTabbedContainer* container);

    // Hides the window, gives the container back to the site frame and closes the window
    // (posted); 0 when there is no live window.
    BOOL CloseAndDetach();
    // Hides the container and gives it back to the site frame; the window keeps running only
    // its close timer.
    void DetachContainer();
    // Track sizes of the selected pane with the container's caption and tabs (and the
    // splitter strip when asked).
    void GetTrackLimits(MINMAXINFO* info, BOOL withSplitter) const;
    // The resize range of the inner edge (screen); empty when it cannot be resized.
    CRect GetResizeRange() const;
    // The mouse and focus check of timer 1, also run by a move over a sliding-in window.
    void CheckMouse();

    CUTKDockingPaneTabbedContainer* GetContainer() const { return m_pContainer; }
    CUTKDockingPaneAutoHidePanel* GetPanel() const { return m_pPanel; }
    int GetDirection() const { return m_nDirection; }
    int GetCurrentStep() const { return m_nCurrentStep; }
    int GetStepCount() const { return m_nStepCount; }
    BOOL IsSlidingIn() const { return m_bSlidingIn; }
    int GetCountdown() const { return m_nCountdown; }
    // The rectangle when fully out, in the site frame's client coordinates.
    CRect GetFullRect() const { return m_rcFull; }

    // Process-wide, read only: the step delay and the whole slide's duration (ms).
    static int m_nAnimationDelay;
    static int m_nAnimationDuration;

    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    ~CUTKDockingPaneAutoHideWnd() override;
    void PostNcDestroy() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CUTKDockingPaneManager* Manager() const;
    // The docked area (the layout's top container) in screen coordinates.
    CRect GetArea() const;
    void ApplyStep();
    void ApplyResizedRect(CRect strip);
    void TrackLive(CRect strip, CRect range, CPoint start);
    BOOL IsActiveWindowOfPanel() const;

    CUTKDockingPaneTabbedContainer* m_pContainer = nullptr;
    CUTKDockingPaneAutoHidePanel* m_pPanel = nullptr;
    int m_nDirection = 0;
    BOOL m_bHorizontal = FALSE;
    CRect m_rcFull{0, 0, 0, 0};
    int m_nStepCount = 1;
    int m_nCurrentStep = 0;
    BOOL m_bSlidingIn = FALSE;
    int m_nCountdown = kCountdown;
    BOOL m_bResizing = FALSE;
};
