// CUTKMarkupPanel: the base of the layout panels: its children (UI elements, in document
// order) and its background, which also decides whether the panel itself takes hits.
// CUTKMarkupUIElementCollection is the child list: any change re-measures the panel.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/object/CUTKMarkupCollection.h"

class CUTKMarkupBrush;

class CUTKMarkupUIElementCollection : public CUTKMarkupCollection {
public:
    CUTKMarkupUIElementCollection() noexcept;
    // The panel (the logical parent) is measured again.
    void OnChanged() override;
    CUTKMarkupUIElement* GetElement(int index) const noexcept
    {
        return static_cast<CUTKMarkupUIElement*>(GetItem(index));
    }
};

class CUTKMarkupPanel : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupPanel();
    // Clears the children's parent link and releases them.
    ~CUTKMarkupPanel() override;

    // A child given in markup: a UI element, else the collection's error.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override;
    int GetVisualChildrenCount() override;
    CUTKMarkupVisual* GetVisualChild(int index) override;
    // The background over the whole render area.
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    // The panel itself takes hits only while it has a background.
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;

    CUTKMarkupUIElementCollection* GetChildren() const noexcept { return m_pChildren.Get(); }
    CUTKMarkupBrush* GetBackground() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_backgroundProperty;

private:
    CUTKRef<CUTKMarkupUIElementCollection> m_pChildren;
};
