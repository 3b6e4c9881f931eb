// CUTKMarkupThickness: four signed widths (left, top, right, bottom); from text "l, t, r, b"
// or one integer for all four sides.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupThickness : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupThickness() noexcept = default;
    explicit CUTKMarkupThickness(int all) noexcept
        : m_left(all), m_top(all), m_right(all), m_bottom(all)
    {
    }
    CUTKMarkupThickness(int left, int top, int right, int bottom) noexcept
        : m_left(left), m_top(top), m_right(right), m_bottom(bottom)
    {
    }
    // The shared zero thickness, with a reference added for the caller.
    static CUTKMarkupThickness* CreateZeroValue();
    // The rectangle shrunk by the thickness (unchanged for null), never inverted.
    static MarkupRect DeflateRect(const MarkupRect& rect, const CUTKMarkupThickness* thickness);

    int GetLeft() const noexcept { return m_left; }
    int GetTop() const noexcept { return m_top; }
    int GetRight() const noexcept { return m_right; }
    int GetBottom() const noexcept { return m_bottom; }

    bool IsEqual(const CUTKMarkupObject* other) const override;
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};
