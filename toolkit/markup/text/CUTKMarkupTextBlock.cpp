// The text block: its properties, its inline content, drawing and hit testing. The line
// building and placing are in CUTKMarkupTextBlockLayout.cpp.
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupSolidColorBrush.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"
#include "toolkit/markup/text/CUTKMarkupInline.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"
#include "toolkit/markup/text/CUTKMarkupTextElement.h"


// Holds inlines and shows them as lines of pieces. Content arrives either through the collection
// or through the Text property, whose change replaces the collection's content with a single run.
// Rendering and hit testing both walk m_lines, the result of the last layout, and use the
// rectangles stored in its pieces, so neither measures text itself. Pieces point to their inlines
// without owning them; m_held keeps those inlines alive, which is why the layout is dropped before
// the inlines are cleared.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupTextBlock, CUTKMarkupFrameworkElement, u"TextBlock",
                      &CUTKMarkupTextBlock::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupTextBlock::s_textWrappingProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextBlock::s_textTrimmingProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextBlock::s_textAlignmentProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextBlock::s_paddingProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupTextBlock::s_textProperty = nullptr;

void CUTKMarkupTextBlock::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    CUTKMarkupType* self = GetClassType();
    CUTKMarkupTextElement::AddFormattingOwner(self);
    s_textWrappingProperty = CUTKMarkupDependencyProperty::Register(
        u"TextWrapping", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertTextWrapping, Metadata::AffectsMeasure));
    s_textTrimmingProperty = CUTKMarkupDependencyProperty::Register(
        u"TextTrimming", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertTextTrimming, Metadata::AffectsMeasure));
    // Alignment only moves finished lines, so it asks for a new arrange; wrapping, trimming,
    // padding and text can change the lines or the size and ask for a new measure.
    s_textAlignmentProperty = CUTKMarkupDependencyProperty::Register(
        u"TextAlignment", CUTKMarkupEnum::GetClassType(), self,
        new Metadata(nullptr, &MarkupConvertTextAlignment, Metadata::AffectsArrange));
    s_paddingProperty = CUTKMarkupDependencyProperty::Register(
        u"Padding", CUTKMarkupThickness::GetClassType(), self,
        new Metadata(CUTKMarkupThickness::CreateZeroValue(), Metadata::AffectsMeasure));
    s_textProperty = CUTKMarkupDependencyProperty::Register(
        u"Text", CUTKMarkupString::GetClassType(), self,
        new Metadata(nullptr, Metadata::AffectsMeasure));
}

CUTKMarkupTextBlock::CUTKMarkupTextBlock() : m_pInlines(new CUTKMarkupInlineCollection(), kAdoptRef)
{
    m_pInlines->SetLogicalParent(this);
}

CUTKMarkupTextBlock::~CUTKMarkupTextBlock()
{
    // The pieces hold plain pointers to the inlines, so they must go before the collection lets
    // its inlines go.
    DropLayout();
    m_pInlines->Clear();
    m_pInlines->SetLogicalParent(nullptr);
}

int CUTKMarkupTextBlock::GetEnumValue(const CUTKMarkupDependencyProperty* property) const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(property));
    // An unset property reads as 0, which is NoWrap, None or Left in the three enums.
    return value != nullptr ? value->GetValue() : 0;
}

CUTKMarkupObject* CUTKMarkupTextBlock::GetLogicalChild(int index)
{
    return index == 0 ? m_pInlines : nullptr;
}

void CUTKMarkupTextBlock::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    m_pInlines->SetContentObject(builder, content);
}

bool CUTKMarkupTextBlock::HasContentObject()
{
    return m_pInlines->GetCount() > 0;
}

void CUTKMarkupTextBlock::SetText(const char16_t* text)
{
    SetValue(s_textProperty, CUTKMarkupString::CreateValue(text));
}

void CUTKMarkupTextBlock::OnPropertyChanged(CUTKMarkupDependencyProperty* property,
                                            CUTKMarkupObject* oldValue,
                                            CUTKMarkupObject* newValue)
{
    if (property == s_textProperty) {
        // The whole content becomes one run holding the same string.
        DropLayout();
        m_pInlines->Clear();
        // A null value fails this cast and leaves the block empty. Inlines that were added
        // directly are lost as well, since the collection was cleared above.
        if (auto* text = MarkupCast<CUTKMarkupString>(newValue)) {
            auto* run = static_cast<CUTKMarkupRun*>(
                CUTKMarkupInlineCollection::CreateThrough(this, CUTKMarkupRun::GetClassType()));
            if (run != nullptr) {
                run->SetText(text);
                m_pInlines->Add(run);
            }
        }
    }
    CUTKMarkupFrameworkElement::OnPropertyChanged(property, oldValue, newValue);
}

void CUTKMarkupTextBlock::InvalidateMeasureCore(CUTKMarkupDrawingContext* dc)
{
    // No real width equals -1, so the cached lines no longer match and the next measure has to
    // rebuild them. The lines themselves are left in place here.
    m_layoutWidth = -1;
    CUTKMarkupFrameworkElement::InvalidateMeasureCore(dc);
}

