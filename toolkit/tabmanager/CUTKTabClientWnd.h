// The MDI tab workspace: the tab client takes over an MDI frame's client window and shows its
// child windows as tabs, in one or more groups (side by side or stacked). Each group is a
// CWorkspace, a tab strip whose tabs stand for children: a click activates, the close button
// closes, a drag reorders, moves a tab to another group or opens a new group. The children
// lose their captions and fill their group below its strip.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/frame/CMDIFrameWnd.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/tabmanager/CUTKTabClientWndLayout.h"
#include "toolkit/tabmanager/CUTKTabManager.h"

#include <map>
#include <memory>
#include <vector>

class CUTKTabPaintManager;
class CUTKMarkupContext;

class CUTKTabClientWnd : public CWnd {
    DECLARE_DYNAMIC(CUTKTabClientWnd)

public:
    class CWorkspace;

    // Shows the group menu at a point in screen coordinates. The command-bar library installs
    // one that builds the menu as a popup bar; without it a plain menu is shown.
    using ContextMenuHandler = void (*)(CUTKTabClientWnd* client, CPoint screenPoint);

    // Posted to the client window just before a tab's close button closes its child.
    static constexpr UINT kChildClosingMessage = 0x0363;
    // The default pixels between two groups.
    static constexpr int kDefaultSplitterGap = 4;

    CUTKTabClientWnd();
    ~CUTKTabClientWnd() override;

    // Takes over the frame's MDI client window; the children present get their tabs.
    BOOL AttachToFrame(CMDIFrameWnd* frame, BOOL grouping = TRUE);
    // Gives the window back, the children with their own frames.
    void DetachFromFrame();
    CMDIFrameWnd* GetFrame() const { return m_pFrame; }

    // Options.
    BOOL IsGrouping() const { return m_bGrouping; }
    BOOL IsStacked() const { return m_bStacked; }
    void ShowNewTab(BOOL show, UINT command);
    BOOL IsNewTabShown() const { return m_bShowNewTab; }
    UINT GetNewTabCommand() const { return m_nNewTabCommand; }
    void SetSplitterGap(int gap);
    int GetSplitterGap() const { return m_nSplitterGap; }
    BOOL IsAllowReorder() const { return m_bAllowReorder; }
    void SetAllowReorder(BOOL allow) { m_bAllowReorder = allow; }
    // Close buttons on the tabs (a navigate-button show mode, 0 for none); for new tabs.
    void SetTabCloseButtons(int showMode) { m_nTabCloseMode = showMode; }
    CUTKTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // Takes a reference; null restores the default paint manager.
    void SetPaintManager(CUTKTabPaintManager* paint);
    CUTKMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    void SetMarkupContext(CUTKMarkupContext* context) { m_pMarkupContext = context; }
    static void SetContextMenuHandler(ContextMenuHandler handler);

    // The groups.
    int GetWorkspaceCount() const { return static_cast<int>(m_arrWorkspaces.size()); }
    CWorkspace* GetWorkspace(int index) const;
    int IndexOfWorkspace(const CWorkspace* workspace) const;
    CWorkspace* GetActiveWorkspace() const { return m_pActiveWorkspace; }
    void SetActiveWorkspace(CWorkspace* workspace);
    // The strip of a command-bar control instead of the groups (null goes back to groups).
    void SetControlWorkspace(CWorkspace* workspace);
    CWorkspace* GetControlWorkspace() const { return m_pControlWorkspace; }
    // Called by a control workspace that goes away: the link and the group array are cleared.
    void OnControlWorkspaceRemoved(CWorkspace* workspace);

    // The children.
    CUTKTabManagerItem* FindItem(HWND child) const;
    void ActivateChild(HWND child);
    // Brings the tabs in line with the children: new ones get tabs in the active group, gone
    // ones lose theirs, captions follow the windows' texts, an emptied group is dropped.
    void UpdateContents();
    // Lays the groups and their children out (or marks it pending while locked).
    void RecalcLayout();
    void Refresh(BOOL recalcFrame = FALSE);

    // Tab dragging, used by the workspaces.
    CPoint ScreenToClientForDrag(CPoint point) const;
    // The splitter between groups index and index + 1: a modal loop that resizes the two
    // until the button is released (Escape or a lost capture gives the old sizes back).
    void TrackSplitter(int index, CPoint point);
    int HitTestSplitter(CPoint point) const;
    void SaveWorkspaceSizes();
    void BeginDrag();
    void EndDrag();
    void DrawDragFrame(BOOL eraseOnly);
    void UpdateDropTarget(CPoint point, CUTKTabManagerItem* item);
    void MoveItem(CUTKTabManagerItem* item, CWorkspace* target, int kind);
    // The group menu at a point in client coordinates.
    virtual void ShowContextMenu(CPoint point);
    int GetDropKind() const { return m_nDropKind; }
    CWorkspace* GetDropTarget() const { return m_pDropTarget; }
    CRect GetDragFrame() const { return m_rcDragFrame; }

    // The group commands: whether one is offered for the active child, and running one.
    BOOL IsWorkspaceCommandEnabled(int command, CUTKTabManagerItem** item = nullptr) const;
    void ExecuteWorkspaceCommand(int command);

    // What the tabs show of their children; a derived client may override.
    virtual CString GetItemText(const CUTKTabManagerItem* item) const;
    virtual HICON GetItemIcon(const CUTKTabManagerItem* item) const;
    // -1 lets the strip choose the colour.
    virtual COLORREF GetItemColor(const CUTKTabManagerItem* item) const;
    virtual CString GetItemTooltip(const CUTKTabManagerItem* item) const;
    virtual BOOL OnBeforeItemClick(CUTKTabManagerItem* item);

