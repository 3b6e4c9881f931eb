// A stand-in ribbon for the ribbon's parts: a fake site over a plain toolbar (a window only when
// a test makes one), the toolbar drawing with a theme that hands out a fake painter, so that
// the parts lay out to the site's heights and draw through the painter the test reads.
#pragma once

#include "tests/toolkit/ribbon/FakeRibbonPartPainter.h"
#include "tests/toolkit/ribbon/FakeRibbonSite.h"
#include "toolkit/commandbars/CUTKToolBar.h"
#include "toolkit/common/CUTKRef.h"

#include <windows.h>

namespace orvane::test {

struct FakeRibbon {
    FakeRibbonPartPainter painter;
    CUTKRef<FakeRibbonTheme> theme = UTKAdoptRef(new FakeRibbonTheme(&painter));
    CUTKRef<CUTKToolBar> window = UTKAdoptRef(new CUTKToolBar());
    FakeRibbonSite site{window.Get()};

    FakeRibbon() { window->SetPaintManager(theme.Get()); }
    ~FakeRibbon()
    {
        if (window->GetSafeHwnd() != nullptr) {
            window->DestroyWindow();
        }
    }
    FakeRibbon(const FakeRibbon&) = delete;
    FakeRibbon& operator=(const FakeRibbon&) = delete;
};

}  // namespace orvane::test
