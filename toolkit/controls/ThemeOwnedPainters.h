// The controls' side of the themes' owned painters (toolkit/themes/OwnedPainterSeam.h).
#pragma once

// Installs into the themes the maker of the gallery, slider and progress painters every paint
// manager owns. The command bars' install (UTKInstallCommandBars) calls it; it must come
// before the program's first paint manager. Calling it again changes nothing.
void UTKInstallControlPainters();
