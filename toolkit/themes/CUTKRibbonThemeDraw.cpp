// CUTKRibbonTheme: buttons, split buttons, drop-down glyphs, bar faces, popup menu parts,
// check marks and the toolbar expand button, drawn from the Office 2007 images. The state
// rules are small functions of the control's selection, press, popup, checked and enabled
// values; a state of -1 draws nothing.
#include "toolkit/themes/CUTKRibbonTheme.h"

#include "toolkit/common/CUTKOffice2007Image.h"

#include <algorithm>

namespace {

// RGB() leaves the top byte zero, so no colour built with it can equal this marker. FillPlain
// relies on that to tell a missing colour from a real one such as white.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kNone = -1;

// The parameter is an int because the selection carries more than true or false. BOOL is an int
// too, so the exact value survives being passed through DrawRectangle's BOOL parameters.
BOOL IsKeyboardSelected(int selected) noexcept
{
    return selected == CUTKPaintManager::kSelectedKeyboard ||
           selected == CUTKPaintManager::kSelectedKeyboardAlt;
}

// Press values 2 and 3 show the pressed look even when the control is not selected. A plain press
// of 1 needs a selection as well before the state functions give the pressed state.
BOOL IsKeyboardPress(int pressed) noexcept
{
    return pressed == 2 || pressed == 3;
}

// Popup bars count as vertical here, so DrawSpecialControl puts their expand button along the
// bottom edge instead of the right one.
BOOL IsVerticalPosition(int position) noexcept
{
    return position == CUTKPaintManager::kBarLeft || position == CUTKPaintManager::kBarRight ||
           position == CUTKPaintManager::kBarPopup;
}

// Callers may pass a colour the style text lacks or a rectangle that has shrunk to nothing; both
// are skipped. FillSolidRect also leaves clr behind as the DC's background colour.
void FillPlain(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNoColor && !rc.IsRectEmpty()) {
        pDC->FillSolidRect(rc, clr);
    }
}

// The toolbar button strip's state (0 hot, 1 pressed, 2 checked, 3 checked and hot).
int ToolbarButtonState(int selected, int pressed, BOOL enabled, BOOL checked,
                       BOOL popuped) noexcept
{
    // Disabled outranks all the other values: a button that is both checked and disabled gets no
    // image unless the keyboard selection is on it, and then it shows the hot one.
    if (!enabled) {
        return IsKeyboardSelected(selected) ? 0 : kNone;
    }
    // An open popup shows the checked look whatever the selection and press values are, so this
    // test has to come before them.
    if (popuped) {
        return 2;
    }
    if (checked && selected && !pressed) {
        return 3;
    }
    if (checked && !selected && !pressed) {
        return 2;
    }
    // This comes before the selection test so that selected 0 with pressed 2 gives state 1. With
    // pressed 1 and selected 0 the code runs on to the last line and gives 0, the hot look.
    if (IsKeyboardPress(pressed)) {
        return 1;
    }
    if (selected) {
        return pressed ? 1 : 0;
    }
    return pressed ? 0 : kNone;
}

// DrawSplitButtonFrame fills this once and hands it to both part functions, so the two halves are
// judged from the same values. Keep enabled an int: turned into TRUE or FALSE, the values 4 and 5
// would be lost.
struct SplitValues {
    int selected;
    int pressed;
    BOOL popuped;
    BOOL checked;
    int enabled;  // 0, 1, 4 only the button part, 5 only the drop-down part
};

