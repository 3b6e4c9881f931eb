// The settings dialog's third page (template 161): the proxy of each protocol family (HTTP,
// RTSP) in a list of two rows, each edited in the core's proxy dialog; the pair is written
// into the working "Networking" on every change.
#pragma once

#include "player/core/settings/NetworkingSettings.h"
#include "player/shell/options/OptionsTab.h"

constexpr UINT IDD_OPTIONS_NETWORKING = 161;
constexpr UINT IDC_NETWORKING_LIST = 2203;
constexpr UINT IDC_NETWORKING_CONFIGURE = 2204;
constexpr UINT IDS_NETWORKING_PROTOCOL = 81;
constexpr UINT IDS_NETWORKING_PROXY = 82;

class OptionsNetworking : public OptionsTab {
public:
    OptionsNetworking();
    ~OptionsNetworking() override;

    void OnChanged() override;
    BOOL IsNotDefault() override;

    PROXY_SETTINGS m_proxies[2];

protected:
    BOOL OnInitDialog() override;
    void OnConfigure();
    void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    // The "Proxy" column of both rows from the pair.
    void RefreshDescriptions();
    // The pair's index of the selected row, or -1.
    int SelectedProxy() const;

    HWND m_list = nullptr;
};
