// What the program hands its readers: its engine, its shared-file registry and its settings.
#pragma once

#include "player/core/playback/ReaderNeeds.h"

ReaderNeeds ProgramReaderNeeds();
