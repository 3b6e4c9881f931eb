// The Office theme's colour choices, frames and fills of buttons and bars, grippers,
// separators and the small slots. Popup and list items are in CUTKOfficeThemePopup.cpp, edit
// and combo box fields in CUTKOfficeThemeFields.cpp, check and radio marks and icons in
// CUTKOfficeThemeMarks.cpp.
#include "toolkit/themes/CUTKOfficeTheme.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKShadowManager.h"

#include <algorithm>

// Paints flat bars, buttons, grippers and separators by turning state into colour indices and
// passing those to a few small drawing helpers. OfficeRectangleColors and OfficeTextColorIndex
// make the state choices without a DC or an object; DrawRectangle and GetRectangleTextColor apply
// them. The helpers skip an index of -1 or one without a colour, so a gap in the palette leaves a
// part unpainted. Gripper and separator methods serve two passes: with bDraw false they report the
// space they need, and the drawing pass puts its lines there. An opened button and its popup share
// border 43 and meet in fill 30.
IMPLEMENT_DYNAMIC(CUTKOfficeTheme, CUTKPaintManager)

CUTKOfficeTheme::CUTKOfficeTheme()
{
    m_bFlatMenuBar = TRUE;
    m_iconsInfo.bUseFadedIcons = TRUE;
    m_iconsInfo.bUseDisabledIcons = TRUE;
    m_iconsInfo.bIconsWithShadow = TRUE;
    m_iconsInfo.bOfficeStyleDisabledIcons = TRUE;
    m_bEmbossedDisabledText = FALSE;
    // DrawCommandBarSeparator adds this gap to the gutter width to find where a popup separator
    // starts.
    m_nTextGap = 8;
    if (m_pShadowManager != nullptr) {
        m_pShadowManager->m_options = 3;
    }
}

namespace {

// Takes an int because the selected state, though typed BOOL in the callers, also carries the
// keyboard values; a plain truth test would lose that difference.
BOOL IsKeyboardSelection(int selected) noexcept
{
    return selected == CUTKPaintManager::kSelectedKeyboard ||
           selected == CUTKPaintManager::kSelectedKeyboardAlt;
}

BOOL IsVerticalPosition(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight;
}

// With this bit set, AdjustExcludeRect trims vertical controls on popup bars at top and bottom
// instead of at the sides.
constexpr DWORD kStyleLargeRows = 0x200000;
// Makes a floating popup-type bar draw its gutter below the caption; see the floating case of
// DrawCommandBarGripper.
constexpr DWORD kStyleGutterUnderCaption = 0x400000;

}  // namespace

// The tests run from the strongest state to the weakest and the first match wins, so their order
// is part of the result. An enabled button that is both selected and checked passes the
// idle-checked test and gets {33, 50}, while a selected one that is neither pressed nor checked
// falls through to {31, 32}. The default result of -1 and -1 paints nothing.
CUTKOfficeTheme::RectangleColors CUTKOfficeTheme::OfficeRectangleColors(
    BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
    int barPosition) noexcept
{
    if (!bEnabled) {
        // A disabled entry still shows a keyboard selection, so that the user can see where the
        // focus is; a mouse selection on it gets no highlight.
        if (IsKeyboardSelection(bSelected)) {
            if (barPosition == kBarPopup) {
                return {41, 32};
            }
            return {bChecked ? 33 : 31, 32};
        }
        if (bChecked) {
            // On a popup bar the fill is -1, so only the frame 58 is drawn and the bar's own
            // background stays visible inside it.
            return {barPosition == kBarPopup ? -1 : 36, 58};
        }
        return {};
    }
    if (bPopuped) {
        return {30, 43};
    }
    if (bChecked && !bSelected && !bPressed) {
        // A checked value of 2 is a state of its own and takes fill 51 instead of 36; elsewhere in
        // this function it counts as plain checked.
        return {bChecked == 2 ? 51 : 36, 37};
    }
    if (bChecked && bSelected) {
        return {33, 50};
    }
    if (bPressed == kPressedExecuting || bPressed == 3) {
        return {33, 50};
    }
    if (bSelected && bPressed) {
        return {33, 50};
    }
    if (bSelected || bPressed) {
        return {31, 32};
    }
    return {};
}

