// CUTKRibbonGroup's layout pass over the window-free core (GroupReduction.h): the entries are
// made from the group's shown controls at BeginLayout, measured, reduced and placed by the
// core, and written back to the controls at EndLayout; SetRect places the two buttons; Draw
// paints the group and its controls.
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControlEdit.h"
#include "toolkit/controls/CUTKControlGallery.h"
#include "toolkit/controls/CUTKControlGalleryItems.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupOption.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <algorithm>

namespace {

// Without a ribbon paint manager (a group on a plain bar): the group caption and control row
// heights of the default menu font.
constexpr int kDefaultCaptionHeight = 17;
// Acts as a floor in GetMetrics: a painter with an edit height of 18 still gives rows of 22, one
// with 26 gives 26.
constexpr int kMinRowHeight = 22;

// Same helper as in CUTKRibbonGroup.cpp. The unnamed namespaces keep the two from clashing at link
// time, so a change to one has to be repeated in the other.
void SetHideBits(CUTKControl* control, DWORD bits, bool on)
{
    const DWORD flags = control->GetHideFlags();
    control->SetHideFlags(on ? (flags | bits) : (flags & ~bits));
}

// A gallery's share of the entry: inline or not, its items and the widths growth needs.
void DescribeGallery(CUTKControl* control, GroupEntry& entry)
{
    auto* gallery = dynamic_cast<CUTKControlGallery*>(control);
    if (gallery == nullptr) {
        return;
    }
    entry.galleryInline = control->GetStyle() != utkButtonIcon;
    entry.galleryItems = gallery->GetItemCount();
    const CUTKControlGalleryItems* items = gallery->GetItems();
    entry.galleryItemWidth = items != nullptr ? items->GetItemSize().cx : 0;
    CRect margins;
    gallery->GetItemsMargins(&margins);
    // The width that shows all items in one line: 10 items of 40 with margins of 3 on both sides
    // give 406. Without an items object the item width is 0 and the margins alone remain.
    entry.galleryFullWidth =
        entry.galleryItems * entry.galleryItemWidth + margins.left + margins.right;
    entry.galleryCanGrow = gallery->IsResizable() != FALSE;
}

// Controls other than edits and combo boxes report 0. EndLayout writes aligned widths back to the
// same two types, so another labelled type would have to be added in both places.
int LabelWidthOf(CUTKControl* control)
{
    if (auto* edit = dynamic_cast<CUTKControlEdit*>(control)) {
        return edit->GetLabelWidth();
    }
    if (auto* combo = dynamic_cast<CUTKControlComboBox*>(control)) {
        return combo->GetLabelWidth();
    }
    return 0;
}

}  // namespace

IUTKRibbonGroupPainter* CUTKRibbonGroup::GetGroupPainter() const
{
    if (m_ribbonBar != nullptr) {
        return RibbonPopupPainter::GroupPainter(m_ribbonBar->GetPaintManager());
    }
    return m_ownerBar != nullptr ? RibbonPopupPainter::GroupPainter(m_ownerBar->GetPaintManager())
                                 : nullptr;
}

int CUTKRibbonGroup::GetCaptionHeight() const
{
    const IUTKRibbonGroupPainter* painter = GetGroupPainter();
    return painter != nullptr ? painter->GetGroupCaptionHeight() : kDefaultCaptionHeight;
}

GroupMetrics CUTKRibbonGroup::GetMetrics() const
{
    GroupMetrics m;
    const IUTKRibbonGroupPainter* painter = GetGroupPainter();
    m.captionHeight = GetCaptionHeight();
    m.rowHeight = std::max(kMinRowHeight, painter != nullptr ? painter->GetEditHeight() : 0);
    // A ribbon supplies its own heights. On a bar without ribbon or painter the rule below gives 3
    // * 22 + 17 + 10 = 93.
    if (m_ribbonBar != nullptr) {
        m.fullHeight = m_ribbonBar->GetGroupsFullHeight();
        m.buttonHeight = m_ribbonBar->GetButtonSize().cy;
    } else {
        // The ribbon's rule without its overrides: three control rows, the caption and 10.
        m.fullHeight = 3 * m.rowHeight + m.captionHeight + 10;
        m.buttonHeight = m_ownerBar != nullptr ? m_ownerBar->GetButtonSize().cy : m.rowHeight;
    }
    return m;
}

