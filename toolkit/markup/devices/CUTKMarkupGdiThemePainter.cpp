// The system's look for the markup controls, with the theme wrapper and GDI.
#include "toolkit/markup/devices/CUTKMarkupGdiThemePainter.h"

#include "toolkit/common/CUTKWinThemeWrapper.h"
#include "toolkit/common/OSVersionInfo.h"
#include "toolkit/common/UTKDrawFunctions.h"
#include "toolkit/markup/devices/MarkupWin32Rect.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"

#include <windows.h>

namespace {

// The brush the system fills scroll-bar tracks with: the default answer to
// WM_CTLCOLORSCROLLBAR, asked of the default window procedure in this process (a desktop
// window of another process could hand back a brush not valid here).
HBRUSH TrackBrush(HDC dc)
{
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNFACE));
    HWND desktop = ::GetDesktopWindow();
    auto brush = reinterpret_cast<HBRUSH>(::DefWindowProcW(
        desktop, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(desktop)));
    return brush != nullptr ? brush : ::GetSysColorBrush(COLOR_SCROLLBAR);
}

}  // namespace

// Flag TRUE: the wrapper follows the visual-styles module if it is loaded anew.
CUTKMarkupGdiThemePainter::CUTKMarkupGdiThemePainter()
    : m_pTheme(std::make_unique<CUTKWinThemeWrapper>(TRUE))
{
}

CUTKMarkupGdiThemePainter::~CUTKMarkupGdiThemePainter() = default;

bool CUTKMarkupGdiThemePainter::OpenTheme(const wchar_t* classList)
{
    m_pTheme->OpenThemeData(nullptr, classList);
    return IsThemeInUse();
}

bool CUTKMarkupGdiThemePainter::IsThemeInUse() const
{
    return m_pTheme->IsThemeOpen() && m_pTheme->IsAppThemed();
}

void CUTKMarkupGdiThemePainter::DrawThemePart(CUTKMarkupDrawingContext* dc, int part, int state,
                                              const MarkupRect& rect)
{
    const RECT r = MarkupToRect(rect);
    auto hdc = static_cast<HDC>(dc->GetDC());
    m_pTheme->DrawThemeBackground(hdc, part, state, &r, nullptr);
    dc->ReleaseDC(hdc);
}

void CUTKMarkupGdiThemePainter::DrawClassicFrame(CUTKMarkupDrawingContext* dc,
                                                 const MarkupRect& rect, FrameKind kind,
                                                 unsigned state)
{
    RECT r = MarkupToRect(rect);
    auto hdc = static_cast<HDC>(dc->GetDC());
    ::DrawFrameControl(hdc, &r, kind, state);
    dc->ReleaseDC(hdc);
}

void CUTKMarkupGdiThemePainter::FillScrollTrack(CUTKMarkupDrawingContext* dc,
                                                const MarkupRect& rect)
{
    const RECT r = MarkupToRect(rect);
    auto hdc = static_cast<HDC>(dc->GetDC());
    // The track brush is a pattern in the DC's colours: they are put back after.
    const COLORREF oldBack = ::GetBkColor(hdc);
    const COLORREF oldText = ::GetTextColor(hdc);
    ::FillRect(hdc, &r, TrackBrush(hdc));
    ::SetBkColor(hdc, oldBack);
    ::SetTextColor(hdc, oldText);
    dc->ReleaseDC(hdc);
}

void CUTKMarkupGdiThemePainter::InvertArea(CUTKMarkupDrawingContext* dc, const MarkupRect& rect)
{
    const RECT r = MarkupToRect(rect);
    auto hdc = static_cast<HDC>(dc->GetDC());
    ::InvertRect(hdc, &r);
    dc->ReleaseDC(hdc);
}

void CUTKMarkupGdiThemePainter::DrawRaisedThumb(CUTKMarkupDrawingContext* dc,
                                                const MarkupRect& rect)
{
    RECT r = MarkupToRect(rect);
    auto hdc = static_cast<HDC>(dc->GetDC());
    ::FillRect(hdc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
    dc->ReleaseDC(hdc);
}

int CUTKMarkupGdiThemePainter::GetSystemMetric(Metric metric) const
{
    return ::GetSystemMetrics(metric);
}

bool CUTKMarkupGdiThemePainter::HasTenPixelThumb() const
{
    return GetOSVersionInfo()->IsVistaOrGreater() != FALSE;
}

MarkupEdgeShades CUTKMarkupGdiThemePainter::EdgeShadesFor(MarkupColor background) const
{
    const COLORREF hsl = RGBtoHSL(background & 0xFFFFFF);
    const unsigned hue = hsl & 0xFF;
    const unsigned saturation = (hsl >> 8) & 0xFF;
    const unsigned luminance = (hsl >> 16) & 0xFF;
    const auto withLuminance = [&](unsigned l) {
        return static_cast<MarkupColor>(HSLtoRGB(hue | (saturation << 8) | (l << 16)));
    };
    MarkupEdgeShades shades;
    shades.light = withLuminance((luminance + 240) / 2);
    shades.dark = withLuminance((luminance * 2 + 1) / 3);
    // Each channel of the dark shade halved.
    shades.darkest = ((shades.dark & 0xFF) / 2) | ((((shades.dark >> 8) & 0xFF) / 2) << 8) |
                     ((((shades.dark >> 16) & 0xFF) / 2) << 16);
    return shades;
}