// Must stay in step with OfficeRectangleColors: index 47 goes with the strong fill 33 and 45 with
// the lighter highlights. For example, selected and pressed gives fill 33 and text 47, selected
// alone gives fill 31 and text 45.
int CUTKOfficeTheme::OfficeTextColorIndex(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                          BOOL bChecked, BOOL bPopuped, int barType,
                                          int barPosition) noexcept
{
    // In popup-type bars only enabled and selected matter; pressed, checked and popuped do not
    // change the text.
    if (barType == kBarTypePopup) {
        if (!bEnabled) {
            return 35;
        }
        return bSelected ? 45 : 44;
    }
    if (!bEnabled) {
        return 60;
    }
    if (bPopuped) {
        return 46;
    }
    if (bPressed == kPressedExecuting || bPressed == 3 || (bSelected && (bPressed || bChecked))) {
        return 47;
    }
    if (bChecked || bSelected || bPressed) {
        return 45;
    }
    return barPosition == kBarPopup ? 44 : 46;
}

COLORREF CUTKOfficeTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                BOOL bChecked, BOOL bPopuped, int barType,
                                                int barPosition)
{
    return GetColor(OfficeTextColorIndex(bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                         barType, barPosition));
}

void CUTKOfficeTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                    BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int /*barType*/,
                                    int barPosition)
{
    const RectangleColors colors =
        OfficeRectangleColors(bSelected, bPressed, bEnabled, bChecked, bPopuped, barPosition);
    // RectangleColors lists the fill first but FillFramed takes the frame first, so pass the
    // members by name and keep this order.
    FillFramed(pDC, rc, colors.frame, colors.fill);
}

// Works in screen coordinates, because the opener and the popup live in different windows: the
// control goes from its bar's client area to the screen, is cut with the popup's window rectangle,
// and the overlap is mapped back to the popup's client area. Both windows must exist already.
CRect CUTKOfficeTheme::PopupJoinRect(IPaintedBar* pBar)
{
    CRect join(0, 0, 0, 0);
    IPaintedControl* owner = pBar != nullptr ? pBar->GetBarPopupOwner() : nullptr;
    IPaintedBar* ownerBar = owner != nullptr ? owner->GetControlBar() : nullptr;
    const HWND popup = pBar != nullptr ? pBar->GetBarWindow() : nullptr;
    // A submenu opened from another popup-type bar gets no join and keeps its whole border.
    if (ownerBar == nullptr || ownerBar->GetBarType() == kBarTypePopup || popup == nullptr ||
        ownerBar->GetBarWindow() == nullptr) {
        return join;
    }
    CRect control = owner->GetControlRect();
    ::MapWindowPoints(ownerBar->GetBarWindow(), nullptr, reinterpret_cast<POINT*>(&control), 2);
    CRect window(0, 0, 0, 0);
    ::GetWindowRect(popup, &window);
    if (!join.IntersectRect(control, window)) {
        return CRect(0, 0, 0, 0);
    }
    ::MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&join), 2);
    // An axis of one pixel is left as it is, since shrinking it would turn the rectangle inside
    // out. An overlap of 60 by 1 becomes 58 by 1, which keeps the border pixel at each end of the
    // join.
    if (join.Width() > 1) {
        join.DeflateRect(1, 0);
    }
    if (join.Height() > 1) {
        join.DeflateRect(0, 1);
    }
    return join;
}

