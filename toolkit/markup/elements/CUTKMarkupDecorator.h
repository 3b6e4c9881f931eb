// CUTKMarkupDecorator: an element with at most one child, which it owns and is the logical
// parent of; the base of the border. Not a markup type of its own: it neither measures nor
// arranges its child (the border does). The single-child rule is shared with the page.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

class CUTKMarkupDecorator : public CUTKMarkupFrameworkElement {
public:
    // Detaches and releases the child.
    ~CUTKMarkupDecorator() override;

    // The child given in markup: a UI element, and only one.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override { return m_pChild != nullptr; }
    int GetVisualChildrenCount() override { return m_pChild != nullptr ? 1 : 0; }
    CUTKMarkupVisual* GetVisualChild(int index) override
    {
        return index == 0 ? m_pChild.Get() : nullptr;
    }

    // Clears the previous child's parent link and releases it, then takes over the new one
    // (or none).
    void SetChild(CUTKMarkupUIElement* child);
    CUTKMarkupUIElement* GetChild() const noexcept { return m_pChild.Get(); }

    // The single-child rule for an element holding *slot: fails with the builder's texts for
    // content that is no UI element or a second child; otherwise stores it as SetChild does.
    static void SetSingleChild(CUTKMarkupObject* owner, CUTKRef<CUTKMarkupUIElement>* slot,
                               CUTKMarkupObject* content);
    static void ReplaceChild(CUTKMarkupObject* owner, CUTKRef<CUTKMarkupUIElement>* slot,
                             CUTKMarkupUIElement* child);

private:
    CUTKRef<CUTKMarkupUIElement> m_pChild;
};
