// The settings dialog's second page (template 159): the audio playback device ("PlayDev"), the
// two speed options of "PlayParams", and below them the engine's own playback settings page,
// whose text the player only stores ("PlayVid"). The page is the engine page's host.
#pragma once

#include "Common/QVRInterfaces.h"
#include "player/shell/options/OptionsTab.h"

#include <string>

constexpr UINT IDD_OPTIONS_PLAYBACK = 159;
constexpr UINT IDC_PLAYBACK_DEVICE = 1458;
constexpr UINT IDC_PLAYBACK_SPEED_GROUP = 2270;
constexpr UINT IDC_PLAYBACK_RETAIN_SPEED = 2268;
constexpr UINT IDC_PLAYBACK_QUICK_SWITCH = 2271;
constexpr UINT IDC_PLAYBACK_ENGINE_PAGE = 1044;

class OptionsPlayback : public OptionsTab, public QVRSettDlgHost {
public:
    OptionsPlayback();
    ~OptionsPlayback() override;

    // The members of the program's "PlayParams" that the rest of the program reads.
    static BOOL GetQuickSpeedSwitch();
    static BOOL GetRetainSpeed();

    void OnChanged() override;
    BOOL OnShowPage() override;
    BOOL Validate() override;
    void OnApplied() override;
    void UpdateControls() override;
    BOOL IsNotDefault() override;
    void OnDeviceChange() override;

    // The engine page reports a change.
    BOOL OnSettDlgChanged() override;

    // The engine's page, none when the engine gave none.
    IQVRSettDlg* EnginePage() const { return m_engine; }

    int m_retainSpeed = 0;
    int m_quickSpeedSwitch = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    // The text of the selected device entry when it is not the first, else empty.
    std::wstring ChosenDevice() const;

    CComboBox m_devices;
    IQVRSettDlg* m_engine = nullptr;  // the engine's, never freed here
};
