// The controls' side of the themes' owned painters (toolkit/themes/OwnedPainterSeam.h). The
// painters are control classes the themes may not name, so the controls library hands the
// themes their maker through this install.
#pragma once

// Installs into the themes the maker of the gallery, slider and progress painters every paint
// manager owns. The command bars' install (UTKInstallCommandBars) calls it; it must come
// before the program's first paint manager. Calling it again changes nothing.
void UTKInstallControlPainters();
