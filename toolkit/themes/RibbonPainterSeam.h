// The ribbon paint manager as the paint themes see it. The themes stand below the ribbon, so
// they never name its classes: a theme asks for its ribbon painter through GetRibbonPainter,
// which makes one through the creator a program with a ribbon installs when it starts
// (UTKInstallRibbon). Without a creator (no ribbon in the process) every theme answers null.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKPaintManager;
class IPaintedControl;

class IUTKRibbonPainter {
public:
    // Metrics and colours again from the owning theme and its image set.
    virtual void RefreshPainterMetrics() = 0;
    // The face of a control in a joined group; FALSE when the theme must draw its own face.
    virtual BOOL DrawGroupedButtonFace(CDC* pDC, IPaintedControl* pControl) = 0;
    // Gives up the owning theme's reference.
    virtual void ReleasePainter() = 0;

protected:
    ~IUTKRibbonPainter() = default;
};

// Makes a ribbon painter for a theme: from the Office 2007 images (bFromImages) or in system
// colours. The new painter carries one reference for the theme; its metrics are not refreshed.
using UTKRibbonPainterCreator = IUTKRibbonPainter* (*)(CUTKPaintManager* owner, BOOL bFromImages);

// Installed by a program with a ribbon when it starts; null before.
void UTKSetRibbonPainterCreator(UTKRibbonPainterCreator creator);
UTKRibbonPainterCreator UTKGetRibbonPainterCreator();
