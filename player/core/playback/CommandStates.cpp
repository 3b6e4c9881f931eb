// The command-state record, recomputed on every position refresh, and the play-state,
// speed-state, icon, tooltip and status-text questions built on the same inputs.
#include "player/core/playback/CommandStates.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedSteps.h"
#include "player/core/playback/StepList.h"
#include "player/core/playback/TimeText.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/settings/PlayParams.h"
#include "player/core/settings/Sett.h"

#include <vector>

namespace {

// Flags are stored as exactly 0 or 1, so one flag can be copied into another or tested as a
// condition.
DWORD Flag(bool value) { return value ? 1u : 0u; }

}  // namespace

// The record is zero-initialised on first use, so until UpdateCommandStates has run no command is
// offered. Callers get a reference to the one shared record, not a copy.
COMMAND_STATES& TheCommandStates()
{
    static COMMAND_STATES states = {};
    return states;
}

// Reads the record as the last UpdateCommandStates left it; nothing is recomputed here, so a
// change in the player shows only after the next update.
bool CommandOffered(CommandFlag flag) { return TheCommandStates().flags[flag] != 0; }

// Fills the record from the inputs and the speed step table. The order of the assignments matters:
// play, left, right, pause and seekable are set first because later flags are derived from them.
void ComputeCommandStates(const CommandStateInputs& in, COMMAND_STATES* out)
{
    DWORD* f = out->flags;
    // Everything is cleared first because several flags below are set only under a condition;
    // without this they would keep the value of the previous computation.
    for (DWORD& v : out->flags) {
        v = 0;
    }
    // Both times become whole grid steps, so the comparisons below are between integers and don't
    // depend on the last digits of a double.
    const long long d = TimeGridSteps(in.duration);
    const long long p = TimeGridSteps(in.position);
    // A file has a length when its duration is at least one grid step, a URL when its own reader
    // reports one. Left and right then compare in.duration with in.position for either kind.
    const bool length = (in.file && d > 0) || (in.url && in.urlDuration > 0);
    f[kCmdOpen] = Flag(in.file || in.url);
    if (length) {
        f[kCmdSeekable] = 1;
        f[kCmdLeft] = Flag(p > 0);
        f[kCmdRight] = Flag(d > p);
    }
    // While something plays, play stays offered only for a file with the quick speed switch on,
    // where it changes the speed. A playing URL gets 0 here, which in turn makes GetSpeedState
    // answer kNone.
    f[kCmdPlay] = Flag(((in.file && d > 0) || in.url) &&
                       (!in.playing || (!in.url && in.quickSpeedSwitch)));
    ISpeedSteps& steps = SpeedSteps();
    // For a URL the four speed flags stay at the 0 set above.
    if (!in.url) {
        if (in.playing) {
            // The step table answers -1 when there is no further step in that direction.
            f[kCmdSlower] = Flag(steps.GetLowerSpeed(in.speed) != -1);
            f[kCmdFaster] = Flag(steps.GetHigherSpeed(in.speed) != -1);
            f[kCmdNormalSpeed] = Flag(!steps.IsNormalSpeed(in.speed));
            // Compared on the speed grid rather than as doubles, so two speeds that fall on the
            // same grid step count as equal and the command is not offered.
            f[kCmdLastSpeed] = Flag(SpeedGridSteps(in.speed) != SpeedGridSteps(in.speedPlayLast));
        } else {
            // With nothing playing, slower and faster start playback at the entry speed next to
            // normal, so they need play to be offered and that entry speed to lie in the allowed
            // range.
            f[kCmdSlower] = Flag(f[kCmdPlay] && IsInSpeedRange(steps.EntryBelowNormal()));
            f[kCmdFaster] = Flag(f[kCmdPlay] && IsInSpeedRange(steps.EntryAboveNormal()));
        }
    }
    f[kCmdStop] = Flag(in.playing);
    f[kCmdPause] = Flag(in.playing && (!in.url || in.urlHasDuration));
    // Paused can be set only together with pause, so a paused state without a pausable
    // presentation is never shown.
    f[kCmdPaused] = Flag(f[kCmdPause] && in.paused);
    f[kCmdToStart] = f[kCmdLeft];
    f[kCmdToEnd] = f[kCmdRight];
    f[kCmdFrameLeft] = Flag(f[kCmdLeft] && in.video);
    f[kCmdFrameRight] = Flag(f[kCmdRight] && in.video);
    // Moving to a bookmark and following the position need a position that can change.
    f[kCmdGoToBookmark] = f[kCmdSeekable];
    f[kCmdSelectBookmark] = f[kCmdSeekable];
    f[kCmdBookmarksSelected] = Flag(in.selectedBookmarks > 0);
}

