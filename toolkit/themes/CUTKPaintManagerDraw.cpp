// Caption text of controls as every theme draws it: mnemonics shown or hidden by the keyboard
// cues, embossed disabled text, one- and two-line captions with their popup glyphs, and the
// caption layout of icon-and-text toolbar buttons. The dispatch of DrawControl lives here too.
#include "toolkit/themes/CUTKPaintManager.h"

#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

namespace {

// Whether a control's caption is drawn enabled: split-button popups use 4 (arrow part
// disabled) and 5 (button part disabled); which of them disables the caption depends on
// whether the arrow sits below (style 4) or beside it.
BOOL IsCaptionEnabled(IPaintedControl* control)
{
    // For a split button, 5 disables the caption in both layouts, while 4 disables it with the
    // arrow below and leaves it enabled with the arrow beside. Other nonzero values count as
    // enabled, and on other control types so do 4 and 5.
    const int enabled = control->GetControlEnabled();
    if (enabled == 0) {
        return FALSE;
    }
    if (control->GetControlType() == CUTKPaintManager::kControlSplitButtonPopup) {
        if (enabled == 5 || (enabled == 4 && control->GetControlStyle() ==
                                                 CUTKPaintManager::kButtonIconAndCaptionBelow)) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

// Fields are routed out first, then the control's bar picks the layout: a popup bar gets the row
// layout, another bar or no bar at all gets the toolbar layout. A missing DC or control yields a
// zero size. bDraw is handed through, so one entry point serves measuring and painting.
CSize CUTKPaintManager::DrawControl(CDC* pDC, IPaintedControl* pControl, BOOL bDraw)
{
    if (pDC == nullptr || pControl == nullptr) {
        return CSize(0, 0);
    }
    // A named object, so it lives until the function returns and spans each layout below; an
    // unnamed temporary would end with this statement.
    const CFullColourIcons fullColour(this, IsRibbonControl(pControl));
    const int type = pControl->GetControlType();
    if (type == kControlEdit && pControl->IsEditField()) {
        return DrawControlEdit(pDC, pControl, bDraw);
    }
    if (type == kControlEdit || type == kControlComboBox) {
        // The combo box draws its own field; both are measured and labelled here.
        return DrawControlField(pDC, pControl, bDraw, type == kControlComboBox);
    }
    // The slots set text colours and modes as they go; the caller gets its DC back as it was.
    const HDC dc = pDC->GetSafeHdc();
    const COLORREF oldText = ::GetTextColor(dc);
    const COLORREF oldBk = ::GetBkColor(dc);
    const int oldMode = ::GetBkMode(dc);
    IPaintedBar* bar = pControl->GetControlBar();
    const CSize size = bar != nullptr && bar->GetBarType() == kBarTypePopup
                           ? DrawControlPopupParent(pDC, pControl, bDraw)
                           : DrawControlToolBarParent(pDC, pControl, bDraw);
    ::SetBkMode(dc, oldMode);
    ::SetBkColor(dc, oldBk);
    ::SetTextColor(dc, oldText);
    return size;
}

// TRUE when the control sits in a ribbon group itself or when a bar on the way up is a ribbon. A
// button in a submenu is found by climbing from its popup to the control that opened it, then to
// that control's bar, and so on.
BOOL CUTKPaintManager::IsRibbonControl(IPaintedControl* pControl)
{
    if (pControl == nullptr) {
        return FALSE;
    }
    if (pControl->IsControlInRibbonGroup()) {
        return TRUE;
    }
    // Up the chain of popups to the bar that opened the first; bounded against a loop.
    IPaintedBar* bar = pControl->GetControlBar();
    // At most 16 bars are examined. The climb also ends, with FALSE, at a bar without an owner
    // control or at an owner without a bar.
    for (int depth = 0; bar != nullptr && depth < 16; ++depth) {
        if (bar->IsBarRibbon()) {
            return TRUE;
        }
        IPaintedControl* owner = bar->GetBarPopupOwner();
        bar = owner != nullptr ? owner->GetControlBar() : nullptr;
    }
    return FALSE;
}

// The setting has three states: negative leaves the choice to the control's bar, zero hides the
// cues and a positive value shows them. With the choice left to the bar, a null control or one
// without a bar shows none.
BOOL CUTKPaintManager::IsKeyboardCuesShown(IPaintedControl* pControl) const
{
    if (m_nShowKeyboardCues >= 0) {
        return m_nShowKeyboardCues > 0;
    }
    IPaintedBar* bar = pControl != nullptr ? pControl->GetControlBar() : nullptr;
    return bar != nullptr && bar->IsBarKeyboardCuesVisible();
}

// Takes the text in both forms because the choice depends on the state: the form with mnemonics is
// drawn only for horizontal text with cues shown, the stripped form in the other cases. The
// stripped form goes with DT_NOPREFIX so that an ampersand left in it is drawn as a character.
void CUTKPaintManager::DrawControlCaption(CDC* pDC, IPaintedControl* pControl,
                                          const CString& caption, const CString& captionNoMnemonics,
                                          CRect rc, BOOL bVert, BOOL bCentered)
{
    const BOOL enabled = pControl->GetControlEnabled() != 0;
    const BOOL cues = IsKeyboardCuesShown(pControl);
    UINT flags = DT_SINGLELINE | (bCentered ? DT_CENTER : 0);
    // Turned text extends outside the rectangle the callers pass, which mainly fixes its start
    // point, so clipping to it would cut the glyphs off.
    if (bVert) {
        flags |= DT_NOCLIP | DT_NOPREFIX;
    }
    // The highlight copy goes down first, one pixel right and down, so that the real text painted
    // afterwards covers all but its lower right edge.
    if (!enabled && m_bEmbossedDisabledText) {
        const COLORREF old = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect rcEmboss = rc;
        rcEmboss.OffsetRect(1, 1);
        UTKScriptText::Draw(pDC, captionNoMnemonics, rcEmboss, flags | DT_NOPREFIX | DT_VCENTER);
        pDC->SetTextColor(old);
    }
    // Turned text leaves here, before the cues and the composited path are considered, and without
    // DT_VCENTER because the callers have already worked out its position.
    if (bVert) {
        UTKScriptText::Draw(pDC, captionNoMnemonics, rc, flags);
        return;
    }
    const BOOL composited = pControl->IsControlInRibbonCaption();
    if (cues) {
        DrawComposedText(pDC, caption, rc, flags | DT_VCENTER, composited);
    } else {
        DrawComposedText(pDC, captionNoMnemonics, rc, flags | DT_NOPREFIX | DT_VCENTER,
                         composited);
    }
}

// With bDraw off, rc is an output: DT_CALCRECT writes the text size into it, and
// DrawControlPopupParent reads the size from there. With bDraw on, rc is the cell in which the
// text is centred vertically. Whether ampersands are prefixes is up to the caller's flags.
int CUTKPaintManager::DrawControlText(CDC* pDC, const CString& text, CRect& rc, UINT flags,
                                      BOOL bDraw, BOOL bSelected, BOOL bEnabled)
{
    if (!bDraw) {
        // Ellipsis flags would fit the text to the empty rectangle instead of measuring it.
        const UINT measure = flags & ~(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
        return UTKScriptText::Draw(pDC, text, rc, measure | DT_CALCRECT | DT_SINGLELINE);
    }
    // Selected items get no embossing even when disabled.
    if (!bSelected && !bEnabled && m_bEmbossedDisabledText) {
        const COLORREF old = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect rcEmboss = rc;
        rcEmboss.OffsetRect(1, 1);
        UTKScriptText::Draw(pDC, text, rcEmboss, flags | DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(old);
    }
    return UTKScriptText::Draw(pDC, text, rc, flags | DT_SINGLELINE | DT_VCENTER);
}

// Text on a composited window frame needs correct alpha, which plain GDI text output does not
// write. It is therefore drawn through a buffered DIB with the theme API. Where themes or the
// buffer are unavailable, the text is still drawn the plain way.
void CUTKPaintManager::DrawComposedText(CDC* pDC, const CString& text, CRect rc, UINT flags,
                                        BOOL bComposited)
{
    if (!bComposited) {
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    CUTKWinThemeWrapper globals;
    globals.OpenThemeData(nullptr, L"GLOBALS");
    if (!globals.IsAppThemed()) {
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    BP_PAINTPARAMS params = {};
    params.cbSize = sizeof(params);
    HDC bufferDC = nullptr;
    // The buffer DC uses the target's coordinates, so rc serves unchanged for both DCs. The
    // existing background is copied in first, since the whole rectangle is written back at the end
    // and would otherwise lose what was painted under the text.
    HPAINTBUFFER buffer = globals.BeginBufferedPaint(pDC->GetSafeHdc(), &rc,
                                                     BPBF_TOPDOWNDIB, &params, &bufferDC);
    if (buffer == nullptr || bufferDC == nullptr) {
        UTKScriptText::Draw(pDC, text, rc, flags);
        return;
    }
    ::BitBlt(bufferDC, rc.left, rc.top, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left,
             rc.top, SRCCOPY);
    // The buffer DC does not inherit the caller's font, so the text would come out in another face
    // and size without this. The old font is put back before the buffer is released.
    HGDIOBJ oldFont = ::SelectObject(bufferDC, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    DTTOPTS options = {};
    options.dwSize = sizeof(options);
    // crText is honoured only because DTT_TEXTCOLOR is set; without that flag the theme would
    // choose the colour.
    options.dwFlags = DTT_COMPOSITED | DTT_TEXTCOLOR;
    options.crText = pDC->GetTextColor();
    globals.DrawThemeTextEx(bufferDC, 0, 0, text, text.GetLength(), flags, &rc, &options);
    ::SelectObject(bufferDC, oldFont);
    // TRUE copies the buffer to the target DC; with FALSE the text would be discarded.
    globals.EndBufferedPaint(buffer, TRUE);
}

// Measures or draws a one-line caption. A measuring call ignores rc and includes the room for the
// popup glyph; a drawing call returns the bare text size. For vertical text width and height are
// swapped, so cx is then the line height and cy the run of the text.
CSize CUTKPaintManager::DrawControlCaptionText(CDC* pDC, IPaintedControl* pControl, CRect rc,
                                               BOOL bDraw, BOOL bVert, BOOL bCentered,
                                               BOOL bPopupGlyph)
{
    const CString caption = pControl->GetControlCaption();
    CString plain = caption;
    StripMnemonics(plain);
    // An empty caption is measured as one space, which keeps the height at a full text line.
    const CSize text = UTKScriptText::Extent(pDC, plain.IsEmpty() ? CString(L" ") : plain);
    if (!bDraw) {
        CSize size = text;
        if (bPopupGlyph) {
            // Text of 40 by 13 with a glyph becomes 50 by 13 when m_nCaptionOption is 0 and 48 by
            // 13 otherwise.
            size.cx += 8 + (m_nCaptionOption == 0 ? 2 : 0);
        }
        return bVert ? CSize(size.cy, size.cx) : size;
    }
    // The 5 leads from the end of the text to the glyph's anchor point. Centred in 0 to 100, text
    // 40 wide has length 45, starts at 27 and puts the glyph at 72.
    const int length = text.cx + (bPopupGlyph ? 5 : 0);
    const BOOL selected = pControl->GetControlSelected() != 0;
    const BOOL popuped = pControl->IsControlPopupOpen();
    const BOOL enabled = pControl->GetControlEnabled() != 0;
    if (!bVert) {
        if (bCentered) {
            rc.left += (rc.Width() - length) / 2;
        }
        // Centring is passed as FALSE because rc.left has already been moved; DT_CENTER would
        // shift the text a second time, away from its glyph.
        DrawControlCaption(pDC, pControl, caption, plain, rc, FALSE, FALSE);
        if (bPopupGlyph) {
            DrawControlPopupGlyph(pDC, pControl,
                                  CPoint(rc.left + length, (rc.top + rc.bottom) / 2), selected,
                                  popuped, enabled, FALSE);
        }
    } else {
        // Text turned to run downward: its cell extends to the left of the start point.
        const int x = rc.right - (rc.right - text.cy - rc.left + 1) / 2;
        int top = rc.top;
        if (bCentered) {
            top += (rc.Height() - length + 1) / 2;
        }
        // In a column from 0 to 22 with a line height of 13, x is 22 - 10 / 2 = 17, so the turned
        // text covers 4 to 17.
        DrawControlCaption(pDC, pControl, caption, plain, CRect(x, top, x + text.cy, rc.bottom),
                           TRUE, FALSE);
        if (bPopupGlyph) {
            DrawControlPopupGlyph(pDC, pControl, CPoint((rc.left + rc.right) / 2, top + length - 1),
                                  selected, popuped, enabled, TRUE);
        }
    }
    return bVert ? CSize(text.cy, text.cx) : text;
}

// Breaks at the space nearest the middle, and of two equally near ones takes the left. The space
// itself is dropped. "Page Setup" has length 10 and middle 5: position 5 is no space, position 4
// is, giving "Page" and "Setup". Without a break line1 holds the whole caption and line2 is empty,
// so callers may ignore the result.
BOOL CUTKPaintManager::SplitCaption(const CString& caption, CString& line1, CString& line2)
{
    line1 = caption;
    line2.Empty();
    const int length = caption.GetLength();
    if (length < 4 || caption[0] == L' ') {
        return FALSE;
    }
    const int middle = length / 2;
    // This limit keeps the search off the ends: the lowest position tried is 2, so the first line
    // has at least two characters.
    const int steps = length / 2 - 1;
    for (int i = 0; i < steps; ++i) {
        for (int pos : {middle - i, middle + i}) {
            if (pos > 0 && pos < length && caption[pos] == L' ') {
                line1 = caption.Left(pos);
                line2 = caption.Mid(pos + 1);
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Measures or draws the caption of a button with its text below the icon. The size is meaningful
// only when measuring; a drawing call returns zero.
CSize CUTKPaintManager::DrawTwoLineControlText(CDC* pDC, IPaintedControl* pControl, CRect rc,
                                               BOOL bDraw, BOOL bVert, BOOL bPopupGlyph)
{
    CString line1;
    CString line2;
    if (m_bTwoLineCaptions) {
        SplitCaption(pControl->GetControlCaption(), line1, line2);
    } else {
        line1 = pControl->GetControlCaption();
    }
    // Mnemonics are stripped after the split, so each line has a matching pair of texts for
    // DrawControlCaption and the widths leave the ampersands out.
    CString plain1 = line1;
    CString plain2 = line2;
    StripMnemonics(plain1);
    StripMnemonics(plain2);
    const int w1 = plain1.IsEmpty() ? 0 : UTKScriptText::Extent(pDC, plain1).cx;
    const int w2 = plain2.IsEmpty() ? 0 : UTKScriptText::Extent(pDC, plain2).cx;
    if (!bDraw) {
        // The glyph shares the second line, so only that line is widened. Widths of 40 and 36 with
        // a glyph give 44. The 24 is a fixed extent across both lines.
        const int width = std::max(w1, w2 + (bPopupGlyph ? 8 : 0));
        return bVert ? CSize(24, width) : CSize(width, 24);
    }
    const BOOL selected = pControl->GetControlSelected() != 0;
    const BOOL popuped = pControl->IsControlPopupOpen();
    const BOOL enabled = pControl->GetControlEnabled() != 0;
    const int g = bPopupGlyph ? 9 : 0;
    if (!bVert) {
        const int mid = (rc.top + rc.bottom) / 2;
        DrawControlCaption(pDC, pControl, line1, plain1, CRect(rc.left, rc.top, rc.right, mid + 1),
                           FALSE, TRUE);
        // The second line is centred together with its glyph. In 0 to 60 with w2 = 30 and g = 9, x
        // is 10 and the glyph sits at 45.
        const int x = rc.left + (rc.Width() - w2 - g) / 2;
        if (!line2.IsEmpty()) {
            DrawControlCaption(pDC, pControl, line2, plain2, CRect(x, mid, rc.right, rc.bottom),
                               FALSE, FALSE);
        }
        if (bPopupGlyph) {
            // With no second line the glyph stands alone in the middle of the lower half.
            const CPoint pt = line2.IsEmpty() ? CPoint((rc.left + rc.right) / 2 - 1,
                                                       (mid + rc.bottom) / 2)
                                              : CPoint(x + w2 + 5, (mid + rc.bottom) / 2);
            DrawControlPopupGlyph(pDC, pControl, pt, selected, popuped, enabled, FALSE);
        }
    } else {
        // Turned across the width: the first line at the right (the top of downward text).
        const int mid = (rc.left + rc.right) / 2;
        // Each line is centred in its half of the width. In 0 to 38 with h = 13, mid is 19: the
        // first line starts at 35 and extends left to 22, the second starts at 16 and extends to
        // 3.
        const int h = pDC->GetTextExtent(L" ").cy;
        DrawControlCaption(pDC, pControl, line1, plain1,
                           CRect(rc.right - (rc.right - mid - h) / 2, rc.top + (rc.Height() - w1) / 2,
                                 rc.right, rc.bottom),
                           TRUE, FALSE);
        const int y = rc.top + (rc.Height() - w2 - g) / 2;
        if (!line2.IsEmpty()) {
            DrawControlCaption(pDC, pControl, line2, plain2,
                               CRect(mid - (mid - rc.left - h) / 2, y, mid, rc.bottom), TRUE,
                               FALSE);
        }
        if (bPopupGlyph) {
            const CPoint pt = line2.IsEmpty() ? CPoint((rc.left + mid) / 2, (rc.top + rc.bottom) / 2)
                                              : CPoint((rc.left + mid) / 2, y + w2 + 5);
            DrawControlPopupGlyph(pDC, pControl, pt, selected, popuped, enabled, TRUE);
        }
    }
    return CSize(0, 0);
}

// Places the caption beside an icon cell or centred on its own, and returns the size of icon and
// caption together. The caption is measured first in both modes, as the size depends on it;
// callers that draw discard the result.
CSize CUTKPaintManager::CalcControlTextSize(CDC* pDC, IPaintedControl* pControl, CRect rc,
                                            BOOL bDraw, BOOL bPopupGlyph, int cellWidth,
                                            int cellHeight, BOOL bWithIcon)
{
    const BOOL vert = GetControlTextOrientation(pControl) == kTextVertical;
    const CSize caption =
        DrawControlCaptionText(pDC, pControl, rc, FALSE, vert, FALSE, bPopupGlyph);
    CRect rcText = rc;
    BOOL centred = FALSE;
    CSize size;
    if (!vert) {
        if (bWithIcon) {
            // A caption of 50 by 13 and a cell of 23 by 22 give 76 by 22 with option 0, where the
            // text starts at 22. Other options give 77 by 22 with the text at 23.
            rcText.left += cellWidth - (m_nCaptionOption == 0 ? 1 : 0);
            size = CSize(caption.cx + cellWidth + 3 + (m_nCaptionOption != 0 ? 1 : 0),
                         std::max<int>(caption.cy + 6, cellHeight));
        } else {
            centred = TRUE;
            size = CSize(caption.cx + 8, std::max<int>(caption.cy + 6, cellHeight));
        }
    } else {
        // The caption size arrives already swapped here, so cy is the length of the text and the
        // icon cell is added to the height.
        if (bWithIcon) {
            rcText.top += cellHeight;
            size = CSize(std::max<int>(caption.cx + 6, cellWidth), caption.cy + cellHeight + 3);
        } else {
            centred = TRUE;
            size = CSize(std::max<int>(caption.cx + 6, cellWidth), caption.cy + 8);
        }
    }
    if (bDraw) {
        DrawControlCaptionText(pDC, pControl, rcText, TRUE, vert, centred, bPopupGlyph);
    }
    return size;
}

BOOL CUTKPaintManager::IsControlCaptionEnabled(IPaintedControl* pControl)
{
    return pControl != nullptr && IsCaptionEnabled(pControl);
}
