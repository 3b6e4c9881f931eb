// The scroll bar's drawing through the control's theme painter: the visual-styles
// "SCROLLBAR" parts when the application is themed, else the classic arrows, track pattern and
// raised thumb.
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"

#include "toolkit/markup/object/CUTKMarkupThemePainter.h"

namespace {

// "SCROLLBAR" parts.
constexpr int kArrowPart = 1;
constexpr int kThumbHorzPart = 2;
constexpr int kThumbVertPart = 3;
// The first page is the track before the thumb, the second page the track after it.
constexpr int kFirstPageHorzPart = 4;
constexpr int kSecondPageHorzPart = 5;
constexpr int kFirstPageVertPart = 6;
constexpr int kSecondPageVertPart = 7;
constexpr int kGripperHorzPart = 8;
constexpr int kGripperVertPart = 9;
// The thumb shows its gripper only above this length.
constexpr int kGripperMinThumb = 13;

// Frame-control states of the classic arrows (the system's flags, named here for the builds
// without its headers).
constexpr unsigned kDfcsScrollUp = 0x0000;
constexpr unsigned kDfcsScrollDown = 0x0001;
constexpr unsigned kDfcsScrollLeft = 0x0002;
constexpr unsigned kDfcsScrollRight = 0x0003;
// This and the pushed flag are or-ed onto one of the arrow kinds above, whose values stay in the
// low bits.
constexpr unsigned kDfcsInactive = 0x0100;
constexpr unsigned kDfcsPushed = 0x0200;

// Inverted rectangles count as empty too, so parts squeezed below zero length are skipped as well.
bool IsEmpty(const MarkupRect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}  // namespace

// Cuts the bar into two arrows, two page areas and the thumb from the stored positions, then
// paints them by theme or in the classic look. It changes no state, so it can run at any time
// during a press.
void CUTKMarkupScrollBar::RenderParts(CUTKMarkupDrawingContext* dc)
{
    const MarkupScrollBarPositions& p = m_positions;
    const Tracking* t = m_pTracking.get();
    // During a press the part looks pressed only while the pointer is inside its area, but a
    // dragged thumb stays pressed wherever the pointer goes.
    const int pressed = t != nullptr && (t->dragging || t->inside) ? p.part : PartNone;
    // The same field holds the hovered part when no press is tracked, so nothing looks hot during
    // a press.
    const int hot = t == nullptr ? p.part : PartNone;
    const bool enabled = IsScrollable();
    const bool vertical = p.vertical != 0;
    int thumbOffset = p.thumbStart - p.upArrowEnd;
    int thumbLength = p.thumbEnd - p.thumbStart;
    // A disabled bar, or one whose thumb would run into the second arrow, gets no thumb: the first
    // page and thumb become empty and the second page covers the whole track.
    if (!enabled || p.downArrowStart < p.thumbEnd) {
        thumbOffset = 0;
        thumbLength = 0;
    }
    // Along the axis from a to b, across it the whole bar.
    const auto along = [&](int a, int b) {
        return vertical ? MarkupRect{p.barRect.left, a, p.barRect.right, b}
                        : MarkupRect{a, p.barRect.top, b, p.barRect.bottom};
    };
    const int barStart = vertical ? p.barRect.top : p.barRect.left;
    const int barEnd = vertical ? p.barRect.bottom : p.barRect.right;
    const int thumbBegin = p.upArrowEnd + thumbOffset;
    const MarkupRect firstArrow = along(barStart, p.upArrowEnd);
    const MarkupRect secondArrow = along(p.downArrowStart, barEnd);
    const MarkupRect track = along(p.upArrowEnd, p.downArrowStart);
    // The three pieces adjoin without gaps. With the first arrow ending at 17, a thumb at 40 to 60
    // and the second arrow starting at 183, they span 17 to 40, 40 to 60 and 60 to 183.
    const MarkupRect firstPage = along(p.upArrowEnd, thumbBegin);
    const MarkupRect thumb = along(thumbBegin, thumbBegin + thumbLength);
    const MarkupRect secondPage = along(thumbBegin + thumbLength, p.downArrowStart);

    CUTKMarkupThemePainter& painter = GetThemePainter();
    if (painter.OpenTheme(L"SCROLLBAR")) {
        const auto state = [&](int part) {
            // Disabled wins over pressed, and pressed over hot.
            return !enabled ? 4 : part == pressed ? 3 : part == hot ? 2 : 1;
        };
        // All four arrows share one part, with four states each: up from 1, down from 5, left from
        // 9, right from 13. A pressed right arrow is 3 + 12 = 15.
        painter.DrawThemePart(dc, kArrowPart, state(PartFirstArrow) + (vertical ? 0 : 8),
                              firstArrow);
        painter.DrawThemePart(dc, kArrowPart, state(PartSecondArrow) + (vertical ? 4 : 12),
                              secondArrow);
        if (!IsEmpty(track)) {
            if (!IsEmpty(firstPage)) {
                painter.DrawThemePart(dc, vertical ? kFirstPageVertPart : kFirstPageHorzPart,
                                      state(PartPageBefore), firstPage);
            }
            if (!IsEmpty(thumb)) {
                painter.DrawThemePart(dc, vertical ? kThumbVertPart : kThumbHorzPart,
                                      state(PartThumb), thumb);
                // Painted after the thumb and in the same rectangle, because it lies on top of it.
                if (thumbLength > kGripperMinThumb) {
                    painter.DrawThemePart(dc, vertical ? kGripperVertPart : kGripperHorzPart,
                                          state(PartThumb), thumb);
                }
            }
            if (!IsEmpty(secondPage)) {
                painter.DrawThemePart(dc, vertical ? kSecondPageVertPart : kSecondPageHorzPart,
                                      state(PartPageAfter), secondPage);
            }
        }
        return;
    }

    const auto arrowState = [&](int part, unsigned kind) {
        // A pressed right arrow gives 0x0003 | 0x0200 = 0x0203. The hot part plays no role in the
        // classic look.
        return kind | (part == pressed ? kDfcsPushed : 0U) | (!enabled ? kDfcsInactive : 0U);
    };
    painter.DrawClassicFrame(dc, firstArrow, CUTKMarkupThemePainter::kFrameScroll,
                             arrowState(PartFirstArrow, vertical ? kDfcsScrollUp : kDfcsScrollLeft));
    painter.DrawClassicFrame(
        dc, secondArrow, CUTKMarkupThemePainter::kFrameScroll,
        arrowState(PartSecondArrow, vertical ? kDfcsScrollDown : kDfcsScrollRight));
    if (!IsEmpty(track)) {
        painter.FillScrollTrack(dc, track);
        // The inversion works on the pattern already filled in, so it must follow the fill. It
        // goes away when the pointer leaves the page area, as nothing counts as pressed then.
        if (pressed == PartPageBefore && !IsEmpty(firstPage)) {
            painter.InvertArea(dc, firstPage);
        } else if (pressed == PartPageAfter && !IsEmpty(secondPage)) {
            painter.InvertArea(dc, secondPage);
        }
        if (!IsEmpty(thumb)) {
            painter.DrawRaisedThumb(dc, thumb);
        }
    }
}