// The button part's state in its strip of 6 (without the joined groups' extra state).
int SplitButtonPartState(const SplitValues& v) noexcept
{
    const BOOL active = v.selected || v.pressed || v.popuped;
    if (v.enabled == 0) {
        return IsKeyboardSelected(v.selected) ? 5 : kNone;
    }
    // With enabled 5 the button part shows state 4 as soon as the control is active. While idle it
    // falls through, so a checked button still shows state 2.
    if (v.enabled == 5 && active) {
        return 4;
    }
    if (v.popuped) {
        return 5;
    }
    if (v.checked) {
        if (!v.pressed) {
            return v.selected ? 3 : 2;
        }
        // A checked button with pressed 1 shows the pressed state only while it is also selected;
        // without the selection it keeps the checked state 2. Press values 2 and 3 need no
        // selection.
        return IsKeyboardPress(v.pressed) || v.selected ? 1 : 2;
    }
    if (!v.selected && !v.pressed) {
        return kNone;
    }
    if (IsKeyboardPress(v.pressed) || (v.selected && v.pressed)) {
        return 1;
    }
    // Only a plain press without a selection gets this far, since the test above has taken the
    // other presses.
    if (v.pressed) {
        return 5;
    }
    // Selection 4 means the button part itself is hot and gives state 0. Another selection, such
    // as 5 for the drop-down part, gives state 5, so this half lights up as the companion of the
    // hot one.
    return v.selected == 4 ? 0 : 5;
}

// The drop-down part's state in its strip of 5.
int SplitDropDownPartState(const SplitValues& v) noexcept
{
    const BOOL active = v.selected || v.pressed || v.popuped;
    if (v.enabled == 0) {
        return IsKeyboardSelected(v.selected) ? 4 : kNone;
    }
    if (v.enabled == 4 && active) {
        return 3;
    }
    // While the popup is open this part shows state 2 and the button part shows 5, whichever half
    // is selected.
    if (v.popuped) {
        return 2;
    }
    if (v.checked && !v.selected && !v.pressed) {
        return 2;
    }
    if (IsKeyboardPress(v.pressed)) {
        return 0;
    }
    if (v.pressed) {
        return v.selected ? 0 : 4;
    }
    if (v.selected) {
        // The mirror of the button part's last rule: selection 5 makes this half hot, another
        // selection gives the companion state 4. In this strip state 0 serves both the hot and the
        // pressed look.
        return v.selected == 5 ? 0 : 4;
    }
    return kNone;
}

}  // namespace

// Bars that are not popups are handled wholly by the toolbar strips. Popup items get the menu
// images when checked or visibly selected, and the remaining cases go to the inherited drawing.
void CUTKRibbonTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                    BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int barType,
                                    int barPosition)
{
    if (pDC == nullptr) {
        return;
    }
    if (barType != kBarTypePopup) {
        const int state = ToolbarButtonState(bSelected, bPressed, bEnabled, bChecked, bPopuped);
        if (state != kNone) {
            // The height picks the strip drawn for that size: a button 22 high uses the small one,
            // while one of 33 or more uses the large one. The 8-pixel margins are passed for the
            // image's edges.
            DrawImageState(pDC, rc.Height() < 33 ? L"TOOLBARBUTTONS22" : L"TOOLBARBUTTONS50", rc,
                           state, 4, CRect(8, 8, 8, 8));
        }
        return;
    }
    if (barPosition == kBarPopup) {
        // The checked image takes precedence: the return keeps the selection image from being
        // drawn over it when the item is selected too.
        if (bChecked) {
            DrawImageState(pDC, L"MENUCHECKEDITEM", rc, bEnabled ? 0 : 1, 2, CRect(2, 2, 2, 2));
            return;
        }
        // A disabled item shows a selection only when the keyboard put it there, and then from the
        // separate disabled images. Other disabled items fall through to the inherited drawing.
        if (bSelected && (bEnabled || IsKeyboardSelected(bSelected))) {
            const BOOL small = rc.Height() < 33;
            LPCWSTR name = bEnabled ? (small ? L"MENUSELECTEDITEM22" : L"MENUSELECTEDITEM54")
                                    : (small ? L"MENUSELECTEDDISABLEDITEM22"
                                             : L"MENUSELECTEDDISABLEDITEM54");
            DrawImageState(pDC, name, rc, 0, 1, CRect(4, 4, 4, 4));
            return;
        }
    }
    CUTKOffice2007Theme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked,
                                       bPopuped, barType, barPosition);
}

