// The markup kind's tooltip window: the tip's text parsed, measured and drawn by the markup
// engine's entry points, plain text where it does not parse.
#include "toolkit/markup/host/CUTKMarkupToolTip.h"

#include "toolkit/common/TooltipLayout.h"
#include "toolkit/markup/host/Markup.h"

namespace {

CWnd* MakeMarkupToolTip(CUTKToolTipContext* context)
{
    return new CUTKMarkupToolTip(context);
}

}  // namespace

void CUTKMarkupToolTip::Install(CUTKToolTipContext* context) noexcept
{
    if (context != nullptr) {
        context->SetMarkupToolTipMaker(&MakeMarkupToolTip);
    }
}

// The tip parses into a context of its own that has no host window, apart from the context of the
// element it describes.
CUTKMarkupToolTip::CUTKMarkupToolTip(CUTKToolTipContext* context)
    : CUTKToolTipContextToolTip(context), m_pMarkupContext(MarkupCreateContext(nullptr))
{
}

// The tip's tree goes before its context (the members' order).
CUTKMarkupToolTip::~CUTKMarkupToolTip() = default;

// Leaves the parsed tree in m_pUIElement for DrawContent, so sizing has to come before drawing.
SIZE CUTKMarkupToolTip::CalcToolTipSize(TOOLITEM* tool)
{
    // Dropped first, so that an empty or unparsable text cannot leave the previous tip's tree to
    // be drawn.
    m_pUIElement = nullptr;
    const CString text = GetToolText(tool);
    if (text.IsEmpty()) {
        return SIZE{0, 0};
    }
    CUTKToolTipContext* context = GetContext();
    MarkupSetDefaultFont(m_pMarkupContext, static_cast<HFONT>(context->GetFont()->m_hObject),
                         context->GetTipTextColor());
    m_pUIElement = MarkupParseText(m_pMarkupContext, text);
    if (m_pUIElement == nullptr) {
        return CalcPlainSize(tool);
    }
    const RECT& margin = context->GetMargin();
    const int hm = margin.left + margin.right + 2 * TooltipLayout::kInnerSpace;
    const int vm = margin.top + margin.bottom + 2 * TooltipLayout::kInnerSpace;
    // The margins and inner space are taken off the width before measuring and added back after
    // it. With margins of 2 on each side and an inner space of s, a limit of 200 leaves 196 - 2s
    // for the content. The height is unbounded.
    const SIZE desired = MarkupMeasureElement(m_pUIElement, GetMaxTipWidth() - hm, 0x7FFFFFFF);
    return SIZE{desired.cx + hm, desired.cy + vm};
}

void CUTKMarkupToolTip::DrawContent(CDC* dc, TOOLITEM* tool, CRect rect)
{
    if (m_pUIElement == nullptr) {
        DrawPlainContent(dc, tool, rect);
        return;
    }
    const RECT& margin = GetContext()->GetMargin();
    const int inner = TooltipLayout::kInnerSpace;
    // Takes off the same margins and inner space that CalcToolTipSize added; the two must change
    // together.
    const RECT content = {rect.left + margin.left + inner, rect.top + margin.top + inner,
                          rect.right - margin.right - inner, rect.bottom - margin.bottom - inner};
    MarkupRenderElement(m_pUIElement, dc->m_hDC, &content);
}
