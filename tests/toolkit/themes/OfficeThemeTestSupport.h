// What the Office theme tests share: every colour index gets a colour of its own, so a pixel
// read back from a 32-bit DIB names the index it was drawn with; the Office 2003 gradients get
// solid colours of their own; themes made by number at a colour scheme selection; bar windows.
#pragma once

#include "tests/toolkit/themes/ThemeDrawDoubles.h"
#include "toolkit/themes/CUTKOffice2003Theme.h"
#include "toolkit/themes/CUTKOfficeTheme.h"

#include <windows.h>

namespace orvane::test::office {

using PM = CUTKPaintManager;

constexpr COLORREF kPaper = RGB(1, 2, 3);
constexpr int kPaperIndex = -1;
constexpr int kOther = -99;

inline COLORREF UniqueColour(int index)
{
    return RGB(3 + index * 4, 250 - index * 3, 60 + index);
}

// The index whose unique colour the pixel shows, kPaperIndex for the paper, kOther else.
inline int IndexAt(const DrawCanvas& canvas, int x, int y)
{
    const COLORREF c = canvas.At(x, y);
    if (c == kPaper) {
        return kPaperIndex;
    }
    for (int i = 0; i < PM::kColorCount; ++i) {
        if (UniqueColour(i) == c) {
            return i;
        }
    }
    return kOther;
}

// Gradient colours of the Office 2003 members, each solid so that a pixel names the member.
constexpr COLORREF kSelectedHighlight = RGB(201, 1, 255);
constexpr COLORREF kPressedHighlight = RGB(202, 1, 255);
constexpr COLORREF kCheckedHighlight = RGB(203, 1, 255);
constexpr COLORREF kPopuped = RGB(204, 1, 255);
constexpr COLORREF kToolBarFace = RGB(205, 1, 255);
constexpr COLORREF kDockBarFace = RGB(206, 1, 255);
constexpr COLORREF kExpandButton = RGB(207, 1, 255);
constexpr COLORREF kPopupGripper = RGB(208, 1, 255);
constexpr COLORREF kExpandedGripper = RGB(209, 1, 255);
constexpr COLORREF kToolBarShadow = RGB(210, 1, 255);

inline void Solid(CUTKPaintManagerColorGradient& gradient, COLORREF colour)
{
    gradient.clrLight.SetCustomValue(colour);
    gradient.clrDark.SetCustomValue(colour);
}

// A theme made by number at a colour scheme selection, refreshed, with every colour index
// unique (and for Office 2003 every gradient solid in a colour of its own).
class Theme {
public:
    explicit Theme(int number, int selection = 0, bool unique = true)
        : m_paint(PM::CreateTheme(number))
    {
        m_paint->m_nSystemTheme = selection;
        m_paint->RefreshMetrics();
        if (!unique) {
            return;
        }
        for (int i = 0; i < PM::kColorCount; ++i) {
            m_paint->GetColorEntry(i)->SetCustomValue(UniqueColour(i));
        }
        if (auto* office2003 = Office2003()) {
            Solid(office2003->m_grcSelectedHighlight, kSelectedHighlight);
            Solid(office2003->m_grcPressedHighlight, kPressedHighlight);
            Solid(office2003->m_grcCheckedHighlight, kCheckedHighlight);
            Solid(office2003->m_grcPopuped, kPopuped);
            Solid(office2003->m_grcToolBarFace, kToolBarFace);
            Solid(office2003->m_grcDockBarFace, kDockBarFace);
            Solid(office2003->m_grcExpandButton, kExpandButton);
            Solid(office2003->m_grcPopupGripper, kPopupGripper);
            Solid(office2003->m_grcExpandedGripper, kExpandedGripper);
            office2003->m_clrToolBarShadow.SetCustomValue(kToolBarShadow);
        }
    }
    ~Theme() { m_paint->InternalRelease(); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    PM* operator->() const { return m_paint; }
    PM* get() const { return m_paint; }
    CUTKOffice2003Theme* Office2003() const { return dynamic_cast<CUTKOffice2003Theme*>(m_paint); }

private:
    PM* m_paint;
};

struct StateCase {
    int selected, pressed, enabled, checked, popuped, barType, position;
    int expected;  // index
};

}  // namespace orvane::test::office

