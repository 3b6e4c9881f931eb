// A test program on neither the command bars nor the ribbon has nothing to install.
#include "tests/support/TestHost.h"

void StartTestHost() {}
