// Where a keyboard tip stands once its rule has placed it: never over the ink of the captions
// around it (a tab's or a control's caption, a group's caption below). Window-free: the bars
// hand in the tip's rectangle and the text boxes their captions are drawn in.
#pragma once

#include "platform/framework/CRect.h"

#include <vector>

namespace KeyboardTipPlacement {

// The tip moved the shortest way (across plus down) until it covers none of the ink boxes,
// each side of it against a side of a box or where it was; as it is when it covers none, or
// when no such move clears them all. A non-empty `bounds` is not left further than the tip
// already leaves it. Of moves equally short the first found wins (down before up, left before
// right, the vertical moves tried first).
CRect KeepOffInk(const CRect& tip, const std::vector<CRect>& ink, const CRect& bounds);

}  // namespace KeyboardTipPlacement
