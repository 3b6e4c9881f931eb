// Scroll-bar drawing in three looks: the "SCROLLBAR" visual style, a flat face with Marlett
// arrows, and the classic frame controls (also the fallback when visual styles are off).
#include "toolkit/controls/CUTKScrollBarPaintManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/controls/CUTKScrollBase.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>

namespace {

// A rectangle [start, end) along the bar's axis, the bar's full thickness across it.
CRect AxisRect(const UTK_SCROLLBAR_POSINFO& s, int start, int end)
{
    if (s.vertical)
        return CRect(s.pxLeft, start, s.pxRight, end);
    return CRect(start, s.pxLeft, end, s.pxRight);
}

COLORREF Color(int index) { return GetColorManager()->GetColor(index); }

// Returns the state number shared by the themed track and thumb parts: 1 normal, 2 hot, 3 pressed,
// 4 disabled. Disabled wins over pressed, and pressed over hot.
int TrackState(BOOL enabled, BOOL pressed, BOOL hot)
{
    if (!enabled)
        return 4;
    if (pressed)
        return 3;
    return hot ? 2 : 1;
}

}  // namespace

CUTKScrollBarPaintManager::CUTKScrollBarPaintManager(CUTKPaintManager* paintManager)
    : m_pPaintManager(paintManager)
{
    m_themeScrollBar.OpenThemeData(nullptr, L"SCROLLBAR");
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
}

CUTKScrollBarPaintManager::~CUTKScrollBarPaintManager() { m_themeScrollBar.CloseThemeData(); }

void CUTKScrollBarPaintManager::RefreshMetrics()
{
    // Cleared before the theme is reopened, so that no part drawn with the old style is reused
    // with the new one.
    m_partCache.Clear();
    m_themeScrollBar.OpenThemeData(nullptr, L"SCROLLBAR");
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
}

