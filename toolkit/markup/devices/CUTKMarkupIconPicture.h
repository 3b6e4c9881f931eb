// CUTKMarkupIconPicture: a markup picture held as an icon of an image manager (a manager of
// its own for a file or resource, the toolkit's shared one for a command icon), drawn scaled
// on the device context the drawing context lends.
#pragma once

#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/drawing/IUTKMarkupPicture.h"

class CUTKMarkupIconPicture final : public IUTKMarkupPicture {
public:
    CUTKMarkupIconPicture(CUTKRef<CUTKImageManager> manager, CUTKRef<CUTKImageManagerIcon> icon);

    MarkupSize GetSize() const override;
    void Draw(CUTKMarkupDrawingContext* dc, const MarkupSize& size) override;

    CUTKImageManager* GetManager() const noexcept { return m_pImageManager.Get(); }
    CUTKImageManagerIcon* GetIcon() const noexcept { return m_pIcon.Get(); }

private:
    CUTKRef<CUTKImageManager> m_pImageManager;
    CUTKRef<CUTKImageManagerIcon> m_pIcon;
};