// Both images are looked up before anything is painted, so if either is missing the DC is left as
// it was, text colour included. The two parts are then drawn separately, each with its own state,
// and the glyph goes on top.
void CUTKRibbonTheme::DrawSplitButtonFrame(CDC* pDC, IPaintedControl* pButton, CRect rc)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const BOOL joined = pButton->IsControlInJoinedGroup();
    const BOOL below = pButton->GetControlStyle() == kButtonIconAndCaptionBelow;
    LPCWSTR buttonName = nullptr;
    LPCWSTR dropName = nullptr;
    // In a joined group the image depends on the neighbours. A control that begins a group or is
    // wrapped takes the left-end button image, and one whose successor is absent, begins a group
    // or is wrapped takes the right-end drop-down image.
    if (joined) {
        buttonName = pButton->IsControlBeginGroup() || pButton->IsControlWrapped()
                         ? L"TOOLBARBUTTONSSPECIALSPLITLEFT"
                         : L"TOOLBARBUTTONSSPECIALSPLITCENTER";
        IPaintedControl* next = pButton->GetControlNextInOrder();
        const BOOL last =
            next == nullptr || next->IsControlBeginGroup() || next->IsControlWrapped();
        dropName = last ? L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT"
                        : L"TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER";
    } else {
        buttonName = below ? L"TOOLBARBUTTONSSPLIT50" : L"TOOLBARBUTTONSSPLIT22";
        dropName = below ? L"TOOLBARBUTTONSSPLITDROPDOWN50" : L"TOOLBARBUTTONSSPLITDROPDOWN22";
    }
    CUTKOffice2007Image* buttonImage = GetImage(buttonName);
    CUTKOffice2007Image* dropImage = GetImage(dropName);
    if (buttonImage == nullptr || dropImage == nullptr) {
        return;
    }

    const SplitValues values = {pButton->GetControlSelected(), pButton->GetControlPressed(),
                                pButton->IsControlPopupOpen(), pButton->GetControlChecked(),
                                pButton->GetControlEnabled()};
    // Neither setting is restored on return, so both stay in the DC for whatever is drawn next.
    pDC->SetTextColor(values.enabled != 0 ? RGB(21, 66, 139) : RGB(141, 141, 141));
    pDC->SetBkMode(TRANSPARENT);

    // A joined control is split side by side even when its caption is below, because the joined
    // strips are made for that layout.
    const BOOL dropAtBottom = below && !joined;
    CRect buttonPart = rc;
    CRect dropPart = rc;
    if (dropAtBottom) {
        // The parts share one edge and leave no gap. With rc from 0 to 66 and a drop-down height
        // of 26, the button part is 0 to 40 and the drop-down part 40 to 66.
        dropPart.top = rc.bottom - GetSplitDropDownHeight();
        buttonPart.bottom = dropPart.top;
    } else {
        dropPart.left = rc.right - m_nSplitButtonDropDownWidth;
        buttonPart.right = dropPart.left;
    }
    // The joined groups' strips have one more state at the top.
    const int extra = joined ? 1 : 0;
    const CRect margins(2, 2, 2, 2);
    struct Part {
        CUTKOffice2007Image* image;
        CRect rc;
        int state;
        int count;
    };
    const Part parts[] = {
        {buttonImage, buttonPart, SplitButtonPartState(values), 6 + extra},
        {dropImage, dropPart, SplitDropDownPartState(values), 5 + extra},
    };
    for (const Part& part : parts) {
        // One part can be drawn without the other. An idle, unchecked button gives kNone for both,
        // yet the glyph below is still painted.
        if (part.state == kNone || part.rc.IsRectEmpty()) {
            continue;
        }
        // For a joined control both the index and the count move by one: the pressed button part,
        // state 1, is read as state 2 of 7 instead of state 1 of 6.
        const CRect src = part.image->GetSource(part.state + extra, part.count);
        if (src.IsRectEmpty()) {
            continue;
        }
        const DWORD flags =
            IsInFrameCaption(pButton, part.rc) ? CUTKOffice2007Image::kDrawAlphaKey : 0;
        part.image->DrawImageFlags(pDC, part.rc, src, margins, kMagenta, flags);
    }
    // The glyph is drawn here only for the side-by-side layout. Its centre lies one pixel left of
    // the drop-down part's middle: with rc.right 100 and a width of 12, x is 100 - 6 - 1 = 93.
    // Enabled 4 greys it, since then only the button part works.
    if (!dropAtBottom) {
        DrawControlPopupGlyph(pDC, pButton,
                              CPoint(rc.right - m_nSplitButtonDropDownWidth / 2 - 1,
                                     (rc.top + rc.bottom) / 2),
                              values.selected, values.popuped,
                              values.enabled != 0 && values.enabled != 4, FALSE);
    }
}

