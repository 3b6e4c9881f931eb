// The radio button: its glyph and the group rule.
#include "toolkit/markup/controls/CUTKMarkupRadioButton.h"

#include "toolkit/markup/controls/CUTKMarkupCheckBox.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <vector>

// Draws and lays out the button through the glyph functions shared with the check box, and applies
// the group rule. OnToggle sets the checked value; OnChecked clears the siblings before the base
// class handles the event. GetThemeState and GetClassicState describe the same look in two forms,
// and OnRender passes both to DrawGlyph.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupRadioButton, CUTKMarkupToggleButton, u"RadioButton", nullptr)

namespace {

constexpr int kRadioButtonPart = 2;
constexpr unsigned kDfcsButtonRadio = 0x0004;
constexpr unsigned kDfcsPushed = 0x0200;
constexpr unsigned kDfcsChecked = 0x0400;

}  // namespace

MarkupSize CUTKMarkupRadioButton::MeasureOverride(CUTKMarkupDrawingContext* dc,
                                                  int availableWidth, int availableHeight)
{
    OpenTheme(L"BUTTON");
    return MarkupMeasureGlyphButton(this, dc, availableWidth, availableHeight);
}

MarkupSize CUTKMarkupRadioButton::ArrangeOverride(int finalWidth, int finalHeight)
{
    MarkupArrangeGlyphButton(this, finalWidth, finalHeight);
    return MarkupSize{finalWidth, finalHeight};
}

// Pressed wins over hover, and a checked button adds 4: hovered and unchecked gives 2, pressed and
// checked gives 3 + 4 = 7.
int CUTKMarkupRadioButton::GetThemeState() const
{
    const int state = IsPressed() ? 3 : IsMouseOverValue() ? 2 : 1;
    return GetIsChecked() != Unchecked ? state + 4 : state;
}

// Hover adds nothing here. Pressed and checked gives 0x0004 | 0x0400 | 0x0200 = 0x0604.
unsigned CUTKMarkupRadioButton::GetClassicState() const
{
    unsigned state = kDfcsButtonRadio;
    if (GetIsChecked() != Unchecked) {
        state |= kDfcsChecked;
    }
    if (IsPressed()) {
        state |= kDfcsPushed;
    }
    return state;
}

void CUTKMarkupRadioButton::OnRender(CUTKMarkupDrawingContext* dc)
{
    DrawGlyph(dc, MarkupGlyphRect(GetRenderSize().cy), kRadioButtonPart, GetThemeState(),
              GetClassicState());
}

void CUTKMarkupRadioButton::OnRenderFocusVisual(CUTKMarkupDrawingContext* dc)
{
    MarkupRenderGlyphFocus(this, dc);
}

// Does not flip the value, so a click on a checked button leaves it checked.
void CUTKMarkupRadioButton::OnToggle()
{
    SetIsChecked(Checked);
}

void CUTKMarkupRadioButton::OnChecked(CUTKMarkupRoutedEventArgs* args)
{
    if (CUTKMarkupVisual* parent = GetVisualParent()) {
        // Unchecking a sibling raises its events, whose handlers may change the parent's
        // children: collect the group first, held, then change it.
        std::vector<CUTKRef<CUTKMarkupRadioButton>> group;
        const int count = parent->GetVisualChildrenCount();
        for (int i = 0; i < count; ++i) {
            auto* sibling = MarkupCast<CUTKMarkupRadioButton>(parent->GetVisualChild(i));
            // Leaving out this button keeps it from unchecking itself; siblings already unchecked
            // need no change.
            if (sibling != nullptr && sibling != this && sibling->GetIsChecked() != Unchecked) {
                group.push_back(UTKHoldRef(sibling));
            }
        }
        for (CUTKRef<CUTKMarkupRadioButton>& sibling : group) {
            sibling->SetIsChecked(Unchecked);
            sibling.Reset();
        }
    }
    CUTKMarkupToggleButton::OnChecked(args);
}
