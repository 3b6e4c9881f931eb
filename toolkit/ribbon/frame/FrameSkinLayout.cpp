// Window-free geometry of a skinned frame's non-client area (see the header).
#include "toolkit/ribbon/frame/FrameSkinLayout.h"

#include <algorithm>

namespace {

// The right and bottom edges count as outside, so rectangles that share an edge never both claim a
// point, and an empty one contains none.
bool Inside(const RECT& rc, POINT pt) noexcept
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// Where the frame painters start the title when there is no icon; the icon sits there too.
constexpr int kIconLeft = 7;

}  // namespace

// The result is in window coordinates. The size calculation, the painting and the hit test all
// take it from here, so they agree on where the client area lies.
RECT FrameSkinLayout::ClientRect(const FrameSkinMetrics& m) noexcept
{
    RECT rc{m.border, m.captionBottom, m.width - m.border, m.height - m.border};
    // A window smaller than its borders gets an empty client area, not an inverted one: width 10
    // with border 8 gives left 8 and right 2, raised to 8.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    return rc;
}

FrameSkinLayout::Buttons FrameSkinLayout::LayoutButtons(const FrameSkinMetrics& m) noexcept
{
    Buttons buttons;
    const bool maximized = (m.style & WS_MAXIMIZE) != 0;
    const bool sysMenu = (m.style & WS_SYSMENU) != 0;
    const bool toolWindow = (m.exStyle & WS_EX_TOOLWINDOW) != 0;
    const bool maximizedChild = maximized && (m.style & WS_CHILD) != 0;
    // Either box style shows both buttons; the one whose style is absent keeps its place but is
    // disabled.
    const bool minMax = !toolWindow && sysMenu &&
                        (m.style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) != 0 && !maximizedChild;

    buttons[0].id = SC_CLOSE;
    buttons[0].visible = sysMenu && !maximizedChild;
    buttons[0].enabled = m.closeEnabled;
    buttons[1].id = maximized ? SC_RESTORE : SC_MAXIMIZE;
    buttons[1].visible = minMax;
    buttons[1].enabled = (m.style & WS_MAXIMIZEBOX) != 0;
    buttons[2].id = SC_MINIMIZE;
    buttons[2].visible = minMax;
    buttons[2].enabled = (m.style & WS_MINIMIZEBOX) != 0;

    const int caption = m.captionBottom - m.border;
    const int size = caption - 3;
    // When the client area starts at or above the bottom of the top border, no height is left for
    // a caption and every button is hidden.
    if (size <= 0) {
        for (FrameSkinButtonPlace& button : buttons) {
            button.visible = false;
        }
        return buttons;
    }
    // Close apart from the other two, as the system's own caption has it.
    int right = m.width - m.border - 2;
    const int top = m.border + 1;
    for (int i = 0; i < kButtonCount; ++i) {
        FrameSkinButtonPlace& button = buttons[i];
        // A hidden button takes no room, so those after it move right; its rectangle is not set
        // here.
        if (!button.visible) {
            continue;
        }
        button.rc = RECT{right - size, top, right, top + size};
        // With width 400, border 8 and captionBottom 31, size is 20: close spans 370 to 390, the
        // next button 348 to 368 and the last 328 to 348.
        right -= size + (i == 0 ? 2 : 0);
    }
    return buttons;
}

LRESULT FrameSkinLayout::HitCodeOf(int id) noexcept
{
    switch (id) {
    case SC_CLOSE:
        return HTCLOSE;
    case SC_MINIMIZE:
        return HTMINBUTTON;
    default:
        return HTMAXBUTTON;
    }
}

LRESULT FrameSkinLayout::HitTest(const FrameSkinMetrics& m, const Buttons& buttons,
                                 POINT pt) noexcept
{
    const RECT window{0, 0, m.width, m.height};
    if (!Inside(window, pt)) {
        return HTNOWHERE;
    }
    if (Inside(ClientRect(m), pt)) {
        return HTCLIENT;
    }
    // Tested before the border and caption, which would otherwise claim the point. A disabled
    // button still returns its code; the press handler ignores it.
    for (const FrameSkinButtonPlace& button : buttons) {
        if (button.visible && Inside(button.rc, pt)) {
            return HitCodeOf(button.id);
        }
    }
    const bool sized = (m.style & WS_THICKFRAME) != 0 &&
                       (m.style & (WS_MAXIMIZE | WS_MINIMIZE)) == 0;
    const bool onBorder = pt.x < m.border || pt.x >= m.width - m.border || pt.y < m.border ||
                          pt.y >= m.height - m.border;
    if (onBorder) {
        if (!sized) {
            return HTBORDER;
        }
        // Corners reach along each edge as far as the caption is high.
        const int corner = std::max(m.captionBottom, m.border);
        // On a mirrored frame x arrives counted from the right edge, while the sizing codes name
        // sides as seen on the screen, so left and right are swapped.
        const bool rtl = (m.exStyle & WS_EX_LAYOUTRTL) != 0;
        const bool left = pt.x < corner;
        const bool right = pt.x >= m.width - corner;
        const bool top = pt.y < corner;
        const bool bottom = pt.y >= m.height - corner;
        const bool sideLeft = rtl ? right : left;
        const bool sideRight = rtl ? left : right;
        // Corners go before plain edges: with captionBottom 31 and border 8, the point (2, 20) is
        // top left, while (2, 40) is a side in a tall enough window.
        if (top && sideLeft) {
            return HTTOPLEFT;
        }
        if (top && sideRight) {
            return HTTOPRIGHT;
        }
        if (bottom && sideLeft) {
            return HTBOTTOMLEFT;
        }
        if (bottom && sideRight) {
            return HTBOTTOMRIGHT;
        }
        if (pt.y < m.border) {
            return HTTOP;
        }
        if (pt.y >= m.height - m.border) {
            return HTBOTTOM;
        }
        const bool logicalLeft = pt.x < m.border;
        return (logicalLeft != rtl) ? HTLEFT : HTRIGHT;
    }
    if (pt.y < m.captionBottom) {
        const bool iconShown = (m.style & WS_SYSMENU) != 0 && (m.exStyle & WS_EX_TOOLWINDOW) == 0;
        // A 16 pixel icon makes x below 25 the system menu, counted from the window's edge.
        if (iconShown && pt.x < kIconLeft + m.smallIconWidth + 2) {
            return HTSYSMENU;
        }
        return HTCAPTION;
    }
    return HTNOWHERE;
}
