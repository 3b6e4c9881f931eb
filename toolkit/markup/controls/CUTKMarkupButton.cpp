// The push button: its layout around the content and its three ways of drawing.
#include "toolkit/markup/controls/CUTKMarkupButton.h"

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

#include <cstdint>

// Sizes, places and paints a button around one content element. Measuring comes first and also
// opens the theme, since arranging and painting both ask whether a theme is in use. A background
// brush takes precedence over the theme, and with neither the face is filled with system colours.
// The content is kept clear of the edges by the padding and a fixed border, and moves by one pixel
// while the button is pressed, except where the theme paints the face.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupButton, CUTKMarkupButtonBase, u"Button", nullptr)

namespace {

constexpr int kBorder = 4;  // room for the edges on every side of the content
// Part number within the "BUTTON" theme class that MeasureOverride opens; it has no meaning for
// another class.
constexpr int kPushButtonPart = 1;

void FillColor(CUTKMarkupDrawingContext* dc, int left, int top, int right, int bottom,
               unsigned colour)
{
    dc->FillSolidRect(left, top, right, bottom, colour);
}

// Draws an outline, where FillColor fills the area. The new brush is adopted, so the reference
// made by new is the one handed over and no extra one is left behind.
void FrameColor(CUTKMarkupDrawingContext* dc, int left, int top, int right, int bottom,
                unsigned colour)
{
    dc->DrawRectangle(left, top, right, bottom,
                      UTKAdoptRef(new CUTKMarkupSolidColorBrush(colour)));
}

// A rectangle of the size in the middle of the room, where the room is larger; where it is not,
// the room's own edge.
MarkupRect CentredIn(const MarkupRect& room, const MarkupSize& size)
{
    MarkupRect rect = room;
    // Widened before subtracting, as the difference of two int edges can overflow int. With a room
    // from 0 to 100 and a width of 40 the spare is 60, giving left 30 and right 70; an odd spare
    // of 61 also gives left 30, so the extra pixel falls on the right.
    const long long spareX = static_cast<long long>(room.right) - room.left - size.cx;
    if (spareX > 0) {
        rect.left = MarkupSaturate(room.left + spareX / 2);
        rect.right = MarkupSaturate(static_cast<long long>(rect.left) + size.cx);
    }
    const long long spareY = static_cast<long long>(room.bottom) - room.top - size.cy;
    if (spareY > 0) {
        rect.top = MarkupSaturate(room.top + spareY / 2);
        rect.bottom = MarkupSaturate(static_cast<long long>(rect.top) + size.cy);
    }
    return rect;
}

}  // namespace

MarkupSize CUTKMarkupButton::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                             int availableHeight)
{
    // Done on each measure, so that the IsThemeInUse calls in ArrangeOverride and OnRender have an
    // answer.
    OpenTheme(L"BUTTON");
    const CUTKMarkupThickness* padding = GetPadding();
    const int left = padding != nullptr ? padding->GetLeft() : 0;
    const int right = padding != nullptr ? padding->GetRight() : 0;
    const int top = padding != nullptr ? padding->GetTop() : 0;
    const int bottom = padding != nullptr ? padding->GetBottom() : 0;
    // The room taken by padding and edges: paddings of 5 and 5 give 5 + 5 + 8 = 18. The sum is
    // made in 64 bits and then limited to int.
    const int h = MarkupSaturate(static_cast<std::int64_t>(left) + right + 2 * kBorder);
    const int v = MarkupSaturate(static_cast<std::int64_t>(top) + bottom + 2 * kBorder);
    CUTKMarkupUIElement* content = GetContent();
    if (content == nullptr) {
        return MarkupSize{h, v};
    }
    const auto room = [](int available, int used) {
        // An unbounded size stays unbounded.
        if (available == kMarkupUnbounded) {
            return available;
        }
        // Less room than the edges need becomes 0, so that the content is not offered a negative
        // size.
        const std::int64_t left = static_cast<std::int64_t>(available) - used;
        return left < 0 ? 0 : MarkupSaturate(left);
    };
    content->Measure(dc, room(availableWidth, h), room(availableHeight, v));
    const MarkupSize& desired = content->GetDesiredSize();
    return MarkupSize{MarkupAdd(desired.cx, h), MarkupAdd(desired.cy, v)};
}

