// CUTKMarkupInline: a piece of text flow inside a text block (run, line break, span, inline UI
// container), with the position protocol through which the text block walks, measures,
// arranges and draws an inline piece by piece. CUTKMarkupInlineCollection holds the inlines
// of a span or text block and turns strings and UI elements given as content into inlines.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/object/CUTKMarkupCollection.h"
#include "toolkit/markup/text/CUTKMarkupTextElement.h"

class CUTKMarkupDrawingContext;

// No position: an inline without content, or past its end.
constexpr int kMarkupNoPosition = -1;

class CUTKMarkupInline : public CUTKMarkupTextElement {
    MARKUP_DECLARE_TYPE()
public:
    enum BaselineAlignment {
        Top = 0, Center = 1, Bottom = 2, Baseline = 3, TextTop = 4, TextBottom = 5,
        Subscript = 6, Superscript = 7
    };

    // Overridables after those of the input element, in slot order.
    // The first leaf inline at or under this one.
    virtual CUTKMarkupInline* GetFirstInline() { return this; }
    virtual int GetFirstPosition() { return kMarkupNoPosition; }
    virtual void NextPosition(int* position) { *position = 0; }
    virtual bool IsBlankAt(int /*position*/) { return false; }
    virtual bool IsLineBreakAt(int /*position*/) { return false; }
    virtual bool IsSpaceAt(int /*position*/) { return false; }
    virtual void ArrangePiece(const MarkupRect& /*rect*/, int /*start*/, int /*end*/) {}
    virtual MarkupSize MeasurePiece(CUTKMarkupDrawingContext* /*dc*/, int /*start*/,
                                    int /*end*/)
    {
        return MarkupSize{};
    }
    virtual void RenderPiece(CUTKMarkupDrawingContext* /*dc*/, const MarkupRect& /*rect*/,
                             int /*start*/, int /*end*/)
    {
    }
    virtual void PrepareLayout(CUTKMarkupDrawingContext* /*dc*/) {}
    virtual int GetDescent() { return 0; }

    // The next leaf inline in document order, or null after the last one.
    CUTKMarkupInline* GetNextInline();
    int GetBaselineAlignment() const;
    int GetIndex() const noexcept { return m_index; }
    void SetIndex(int index) noexcept { m_index = index; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_baselineAlignmentProperty;

private:
    int m_index = -1;
};

class CUTKMarkupInlineCollection : public CUTKMarkupCollection {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupInlineCollection() noexcept;
    ~CUTKMarkupInlineCollection() override;

    // A string becomes a run, an inline is added, a UI element goes into an inline UI
    // container; anything else (or a collection without an input element as owner) fails.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    void OnItemAdded(CUTKMarkupObject* item, int index) override;

    CUTKMarkupInline* GetInline(int index) const;
    // Clears every item's index, then removes them all.
    void Clear();
    // A new inline of the type made through the owner's context (one reference), or null.
    static CUTKMarkupObject* CreateThrough(CUTKMarkupObject* owner, CUTKMarkupType* type);
};
