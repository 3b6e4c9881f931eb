// The start of a test program linked with the ribbon: it installs the ribbon's services and
// the command bars' below them before the first test, as a program with a ribbon does when
// it starts.
#include "tests/support/TestHost.h"

#include "toolkit/ribbon/bar/RibbonInstall.h"

void StartTestHost() { UTKInstallRibbon(); }
