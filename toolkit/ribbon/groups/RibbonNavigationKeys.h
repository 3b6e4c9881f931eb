// The arrow keys of a ribbon bar and of its tab and group popups, which move the selection
// between controls laid out in two dimensions.
#pragma once

#include <windows.h>

class CUTKCommandBar;

// An arrow key (2 up, 3 down, 8 left, 9 right) moves the selection of a ribbon bar or of one of
// its popups in two dimensions; FALSE when the bar has no selected control or the key is no
// arrow. A selected control takes the arrows even when none lies that way.
BOOL RibbonProcessNavigationKey(CUTKCommandBar* pBar, int key);
