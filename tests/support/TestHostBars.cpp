// The start of a test program linked with the command bars: it installs the bars' services
// into the controls and themes before the first test, as the player does when it starts, so
// the tests meet the same bars, popups and painters.
#include "tests/support/TestHost.h"

#include "toolkit/commandbars/ControlSiteBridge.h"

void StartTestHost() { UTKInstallCommandBars(); }
