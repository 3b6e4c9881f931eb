// The ribbon's keyboard geometry without windows.
#include "toolkit/ribbon/site/RibbonNavigation.h"

#include <algorithm>
#include <cstdlib>

namespace RibbonNavigation {

namespace {

constexpr int kCheckBoxType = 9;
constexpr int kGalleryType = 10;
constexpr int kRadioButtonType = 11;
constexpr int kComboBoxType = 5;
constexpr int kEditType = 6;
constexpr int kIconAndCaptionBelow = 4;
constexpr DWORD kAlignCentre = 1;
constexpr DWORD kAlignVCentre = 4;

BOOL IsHorizontalKey(int key) { return key == kKeyLeft || key == kKeyRight; }

// Twice the centre across the move (vertical for left and right), kept whole.
int DoubleCentre(const CRect& rc, int key)
{
    // The sum is not halved because it is only compared with other sums: extents 0 to 21 and 0 to
    // 20 give 21 and 20, where halving would make both 10 and hide the difference.
    return IsHorizontalKey(key) ? rc.top + rc.bottom : rc.left + rc.right;
}

// The edge a move by the key compares: the near edge of a target.
int TargetEdge(const CRect& rc, int key)
{
    switch (key) {
    case kKeyRight:
        return rc.left;
    case kKeyLeft:
        return rc.right;
    case kKeyDown:
        return rc.top;
    default:
        return rc.bottom;
    }
}

// Whether a target edge lies on the far side of the current control.
BOOL IsBeyond(int edge, const CRect& current, int key)
{
    switch (key) {
    case kKeyRight:
        // Touching counts as beyond, so a neighbour whose left edge equals this right edge can be
        // reached. A target that overlaps the current control along the move does not count.
        return edge >= current.right;
    case kKeyLeft:
        return edge <= current.left;
    case kKeyDown:
        return edge >= current.bottom;
    default:
        return edge <= current.top;
    }
}

// Whether edge a is a better target than edge b: the nearest one beyond, which is the smallest
// for right and down and the largest for left and up (also when wrapping around).
BOOL IsBetterEdge(int a, int b, int key)
{
    // The comparison is strict, so equal edges are better in neither direction and FindNext can go
    // on to compare centres.
    return key == kKeyRight || key == kKeyDown ? a < b : a > b;
}

} // namespace

CRect NavRect(const NavControl& control, int key, BOOL current, int barRight)
{
    switch (control.kind) {
    // The option button moves by the caption area both as start and as target, so the control
    // above or below it is found across nearly the whole group width.
    case NavKind::GroupOption: {
        CRect rc = control.special;
        rc.DeflateRect(4, 0);
        return rc;
    }
    case NavKind::TabStrip:
        // Leaving the strip upwards starts from the selected tab, so the control above that tab is
        // found. For any other key, and as a target, the strip counts with its full rectangle.
        return current && key == kKeyUp ? control.special : control.rect;
    case NavKind::QuickAccessDropDown:
        // Stretched to the bar's right edge, the button overlaps controls that stand further
        // right, so up and down can reach it from them. Sideways moves keep the real rectangle,
        // since a stretched right edge would spoil the comparison for a move to the left.
        if (!current && !control.inGroup && !IsHorizontalKey(key)) {
            CRect rc = control.rect;
            rc.right = barRight;
            return rc;
        }
        return control.rect;
    default:
        return control.rect;
    }
}

BOOL ExtentsOverlap(int a1, int a2, int b1, int b2)
{
    // The far edge is pulled in by one: 0 to 20 and 19 to 40 share one pixel and do not overlap,
    // while 0 to 20 and 18 to 40 do. Rows that touch by a border pixel therefore stay separate
    // lines.
    const BOOL aStartsInB = a1 >= b1 && a1 < b2 - 1;
    const BOOL bStartsInA = b1 >= a1 && b1 < a2 - 1;
    return aStartsInB || bStartsInA;
}

// One pass keeps two winners: the best target beyond the current control, and the best on the line
// regardless of side, which serves for wrapping. An index out of range or a key other than the
// four arrows gives -1.
int FindNext(const std::vector<NavControl>& controls, int from, int key, int barRight)
{
    if (from < 0 || from >= static_cast<int>(controls.size())) {
        return -1;
    }
    if (key != kKeyUp && key != kKeyDown && key != kKeyLeft && key != kKeyRight) {
        return -1;
    }
    const CRect current = NavRect(controls[static_cast<size_t>(from)], key, TRUE, barRight);
    const int centre = DoubleCentre(current, key);
    int best = -1;
    int bestEdge = 0;
    int bestDistance = 0;
    int wrap = -1;
    int wrapEdge = 0;
    int wrapDistance = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        // The starting control is skipped for wrapping as well, so a control alone on its line
        // yields -1 and not itself.
        if (static_cast<int>(i) == from || !controls[i].candidate) {
            continue;
        }
        const CRect rc = NavRect(controls[i], key, FALSE, barRight);
        const BOOL sameLine = IsHorizontalKey(key)
                                  ? ExtentsOverlap(rc.top, rc.bottom, current.top, current.bottom)
                                  : ExtentsOverlap(rc.left, rc.right, current.left, current.right);
        if (!sameLine) {
            continue;
        }
        const int edge = TargetEdge(rc, key);
        const int distance = std::abs(DoubleCentre(rc, key) - centre);
        // At equal edges the smaller centre distance wins, and a full tie keeps the earlier
        // control in the list. Moving right from a control ending at 20, targets starting at 20
        // and 60 give the one at 20.
        if (IsBeyond(edge, current, key) &&
            (best == -1 || IsBetterEdge(edge, bestEdge, key) ||
             (edge == bestEdge && distance < bestDistance))) {
            best = static_cast<int>(i);
            bestEdge = edge;
            bestDistance = distance;
        }
        // This test leaves out IsBeyond on purpose: moving right from the last control, the
        // smallest left edge on the line is the place to come back to.
        if (wrap == -1 || IsBetterEdge(edge, wrapEdge, key) ||
            (edge == wrapEdge && distance < wrapDistance)) {
            wrap = static_cast<int>(i);
            wrapEdge = edge;
            wrapDistance = distance;
        }
    }
    if (best != -1) {
        return best;
    }
    // Only the line's own direction wraps: right comes back at the leftmost control.
    if (key == kKeyRight || key == kKeyLeft) {
        return wrap;
    }
    return -1;
}

