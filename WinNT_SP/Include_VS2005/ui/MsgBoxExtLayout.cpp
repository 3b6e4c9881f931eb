// The extended message box's layout (see MsgBoxExtLayout.h).
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExtLayout.h"

#include <algorithm>

namespace {

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

void MoveDown(RECT& rc, int dy)
{
    rc.top += dy;
    rc.bottom += dy;
}

}  // namespace

MsgBoxExtLayout::Result MsgBoxExtLayout::Arrange(const Input& in)
{
    const Template& shape = in.dialog;
    Result out{};
    RECT* c = out.controls;
    std::copy(shape.controls, shape.controls + kControlCount, c);
    const int templateWidth = shape.window.cx;
    int windowWidth = templateWidth;
    int windowHeight = shape.window.cy;
    const int frameLeft = shape.clientOrigin.x;

    // Reserves left and right of the button row, from the window's edges: the copy button and
    // the details button keep a gap to the row.
    int left = frameLeft + c[kCopy].left;
    if (in.copyButton) {
        left += Width(c[kCopy]) + kReserveGap;
    }
    int right = templateWidth - (frameLeft + c[kToggle].right);
    if (in.details) {
        right = templateWidth - (frameLeft + c[kToggle].left) + kReserveGap;
    }
    const int margin = std::max(left, right);

    // Without an icon the message takes its place.
    if (!in.icon) {
        c[kText].left = c[kIcon].left;
    }

    // Without the check box everything from the button row down moves up to its place.
    const Control rowMovers[] = {kButton1, kButton2, kButton3, kButton4, kCopy, kToggle, kDetails};
    int checkWidth = 0;
    if (in.checkBox) {
        checkWidth = frameLeft + c[kCheck].left + in.checkMarkWidth + kCheckTextGap +
                     in.checkTextWidth;
    } else {
        const int up = c[kButton1].top - c[kCheck].top;
        for (Control id : rowMovers) {
            MoveDown(c[id], -up);
        }
        windowHeight -= up;
    }

    // Width: the button row between its reserves, the title, the check box's caption; no
    // narrower than the least, no wider than the template.
    const int count = std::clamp(in.buttonCount, 1, 4);
    const int buttonWidth = Width(c[kButton1]);
    int width = count * (buttonWidth + kButtonGap) + 2 * margin - kButtonGap;
    width = std::max(width, in.captionWidth + in.captionButtons);
    width = std::max(width, checkWidth);
    width = std::max(width, kMinWidth);
    width = std::min(width, templateWidth);

    // Narrower to the message's widest line, as far as that width allows.
    const MessageWidth message = in.measureMessageWidth(Width(c[kText]));
    const int shrink =
        std::max(0, std::min(message.formatWidth - message.widestLine, templateWidth - width));
    if (shrink > 0) {
        windowWidth -= shrink;
        c[kText].right -= shrink;
        // The check box too: its caption fits the width, and its rectangle stays in the box.
        c[kCheck].right -= shrink;
        c[kExtra].right -= shrink;
        c[kDetails].right -= shrink;
        c[kToggle].left -= shrink;
        c[kToggle].right -= shrink;
    }

    // The button row, centred between the reserves.
    const int rowLeft =
        margin + (windowWidth - 2 * margin - count * (buttonWidth + kButtonGap) + kButtonGap) / 2;
    for (int i = 0; i < count; ++i) {
        RECT& button = c[kButton1 + i];
        button.left = rowLeft + i * (buttonWidth + kButtonGap) - frameLeft;
        button.right = button.left + buttonWidth;
    }

    // The extra text as high as its lines.
    int extraGrowth = 0;
    if (in.checkBox) {
        extraGrowth = in.measureExtraHeight(Width(c[kExtra])) - Height(c[kExtra]);
        c[kExtra].bottom += extraGrowth;
    }

    // A one-line message stands one line lower; a long one grows the box up to a cap and
    // scrolls beyond it.
    const MessageHeight text = in.measureMessageHeight(Width(c[kText]));
    const bool oneLine = text.lineCount == 1;
    const int textHeight = oneLine ? 2 * text.textHeight : text.textHeight;
    out.detailsHeight = c[kDetails].bottom - c[kToggle].bottom;
    if (textHeight > text.formatHeight || extraGrowth > 0) {
        const int cap = in.details ? kMaxGrowth - out.detailsHeight : kMaxGrowth;
        const int growth = std::max(0, std::min(textHeight - text.formatHeight, cap));
        MoveDown(c[kCheck], growth);
        MoveDown(c[kExtra], growth);
        c[kText].bottom += growth;
        for (Control id : rowMovers) {
            MoveDown(c[id], growth + extraGrowth);
        }
        windowHeight += growth + extraGrowth;
    }
    out.messageTextDrop = oneLine ? text.textHeight : 0;

    // Details folded; the box moves up so that unfolding them keeps its bottom on the screen.
    windowHeight -= out.detailsHeight;
    out.windowTop = in.windowTop;
    if (in.details) {
        const int excess = in.windowTop + windowHeight + out.detailsHeight - in.maximizedHeight;
        if (excess > 0) {
            out.windowTop -= excess;
        }
    }

    out.window = {windowWidth, windowHeight};
    out.client = {windowWidth - (shape.window.cx - shape.client.cx),
                  windowHeight - (shape.window.cy - shape.client.cy)};
    out.visible[kIcon] = in.icon;
    out.visible[kText] = true;
    out.visible[kCheck] = in.checkBox;
    out.visible[kExtra] = in.checkBox;
    out.visible[kCopy] = in.copyButton;
    for (int i = 0; i < 4; ++i) {
        out.visible[kButton1 + i] = i < count;
    }
    out.visible[kToggle] = in.details;
    out.visible[kDetails] = false;
    return out;
}
