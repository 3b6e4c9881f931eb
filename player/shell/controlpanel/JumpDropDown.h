// The controls the main frame makes itself when the toolkit builds its toolbar: the "Jump to
// time" split button with its drop-down of recent jump times (filled each time it opens), the
// radio buttons of the player's option ids, and the split buttons of the layout menus.
#pragma once

#include <windows.h>

class CUTKCommandBars;
class CUTKPopupBar;
class TypedValue;
struct CreateControlNotify;

// Answers the toolkit's request for a control (0x285E); TRUE when a control was made.
BOOL CreateShellControl(CUTKCommandBars* bars, CreateControlNotify* record);
// Refills the jump drop-down from the stored jump times ("JumpTimes") when it is the popup
// about to open (0x285B); TRUE when it was.
BOOL FillJumpDropDown(CUTKPopupBar* popup, const TypedValue& stored);
