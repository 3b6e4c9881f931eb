// The command-state record and the questions every place that offers playback commands asks:
// what may be done now, the play and speed state with their icons, tooltips and status text.
#pragma once

#include "Common/QVRInterfaces.h"

#include <string>

class IPlayerShell;

// Everything the record is computed from.
struct CommandStateInputs {
    double duration = 0;  // the main frame's duration value
    double position = 0;
    bool file = false;
    bool url = false;
    double urlDuration = 0;
    bool urlHasDuration = false;
    bool video = false;
    bool playing = false;
    bool paused = false;
    double speed = 1.0;
    bool quickSpeedSwitch = false;
    double speedPlayLast = 0;
    int selectedBookmarks = 0;
};

void ComputeCommandStates(const CommandStateInputs& in, COMMAND_STATES* out);
// The inputs now; the duration and selected bookmarks are the shell's (0 without one).
CommandStateInputs GatherCommandStateInputs(IPlayerShell* shell);
// Recomputes the program's record (called by the frame's position refresh with itself).
void UpdateCommandStates(IPlayerShell* shell);
COMMAND_STATES& TheCommandStates();

// The player's play state (the numbers are those of the callback's play state).
enum PlayState : int {
    kPlayStopped = 0,
    kPlayPlaying = 2,
    kPlayPaused = 3,
};
PlayState GetPlayState();
int GetSpeedState();  // 0, 1 (not normal speed) or 2 (normal speed)
int GetPlayPauseIconIndex();
int GetPlayStateIconIndex();
int GetSpeedIconIndex();
double GetAppDuration();
double GetAppPosition();
std::wstring GetStatusText();
// The command's tip with the shell's shortcut text (empty without a shell).
std::wstring GetCommandTooltip(IPlayerShell* shell, unsigned id);
// The shell's shortcut text of the command (empty without a shell).
std::wstring GetCommandShortcut(IPlayerShell* shell, unsigned id);
