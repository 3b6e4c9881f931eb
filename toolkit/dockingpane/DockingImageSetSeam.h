// What the docking themes read of the Office 2007 image set: whether it is loaded (has a
// style text) and its colours by section and key, -1 (unset) for a missing key. The player
// ships no such set, so for it the set is not loaded.
#pragma once

#include <windows.h>

BOOL IsDockingImageSetLoaded();
COLORREF GetDockingImageSetColor(LPCWSTR section, LPCWSTR key);
