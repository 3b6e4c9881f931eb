// CUTKMarkupColor: a colour 0xAABBGGRR ("Color" in markup); from text, "#RRGGBB",
// "#AARRGGBB" or a colour name; as content, a string of the same forms.
#pragma once

#include "toolkit/markup/object/CUTKMarkupObject.h"

class CUTKMarkupColor : public CUTKMarkupObject {
    MARKUP_DECLARE_TYPE()
public:
    CUTKMarkupColor() noexcept = default;
    // A colour without alpha (0x00BBGGRR) gets alpha 255.
    explicit CUTKMarkupColor(MarkupColor rgb) noexcept : m_color(0xFF000000u | (rgb & 0xFFFFFFu))
    {
    }
    CUTKMarkupColor(unsigned alpha, MarkupColor rgb) noexcept
        : m_color(((alpha & 0xFFu) << 24) | (rgb & 0xFFFFFFu))
    {
    }
    MarkupColor GetColor() const noexcept { return m_color; }
    unsigned GetAlpha() const noexcept { return m_color >> 24; }

    bool IsEqual(const CUTKMarkupObject* other) const override;
    CUTKMarkupObject* ConvertFrom(CUTKMarkupBuilder* builder, CUTKMarkupObject* value) override;
    void SetContentObject(CUTKMarkupBuilder* builder, CUTKMarkupObject* content) override;

private:
    MarkupColor m_color = 0xFF000000u;
};
