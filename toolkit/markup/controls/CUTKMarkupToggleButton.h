// CUTKMarkupToggleButton: a button that keeps a state, unchecked, checked or (with
// IsThreeState) indeterminate, moves to the next one on a click and raises Checked, Unchecked
// or Indeterminate whenever IsChecked changes, from a click, from markup or from code.
#pragma once

#include "toolkit/markup/controls/CUTKMarkupButtonBase.h"

class CUTKMarkupToggleButton : public CUTKMarkupButtonBase {
    MARKUP_DECLARE_TYPE()
public:
    enum CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    // Toggles, then raises Click.
    void OnClick() override;

    // Overridables after those of the button base, in slot order.
    virtual void OnToggle();
    virtual void OnChecked(CUTKMarkupRoutedEventArgs* args);
    virtual void OnUnchecked(CUTKMarkupRoutedEventArgs* args);
    virtual void OnIndeterminate(CUTKMarkupRoutedEventArgs* args);

    // 0 when unset.
    int GetIsChecked() const;
    void SetIsChecked(int state);
    bool IsThreeState() const;

    static void RegisterProperties();
    static CUTKMarkupRoutedEvent* s_checkedEvent;
    static CUTKMarkupRoutedEvent* s_uncheckedEvent;
    static CUTKMarkupRoutedEvent* s_indeterminateEvent;
    static CUTKMarkupDependencyProperty* s_isCheckedProperty;
    static CUTKMarkupDependencyProperty* s_isThreeStateProperty;
};

// "True" 1, "False" 0 (any case), the empty text 2; anything else null.
CUTKMarkupObject* MarkupConvertIsChecked(CUTKMarkupBuilder* builder, CUTKMarkupObject* value);
