// CUTKRibbonTheme: the status bar from the Office 2007 images: a light part and a dark part
// split after the divider pane, pane separators on the light side, the gripper, and panes of
// switches cut from one strip whose columns give the first, middle, last and single switch.
#include "toolkit/themes/CUTKRibbonTheme.h"

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKOffice2007Image.h"

#include <algorithm>

namespace {

// Turns pane positions and switch flags into image rectangles for the Office 2007 images. The
// index from GetStatusDividerIndex steers the layout: FillStatusBar derives the boundary of its
// two bands from it, and the pane border and separator compare their own pane index with it. A
// pane of switches goes through DrawStatusBarSwitchPane in two modes, without a DC to record
// widths in the pane and with one to draw from those widths. A missing divider, gripper or switch
// strip is skipped and the rest is still drawn.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kSwitchWidth = 18;
constexpr int kEndSwitchWidth = 19;
// One state for each value GetSwitchState can return, 0 to 5; a new state has to change both.
constexpr int kSwitchStates = 6;
constexpr int kSwitchColumns = 4;

// A single switch is first and last at once and still counts one end width, so one switch takes 19
// pixels and three take 19 + 18 + 19 = 56.
int SwitchWidth(int index, int count) noexcept
{
    return index == 0 || index == count - 1 ? kEndSwitchWidth : kSwitchWidth;
}

BOOL IsRightToLeft(CDC* pDC)
{
    return (::GetLayout(pDC->GetSafeHdc()) & LAYOUT_RTL) != 0;
}

}  // namespace

int CUTKRibbonTheme::GetStatusSplitPosition(IPaintedStatusBar* pBar)
{
    if (pBar == nullptr) {
        return 0;
    }
    const int count = pBar->GetStatusPaneCount();
    // The search starts just after the divider pane, clamped to the valid indexes. A divider of -1
    // starts at pane 0, and a divider on the last pane starts at that pane itself. With no panes
    // the start is 0 and the loop does not run.
    const int start = std::max(0, std::min(count - 1, pBar->GetStatusDividerIndex() + 1));
    for (int index = start; index < count; ++index) {
        CRect pane;
        if (pBar->GetStatusPaneRect(index, &pane)) {
            return pane.left - 3;
        }
    }
    // No pane gave a rectangle, so the split falls near the right edge, a scroll bar's width and
    // two borders in from it.
    const CRect client = pBar->GetStatusClientRect();
    return client.left + client.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER) -
           ::GetSystemMetrics(SM_CXVSCROLL);
}

void CUTKRibbonTheme::FillStatusBar(CDC* pDC, IPaintedStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect client = pBar->GetStatusClientRect();
    if (client.IsRectEmpty()) {
        return;
    }
    // These 3 pixels come on top of the 3 already taken off in GetStatusSplitPosition: a pane
    // starting at 300 gives 297 there and ends the light part at 294.
    const int split = GetStatusSplitPosition(pBar) - 3;
    const CRect none(0, 0, 0, 0);
    DrawImageState(pDC, L"STATUSBARLIGHT", CRect(client.left, client.top, split, client.bottom),
                   0, 1, none);
    // Without a divider image the dark part starts right at the split, so the two parts meet with
    // no gap.
    int darkLeft = split;
    if (CUTKOffice2007Image* divider = GetImage(L"STATUSBARDEVIDER")) {
        const CRect src = divider->GetSource(0, 1);
        darkLeft = split + src.Width();
        const CRect dest(split, client.top, darkLeft, client.bottom);
        if (!src.IsRectEmpty() && !dest.IsRectEmpty()) {
            divider->DrawImageFlags(pDC, dest, src, none, static_cast<COLORREF>(-1), 0);
        }
    }
    DrawImageState(pDC, L"STATUSBARDARK", CRect(darkLeft, client.top, client.right, client.bottom),
                   0, 1, none);
}

void CUTKRibbonTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* pPane,
                                              BOOL /*bGripperPane*/)
{
    if (pDC == nullptr || pPane == nullptr) {
        return;
    }
    IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    // Panes before the divider pane pass, so with a divider of 2 only panes 0 and 1 get a line, in
    // the last two pixel columns inside their right edge. A divider of -1 gives none.
    if (bar == nullptr || pPane->GetPaneIndex() >= bar->GetStatusDividerIndex()) {
        return;
    }
    DrawImageState(pDC, L"STATUSBARSEPARATOR", CRect(rc.right - 2, rc.top - 2, rc.right, rc.bottom),
                   0, 1, CRect(0, 2, 0, 2));
}

void CUTKRibbonTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, IPaintedStatusPane* pPane)
{
    if (pDC == nullptr || pPane == nullptr) {
        return;
    }
    IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    // Unlike the border above, the divider pane itself passes here, and the line lies in the two
    // columns left of the pane's rectangle, outside it.
    if (bar == nullptr || pPane->GetPaneIndex() > bar->GetStatusDividerIndex()) {
        return;
    }
    DrawImageState(pDC, L"STATUSBARSEPARATOR", CRect(rc.left - 2, rc.top - 2, rc.left, rc.bottom),
                   0, 1, CRect(0, 2, 0, 2));
}

