// A UI element in the flow of text: measured against 32000 by 32000, one unbreakable piece.
#include "toolkit/markup/text/CUTKMarkupInlineUIContainer.h"

#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Lets one UI element take part in text layout as an inline with two positions, 0 in front of the
// child and 1 behind it. The piece that starts at 0 stands for the whole child, so measuring,
// arranging and rendering are passed on for that start and do nothing for another. Markup content
// and the destructor both change the child through SetChild, which keeps the reference and the
// child's logical parent in step.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupInlineUIContainer, CUTKMarkupInline, u"InlineUIContainer",
                      nullptr)

namespace {

constexpr int kInlineMeasureLimit = 32000;

}  // namespace

CUTKMarkupInlineUIContainer::~CUTKMarkupInlineUIContainer()
{
    SetChild(nullptr);
}

CUTKMarkupObject* CUTKMarkupInlineUIContainer::GetLogicalChild(int index)
{
    return index == 0 ? m_pChild.Get() : nullptr;
}

void CUTKMarkupInlineUIContainer::SetContentObject(CUTKMarkupBuilder* /*builder*/,
                                                   CUTKMarkupObject* content)
{
    auto* element = MarkupCast<CUTKMarkupUIElement>(content);
    if (element == nullptr) {
        MarkupThrowError(u"'%ls' object cannot be added to '%ls'. Object cannot be converted to "
                         u"type 'CUTKMarkupUIElement'",
                         {content != nullptr ? content->GetType()->GetTypeName() : u"",
                          GetType()->GetTypeName()});
    }
    SetChild(element);
}

void CUTKMarkupInlineUIContainer::SetChild(CUTKMarkupUIElement* child)
{
    // The previous child goes once the new one is in place.
    const CUTKRef<CUTKMarkupUIElement> previous = std::exchange(m_pChild, UTKAdoptRef(child));
    if (child != nullptr) {
        child->SetLogicalParent(this);
    }
    // When the current child is passed again, previous and m_pChild name the same object: its
    // parent must stay, and only the extra reference goes when previous leaves scope.
    if (previous && previous != child) {
        previous->SetLogicalParent(nullptr);
    }
}

CUTKMarkupInputElement* CUTKMarkupInlineUIContainer::InputHitTest(int x, int y)
{
    if (m_pChild != nullptr) {
        if (CUTKMarkupInputElement* hit = m_pChild->InputHitTest(x, y)) {
            return hit;
        }
    }
    return this;
}

int CUTKMarkupInlineUIContainer::GetFirstPosition()
{
    // Without a child there is no position at all, so a walk ends before it starts; with one it
    // goes 0, 1, kMarkupNoPosition.
    return m_pChild != nullptr ? 0 : kMarkupNoPosition;
}

void CUTKMarkupInlineUIContainer::NextPosition(int* position)
{
    *position = *position == 0 ? 1 : kMarkupNoPosition;
}

bool CUTKMarkupInlineUIContainer::IsBlankAt(int position)
{
    return position == 0 || position == 1;
}

void CUTKMarkupInlineUIContainer::ArrangePiece(const MarkupRect& rect, int start, int /*end*/)
{
    if (start == 0 && m_pChild != nullptr) {
        m_pChild->Arrange(rect);
    }
}

MarkupSize CUTKMarkupInlineUIContainer::MeasurePiece(CUTKMarkupDrawingContext* dc, int start,
                                                     int /*end*/)
{
    if (start != 0 || m_pChild == nullptr) {
        return MarkupSize{};
    }
    // The limit is far larger than a line, so the child reports the size it wants and is not
    // squeezed into the space left on the line.
    m_pChild->Measure(dc, kInlineMeasureLimit, kInlineMeasureLimit);
    return m_pChild->GetDesiredSize();
}

void CUTKMarkupInlineUIContainer::RenderPiece(CUTKMarkupDrawingContext* dc,
                                              const MarkupRect& /*rect*/, int start, int /*end*/)
{
    if (start == 0 && m_pChild != nullptr) {
        m_pChild->Render(dc);
    }
}
