// The snap-back rectangle of a dragged scroll thumb, shared by the command-bar scroll bars and
// the markup scroll bars: while the pointer is outside it the thumb goes back to where the drag
// began, as the Windows scroll bar does.
#pragma once

#include <windows.h>

// The bar widened across its axis by 8 times its thickness on each side and along its axis by
// twice thumbMetric at each end. Saturates instead of wrapping for huge bars.
RECT UTKScrollSnapBackRect(const RECT& bar, BOOL vertical, int thumbMetric);
// The same with the system's thumb metric (SM_CYVTHUMB vertical, SM_CXHTHUMB horizontal).
RECT UTKScrollSnapBackRect(const RECT& bar, BOOL vertical);
