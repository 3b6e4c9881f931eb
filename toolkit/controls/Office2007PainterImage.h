// The Office 2007 painters' view of the process-wide image set: an image looked up by name
// each time it is drawn (the set caches it), drawn by state with magenta as the key colour,
// and the style text's colours. A missing image is empty and draws nothing.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <windows.h>

class CUTKOffice2007Image;

class Office2007PainterImage {
public:
    static constexpr COLORREF kKeyColor = RGB(255, 0, 255);

    explicit Office2007PainterImage(LPCWSTR name);

    explicit operator bool() const { return m_image != nullptr; }
    // Width and height of the whole strip; 0 x 0 when missing.
    CSize GetExtent() const;
    // State n of count stacked vertically; empty when missing.
    CRect GetSource(int state, int count) const;
    // Source part src into dst with fixed borders, magenta left out.
    void DrawTransparent(CDC* dc, const CRect& dst, const CRect& src,
                         const CRect& margins = CRect(0, 0, 0, 0)) const;
    // The core draw: opaque or alpha-blended as the image is, with fixed borders.
    void DrawPart(CDC* dc, const CRect& dst, const CRect& src, const CRect& margins) const;

    // A colour of the style text, -1 (draw nothing) when its key is missing.
    static COLORREF StyleColor(LPCWSTR section, LPCWSTR key);

private:
    CUTKOffice2007Image* m_image;  // owned by the set
};
