// CUTKProgressOffice2007Theme: the track image, then the chunk image's body over the filled
// part and its last four columns as the rounded end just after it.
#include "toolkit/controls/CUTKProgressOffice2007Theme.h"

#include "toolkit/controls/CUTKProgressBase.h"
#include "toolkit/controls/Office2007PainterImage.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int kCapWidth = 4;

}  // namespace

CUTKProgressOffice2007Theme::CUTKProgressOffice2007Theme(CUTKPaintManager* paintManager)
    : CUTKProgressPaintManager(paintManager)
{
    m_cyProgress = 12;
}

void CUTKProgressOffice2007Theme::DrawProgressBar(CDC* dc, CUTKProgressBase* progressBar)
{
    if (dc == nullptr || progressBar == nullptr)
        return;
    const Office2007PainterImage track(L"PROGRESSTRACK");
    if (!track)
        return;
    CRect rc;
    progressBar->GetProgressRect(&rc);
    track.DrawTransparent(dc, rc, track.GetSource(0, 1), CRect(2, 2, 2, 2));

    CRect inner = rc;
    inner.DeflateRect(2, 2);
    if (inner.IsRectEmpty())
        return;
    int lower = 0;
    int upper = 0;
    progressBar->GetRange(lower, upper);
    // Clamped to the inner width; an empty range fills nothing.
    const int filled =
        CUTKProgressBase::CalcFilledWidth(inner.Width(), progressBar->GetPos(), lower, upper);

    const Office2007PainterImage chunk(L"PROGRESSCHUNK");
    if (!chunk)
        return;
    const CRect src = chunk.GetSource(0, 1);
    // An image no wider than its end cap has no body to draw.
    if (src.Width() <= kCapWidth || src.IsRectEmpty())
        return;
    const int bodyRight = src.right - kCapWidth;
    if (filled > 0) {
        CRect body(src.left, src.top, bodyRight, src.bottom);
        if (filled < body.Width())
            body.left = bodyRight - filled;
        chunk.DrawTransparent(dc, CRect(inner.left, inner.top, inner.left + filled, inner.bottom),
                              body, CRect(2, 2, 2, 2));
    }
    const int remaining = inner.right - (inner.left + filled);
    if (remaining > 1) {
        const int cap = std::min(kCapWidth, remaining);
        const int x = inner.left + filled;
        chunk.DrawTransparent(dc, CRect(x, inner.top, x + cap, inner.bottom),
                              CRect(bodyRight, src.top, bodyRight + cap, src.bottom),
                              CRect(0, 2, 0, 2));
    }
}