void CUTKRibbonGroup::BindMeasure(CDC* pDC)
{
    if (!m_layout) {
        return;
    }
    // The callbacks keep the device context as a plain pointer, so they are good no longer than
    // the context itself. CalcWidth binds its own again; ReduceSize and ExpandSize take none and
    // work with whichever was bound last.
    m_layout->measure = [pDC](const GroupEntry& entry, int) {
        auto* control = static_cast<CUTKControl*>(entry.control);
        // The size depends on the style, so the entry's style is put on the control first.
        // Measuring therefore changes the control, and EndLayout has to set the final style again.
        control->SetReducedStyle(entry.ribbonStyle);
        const CSize size = control->GetSize(pDC);
        return SIZE{size.cx, size.cy};
    };
    CUTKRibbonGroupControlPopup* popup = m_popupButton;
    m_layout->popupWidth = [pDC, popup] { return static_cast<int>(popup->GetSize(pDC).cx); };
}

// Collapsed, the popup button fills the whole rectangle; otherwise it is hidden and the option
// button goes into the caption's right end. On the option button utkHideGeneric follows the
// setting and utkHideWrap the collapse, so the two reasons stay apart.
void CUTKRibbonGroup::SetRect(CRect rc)
{
    m_rect = rc;
    if (m_collapsed) {
        SetHideBits(m_popupButton, utkHideWrap, false);
        m_popupButton->SetRect(rc);
        m_popupButton->SetWrap(TRUE);
    } else {
        SetHideBits(m_popupButton, utkHideWrap, true);
    }
    if (!m_showOptionButton) {
        SetHideBits(m_optionButton, utkHideGeneric, true);
    } else if (m_collapsed) {
        SetHideBits(m_optionButton, utkHideGeneric, false);
        SetHideBits(m_optionButton, utkHideWrap, true);
    } else {
        SetHideBits(m_optionButton, utkHideGeneric | utkHideWrap, false);
        m_optionButton->SetWrap(TRUE);
        const int capH = GetCaptionHeight();
        // With a caption height of 17 and the group's right bottom corner at (100, 90), the button
        // runs from (82, 73) to (97, 87): 15 wide, 14 high, inside the caption strip.
        m_optionButton->SetRect(
            CRect(rc.right - capH - 1, rc.bottom - capH, rc.right - 3, rc.bottom - 3));
    }
}

CRect CUTKRibbonGroup::GetCaptionRect() const
{
    return CRect(m_rect.left, m_rect.bottom - GetCaptionHeight(), m_rect.right, m_rect.bottom);
}

// The option button's share is one caption height: a text of 50 with a caption height of 17 needs
// 67 with the button and 50 without. A null device context or an empty caption makes the text part
// 0.
int CUTKRibbonGroup::GetCaptionWidth(CDC* pDC)
{
    int width = 0;
    if (pDC != nullptr && !m_caption.IsEmpty()) {
        IUTKRibbonGroupPainter* painter = GetGroupPainter();
        CUTKFontDC font(pDC, painter != nullptr ? painter->GetRibbonFont() : nullptr);
        width = pDC->GetTextExtent(UTKLayoutText::Line(m_caption)).cx;
    }
    return width + (m_showOptionButton ? GetCaptionHeight() : 0);
}

// Places the shown controls side by side at their own size, without a layout record, wrapping or
// reduction. With the group's left edge at 10 and widths of 30 and 20 they take 14 to 44 and 44 to
// 64.
void CUTKRibbonGroup::ArrangeInRow(CDC* pDC)
{
    int x = m_rect.left + 4;
    const int top = m_rect.top + GetCaptionHeight();
    for (CUTKControl* control : m_controls) {
        if (!control->IsVisible()) {
            continue;
        }
        const CSize size = control->GetSize(pDC);
        control->SetRect(CRect(x, top, x + size.cx, top + size.cy));
        x += size.cx;
    }
}

