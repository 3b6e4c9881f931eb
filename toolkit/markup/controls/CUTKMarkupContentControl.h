// CUTKMarkupContentControl: a control with one element as its Content, which is also its only
// visual child. Text given as content becomes a text block holding the text.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupControl.h"

class CUTKMarkupTextBlock;

class CUTKMarkupContentControl : public CUTKMarkupControl {
    MARKUP_DECLARE_TYPE()
public:
    // Fails when content is already set or the object is neither text nor a UI element.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override;
    int GetVisualChildrenCount() override;
    CUTKMarkupVisual* GetVisualChild(int index) override;

    CUTKMarkupUIElement* GetContent() const;
    // The content when it is the text block made for a text given as content, else null.
    CUTKMarkupTextBlock* GetContentText() const;

    static void RegisterProperties();
    // The "Content" converter: a string becomes a text block with one run (made through the
    // builder's context when there is one); other objects pass through with a reference added.
    static CUTKMarkupObject* ConvertContent(CUTKMarkupBuilder* builder, CUTKMarkupObject* v);
    static CUTKMarkupDependencyProperty* s_contentProperty;
};
