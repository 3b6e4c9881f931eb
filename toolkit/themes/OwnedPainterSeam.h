// The painters of galleries, sliders and progress bars that every paint manager owns, as the
// themes see them. They are classes of the controls, above the themes, so the themes hold them
// by name only and make, refresh and delete them through the maker the controls library
// provides (toolkit/controls/ThemeOwnedPainters.h), which the program installs when it starts.
// A paint manager keeps the maker installed when it was made, which refreshes and deletes its
// painters whatever is installed later. Made without a maker it says so in the trace and
// asserts; it owns no painters.
#pragma once

#include <windows.h>

class CUTKControlGalleryPaintManager;
class CUTKPaintManager;
class CUTKProgressPaintManager;
class CUTKSliderPaintManager;

class IUTKOwnedPainterMaker {
public:
    // New painters for owner, drawn from the Office 2007 images when office2007 is set; the
    // paint manager owns them.
    virtual CUTKControlGalleryPaintManager* MakeGalleryPainter(CUTKPaintManager* owner,
                                                               BOOL office2007) = 0;
    virtual CUTKSliderPaintManager* MakeSliderPainter(CUTKPaintManager* owner, BOOL office2007) = 0;
    virtual CUTKProgressPaintManager* MakeProgressPainter(CUTKPaintManager* owner,
                                                          BOOL office2007) = 0;
    // Metrics again from the owning paint manager.
    virtual void RefreshPainters(CUTKControlGalleryPaintManager* gallery,
                                 CUTKSliderPaintManager* slider,
                                 CUTKProgressPaintManager* progress) = 0;
    virtual void DeletePainter(CUTKControlGalleryPaintManager* painter) = 0;
    virtual void DeletePainter(CUTKSliderPaintManager* painter) = 0;
    virtual void DeletePainter(CUTKProgressPaintManager* painter) = 0;

protected:
    ~IUTKOwnedPainterMaker() = default;
};

// Installed before the program's first paint manager (UTKInstallControlPainters); null before.
void UTKSetOwnedPainterMaker(IUTKOwnedPainterMaker* maker);
IUTKOwnedPainterMaker* UTKGetOwnedPainterMaker();
