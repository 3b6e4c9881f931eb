// Figures of the frame hook (a benchmark program, not a test): one non-client paint of a
// 640 x 420 frame (RedrawWindow of the frame, drawn at once) hooked with the paint manager's
// frame painter of theme 3, with the image painter over the toolkit's own Office 2007 images
// (linked into this program), with a painter that only fills, and left to Wine's own drawing;
// microseconds, medians of 300 paints.
#include "toolkit/ribbon/bar/RibbonInstall.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"

#include "platform/framework/frame/FrameworkFrame.h"
#include "tests/toolkit/commandbars/BarsBenchClock.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/themes/CUTKFramePaintManager.h"
#include "toolkit/themes/CUTKNativeXPTheme.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kPaints = 300;

// Fills the borders and the caption: what the hook itself costs around a painter.
class FillPainter : public CUTKFramePaintManager {
public:
    using CUTKFramePaintManager::CUTKFramePaintManager;
    void DrawFrame(CDC* pDC, IUTKSkinFrame* frame) override
    {
        RECT window{};
        ::GetWindowRect(frame->GetFrameWindow(), &window);
        const RECT all{0, 0, window.right - window.left, window.bottom - window.top};
        ::FillRect(pDC->GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    }
};

// A theme handing out the filling painter or the image painter.
class PainterTheme : public CUTKNativeXPTheme {
public:
    explicit PainterTheme(bool fill) : m_fill(fill) {}
    CUTKFramePaintManager* GetFramePaintManager() override
    {
        if (!m_frame) {
            if (m_fill) {
                m_frame = std::make_unique<FillPainter>(this);
            } else {
                m_frame = std::make_unique<CUTKFramePaintManager>(this);
            }
            m_frame->RefreshMetrics();
        }
        return m_frame.get();
    }

private:
    bool m_fill;
    std::unique_ptr<CUTKFramePaintManager> m_frame;
};

class BenchFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

double MedianPaint(CUTKPaintManager* theme)
{
    BenchFrame frame;
    if (!frame.Create(nullptr, L"Frame hook bench", WS_OVERLAPPEDWINDOW, CRect(40, 40, 680, 460))) {
        return -1;
    }
    frame.ShowWindow(SW_SHOWNA);
    frame.UpdateWindow();
    CUTKFrameSkinHook hook;
    if (theme != nullptr) {
        hook.SetPaintManager(theme);
        hook.Attach(frame.GetSafeHwnd());
    }
    barsbench::PumpUntilIdle();
    std::vector<double> times;
    for (int i = 0; i < kPaints; ++i) {
        const double start = barsbench::Now();
        ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
        ::GdiFlush();
        times.push_back(barsbench::Now() - start);
        barsbench::PumpUntilIdle();
    }
    hook.Detach();
    frame.DestroyWindow();
    barsbench::PumpUntilIdle();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int wmain()
{
    UTKInstallRibbon();
    CUTKRef<CUTKPaintManager> system(CUTKPaintManager::CreateTheme(utkThemeNativeXP), kAdoptRef);
    system->RefreshMetrics();
    CUTKRef<CUTKPaintManager> fill(new PainterTheme(true), kAdoptRef);
    fill->RefreshMetrics();
    GetOffice2007Images()->SetResourceModule(::GetModuleHandleW(nullptr));
    CUTKRef<CUTKPaintManager> image(new PainterTheme(false), kAdoptRef);
    image->RefreshMetrics();

    const double hookedSystem = MedianPaint(system.Get());
    const double hookedImage = MedianPaint(image.Get());
    const double hookedFill = MedianPaint(fill.Get());
    const double own = MedianPaint(nullptr);
    std::printf("frame hook: non-client paint of a 640 x 420 frame, median of %d (us)\n", kPaints);
    std::printf("  hooked, theme 3 frame painter  %9.1f\n", hookedSystem);
    std::printf("  hooked, image painter          %9.1f\n", hookedImage);
    std::printf("  hooked, filling painter        %9.1f\n", hookedFill);
    std::printf("  Wine's own frame               %9.1f\n", own);
    return 0;
}
