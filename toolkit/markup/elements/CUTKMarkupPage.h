// CUTKMarkupPage: the root element of a markup page. It holds one child, gives it the whole
// area, draws nothing and is never hit itself.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

class CUTKMarkupPage : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    // Detaches and releases the child.
    ~CUTKMarkupPage() override;

    // One UI element child, as the decorator takes it.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override { return m_pChild != nullptr; }
    int GetVisualChildrenCount() override { return m_pChild != nullptr ? 1 : 0; }
    CUTKMarkupVisual* GetVisualChild(int index) override
    {
        return index == 0 ? m_pChild.Get() : nullptr;
    }
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    void SetChild(CUTKMarkupUIElement* child);
    CUTKMarkupUIElement* GetChild() const noexcept { return m_pChild.Get(); }

private:
    CUTKRef<CUTKMarkupUIElement> m_pChild;
};
