// What the program hands its readers: its engine, its shared-file registry and its settings. The
// program fills it once, after the engine and the settings, for the presentation's owner that
// makes the readers.
#pragma once

#include "player/core/playback/ReaderNeeds.h"

ReaderNeeds ProgramReaderNeeds();
