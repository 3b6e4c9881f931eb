// The bottom-row button, list caption and list entries of the application menu. Their faces
// and text come from the owning theme; the bottom button's face from the ribbon painter.
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"

#include "platform/framework/window/CDC.h"
#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

// Draws and sizes the application menu's controls and handles the mouse on its pinnable entries.
// Each control falls back to plain button behaviour, or draws nothing, when its menu or theme is
// not there. List captions and entries have fixed sizes, so their text is cut to fit instead of
// widening the column. Both kinds of entry draw their text through DrawItemText, which sets the
// number apart from the name. A pinnable entry keeps in m_selected whether the whole entry or just
// its pin is hot; the mouse handlers set it and Draw reads it.
IMPLEMENT_SERIAL(CUTKRibbonControlSystemPopupBarButton, CUTKControlButton, kUtkControlSchema)
IMPLEMENT_SERIAL(CUTKRibbonControlSystemPopupBarListCaption, CUTKControl, kUtkControlSchema)
IMPLEMENT_SERIAL(CUTKRibbonControlSystemPopupBarListItem, CUTKControlButton, kUtkControlSchema)
IMPLEMENT_SERIAL(CUTKRibbonControlSystemPopupBarPinableListItem,
                 CUTKRibbonControlSystemPopupBarListItem, kUtkControlSchema)

// ---- bottom-row button ----

CUTKRibbonControlSystemPopupBarButton::CUTKRibbonControlSystemPopupBarButton() = default;

// This tests the bar that directly holds the button. A menu page derives from CUTKPopupBar, not
// from the menu class, so a button on a page counts as outside and gets the ordinary face and
// size.
BOOL CUTKRibbonControlSystemPopupBarButton::IsInSystemPopupBar() const
{
    CUTKCommandBar* parent = CUTKCommandBar::FromSite(GetParentSite());
    return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CUTKRibbonSystemPopupBar));
}

BOOL CUTKRibbonControlSystemPopupBarButton::IsCustomPopupFace() const
{
    return IsInSystemPopupBar() ? TRUE : CUTKControlButton::IsCustomPopupFace();
}

CSize CUTKRibbonControlSystemPopupBarButton::GetSize(CDC* pDC)
{
    CUTKPaintManager* paintManager = GetPaintManager();
    if (!IsInSystemPopupBar() || paintManager == nullptr) {
        return CUTKControlButton::GetSize(pDC);
    }
    // The theme's drawing routine returns the size, which the menu's layout then uses to place the
    // button in the bottom row.
    return paintManager->DrawControlToolBarParent(pDC, this, FALSE);
}

void CUTKRibbonControlSystemPopupBarButton::Draw(CDC* pDC)
{
    if (!IsInSystemPopupBar() || !RibbonPopupPainter::DrawSystemPopupButton(pDC, this)) {
        CUTKControlButton::Draw(pDC);
    }
}

// The height of 22 matches the row the menu lays out: its bottom border of 29, less 4 above and 3
// below.
CSize CUTKRibbonControlSystemPopupBarButton::GetButtonSize() const { return CSize(22, 22); }

CSize CUTKRibbonControlSystemPopupBarButton::GetIconSize() const { return CSize(16, 16); }

CUTKControl* CUTKRibbonControlSystemPopupBarButton::Clone(BOOL recursive)
{
    return CUTKControlButton::Clone(recursive);
}

// ---- list caption ----

CUTKRibbonControlSystemPopupBarListCaption::CUTKRibbonControlSystemPopupBarListCaption()
{
    m_flags = 0x9A;
    m_width = kWidth;
    m_height = kHeight;
}

CSize CUTKRibbonControlSystemPopupBarListCaption::GetSize(CDC* /*pDC*/)
{
    return CSize(kWidth, kHeight);
}

