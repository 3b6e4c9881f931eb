// CUTKMarkupRun: a stretch of text in one font, the font found through the inherited
// formatting and shared through the markup context's font cache. Its positions are the
// indexes of its characters, up to the terminating one after the last. CUTKMarkupLineBreak is
// a run of one line feed.
#pragma once

#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/text/CUTKMarkupInline.h"

class CUTKMarkupString;

class CUTKMarkupRun : public CUTKMarkupInline {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupRun() noexcept = default;
    // Releases the font.
    ~CUTKMarkupRun() override;

    // A string becomes the Text; anything else is refused.
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;
    bool HasContentObject() override;

    int GetFirstPosition() override;
    void NextPosition(int* position) override;
    bool IsBlankAt(int position) override;
    bool IsLineBreakAt(int position) override;
    bool IsSpaceAt(int position) override;
    MarkupSize MeasurePiece(CUTKMarkupDrawingContext* dc, int start, int end) override;
    void RenderPiece(CUTKMarkupDrawingContext* dc, const MarkupRect& rect, int start,
                     int end) override;
    void PrepareLayout(CUTKMarkupDrawingContext* dc) override;
    int GetDescent() override { return m_descent; }

    // Overridable after those of the inline: the font the inherited formatting asks for, on
    // top of the context's default font.
    virtual void GetFontDescription(MarkupFontDescription* font);

    // The Text value (a reference added when it is stored).
    void SetText(CUTKMarkupString* text);
    void SetText(const char16_t* text);
    // The text, or null when there is none.
    const CUTKMarkupString* GetText() const;
    CUTKMarkupFont* GetFont() const noexcept { return m_pFont.Get(); }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_textProperty;

private:
    // The character at a position, or 0 outside the text.
    char16_t CharAt(int position) const;
    int GetTextLength() const;

    CUTKRef<CUTKMarkupFont> m_pFont;
    int m_descent = 0;
};

class CUTKMarkupLineBreak : public CUTKMarkupRun {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupLineBreak();
};
