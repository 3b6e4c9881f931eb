// The process-wide list of position steps ("SliderList") and the current step ("SliderStep"):
// loading with the migration of older step texts, the shell's step combo box, and the editing
// of the list, after which the process-wide list is loaded again so that it matches the combo.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

extern const wchar_t kDefaultStepList[];

class StepList {
public:
    void Load();
    int GetStepIndex();
    void FillComboBox(HWND combo);
    // A new step from the combo's selection; false, and nothing changed, when the selection
    // (the last entry, the edit entry) or forceEdit asks for the list's editor instead.
    bool OnComboSelChange(HWND combo, BOOL forceEdit);
    void SelectStep(HWND combo, int ms);
    // Editing is the shell's dialog between these two: BeginEdit returns the step to select
    // again afterwards, EndEdit takes the edited list (null: cancelled) into the settings, the
    // combo and the steps.
    std::wstring BeginEdit() const;
    void EndEdit(HWND combo, const std::wstring* edited, const std::wstring& remembered);

    const std::vector<std::wstring>& Steps() const { return m_steps; }
    double CurrentStep() const { return m_currentStep; }

private:
    std::vector<std::wstring> m_steps;
    double m_currentStep = 0.1;
};

StepList& TheStepList();
void LoadStepList();
int GetStepIndex();
void FillStepComboBox(HWND combo);
bool SelectStepFromCombo(HWND combo, BOOL forceEdit);
void SelectStep(HWND combo, int ms);
