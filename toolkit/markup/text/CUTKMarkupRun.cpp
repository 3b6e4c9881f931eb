// Runs of text: positions over the characters, the font from the inherited formatting, and
// the measure and drawing of a stretch of characters.
#include "toolkit/markup/text/CUTKMarkupRun.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/CUTKMarkupFont.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <algorithm>
#include <cstdint>

// Supplies text layout with characters, blanks, line feeds and sizes from the Text property, and
// draws the pieces that layout cuts from it. PrepareLayout comes first: it resolves the font from
// the formatting properties, keeps it in m_pFont and records the descent, and MeasurePiece and
// RenderPiece then select that same font. Both take a start that is included and an end that is
// excluded, and clamp the end to the text. A line break is the same machinery with a fixed text.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupRun, CUTKMarkupInline, u"Run", &CUTKMarkupRun::RegisterProperties)
MARKUP_IMPLEMENT_TYPE(CUTKMarkupLineBreak, CUTKMarkupRun, u"LineBreak", nullptr)

CUTKMarkupDependencyProperty* CUTKMarkupRun::s_textProperty = nullptr;

void CUTKMarkupRun::RegisterProperties()
{
    s_textProperty = CUTKMarkupDependencyProperty::Register(
        u"Text", CUTKMarkupString::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupRun::~CUTKMarkupRun() = default;

void CUTKMarkupRun::SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content)
{
    if (auto* text = MarkupCast<CUTKMarkupString>(content)) {
        SetValue(s_textProperty, text);
        return;
    }
    CUTKMarkupInline::SetContentObject(builder, content);
}

bool CUTKMarkupRun::HasContentObject()
{
    return GetValue(s_textProperty) != nullptr;
}

void CUTKMarkupRun::SetText(CUTKMarkupString* text)
{
    // Goes through ShareValue because the caller keeps its own reference; the text block passes a
    // string here that its own Text property still holds.
    ShareValue(s_textProperty, text);
}

void CUTKMarkupRun::SetText(const char16_t* text)
{
    SetValue(s_textProperty, CUTKMarkupString::CreateValue(text));
}

const CUTKMarkupString* CUTKMarkupRun::GetText() const
{
    return static_cast<const CUTKMarkupString*>(GetValue(s_textProperty));
}

int CUTKMarkupRun::GetTextLength() const
{
    const CUTKMarkupString* text = GetText();
    return text != nullptr ? text->GetLength() : 0;
}

char16_t CUTKMarkupRun::CharAt(int position) const
{
    const CUTKMarkupString* text = GetText();
    if (text == nullptr || position < 0 || position >= text->GetLength()) {
        // The terminating position also lands here, so it counts as neither blank, space nor line
        // feed, and callers need no range check of their own.
        return 0;
    }
    return text->GetText()[position];
}

int CUTKMarkupRun::GetFirstPosition()
{
    // An empty text has no positions, not even the terminating one.
    return GetTextLength() > 0 ? 0 : kMarkupNoPosition;
}

void CUTKMarkupRun::NextPosition(int* position)
{
    // The terminating position (the length) is the last one.
    if (*position < 0 || *position >= GetTextLength()) {
        *position = kMarkupNoPosition;
    } else {
        // The text "ab" gives 0, 1, 2 and then kMarkupNoPosition; 2 is the end of the last piece,
        // not a character.
        ++*position;
    }
}

bool CUTKMarkupRun::IsBlankAt(int position)
{
    const char16_t c = CharAt(position);
    // A line feed is blank here but not a space in IsSpaceAt, so layout can tell a forced break
    // from a gap between words.
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool CUTKMarkupRun::IsLineBreakAt(int position)
{
    return CharAt(position) == u'\n';
}

bool CUTKMarkupRun::IsSpaceAt(int position)
{
    const char16_t c = CharAt(position);
    return c == u' ' || c == u'\t';
}

void CUTKMarkupRun::GetFontDescription(MarkupFontDescription* font)
{
    const CUTKMarkupContextBase* context = GetContext();
    if (const MarkupFontDescription* base =
            context != nullptr ? context->GetDefaultFontDescription() : nullptr) {
        *font = *base;
    } else {
        *font = MarkupFontDescription{};
    }
    if (const auto* size = static_cast<const CUTKMarkupInt*>(GetValue(s_fontSizeProperty))) {
        // The size asks for a character height; negating the lowest value would overflow.
        const int value = size->GetValue();
        // A negative height means character height and a positive one cell height, so a FontSize
        // of 12 is stored as -12.
        font->height = value == INT32_MIN ? INT32_MAX : -value;
    }
    if (const auto* weight = static_cast<const CUTKMarkupEnum*>(GetValue(s_fontWeightProperty))) {
        font->weight = weight->GetValue();
    }
    if (const auto* style = static_cast<const CUTKMarkupEnum*>(GetValue(s_fontStyleProperty))) {
        font->italic = style->GetValue() != 0 ? 1 : 0;
    }
    if (const auto* quality =
            static_cast<const CUTKMarkupEnum*>(GetValue(s_fontQualityProperty))) {
        font->quality = static_cast<std::uint8_t>(quality->GetValue());
    }
    if (const auto* family =
            static_cast<const CUTKMarkupString*>(GetValue(s_fontFamilyProperty))) {
        // The field holds 31 characters and the terminator: a longer name is cut there.
        constexpr int kLongest = MarkupFontDescription::kFaceLength - 1;
        const int length = family->GetLength() < kLongest ? family->GetLength() : kLongest;
        std::copy_n(family->GetText(), length, font->face);
        // A name of 40 characters has 31 copied and the terminator put at index 31. Writing it is
        // essential after a shorter name too, since the default font's longer name may still be in
        // the field.
        font->face[length] = u'\0';
    }
}

namespace {

bool SameFont(const MarkupFontDescription& a, const MarkupFontDescription& b)
{
    // A field that is not compared here cannot trigger a new font: PrepareLayout would keep the
    // old one when only that field changed.
    return a.height == b.height && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily &&
           MarkupSameFaceName(a, b);
}

}  // namespace

void CUTKMarkupRun::PrepareLayout(CUTKMarkupDrawingContext* dc)
{
    if (CUTKMarkupContextBase* context = GetContext()) {
        MarkupFontDescription font;
        GetFontDescription(&font);
        // The font is fetched again only when the description has changed, so repeated layouts
        // with the same formatting keep the one they have. Without a context an earlier font stays
        // in use.
        if (m_pFont == nullptr || !SameFont(m_pFont->GetDescription(), font)) {
            m_pFont = UTKAdoptRef(context->GetFont(font));
        }
    }
    if (m_pFont != nullptr) {
        dc->SetFont(m_pFont);
    }
    // Read after SetFont, because the descent belongs to the font selected in the drawing context
    // at this moment.
    m_descent = dc->GetTextDescent();
}

MarkupSize CUTKMarkupRun::MeasurePiece(CUTKMarkupDrawingContext* dc, int start, int end)
{
    if (start < 0 || end < 0) {
        return MarkupSize{};
    }
    if (m_pFont != nullptr) {
        dc->SetFont(m_pFont);
    }
    if (start == end) {
        // An empty piece has no width but the height of a blank, so it can still give its line a
        // height. This comes before the text is looked at, so it works for a run without text.
        const MarkupSize blank = dc->GetTextExtent(u" ", 1);
        return MarkupSize{0, blank.cy};
    }
    const CUTKMarkupString* text = GetText();
    const int length = GetTextLength();
    if (text == nullptr || start >= length) {
        return MarkupSize{};
    }
    // For "abc", start 1 and end 9 give stop 3 and a piece of two characters; an end before the
    // start is caught by the next test.
    const int stop = end < length ? end : length;
    if (stop <= start) {
        return MarkupSize{};
    }
    return dc->GetTextExtent(text->GetText() + start, stop - start);
}

void CUTKMarkupRun::RenderPiece(CUTKMarkupDrawingContext* dc, const MarkupRect& rect, int start,
                                int end)
{
    const CUTKMarkupString* text = GetText();
    const int length = GetTextLength();
    if (text == nullptr || start < 0 || end < 0 || start == end || start >= length) {
        return;
    }
    const int stop = end < length ? end : length;
    if (stop <= start) {
        return;
    }
    if (m_pFont != nullptr) {
        // Selected again for each piece, since pieces of other runs drawn in between may have left
        // their own font in the context.
        dc->SetFont(m_pFont);
    }
    dc->DrawTextLine(text->GetText() + start, stop - start, rect);
}

CUTKMarkupLineBreak::CUTKMarkupLineBreak()
{
    SetText(u"\n");
}