void CUTKRibbonTheme::DrawControlPopupGlyph(CDC* pDC, IPaintedControl* pButton, CPoint pt,
                                            BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                                            BOOL bVert)
{
    if (bVert) {
        CUTKOffice2007Theme::DrawControlPopupGlyph(pDC, pButton, pt, bSelected, bPopuped,
                                                   bEnabled, bVert);
        return;
    }
    if (pDC == nullptr) {
        return;
    }
    // The box is 5 by 4 pixels around pt, right and bottom edges excluded: pt (50, 11) gives 48 to
    // 53 across and 9 to 13 down. Callers therefore pass the glyph's centre, not its corner.
    const CRect box(pt.x - 2, pt.y - 2, pt.x + 3, pt.y + 2);
    const int state = !bEnabled ? 3 : (bSelected || bPopuped ? 1 : 0);
    const DWORD flags =
        IsInFrameCaption(pButton, box) ? CUTKOffice2007Image::kDrawAlphaKey : 0;
    DrawImageState(pDC, L"TOOLBARBUTTONDROPDOWNGLYPH", box, state, 4, CRect(0, 0, 0, 0),
                   kMagenta, flags);
}

void CUTKRibbonTheme::FillCommandBarEntry(CDC* pDC, IPaintedBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr) {
        return;
    }
    const int position = pBar->GetBarPosition();
    const CRect client = pBar->GetBarClientRect();
    if (position == kBarPopup) {
        DrawImageState(pDC, L"POPUPBARFRAME", client, 0, 1, CRect(4, 4, 4, 4));
        return;
    }
    // Flat and floating bars skip the face images and take the inherited fill, as does a docked
    // bar whose face image is missing.
    if (!IsFlatToolBar(pBar) && position != kBarFloating) {
        LPCWSTR face = position == kBarTop || position == kBarBottom ? L"TOOLBARFACEHORIZONTAL"
                                                                     : L"TOOLBARFACEVERTICAL";
        if (DrawImageState(pDC, face, client, 0, 1, CRect(5, 5, 5, 5))) {
            return;
        }
    }
    CUTKOffice2007Theme::FillCommandBarEntry(pDC, pBar);
}

