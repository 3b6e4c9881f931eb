// CUTKRibbonGroup: a captioned box of controls in the groups area of a ribbon bar. Its controls
// live in the bar's control collection (just before its option button) and in its own ordered
// list; a layout pass measures them in columns (or rows, with grouping) and shrinks them step by
// step through the window-free core in GroupReduction.h when the tab's groups do not fit.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/ribbon/groups/GroupReduction.h"

#include <windows.h>

#include <memory>
#include <vector>

class CDC;
class CUTKCommandBar;
class CUTKControl;
class CUTKControls;
class CUTKPropExchange;
class CUTKRibbonGroupControlPopup;
class CUTKRibbonGroupOption;
class CUTKRibbonGroups;
class CUTKRibbonTab;
class IUTKRibbonGroupPainter;
class IUTKRibbonGroupsSite;

class CUTKRibbonGroup : public CCmdTarget, public IUTKControlGroup {
    DECLARE_SERIAL(CUTKRibbonGroup)

public:
    CUTKRibbonGroup();
    ~CUTKRibbonGroup() override;

    // The group a control belongs to, or null.
    static CUTKRibbonGroup* FromControl(const CUTKControl* control);

    // Own virtual operations, in slot order.
    virtual void SetRect(CRect rc);                                        // 1
    virtual void Copy(CUTKRibbonGroup* source);                            // 2
    virtual void Draw(CDC* pDC, CRect rcClip);                             // 3
    virtual void DoPropExchange(CUTKPropExchange* px);                     // 4
    virtual void ArrangeInRow(CDC* pDC);                                   // 5
    virtual void OnAdded();                                                // 6
    virtual void OnRemoved();                                              // 7
    virtual int GetCaptionWidth(CDC* pDC);                                 // 8
    virtual void BeginLayout(CDC* pDC);                                    // 9
    virtual void EndLayout();                                              // 10
    virtual int CalcWidth(CDC* pDC);                                       // 11
    virtual BOOL ReduceSize(int level, int excess);                        // 12
    virtual BOOL ExpandSize(int extra);                                    // 13
    virtual void Reposition(int width, int left, int top);                 // 14

    // What the controls and the themes ask of a control's group.
    BOOL IsControlsGrouping() const override { return m_controlsGrouping; }
    BOOL IsGroupVisible() const override { return IsVisible(); }

    // The customise selection (1, -2) redraws the ribbon bar.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CUTKRibbonTab* GetTab() const;
    // The group's visible flag; for a group shown in the ribbon bar itself, also its tab must
    // be the selected one.
    BOOL IsVisible() const;
    BOOL IsHighlighted() const;
    BOOL IsOptionButtonVisible() const;
    CRect GetCaptionRect() const;

    // Controls of the group.
    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CUTKControl* GetAt(int index) const;
    // Position inside the group, -1 for a control of another group.
    int IndexOf(const CUTKControl* control) const;
    // A control of the same class as `control`, copied from it, at `index` (out of range: the
    // end); the group holds its reference.
    CUTKControl* InsertClone(CUTKControl* control, int index = -1, BOOL recursive = FALSE);
    // A new control of a type made by the controls' factory and bound to the id; the group
    // holds its reference.
    CUTKControl* Add(int type, int id, LPCWSTR parameter = nullptr, int before = -1,
                     BOOL temporary = FALSE);
    // Takes over the caller's reference to a control that is in no bar yet.
    CUTKControl* AddControl(CUTKControl* control, int before = -1);
    void Remove(CUTKControl* control);
    void RemoveAt(int index);
    void RemoveAll();

