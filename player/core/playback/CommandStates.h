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
// Whether the program's record offers the command now.
bool CommandOffered(CommandFlag flag);

// The player's play state (the numbers are those of the callback's play state).
enum PlayState : int {
    kPlayStopped = 0,
    kPlayPlaying = 2,
    kPlayPaused = 3,
};
PlayState GetPlayState();
// What the play button does now: plays (kNone: not playing, or playing is not offered), goes
// back to the normal speed (kOther) or on to the last speed chosen (kNormal).
enum class SpeedState : int {
    kNone = 0,
    kOther = 1,   // playing at a speed other than normal
    kNormal = 2,  // playing at the normal speed
};
SpeedState GetSpeedState();
int GetPlayPauseIconIndex();
int GetPlayStateIconIndex();
int GetSpeedIconIndex();
double GetAppDuration();
// The position the pictures on the screen show (PlayerState::GetShownPosition), 0 with nothing
// open.
double GetAppPosition();
std::wstring GetStatusText();
// The command's tip with the shell's shortcut text (empty without a shell).
std::wstring GetCommandTooltip(IPlayerShell* shell, unsigned id);
// The shell's shortcut text of the command (empty without a shell).
std::wstring GetCommandShortcut(IPlayerShell* shell, unsigned id);