// The bar's position decides first and its type or flatness second. Coordinates are relative to
// the bar's client rectangle, and the corner pixels assume that it starts at 0, 0.
void CUTKOfficeTheme::FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const CRect rc = pBar->GetBarClientRect();
    const int w = rc.Width();
    const int h = rc.Height();
    const int position = pBar->GetBarPosition();
    if (position == kBarFloating) {
        FrameColor(pDC, rc, 61);
        CRect inside = rc;
        inside.DeflateRect(1, 1);
        const int fill = pBar->GetBarType() == kBarTypePopup ? 41
                         : IsFlatToolBar(pBar)               ? COLOR_BTNFACE
                                                             : 30;
        FillColor(pDC, inside, fill);
        // This second frame lies directly inside the first, giving a border two pixels thick; it
        // must follow the fill, which covers the same rectangle.
        FrameColor(pDC, inside, 61);
        PixelColor(pDC, 2, 2, 61);
        PixelColor(pDC, w - 2, 2, 61);
        PixelColor(pDC, 2, h - 2, 61);
        PixelColor(pDC, w - 2, h - 2, 61);
        return;
    }
    if (position == kBarPopup) {
        FillFramed(pDC, rc, 43, 41);
        // Painted after the border, the join overwrites 43 with 30 where the opener touches, so
        // button and popup read as one shape. 30 is also the fill OfficeRectangleColors gives an
        // opened button.
        const CRect join = PopupJoinRect(pBar);
        if (!join.IsRectEmpty()) {
            FillColor(pDC, join, 30);
        }
        return;
    }
    if (IsFlatToolBar(pBar)) {
        FillColor(pDC, rc, COLOR_BTNFACE);
        return;
    }
    FillFramed(pDC, rc, COLOR_BTNFACE, 30);
    // The outermost pixels are already in the button face colour, so recolouring one more pixel at
    // each corner makes the filled area look rounded.
    PixelColor(pDC, 1, 1, COLOR_BTNFACE);
    PixelColor(pDC, w - 2, 1, COLOR_BTNFACE);
    PixelColor(pDC, 1, h - 2, COLOR_BTNFACE);
    PixelColor(pDC, w - 2, h - 2, COLOR_BTNFACE);
}

// Returns the room the gripper takes: a width on horizontal bars, a height on vertical ones and
// the caption's size when floating. The size does not depend on bDraw in the docked cases, so
// layout and painting agree.
CSize CUTKOfficeTheme::DrawCommandBarGripper(CDC* pDC, IPaintedBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr) {
        return CSize(0, 0);
    }
    if (pBar->IsBarDialogBar()) {
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    }
    const CRect client = pBar->GetBarClientRect();
    const BOOL draw = bDraw && pDC != nullptr;
    const int position = pBar->GetBarPosition();
    switch (position) {
    case kBarTop:
    case kBarBottom:
        if (draw) {
            // Lines every second pixel, five clear of both ends. A bar 26 high gets them at y 5, 7
            // and so on to 19, each covering x 3 to 5 because LineColor leaves out the end point.
            for (int y = 5; y < client.Height() - 5; y += 2) {
                LineColor(pDC, 3, y, 6, y, 38);
            }
        }
        return CSize(6, 0);
    case kBarLeft:
    case kBarRight:
        if (draw) {
            for (int x = 5; x < client.Width() - 5; x += 2) {
                LineColor(pDC, x, 3, x, 6, 38);
            }
        }
        return CSize(0, 8);
    case kBarFloating: {
        // The base class draws and measures the caption; its height is needed below to start the
        // gutter underneath.
        const CSize caption = CUTKPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
        if (draw && pBar->GetBarType() == kBarTypePopup &&
            (pBar->GetBarStyleBits() & kStyleGutterUnderCaption) != 0) {
            const CRect borders = GetCommandBarBorders(pBar);
            const int top = borders.top + caption.cy + 1;
            DrawPopupBarGutter(pDC, borders.left - 1, top, GetPopupBarGripperWidth(pBar),
                               client.bottom - borders.bottom - top, FALSE);
        }
        return caption;
    }
    case kBarPopup:
        if (draw && pBar->GetBarType() == kBarTypePopup) {
            const CRect borders = GetCommandBarBorders(pBar);
            DrawPopupBarGutter(pDC, borders.left - 1, borders.top, GetPopupBarGripperWidth(pBar),
                               client.Height() - borders.top - borders.bottom, FALSE);
        }
        // The gutter is only a background behind the items, so it claims no layout space.
        return CSize(0, 0);
    default:
        return CSize(0, 0);
    }
}

CSize CUTKOfficeTheme::DrawDialogBarGripper(CDC* pDC, IPaintedBar* /*pBar*/, BOOL bDraw)
{
    // Text heights below 18 share the minimum of 22, and 18 + 4 gives 22 as well, so the height
    // grows without a jump.
    const CSize size(6, m_nTextHeight < 18 ? 22 : m_nTextHeight + 4);
    if (bDraw && pDC != nullptr) {
        for (int y = 6; y < size.cy - 2; y += 2) {
            LineColor(pDC, 3, y, 6, y, 38);
        }
    }
    return size;
}

