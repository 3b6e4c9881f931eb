// CUTKMarkupImage: a picture inside markup ("Image"): a PNG or bitmap file ("file://"), a PNG,
// bitmap or icon resource of the program ("res://name", "res://#number"), or the icon of a
// command number in the toolkit's shared image manager. The picture is held as an icon of an
// image manager, looked up again at every measure so that the available width picks the icon
// size, and drawn scaled to the render size; Stretch scales its natural size into the space.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

class CUTKImageManager;
class CUTKImageManagerIcon;

class CUTKMarkupImage : public CUTKMarkupFrameworkElement {
    MARKUP_DECLARE_TYPE()
public:
    enum Stretch { StretchNone = 0, StretchFill = 1, StretchUniform = 2, StretchUniformToFill = 3 };

    CUTKMarkupImage() = default;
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
    CUTKImageManagerIcon* GetPicture() const noexcept { return m_pIcon; }
    CUTKImageManager* GetPictureManager() const noexcept { return m_pImageManager; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_sourceProperty;
    static CUTKMarkupDependencyProperty* s_stretchProperty;

private:
    void ReleasePicture();
    // The picture's natural size, (0, 0) without one.
    MarkupSize GetPictureSize() const;

    CUTKImageManager* m_pImageManager = nullptr;
    CUTKImageManagerIcon* m_pIcon = nullptr;
};