MarkupSize CUTKMarkupButton::ArrangeOverride(int finalWidth, int finalHeight)
{
    CUTKMarkupUIElement* content = GetContent();
    if (content != nullptr) {
        MarkupRect rect{0, 0, finalWidth, finalHeight};
        // The shift goes with the faces OnRender draws itself. A themed face without a background
        // shows the press through its own state, so its content stays put.
        if (IsPressed() && (!IsThemeInUse() || GetBackground() != nullptr)) {
            rect = MarkupOffsetRect(rect, 1, 1);
        }
        // At 100 by 30 with a padding of 5 all round, this leaves 5..95 by 5..25, and the border
        // then leaves 9..91 by 9..21.
        rect = CUTKMarkupThickness::DeflateRect(rect, GetPadding());
        const CUTKMarkupThickness border(kBorder);
        rect = CUTKMarkupThickness::DeflateRect(rect, &border);
        if (GetContentText() != nullptr) {
            // A text shows in the middle of the face, as the system's buttons show theirs; an
            // element given as content is placed by its own alignment.
            rect = CentredIn(rect, content->GetDesiredSize());
        }
        content->Arrange(rect);
    }
    return MarkupSize{finalWidth, finalHeight};
}

void CUTKMarkupButton::OnRender(CUTKMarkupDrawingContext* dc)
{
    const MarkupSize& size = GetRenderSize();
    const int left = 0;
    const int top = 0;
    const int right = size.cx;
    const int bottom = size.cy;
    CUTKMarkupThemePainter& painter = GetThemePainter();
    MarkupEdgeShades shades;
    CUTKMarkupBrush* background = GetBackground();
    if (background != nullptr) {
        shades = painter.EdgeShadesFor(background->GetHintColor());
        dc->FillRectangle(left, top, right, bottom, background);
    } else {
        if (IsThemeInUse()) {
            // Pressed wins over hovered, so a button that is both gets state 3.
            const int state = IsPressed() ? 3 : IsMouseOverValue() ? 2 : 1;
            painter.DrawThemePart(dc, kPushButtonPart, state, MarkupRect{left, top, right, bottom});
            return;
        }
        FillColor(dc, left, top, right, bottom, painter.GetSystemColor(kMarkupColorBtnFace));
        shades.light = painter.GetSystemColor(kMarkupColorWindow);
        shades.dark = painter.GetSystemColor(kMarkupColorBtnShadow);
        shades.darkest = painter.GetSystemColor(kMarkupColor3dDkShadow);
    }
    // The face is already filled here; a pressed button gets two nested frames in place of the
    // raised edges.
    if (IsPressed()) {
        FrameColor(dc, left, top, right, bottom, painter.GetSystemColor(kMarkupColorWindowFrame));
        FrameColor(dc, left + 1, top + 1, right - 1, bottom - 1, shades.dark);
        return;
    }
    // The order of these six fills settles the corners. At 100 by 30 light covers row 0 and column
    // 0, dark row 28 and column 98, darkest row 29 and column 99. The top right and bottom left
    // pixels are first light and end up darkest.
    FillColor(dc, left, top, right, top + 1, shades.light);
    FillColor(dc, left, top, left + 1, bottom, shades.light);
    FillColor(dc, left + 1, bottom - 2, right - 1, bottom - 1, shades.dark);
    FillColor(dc, right - 2, top + 1, right - 1, bottom - 1, shades.dark);
    FillColor(dc, left, bottom - 1, right - 1, bottom, shades.darkest);
    FillColor(dc, right - 1, top, right, bottom, shades.darkest);
}

void CUTKMarkupButton::OnRenderFocusVisual(CUTKMarkupDrawingContext* dc)
{
    const MarkupSize& size = GetRenderSize();
    // Three pixels in, the line lies inside the four-pixel border, just outside unpadded content.
    dc->DrawFocusRect(MarkupRect{3, 3, size.cx - 3, size.cy - 3});
}
