// The check box, and the layout and focus rectangle it shares with the radio button.
#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <cstdint>

// Lays out and draws a fixed-size glyph at the left, centred in height, with the content to its
// right. The free functions hold the layout and take any content control, so they keep no state of
// their own; the check box methods pass themselves in. Measuring opens the theme, and painting
// works out both a theme state and a classic state, of which DrawGlyph uses one.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupCheckBox, CUTKMarkupToggleButton, u"CheckBox", nullptr)

namespace {

constexpr int kGlyphSize = 13;
// Content starts here, 3 pixels after the 13-pixel glyph.
constexpr int kContentIndent = 16;
constexpr int kCheckBoxPart = 3;
// DrawFrameControl states of kind DFC_BUTTON (named here for the builds without windows.h).
constexpr unsigned kDfcsButtonCheck = 0x0000;
constexpr unsigned kDfcsButton3State = 0x0008;
constexpr unsigned kDfcsPushed = 0x0200;
constexpr unsigned kDfcsChecked = 0x0400;

}  // namespace

MarkupRect MarkupGlyphRect(int height) noexcept
{
    // The offsets 6 and 7 add up to the glyph's 13 pixels: a height of 20 gives rows 4 to 17, and
    // a height of 13 gives 0 to 13.
    const int middle = height / 2;
    return MarkupRect{0, middle - 6, kGlyphSize, middle + 7};
}

MarkupSize MarkupMeasureGlyphButton(CUTKMarkupContentControl* button,
                                    CUTKMarkupDrawingContext* dc, int availableWidth,
                                    int availableHeight)
{
    const CUTKMarkupThickness* padding = button->GetPadding();
    // Kept in 64 bits until the end, so that large paddings cannot overflow before MarkupSaturate
    // limits the result.
    const std::int64_t h =
        (padding != nullptr ? static_cast<std::int64_t>(padding->GetLeft()) + padding->GetRight()
                            : 0) +
        kContentIndent;
    const std::int64_t v =
        padding != nullptr ? static_cast<std::int64_t>(padding->GetTop()) + padding->GetBottom()
                           : 0;
    const auto room = [&](int available, std::int64_t used) {
        if (available == kMarkupUnbounded) {
            return available;
        }
        const std::int64_t left = available - used;
        return left < 0 ? 0 : MarkupSaturate(left);
    };
    // Applied to heights alone, so that a single short line of text, or no content, still leaves
    // room for the glyph.
    const auto atLeastGlyph = [](int value) { return value < kGlyphSize ? kGlyphSize : value; };
    CUTKMarkupUIElement* content = button->GetContent();
    if (content == nullptr) {
        return MarkupSize{MarkupSaturate(h), atLeastGlyph(MarkupSaturate(v))};
    }
    content->Measure(dc, room(availableWidth, h), room(availableHeight, v));
    const MarkupSize& desired = content->GetDesiredSize();
    return MarkupSize{MarkupSaturate(desired.cx + h), atLeastGlyph(MarkupSaturate(desired.cy + v))};
}

void MarkupArrangeGlyphButton(CUTKMarkupContentControl* button, int finalWidth, int finalHeight)
{
    CUTKMarkupUIElement* content = button->GetContent();
    if (content == nullptr) {
        return;
    }
    MarkupRect rect =
        CUTKMarkupThickness::DeflateRect(MarkupRect{0, 0, finalWidth, finalHeight},
                                         button->GetPadding());
    rect.left = MarkupAdd(rect.left, kContentIndent);
    // A button narrower than the indent would give a negative width: at 10 wide without padding,
    // left is 16 and right 10, so right becomes 16 and the content gets no width.
    if (rect.right < rect.left) {
        rect.right = rect.left;
    }
    content->Arrange(rect);
}

void MarkupRenderGlyphFocus(CUTKMarkupContentControl* button, CUTKMarkupDrawingContext* dc)
{
    // The focus rectangle goes around the content and not the glyph, so without content none is
    // drawn.
    if (button->GetContent() == nullptr) {
        return;
    }
    const MarkupSize& size = button->GetRenderSize();
    dc->DrawFocusRect(MarkupRect{kContentIndent - 1, 0, size.cx, size.cy});
}

MarkupSize CUTKMarkupCheckBox::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                               int availableHeight)
{
    OpenTheme(L"BUTTON");
    return MarkupMeasureGlyphButton(this, dc, availableWidth, availableHeight);
}

MarkupSize CUTKMarkupCheckBox::ArrangeOverride(int finalWidth, int finalHeight)
{
    MarkupArrangeGlyphButton(this, finalWidth, finalHeight);
    return MarkupSize{finalWidth, finalHeight};
}

int CUTKMarkupCheckBox::GetThemeState() const
{
    // Three looks in each of three groups, four apart: 1 to 3 unchecked, 5 to 7 checked, 9 to 11
    // indeterminate. Checked and pressed gives 3 + 4 = 7.
    int state = IsPressed() ? 3 : IsMouseOverValue() ? 2 : 1;
    const int checked = GetIsChecked();
    if (checked == Checked) {
        state += 4;
    } else if (checked == Indeterminate) {
        state += 8;
    }
    return state;
}

unsigned CUTKMarkupCheckBox::GetClassicState() const
{
    unsigned state = kDfcsButtonCheck;
    const int checked = GetIsChecked();
    if (checked == Checked) {
        state |= kDfcsChecked;
    } else if (checked == Indeterminate) {
        // The third state needs both flags, 0x0408 together; pressing adds 0x0200. Hovering has no
        // flag here, so it shows only with a theme.
        state |= kDfcsChecked | kDfcsButton3State;
    }
    if (IsPressed()) {
        state |= kDfcsPushed;
    }
    return state;
}

void CUTKMarkupCheckBox::OnRender(CUTKMarkupDrawingContext* dc)
{
    // The render height is used, so the glyph stays centred when the button is arranged taller
    // than it asked for.
    DrawGlyph(dc, MarkupGlyphRect(GetRenderSize().cy), kCheckBoxPart, GetThemeState(),
              GetClassicState());
}

void CUTKMarkupCheckBox::OnRenderFocusVisual(CUTKMarkupDrawingContext* dc)
{
    MarkupRenderGlyphFocus(this, dc);
}