void CUTKMarkupTextBlock::OnRender(CUTKMarkupDrawingContext* dc)
{
    auto* background =
        static_cast<CUTKMarkupBrush*>(GetValue(CUTKMarkupTextElement::s_backgroundProperty));
    if (background != nullptr) {
        dc->FillRectangle(0, 0, GetRenderSize().cx, GetRenderSize().cy, background);
    }
    const MarkupRect clip = dc->GetClipBox();
    MarkupColor textColor = 0;
    if (const CUTKMarkupContextBase* context = GetContext()) {
        textColor = context->GetDefaultTextColor();
    }
    // Stands in for pieces without a foreground. The mask keeps the low 24 bits, so 0xFF102030
    // becomes 0x102030; without a context the colour is 0.
    const auto defaultBrush = UTKAdoptRef(new CUTKMarkupSolidColorBrush(textColor & 0xFFFFFFu));
    CUTKMarkupBrush* current = nullptr;
    for (const Line& line : m_lines) {
        for (const Piece& piece : line.pieces) {
            const MarkupRect rect = piece.GetRect();
            // Pieces outside the clip box are skipped whole, with their background and decoration.
            if (!MarkupIntersectRect(nullptr, rect, clip)) {
                continue;
            }
            auto* own = static_cast<CUTKMarkupBrush*>(
                piece.inl->GetValue(CUTKMarkupTextElement::s_backgroundProperty));
            // The block's own brush has already filled the whole area, so a piece that yields the
            // same brush object is not filled a second time.
            if (own != nullptr && own != background) {
                dc->FillRectangle(rect.left, rect.top, rect.right, rect.bottom, own);
            }
            auto* brush = static_cast<CUTKMarkupBrush*>(
                piece.inl->GetValue(CUTKMarkupTextElement::s_foregroundProperty));
            if (brush == nullptr) {
                brush = defaultBrush;
            }
            if (brush != current) {
                dc->SetTextColor(brush);
                current = brush;
            }
            piece.inl->RenderPiece(dc, rect, piece.start, piece.end);
            DrawDecoration(dc, line, piece, defaultBrush);
        }
    }
    // defaultBrush is released on return, so the drawing context is not left with it as the text
    // colour.
    dc->SetTextColor(nullptr);
}

void CUTKMarkupTextBlock::DrawDecoration(CUTKMarkupDrawingContext* dc, const Line& line,
                                         const Piece& piece, CUTKMarkupBrush* defaultBrush)
{
    const CUTKMarkupDependencyProperty* decorations =
        CUTKMarkupTextElement::s_textDecorationsProperty;
    const auto* value = static_cast<const CUTKMarkupEnum*>(piece.inl->GetValue(decorations));
    const int kind = value != nullptr ? value->GetValue() : 0;
    if (kind != 1 && kind != 2) {
        return;
    }
    // The bar takes the colour of the element that asked for it.
    const CUTKMarkupObject* source = piece.inl->GetValueSource(decorations);
    if (source == nullptr) {
        source = piece.inl;
    }
    auto* brush = static_cast<CUTKMarkupBrush*>(
        source->GetValue(CUTKMarkupTextElement::s_foregroundProperty));
    if (brush == nullptr) {
        brush = defaultBrush;
    }
    const MarkupRect rect = piece.GetRect();
    const int baseline = MarkupSub(rect.bottom, piece.descent);
    // Taken from the line, not the piece, so a bar running through several fonts keeps one
    // thickness. A descent of 9 gives 3, and a descent of 2 still gives 1.
    const int thickness = MarkupMax(line.descent / 3, 1);
    int top = 0;
    // With rect.bottom 20, both descents 4 and a line height of 16, the baseline is 16 and the
    // thickness 1. Kind 1 puts the bar at 17, just under the baseline; kind 2 puts it at 16 + 4 -
    // 12 / 2 = 14, through the letters.
    if (kind == 1) {
        top = MarkupAdd(baseline, thickness);
    } else {
        top = MarkupSub(MarkupAdd(baseline, line.descent),
                        MarkupSub(line.height, line.descent) / 2);
    }
    dc->FillRectangle(rect.left, top, rect.right, MarkupAdd(top, thickness), brush);
}

CUTKMarkupInputElement* CUTKMarkupTextBlock::HitTestCore(int x, int y)
{
    for (const Line& line : m_lines) {
        for (const Piece& piece : line.pieces) {
            if (MarkupPtInRect(piece.GetRect(), x, y)) {
                // The inline gets the same coordinates as the block, so an embedded element can
                // report a part of itself. The first piece containing the point decides.
                if (CUTKMarkupInputElement* hit = piece.inl->InputHitTest(x, y)) {
                    return hit;
                }
                return this;
            }
        }
    }
    // A point in a gap or beside the lines still hits the block, so the result is not null.
    return this;
}