CSize CUTKRibbonTheme::DrawCommandBarSeparator(CDC* pDC, IPaintedBar* pBar,
                                               IPaintedControl* pControl, BOOL bDraw)
{
    if (pBar == nullptr || pBar->GetBarType() != kBarTypePopup) {
        return CUTKOffice2007Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    // The 2 by 2 size is the same whether the call measures or draws, and also when the colour is
    // missing, so the layout does not depend on the style text.
    if (!bDraw || pDC == nullptr || pControl == nullptr ||
        m_clrMenuPopupSeparator == kNoColor) {
        return CSize(2, 2);
    }
    const CRect rc = pControl->GetControlRect();
    if (pControl->IsControlWrapped()) {
        // A new column: the line runs down the band the control starts.
        const CRect band = pControl->GetControlRowRect();
        // The line is one pixel wide and sits in the gap before the control: with rc.left 100 it
        // covers column 98. It reaches one pixel past the band at both ends.
        FillPlain(pDC, CRect(rc.left - 2, band.top - 1, rc.left - 1, band.bottom + 1),
                  m_clrMenuPopupSeparator);
        return CSize(2, 2);
    }
    // The line starts beyond the gutter so that it does not cross it: with rc.left 0, a gripper
    // width of 24 and a text gap of 8, x is 31. The dark row and the light row under it fill the
    // two pixels just above the control.
    const int x = rc.left + GetPopupBarGripperWidth(pBar) + m_nTextGap - 1;
    FillPlain(pDC, CRect(x, rc.top - 2, rc.right, rc.top - 1), m_clrMenuPopupSeparator);
    FillPlain(pDC, CRect(x, rc.top - 1, rc.right, rc.top), RGB(245, 245, 245));
    return CSize(2, 2);
}

void CUTKRibbonTheme::DrawPopupBarGutter(CDC* pDC, int x, int y, int cx, int cy,
                                         BOOL bExpanded)
{
    if (pDC == nullptr || cx <= 0 || cy <= 0) {
        return;
    }
    // The order matters, because the shadow column is painted over the gradient's last column.
    // With x 0 and cx 24 the gradient covers columns 1 to 23, the shadow column 23 and the light
    // line column 24, one pixel outside the given width.
    FillGradient(pDC, CRect(x + 1, y, x + cx, y + cy),
                 bExpanded ? m_grcExpandedGripper : m_grcPopupGripper, TRUE);
    FillPlain(pDC, CRect(x + cx - 1, y, x + cx, y + cy), m_clrMenuGripperShadow);
    FillPlain(pDC, CRect(x + cx, y, x + cx + 1, y + cy), RGB(245, 245, 245));
}

void CUTKRibbonTheme::FillPopupLabel(CDC* pDC, CRect rc)
{
    if (pDC == nullptr) {
        return;
    }
    FillColor(pDC, rc, 56);
    // Drawn after the fill, because it replaces the bottom row of the label's background.
    FillPlain(pDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), RGB(197, 197, 197));
}

void CUTKRibbonTheme::DrawSplitPopupDivider(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    const CRect rc = pButton->GetControlRect();
    const BOOL enabled = pButton->GetControlEnabled() != 0;
    const int selected = pButton->GetControlSelected();
    const BOOL open = pButton->IsControlPopupOpen();
    const CRect margins(2, 2, 2, 2);
    const int arrowLeft = rc.right - m_nSplitButtonPopupWidth;
    // The part left of the arrow gets an image only for enabled items taller than 33 pixels; the
    // arrow part below is drawn for every item.
    if (enabled && rc.Height() > 33) {
        // State 2 marks the button part as the active one: selection 4, or a keyboard selection
        // while the popup is closed. Once the popup opens, a keyboard selection drops to state 1
        // and the arrow part takes state 2 instead.
        const int state = !selected ? 0
                          : selected == 4 || (IsKeyboardSelected(selected) && !open) ? 2
                                                                                     : 1;
        DrawImageState(pDC, L"MENUSPLITITEM", CRect(rc.left, rc.top, arrowLeft, rc.bottom), state,
                       3, margins, kMagenta);
    }
    const int arrowState = !selected || !enabled ? 0 : (open ? 2 : 1);
    DrawImageState(pDC, L"MENUSPLITDROPDOWN", CRect(arrowLeft, rc.top, rc.right, rc.bottom),
                   arrowState, 3, margins, kMagenta);
}

void CUTKRibbonTheme::DrawPopupItemArrow(CDC* pDC, IPaintedControl* pButton)
{
    if (pDC == nullptr || pButton == nullptr) {
        return;
    }
    CUTKOffice2007Image* image = GetImage(L"MENUPOPUPGLYPH");
    if (image == nullptr) {
        return;
    }
    const CRect src = image->GetSource(pButton->GetControlEnabled() ? 0 : 1, 2);
    const CRect rc = pButton->GetControlRect();
    // The arrow keeps its image size. Its left edge is 14 pixels from the item's right edge and it
    // is centred vertically: an item from 0 to 22 with an arrow 7 high puts its top at 7.
    const CPoint at(rc.right - 14, (rc.top + rc.bottom - src.Height()) / 2);
    image->DrawImageFlags(pDC, CRect(at, src.Size()), src, CRect(0, 0, 0, 0), kMagenta, 0);
}

