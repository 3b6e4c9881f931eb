// The General page: two settings read from the program's settings and written into the
// dialog's working copy on every click; the dialog applies them.
#include "player/shell/options/OptionsGeneral.h"

#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "player/core/settings/Sett.h"

namespace {

int SettingOn(SettKey key)
{
    const TypedValue& value = AppSettings().Item(key);
    return value.IsSet() && value.GetInt(0) != 0 ? 1 : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(OptionsGeneral, OptionsTab)
    ON_BN_CLICKED(IDC_GENERAL_TASKBAR, OnControlChanged)
    ON_BN_CLICKED(IDC_GENERAL_TRAY, OnControlChanged)
    ON_BN_CLICKED(IDC_GENERAL_HIGH_PRIORITY, OnControlChanged)
    ON_BN_CLICKED(IDC_OPTIONS_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

OptionsGeneral::OptionsGeneral() : OptionsTab(IDD_OPTIONS_GENERAL) {}

void OptionsGeneral::DoDataExchange(CDataExchange* pDX)
{
    OptionsTab::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_GENERAL_TASKBAR, m_place);
    DDX_Check(pDX, IDC_GENERAL_HIGH_PRIORITY, m_highPriority);
}

BOOL OptionsGeneral::OnInitDialog()
{
    OptionsTab::OnInitDialog();
    // The working settings equal the program's while the pages are created.
    m_place = SettingOn(SETT_MinimizeToTray);
    m_highPriority = SettingOn(SETT_HighPriority);
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void OptionsGeneral::OnChanged()
{
    UpdateData(TRUE);
    Working().Item(SETT_MinimizeToTray).SetInt(m_place == 1 ? 1 : 0);
    Working().Item(SETT_HighPriority).SetInt(m_highPriority != 0 ? 1 : 0);
    OptionsTab::OnChanged();
}

BOOL OptionsGeneral::IsNotDefault()
{
    return Working().Item(SETT_MinimizeToTray).GetInt(0) != 0 ||
           Working().Item(SETT_HighPriority).GetInt(0) != 0;
}

void OptionsGeneral::OnRestoreDefaults()
{
    // Restoring the defaults does not bring back the messages turned off: the user is told how.
    if (AppSettings().Item(SETT_DisabledMsg).ListCount() > 0) {
        ShowStringMessage(m_hWnd, IDS_GENERAL_MESSAGES_OFF);
    }
    m_place = 0;
    m_highPriority = 0;
    UpdateData(FALSE);
    OnChanged();
}
