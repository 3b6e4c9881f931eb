// The strip along one edge of the site frame that shows a tab for every auto-hidden pane of
// that edge. The tabbed containers of the hidden panes become its children; each is shown as
// one group of tabs, and pointing at or clicking a tab slides the pane's container out in an
// auto-hide window over the docked area. The layout holds at most one panel per edge.
#pragma once

#include "platform/framework/frame/COleDropTarget.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/dockingpane/CUTKDockingPaneBase.h"
#include "toolkit/tabmanager/CUTKTabManager.h"

#include <vector>

class CUTKDockingPane;
class CUTKDockingPaneAutoHideWnd;
class CUTKDockingPaneManager;
class CUTKDockingPaneTabbedContainer;
class CUTKPropExchange;

class CUTKDockingPaneAutoHidePanel : public CWnd,
                                     public CUTKDockingPaneBaseContainer,
                                     public CUTKTabManager {
    DECLARE_DYNAMIC(CUTKDockingPaneAutoHidePanel)

public:
    // The tabs of one group (one tabbed container). Paint manager, icons and tab position are
    // the panel's; it never lays itself out (the panel does).
    class CAutoHidePanelTabManager : public CUTKTabManager {
    public:
        explicit CAutoHidePanelTabManager(CUTKDockingPaneAutoHidePanel* panel);
        CUTKTabPaintManager* GetPaintManager() const override;
        BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                      CSize& size) const override;
        int GetPosition() const override;
        void RedrawControl(const RECT* rect, BOOL leaving) override;
        void Reposition() override {}

        CRect m_rcGroup;

    private:
        CUTKDockingPaneAutoHidePanel* m_pPanel;
    };

    // The group tab managers; deleting the array deletes them.
    class CAutoHidePanelTabManagersArray : public std::vector<CAutoHidePanelTabManager*> {
    public:
        explicit CAutoHidePanelTabManagersArray(CUTKDockingPaneAutoHidePanel* panel)
            : m_pPanel(panel)
        {
        }
        ~CAutoHidePanelTabManagersArray();
        CAutoHidePanelTabManagersArray(const CAutoHidePanelTabManagersArray&) = delete;
        CAutoHidePanelTabManagersArray& operator=(const CAutoHidePanelTabManagersArray&) = delete;
        void RemoveAll();

    private:
        CUTKDockingPaneAutoHidePanel* m_pPanel;
    };

    // Slides a pane out while something is dragged over its tab; never accepts a drop.
    class CPanelDropTarget : public COleDropTarget {
    public:
        explicit CPanelDropTarget(CUTKDockingPaneAutoHidePanel* panel) : m_pPanel(panel) {}
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                               CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                              CPoint point) override;

    private:
        CUTKDockingPaneAutoHidePanel* m_pPanel;
    };

    explicit CUTKDockingPaneAutoHidePanel(CUTKDockingPaneLayout* layout);
    ~CUTKDockingPaneAutoHidePanel() override;

    // Overridables
    // Cuts the panel's strip from rect (the frame's free rectangle); move places the window.
    virtual void LayoutInFrame(CWnd* parent, CRect& rect, BOOL move);
    virtual void AddContainer(CUTKDockingPaneTabbedContainer* container);
    virtual BOOL CreatePanelWindow(CWnd* parent);

    // Operations
    // Slides pane out; FALSE when the owner refused.
    BOOL ShowPaneWindow(CUTKDockingPane* pane, BOOL activate);
    void CloseAutoHideWindow(BOOL delayed);
    // Closes the open window of every panel of this panel's layout.
    void CloseAllAutoHideWindows();
    // The pane whose tab lies under a client point; null when none.
    CUTKDockingPane* HitTestPane(CPoint point) const;
    int GetPanelThickness() const;
    void RepositionTabs(CDC* dc, CRect rect);
    void DrawPanel(CDC* dc);
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int direction) { m_nDirection = direction; }
    BOOL IsHorizontal() const { return m_nDirection == 2 || m_nDirection == 3; }
    CUTKDockingPaneAutoHideWnd* GetOpenWindow() const { return m_pActiveWnd; }
    // Closes the open window at once without asking the owner (the layout is going away).
    void DropOpenWindow();
    // The auto-hide window tells its panel it is no longer open.
    void ForgetWindow(CUTKDockingPaneAutoHideWnd* window);
    const CAutoHidePanelTabManagersArray& GetGroups() const { return m_arrTabManagers; }
    CRect GetFrameRect() const { return m_rcFrameRect; }

    // Process-wide: auto-hide windows slide in by themselves once the mouse has left.
    static BOOL m_bCloseActiveWindow;

    // CUTKDockingPaneBase
    HWND GetPaneHwnd() const override { return m_hWnd; }
    void RefreshPane(BOOL recalcChildren = FALSE) override;
    void OnChildrenChanged(CUTKDockingPaneBase* container) override;
    // "Direction", "Panes" and "Pane-%d" (the numbers of its tabbed containers).
    BOOL DoPropExchange(CUTKPropExchange* px) override;
    void Copy(CUTKDockingPaneBase* source, CUTKDockingPaneCloneMap* map,
              DWORD ignoredOptions) override;
    void RemovePane(CUTKDockingPaneBase* child) override;
    void DeletePane() override;

    // CUTKTabManager (the panel's own part: its navigate buttons)
    CUTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(const RECT* rect, BOOL leaving) override;
    int GetItemsLength() const override { return m_nGroupsLength; }
    BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                  CSize& size) const override;
    int GetPosition() const override;
    void Reposition() override;

protected:
    void PostNcDestroy() override;

    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseHover(UINT nFlags, CPoint point);
    void OnMouseLeave();

    DECLARE_MESSAGE_MAP()

private:
    CUTKDockingPaneManager* Manager() const { return GetDockingPaneManager(); }
    BOOL IsNavigateButtonPressed() const;

    int m_nDirection = 0;
    CUTKDockingPaneAutoHideWnd* m_pActiveWnd = nullptr;
    CAutoHidePanelTabManagersArray m_arrTabManagers{this};
    CPanelDropTarget* m_pDropTarget = nullptr;
    CRect m_rcFrameRect{0, 0, 0, 0};
    int m_nGroupsLength = 0;
};
