// A test program on the ribbon installs the ribbon's services and the command bars'.
#include "tests/support/TestHost.h"

#include "toolkit/ribbon/bar/RibbonInstall.h"

void StartTestHost() { UTKInstallRibbon(); }
