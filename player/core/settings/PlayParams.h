// The playback options record "PlayParams": its text form, read and written by the settings
// dialog's playback page, and the two members the rest of the program reads (the play button's
// speed toggle in the command states, the speed reset when a presentation opens).
#pragma once

#include <windows.h>

#include <string>

// "PlayParams": {"PreserveTone", "RetainSpeed", "QuickSpeedSwitch"}.
struct PlayParamsRecord {
    int preserveTone = 1;
    int retainSpeed = 0;
    int quickSpeedSwitch = 0;
};

// The record from its text: the defaults for an empty text, and for an unreadable one (traced
// "Inv.PlaybackOpt: ..."); members absent from a readable text are 0.
PlayParamsRecord ParsePlayParams(const wchar_t* text);
// The text of a record with all three members as 0 or 1.
std::wstring FormatPlayParams(const PlayParamsRecord& record);

// The members of the program's "PlayParams" (unset or unreadable: off).
BOOL GetQuickSpeedSwitchSetting();
BOOL GetRetainSpeedSetting();
