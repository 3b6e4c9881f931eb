// CUTKMarkupPoint: two doubles, x and y; from text "x,y", "x, y" or "x y".
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupPoint : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupPoint() noexcept = default;
    CUTKMarkupPoint(double x, double y) noexcept : m_x(x), m_y(y) {}
    void CopyFrom(const CUTKMarkupPoint& other) noexcept
    {
        m_x = other.m_x;
        m_y = other.m_y;
    }
    double GetX() const noexcept { return m_x; }
    double GetY() const noexcept { return m_y; }

    // Two numbers that end the text, or null.
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    double m_x = 0;
    double m_y = 0;
};
