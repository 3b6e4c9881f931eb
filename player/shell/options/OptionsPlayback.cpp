// The Playback page. Opening the dialog writes the normalised "PlayParams" and the engine's
// normalised "PlayVid" back into the program's settings, so that an untouched page leaves
// Apply disabled; every change writes all three settings into the working copy.
#include "player/shell/options/OptionsPlayback.h"

#include "player/core/devices/DxAudioDevs.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/settings/PlayParams.h"
#include "player/core/settings/Sett.h"
#include "player/shell/options/Options.h"

namespace {

// Brings together an audio device, the play parameters and the settings page of the video engine,
// which is hosted inside a placeholder control. OnInitDialog fills the controls from the program's
// settings; from then on OnChanged gathers the whole page again for each change, whether it comes
// from a control, the engine page or a new device list. m_engine stays null when the placeholder,
// the engine or its page is missing, so its uses test for that. TextOf turns an absent item into
// an empty string for the parser and the controls.
const wchar_t* TextOf(const TypedValue& item)
{
    return item.IsPresent() ? item.GetStringValue() : L"";
}

// Compares with a freshly constructed record field by field, so a field added to the record has to
// be added here too.
bool IsDefaultRecord(const PlayParamsRecord& r)
{
    const PlayParamsRecord defaults;
    return r.preserveTone == defaults.preserveTone && r.retainSpeed == defaults.retainSpeed &&
           r.quickSpeedSwitch == defaults.quickSpeedSwitch;
}

}  // namespace

BEGIN_MESSAGE_MAP(OptionsPlayback, OptionsTab)
    ON_CBN_SELCHANGE(IDC_PLAYBACK_DEVICE, OnControlChanged)
    ON_BN_CLICKED(IDC_PLAYBACK_RETAIN_SPEED, OnControlChanged)
    ON_BN_CLICKED(IDC_PLAYBACK_QUICK_SWITCH, OnControlChanged)
    ON_BN_CLICKED(IDC_OPTIONS_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

OptionsPlayback::OptionsPlayback() : OptionsTab(IDD_OPTIONS_PLAYBACK) {}

OptionsPlayback::~OptionsPlayback() = default;

BOOL OptionsPlayback::GetQuickSpeedSwitch() { return GetQuickSpeedSwitchSetting(); }

BOOL OptionsPlayback::GetRetainSpeed() { return GetRetainSpeedSetting(); }

void OptionsPlayback::DoDataExchange(CDataExchange* pDX)
{
    OptionsTab::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLAYBACK_DEVICE, m_devices);
    DDX_Check(pDX, IDC_PLAYBACK_RETAIN_SPEED, m_retainSpeed);
    DDX_Check(pDX, IDC_PLAYBACK_QUICK_SWITCH, m_quickSpeedSwitch);
}

