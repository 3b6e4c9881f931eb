// CUTKMarkupInlineUIContainer: places one UI element in the flow of text as a single piece
// that never breaks; positions 0 (before the child) and 1 (after it).
#pragma once

#include "toolkit/markup/text/CUTKMarkupInline.h"

class CUTKMarkupUIElement;

class CUTKMarkupInlineUIContainer : public CUTKMarkupInline {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupInlineUIContainer() noexcept = default;
    // Detaches and releases the child.
    ~CUTKMarkupInlineUIContainer() override;

    int GetLogicalChildrenCount() override { return m_pChild != nullptr ? 1 : 0; }
    CUTKMarkupObject* GetLogicalChild(int index) override;
    // Only a UI element, which replaces the child.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override { return m_pChild != nullptr; }
    // What the child reports, or the container.
    CUTKMarkupInputElement* InputHitTest(int x, int y) override;

    int GetFirstPosition() override;
    void NextPosition(int* position) override;
    bool IsBlankAt(int position) override;
    void ArrangePiece(const MarkupRect& rect, int start, int end) override;
    MarkupSize MeasurePiece(CUTKMarkupDrawingContext* dc, int start, int end) override;
    void RenderPiece(CUTKMarkupDrawingContext* dc, const MarkupRect& rect, int start,
                     int end) override;

    // Takes over the reference; the old child is detached and released.
    void SetChild(CUTKMarkupUIElement* child);
    CUTKMarkupUIElement* GetChild() const noexcept { return m_pChild.Get(); }

private:
    CUTKRef<CUTKMarkupUIElement> m_pChild;
};
