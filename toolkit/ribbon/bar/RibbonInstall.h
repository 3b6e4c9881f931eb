// The one call a program with a ribbon makes when it starts. The themes below the ribbon
// cannot name its painters, so the ribbon hands them a creator; the command bars' own
// install comes with it.
#pragma once

// Installs what the command bars install (UTKInstallCommandBars) and the creator the themes
// make their ribbon painters with. Call it once at start, before the first paint manager or
// bar; calling it again changes nothing.
void UTKInstallRibbon();
