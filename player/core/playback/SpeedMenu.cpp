// Speed popup menu. While playing, a choice changes the running speed; while stopped it starts
// playing at that speed (remembered as "SpeedPlayLast") when Play is possible.
#include "player/core/playback/SpeedMenu.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SpeedPlay.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/settings/Sett.h"

namespace {

std::wstring ResFormat(UINT id, const wchar_t* fallback)
{
    const std::wstring text = LoadResText(id);
    return text.empty() ? fallback : text;
}

bool PlayEnabled() { return CommandOffered(kCmdPlay); }

// Stopped, an entry plays at its speed: "normal" is said of the normal speed alone, the others
// take the slow and fast play texts the panel's tips use.
std::wstring EntryFormat(bool playing, double speed)
{
    if (playing) {
        return ResFormat(233, L"Set playback speed to x%g");
    }
    if (SpeedGridSteps(speed) < SpeedGridSteps(1.0)) {
        return ResFormat(238, L"Play at slow speed [x%g]");
    }
    if (SpeedGridSteps(speed) > SpeedGridSteps(1.0)) {
        return ResFormat(240, L"Play at fast speed [x%g]");
    }
    return ResFormat(234, L"Play at normal speed x%g");
}

}  // namespace

HMENU BuildSpeedMenu(BOOL withEditEntry)
{
    HMENU menu = CreatePopupMenu();
    if (!menu) {
        return nullptr;
    }
    const SpeedPlay& list = TheSpeedList();
    const PlayerState& state = ThePlayerState();
    for (int i = 0; i < list.Count(); ++i) {
        const double v = list.Value(i);
        const std::wstring text = FormatNewString(EntryFormat(state.Playing(), v).c_str(), v);
        const bool grey = !IsInSpeedRange(v) ||
                          (state.Playing() ? SpeedGridSteps(v) == SpeedGridSteps(state.Speed())
                                         : !PlayEnabled());
        AppendMenuW(menu, MF_STRING | (grey ? MF_GRAYED : 0), static_cast<UINT_PTR>(i + 1),
                    text.c_str());
    }
    if (withEditEntry) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(list.Count() + 1),
                    ResFormat(235, L"Edit list of playback speed values...").c_str());
    }
    return menu;
}

void ApplySpeedMenuChoice(IPlayerShell* shell, int result)
{
    const SpeedPlay& list = TheSpeedList();
    if (result == list.Count() + 1) {
        if (shell) {
            shell->OnSpeedEdit();
        }
        return;
    }
    if (result < 1 || result > list.Count()) {
        return;
    }
    // The chosen speed goes to the frame as it is: the frame clamps, stores and remembers it.
    const double v = list.Value(result - 1);
    const bool playing = ThePlayerState().Playing();
    if (shell == nullptr) {
        // No frame: the choice changes the speed only.
        const double stored = ThePlayback().ChooseSpeed(v);
        if (!playing && PlayEnabled()) {
            AppSettings().Item(SETT_SpeedPlayLast).SetDouble(stored);
        }
    } else if (playing) {
        shell->ApplySpeed(v);
    } else if (PlayEnabled()) {
        shell->PlayAtSpeed(v);
    }
}

int ShowSpeedPopupMenu(IPlayerShell* shell, HWND button, HWND owner, BOOL withEditEntry)
{
    HMENU menu = BuildSpeedMenu(withEditEntry);
    if (!menu) {
        return 0;
    }
    RECT rect = {};
    GetWindowRect(button, &rect);
    // No notices to the owner: a frame that hears the menu open greys every entry whose id
    // (1..count, no command of its own) it has no handler for.
    const int result = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL, rect.left, rect.bottom,
                       0, owner, nullptr));
    DestroyMenu(menu);
    ApplySpeedMenuChoice(shell, result);
    return 0;
}
