// CUTKSliderOffice2007Theme: a horizontal slider drawn from images: the track, its tick marks,
// the minus and plus buttons and the thumb.
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"

#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/controls/Office2007PainterImage.h"

#include <windows.h>

namespace {

// src drawn at its own size centred on (x, y).
void DrawCentred(CDC* dc, const Office2007PainterImage& image, const CRect& src, int x, int y)
{
    if (src.IsRectEmpty())
        return;
    // The halves are truncated, so a source 11 pixels wide centred on x = 50 covers 45 up to 56,
    // with five pixels on either side of the centre column.
    const int left = x - src.Width() / 2;
    const int top = y - src.Height() / 2;
    image.DrawTransparent(dc, CRect(left, top, left + src.Width(), top + src.Height()), src);
}

}  // namespace

CUTKSliderOffice2007Theme::CUTKSliderOffice2007Theme(CUTKPaintManager* paintManager)
    : CUTKSliderPaintManager(paintManager)
{
}

void CUTKSliderOffice2007Theme::RefreshMetrics()
{
    // The base call must come first: it sets 16 by 16 buttons, and those sizes stay in force when
    // the image below is not available.
    CUTKSliderPaintManager::RefreshMetrics();
    // The buttons take the size of one state of their image.
    const Office2007PainterImage up(L"SLIDERUP");
    if (up) {
        const CSize extent = up.GetExtent();
        m_cxHScroll = extent.cx;
        // The image holds three states one above the other, so a height of 48 gives buttons 16
        // high.
        m_cyHScroll = extent.cy / 3;
    }
    m_nThumbLength = 11;
}

// Paints from back to front: track, ticks, buttons, then the thumb. A part whose image is missing
// is left out and the others are still drawn. The record runs along the axis, so here pxTop and
// pxBottom are x coordinates, while pxLeft and pxRight are the upper and lower y.
void CUTKSliderOffice2007Theme::DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar)
{
    if (dc == nullptr || scrollBar == nullptr)
        return;
    const UTK_SCROLLBAR_POSINFO& s = scrollBar->GetScrollBarPosInfo();
    if (s.vertical || s.rc.right <= s.rc.left)
        return;
    // While a press is tracked the record's part is the pressed one and none is hot.
    const BOOL tracking = scrollBar->GetTrackInfo() != nullptr;
    const int pressed = tracking ? s.hotPart : UTK_HTNONE;
    const int hot = tracking ? UTK_HTNONE : s.hotPart;
    const long long range = static_cast<long long>(s.posMax) - s.posMin;
    // The same test as range + 1 > page: 0 to 100 with a page of 10 can scroll, 0 to 9 with a page
    // of 10 cannot. The 64-bit range keeps the subtraction from overflowing at extreme limits.
    const BOOL enabled = range >= s.page && scrollBar->IsScrollBarEnabled();
    const int middle = (s.pxLeft + s.pxRight) / 2;

    const Office2007PainterImage track(L"SLIDERTRACK");
    // Starts with no height, so without a track image trackMiddle below still comes out as the
    // middle of the bar and the ticks have a line to sit on.
    CRect trackRect(s.pxUpArrow, middle, s.pxDownArrow, middle);
    if (track) {
        const CRect src = track.GetSource(0, 1);
        trackRect.top = (s.pxLeft + s.pxRight - src.Height()) / 2;
        trackRect.bottom = trackRect.top + src.Height();
        track.DrawPart(dc, trackRect, src, CRect(0, 0, 0, 0));
    }
    const int trackMiddle = (trackRect.top + trackRect.bottom) / 2;

    const Office2007PainterImage tick(L"SLIDERTICK");
    if (tick) {
        const CRect src = tick.GetSource(0, 1);
        const double* ticks = scrollBar->GetTicks();
        if (ticks != nullptr && s.posMin < s.posMax) {
            const int left = s.pxUpArrow + 6;
            const int width = s.pxDownArrow - 6 - left;
            const double span = static_cast<double>(s.posMax) - s.posMin;
            for (int i = 0; i < scrollBar->GetTickCount(); ++i) {
                // Maps a scroll position to pixels. With arrows ending at 16 and starting at 116,
                // left is 22 and width 88, so position 50 of 0 to 100 lands at 22 + 44 = 66.
                // Positions outside the range are skipped.
                const double x = width * (ticks[i] - s.posMin) / span;
                if (x < 0 || x > width)
                    continue;
                DrawCentred(dc, tick, src, left + static_cast<int>(x), trackMiddle);
            }
        } else {
            DrawCentred(dc, tick, src, (s.pxUpArrow + s.pxDownArrow) / 2, trackMiddle);
        }
    }

    auto buttonState = [&](int part) { return pressed == part ? 2 : (hot == part ? 1 : 0); };
    const Office2007PainterImage up(L"SLIDERUP");
    if (up)
        up.DrawTransparent(dc, CRect(s.pxTop, s.pxLeft, s.pxUpArrow, s.pxRight),
                           up.GetSource(buttonState(UTK_HTSCROLLUP), 3));
    const Office2007PainterImage down(L"SLIDERDOWN");
    if (down)
        down.DrawTransparent(dc, CRect(s.pxDownArrow, s.pxLeft, s.pxBottom, s.pxRight),
                             down.GetSource(buttonState(UTK_HTSCROLLDOWN), 3));

    // A bar that cannot scroll keeps its track, ticks and buttons but shows no thumb.
    if (!enabled)
        return;
    const Office2007PainterImage thumb(L"SLIDERTHUMB");
    if (!thumb)
        return;
    int state = 0;
    // A press in the page area counts as hot for the thumb, not as pressed; state 2 is kept for a
    // press on the thumb itself.
    if (pressed == UTK_HTSCROLLTHUMB)
        state = 2;
    else if (pressed == UTK_HTSCROLLUPPAGE || pressed == UTK_HTSCROLLDOWNPAGE ||
             hot == UTK_HTSCROLLTHUMB || hot == UTK_HTSCROLLUPPAGE || hot == UTK_HTSCROLLDOWNPAGE)
        state = 1;
    DrawCentred(dc, thumb, thumb.GetSource(state, 3), (s.pxThumbTop + s.pxThumbBottom) / 2,
                middle);
}