void CUTKScrollBarPaintManager::DrawArrowGlyph(CDC* dc, CRect rc, BOOL horizontal, BOOL first,
                                               BOOL enabled)
{
    // The glyph is fitted to the smaller side with 2 pixels spare around it. In a rectangle 17
    // wide and 20 high, side is 17, the font is 13 high, and the text starts 2 pixels from the
    // left and 3 from the top.
    const int side = std::min(rc.Width(), rc.Height());
    if (side < 6)
        return;
    CFont font;
    if (!font.CreateFont(side - 4, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0,
                         L"MARLETT"))
        return;
    // In the Marlett symbol font the characters 3, 4, 5 and 6 are the left, right, up and down
    // arrows, so first picks left or up.
    const wchar_t glyph = horizontal ? (first ? L'3' : L'4') : (first ? L'5' : L'6');
    // The font is selected out before it is destroyed (the DC scope ends first).
    CUTKFontDC fontDC(dc, &font);
    const COLORREF ink = enabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF oldColor = dc->SetTextColor(ink);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut((rc.Width() - side) / 2 + rc.left + 2, (rc.Height() - side) / 2 + rc.top + 2,
                &glyph, 1);
    // The caller's text colour and background mode are put back because the same DC goes on to
    // paint the rest of the bar.
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

void CUTKScrollBarPaintManager::DrawScrollBar(CDC* dc, CUTKScrollBase* scrollBar)
{
    if (dc == nullptr || scrollBar == nullptr)
        return;
    const UTK_SCROLLBAR_POSINFO& s = scrollBar->GetScrollBarPosInfo();
    const UTK_SCROLLBAR_TRACKINFO* track = scrollBar->GetTrackInfo();
    int hot = UTK_HTNONE;
    int pressed = UTK_HTNONE;
    // During tracking, hotPart names the part that was pressed. It is shown as pressed for a thumb
    // drag wherever the pointer is, but for an arrow or page area only while the pointer is inside
    // it. Nothing is hot while tracking; without tracking, hotPart is the hovered part.
    if (track != nullptr)
        pressed = (track->thumb || track->inside) ? s.hotPart : UTK_HTNONE;
    else
        hot = s.hotPart;
    if (s.pxRight - s.pxLeft < 1)
        return;

    // Widened before subtracting, since posMax - posMin can exceed an int. A range of 0 to 99
    // holds 100 positions, so a page of 100 disables the bar and a page of 99 does not.
    const long long range = static_cast<long long>(s.posMax) - s.posMin + 1;
    const BOOL enabled = range > s.page && scrollBar->IsScrollBarEnabled();
    // A thumb that would reach past the second arrow is not drawn. rcPageUp then stays the whole
    // track, which is painted in one piece.
    const BOOL thumbShown = enabled && s.pxThumbBottom <= s.pxDownArrow;

    const CRect rcUp = AxisRect(s, s.pxTop, s.pxUpArrow);
    const CRect rcDown = AxisRect(s, s.pxDownArrow, s.pxBottom);
    const CRect rcTrack = AxisRect(s, s.pxUpArrow, s.pxDownArrow);
    CRect rcPageUp = rcTrack;
    CRect rcThumb;
    CRect rcPageDown;
    if (thumbShown) {
        rcPageUp = AxisRect(s, s.pxUpArrow, s.pxThumbTop);
        rcThumb = AxisRect(s, s.pxThumbTop, s.pxThumbBottom);
        rcPageDown = AxisRect(s, s.pxThumbBottom, s.pxDownArrow);
    }

    const int style = scrollBar->GetScrollBarStyle();
    // When style 3 is asked for but the theme is not open or not active, control falls through to
    // the classic branch below, not to the flat one.
    if (style == 3 && m_themeScrollBar.IsThemeOpen() && m_themeScrollBar.IsAppThemed()) {
        const int firstBase = s.vertical ? ABS_UPNORMAL : ABS_LEFTNORMAL;
        const int secondBase = s.vertical ? ABS_DOWNNORMAL : ABS_RIGHTNORMAL;
        // The arrow states come in groups of four per direction, in the order normal, hot,
        // pressed, disabled, so the offsets 0 to 3 work from any of the base values chosen above.
        auto arrowState = [&](int base, int part) {
            if (!enabled)
                return base + 3;
            if (pressed == part)
                return base + 2;
            return hot == part ? base + 1 : base;
        };
        HDC target = dc->GetSafeHdc();
        if (!rcUp.IsRectEmpty())
            m_partCache.DrawBackground(m_themeScrollBar, target, SBP_ARROWBTN,
                                       arrowState(firstBase, UTK_HTSCROLLUP), rcUp);
        if (!rcDown.IsRectEmpty())
            m_partCache.DrawBackground(m_themeScrollBar, target, SBP_ARROWBTN,
                                       arrowState(secondBase, UTK_HTSCROLLDOWN), rcDown);
        if (rcTrack.IsRectEmpty())
            return;
        const int lowerPart = s.vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ;
        const int upperPart = s.vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ;
        if (!rcPageUp.IsRectEmpty())
            m_partCache.DrawBackground(
                m_themeScrollBar, target, lowerPart,
                TrackState(enabled, pressed == UTK_HTSCROLLUPPAGE, hot == UTK_HTSCROLLUPPAGE),
                rcPageUp);
        if (!rcPageDown.IsRectEmpty())
            m_partCache.DrawBackground(
                m_themeScrollBar, target, upperPart,
                TrackState(enabled, pressed == UTK_HTSCROLLDOWNPAGE, hot == UTK_HTSCROLLDOWNPAGE),
                rcPageDown);
        if (!rcThumb.IsRectEmpty()) {
            const int state =
                TrackState(enabled, pressed == UTK_HTSCROLLTHUMB, hot == UTK_HTSCROLLTHUMB);
            m_partCache.DrawBackground(m_themeScrollBar, target,
                                       s.vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, state,
                                       rcThumb);
            // The gripper is painted over the thumb, so it comes second, and only when the thumb
            // is at least 14 pixels long.
            if (s.pxThumbBottom - s.pxThumbTop > 13)
                m_partCache.DrawBackground(m_themeScrollBar, target,
                                           s.vertical ? SBP_GRIPPERVERT : SBP_GRIPPERHORZ, state,
                                           rcThumb);
        }
        return;
    }

    if (style == 2) {
        auto flatArrow = [&](CRect rc, BOOL first, int part) {
            if (rc.IsRectEmpty())
                return;
            dc->FillSolidRect(&rc, Color(15));
            // Swapping the two edge colours makes the arrow look sunken while it is pressed.
            if (pressed == part)
                dc->Draw3dRect(&rc, Color(16), Color(20));
            else
                dc->Draw3dRect(&rc, Color(20), Color(16));
            DrawArrowGlyph(dc, rc, !s.vertical, first, enabled);
        };
        flatArrow(rcUp, TRUE, UTK_HTSCROLLUP);
        flatArrow(rcDown, FALSE, UTK_HTSCROLLDOWN);
    } else {
        // Both flags are added to the arrow kind, so the system draws the pushed and greyed looks
        // itself. Any style other than 2 that was not drawn by the theme above ends up here.
        auto frameArrow = [&](CRect rc, UINT kind, int part) {
            if (rc.IsRectEmpty())
                return;
            UINT state = kind;
            if (pressed == part)
                state |= DFCS_PUSHED;
            if (!enabled)
                state |= DFCS_INACTIVE;
            dc->DrawFrameControl(&rc, DFC_SCROLL, state);
        };
        frameArrow(rcUp, s.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, UTK_HTSCROLLUP);
        frameArrow(rcDown, s.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT, UTK_HTSCROLLDOWN);
    }

    if (rcTrack.IsRectEmpty())
        return;
    CWnd* parent = scrollBar->GetParentWindow();
    HWND parentWnd = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    // DefWindowProcW is called directly, so the parent's own handler for this message is not
    // consulted and the default scroll bar brush comes back. Neither this brush nor the system
    // colour brush used in its place belongs to this code, so neither is deleted.
    HBRUSH trackBrush = nullptr;
    if (parentWnd != nullptr)
        trackBrush = reinterpret_cast<HBRUSH>(
            ::DefWindowProcW(parentWnd, WM_CTLCOLORSCROLLBAR,
                             reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                             reinterpret_cast<LPARAM>(parentWnd)));
    if (trackBrush == nullptr)
        trackBrush = ::GetSysColorBrush(COLOR_SCROLLBAR);
    ::FillRect(dc->GetSafeHdc(), &rcTrack, trackBrush);
    // Inverting works on what is already on the DC, so the track has to be filled first. Without a
    // thumb rcPageUp would be the whole track.
    if (pressed == UTK_HTSCROLLUPPAGE && !rcPageUp.IsRectEmpty())
        dc->InvertRect(&rcPageUp);
    if (pressed == UTK_HTSCROLLDOWNPAGE && !rcPageDown.IsRectEmpty())
        dc->InvertRect(&rcPageDown);
    if (!rcThumb.IsRectEmpty()) {
        // A copy is used because BF_ADJUST makes DrawEdge shrink the rectangle it is given.
        CRect rc = rcThumb;
        dc->FillSolidRect(&rc, Color(15));
        if (style == 2)
            dc->Draw3dRect(&rc, Color(20), Color(16));
        else
            dc->DrawEdge(&rc, EDGE_RAISED, BF_RECT | BF_ADJUST);
    }
}

// CUTKScrollBase::GetScrollBarStyle turns a 0 from here into the flat style 2, unless the bar has
// a style of its own.
int CUTKScrollBarPaintManager::GetBaseTheme() const
{
    return m_pPaintManager != nullptr ? m_pPaintManager->GetBaseTheme() : 0;
}