CString QuickAccessTipText(int position)
{
    if (position < 0 || position >= 18) {
        return CString();
    }
    CString text;
    // Position 8 gives "9", position 9 gives "01" and position 17 gives "09".
    if (position < 9) {
        text.Format(L"%d", position + 1);
    } else {
        text.Format(L"0%d", position - 8);
    }
    return text;
}

// The order of the tests decides: the caption area comes before all else, and a tall caption-below
// control is Large even if its type is a gallery or a check box.
GroupTipKind ClassifyGroupTip(BOOL inCaptionArea, int controlType, int buttonStyle,
                              const CRect& control, const CRect& group, int captionHeight)
{
    if (inCaptionArea) {
        return GroupTipKind::CaptionArea;
    }
    // The rows area ends 2 pixels below the caption line, as in PlaceGroupTip. A group 90 high
    // with a caption of 16 has 76 pixels of rows, so a caption-below control must be at least 39
    // high to be Large.
    const int rowsHeight = group.Height() - captionHeight + 2;
    if (buttonStyle == kIconAndCaptionBelow && control.Height() > rowsHeight / 2) {
        return GroupTipKind::Large;
    }
    if (controlType == kGalleryType) {
        return GroupTipKind::Gallery;
    }
    if (controlType == kCheckBoxType || controlType == kRadioButtonType) {
        return GroupTipKind::CheckOrRadio;
    }
    if ((controlType == kComboBoxType || controlType == kEditType) && buttonStyle == 0) {
        return GroupTipKind::TextEntry;
    }
    return GroupTipKind::Other;
}

CPoint PlaceTabTip(const CRect& tab)
{
    return CPoint(static_cast<int>((tab.left + tab.right) / 2), static_cast<int>(tab.bottom) - 9);
}

CRect CentredTextBox(const CRect& area, CSize text)
{
    // Without text or room there is no caption to keep off, and the result is an empty rectangle
    // at the origin.
    if (text.cx <= 0 || text.cy <= 0 || area.IsRectEmpty()) {
        return CRect(0, 0, 0, 0);
    }
    // Painters differ in where the odd pixel of room goes: the box takes both places.
    const int roomX = area.Width() - text.cx;
    const int roomY = area.Height() - text.cy;
    // An area 20 wide with text 15 wide leaves 5 pixels: the box runs from 2 to 18, one pixel
    // wider than the text.
    CRect box(static_cast<int>(area.left) + roomX / 2, static_cast<int>(area.top) + roomY / 2,
              static_cast<int>(area.left) + (roomX + 1) / 2 + text.cx,
              static_cast<int>(area.top) + (roomY + 1) / 2 + text.cy);
    // A caption wider than its area is cut (ended by an ellipsis) at the area's sides.
    box.left = std::max(box.left, area.left);
    // Only the sides are cut. Text taller than its area still sticks out above and below.
    box.right = std::min(box.right, area.right);
    return box;
}

