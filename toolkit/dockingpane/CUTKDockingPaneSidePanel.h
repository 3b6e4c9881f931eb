// A docked panel that lies over the site frame's client area along one edge instead of taking
// room from it. It holds one tabbed container, draws its own caption with a close and a
// collapse button, is moved by its caption (the drag context), sized by its inner borders,
// rolled up to its caption strip and slid open again while pointed at. The panels of one edge
// are laid out together so that they never overlap. The layout owns the object; the window is
// a child of the site frame.
#pragma once

#include "platform/framework/frame/CMiniFrameWnd.h"
#include "toolkit/dockingpane/CUTKDockingPaneBase.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"

class CUTKDockingPane;
class CUTKDockingPaneManager;
class CUTKDockingPaneTabbedContainer;
class CUTKPropExchange;

class CUTKDockingPaneSidePanel : public CMiniFrameWnd,
                                 public CUTKDockingPaneBaseContainer,
                                 public DockingCaptionOwner {
    DECLARE_DYNAMIC(CUTKDockingPaneSidePanel)

public:
    // Timers of the collapse scheme, shared with the floating frame.
    enum Timer : UINT_PTR { timerWatch = 1, timerRollUp = 3 };
    static constexpr UINT kWatchInterval = 100;
    static constexpr UINT kAnimationDelay = 16;
    static constexpr UINT kAnimationDuration = 128;

    explicit CUTKDockingPaneSidePanel(CUTKDockingPaneLayout* layout);
    ~CUTKDockingPaneSidePanel() override;

    // Operations
    // Puts every pane inside object into a new tabbed container on this panel at direction
    // and rect (relative to the side-panel area); FALSE when object holds no pane.
    BOOL DockPanes(CUTKDockingPaneBase* object, int direction, CRect rect);
    // Moves the panel to another edge or place; it wins against its neighbours there.
    void MoveToSide(int direction, CRect rect);
    // Lays out every side panel of layout over area (client coordinates of site).
    static void LayoutSidePanels(CUTKDockingPaneLayout* layout, CWnd* site, CRect area);
    // Where a dragged rectangle (screen) would drop as a side panel of manager's frame: the
    // edge, -1 for none, and the rectangle moved against it (screen).
    static int FindDrop(CUTKDockingPaneManager* manager, const CRect& dragged, CRect* target);
    // Drops object as a side panel at direction and target (screen): the panel it already
    // lives in moves there, else a new panel takes it. The panel, null when nothing moved.
    static CUTKDockingPaneSidePanel* DropAt(CUTKDockingPaneManager* manager,
                                            CUTKDockingPaneBase* object, int direction,
                                            const CRect& target);
    void ToggleCollapse();
    void Collapse(BOOL animated);
    // Opens a collapsed panel at once; answers the owner's refusal (TRUE when refused).
    BOOL SlideOpen();
    CUTKDockingPaneTabbedContainer* GetTabbedContainer() const;
    CUTKDockingPane* GetSelectedPane() const;
    void SetTabbedContainer(CUTKDockingPaneTabbedContainer* container);
    int GetDirection() const { return m_nDirection; }
    BOOL IsHorizontal() const { return m_nDirection == 2 || m_nDirection == 3; }
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsSlidOpen() const { return m_bSlideOpen; }
    BOOL IsRollingUp() const { return m_bRollingUp; }
    int GetCurrentStep() const { return m_nStep; }
    int GetStepCount() const { return m_nStepsCount; }
    int GetSortedPosition() const { return m_nSortedPosition; }
    // The thickness of the rolled-up panel across its edge.
    int GetCollapsedThickness() const;
    // The hit code of a point (screen) as WM_NCHITTEST answers it.
    LRESULT HitTestBorder(CPoint point) const;
    // The side-panel area of the manager's site in screen coordinates, empty when unknown.
    CRect GetSidePanelArea() const;

    // CUTKDockingPaneBase
    void GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const override;
    HWND GetPaneHwnd() const override { return m_hWnd; }
    void RefreshPane(BOOL recalcChildren = FALSE) override;
    void OnFocusChanged() override;
    void OnChildrenChanged(CUTKDockingPaneBase* container) override;
    // "Direction", "WindowRect", "Collapsed" and "TopContaner" (its tabbed container).
    BOOL DoPropExchange(CUTKPropExchange* px) override;
    void Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
              DWORD ignoredOptions) override;
    void RemovePane(CUTKDockingPaneBase* child) override;
    BOOL IsCaptionButtonVisible(const CUTKDockingPaneCaptionButton* button) const override;
    void DeletePane() override;
    void CreateContainerWindow() override;

    // DockingCaptionOwner
    int GetOwnerType() const override { return typeSidePanel; }
    BOOL IsActive() const override { return m_bActive; }
    HWND GetOwnerWindow() const override { return m_hWnd; }
    CRect GetOwnerClientRect() const override;
    CString GetTitle() const override;
    std::vector<CUTKDockingPaneCaptionButton*>* GetCaptionButtons() override
    {
        return m_pCaptionButtons;
    }
    BOOL GetCaptionPaneEnabled(int* bits) const override;
    int GetDockedSide() const override { return m_nDirection; }

    // CFrameWnd: lays out every side panel of the layout.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    void PostNcDestroy() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CUTKDockingPaneManager* Manager() const { return GetDockingPaneManager(); }
    // Places the window at rect (site client coordinates) with its container inside.
    void PlaceAt(const CRect& rect);
    void StopRollUp();
    void ApplyStep(BOOL toTop);
    void PlaceContainer();
    void OnCaptionButton(CUTKDockingPaneCaptionButton* button);
    void FocusContainer();
    // The border drag loop for a sizing hit code.
    void TrackBorder(UINT hitCode);
    // Full size across the edge (the stored rectangle's width or height).
    int FullCross() const;

    int m_nDirection = 0;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bSlideOpen = FALSE;
    BOOL m_bRollingUp = FALSE;
    int m_nStepsCount = 1;
    int m_nStep = 0;
    int m_nDeactivationCount = 0;
    int m_nSortedPosition = 0;
    BOOL m_bHoverArmed = FALSE;
};
