// The markup label: parse on caption change, measure without limits, render in the control
// rectangle with the bar's text colour for its enabled state.
#include "toolkit/controls/CUTKControlMarkupLabel.h"

#include "toolkit/controls/SpecialControlCustomize.h"
#include "toolkit/markup/host/Markup.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <climits>

// Keeps a parsed element tree for the caption and uses it for both size and drawing.
// OnCaptionChanged builds the context and element; GetSize and Draw then set the context's default
// font before they use the element. Without an element, both fall back to the base control, which
// treats the caption as plain text.
IMPLEMENT_SERIAL(CUTKControlMarkupLabel, CUTKControl, kUtkControlSchema)

CUTKControlMarkupLabel::CUTKControlMarkupLabel()
{
    m_controlType = utkControlLabel;
    m_flags = utkFlagSkipFocus | utkFlagNoUpdate | utkFlagNoMovable;
}

// The element goes before its context (the members' order).
CUTKControlMarkupLabel::~CUTKControlMarkupLabel() = default;

int CUTKControlMarkupLabel::GetSelected() const { return utkSelectedNone; }

void CUTKControlMarkupLabel::OnClick(BOOL keyboard, CPoint pt)
{
    // The helper's answer is not needed, because a label has nothing to execute when the helper
    // declines the click.
    SpecialControlCustomize::OnClick(this, keyboard, pt);
}

void CUTKControlMarkupLabel::OnCaptionChanged()
{
    CUTKControl::OnCaptionChanged();
    // The old element is let go before the assignment below replaces the context it was parsed in.
    m_pMarkupElement = nullptr;
    m_pMarkupContext = MarkupCreateContext(nullptr);
    m_pMarkupElement = MarkupParseText(m_pMarkupContext, GetCaption());
    // Context and element are either both set or both null after this, so the other methods need
    // to test only the element before using the context.
    if (m_pMarkupElement == nullptr)
        m_pMarkupContext = nullptr;
}

HFONT CUTKControlMarkupLabel::GetLabelFont() const
{
    CUTKPaintManager* paintManager = GetPaintManager();
    if (paintManager != nullptr && paintManager->m_fontRegular.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(paintManager->m_fontRegular.GetSafeHandle());
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CSize CUTKControlMarkupLabel::GetSize(CDC* pDC)
{
    if (m_pMarkupElement == nullptr)
        return CUTKControl::GetSize(pDC);
    // The colour passed here does not last into painting: Draw sets the default font again with
    // the colour for the current state.
    MarkupSetDefaultFont(m_pMarkupContext, GetLabelFont(), static_cast<COLORREF>(-1));
    const SIZE size = MarkupMeasureElement(m_pMarkupElement, INT_MAX, INT_MAX);
    return CSize(size.cx, size.cy);
}

void CUTKControlMarkupLabel::Draw(CDC* pDC)
{
    if (m_pMarkupElement == nullptr) {
        CUTKControl::Draw(pDC);
        return;
    }
    // This value stays when there is no paint manager and is the same one GetSize passes.
    COLORREF textColor = static_cast<COLORREF>(-1);
    if (CUTKPaintManager* paintManager = GetPaintManager()) {
        const int barType = m_parent != nullptr ? m_parent->GetType() : 0;
        const int barPosition = m_parent != nullptr ? m_parent->GetPosition() : 0;
        textColor = paintManager->GetRectangleTextColor(FALSE, FALSE, GetEnabled(), FALSE, FALSE,
                                                        barType, barPosition);
    }
    MarkupSetDefaultFont(m_pMarkupContext, GetLabelFont(), textColor);
    MarkupRenderElement(m_pMarkupElement, pDC->GetSafeHdc(), &m_rcControl);
}