CSize CUTKRibbonTheme::DrawCheckBoxMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                        BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        int state = !bEnabled ? 3 : (bSelected && bPressed ? 2 : (bSelected ? 1 : 0));
        // The 12 states are three groups of four: unchecked, checked and the third check value 2.
        // Enabled, selected and checked gives 1 + 4 = 5; disabled with check value 2 gives 3 + 8 =
        // 11. bChecked holds three values despite its type, so it must not be reduced to true or
        // false.
        state += bChecked == 1 ? 4 : (bChecked == 2 ? 8 : 0);
        DrawImageState(pDC, L"TOOLBARBUTTONCHECKBOX", rc, state, 12, CRect(0, 0, 0, 0));
    }
    return CSize(13, 13);
}

CSize CUTKRibbonTheme::DrawRadioButtonMark(CDC* pDC, CRect rc, BOOL bDraw, BOOL bSelected,
                                           BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    if (bDraw && pDC != nullptr) {
        int state = !bEnabled ? 3 : (bSelected && bPressed ? 2 : (bSelected ? 1 : 0));
        // Only two groups of four here, so any nonzero check value counts as checked: pressed,
        // selected and checked gives 2 + 4 = 6 of 8.
        state += bChecked ? 4 : 0;
        DrawImageState(pDC, L"TOOLBARBUTTONRADIOBUTTON", rc, state, 8, CRect(0, 0, 0, 0));
    }
    return CSize(13, 13);
}

void CUTKRibbonTheme::DrawCheckMark(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr)
{
    // One strip of four serves this method and DrawRadioDot: 0 and 1 are the check mark enabled
    // and disabled, 2 and 3 the radio dot. clr matters only to the inherited drawing, as the image
    // brings its own colours.
    CUTKOffice2007Image* image = GetImage(L"MENUCHECKEDITEMMARK");
    if (image == nullptr || pDC == nullptr) {
        CUTKOffice2007Theme::DrawCheckMark(pDC, rcCheck, bEnabled, clr);
        return;
    }
    const CRect src = image->GetSource(bEnabled ? 0 : 1, 4);
    const CPoint at(rcCheck.left + (rcCheck.Width() - src.Width()) / 2,
                    rcCheck.top + (rcCheck.Height() - src.Height()) / 2);
    image->DrawImageFlags(pDC, CRect(at, src.Size()), src, CRect(0, 0, 0, 0), kMagenta, 0);
}

void CUTKRibbonTheme::DrawRadioDot(CDC* pDC, CRect rcCheck, BOOL bEnabled, COLORREF clr)
{
    CUTKOffice2007Image* image = GetImage(L"MENUCHECKEDITEMMARK");
    if (image == nullptr || pDC == nullptr) {
        CUTKOffice2007Theme::DrawRadioDot(pDC, rcCheck, bEnabled, clr);
        return;
    }
    const CRect src = image->GetSource(bEnabled ? 2 : 3, 4);
    // Centres the dot at its image size: a 22-pixel box and a 16-pixel image leave 3 pixels on
    // each side.
    const CPoint at(rcCheck.left + (rcCheck.Width() - src.Width()) / 2,
                    rcCheck.top + (rcCheck.Height() - src.Height()) / 2);
    image->DrawImageFlags(pDC, CRect(at, src.Size()), src, CRect(0, 0, 0, 0), kMagenta, 0);
}

