// CUTKMarkupSpan: a group of inlines that share formatting; Bold, Italic and Underline are
// spans that set their formatting as local values when made, so markup can still override it.
#pragma once

#include "toolkit/markup/text/CUTKMarkupInline.h"

class CUTKMarkupSpan : public CUTKMarkupInline {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupSpan();
    // Clears and releases the inline collection.
    ~CUTKMarkupSpan() override;

    int GetLogicalChildrenCount() override { return 1; }
    CUTKMarkupObject* GetLogicalChild(int index) override;
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override;
    bool AllowWhiteSpaceContent() override { return true; }

    // The first leaf inline of the collection; the span itself when it is empty.
    CUTKMarkupInline* GetFirstInline() override;

    CUTKMarkupInlineCollection* GetInlines() const noexcept { return m_pInlines.Get(); }

private:
    CUTKRef<CUTKMarkupInlineCollection> m_pInlines;
};

class CUTKMarkupBold : public CUTKMarkupSpan {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupBold();
};

class CUTKMarkupItalic : public CUTKMarkupSpan {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupItalic();
};

class CUTKMarkupUnderline : public CUTKMarkupSpan {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupUnderline();
};
