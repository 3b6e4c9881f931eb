// What the program hands its readers: its engine, its shared-file registry, its settings and the
// engine library's sound renderer.
#pragma once

#include "player/core/playback/ReaderNeeds.h"

ReaderNeeds ProgramReaderNeeds();
