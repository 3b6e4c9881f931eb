// Step list. Unreadable settings fall back to the default list and to its first step; the
// steps are parsed with one decimal.
#include "player/core/playback/StepList.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/playback/TimeText.h"
#include "player/core/settings/Sett.h"

#include <algorithm>
#include <commctrl.h>

// Keeps the position steps as time texts and the current step in seconds, while the settings hold
// the list and the chosen step as text. Load fills the object from the settings, FillComboBox
// mirrors the steps into a combo with an edit entry at the end, and a selection there is turned
// back into the current step and the stored text. Around an edit, the text returned by BeginEdit
// has to be passed to EndEdit, which restores the selection after the list was replaced.
const wchar_t kDefaultStepList[] =
    L"0:00.1,0:00.2,0:00.5,0:01,0:02,0:04,0:08,0:15,0:30,1:00,2:00,4:00,8:00,15:00";

namespace {

constexpr UINT kIdsEditEntry = 59396;

std::wstring EditEntryText()
{
    const std::wstring text = LoadResText(kIdsEditEntry);
    return text.empty() ? L"Edit..." : text;
}

void SetSliderStep(const std::wstring& text)
{
    AppSettings().Item(SETT_SliderStep).SetStringValue(text.c_str());
}

void AddEditEntry(HWND combo)
{
    const std::wstring edit = EditEntryText();
    const LRESULT index =
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(edit.c_str()));
    if (index >= 0) {
        // No valid time is negative, so -1 cannot be mistaken for a step's milliseconds.
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(-1));
    }
}

}  // namespace

void StepList::Load()
{
    Sett& s = AppSettings();
    ParseTimeList(s.Item(SETT_SliderList).GetStringValue(), &m_steps, 1);
    if (m_steps.empty()) {
        ParseTimeList(kDefaultStepList, &m_steps, 1);
    }
    std::wstring step = s.Item(SETT_SliderStep).GetStringValue();
    if (!step.empty()) {
        // Rewrites a step text with a unit into the plain time form: "15s" becomes "15" and "2m"
        // becomes "2:00". The result is stored before GetStepIndex reads the setting again.
        if (step.back() == L's') {
            step.pop_back();
        } else if (step.back() == L'm') {
            step.pop_back();
            step += L":00";
        }
        SetSliderStep(step);
    }
    const int index = GetStepIndex();
    // The index is valid because GetStepIndex refills an empty list first. The floor of 0.1
    // seconds matters for a step such as "0", which would otherwise not move the position.
    m_currentStep = std::max(0.1, ParseTimeText(m_steps[index].c_str(), 1) / 1000.0);
}

int StepList::GetStepIndex()
{
    if (m_steps.empty()) {
        ParseTimeList(kDefaultStepList, &m_steps, 1);
    }
    // Steps are matched by value, not by spelling: a stored "60" finds the entry "1:00", as both
    // are 60000 ms.
    const int wanted = ParseTimeText(AppSettings().Item(SETT_SliderStep).GetStringValue(), 1);
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (wanted >= 0 && ParseTimeText(m_steps[i].c_str(), 1) == wanted) {
            return static_cast<int>(i);
        }
    }
    // Asking for the index can change the settings: without a match the first step is stored, so
    // that the text and the returned index agree.
    SetSliderStep(FormatTimeText(ParseTimeText(m_steps[0].c_str(), 1)));
    return 0;
}

void StepList::FillComboBox(HWND combo)
{
    FillTimeCombo(combo, m_steps);
    AddEditEntry(combo);
    // An index into m_steps serves as a combo index only while the combo keeps the order of
    // insertion and the edit entry comes last.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(GetStepIndex()), 0);
}

bool StepList::OnComboSelChange(HWND combo, BOOL forceEdit)
{
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (forceEdit || selected == count - 1) {
        return false;
    }
    const int ms = static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, selected, 0));
    m_currentStep = ms / 1000.0;
    SetSliderStep(FormatTimeText(ms));
    return true;
}

void StepList::SelectStep(HWND combo, int ms)
{
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    LRESULT found = -1;
    // The bound leaves out the edit entry, whose data of -1 would otherwise match an unreadable
    // time passed as -1.
    for (LRESULT i = 0; i + 1 < count; ++i) {
        if (SendMessageW(combo, CB_GETITEMDATA, i, 0) == ms) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        found = 0;
        SetSliderStep(FormatTimeText(static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, 0, 0))));
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    const int data = static_cast<int>(SendMessageW(combo, CB_GETITEMDATA, found, 0));
    m_currentStep = std::max(0.1, data / 1000.0);
}

std::wstring StepList::BeginEdit() const
{
    return AppSettings().Item(SETT_SliderStep).GetStringValue();
}

void StepList::EndEdit(HWND combo, const std::wstring* edited, const std::wstring& remembered)
{
    if (edited != nullptr) {
        std::vector<std::wstring> items;
        ParseTimeList(edited->c_str(), &items, 1);
        std::wstring joined;
        for (const std::wstring& item : items) {
            // Joining the parsed items again drops those that are no time, so "5,x,10" is stored
            // as "5,10".
            joined += (joined.empty() ? L"" : L",") + item;
        }
        AppSettings().Item(SETT_SliderList).SetStringValue(joined.c_str());
        FillTimeCombo(combo, joined.c_str());
        AddEditEntry(combo);
        // The step commands use this list too: it follows the edited one at once.
        ParseTimeList(joined.c_str(), &m_steps, 1);
        if (m_steps.empty()) {
            ParseTimeList(kDefaultStepList, &m_steps, 1);
        }
    }
    // Runs after a cancelled edit too, because the combo may still stand on the edit entry.
    SelectStep(combo, ParseTimeText(remembered.c_str(), 1));
}

StepList& TheStepList()
{
    static StepList list;
    return list;
}

void LoadStepList() { TheStepList().Load(); }
int GetStepIndex() { return TheStepList().GetStepIndex(); }
void FillStepComboBox(HWND combo) { TheStepList().FillComboBox(combo); }
bool SelectStepFromCombo(HWND combo, BOOL forceEdit)
{
    return TheStepList().OnComboSelChange(combo, forceEdit);
}
void SelectStep(HWND combo, int ms) { TheStepList().SelectStep(combo, ms); }
