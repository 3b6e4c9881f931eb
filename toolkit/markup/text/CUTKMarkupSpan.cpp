// Spans and the three formatting spans.
#include "toolkit/markup/text/CUTKMarkupSpan.h"

#include "toolkit/markup/object/CUTKMarkupType.h"

// Groups inlines in a collection that the span creates, parents to itself and clears before
// letting go. Content from markup is handed straight to that collection, and layout enters a span
// through GetFirstInline. The formatting spans differ only in the one value their constructors
// set.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupSpan, CUTKMarkupInline, u"Span", nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupBold, CUTKMarkupSpan, u"Bold", nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupItalic, CUTKMarkupSpan, u"Italic", nullptr)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupUnderline, CUTKMarkupSpan, u"Underline", nullptr)

CUTKMarkupSpan::CUTKMarkupSpan() : m_pInlines(new CUTKMarkupInlineCollection(), kAdoptRef)
{
    m_pInlines->SetLogicalParent(this);
}

CUTKMarkupSpan::~CUTKMarkupSpan()
{
    m_pInlines->Clear();
    m_pInlines->SetLogicalParent(nullptr);
}

CUTKMarkupObject* CUTKMarkupSpan::GetLogicalChild(int index)
{
    return index == 0 ? m_pInlines : nullptr;
}

void CUTKMarkupSpan::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    m_pInlines->SetContentObject(builder, content);
}

bool CUTKMarkupSpan::HasContentObject()
{
    return m_pInlines->GetCount() > 0;
}

CUTKMarkupInline* CUTKMarkupSpan::GetFirstInline()
{
    // Nested spans are walked down without recursion.
    CUTKMarkupInline* current = this;
    for (;;) {
        auto* span = MarkupCast<CUTKMarkupSpan>(current);
        if (span == nullptr) {
            return current->GetFirstInline();
        }
        CUTKMarkupInline* first = span->m_pInlines->GetInline(0);
        // An empty span stands for itself, and the search does not move on to its siblings: a span
        // holding an empty Bold followed by a run returns the Bold.
        if (first == nullptr) {
            return span;
        }
        current = first;
    }
}

CUTKMarkupBold::CUTKMarkupBold()
{
    SetFontWeight(700);
}

CUTKMarkupItalic::CUTKMarkupItalic()
{
    SetFontStyle(1);
}

CUTKMarkupUnderline::CUTKMarkupUnderline()
{
    // The text block's DrawDecoration draws value 1 as a bar under the baseline.
    SetTextDecorations(1);
}
