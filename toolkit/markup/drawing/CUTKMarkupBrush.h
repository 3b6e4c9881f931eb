// CUTKMarkupBrush: the base of the brushes, which say how an area, a stroke or text is
// coloured. Every brush class converts colour text ("Red", "#80FF0000") into a solid brush.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

#include <cstdint>

class CUTKMarkupBrush : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    // The one colour (0x00BBGGRR, no alpha) used where the brush is drawn in a single colour:
    // text, pens and solid GDI fills. The base answers black.
    virtual std::uint32_t GetHintColor() const { return 0; }
    // Whether the brush covers what is below it everywhere it is drawn. The base answers no.
    virtual bool IsOpaque() const { return false; }

    // Colour text gives a new solid brush of that colour, alpha included; else null.
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;
};
