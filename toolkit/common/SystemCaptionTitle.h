// The title of a caption the system paints, painted again by the toolkit. The system draws a
// caption's title in the caption font alone: a name in a script that font lacks shows boxes, a
// cluster goes unformed, and an inactive title may not read on its caption. The title's part of
// the caption (right of the icon, left of the buttons) is painted again in the state's caption
// colours right after the system has painted it, and the window's text drawn on it through the
// script text, where and as the system draws it: the caption font, its rectangle, centred, cut
// with an end ellipsis. A Latin title drawn again is the system's to the pixel. A mirrored
// window's DC mirrors the rectangle, so its title stands beside its icon at the right.
#pragma once

#include <windows.h>

// What the caption's layout depends on, window-free.
struct UTKCaptionMeasures {
    int width = 0;  // the window's
    DWORD style = 0;
    DWORD exStyle = 0;
    int frameX = 0;         // the sizing or fixed frame's
    int frameY = 0;
    int captionHeight = 0;  // SM_CYCAPTION, SM_CYSMCAPTION for a tool window
    int buttonWidth = 0;    // SM_CXSIZE, SM_CXSMSIZE for a tool window
    int iconWidth = 0;      // SM_CXSMICON
};

class UTKSystemCaptionTitle {
public:
    // The window's measures as the system gives them now.
    static UTKCaptionMeasures Measure(HWND window);

    // The caption band in window coordinates, and the title's part of it: right of the system
    // menu's icon (none in a tool window or without a system menu), left of the caption
    // buttons. Empty without a caption.
    static RECT CaptionRect(const UTKCaptionMeasures& m);
    static RECT TitleRect(const UTKCaptionMeasures& m);

    // The messages after which the system has painted the caption with its title, and those
    // after which its font, colours or size may have changed (the frame is painted again).
    static bool PaintsCaption(UINT message);
    static bool ChangesCaption(UINT message);

    // The caption text colour of the state.
    static COLORREF Ink(bool active);

    // Paints the title's part of a visible window's caption again in the state's colours and
    // its text on it in the ink. Nothing for a window without a caption, hidden or minimised.
    static void Draw(HWND window, bool active, COLORREF ink);
};