    // Settings.
    CString GetCaption() const { return m_caption; }
    void SetCaption(LPCWSTR caption);
    int GetID() const { return m_id; }
    void SetID(int id);
    int GetIconId() const { return m_iconId; }
    void SetIconId(int iconId) { m_iconId = iconId; }
    BOOL IsShowOptionButton() const { return m_showOptionButton; }
    void ShowOptionButton(BOOL show);
    BOOL IsGroupVisibleFlag() const { return m_visible; }
    void SetVisible(BOOL visible);
    void SetControlsGrouping(BOOL grouping);
    BOOL IsControlsCentering() const { return m_controlsCentering; }
    void SetControlsCentering(BOOL centering);
    int GetReductionLevels() const { return m_reductionLevels; }
    void SetReductionLevels(int levels) { m_reductionLevels = levels; }
    int GetGroupingRows() const { return m_groupingRows; }
    BOOL IsAlignLabels() const { return m_alignLabels; }
    void SetAlignLabels(BOOL align) { m_alignLabels = align; }
    BOOL IsCollapsed() const { return m_collapsed; }

    // Place in its collection and bars.
    CRect GetRect() const { return m_rect; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    CUTKRibbonGroups* GetGroups() const { return m_groups; }
    void SetGroups(CUTKRibbonGroups* groups) { m_groups = groups; }
    CUTKCommandBar* GetOwnerBar() const { return m_ownerBar; }
    void SetOwnerBar(CUTKCommandBar* bar) { m_ownerBar = bar; }
    IUTKRibbonGroupsSite* GetRibbonBar() const { return m_ribbonBar; }
    void SetRibbonBar(IUTKRibbonGroupsSite* bar) { m_ribbonBar = bar; }
    CUTKRibbonGroupOption* GetOptionButton() const { return m_optionButton.Get(); }
    CUTKRibbonGroupControlPopup* GetPopupButton() const { return m_popupButton.Get(); }
    // The layout record of the pass in progress (null outside CalcLayout).
    GroupLayout* GetLayout() const { return m_layout.get(); }

protected:
    // Marks a control as this group's (or as no group's with null).
    static void MarkControl(CUTKControl* control, CUTKRibbonGroup* group);
    // The bar index where the group's controls end (its option button's), -1 without a bar.
    int GetOptionIndex() const;
    // The bar's collection that holds the group's controls, or null.
    CUTKControls* GetBarControls() const;
    // Takes a control the bar's collection already holds into the group at `index`.
    void AdoptControl(CUTKControl* control, int index);
    // The hide flag a control of this group gets while the group is not shown.
    void FlagHiddenGroup(CUTKControl* control) const;
    // The painter of the ribbon that shows the group (its popup's bar without a ribbon), or
    // null.
    IUTKRibbonGroupPainter* GetGroupPainter() const;
    // Heights from the ribbon and its paint manager; the caption height alone.
    GroupMetrics GetMetrics() const;
    int GetCaptionHeight() const;
    // The layout's measure callbacks, bound to the device context of the current call.
    void BindMeasure(CDC* pDC);
    void RequestRelayout();
    void RedrawRibbon();
    // A group leaving the ribbon is no longer its hot group.
    void ForgetHotGroup();
    // Its controls show again: the ribbon refreshes their command states at the next layout.
    void OnExpandedFromCollapse();

    CString m_caption;
    std::vector<CUTKRef<CUTKControl>> m_controls;
    int m_index = -1;
    CUTKRibbonGroups* m_groups = nullptr;        // not owned
    CRect m_rect;
    CUTKCommandBar* m_ownerBar = nullptr;        // not owned
    IUTKRibbonGroupsSite* m_ribbonBar = nullptr;  // not owned
    int m_id = -1;
    int m_iconId = -1;
    CUTKRef<CUTKRibbonGroupOption> m_optionButton;
    CUTKRef<CUTKRibbonGroupControlPopup> m_popupButton;
    BOOL m_collapsed = FALSE;
    BOOL m_showOptionButton = FALSE;
    BOOL m_visible = TRUE;
    BOOL m_controlsGrouping = FALSE;
    BOOL m_controlsCentering = FALSE;
    int m_reductionLevels = 4;
    int m_groupingRows = 2;
    BOOL m_alignLabels = TRUE;
    std::unique_ptr<GroupLayout> m_layout;
};
