// The step combo box's selection and the editing of the step list: the core's step list takes a
// new step, and the time-list editor opens over the combo's entries when the edit entry or the
// edit command asks for it; the edited list goes back to the core.
#pragma once

#include <windows.h>

// The combo's selection changed (forceEdit: the edit command): a new step, or the editor.
void OnStepComboSelChange(HWND combo, BOOL forceEdit);
// The editor over the combo's entries (combo may be null: the list from the settings).
void EditStepList(HWND combo, HWND parent);
