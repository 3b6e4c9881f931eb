// CUTKMarkupPointCollection: the integer points of a polygon or polyline and their bounds,
// read from a point-list text ("0,0 10,0 10,10" or "0 0 10 0 10 10").
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupDeviceContext.h"
#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <vector>

class CUTKMarkupPointCollection : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupPointCollection() = default;

    // Appends a point and widens the bounds.
    void Add(MarkupPoint point);
    int GetCount() const noexcept { return static_cast<int>(m_points.size()); }
    const MarkupPoint* GetPoints() const noexcept { return m_points.data(); }
    // The smallest and largest x and y; (0, 0, 0, 0) for an empty list.
    const MarkupRect& GetBounds() const noexcept { return m_bounds; }

    // Reads a point-list text into the collection: numbers in pairs, each an optional "-"
    // and digits ended by one blank or comma or the end. False, with the collection
    // unspecified, for a text that breaks the rules. Numbers beyond 32 bits saturate.
    bool Parse(const char16_t* text, int length);
    // The points scaled into (0, 0, width, height) from the bounds: each axis with an extent
    // is scaled in integer arithmetic (multiply, then divide); a flat axis is left as it is.
    std::vector<MarkupPoint> Stretched(int width, int height) const;

    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;

private:
    std::vector<MarkupPoint> m_points;
    MarkupRect m_bounds;
};