// Takes one snapshot of the shell, the player and the settings, so that ComputeCommandStates works
// from plain values. Without a network reader the URL fields keep their defaults of 0 and false.
CommandStateInputs GatherCommandStateInputs(IPlayerShell* shell)
{
    const PlayerState& state = ThePlayerState();
    CommandStateInputs in;
    in.duration = shell ? shell->GetDuration() : 0;
    // What a command may do depends on where the player goes, not on the pictures still shown.
    in.position = state.HasFileOrURL() ? state.GetPositionValue() : 0;
    IOpenPresentation* file = state.OpenFile();
    INetReaderState* net = state.NetReader();
    in.file = file != nullptr;
    in.url = net != nullptr;
    if (net) {
        in.urlDuration = net->GetDuration();
        in.urlHasDuration = net->HasDuration() != FALSE;
    }
    in.video = file && file->HasVideo();
    in.playing = state.Playing() != FALSE;
    in.paused = state.Paused() != FALSE;
    in.speed = state.Speed();
    in.quickSpeedSwitch = GetQuickSpeedSwitchSetting() != FALSE;
    in.speedPlayLast = AppSettings().Item(SETT_SpeedPlayLast).GetDouble(0);
    in.selectedBookmarks = shell ? shell->GetSelectedBookmarkCount() : 0;
    return in;
}

void UpdateCommandStates(IPlayerShell* shell)
{
    ComputeCommandStates(GatherCommandStateInputs(shell), &TheCommandStates());
}

PlayState GetPlayState()
{
    const PlayerState& state = ThePlayerState();
    // Paused is asked before playing because a paused player can also report that it is playing,
    // as GetStatusText expects; the other order would hide the pause.
    if (state.Paused()) {
        return kPlayPaused;
    }
    return state.Playing() ? kPlayPlaying : kPlayStopped;
}

// Combines the play flag of the last computed record with the live playing state and speed, so the
// answer follows a change of the play flag only after UpdateCommandStates.
SpeedState GetSpeedState()
{
    const PlayerState& state = ThePlayerState();
    if (!TheCommandStates().flags[kCmdPlay] || !state.Playing()) {
        return SpeedState::kNone;
    }
    return SpeedSteps().IsNormalSpeed(state.Speed()) ? SpeedState::kNormal : SpeedState::kOther;
}

// Asks only whether the player plays, while GetPlayStateIconIndex also tells a pause apart.
int GetPlayPauseIconIndex() { return ThePlayerState().Playing() ? 16 : 15; }

int GetPlayStateIconIndex()
{
    switch (GetPlayState()) {
    case kPlayPlaying:
        return 10;
    case kPlayPaused:
        return 13;
    case kPlayStopped:
        break;
    }
    return 9;
}

int GetSpeedIconIndex()
{
    switch (GetSpeedState()) {
    case SpeedState::kOther:
        return 5;
    case SpeedState::kNormal:
        return 6;
    case SpeedState::kNone:
        break;
    }
    return 4;
}

// The network reader is asked before the file. The answer comes from the open source itself, not
// from the shell's duration that the command record uses.
double GetAppDuration()
{
    const PlayerState& state = ThePlayerState();
    if (INetReaderState* net = state.NetReader()) {
        return net->GetDuration();
    }
    if (IOpenPresentation* file = state.OpenFile()) {
        return file->GetDuration();
    }
    return 0;
}

double GetAppPosition()
{
    const PlayerState& state = ThePlayerState();
    return state.HasFileOrURL() ? state.GetShownPosition() : 0;
}