// The measuring pass returns the gap to leave before the control, 3 pixels in popup-type bars and
// 6 elsewhere. The drawing pass returns an empty size and puts a one-pixel line into that gap,
// which is why the offsets lie just outside the control or its row.
CSize CUTKOfficeTheme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                               IPaintedControl* pControl, BOOL bDraw)
{
    const BOOL popup = pBar != nullptr && pBar->GetBarType() == kBarTypePopup;
    if (!bDraw) {
        return popup ? CSize(3, 3) : CSize(6, 6);
    }
    if (pDC == nullptr || pBar == nullptr || pControl == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetControlRect();
    const CRect row = pControl->GetControlRowRect();
    const BOOL wrap = pControl->IsControlWrapped();
    CRect line;
    if (popup) {
        // A wrapped control starts a new column in a popup, so the line stands upright at its
        // left. Otherwise it lies above the item and starts beyond the gutter: with left 1, a
        // gutter of 22 and a gap of 8 it begins at x 30.
        line = wrap ? CRect(rc.left - 2, row.top - 1, rc.left - 1, row.bottom + 1)
                    : CRect(rc.left + GetPopupBarGripperWidth(pBar) + m_nTextGap - 1,
                            rc.top - 2, rc.right + 1, rc.top - 1);
    } else if (IsVerticalPosition(pBar->GetBarPosition())) {
        // On a vertical bar the directions swap: a wrap draws an upright line right of the row, a
        // plain separator a level one above the control.
        line = wrap ? CRect(row.right + 2, row.top + 4, row.right + 3, row.bottom)
                    : CRect(row.left, rc.top - 4, row.right, rc.top - 3);
    } else {
        line = wrap ? CRect(row.left, row.top - 4, row.right, row.top - 3)
                    : CRect(rc.left - 4, row.top, rc.left - 3, row.bottom);
    }
    FillColor(pDC, line, 39);
    return CSize(0, 0);
}

// Changes rc in place. Popup-type bars widen it by one on the left and right, combo boxes keep it,
// and other controls lose one pixel on two opposite sides.
void CUTKOfficeTheme::AdjustExcludeRect(CRect& rc, IPaintedControl* pControl, BOOL bVertical)
{
    IPaintedBar* bar = pControl != nullptr ? pControl->GetControlBar() : nullptr;
    if (bar == nullptr) {
        return;
    }
    if (bar->GetBarType() == kBarTypePopup) {
        rc.InflateRect(1, 0);
        return;
    }
    if (pControl->GetControlType() == kControlComboBox) {
        return;
    }
    if (!bVertical ||
        ((bar->GetBarStyleBits() & kStyleLargeRows) != 0 && bar->GetBarPosition() == kBarPopup)) {
        rc.DeflateRect(0, 1);
    } else {
        rc.DeflateRect(1, 0);
    }
}

void CUTKOfficeTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, IPaintedStatusPane* /*pPane*/,
                                              BOOL /*bGripperPane*/)
{
    FrameColor(pDC, rc, COLOR_BTNSHADOW);
}

void CUTKOfficeTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc,
                                                 IPaintedStatusPane* /*pPane*/)
{
    FillColor(pDC, CRect(rc.left - 2, rc.top, rc.left - 1, rc.bottom), 39);
}

CSize CUTKOfficeTheme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    if (!bDraw || pDC == nullptr) {
        return CSize(0, 9);
    }
    FillColor(pDC, rcGripper, 41);
    const int mid = (rcGripper.left + rcGripper.right) / 2;
    // Half the length of the grip lines: 10 pixels are kept free at each side and the length is
    // capped. A width of 100 gives min(40, 16) = 16, so lines of 32; a width of 40 gives 10, so
    // lines of 20.
    const int half = std::min(rcGripper.Width() / 2 - 10, 16);
    if (bSelected) {
        FillFramed(pDC, rcGripper, 32, 31);
        for (int y : {4, 6}) {
            FillColor(pDC, CRect(mid - half, rcGripper.top + y, mid + half, rcGripper.top + y + 1),
                      45);
        }
    } else {
        FillColor(pDC, rcGripper, 30);
        for (int y : {3, 5, 7}) {
            FillColor(pDC, CRect(mid - half, rcGripper.top + y, mid + half, rcGripper.top + y + 1),
                      38);
        }
    }
    return CSize(0, 9);
}

