// The floating frame of the docking system: a small top-level tool window holding one top
// splitter container, which holds the tabbed containers of the panes torn off the site frame.
// It is a mini frame window and a docking object (type 3) at once: the layout keeps, saves,
// copies and releases it; the manager creates it through its factory. It draws either the
// system's small caption or, with the manager's themed option, a caption, border and buttons
// through the docking paint manager, and then can be rolled up to its caption.
#pragma once

#include "platform/framework/frame/CMiniFrameWnd.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/dockingpane/CUTKDockingPaneBase.h"
#include "toolkit/dockingpane/DockingCaptionOwner.h"

class CUTKDockingPane;
class CUTKDockingPaneCaptionButton;
class CUTKDockingPaneSplitterContainer;
class CUTKDockingPaneTabbedContainer;

class CUTKDockingPaneMiniWnd : public CMiniFrameWnd,
                               public CUTKDockingPaneBase,
                               public DockingCaptionOwner {
    DECLARE_DYNAMIC(CUTKDockingPaneMiniWnd)

public:
    enum Timer : UINT_PTR { timerWatch = 1, timerRollUp = 3, timerHot = 2345 };
    static constexpr UINT kWatchInterval = 100;
    static constexpr UINT kHotInterval = 100;
    static constexpr int kCountdownAfterCollapse = 6;
    static constexpr int kCountdownAfterSlide = 8;
    static constexpr UINT kHideString = 61457;  // "&Hide", the system menu's close item

    // Process-wide, read only (shared with the side panel and the auto-hide window).
    static int m_nAnimationDelay;
    static int m_nAnimationDuration;
    static BOOL m_bShowCollapseButton;

    explicit CUTKDockingPaneMiniWnd(CUTKDockingPaneLayout* layout);
    ~CUTKDockingPaneMiniWnd() override;

    // Overridables
    // Makes this frame the floating home of object (a pane gets a tabbed container first) at
    // rect (screen).
    virtual void FloatContainer(CUTKDockingPaneBase* object, CRect rect);
    // Creates the window at rect (screen, kept on its monitor); FALSE leaves no window.
    virtual BOOL CreateFrameWindow(CRect rect);
    virtual void OnCaptionButtonClick(CUTKDockingPaneCaptionButton* button);
    // The menu button shows the pane menu and answers TRUE; other buttons answer FALSE.
    virtual BOOL OnCaptionButtonDown(CUTKDockingPaneCaptionButton* button);
    virtual void UpdateOpacity();

    // CUTKDockingPaneBase
    void RedrawPane() override;
    void CollectPanes(DockingPaneType type, CUTKDockingPaneBaseList* list) override;
    CWnd* GetDockingSite() const override;
    HWND GetPaneHwnd() const override;
    void RefreshPane(BOOL recalcChildren = FALSE) override;
    void OnFocusChanged() override;
    void GetMinMaxInfo(LPMINMAXINFO minMaxInfo) const override;
    void RemovePane(CUTKDockingPaneBase* child) override;
    void OnChildrenChanged(CUTKDockingPaneBase* container) override;
    void CreateContainerWindow() override;
    void Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
              DWORD ignoredOptions) override;
    BOOL IsCaptionButtonVisible(const CUTKDockingPaneCaptionButton* button) const override;
    // The window rectangle keys, "Collapsed", "ExpandedHeight" and "TopContaner".
    BOOL DoPropExchange(CUTKPropExchange* px) override;
    void DeletePane() override;

    // DockingCaptionOwner
    int GetOwnerType() const override { return typeMiniFrame; }
    BOOL IsActive() const override { return m_bFocusInside; }
    HWND GetOwnerWindow() const override { return m_hWnd; }
    CRect GetOwnerClientRect() const override;
    CString GetTitle() const override;
    std::vector<CUTKDockingPaneCaptionButton*>* GetCaptionButtons() override
    {
        return m_pCaptionButtons;
    }
    BOOL GetCaptionPaneEnabled(int* bits) const override;

    // Operations
    BOOL IsThemedFrame() const;
    void ToggleCollapse();
    void Collapse(BOOL animated);
    void OnThemeChanged();
    // Moves rect so that at least 10 pixels of it lie on its monitor's work area.
    static void KeepRectOnScreen(CRect& rect);
    CUTKDockingPaneSplitterContainer* GetTopContainer() const { return m_pTopContainer; }
    // The rectangle the frame had last (screen): the live window's, else the stored one.
    CRect GetFrameRect() const;
    // The tabbed containers inside that are not empty, in order.
    std::vector<CUTKDockingPaneTabbedContainer*> GetTabbedContainers() const;
    // The caption height the themed look uses (the paint manager's).
    int GetCaptionHeight() const;
    // The height of the window's top above its client area: the caption and the border above.
    int GetCaptionStripHeight() const;
    BOOL IsCollapsed() const { return m_bCollapsed; }
    BOOL IsSlidOpen() const { return m_bSlide; }
    BOOL IsRollingUp() const { return m_bRollingUp; }
    int GetCurrentStep() const { return m_nStep; }
    int GetStepCount() const { return m_nStepsCount; }
    int GetExpandedHeight() const { return m_nExpandedHeight; }
    BOOL IsCloseEnabled() const { return m_bCloseEnabled; }
    // The close handler: every closable pane inside is offered to its owner and closed.
    void CloseFrame();

    // The framework frame's layout pass: the top container fills the client area.
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The layout owns the object: a destroyed window leaves it alive.
    void PostNcDestroy() override;

    void OnClose();
    void OnDestroy();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcRButtonUp(UINT nHitTest, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    BOOL OnNcActivate(BOOL bActive);
    void OnTimer(UINT_PTR nIDEvent);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSetFocus(CWnd* pOldWnd);
    void OnSizing(UINT fwSide, LPRECT pRect);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CUTKDockingPaneManager* Manager() const { return GetDockingPaneManager(); }
    // The system's caption draws the title in its caption font and text colour alone, which
    // may lack its script, leave its clusters unformed or not read on the inactive caption: the
    // title is drawn again, over the caption's own background, by the toolkit's script drawing,
    // in the state's colour or one that reads.
    void DrawSystemTitleReadable();
    void NotifyFramePanes(int action, BOOL* refused);
    BOOL NotifyAll(int action);
    void PostUpdate();
    void ApplyStepHeight(BOOL toTop);
    void StopRollUp();
    void SlideOpen();
    void UpdateActive();
    CUTKDockingPane* GetSinglePane() const;
    CUTKDockingPane* GetMenuPane() const;
    void ShowPaneMenu(CUTKDockingPane* pane, CPoint point, CRect exclude);

    CUTKDockingPaneSplitterContainer* m_pTopContainer = nullptr;
    BOOL m_bCloseEnabled = FALSE;
    int m_nExpandedHeight = 0;
    int m_nStepsCount = 1;
    int m_nStep = 0;
    int m_nDeactivationCount = 0;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bSlide = FALSE;
    BOOL m_bRollingUp = FALSE;
    BOOL m_bDelayInvalidate = FALSE;
    BOOL m_bRefreshing = FALSE;
    // Whether the focus is inside: the pane's caption state. The mini frame's m_bActive is the
    // caption state it follows from its owner; the two part as soon as the owner is active
    // with the focus outside, so they are kept apart.
    BOOL m_bFocusInside = FALSE;
    // What the system's caption last showed (the owner's state for a synchronised frame).
    BOOL m_bSystemCaptionActive = FALSE;
};
