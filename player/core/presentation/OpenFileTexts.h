// The texts of the state's open presentation, as the control panel, the tray and the document
// show them (none open: empty, "No files opened" for the title).
#pragma once

#include "player/core/playback/PlayerState.h"

#include <windows.h>

#include <string>

BOOL IsOpenFileModified();
std::wstring GetOpenFilePath(const PlayerState& state);
std::wstring GetOpenFileTitle(const PlayerState& state);
BOOL OpenFileHasVideo(const PlayerState& state);
std::wstring GetFileBaseName(const std::wstring& path);
// "Untitled": the title of a presentation with neither a title tag nor a file name.
std::wstring UntitledText();