// Builds the line in a fixed order: state word or failure sentence, speed, buffering, slow link,
// notice.
std::wstring GetStatusText()
{
    PlayerState& state = ThePlayerState();
    INetReaderState* net = state.NetReader();
    const bool failed = state.Still() == StillWord::kFailed;
    if (!state.OpenFile() && !net) {
        // A failed open is told here too (whole in the line's tip).
        return failed ? state.FailureSentence() : std::wstring();
    }
    std::wstring text;
    // A failed open outranks the playing state; any other failure is told only in the later
    // branch, once nothing plays.
    if (failed && state.FailedOpen()) {
        text = state.FailureSentence();
    } else if (state.Playing()) {
        // Running while a move waits for its new place's pictures, nothing moves yet.
        const UINT word = state.Paused()             ? IDS_PAUSED_PLAYING
                          : state.WaitsForPictures() ? IDS_STATUS_WAITING
                                                     : IDS_PLAYING;
        text = LoadResText(word);
        // The speed is added only when it isn't exactly 1; %g drops trailing zeros, so 1.5 gives "
        // x1.5" and 2.0 gives " x2".
        if (state.Speed() != 1.0) {
            text += FormatNewString(L" x%g", state.Speed());
        }
    } else if (failed) {
        text = state.FailureSentence();
    } else if (state.Still() != StillWord::kNone) {
        text = LoadResText(state.Still() == StillWord::kEnded ? IDS_STATUS_ENDED
                                                              : IDS_STATUS_STOPPED);
    }
    const bool buffering = net && net->IsBuffering();
    // ToldBuffering is called on each pass with a network reader, also when it isn't buffering,
    // then with -1. No value means no buffering text; -1 means buffering without a known
    // percentage, and 40 is told as a number.
    if (const std::optional<int> percent =
            net ? state.ToldBuffering(buffering, buffering ? net->GetBufferingPercent() : -1)
                : std::nullopt) {
        text += L" ";
        text += *percent == -1 ? LoadResText(IDS_BUFFERING)
                               : FormatResString(IDS_BUFFERING_PERCENT, unsigned(*percent));
    }
    if (net) {
        if (const std::wstring slow = net->SlowLinkText(); !slow.empty()) {
            text += L" " + slow;
        }
    }
    if (!state.Notice().empty()) {
        // The parentheses are needed: + binds tighter than ?:, so without them the notice would be
        // dropped whenever the text is empty.
        text += (text.empty() ? L"" : L" ") + state.Notice();
    }
    return text;
}

std::wstring GetCommandShortcut(IPlayerShell* shell, unsigned id)
{
    return shell ? shell->GetShortcutText(id) : std::wstring();
}