BOOL OptionsPlayback::OnInitDialog()
{
    OptionsTab::OnInitDialog();
    Sett& program = AppSettings();
    // The device list is filled before OnChanged runs at the end, since that call writes the
    // selected entry into the working settings.
    if (m_owner != nullptr) {
        m_owner->AudioDevices().FillComboBox(m_devices.m_hWnd, TextOf(program.Item(SETT_PlayDev)));
    }

    const PlayParamsRecord params = ParsePlayParams(TextOf(program.Item(SETT_PlayParams)));
    program.Item(SETT_PlayParams).SetStringValue(FormatPlayParams(params).c_str());
    // Any nonzero flag is reduced to 1, because a check box value of 2 would mean the undetermined
    // state.
    m_retainSpeed = params.retainSpeed != 0 ? 1 : 0;
    m_quickSpeedSwitch = params.quickSpeedSwitch != 0 ? 1 : 0;

    // The engine page's controls take part in the dialog's Tab order through the placeholder.
    HWND placeholder = ::GetDlgItem(m_hWnd, IDC_PLAYBACK_ENGINE_PAGE);
    if (placeholder != nullptr) {
        ::SetWindowLongW(placeholder, GWL_EXSTYLE,
                         ::GetWindowLongW(placeholder, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        if (IQVRVideo* engine = VideoEngine()) {
            // m_engine is set only once this call returns, so an OnChanged arriving during it
            // would leave the engine's setting alone.
            m_engine = engine->CreateSettingsDlg(0, TextOf(program.Item(SETT_PlayVid)),
                                                 placeholder, this);
        }
    }
    if (m_engine != nullptr) {
        const wchar_t* text = m_engine->GetText();
        program.Item(SETT_PlayVid).SetStringValue(text != nullptr ? text : L"");
    }

    // Puts the parsed flags into the boxes first; OnChanged reads the boxes back and would
    // otherwise replace the flags with whatever the boxes held.
    UpdateData(FALSE);
    // Also enables "Restore defaults" now that the engine page exists.
    OnChanged();
    return TRUE;
}

// Returns the text of the selected device, or an empty string for the first entry, for no
// selection (-1) and before the control exists. Index 0 thus stands for the default device and its
// label is not stored.
std::wstring OptionsPlayback::ChosenDevice() const
{
    if (!::IsWindow(m_devices.m_hWnd)) {
        return std::wstring();
    }
    const int index = m_devices.GetCurSel();
    if (index <= 0) {
        return std::wstring();
    }
    const LRESULT length =
        ::SendMessageW(m_devices.m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) {
        return std::wstring();
    }
    // The message also writes a terminating null, so a name of 5 characters needs room for 6; the
    // string is then cut back to 5.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(m_devices.m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Rebuilds the settings from the controls instead of tracking what changed. The base call comes
// last, when the working copy is complete and IsNotDefault can read the play parameters from it.
void OptionsPlayback::OnChanged()
{
    UpdateData(TRUE);
    Sett& working = Working();
    working.Item(SETT_PlayDev).SetStringValue(ChosenDevice().c_str());
    PlayParamsRecord params;
    params.preserveTone = 1;  // no control: the play path keeps the pitch anyway
    params.retainSpeed = m_retainSpeed;
    params.quickSpeedSwitch = m_quickSpeedSwitch;
    working.Item(SETT_PlayParams).SetStringValue(FormatPlayParams(params).c_str());
    if (m_engine != nullptr) {
        const wchar_t* text = m_engine->GetText();
        working.Item(SETT_PlayVid).SetStringValue(text != nullptr ? text : L"");
    }
    OptionsTab::OnChanged();
}

BOOL OptionsPlayback::OnSettDlgChanged()
{
    OnChanged();
    return TRUE;
}

BOOL OptionsPlayback::OnShowPage()
{
    if (m_engine != nullptr) {
        m_engine->ShowPanel();
    }
    return TRUE;
}

// Without an engine page there is nothing to check, and the page passes.
BOOL OptionsPlayback::Validate() { return m_engine == nullptr || m_engine->Validate(); }

void OptionsPlayback::OnApplied()
{
    if (m_engine != nullptr) {
        m_engine->CommitSaved();
    }
}

void OptionsPlayback::UpdateControls()
{
    // UpdateData needs an existing window, so a call before the page is created does nothing.
    if (::IsWindow(m_hWnd)) {
        UpdateData(TRUE);
    }
}

BOOL OptionsPlayback::IsNotDefault()
{
    if (m_owner == nullptr) {
        return TRUE;
    }
    // The flags come from the working copy, but the device is read from the control, where 0 and
    // -1 (nothing selected or no window) both count as default. With default flags and device 2
    // the answer is TRUE without asking the engine page; with device 0 that page decides, and a
    // missing one counts as default.
    const PlayParamsRecord params = ParsePlayParams(TextOf(Working().Item(SETT_PlayParams)));
    const int device = ::IsWindow(m_devices.m_hWnd) ? m_devices.GetCurSel() : -1;
    if (IsDefaultRecord(params) && device <= 0) {
        return m_engine != nullptr && !m_engine->IsDefault();
    }
    return TRUE;
}

void OptionsPlayback::OnDeviceChange()
{
    if (!::IsWindow(m_hWnd)) {
        return;
    }
    // The choice is kept as text, because enumerating again can shift the indexes. It must be read
    // before the list is refilled, and OnChanged then stores whichever entry is selected
    // afterwards.
    const std::wstring chosen = ChosenDevice();
    if (m_owner != nullptr) {
        DxAudioDevs& devices = m_owner->AudioDevices();
        devices.Enumerate();
        devices.FillComboBox(m_devices.m_hWnd, chosen.c_str());
    }
    OnChanged();
}

// The engine page and the boxes are reset before OnChanged, which collects the engine's text and
// reads the boxes; called earlier, it would store the old values. An empty device list has no
// entry 0 to select.
void OptionsPlayback::OnRestoreDefaults()
{
    if (m_devices.GetCount() > 0) {
        m_devices.SetCurSel(0);
    }
    m_retainSpeed = 0;
    m_quickSpeedSwitch = 0;
    if (m_engine != nullptr) {
        m_engine->ResetToDefaults();
    }
    UpdateData(FALSE);
    OnChanged();
}
