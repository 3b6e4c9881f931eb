// What a program with a ribbon calls when it starts.
#pragma once

// Installs what the command bars install (UTKInstallCommandBars) and the creator the themes
// make their ribbon painters with. Call it once at start, before the first paint manager or
// bar; calling it again changes nothing.
void UTKInstallRibbon();
