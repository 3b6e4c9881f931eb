// Pieces of the layout tests: elements of a fixed content or desired size that count their
// measure, arrange and render steps, and helpers that build panels of them.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <initializer_list>
#include <ostream>
#include <vector>

// Readable rectangles and sizes in failure messages.
inline void PrintTo(const MarkupRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const MarkupSize& s, std::ostream* os)
{
    *os << "(" << s.cx << ", " << s.cy << ")";
}
inline bool operator==(const MarkupRect& a, const MarkupRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const MarkupSize& a, const MarkupSize& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

namespace markuptest {

// A framework element whose content has a fixed size: margins, alignment and limits apply
// around it as to any element.
class FixedContent : public CUTKMarkupFrameworkElement {
public:
    FixedContent(int width, int height) noexcept : m_width(width), m_height(height) {}

    MarkupSize MeasureOverride(CUTKMarkupDrawingContext*, int availableWidth,
                               int availableHeight) override
    {
        ++measures;
        available = MarkupSize{availableWidth, availableHeight};
        return MarkupSize{m_width, m_height};
    }
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override
    {
        ++arranges;
        return MarkupSize{finalWidth, finalHeight};
    }
    void OnRender(CUTKMarkupDrawingContext*) override { ++renders; }
    // A new desired size, passed on as the element's own content change.
    void Resize(int width, int height)
    {
        m_width = width;
        m_height = height;
        InvalidateMeasure();
    }

    int measures = 0;
    int arranges = 0;
    int renders = 0;
    MarkupSize available;

protected:
    int m_width;
    int m_height;
};

// An element whose desired size is its fixed size whatever the available size (a framework
// element cuts its desired size to the available one): panels' slots for children of exactly
// known desired sizes.
class FixedElement : public FixedContent {
public:
    using FixedContent::FixedContent;

    MarkupSize MeasureCore(CUTKMarkupDrawingContext*, int availableWidth,
                           int availableHeight) override
    {
        ++measures;
        available = MarkupSize{availableWidth, availableHeight};
        return MarkupSize{m_width, m_height};
    }
};

// Adds fixed elements of the sizes to the panel; the panel holds them, the caller gets
// borrowed pointers.
inline std::vector<FixedElement*> AddFixed(CUTKMarkupPanel* panel,
                                           std::initializer_list<MarkupSize> sizes)
{
    std::vector<FixedElement*> out;
    for (const MarkupSize& s : sizes) {
        auto* element = new FixedElement(s.cx, s.cy);
        panel->GetChildren()->Add(element);
        out.push_back(element);
    }
    return out;
}

}  // namespace markuptest
