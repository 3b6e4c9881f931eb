// The settings dialog's first page (template 158): the taskbar or the tray when minimised
// ("MinimizeToTray") and the user-interface thread's priority ("HighPriority").
#pragma once

#include "player/shell/options/OptionsTab.h"

constexpr UINT IDD_OPTIONS_GENERAL = 158;
constexpr UINT IDC_GENERAL_TASKBAR = 1783;
constexpr UINT IDC_GENERAL_TRAY = 1784;
constexpr UINT IDC_GENERAL_HIGH_PRIORITY = 2006;
constexpr UINT IDS_GENERAL_MESSAGES_OFF = 69;

class OptionsGeneral : public OptionsTab {
public:
    OptionsGeneral();

    void OnChanged() override;
    BOOL IsNotDefault() override;

    // 0 "Taskbar", 1 "System Tray".
    int m_place = 0;
    int m_highPriority = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()
};