    // Re-entry guard while tabs move: layout requests are held and run once at the end.
    BOOL IsLocked() const { return m_nLock > 0; }
    void Lock() { ++m_nLock; }
    void Unlock();
    BOOL IsUpdatePending() const { return m_bUpdatePending; }
    void SetUpdatePending() { m_bUpdatePending = TRUE; }

protected:
    // Makes a group; the control-bar variant has its own.
    virtual CWorkspace* CreateWorkspace();
    CWorkspace* AddWorkspace(int index);
    void RemoveWorkspace(CWorkspace* workspace);
    void DeleteWorkspaces();
    // Takes a child's caption and frame away (kept to give back).
    void AdoptChild(HWND child);
    void ReleaseChild(HWND child);
    std::vector<HWND> GetChildren() const;
    CWorkspace* WorkspaceAt(CPoint point) const;
    void PostUpdate();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    LRESULT OnMdiChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnMdiActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeferredUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
    void OnUpdateWorkspaceCommand(CCmdUI* cmdUI);
    void OnWorkspaceCommand(UINT id);
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    CMDIFrameWnd* m_pFrame = nullptr;
    std::vector<CWorkspace*> m_arrWorkspaces;
    CWorkspace* m_pActiveWorkspace = nullptr;
    CWorkspace* m_pControlWorkspace = nullptr;
    BOOL m_bGrouping = TRUE;
    BOOL m_bStacked = FALSE;
    int m_nLock = 0;
    BOOL m_bUpdatePending = FALSE;
    BOOL m_bBusy = FALSE;
    BOOL m_bInLayout = FALSE;
    BOOL m_bDeferredPosted = FALSE;
    CUTKRef<CUTKTabPaintManager> m_pPaintManager;
    CUTKMarkupContext* m_pMarkupContext = nullptr;
    BOOL m_bShowNewTab = FALSE;
    UINT m_nNewTabCommand = 0;
    int m_nSplitterGap = kDefaultSplitterGap;
    BOOL m_bAllowReorder = TRUE;
    int m_nTabCloseMode = 0;
    // The children's own styles, given back when the client lets go.
    std::map<HWND, std::pair<LONG_PTR, LONG_PTR>> m_childStyles;

    // Drag state.
    HDC m_hDragDC = nullptr;
    BOOL m_bDesktopLocked = FALSE;
    CRect m_rcDragFrame;
    CRect m_rcLastDragFrame;
    int m_nLastDragThickness = 0;
    CWorkspace* m_pDropTarget = nullptr;
    // The group whose drag loop runs: it is not dropped while the loop is on its stack.
    CWorkspace* m_pDragWorkspace = nullptr;
    int m_nDropKind = CUTKTabClientWndLayout::dropNone;
    HCURSOR m_hDragCursor = nullptr;
    HCURSOR m_hNoDropCursor = nullptr;

    static ContextMenuHandler s_pfnContextMenu;
};

class CUTKTabClientWnd::CWorkspace : public CUTKTabManager {
public:
    CWorkspace();
    ~CWorkspace() override;

    void SetTabClient(CUTKTabClientWnd* client) { m_pTabClient = client; }
    CUTKTabClientWnd* GetTabClient() const { return m_pTabClient; }
    // The tabs that stand for children (the new-tab item not counted).
    int GetTabCount() const;
    CUTKTabManagerItem* GetNewTabItem() const { return m_pNewTabItem; }
    // Where a moved-in tab goes: before the new-tab item, else at the end.
    int GetInsertIndex() const;
    // The group's extent along the arrangement, kept across splits.
    double m_dSize = 100.0;

    void Reposition() override;
    int GetItemImage(const CUTKTabManagerItem* item) const override;
    COLORREF GetItemColor(const CUTKTabManagerItem* item) const override;
    CString GetItemTooltip(const CUTKTabManagerItem* item) const override;
    void SetSelectedItem(CUTKTabManagerItem* item) override;
    CUTKTabPaintManager* GetPaintManager() const override;
    void RedrawControl(const RECT* rect, BOOL leaving) override;
    BOOL IsAllowReorder() const override;
    void SetAllowReorder(BOOL allow) override;
    BOOL IsDrawStaticFrame() const override;
    BOOL DrawIcon(CDC* dc, CPoint point, CUTKTabManagerItem* item, BOOL draw,
                  CSize& size) const override;
    CUTKMarkupContext* GetMarkupContext() const override;
    void OnItemClick(CUTKTabManagerItem* item) override;
    BOOL OnBeforeItemClick(CUTKTabManagerItem* item) override;
    void ReOrder(HWND window, CPoint point, CUTKTabManagerItem* item) override;
    void OnItemsSwapped(CUTKTabManagerItem* item, CUTKTabManagerItem* other) override;
    void OnNavigateButtonClick(CUTKTabManagerNavigateButton* button) override;
    BOOL IsMouseLocked() const override;

    // The window the strip is drawn in and takes the mouse in.
    virtual HWND GetHostWindow() const;
    virtual void OnRecalcLayout();
    // Adds the new-tab item at the end when the client wants one and the group has none.
    virtual void UpdateNewTabItem();
    // Removes the new-tab item (the client stopped showing it).
    void RemoveNewTabItem();

protected:
    CUTKTabClientWnd* m_pTabClient = nullptr;
    CUTKTabManagerItem* m_pNewTabItem = nullptr;
};
