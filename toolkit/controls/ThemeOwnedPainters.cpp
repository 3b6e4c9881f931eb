// The maker of the painters every paint manager owns for galleries, sliders and progress bars:
// the base painters, or the Office 2007 ones drawn from the image set.
#include "toolkit/controls/ThemeOwnedPainters.h"

#include "toolkit/controls/CUTKControlGalleryOffice2007Theme.h"
#include "toolkit/controls/CUTKControlGalleryPaintManager.h"
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"
#include "toolkit/controls/CUTKProgressPaintManager.h"
#include "toolkit/controls/CUTKSliderOffice2007Theme.h"
#include "toolkit/controls/CUTKSliderPaintManager.h"
#include "toolkit/themes/OwnedPainterSeam.h"

namespace {

// Makes, refreshes and deletes the gallery, slider and progress painters for the themes, a flag
// choosing between the Office 2007 class and the base class. UTKInstallControlPainters registers
// the one static maker, and the themes then call it through its interface. The maker keeps no list
// of what it made, so the caller holds each painter and hands it back to DeletePainter.
class ControlPainterMaker final : public IUTKOwnedPainterMaker {
public:
    CUTKControlGalleryPaintManager* MakeGalleryPainter(CUTKPaintManager* owner,
                                                       BOOL office2007) override
    {
        return office2007 ? new CUTKControlGalleryOffice2007Theme(owner)
                          : new CUTKControlGalleryPaintManager(owner);
    }

    CUTKSliderPaintManager* MakeSliderPainter(CUTKPaintManager* owner, BOOL office2007) override
    {
        return office2007 ? new CUTKSliderOffice2007Theme(owner) : new CUTKSliderPaintManager(owner);
    }

    CUTKProgressPaintManager* MakeProgressPainter(CUTKPaintManager* owner,
                                                  BOOL office2007) override
    {
        return office2007 ? new CUTKProgressOffice2007Theme(owner)
                          : new CUTKProgressPaintManager(owner);
    }

    void RefreshPainters(CUTKControlGalleryPaintManager* gallery, CUTKSliderPaintManager* slider,
                         CUTKProgressPaintManager* progress) override
    {
        // Each pointer is tested on its own, so a refresh may come while only some of the painters
        // exist.
        if (gallery != nullptr) {
            gallery->RefreshMetrics();
        }
        if (slider != nullptr) {
            slider->RefreshMetrics();
        }
        if (progress != nullptr) {
            progress->RefreshMetrics();
        }
    }

    // An Office 2007 painter also arrives here as a base pointer, so the base classes need virtual
    // destructors. Null is allowed and does nothing.
    void DeletePainter(CUTKControlGalleryPaintManager* painter) override { delete painter; }
    void DeletePainter(CUTKSliderPaintManager* painter) override { delete painter; }
    void DeletePainter(CUTKProgressPaintManager* painter) override { delete painter; }
};

ControlPainterMaker& Maker()
{
    // Built on first use and kept until the program ends, so the registered pointer stays valid
    // and a second install passes the same address.
    static ControlPainterMaker maker;
    return maker;
}

}  // namespace

void UTKInstallControlPainters() { UTKSetOwnedPainterMaker(&Maker()); }
