// CUTKMarkupFrameworkContentElement and CUTKMarkupTextElement: the content elements that sit
// in the flow of a text block. They have no layout of their own; a change of formatting
// invalidates the framework element that hosts them. The eight formatting properties inherit
// down the tree, so a text block or a span formats everything inside it.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupInputElement.h"

class CUTKMarkupFrameworkElement;

class CUTKMarkupFrameworkContentElement : public CUTKMarkupInputElement {
    MARKUP_DECLARE_TYPE()
public:
    // The base handling, the style triggers, then the invalidations of the host element by
    // the property's flags.
    void OnPropertyChanged(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* oldValue,
                           CUTKMarkupObject* newValue) override;
    // A content element is itself the element under the point.
    CUTKMarkupInputElement* InputHitTest(int x, int y) override;

    // The nearest logical ancestor that is a framework element, or null.
    CUTKMarkupFrameworkElement* GetHostElement() const;

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_tagProperty;
};

class CUTKMarkupTextElement : public CUTKMarkupFrameworkContentElement {
    MARKUP_DECLARE_TYPE()
public:
    void SetFontWeight(int weight);
    void SetFontStyle(int style);
    void SetTextDecorations(int decorations);

    // Registers the eight formatting properties for another owner (the text block).
    static void AddFormattingOwner(CUTKMarkupType* type);

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_backgroundProperty;
    static CUTKMarkupDependencyProperty* s_foregroundProperty;
    static CUTKMarkupDependencyProperty* s_fontSizeProperty;
    static CUTKMarkupDependencyProperty* s_fontWeightProperty;
    static CUTKMarkupDependencyProperty* s_fontFamilyProperty;
    static CUTKMarkupDependencyProperty* s_fontStyleProperty;
    static CUTKMarkupDependencyProperty* s_textDecorationsProperty;
    static CUTKMarkupDependencyProperty* s_fontQualityProperty;
};