void CUTKRibbonTheme::DrawPopupResizeGripper(CDC* pDC, CRect rcGripper, int kind)
{
    // The face image decides which drawing is used, so a set without it gets the inherited gripper
    // whole and not a mix of both.
    if (GetImage(L"POPUPBARRESIZEGRIPPERFACE") == nullptr) {
        CUTKOffice2007Theme::DrawPopupResizeGripper(pDC, rcGripper, kind);
        return;
    }
    if (pDC == nullptr) {
        return;
    }
    DrawImageState(pDC, L"POPUPBARRESIZEGRIPPERFACE", rcGripper, 0, 1, CRect(1, 1, 1, 1),
                   kMagenta);
    CUTKOffice2007Image* grip =
        GetImage(kind == 2 ? L"POPUPBARRESIZEGRIPPERHEIGHT" : L"POPUPBARRESIZEGRIPPERWIDTH");
    if (grip == nullptr) {
        return;
    }
    const CRect src = grip->GetSource(0, 1);
    // Kind 2 centres the grip along the bottom edge; the other kinds put it in the bottom right
    // corner. In both cases it is drawn over the face at its image size.
    const int left = kind == 2 ? rcGripper.left + (rcGripper.Width() - src.Width()) / 2
                               : rcGripper.right - src.Width();
    const CRect dest(left, rcGripper.bottom - src.Height(), left + src.Width(), rcGripper.bottom);
    grip->DrawImageFlags(pDC, dest, src, CRect(0, 0, 0, 0), kMagenta, 0);
}

CSize CUTKRibbonTheme::DrawSpecialControl(CDC* pDC, int kind, IPaintedControl* pButton,
                                          IPaintedBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    if (kind != 0 || pButton == nullptr || pBar == nullptr) {
        return CUTKOffice2007Theme::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
    }
    const BOOL vertical = IsVerticalPosition(pBar->GetBarPosition());
    LPCWSTR name = vertical ? L"TOOLBAREXPANDBUTTONVERTICAL" : L"TOOLBAREXPANDBUTTONHORIZONTAL";
    CUTKOffice2007Image* image = GetImage(name);
    if (image == nullptr) {
        return CUTKOffice2007Theme::DrawSpecialControl(pDC, kind, pButton, pBar, bDraw, lpParam);
    }
    // With bDraw FALSE this call positions the button instead of measuring it, and the drawing
    // below reads that position back through GetControlRect. The button takes the last 12 pixels:
    // a horizontal bar with a 300 by 26 client gets 288 to 300 across, full height.
    if (!bDraw) {
        const CRect client = pBar->GetBarClientRect();
        const int cx = client.Width();
        const int cy = client.Height();
        pButton->PlaceControl(vertical ? CRect(0, cy - 12, cx, cy) : CRect(cx - 12, 0, cx, cy));
        return CSize(0, 0);
    }
    if (pDC == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pButton->GetControlRect();
    const BOOL open = pButton->IsControlPopupOpen();
    const BOOL selected = pButton->GetControlSelected() != 0;
    const CRect src = image->GetSource(open ? 2 : (selected ? 1 : 0), 3);
    image->DrawImageFlags(pDC, rc, src, CRect(3, 3, 3, 3), kMagenta, 0);

    BOOL hidden = pBar->IsBarControlsHidden();
    // A caller that passes lpParam overrides the bar's own answer; it must point to a BOOL.
    if (lpParam != nullptr) {
        hidden = *static_cast<BOOL*>(lpParam);
    }
    CRect glyph = rc;
    glyph.OffsetRect(vertical ? 0 : -1, vertical ? -1 : 0);
    CRect shadow = glyph;
    shadow.OffsetRect(1, 1);
    // The highlight copy, one pixel right and down, goes first so that the glyph covers it where
    // they overlap. Colour 45 is used only while the button is selected with its popup closed,
    // otherwise 46.
    DrawExpandGlyph(pDC, vertical, shadow, hidden, GetColor(COLOR_BTNHIGHLIGHT));
    DrawExpandGlyph(pDC, vertical, glyph, hidden, GetColor(open || !selected ? 46 : 45));
    return CSize(0, 0);
}