// The switch picks the tip and the shortcut is appended once at the end: a tip "Stop" with the
// shortcut "S" becomes "Stop (S)". Unlisted commands return early with an empty text.
std::wstring GetCommandTooltip(IPlayerShell* shell, unsigned id)
{
    if (!shell) {
        return L"";
    }
    const PlayerState& state = ThePlayerState();
    ISpeedSteps& steps = SpeedSteps();
    std::wstring tip;
    switch (id) {
    case ID_STEP_VALUE_BOX: {
        std::wstring less = GetCommandShortcut(shell, ID_PLAY_GO_STEP_LESS);
        std::wstring more = GetCommandShortcut(shell, ID_PLAY_GO_STEP_MORE);
        // The tip names both step commands, so a missing shortcut is replaced by a wording instead
        // of leaving a gap in the sentence.
        if (less.empty()) {
            less = LoadResText(IDS_NO_SHORTCUT);
        }
        if (more.empty()) {
            more = LoadResText(IDS_NO_SHORTCUT);
        }
        tip = FormatResString(IDS_TIP_STEP_VALUE, less.c_str(), more.c_str());
        break;
    }
    case ID_PLAY_GO_TOLEFT:
    case ID_PLAY_GO_TORIGHT: {
        // The step is named as the Go menu names it: the step box's short text.
        const int index = GetStepIndex();
        const std::vector<std::wstring>& list = TheStepList().Steps();
        const std::wstring step =
            index >= 0 && index < static_cast<int>(list.size())
                ? FormatShortTimeText(list[static_cast<size_t>(index)].c_str())
                : std::wstring();
        tip = FormatResString(id == ID_PLAY_GO_TOLEFT ? IDS_TIP_LEFT_BY : IDS_TIP_RIGHT_BY,
                              step.c_str());
        break;
    }
    case ID_PLAY_PLAY:
        // The tip follows the same state as the button: at another speed it offers normal, at
        // normal speed the last one chosen, otherwise plain play.
        switch (GetSpeedState()) {
        case SpeedState::kOther:
            tip = LoadResText(IDS_TIP_NORMAL_SPEED);
            break;
        case SpeedState::kNormal:
            tip = FormatResString(IDS_TIP_LAST_SPEED,
                                  steps.ClampSpeed(
                                      AppSettings().Item(SETT_SpeedPlayLast).GetDouble(0)));
            break;
        case SpeedState::kNone:
            tip = LoadResText(IDS_TIP_PLAY);
            break;
        }
        break;
    case ID_PLAY_SPEED_LESS:
        if (state.Playing()) {
            const double lower = steps.GetLowerSpeed(state.Speed());
            // At the end of the steps there is no speed to name, so the general text is used
            // instead of printing -1.
            tip = lower == -1 ? LoadResText(IDS_TIP_SLOWER)
                              : FormatResString(IDS_TIP_DECREASE_TO, lower);
        } else {
            tip = FormatResString(IDS_TIP_PLAY_SLOW, steps.EntryBelowNormal());
        }
        break;
    case ID_PLAY_SPEED_MORE:
        if (state.Playing()) {
            const double higher = steps.GetHigherSpeed(state.Speed());
            tip = higher == -1 ? LoadResText(IDS_TIP_FASTER)
                               : FormatResString(IDS_TIP_INCREASE_TO, higher);
        } else {
            tip = FormatResString(IDS_TIP_PLAY_FAST, steps.EntryAboveNormal());
        }
        break;
    default: {
        static const struct {
            unsigned id;
            unsigned text;
        } kPlain[] = {
            {ID_VIEW_SHOW_VOL, IDS_TIP_SHOW_VOL},     {ID_FILE_OPEN_URL, IDS_TIP_OPEN_URL},
            {ID_FILE_PROP, IDS_TIP_PROPERTIES},       {ID_PLAY_PAUSE, IDS_TIP_PAUSE},
            {ID_PLAY_STOP, IDS_TIP_STOP},             {ID_PLAY_GO_TOSTART, IDS_TIP_TO_START},
            {ID_PLAY_GO_TOLEFT_FRAME, IDS_TIP_LEFT_FRAME},
            {ID_PLAY_GO_TORIGHT_FRAME, IDS_TIP_RIGHT_FRAME}, {ID_PLAY_GO_TOEND, IDS_TIP_TO_END},
            {ID_PLAY_GO_JUMP, IDS_TIP_JUMP},          {ID_OPTIONS_SETTINGS, IDS_TIP_SETTINGS},
            {ID_OPTIONS_VOLUME_MUTE, IDS_TIP_MUTE},   {ID_OPTIONS_SYS_MIXER, IDS_TIP_SYS_MIXER},
            {ID_VIEW_VIDEO, IDS_TIP_VIDEO_VIEW},      {ID_VIEW_BM_VISIBLE, IDS_TIP_BOOKMARKS},
            {ID_FILE_NEW, IDS_TIP_CLOSE},             {ID_FILE_OPEN, IDS_TIP_OPEN},
        };
        // A separate flag, not an empty tip, marks a missing entry, so a listed command whose text
        // is empty still gets its shortcut.
        bool found = false;
        for (const auto& entry : kPlain) {
            if (entry.id == id) {
                tip = LoadResText(entry.text);
                found = true;
                break;
            }
        }
        if (!found) {
            return L"";
        }
        break;
    }
    }
    const std::wstring shortcut = GetCommandShortcut(shell, id);
    if (!shortcut.empty()) {
        tip += L" (" + shortcut + L")";
    }
    return tip;
}
