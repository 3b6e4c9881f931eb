// CUTKControlGallery: a grid of items (pictures, colours, styles) inside a command bar or a
// popup, with optional group labels, border and a vertical scroll bar. The items come from the
// items collection its action carries. Inline it lays the items out in rows, scrolls them
// (animated with the small buttons), hot-tracks with a delayed live preview, executes a pressed
// item and moves over the grid with the keys; reduced (by a ribbon group or icon-only style)
// it is just a popup button.
#pragma once

#include "toolkit/controls/CUTKControlGalleryLayout.h"
#include "toolkit/controls/CUTKControlPopup.h"
#include "toolkit/controls/CUTKScrollBase.h"

#include <vector>

class CUTKControlGalleryItem;
class CUTKControlGalleryItems;
class CUTKControlGalleryPaintManager;

// Gallery notifications to the bar's owner site.
enum : int {
    utkGalleryPreviewStart = 4112,
    utkGalleryPreviewEnd = 4113,
    utkGalleryPreviewCommit = 4114,
    utkGalleryPreviewChange = 4115,
    utkGalleryPreviewDrag = 4116,
    utkGallerySelChange = 4117,
};

class CUTKControlGallery : public CUTKControlPopup, public CUTKScrollBase {
    DECLARE_SERIAL(CUTKControlGallery)

public:
    static constexpr UINT kPreviewDelay = 200;
    static constexpr UINT kAnimationPeriod = 40;
    static constexpr int kDragDistance = 4;

    CUTKControlGallery();
    ~CUTKControlGallery() override;

    // Control slots.
    BOOL IsFocused() const override;
    void SetRect(CRect rcControl) override;
    void OnExecute() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD layoutFlags) override;
    void DoPropExchange(CUTKPropExchange* px) override;
    void SetAction(CUTKControlAction* action) override;
    void Copy(CUTKControl* source, BOOL recursive = FALSE) override;
    void OnClick(BOOL keyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT key, LPARAM data) override;
    BOOL OnHookMouseWheel(UINT keyFlags, short delta, CPoint pt) override;
    BOOL SetPopuped(BOOL popuped) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL SetSelected(int selected) override;
    BOOL IsCustomizeResizeAllow() const override;
    int GetCustomizeMinWidth() const override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CUTKControl* Clone(BOOL recursive = FALSE) override;
    void AdjustExcludeRect(CRect& rc, BOOL vertical) override;

    // Own slots.
    virtual BOOL IsItemChecked(CUTKControlGalleryItem* item) const;
    virtual void GetItemsMargins(CRect* margins) const;
    virtual void OnSelectedItemChanged();
    virtual void DrawBackground(CDC* pDC, CRect rc);
    virtual void UpdateScrollBar();

    // Scroll base slots.
    BOOL IsScrollBarEnabled() const override;
    CWnd* GetParentWindow() const override;
    void DoAnimate() override;
    void GetScrollBarRect(CRect* rc) override;
    void GetScrollInfo(SCROLLINFO* si) override;
    void DoScroll(int cmd, int pos) override;
    void RedrawScrollBar() override;
    void CalcScrollBarInfo(LPRECT rc, UTK_SCROLLBAR_POSINFO* sbInfo, SCROLLINFO* si) override;
    CUTKScrollBarPaintManager* GetScrollBarPaintManager() const override;

    // Accessibility: the items are the children (child i + 1 is item i).
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                        VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // The items collection the action carries; null without one.
    CUTKControlGalleryItems* GetItems() const;
    BOOL IsReduced() const;
    int GetItemCount() const;
    CUTKControlGalleryItem* GetItem(int index) const;
    CString GetItemCaption(int index) const;
    int GetSelectedItem() const { return m_selectedItem; }
    BOOL IsSelectionHidden() const { return m_hideSelection; }
    BOOL IsKeyboardSelection() const { return m_keyboardSelection; }
    BOOL IsPreviewStarted() const { return m_previewStarted; }
    BOOL IsItemPressed() const { return m_pressedItem; }
    int FindItem(int start, LPCWSTR text, BOOL exact) const;
    void SetSelectedItem(int index);
    void HideSelection();
    void EnsureVisible(int index);
    void ScrollTo(int offset);
    void ScrollToAnimated(int offset);
    // -1 for -1 or an index past the items.
    int ScrollToItem(int index);
    CRect GetItemsRect() const;
    // The item under a point of the bar (-1 none), and its visible rectangle.
    int HitTestItem(CPoint point, CRect* rc = nullptr) const;
    // The item's rectangle in bar coordinates with the scroll offset applied (empty for none).
    CRect GetItemDrawRect(int index) const;
    BOOL HasSeparator() const;
    void RecalcItems();

    int GetCheckedItem() const { return m_checkedItem; }
    void SetCheckedItem(int id);
    int GetScrollOffset() const { return m_scrollOffset; }
    int GetScrollTarget() const { return m_scrollTarget; }
    double GetScrollStep() const { return m_scrollStep; }
    int GetContentHeight() const;
    int GetMaxOffset() const;
    const std::vector<UTK_GALLERY_ITEM_POSITION>& GetPositions() const { return m_positions; }

    BOOL GetShowLabels() const { return m_showLabels; }
    void SetShowLabels(BOOL show);
    BOOL GetShowScrollBar() const { return m_showScrollBar; }
    void SetShowScrollBar(BOOL show);
    BOOL GetShowBorders() const { return m_showBorders; }
    void SetShowBorders(BOOL show);
    CRect GetGalleryMargin() const { return m_galleryMargin; }
    void SetGalleryMargin(CRect margin);
    BOOL IsResizable() const { return m_resizable; }
    void SetResizable(BOOL resizable) { m_resizable = resizable; }
    int GetCustomizeMinHeight() const;

private:
    // Lays out again when the items changed since the last layout.
    void EnsureLayout() const;
    void CollectMetrics(std::vector<UTK_GALLERY_ITEM_METRICS>& metrics) const;
    void RedrawItems(int first, int second);
    void Redraw();
    // An item index from an accessibility child id; -1 for the control itself, -2 for ids
    // that name nothing.
    int ItemFromChild(const VARIANT& varChild) const;
    void StopAnimation();
    static void CALLBACK AnimationTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

    std::vector<UTK_GALLERY_ITEM_POSITION> m_positions;
    std::vector<UTK_GALLERY_ITEM_METRICS> m_metrics;
    int m_checkedItem = -1;
    int m_selectedItem = -1;
    BOOL m_hideSelection = FALSE;
    BOOL m_pressedItem = FALSE;
    CPoint m_pressPoint{0, 0};
    BOOL m_keyboardSelection = FALSE;
    BOOL m_previewStarted = FALSE;
    int m_scrollOffset = 0;
    int m_scrollTarget = 0;
    double m_scrollStep = 0;
    int m_contentHeight = 0;
    BOOL m_showLabels = TRUE;
    BOOL m_showScrollBar = TRUE;
    BOOL m_showBorders = FALSE;
    CRect m_galleryMargin{0, 0, 0, 0};
    BOOL m_resizable = FALSE;
    HWND m_animationWindow = nullptr;
    // What the last layout saw: the collection, its change count and the items rectangle.
    mutable const CUTKControlGalleryItems* m_laidOutItems = nullptr;
    mutable DWORD m_laidOutChanges = 0;
    mutable BOOL m_layoutValid = FALSE;
};
