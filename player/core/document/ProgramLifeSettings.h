// The program's life settings: the stored "retain speed" option and its speed list's normal
// speed, read at the moment they are asked.
#pragma once

#include "player/core/document/LifeSettings.h"

ILifeSettings& ProgramLifeSettings();
