// The theme painter of a system without visual styles or a device of its own.
#include "toolkit/markup/object/CUTKMarkupThemePainter.h"

#include "toolkit/markup/object/MarkupConverters.h"

namespace {

// The classic scheme's scroll-bar thickness and arrow length.
constexpr int kClassicScrollMetric = 17;

}  // namespace

bool CUTKMarkupThemePainter::OpenTheme(const wchar_t* /*classList*/)
{
    return false;
}

bool CUTKMarkupThemePainter::IsThemeInUse() const
{
    return false;
}

void CUTKMarkupThemePainter::DrawThemePart(CUTKMarkupDrawingContext* /*dc*/, int /*part*/,
                                           int /*state*/, const MarkupRect& /*rect*/)
{
}

void CUTKMarkupThemePainter::DrawClassicFrame(CUTKMarkupDrawingContext* /*dc*/,
                                              const MarkupRect& /*rect*/, FrameKind /*kind*/,
                                              unsigned /*state*/)
{
}

void CUTKMarkupThemePainter::FillScrollTrack(CUTKMarkupDrawingContext* /*dc*/,
                                             const MarkupRect& /*rect*/)
{
}

void CUTKMarkupThemePainter::InvertArea(CUTKMarkupDrawingContext* /*dc*/,
                                        const MarkupRect& /*rect*/)
{
}

void CUTKMarkupThemePainter::DrawRaisedThumb(CUTKMarkupDrawingContext* /*dc*/,
                                             const MarkupRect& /*rect*/)
{
}

MarkupColor CUTKMarkupThemePainter::GetSystemColor(int index) const
{
    return MarkupGetSystemColor(index);
}

int CUTKMarkupThemePainter::GetSystemMetric(Metric /*metric*/) const
{
    return kClassicScrollMetric;
}

MarkupEdgeShades CUTKMarkupThemePainter::EdgeShadesFor(MarkupColor background) const
{
    return MarkupEdgeShades{background, background, background};
}