void CUTKRibbonControlSystemPopupBarListCaption::Draw(CDC* pDC)
{
    CUTKPaintManager* paintManager = GetPaintManager();
    if (paintManager == nullptr) {
        return;
    }
    const CRect rc = m_rcControl;
    CUTKFontDC font(pDC, &paintManager->m_fontBold);
    pDC->SetTextColor(paintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    // For a caption at top 0 with height 27 the text runs from 4 to 22, and the edge lines below
    // fall at 21 and 22. The left inset of 7 is the one the entries use, so caption and names line
    // up.
    CRect rcText(rc.left + 7, rc.top + 4, rc.right, rc.bottom - 5);
    UTKScriptText::Draw(pDC, UTKLayoutText::Line(GetCaption()), rcText, DT_SINGLELINE);
    const RibbonPopupPainter::ListEdge edge = RibbonPopupPainter::GetListEdgeColors(this);
    // A colour the image set does not have (-1) draws nothing.
    if (edge.shadow != static_cast<COLORREF>(-1)) {
        CUTKPaintManager::HorizontalLine(pDC, rc.left, rc.bottom - 6, rc.right, edge.shadow);
    }
    if (edge.highlight != static_cast<COLORREF>(-1)) {
        CUTKPaintManager::HorizontalLine(pDC, rc.left, rc.bottom - 5, rc.right, edge.highlight);
    }
}

CUTKControl* CUTKRibbonControlSystemPopupBarListCaption::Clone(BOOL recursive)
{
    return CUTKControl::Clone(recursive);
}

// ---- list entry ----

CUTKRibbonControlSystemPopupBarListItem::CUTKRibbonControlSystemPopupBarListItem()
{
    m_width = kWidth;
    m_height = kHeight;
}

CSize CUTKRibbonControlSystemPopupBarListItem::GetSize(CDC* /*pDC*/)
{
    return CSize(kWidth, kHeight);
}

void CUTKRibbonControlSystemPopupBarListItem::SplitNumberedCaption(const CString& caption,
                                                                   CString& prefix,
                                                                   CString& rest)
{
    // The length test comes first so that caption[2] exists. "&1 Report" gives "&1" and "Report";
    // "&Open" stays whole because its third character is no space. The middle character is not
    // checked to be a digit.
    if (caption.GetLength() > 2 && caption[0] == L'&' && caption[2] == L' ') {
        prefix = caption.Left(2);
        rest = caption.Mid(3);
        return;
    }
    prefix.Empty();
    rest = caption;
}

void CUTKRibbonControlSystemPopupBarListItem::DrawItemText(CDC* pDC, CRect rcText)
{
    CString text = UTKLayoutText::Line(GetCaption());
    if (m_bNumbered) {
        CString prefix;
        CString rest;
        SplitNumberedCaption(text, prefix, rest);
        if (!prefix.IsEmpty()) {
            // The '&' underlines the digit.
            UTKScriptText::Draw(pDC, prefix, rcText, DT_SINGLELINE | DT_VCENTER);
            text = rest;
        }
        // The shift applies without a prefix too, so an unnumbered tenth entry lines up with the
        // names above it. With a "0" 6 pixels wide, names start 13 pixels in. rcText is a copy, so
        // the caller's rectangle is unchanged.
        rcText.left += pDC->GetTextExtent(CString(L"0")).cx + 7;
    }
    UTKScriptText::Draw(pDC, text, rcText, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CUTKRibbonControlSystemPopupBarListItem::Draw(CDC* pDC)
{
    CUTKPaintManager* paintManager = GetPaintManager();
    if (paintManager == nullptr) {
        return;
    }
    // The face goes first, as the text is drawn over it with a transparent background.
    paintManager->DrawControlEntry(pDC, this);
    pDC->SetTextColor(paintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    CRect rcText = m_rcControl;
    rcText.left += 7;
    DrawItemText(pDC, rcText);
}

CUTKControl* CUTKRibbonControlSystemPopupBarListItem::Clone(BOOL recursive)
{
    return CUTKControlButton::Clone(recursive);
}

// ---- pinnable entry ----

CUTKRibbonControlSystemPopupBarPinableListItem::CUTKRibbonControlSystemPopupBarPinableListItem()
    : m_pPinImages(UTKAdoptRef(new CUTKImageManager))
{
    // The order of the ids ties the images in the bitmap to the pinned and unpinned states that
    // Draw asks for.
    const UINT ids[] = {kPinnedImage, kUnpinnedImage};
    m_pPinImages->SetMaskColor(RGB(255, 0, 255));
    // Without the bitmap the entry draws no pin; nothing else depends on it.
    (void)m_pPinImages->SetIconsFromResource(kPinBitmapId, ids, 2, kPinImageWidth, 0, 0);
}

// The header only forward-declares CUTKImageManager, so the destructor is defined here, where the
// class is complete and its reference can be released.
CUTKRibbonControlSystemPopupBarPinableListItem::~CUTKRibbonControlSystemPopupBarPinableListItem()
    = default;

// An entry from 0 to 300 has its pin area from 272 to 300. Drawing, clicks and hover all use this
// rectangle, so they agree on where the pin is.
CRect CUTKRibbonControlSystemPopupBarPinableListItem::GetPinRect() const
{
    return CRect(m_rcControl.right - kPinAreaWidth, m_rcControl.top, m_rcControl.right,
                 m_rcControl.bottom);
}

void CUTKRibbonControlSystemPopupBarPinableListItem::Draw(CDC* pDC)
{
    CUTKPaintManager* paintManager = GetPaintManager();
    if (paintManager == nullptr) {
        return;
    }
    const CRect rc = m_rcControl;
    IUTKControlSite* parent = GetParentSite();
    const int barType = parent != nullptr ? parent->GetType() : 0;
    const int barPosition = parent != nullptr ? parent->GetPosition() : 0;
    const BOOL selected = m_selected != 0;
    // With the pin hot, the highlight covers the pin area alone, which shows that a click there
    // will not open the entry.
    const CRect rcFace = m_selected == kSelectedPin ? GetPinRect() : rc;
    paintManager->DrawRectangle(pDC, rcFace, selected, m_pressed != 0, GetEnabled(), FALSE,
                                FALSE, barType, barPosition);
    pDC->SetTextColor(paintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    // The text stops where the pin area begins, so a long name ends in an ellipsis before the pin.
    CRect rcText(rc.left + 7, rc.top, rc.right - kPinAreaWidth, rc.bottom);
    DrawItemText(pDC, rcText);

    const UINT image = GetChecked() ? kPinnedImage : kUnpinnedImage;
    if (CUTKImageManagerIcon* icon = m_pPinImages->GetImage(image, kPinImageWidth)) {
        // The 16 pixel image sits in the middle of the 28 pixel area, 6 pixels from either side.
        // In an entry from 0 to 21 its top is at 10 - 8 = 2.
        icon->Draw(pDC, CPoint(rc.right - 22, (rc.top + rc.bottom) / 2 - 8));
    }
}

void CUTKRibbonControlSystemPopupBarPinableListItem::OnLButtonUp(CPoint point)
{
    if (GetPinRect().PtInRect(point)) {
        // The pin toggles; the entry's command does not run.
        SetChecked(!GetChecked());
        return;
    }
    CUTKRibbonControlSystemPopupBarListItem::OnLButtonUp(point);
}

void CUTKRibbonControlSystemPopupBarPinableListItem::OnMouseMove(CPoint point)
{
    // Only an already selected entry can move to the pin state, and moving back over its text
    // returns it to the plain mouse state. The redraw happens just on a change, not on each mouse
    // move. A point outside the entry changes nothing here.
    const BOOL inPin = GetPinRect().PtInRect(point);
    if (m_selected != 0 && inPin) {
        if (m_selected != kSelectedPin) {
            m_selected = kSelectedPin;
            RedrawParent();
        }
    } else if (m_selected == kSelectedPin && m_rcControl.PtInRect(point)) {
        m_selected = utkSelectedMouse;
        RedrawParent();
    }
}

BOOL CUTKRibbonControlSystemPopupBarPinableListItem::SetSelected(int selected)
{
    // A refusal by the base class leaves the selection as it is, so the cursor is not looked at.
    if (!CUTKRibbonControlSystemPopupBarListItem::SetSelected(selected)) {
        return FALSE;
    }
    // The pointer may enter the entry straight over its pin. Checking the cursor now makes the pin
    // hot without waiting for another mouse move. The position comes in screen coordinates and is
    // converted, since the entry's rectangle is in the parent window's client coordinates.
    if (selected == utkSelectedMouse) {
        CWnd* parent = GetParentSite() != nullptr ? GetParentSite()->GetSiteWnd() : nullptr;
        POINT cursor{};
        if (parent != nullptr && parent->GetSafeHwnd() != nullptr && ::GetCursorPos(&cursor)) {
            parent->ScreenToClient(&cursor);
            if (GetPinRect().PtInRect(cursor)) {
                // This must follow the base call, which would otherwise overwrite the pin state
                // with the plain one.
                m_selected = kSelectedPin;
            }
        }
    }
    return TRUE;
}

CUTKControl* CUTKRibbonControlSystemPopupBarPinableListItem::Clone(BOOL recursive)
{
    return CUTKRibbonControlSystemPopupBarListItem::Clone(recursive);
}
