// Fakes of the program's windows for the core tests: a main frame and view that record the
// handlers called, installed for a scope; and a shell that fails the test when a command is
// called on it, for what must only ask the shell to draw.
#pragma once

#include "player/core/program/PlayerShell.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace playertest {

// A shell that records the handlers called.
class FakeShell final : public IPlayerShell, public IPlayerView {
public:
    HWND window = nullptr;
    double duration = 0;
    int selectedBookmarks = 0;
    std::map<unsigned, std::wstring> shortcuts;  // the shell's keyboard shortcut texts
    std::vector<std::wstring> calls;
    std::vector<double> speeds;  // the speeds handed to ApplySpeed and PlayAtSpeed

    HWND GetWindow() override { return window; }
    double GetDuration() override { return duration; }
    void UpdatePosition() override { calls.push_back(L"UpdatePosition"); }
    BOOL IsPaneVisible(UINT) override { return FALSE; }
    void SetPaneSize(UINT, int, int) override {}
    HACCEL GetAccelTable() override { return nullptr; }
    int GetSelectedBookmarkCount() override { return selectedBookmarks; }
    void OnStop() override { calls.push_back(L"Stop"); }
    void OnPlay() override { calls.push_back(L"Play"); }
    void OnSpeedLess() override { calls.push_back(L"SpeedLess"); }
    void OnSpeedMore() override { calls.push_back(L"SpeedMore"); }
    void OnPause() override { calls.push_back(L"Pause"); }
    void OnGoLeft() override { calls.push_back(L"GoLeft"); }
    void OnGoRight() override { calls.push_back(L"GoRight"); }
    void OnGoToStart() override { calls.push_back(L"GoToStart"); }
    void OnGoToEnd() override { calls.push_back(L"GoToEnd"); }
    void OnGoLeftFrame() override { calls.push_back(L"GoLeftFrame"); }
    void OnGoRightFrame() override { calls.push_back(L"GoRightFrame"); }
    void ResetSpeed() override { calls.push_back(L"ResetSpeed"); }
    void RefreshBookmarks() override { calls.push_back(L"RefreshBookmarks"); }
    void FitVideoWindows() override { calls.push_back(L"FitVideoWindows"); }
    void OnPositionSliderScroll(UINT, HWND) override { calls.push_back(L"Slider"); }
    void OnAudioLevelData(int, const WAVEFORMATEX*, const BYTE*, long) override
    {
        calls.push_back(L"AudioLevel");
    }
    void TrackSpeedMenu(HWND, HWND) override { calls.push_back(L"SpeedMenu"); }
    std::wstring GetShortcutText(unsigned id) override
    {
        const auto found = shortcuts.find(id);
        return found == shortcuts.end() ? std::wstring() : found->second;
    }
    void OnSpeedEdit() override { calls.push_back(L"SpeedEdit"); }
    void ApplySpeed(double speed) override
    {
        calls.push_back(L"ApplySpeed");
        speeds.push_back(speed);
    }
    void PlayAtSpeed(double speed) override
    {
        calls.push_back(L"PlayAtSpeed");
        speeds.push_back(speed);
    }
    void ApplyVideoViewMode() override { calls.push_back(L"ApplyVideoViewMode"); }
    void OnVideoOnlyCamera() override { calls.push_back(L"OnlyCamera"); }
    void OnVideoOnlyScreen() override { calls.push_back(L"OnlyScreen"); }
    void OnVideoCameraUp() override { calls.push_back(L"CameraUp"); }
    void OnVideoCameraLeft() override { calls.push_back(L"CameraLeft"); }
};

// A shell on which any command fails the test: what calls it may only have it fit its video
// windows and draw (recorded), never run a command that comes back into the controller.
class CommandlessShell final : public IPlayerShell {
public:
    std::vector<std::wstring> calls;

    HWND GetWindow() override { return nullptr; }
    double GetDuration() override { return 0; }
    void UpdatePosition() override { calls.push_back(L"UpdatePosition"); }
    BOOL IsPaneVisible(UINT) override { return FALSE; }
    void SetPaneSize(UINT, int, int) override {}
    HACCEL GetAccelTable() override { return nullptr; }
    int GetSelectedBookmarkCount() override { return 0; }
    void OnStop() override { Command("OnStop"); }
    void OnPlay() override { Command("OnPlay"); }
    void OnSpeedLess() override { Command("OnSpeedLess"); }
    void OnSpeedMore() override { Command("OnSpeedMore"); }
    void OnPause() override { Command("OnPause"); }
    void OnGoLeft() override { Command("OnGoLeft"); }
    void OnGoRight() override { Command("OnGoRight"); }
    void OnGoToStart() override { Command("OnGoToStart"); }
    void OnGoToEnd() override { Command("OnGoToEnd"); }
    void OnGoLeftFrame() override { Command("OnGoLeftFrame"); }
    void OnGoRightFrame() override { Command("OnGoRightFrame"); }
    void ResetSpeed() override { Command("ResetSpeed"); }
    void RefreshBookmarks() override { calls.push_back(L"RefreshBookmarks"); }
    void FitVideoWindows() override { calls.push_back(L"FitVideoWindows"); }
    void OnPositionSliderScroll(UINT, HWND) override { Command("OnPositionSliderScroll"); }
    void OnAudioLevelData(int, const WAVEFORMATEX*, const BYTE*, long) override {}
    void TrackSpeedMenu(HWND, HWND) override { Command("TrackSpeedMenu"); }
    std::wstring GetShortcutText(unsigned) override { return std::wstring(); }
    void OnSpeedEdit() override { Command("OnSpeedEdit"); }
    void ApplySpeed(double) override { Command("ApplySpeed"); }
    void PlayAtSpeed(double) override { Command("PlayAtSpeed"); }

private:
    static void Command(const char* name)
    {
        ADD_FAILURE() << "the shell's command " << name << " was called";
    }
};

// Installs the fake as main frame and view for the scope.
class ShellScope {
public:
    explicit ShellScope(FakeShell& shell)
    {
        SetMainFrame(&shell);
        SetMainView(&shell);
    }
    ~ShellScope()
    {
        SetMainFrame(nullptr);
        SetMainView(nullptr);
    }
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;
};

}  // namespace playertest
