// The start of a test program on neither the command bars nor the ribbon: such a program
// installs nothing, so its tests meet the toolkit as a program without bars does (the
// controls' and themes' fallbacks where a service is missing).
#include "tests/support/TestHost.h"

void StartTestHost() {}
