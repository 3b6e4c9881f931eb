// The page.
#include "toolkit/markup/elements/CUTKMarkupPage.h"

#include "toolkit/markup/elements/CUTKMarkupDecorator.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Hosts a single child, with the bookkeeping left to the decorator's static helpers, which work
// directly on the page's child reference. Layout passes straight through: the child is measured
// with the space offered and then arranged over the final area.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupPage, CUTKMarkupFrameworkElement, u"Page", nullptr)

CUTKMarkupPage::~CUTKMarkupPage()
{
    // Goes through the same path as any replacement, so the child is detached while the page still
    // exists.
    SetChild(nullptr);
}

void CUTKMarkupPage::SetContentObject(CUTKMarkupBuilder* /*builder*/, CUTKMarkupObject* content)
{
    CUTKMarkupDecorator::SetSingleChild(this, &m_pChild, content);
}

void CUTKMarkupPage::SetChild(CUTKMarkupUIElement* child)
{
    CUTKMarkupDecorator::ReplaceChild(this, &m_pChild, child);
}

CUTKMarkupInputElement* CUTKMarkupPage::HitTestCore(int /*x*/, int /*y*/)
{
    return nullptr;
}

MarkupSize CUTKMarkupPage::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                           int availableHeight)
{
    if (m_pChild == nullptr) {
        return MarkupSize{};
    }
    m_pChild->Measure(dc, availableWidth, availableHeight);
    // The desired size is read after Measure, which has to refresh it first.
    return m_pChild->GetDesiredSize();
}

MarkupSize CUTKMarkupPage::ArrangeOverride(int finalWidth, int finalHeight)
{
    if (m_pChild != nullptr) {
        // The rectangle is given as edges, so the child fills the area from the origin.
        m_pChild->Arrange(MarkupRect{0, 0, finalWidth, finalHeight});
    }
    return MarkupSize{finalWidth, finalHeight};
}
