// CUTKDockingPanePaintManager: the colour of a caption's title. The themes keep the colours of
// their palettes, and some palettes put light grey on grey (the system's inactive caption
// colours under Wine's light style read at under 4 : 1); the inactive title is made to read.
#include "toolkit/dockingpane/CUTKDockingPanePaintManager.h"

#include "toolkit/common/TextContrast.h"

namespace {

// A colour a theme leaves unset (-1) is not drawn; it is no colour to read or to read on.
bool IsUnset(COLORREF color)
{
    return (color >> 24) != 0;
}

}  // namespace

COLORREF CUTKDockingPanePaintManager::GetCaptionTextColor(BOOL active) const
{
    const COLORREF text = m_clrNormalCaptionText;
    if (active || IsUnset(text)) {
        return active ? m_clrActiveCaptionText : text;
    }
    COLORREF colors[2];
    GetInactiveCaptionBackground(colors);
    COLORREF background[2];
    size_t count = 0;
    for (const COLORREF color : colors) {
        if (!IsUnset(color)) {
            background[count++] = color;
        }
    }
    const COLORREF towards = IsUnset(m_clrActiveCaptionText) ? text : m_clrActiveCaptionText;
    return UTKReadableTextColour(text, towards, background, count, kUTKReadableContrast);
}

void CUTKDockingPanePaintManager::GetInactiveCaptionBackground(COLORREF (&colors)[2]) const
{
    colors[0] = m_clrNormalCaption.clrLight;
    colors[1] = m_clrNormalCaption.clrDark;
}
