// The step list's editor: the combo's entries but the last (the edit entry) are the list.
#include "player/shell/dialogs/StepListEdit.h"

#include "player/core/playback/StepList.h"
#include "player/shell/dialogs/TimeListEditor.h"

#include <string>

void OnStepComboSelChange(HWND combo, BOOL forceEdit)
{
    if (!SelectStepFromCombo(combo, forceEdit)) {
        EditStepList(combo, GetParent(combo));
    }
}

void EditStepList(HWND combo, HWND parent)
{
    StepList& steps = TheStepList();
    const std::wstring remembered = steps.BeginEdit();
    std::wstring text;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    const bool edited = TimeListEditor::Edit(combo, static_cast<int>(count - 1), kDefaultStepList,
                                             FALSE, FALSE, 1, &text, parent) == IDOK;
    steps.EndEdit(combo, edited ? &text : nullptr, remembered);
}
