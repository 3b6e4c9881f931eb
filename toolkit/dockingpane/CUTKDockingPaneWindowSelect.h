// The window chooser that Ctrl+Tab and Alt+F7 open: a centred, topmost popup listing the
// manager's panes and the frame's MDI children (or the main window) in columns, with a
// description box below. Holding Ctrl and pressing Tab moves through it, releasing Ctrl
// activates the chosen entry. The keyboard hook creates it for one key press, runs it modally
// and deletes it.
#pragma once

#include "platform/framework/CArray.h"
#include "platform/framework/frame/CMiniFrameWnd.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/dockingpane/WindowSelectLayout.h"

class CUTKDockingPane;
class CUTKDockingPaneManager;

class CUTKDockingPaneWindowSelect : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CUTKDockingPaneWindowSelect)

public:
    class CItem {
    public:
        CRect rcItem;
        // Kind 0: held while listed (the pane may be closed or its layout replaced meanwhile).
        CUTKRef<CUTKDockingPane> pPane;
        HWND hWnd = nullptr;               // kinds 1 and 2
        int nIndex = 0;
        int nColumn = 0;
        int nRow = 0;
        int type = WindowSelectLayout::kindPane;
        BOOL bWasOpen = FALSE;  // the pane was open when the list was made
    };
    struct CColumn {
        int nFirst = 0;
        int nLast = 0;
    };

    // How the modal run ended.
    enum Result { resultAccept = 1, resultCancel = 2 };

    CUTKDockingPaneWindowSelect();
    ~CUTKDockingPaneWindowSelect() override;

    // Overridables
    virtual CString GetItemCaption(CItem* item) const;
    virtual CString GetItemDescription(CItem* item) const;
    virtual CString GetItemPath(CItem* item) const;
    // Lists the entries and sizes and shows the popup; FALSE when there is nothing to show.
    virtual BOOL BuildItems();

    // The modal run: 0 when the window cannot be made or has nothing to show, 1 otherwise.
    BOOL ShowWindowSelect();
    void SetSelectedItem(CItem* item);
    // Out of range selects nothing.
    void SelectItem(int index);
    CItem* HitTestItem(CPoint point) const;
    int GetItemHeight() const;
    CItem* GetSelectedItem() const { return m_pSelected; }
    INT_PTR GetItemCount() const { return m_arrItems.GetSize(); }
    CItem* GetItem(INT_PTR index) const { return m_arrItems[index]; }
    INT_PTR GetColumnCount() const { return m_arrColumns.GetSize(); }
    // The result of the last run, 0 while none ended.
    int GetModalResult() const { return m_nModalResult; }

    CUTKDockingPaneManager* m_pManager = nullptr;
    BOOL m_bStartAmongPanes = FALSE;

protected:
    void PostNcDestroy() override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void ClearItems();
    void EndLoop(int result);
    void Draw(CDC* dc, const CRect& client);
    // The layout's form of the current entries (for the key moves).
    const WindowSelectLayout::Layout& Layout() const { return m_layout; }

    CArray<CItem*, CItem*> m_arrItems;
    CArray<CColumn, CColumn&> m_arrColumns;
    WindowSelectLayout::Layout m_layout;
    CItem* m_pSelected = nullptr;
    int m_nPaneCount = 0;
    int m_nFirstWindow = 0;
    CString m_strPanes;
    CString m_strWindows;
    CFont m_fntNormal;
    CFont m_fntBold;
    HCURSOR m_hHand = nullptr;
    HCURSOR m_hArrow = nullptr;
    BOOL m_bRunning = FALSE;
    HWND m_hWndSite = nullptr;
};
