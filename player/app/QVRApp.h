// The player's application object: brings the program up in a fixed order, brings it down in
// the reverse sense, filters idle processing, routes the framework's message boxes and help
// requests, and answers the playback-state questions of the rest of the program.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/program/StartMark.h"
#include "player/shell/frame/HiddenParent.h"

#include <mmsystem.h>

#include <memory>
#include <string>

class AccelSupp;
class GHKSupp;
class CMainFrame;
class CPresentationOwner;

class QVRApp : public CWinApp {
public:
    QVRApp();
    ~QVRApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL IsIdleMessage(MSG* msg) override;
    BOOL OnIdle(LONG count) override;
    int DoMessageBox(LPCTSTR prompt, UINT type, UINT helpId) override;
    void WinHelpInternal(DWORD_PTR data, UINT command) override;

    void OnAppAbout();
    void RefreshAudioDevices();

    // Playback-state questions.
    BOOL IsPlaying() const;
    PlayState GetPlayState() const;
    SpeedState GetSpeedState() const;
    double GetDuration() const;
    double GetPosition() const;
    std::wstring GetCommandTooltip(UINT id) const;
    std::wstring GetCommandShortcut(UINT id) const;
    std::wstring GetStatusText() const;
    void AddThreadErrorText(const wchar_t* text);

    UINT DeviceChangeMessage() const { return m_deviceChangeMessage; }
    const std::wstring& Title() const { return m_title; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL StartUp();
    void SetDefaultFolder();
    void LogSystem();
    void PlaceMainWindow();
    void ShowMainWindow();
    void InitShortcuts();

    std::wstring m_title;
    int m_parkedShowState = SW_SHOW;
    BOOL m_saveSettings = FALSE;
    HICON m_smallIcon = nullptr;
    HICON m_largeIcon = nullptr;
    UINT m_deviceChangeMessage = 0;
    HiddenParent m_hiddenParent;
    // The one owner of a presentation's life, made once the engine and the settings are up.
    std::unique_ptr<CPresentationOwner> m_owner;
    CMainFrame* m_frame = nullptr;
    bool m_handedOver = false;
    // Held from the start until the main window takes hand-overs (StartMark.h).
    StartMark m_startMark;
    // The audio devices are enumerated ahead for the settings dialog once, at the first idle.
    bool m_devicesPrefetched = false;
    // The keyboard shortcuts for the whole run (null when it could not be made).
    std::unique_ptr<AccelSupp> m_accel;
    // The global hot keys for the whole run (null when it could not be made).
    std::unique_ptr<GHKSupp> m_hotKeys;
};

// Kinds 0 (wave in) and 1 (wave out); any other kind returns MMSYSERR_ERROR without a call.
MMRESULT WaveDeviceMessage(int kind, UINT_PTR device, UINT message, DWORD_PTR param1,
                           DWORD_PTR param2);