void CUTKOfficeTheme::DrawPopupResizeGripper(CDC* pDC, CRect rcGripper, int kind)
{
    if (pDC == nullptr) {
        return;
    }
    FillColor(pDC, rcGripper, 30);
    // The light square goes first, one pixel down and right, and the dark one then covers their
    // shared pixel; swapping the two would lose the raised look.
    auto dot = [&](int x, int y) {
        FillColor(pDC, CRect(x + 1, y + 1, x + 3, y + 3), COLOR_WINDOW);
        FillColor(pDC, CRect(x, y, x + 2, y + 2), 38);
    };
    if (kind == 2) {
        const int mid = (rcGripper.left + rcGripper.right) / 2;
        // Four dots at a pitch of 4, starting 8 left of the middle, so that the row is centred.
        for (int x : {mid - 8, mid - 4, mid, mid + 4}) {
            dot(x, rcGripper.top + 3);
        }
        return;
    }
    // For other kinds, three dots form a triangle in the bottom right corner.
    dot(rcGripper.right - 4, rcGripper.bottom - 4);
    dot(rcGripper.right - 8, rcGripper.bottom - 4);
    dot(rcGripper.right - 4, rcGripper.bottom - 8);
}

void CUTKOfficeTheme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    FillColor(pDC, CRect(x, y, x + cx, y + cy), bExpanded ? 42 : 30);
}

void CUTKOfficeTheme::FillColor(CDC* pDC, CRect rc, int clr)
{
    // Testing -1 first keeps the marker for no colour from being looked up as an index; the other
    // helpers repeat this guard.
    if (pDC != nullptr && clr != -1 && HasColor(clr)) {
        pDC->FillSolidRect(rc, GetColor(clr));
    }
}

void CUTKOfficeTheme::FrameColor(CDC* pDC, CRect rc, int clr)
{
    if (pDC != nullptr && clr != -1 && HasColor(clr)) {
        pDC->Draw3dRect(rc, GetColor(clr), GetColor(clr));
    }
}

void CUTKOfficeTheme::FillFramed(CDC* pDC, CRect rc, int frame, int fill)
{
    // The fill covers the whole rectangle, edge included, so the frame has to come second.
    FillColor(pDC, rc, fill);
    if (frame != fill) {
        FrameColor(pDC, rc, frame);
    }
}

void CUTKOfficeTheme::PixelColor(CDC* pDC, int x, int y, int clr)
{
    if (pDC != nullptr && clr != -1 && HasColor(clr)) {
        pDC->SetPixel(x, y, GetColor(clr));
    }
}

void CUTKOfficeTheme::LineColor(CDC* pDC, int x0, int y0, int x1, int y1, int clr)
{
    if (pDC == nullptr || clr == -1 || !HasColor(clr)) {
        return;
    }
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, GetColor(clr))) {
        return;
    }
    // Declared after the pen so that it is destroyed before it: GDI does not delete a pen that is
    // still selected into a DC.
    CSelectGuard select(*pDC, pen.m_hObject);
    Line(pDC, x0, y0, x1, y1);
}

void CUTKOfficeTheme::TriangleColor(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, int clr)
{
    if (pDC != nullptr && clr != -1 && HasColor(clr)) {
        Triangle(pDC, pt0, pt1, pt2, GetColor(clr));
    }
}

CUTKOfficeTheme::ClipScope::ClipScope(CDC* pDC)
    : m_dc(pDC != nullptr ? pDC->GetSafeHdc() : nullptr), m_saved(::CreateRectRgn(0, 0, 0, 0))
{
    if (m_dc != nullptr && m_saved != nullptr) {
        // GetClipRgn answers 1 only when the DC has a clip region; 0 means none and -1 an error,
        // and both leave m_hadClip false.
        m_hadClip = ::GetClipRgn(m_dc, m_saved) == 1;
    }
}

CUTKOfficeTheme::ClipScope::~ClipScope()
{
    // Without a saved region, selecting null removes whatever clip was set in the scope.
    // SelectClipRgn works on a copy, so the saved region is still owned here and is deleted below.
    // The DC must outlive the scope.
    if (m_dc != nullptr) {
        ::SelectClipRgn(m_dc, m_hadClip ? m_saved : nullptr);
    }
    if (m_saved != nullptr) {
        ::DeleteObject(m_saved);
    }
}
