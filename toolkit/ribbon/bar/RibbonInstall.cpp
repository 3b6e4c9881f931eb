// The ribbon's start: what the command bars install and, on top, the creator the themes
// make their ribbon painters with, so that a program with a ribbon makes one call when it
// starts.
#include "toolkit/ribbon/bar/RibbonInstall.h"

#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

void UTKInstallRibbon()
{
    UTKInstallCommandBars();
    CUTKRibbonPaintManager::InstallCreator();
}
