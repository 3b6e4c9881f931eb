// CUTKMarkupThemePainter: what the markup controls ask of the system to look like its own
// controls: the visual-styles parts of a theme class while the application is themed, else the
// classic frame controls, edges and colours, and the scroll-bar metrics. A context makes one
// per control (CUTKMarkupContextBase::CreateThemePainter). This base is a system with no
// visual styles and no device of its own: never themed, the system colours (natively the
// classic scheme's), the classic metrics, and nothing drawn of what only the system draws; the GDI painter (devices/) is the
// system's.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

class CUTKMarkupDrawingContext;

// The shades of the classic edges drawn around a background colour (0x00BBGGRR).
struct MarkupEdgeShades {
    MarkupColor light = 0;
    MarkupColor dark = 0;
    MarkupColor darkest = 0;
};

class CUTKMarkupThemePainter {
public:
    // The system metrics the scroll bars lay out with (the system's own indexes).
    enum Metric { kCxVScroll = 2, kCyHScroll = 3, kCyVScroll = 20, kCxHScroll = 21 };
    // Kinds of classic frame control (with the system's state flags).
    enum FrameKind : unsigned { kFrameScroll = 3, kFrameButton = 4 };

    CUTKMarkupThemePainter() = default;
    CUTKMarkupThemePainter(const CUTKMarkupThemePainter&) = delete;
    CUTKMarkupThemePainter& operator=(const CUTKMarkupThemePainter&) = delete;
    virtual ~CUTKMarkupThemePainter() = default;

    // Opens the theme class (L"BUTTON", L"SCROLLBAR") with no window in place of the one open;
    // whether it is in use now.
    virtual bool OpenTheme(const wchar_t* classList);
    // A theme is open and the application is themed.
    virtual bool IsThemeInUse() const;
    // A part of the open theme in a state over the rectangle.
    virtual void DrawThemePart(CUTKMarkupDrawingContext* dc, int part, int state,
                               const MarkupRect& rect);
    // A classic frame control of the kind with its state flags.
    virtual void DrawClassicFrame(CUTKMarkupDrawingContext* dc, const MarkupRect& rect,
                                  FrameKind kind, unsigned state);
    // A classic scroll-bar track, in the brush the system fills tracks with.
    virtual void FillScrollTrack(CUTKMarkupDrawingContext* dc, const MarkupRect& rect);
    // Inverts what is drawn in the rectangle (a pressed classic page area).
    virtual void InvertArea(CUTKMarkupDrawingContext* dc, const MarkupRect& rect);
    // The classic raised thumb: the button face inside a raised edge.
    virtual void DrawRaisedThumb(CUTKMarkupDrawingContext* dc, const MarkupRect& rect);
    // The current system colour of an index, 0x00BBGGRR.
    MarkupColor GetSystemColor(int index) const;
    virtual int GetSystemMetric(Metric metric) const;
    // Whether the least thumb is 10 pixels long (else half the arrow metric).
    virtual bool HasTenPixelThumb() const { return true; }
    // The classic edges around a background: here the background itself.
    virtual MarkupEdgeShades EdgeShadesFor(MarkupColor background) const;
};
