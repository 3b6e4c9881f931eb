// CUTKMarkupImage: a picture inside markup ("Image"): a PNG or bitmap file ("file://"), a PNG,
// bitmap or icon resource of the program ("res://name", "res://#number"), or the icon of a
// command number in the toolkit's shared image manager. The picture is held as an icon of an
// image manager, looked up again at every measure so that the available width picks the icon
// size, and drawn scaled to the render size; Stretch scales its natural size into the space.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupFrameworkElement.h"

#ifdef _WIN32
#include "toolkit/common/CUTKImageManager.h"
#endif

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
#ifdef _WIN32
    CUTKImageManagerIcon* GetPicture() const noexcept { return m_pIcon.Get(); }
    CUTKImageManager* GetPictureManager() const noexcept { return m_pImageManager.Get(); }
#endif

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_sourceProperty;
    static CUTKMarkupDependencyProperty* s_stretchProperty;

private:
    void ReleasePicture();
    // The picture's natural size, (0, 0) without one.
    MarkupSize GetPictureSize() const;

#ifdef _WIN32
    // The picture's manager and icon; natively no picture is loaded.
    CUTKRef<CUTKImageManager> m_pImageManager;
    CUTKRef<CUTKImageManagerIcon> m_pIcon;
#endif
};
