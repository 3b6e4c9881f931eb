// The window-free arithmetic of the extended message box: from its template's rectangles and the
// figures the dialog measures (texts, system metrics), where every control goes, how large the
// box is with its details folded and unfolded, and how far it moves up so that unfolding keeps
// it on the screen. The dialog only measures and places.
#pragma once

#include <windows.h>

#include <functional>

class MsgBoxExtLayout {
public:
    // The controls placed, by index.
    enum Control {
        kIcon,
        kText,
        kCheck,
        kExtra,
        kCopy,
        kButton1,
        kButton2,
        kButton3,
        kButton4,
        kToggle,
        kDetails,
        kControlCount
    };

    static constexpr int kMinWidth = 250;     // the narrowest box
    static constexpr int kMaxGrowth = 320;    // what a long message adds at most, details included
    static constexpr int kButtonGap = 10;     // between two buttons of the row
    static constexpr int kReserveGap = 50;    // between the row and the copy or details button
    static constexpr int kCheckTextGap = 10;  // between the check mark and its caption

    // The dialog as its template made it, in pixels.
    struct Template {
        SIZE window;                   // the window's size
        SIZE client;                   // its client area's size
        POINT clientOrigin;            // the client area's top-left within the window
        RECT controls[kControlCount];  // in client coordinates
    };

    // The message edit with its text, measured at one window width and the template's height.
    struct MessageWidth {
        int formatWidth;  // its formatting rectangle
        int widestLine;   // the widest of its wrapped lines
    };
    struct MessageHeight {
        int formatHeight;  // its formatting rectangle
        int textHeight;    // from the first line's top to below the last
        int lineCount;
    };

    struct Input {
        Template dialog;
        int buttonCount = 1;  // 1 to 4
        bool icon = false;
        bool copyButton = false;
        bool details = false;   // there are details to unfold
        bool checkBox = false;  // the check box and its extra text are shown
        int captionWidth = 0;     // the title in the dialog's font
        int checkTextWidth = 0;   // the check box's caption in its font
        int captionButtons = 0;   // SM_CXSIZE
        int checkMarkWidth = 0;   // SM_CXMENUCHECK
        int maximizedHeight = 0;  // SM_CYMAXIMIZED
        int windowTop = 0;        // the window's top on the screen
        // The message edit measured at a window width of it; the extra text's height at a
        // window width of its edit (asked only with the check box).
        std::function<MessageWidth(int editWidth)> measureMessageWidth;
        std::function<MessageHeight(int editWidth)> measureMessageHeight;
        std::function<int(int extraWidth)> measureExtraHeight;
    };

    struct Result {
        RECT controls[kControlCount];  // in client coordinates
        bool visible[kControlCount];   // the details edit shows only when unfolded
        SIZE window;                   // with the details folded
        SIZE client;
        int detailsHeight;    // what unfolding adds to the height
        int windowTop;        // the window's top on the screen
        int messageTextDrop;  // how far the edit's text rectangle moves down (a one-line message)
    };

    // The measuring functions are asked in this order: the message's width at its edit's first
    // width, the extra text's height, the message's height at its edit's final width.
    static Result Arrange(const Input& input);
};