CRect TabCaptionInk(const CRect& tab, CSize text)
{
    return CentredTextBox(tab, text);
}

CRect GroupCaptionInk(const CRect& group, int captionHeight, BOOL optionButton, CSize text)
{
    // The row is captionHeight high and ends one pixel above the group's bottom. With bottom 90
    // and caption 16 it runs from 73 to 89, and from 75 to 87 once deflated; a caption height of 4
    // or less leaves no room and gives an empty box.
    CRect row(group.left, group.bottom - captionHeight - 1, group.right, group.bottom - 1);
    if (optionButton) {
        row.right -= captionHeight + 1;
    }
    row.DeflateRect(2, 2);
    return CentredTextBox(row, text);
}

CRect ControlCaptionInk(GroupTipKind kind, const CRect& control, int textLeft, int strip,
                        CSize text, BOOL twoLines)
{
    switch (kind) {
    case GroupTipKind::Large: {
        // The first line is centred in the upper half of the strip, a second one (after a
        // space) below it.
        const int top = static_cast<int>(control.bottom) - 1 - strip;
        // With bottom 70 and strip 30, top is 39 and mid is 54, so the first line is centred
        // between 39 and 55. Two lines stretch the box down to 69 but leave its width alone.
        const int mid = (top + static_cast<int>(control.bottom) - 1) / 2;
        CRect box = CentredTextBox(CRect(control.left, top, control.right, mid + 1), text);
        if (twoLines) {
            box.bottom = control.bottom - 1;
        }
        return box;
    }
    case GroupTipKind::Gallery:
    case GroupTipKind::TextEntry:
    case GroupTipKind::CaptionArea:
        return CRect(0, 0, 0, 0);
    default:
        break;
    }
    const CRect line(control.left + textLeft, control.top, control.right, control.bottom);
    CRect box = CentredTextBox(line, text);
    // CentredTextBox is wanted only for the vertical place here: the sides are replaced, because
    // the text starts at the left of its cell and is cut at the control's right edge.
    box.left = line.left;
    box.right = std::min<int>(line.left + text.cx, line.right);
    return box;
}

GroupTipPlace PlaceGroupTip(GroupTipKind kind, const CRect& control, const CRect& group,
                            int captionHeight, int groupsBottom)
{
    GroupTipPlace place;
    const int centreX = (control.left + control.right) / 2;
    const int captionLine = group.bottom - captionHeight;
    switch (kind) {
    case GroupTipKind::CaptionArea:
        place.pt = CPoint(centreX, groupsBottom - 6);
        place.align = kAlignCentre;
        return place;
    case GroupTipKind::Large:
        place.pt = CPoint(centreX, captionLine);
        place.align = kAlignCentre | kAlignVCentre;
        return place;
    case GroupTipKind::Gallery:
        place.pt = CPoint(control.right, captionLine);
        place.align = kAlignCentre | kAlignVCentre;
        return place;
    default:
        break;
    }
    // Small controls stand in one of three rows: their tips go on the row's line.
    const int rowsTop = group.top;
    const int rowsBottom = group.bottom - captionHeight + 2;
    // The row is chosen by the control's centre. For a group from 0 to 92 with a caption of 16,
    // rowsBottom is 78 and a third is 26: centres below 26 put the tip at 2, from 52 on at 76, and
    // the rest at 38.
    const int third = (rowsBottom - rowsTop) / 3;
    const int centreY = (control.top + control.bottom) / 2;
    if (centreY < rowsTop + third) {
        place.pt.y = rowsTop + 2;
    } else if (centreY >= rowsBottom - third) {
        place.pt.y = captionLine;
    } else {
        place.pt.y = (rowsTop + rowsBottom) / 2 - 1;
    }
    place.align = kAlignVCentre;
    place.pt.x = control.left + 11;
    if (kind == GroupTipKind::CheckOrRadio) {
        place.pt.x = control.left + 6;
    } else if (kind == GroupTipKind::TextEntry) {
        place.pt.x = centreX;
        place.align |= kAlignCentre;
    }
    return place;
}

BOOL IsGroupTipVisible(BOOL groupVisible, BOOL controlVisible, const CRect& control,
                       const CRect& groupsArea)
{
    // Edges that coincide with the area still count as inside; one pixel scrolled past a side
    // hides the tip.
    return groupVisible && controlVisible && control.left >= groupsArea.left &&
           control.right <= groupsArea.right && control.top >= groupsArea.top &&
           control.bottom <= groupsArea.bottom;
}

} // namespace RibbonNavigation
