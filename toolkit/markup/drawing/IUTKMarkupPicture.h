// IUTKMarkupPicture: a picture an image element shows, loaded by the context's image source.
// The element sizes and places it; the picture draws itself through the drawing context.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

class CUTKMarkupDrawingContext;

class IUTKMarkupPicture {
public:
    virtual ~IUTKMarkupPicture() = default;
    // Its natural size, (0, 0) when it has none.
    virtual MarkupSize GetSize() const = 0;
    // Scaled to the size at the origin of the drawing context's coordinates.
    virtual void Draw(CUTKMarkupDrawingContext* dc, const MarkupSize& size) = 0;
};