// Opens a pass with a fresh record, replacing one left by an unfinished pass. CalcWidth,
// ReduceSize, ExpandSize and Reposition work on that record until EndLayout writes it back and
// drops it; outside a pass they change nothing and return 0 or FALSE where they return a value.
void CUTKRibbonGroup::BeginLayout(CDC* pDC)
{
    m_layout = std::make_unique<GroupLayout>();
    GroupLayout& layout = *m_layout;
    layout.metrics = GetMetrics();
    layout.grouping = m_controlsGrouping != FALSE;
    layout.centering = m_controlsCentering != FALSE;
    layout.alignLabels = m_alignLabels != FALSE;
    layout.reductionLevels = m_reductionLevels;
    CUTKImageManager* images = m_ownerBar != nullptr ? m_ownerBar->GetImageManager() : nullptr;
    const int largeWidth = m_ownerBar != nullptr ? m_ownerBar->GetLargeIconSize(TRUE).cx : 32;
    for (CUTKControl* control : m_controls) {
        // The layout itself sets utkHideWrap, so that bit is ignored here: controls hidden by an
        // earlier collapse must be measured again, or the group could not expand. Controls hidden
        // for other reasons get no entry.
        if (!control->IsVisible(utkHideWrap)) {
            continue;
        }
        GroupEntry entry;
        entry.control = control;
        entry.type = control->GetType();
        // A custom style of -1 means none is set, and the control's own style counts.
        entry.ownStyle =
            control->GetCustomStyle() != -1 ? control->GetCustomStyle() : control->m_style;
        control->SetReducedStyle(0);
        // Without grouping, a control of style 0 gets its look here: icon above caption if the bar
        // has an image of the large width for its icon, otherwise icon beside caption. Galleries
        // and controls with a style of their own keep the reduced style 0 set above.
        if (!layout.grouping && entry.ownStyle == 0 && entry.type != utkControlGallery) {
            const int iconId = control->GetIconId();
            const bool large =
                images != nullptr && iconId > 0 && images->IsImageAvailable(iconId, largeWidth);
            entry.ribbonStyle = large ? utkButtonIconAndCaptionBelow : utkButtonIconAndCaption;
            control->SetReducedStyle(entry.ribbonStyle);
        }
        entry.beginGroup = control->GetBeginGroup() != FALSE;
        entry.forceBreak = (control->GetFlags() & utkFlagWrapRow) != 0;
        entry.canBreak = entry.beginGroup || entry.forceBreak;
        const CRect rc = control->GetRect();
        entry.rect = RECT{rc.left, rc.top, rc.right, rc.bottom};
        entry.labelWidth = LabelWidthOf(control);
        DescribeGallery(control, entry);
        layout.entries.push_back(entry);
    }
    layout.captionWidth = GetCaptionWidth(pDC);
    // The old state is saved before the reset, so EndLayout can tell that the group has come back
    // from being collapsed. Each pass starts expanded with two grouping rows, and a collapse has
    // to come from ReduceSize again.
    layout.wasCollapsed = m_collapsed != FALSE;
    m_collapsed = FALSE;
    m_groupingRows = 2;
    layout.groupingRows = m_groupingRows;
    // Must come before the entries are measured, since the record's callbacks are what reaches the
    // controls.
    BindMeasure(pDC);
    GroupMeasureEntries(layout);
}

int CUTKRibbonGroup::CalcWidth(CDC* pDC)
{
    if (!m_layout) {
        return 0;
    }
    BindMeasure(pDC);
    m_layout->collapsed = m_collapsed != FALSE;
    return GroupCalcWidth(*m_layout);
}

BOOL CUTKRibbonGroup::ReduceSize(int level, int excess)
{
    if (!m_layout) {
        return FALSE;
    }
    const bool changed = GroupReduceSize(*m_layout, level, excess);
    // The core changes just the record. SetRect and IsOptionButtonVisible read the members, so
    // both values are copied back at once.
    m_collapsed = m_layout->collapsed;
    m_groupingRows = m_layout->groupingRows;
    return changed;
}

BOOL CUTKRibbonGroup::ExpandSize(int extra)
{
    return m_layout && GroupExpandSize(*m_layout, extra);
}

void CUTKRibbonGroup::Reposition(int width, int left, int top)
{
    if (!m_layout) {
        return;
    }
    // The entries are placed in the record, while the controls themselves move in EndLayout.
    // SetRect reads m_collapsed, so reduction has to be finished before this call.
    const RECT rc = GroupReposition(*m_layout, width, left, top);
    SetRect(CRect(rc.left, rc.top, rc.right, rc.bottom));
}

