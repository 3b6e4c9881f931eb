// The geometry of a skinned frame's non-client area, window-free: where the client area lies
// inside the borders and below the caption, where the caption buttons sit, and which hit-test
// code a point of the window answers. The frame hook feeds it the window's size and styles and
// adapts the results to the window's messages.
#pragma once

#include <windows.h>

#include <array>

// One caption button as laid out: its system command and place in window coordinates (the
// window's top-left at 0, 0; mirrored windows in their logical coordinates).
struct FrameSkinButtonPlace {
    int id = 0;  // SC_CLOSE, SC_MAXIMIZE, SC_RESTORE or SC_MINIMIZE
    RECT rc{0, 0, 0, 0};
    bool visible = false;
    bool enabled = false;
};

struct FrameSkinMetrics {
    int width = 0;
    int height = 0;
    int border = 0;         // the side and bottom border (AdjustWindowRectEx's left edge, negated)
    int captionBottom = 0;  // border plus caption height: the client area's top
    DWORD style = 0;
    DWORD exStyle = 0;
    bool closeEnabled = true;  // the system menu's SC_CLOSE is neither grayed nor disabled
    int smallIconWidth = 16;   // SM_CXSMICON: the system-menu icon's hit area
};

class FrameSkinLayout {
public:
    // Close, then maximise or restore, then minimise, from the right end of the caption.
    static constexpr int kButtonCount = 3;
    using Buttons = std::array<FrameSkinButtonPlace, kButtonCount>;

    // The client area inside the borders and below the caption; empty (never inverted) when
    // the window is smaller than its frame.
    static RECT ClientRect(const FrameSkinMetrics& m) noexcept;

    // The buttons the styles ask for: close with a system menu; minimise and maximise or
    // restore with a system menu and a minimise or maximise box, none for a tool window or a
    // maximised child. Each is a square a little lower than the caption.
    static Buttons LayoutButtons(const FrameSkinMetrics& m) noexcept;

    // The hit-test code of a point in window coordinates. Border codes name screen sides, so
    // a mirrored window (WS_EX_LAYOUTRTL, points in its logical coordinates) swaps left and
    // right.
    static LRESULT HitTest(const FrameSkinMetrics& m, const Buttons& buttons, POINT pt) noexcept;

    // The hit-test code of a caption button's command.
    static LRESULT HitCodeOf(int id) noexcept;
};