void CUTKRibbonTheme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CUTKOffice2007Image* image = GetImage(L"STATUSBARGRIPPER");
    if (pDC == nullptr || image == nullptr) {
        return;
    }
    const CRect src = image->GetSource(0, 1);
    // The image keeps its own size, flush right and 4 pixels above the bottom: a 12 by 12 source
    // in a client area ending at (500, 22) lands at 488 to 500 across and 6 to 18 down.
    const CRect dest(rcClient.right - src.Width(), rcClient.bottom - 4 - src.Height(),
                     rcClient.right, rcClient.bottom - 4);
    if (!src.IsRectEmpty()) {
        image->DrawImageFlags(pDC, dest, src, CRect(0, 0, 0, 0), kMagenta, 0);
    }
}

int CUTKRibbonTheme::GetSwitchColumn(int index, int count, BOOL rightToLeft) noexcept
{
    int column = 1;
    if (count == 1) {
        column = 3;
    } else if (index == 0) {
        column = 0;
    } else if (index == count - 1) {
        column = 2;
    }
    // Right to left the columns are counted from the other end: first 0 becomes 3, middle 1
    // becomes 2, last 2 becomes 1 and single 3 becomes 0.
    return rightToLeft ? kSwitchColumns - 1 - column : column;
}

// The order of the tests is the priority: disabled hides everything else, pressed hides hot and
// checked, and only hot and normal have a checked variant.
int CUTKRibbonTheme::GetSwitchState(const PaintedSwitch& item, BOOL paneEnabled) noexcept
{
    if (!item.enabled || !paneEnabled) {
        return 5;
    }
    if (item.pressed) {
        return 2;
    }
    if (item.hot) {
        return item.checked ? 4 : 3;
    }
    return item.checked ? 1 : 0;
}

int CUTKRibbonTheme::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, IPaintedStatusPane* pPane)
{
    if (pPane == nullptr) {
        return 0;
    }
    const int count = pPane->GetSwitchCount();
    // A null DC means measure only: each width is stored in the pane for the later drawing, and rc
    // is not used.
    if (pDC == nullptr) {
        int total = 0;
        for (int i = 0; i < count; ++i) {
            const int width = SwitchWidth(i, count);
            pPane->SetSwitchWidth(i, width);
            total += width;
        }
        return total;
    }
    CUTKOffice2007Image* strip = GetImage(L"STATUSBARSWITCHES");
    if (strip != nullptr) {
        // The end caps read by direction: mirrored into right-to-left contexts.
        strip->PreserveOrientation();
    }
    const IPaintedStatusBar* bar = pPane->GetPaneStatusBar();
    CUTKImageManager* images = bar != nullptr ? bar->GetPaneImageManager() : nullptr;
    if (images == nullptr) {
        images = ::GetImageManager();
    }
    const BOOL paneEnabled = pPane->IsPaneEnabled();
    const BOOL rightToLeft = IsRightToLeft(pDC);
    int x = rc.left;
    for (int i = 0; i < count; ++i) {
        const PaintedSwitch item = pPane->GetSwitch(i);
        // A width of 0 marks a switch not measured yet; it gets the width that measuring would
        // have recorded.
        const int width = item.width > 0 ? item.width : SwitchWidth(i, count);
        const CRect rcSwitch(x, rc.top, x + width, rc.bottom);
        // Moves on before anything can skip this switch, so one without an icon still takes its
        // place and the returned width stays right.
        x += width;
        const int state = GetSwitchState(item, paneEnabled);
        if (strip != nullptr) {
            CRect src = strip->GetSource(state, kSwitchStates);
            // The state's image is cut into four equal columns: 76 pixels wide gives 19 each, and
            // column 2 then spans 38 to 57 from its left edge. A source narrower than four pixels
            // gives 0 and is not drawn.
            const int columnWidth = src.Width() / kSwitchColumns;
            src.left += GetSwitchColumn(i, count, rightToLeft) * columnWidth;
            src.right = src.left + columnWidth;
            if (columnWidth > 0) {
                strip->DrawImageFlags(pDC, rcSwitch, src, CRect(2, 2, 2, 2), kMagenta, 0);
            }
        }
        CUTKImageManagerIcon* icon = images != nullptr ? images->GetImage(item.id, 16) : nullptr;
        if (icon == nullptr) {
            continue;
        }
        const CSize size = icon->GetExtent();
        const CPoint pt((rcSwitch.left + rcSwitch.right - size.cx) / 2,
                        (rcSwitch.top + rcSwitch.bottom - size.cy) / 2);
        // Checked falls back to hot and then to normal inside the icon.
        const int iconState = state == 5 ? 1 : (item.hot ? 3 : 0);
        icon->DrawImage(pDC, pt, icon->GetIconForState(iconState), size);
    }
    return x - rc.left;
}
