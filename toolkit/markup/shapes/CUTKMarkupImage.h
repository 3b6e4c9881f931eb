// CUTKMarkupImage: a picture inside markup ("Image"), read from its Source by the context's
// image source (the window system's: a PNG or bitmap file "file://", a PNG, bitmap or icon
// resource of the program "res://name", "res://#number", or the icon of a command number in
// the toolkit's shared image manager). The picture is loaded again at every measure so that
// the available width picks the icon size, and drawn scaled to the render size; Stretch
// scales its natural size into the space.
#pragma once

#include "toolkit/markup/drawing/IUTKMarkupPicture.h"
#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

#include <memory>

class CUTKMarkupImage : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    enum Stretch { StretchNone = 0, StretchFill = 1, StretchUniform = 2, StretchUniformToFill = 3 };

    CUTKMarkupImage() noexcept;
    ~CUTKMarkupImage() override;

    void OnRender(CUTKMarkupDrawingContext* dc) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    // Replaces the picture from Source for the width (nothing when Source is not set).
    void LoadSource(int width);
    // The picture's size scaled by Stretch into the space (above 32000: unbounded).
    MarkupSize ComputeImageSize(int width, int height) const;

    int GetStretch() const;
    // The picture loaded last, or null.
    IUTKMarkupPicture* GetPicture() const noexcept { return m_pPicture.get(); }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_sourceProperty;
    static CUTKMarkupDependencyProperty* s_stretchProperty;

private:
    void ReleasePicture();
    // The picture's natural size, (0, 0) without one.
    MarkupSize GetPictureSize() const;

    // Without an image source (natively) no picture is loaded.
    std::unique_ptr<IUTKMarkupPicture> m_pPicture;
};