void CUTKRibbonGroup::EndLayout()
{
    if (!m_layout) {
        return;
    }
    GroupLayout& layout = *m_layout;
    GroupAlignLabels(layout);
    // The first entry is marked as wrapping whatever the earlier steps left there; a group with no
    // shown controls has no first entry to mark.
    if (!layout.entries.empty()) {
        layout.entries.front().wrap = true;
    }
    for (GroupEntry& entry : layout.entries) {
        auto* control = static_cast<CUTKControl*>(entry.control);
        control->SetReducedStyle(entry.ribbonStyle);
        SetHideBits(control, utkHideWrap, entry.hidden);
        control->SetRowRect(CRect(entry.rowRect));
        // The aligned label first: placing an edit or combo box puts its window right of it.
        if (entry.alignedLabelWidth >= 0) {
            if (auto* edit = dynamic_cast<CUTKControlEdit*>(control)) {
                edit->SetLabelWidth(entry.alignedLabelWidth);
            } else if (auto* combo = dynamic_cast<CUTKControlComboBox*>(control)) {
                combo->SetLabelWidth(entry.alignedLabelWidth);
            }
        }
        // A hidden control keeps its former rectangle; the bit set above keeps it from showing
        // there.
        if (!entry.hidden) {
            control->SetRect(CRect(entry.rect));
        }
        control->SetWrap(entry.wrap);
    }
    if (layout.wasCollapsed && !m_collapsed) {
        OnExpandedFromCollapse();
    }
    // Ends the pass and drops the callbacks with their device context pointer. The local layout
    // reference points into this record, so nothing may use it afterwards.
    m_layout.reset();
}

void CUTKRibbonGroup::Draw(CDC* pDC, CRect rcClip)
{
    if (pDC == nullptr) {
        return;
    }
    // The group is painted first so that the controls lie on top of it. Without a painter just the
    // controls and buttons are drawn.
    if (IUTKRibbonGroupPainter* painter = GetGroupPainter()) {
        painter->DrawGroup(pDC, this);
    }
    CUTKPaintManager* theme = m_ownerBar != nullptr ? m_ownerBar->GetPaintManager() : nullptr;
    bool first = true;
    for (CUTKControl* control : m_controls) {
        if (!control->IsVisible()) {
            continue;
        }
        CRect meet;
        if (!meet.IntersectRect(control->GetRect(), rcClip)) {
            // A visible control outside the clip still counts as a predecessor, so the next one
            // gets its separator in a partial repaint as in a full one. Hidden controls do not
            // count, which keeps a separator from leading the group.
            first = false;
            continue;
        }
        if (!first && control->GetBeginGroup() && !m_controlsGrouping && theme != nullptr) {
            theme->DrawCommandBarSeparator(pDC, m_ownerBar, control, TRUE);
        }
        control->Draw(pDC);
        first = false;
    }
    if (m_popupButton->IsVisible()) {
        m_popupButton->Draw(pDC);
    }
    if (m_optionButton->IsVisible()) {
        m_optionButton->Draw(pDC);
    }
}

// The hot group is kept by whatever shows the group: the ribbon for its own bar, a scrollable bar
// otherwise. Without either the answer is FALSE.
BOOL CUTKRibbonGroup::IsHighlighted() const
{
    if (m_ownerBar != nullptr && m_ownerBar->IsRibbonBar() && m_ribbonBar != nullptr) {
        return m_ribbonBar->GetHotGroup() == this;
    }
    const CUTKRibbonScrollableBar* bar = CUTKRibbonScrollableBar::GetScrollableBar(m_ownerBar);
    return bar != nullptr && bar->GetHotGroup() == this;
}

// Asks both possible holders and clears a holder just when it names this group, so another group
// that is hot stays so.
void CUTKRibbonGroup::ForgetHotGroup()
{
    if (m_ribbonBar != nullptr && m_ribbonBar->GetHotGroup() == this) {
        m_ribbonBar->SetHotGroup(nullptr);
    }
    CUTKRibbonScrollableBar* bar = CUTKRibbonScrollableBar::GetScrollableBar(m_ownerBar);
    if (bar != nullptr && bar->GetHotGroup() == this) {
        bar->SetHotGroup(nullptr);
    }
}

void CUTKRibbonGroup::OnExpandedFromCollapse()
{
    if (m_ribbonBar != nullptr) {
        m_ribbonBar->SetCommandUINeeded(TRUE);
    }
}

// A group without a ribbon redraws its owner bar instead; with neither, nothing happens.
void CUTKRibbonGroup::RedrawRibbon()
{
    if (m_ribbonBar != nullptr) {
        m_ribbonBar->RedrawRibbon(TRUE);
    } else if (m_ownerBar != nullptr) {
        m_ownerBar->Redraw();
    }
}
