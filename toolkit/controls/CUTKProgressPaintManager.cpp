// Progress bar drawing, themed with chunks or flat. The filled width is clamped to the bar, so
// an empty range or a position left outside by a range change never draws past the frame.
#include "toolkit/controls/CUTKProgressPaintManager.h"

#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/controls/CUTKProgressBase.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>
#include <uxtheme.h>
#include <vsstyle.h>
#include <vssym32.h>

// Paints the frame of a bar, works out how much of the inside the current position fills, and
// paints that part either in chunks or as one solid block. RefreshMetrics opens the theme data
// that DrawProgressBar tests; the constructor leaves it unopened, so RefreshMetrics has to run
// before chunks can appear. DrawProgressBar reads the rectangle, range and position from the
// control on each call and keeps none of them.
CUTKProgressPaintManager::CUTKProgressPaintManager(CUTKPaintManager* paintManager)
    : m_pPaintManager(paintManager)
{
}

CUTKProgressPaintManager::~CUTKProgressPaintManager() { m_themeProgress.CloseThemeData(); }

void CUTKProgressPaintManager::RefreshMetrics()
{
    m_themeProgress.OpenThemeData(nullptr, L"PROGRESS");
}

void CUTKProgressPaintManager::DrawProgressBar(CDC* dc, CUTKProgressBase* progressBar)
{
    if (dc == nullptr || progressBar == nullptr)
        return;
    CRect rc;
    progressBar->GetProgressRect(&rc);
    const int theme = GetBaseTheme();
    // Base themes 0 and 1 take the flat path even when a visual style is active. The choice also
    // sets the inset, 4 by 3 pixels against 2 by 2, so it must be made before the filled width is
    // calculated.
    const BOOL themed = theme != 0 && theme != 1 && m_themeProgress.IsThemeOpen() &&
                        m_themeProgress.IsAppThemed();
    CRect inner = rc;
    if (themed)
        inner.DeflateRect(4, 3);
    else
        inner.DeflateRect(2, 2);
    int lower = 0;
    int upper = 0;
    progressBar->GetRange(lower, upper);
    const int filled =
        CUTKProgressBase::CalcFilledWidth(inner.Width(), progressBar->GetPos(), lower, upper);

    if (!themed) {
        CUTKColorManager* colors = GetColorManager();
        dc->FillSolidRect(&rc, colors->GetColor(15));
        dc->Draw3dRect(&rc, colors->GetColor(16), colors->GetColor(16));
        if (inner.Width() >= 2 && inner.Height() > 0 && filled > 0)
            dc->FillSolidRect(inner.left, inner.top, filled, inner.Height(),
                              colors->GetColor(13));
        return;
    }

    m_themeProgress.DrawThemeBackground(dc->GetSafeHdc(), PP_BAR, 0, &rc, nullptr);
    int chunk = 0;
    int gap = 0;
    // Without a chunk size from the style, two thirds of the inner height is used: a bar 16 high
    // leaves 10 inside, giving chunks 6 wide.
    if (FAILED(m_themeProgress.GetThemeInt(0, 0, TMT_PROGRESSCHUNKSIZE, &chunk)))
        chunk = inner.Height() * 2 / 3;
    if (FAILED(m_themeProgress.GetThemeInt(0, 0, TMT_PROGRESSSPACESIZE, &gap)))
        gap = 2;
    if (chunk <= 0)
        chunk = 1;
    for (const CRect& piece : CUTKProgressBase::CalcChunks(inner, filled, chunk, gap))
        m_themeProgress.DrawThemeBackground(dc->GetSafeHdc(), PP_CHUNK, 0, &piece, nullptr);
}

int CUTKProgressPaintManager::GetBaseTheme() const
{
    return m_pPaintManager != nullptr ? m_pPaintManager->GetBaseTheme() : 0;
}
