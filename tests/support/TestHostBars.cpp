// A test program on the command bars installs their services, as the player does.
#include "tests/support/TestHost.h"

#include "toolkit/commandbars/ControlSiteBridge.h"

void StartTestHost() { UTKInstallCommandBars(); }
