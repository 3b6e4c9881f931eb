#include "toolkit/ribbon/bar/RibbonInstall.h"

#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

void UTKInstallRibbon()
{
    UTKInstallCommandBars();
    CUTKRibbonPaintManager::InstallCreator();
}
