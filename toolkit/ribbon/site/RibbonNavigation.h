// The ribbon's keyboard geometry without windows: arrow-key movement between controls laid out
// in two dimensions (rows of the tab row, groups and quick access), the numbers of the
// quick-access keyboard tips, and where the keyboard tips of a tab and of a group's control
// stand.
// The bars only gather rectangles and kinds from their controls and adapt the answers.
#pragma once

#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CStringT.h"

#include <windows.h>

#include <vector>

namespace RibbonNavigation {

// Arrow codes as the command bars pass them to ProcessSpecialKey.
constexpr int kKeyUp = 2;
constexpr int kKeyDown = 3;
constexpr int kKeyLeft = 8;
constexpr int kKeyRight = 9;

// What a control stands for in a move; some kinds move by another rectangle than their own.
enum class NavKind {
    Plain,
    GroupOption,          // by its group's caption area, narrowed by 4 on both sides
    TabStrip,             // moving up from it: by the selected tab
    QuickAccessDropDown,  // outside a group, as a target of up and down: to the bar's right edge
};

struct NavControl {
    CRect rect;                  // own rectangle, client coordinates of the bar
    BOOL candidate = TRUE;       // may be moved to: visible and not skipped by the keyboard
    NavKind kind = NavKind::Plain;
    BOOL inGroup = FALSE;
    CRect special;               // group option: the caption area; tab strip: the selected tab
};

// The rectangle a control stands for in a move by the key; `current` when it is moved from.
CRect NavRect(const NavControl& control, int key, BOOL current, int barRight);

// Whether two extents [a1, a2) and [b1, b2) lie on one line: one starts inside the other,
// where a single shared pixel at the far edge does not count.
BOOL ExtentsOverlap(int a1, int a2, int b1, int b2);

// The control reached from `from` by an arrow key, -1 when none: right and left wrap around
// the line, up and down do not; among equal edges the nearer centre wins.
int FindNext(const std::vector<NavControl>& controls, int from, int key, int barRight);

// The tip of the quick-access control at a visible position (from 0): "1" to "9", then "01" to
// "09"; empty from the nineteenth on.
CString QuickAccessTipText(int position);

// The anchor of a tab's keyboard tip, the middle of the tip's top edge: under the tab's
// middle, 9 pixels above its bottom. The caption's box (TabCaptionInk) keeps the tip off it.
CPoint PlaceTabTip(const CRect& tab);

// Where a group control's keyboard tip stands.
enum class GroupTipKind {
    CaptionArea,   // the group's option button
    Large,         // icon above caption, taller than half the rows area
    Gallery,
    CheckOrRadio,
    TextEntry,     // edit or combo without a button style of its own
    Other,
};

struct GroupTipPlace {
    CPoint pt;
    DWORD align = 0;   // bits of the keyboard tip's alignment (1 centre, 4 vertical centre)
};

// The kind of a control from its type, button style and place in its group.
GroupTipKind ClassifyGroupTip(BOOL inCaptionArea, int controlType, int buttonStyle,
                              const CRect& control, const CRect& group, int captionHeight);

// The tip's anchor for a control of a group (client coordinates of the bar the group lies on).
GroupTipPlace PlaceGroupTip(GroupTipKind kind, const CRect& control, const CRect& group,
                            int captionHeight, int groupsBottom);

// The boxes captions are drawn in, which keyboard tips keep off (text: the caption's width and
// its font's line height). A text centred in an area, whichever way an odd pixel goes.
CRect CentredTextBox(const CRect& area, CSize text);
// A tab centres its caption.
CRect TabCaptionInk(const CRect& tab, CSize text);
// A group's caption is centred in its caption row, left of the option button when one shows.
CRect GroupCaptionInk(const CRect& group, int captionHeight, BOOL optionButton, CSize text);
// A control's own caption: a large control's line centred in the upper half of its lower
// `strip` pixels, and the lower half too when it is split in two lines; a check box's or
// another control's line after its mark or icon cell (`textLeft` from its left edge).
// Galleries and text entries have none drawn beside them.
CRect ControlCaptionInk(GroupTipKind kind, const CRect& control, int textLeft, int strip,
                        CSize text, BOOL twoLines);

// A group control's tip shows only when its group and itself are visible and it lies wholly in
// the groups area.
BOOL IsGroupTipVisible(BOOL groupVisible, BOOL controlVisible, const CRect& control,
                       const CRect& groupsArea);

} // namespace RibbonNavigation
