// CUTKMarkupTextBlock: the element that shows text. Its inlines are broken into lines of
// pieces on measure (wrapping at blanks or inside words, trimming with an ellipsis), the
// lines cached for the width they were built for; arrange aligns, justifies and places the
// pieces on their baselines; render draws them with backgrounds and decorations.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"

#include <vector>

class CUTKMarkupBrush;
class CUTKMarkupInline;
class CUTKMarkupInlineCollection;
class CUTKMarkupRun;

class CUTKMarkupTextBlock : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    enum TextWrapping { NoWrap = 0, Wrap = 1, WrapWithOverflow = 2 };
    enum TextTrimming { None = 0, CharacterEllipsis = 1, WordEllipsis = 2 };
    enum TextAlignment { Left = 0, Right = 1, Center = 2, Justify = 3 };

    // One stretch of one inline on one line (start included, end excluded).
    struct Piece {
        CUTKMarkupInline* inl = nullptr;
        int start = -1;
        int end = -1;
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        int width = 0;
        int height = 0;
        int descent = 0;
        bool newLine = false;

        bool IsEmpty() const noexcept { return start == end; }
        MarkupRect GetRect() const noexcept
        {
            const int left = MarkupAdd(x, dx);
            const int top = MarkupAdd(y, dy);
            return MarkupRect{left, top, MarkupAdd(left, width), MarkupAdd(top, height)};
        }
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
        int height = 0;
        int descent = 0;
        bool wrapped = false;
    };

    CUTKMarkupTextBlock();
    // Drops the layout, clears the inline collection and releases it.
    ~CUTKMarkupTextBlock() override;

    int GetLogicalChildrenCount() override { return 1; }
    CUTKMarkupObject* GetLogicalChild(int index) override;
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override;
    bool AllowWhiteSpaceContent() override { return true; }
    void OnPropertyChanged(CUTKMarkupDependencyProperty* property, CUTKMarkupObject* oldValue,
                           CUTKMarkupObject* newValue) override;
    void OnRender(CUTKMarkupDrawingContext* dc) override;
    CUTKMarkupInputElement* HitTestCore(int x, int y) override;
    void InvalidateMeasureCore(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    CUTKMarkupInlineCollection* GetInlines() const noexcept { return m_pInlines.Get(); }
    const std::vector<Line>& GetLines() const noexcept { return m_lines; }
    // The width the lines were built for, -1 without a layout.
    int GetLayoutWidth() const noexcept { return m_layoutWidth; }
    // Sets Text to a new string.
    void SetText(const char16_t* text);
    // Whether a content control made it to show a text given as its content.
    bool IsContentText() const noexcept { return m_contentText; }
    void MarkAsContentText() noexcept { m_contentText = true; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_textWrappingProperty;
    static CUTKMarkupDependencyProperty* s_textTrimmingProperty;
    static CUTKMarkupDependencyProperty* s_textAlignmentProperty;
    static CUTKMarkupDependencyProperty* s_paddingProperty;
    static CUTKMarkupDependencyProperty* s_textProperty;

private:
    struct LayoutState;

    int GetEnumValue(const CUTKMarkupDependencyProperty* property) const;
    void DropLayout();
    void BuildLines(CUTKMarkupDrawingContext* dc, int width);
    // The inline is held until the layout goes.
    void Hold(CUTKMarkupInline* inl);
    // A run made for the layout (blank or ellipsis): formatted as the text block, held.
    CUTKMarkupRun* MakeLayoutRun(CUTKMarkupDrawingContext* dc, const char16_t* text);
    void MeasurePiece(CUTKMarkupDrawingContext* dc, Piece* piece);
    void AddBlankPiece(LayoutState* state);
    void Flush(LayoutState* state);
    void Place(LayoutState* state, Piece piece);
    void FinishLine(LayoutState* state);
    void ApplyEllipsis(LayoutState* state);
    void DrawDecoration(CUTKMarkupDrawingContext* dc, const Line& line, const Piece& piece,
                        CUTKMarkupBrush* defaultBrush);

    CUTKRef<CUTKMarkupInlineCollection> m_pInlines;
    std::vector<Line> m_lines;
    std::vector<CUTKRef<CUTKMarkupInline>> m_held;
    int m_layoutWidth = -1;
    int m_width = 0;
    int m_height = 0;
    bool m_contentText = false;
};
