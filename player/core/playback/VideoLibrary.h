// The binding of the engine library: loaded at start-up by path beside the program, its two
// exports bound by name, the engine object kept for the whole run and released at exit.
#pragma once

#include "Common/QVRInterfaces.h"

#include <string>

// The engine object; null until a successful load and after unload.
IQVRVideo* VideoEngine();
// The player's callback object handed to the engine (created before the load, destroyed after
// the unload by the application).
QVRInstance* VideoCallback();
void SetVideoCallback(QVRInstance* callback);

// Loads the library beside the program; empty text on success.
std::wstring LoadVideoLibrary();
// Loads the library at path (tests pass a library of their own).
std::wstring LoadVideoLibraryFrom(const std::wstring& path);
// Releases the engine object and unloads the library; safe when nothing is loaded.
void UnloadVideoLibrary();
// The same at the program's exit, but the library stays mapped until the process ends: a thread
// of the platform's media reader may still be returning from the engine's last callback once
// the engine has let go of everything, and would run into unmapped code.
void ReleaseVideoEngineAtExit();
bool IsVideoLibraryLoaded();

// Hands the stored "PlayVid" text (empty when absent) to the engine.
int SetVideoLibrarySettings();

BOOL CanVideoFullScreen();
BOOL IsVideoFullScreen();
std::wstring SetVideoFullScreen(BOOL on);
