// The scroll bar's drawing: the visual-styles "SCROLLBAR" parts when the application is
// themed, else the classic arrows, track pattern and raised thumb.
#include "toolkit/markup/controls/CUTKMarkupScrollBar.h"

// Window-bound: the native build of the core compiles this file empty.
#ifdef _WIN32

#include <windows.h>

#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"

namespace {

// "SCROLLBAR" parts.
constexpr int kArrowPart = 1;
constexpr int kThumbHorzPart = 2;
constexpr int kThumbVertPart = 3;
constexpr int kFirstPageHorzPart = 4;
constexpr int kSecondPageHorzPart = 5;
constexpr int kFirstPageVertPart = 6;
constexpr int kSecondPageVertPart = 7;
constexpr int kGripperHorzPart = 8;
constexpr int kGripperVertPart = 9;
// The thumb shows its gripper only above this length.
constexpr int kGripperMinThumb = 13;

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The brush the system fills scroll-bar tracks with: the default answer to
// WM_CTLCOLORSCROLLBAR, asked of the default window procedure in this process (a desktop
// window of another process could hand back a brush not valid here).
HBRUSH TrackBrush(HDC dc)
{
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNFACE));
    HWND desktop = ::GetDesktopWindow();
    auto brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
        desktop, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(desktop)));
    return brush != nullptr ? brush : ::GetSysColorBrush(COLOR_SCROLLBAR);
}

}  // namespace

void CUTKMarkupScrollBar::RenderParts(CUTKMarkupDrawingContext* dc)
{
    const MarkupScrollBarPositions& p = m_positions;
    const Tracking* t = m_pTracking.get();
    const int pressed = t != nullptr && (t->dragging || t->inside) ? p.part : PartNone;
    const int hot = t == nullptr ? p.part : PartNone;
    const bool enabled = IsScrollable();
    const bool vertical = p.vertical != 0;
    int thumbOffset = p.thumbStart - p.upArrowEnd;
    int thumbLength = p.thumbEnd - p.thumbStart;
    if (!enabled || p.downArrowStart < p.thumbEnd) {
        thumbOffset = 0;
        thumbLength = 0;
    }
    // Along the axis from a to b, across it the whole bar.
    const auto along = [&](int a, int b) {
        return vertical ? RECT{p.barRect.left, a, p.barRect.right, b}
                        : RECT{a, p.barRect.top, b, p.barRect.bottom};
    };
    const int barStart = vertical ? p.barRect.top : p.barRect.left;
    const int barEnd = vertical ? p.barRect.bottom : p.barRect.right;
    const int thumbBegin = p.upArrowEnd + thumbOffset;
    const RECT firstArrow = along(barStart, p.upArrowEnd);
    const RECT secondArrow = along(p.downArrowStart, barEnd);
    const RECT track = along(p.upArrowEnd, p.downArrowStart);
    const RECT firstPage = along(p.upArrowEnd, thumbBegin);
    const RECT thumb = along(thumbBegin, thumbBegin + thumbLength);
    const RECT secondPage = along(thumbBegin + thumbLength, p.downArrowStart);

    CUTKWinThemeWrapper theme(TRUE);
    theme.OpenThemeData(nullptr, L"SCROLLBAR");
    HDC hdc = dc->GetDC();
    if (theme.IsThemeOpen() && theme.IsAppThemed()) {
        const auto state = [&](int part) {
            return !enabled ? 4 : part == pressed ? 3 : part == hot ? 2 : 1;
        };
        theme.DrawThemeBackground(hdc, kArrowPart,
                                  state(PartFirstArrow) + (vertical ? 0 : 8), &firstArrow,
                                  nullptr);
        theme.DrawThemeBackground(hdc, kArrowPart,
                                  state(PartSecondArrow) + (vertical ? 4 : 12), &secondArrow,
                                  nullptr);
        if (!IsEmpty(track)) {
            if (!IsEmpty(firstPage)) {
                theme.DrawThemeBackground(hdc, vertical ? kFirstPageVertPart : kFirstPageHorzPart,
                                          state(PartPageBefore), &firstPage, nullptr);
            }
            if (!IsEmpty(thumb)) {
                theme.DrawThemeBackground(hdc, vertical ? kThumbVertPart : kThumbHorzPart,
                                          state(PartThumb), &thumb, nullptr);
                if (thumbLength > kGripperMinThumb) {
                    theme.DrawThemeBackground(hdc,
                                              vertical ? kGripperVertPart : kGripperHorzPart,
                                              state(PartThumb), &thumb, nullptr);
                }
            }
            if (!IsEmpty(secondPage)) {
                theme.DrawThemeBackground(hdc,
                                          vertical ? kSecondPageVertPart : kSecondPageHorzPart,
                                          state(PartPageAfter), &secondPage, nullptr);
            }
        }
        dc->ReleaseDC(hdc);
        return;
    }

    const auto arrowState = [&](int part, UINT kind) {
        return kind | (part == pressed ? DFCS_PUSHED : 0U) | (!enabled ? DFCS_INACTIVE : 0U);
    };
    RECT rect = firstArrow;
    ::DrawFrameControl(hdc, &rect, DFC_SCROLL,
                       arrowState(PartFirstArrow, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT));
    rect = secondArrow;
    ::DrawFrameControl(hdc, &rect, DFC_SCROLL,
                       arrowState(PartSecondArrow, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT));
    if (!IsEmpty(track)) {
        const COLORREF oldBack = ::GetBkColor(hdc);
        const COLORREF oldText = ::GetTextColor(hdc);
        ::FillRect(hdc, &track, TrackBrush(hdc));
        ::SetBkColor(hdc, oldBack);
        ::SetTextColor(hdc, oldText);
        if (pressed == PartPageBefore && !IsEmpty(firstPage)) {
            ::InvertRect(hdc, &firstPage);
        } else if (pressed == PartPageAfter && !IsEmpty(secondPage)) {
            ::InvertRect(hdc, &secondPage);
        }
        if (!IsEmpty(thumb)) {
            rect = thumb;
            ::FillRect(hdc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
            ::DrawEdge(hdc, &rect, EDGE_RAISED, BF_RECT);
        }
    }
    dc->ReleaseDC(hdc);
}

#endif  // _WIN32
