// The image element: its source read into a picture by the context's image source, the
// stretch rules, and the picture drawn scaled to the render size. Without an image source
// (natively, for fuzzing) the element parses and lays out but never has a picture.
#include "toolkit/markup/shapes/CUTKMarkupImage.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/drawing/IUTKMarkupImageSource.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"
#include "toolkit/markup/object/MarkupConverters.h"

MARKUP_IMPLEMENT_TYPE(CUTKMarkupImage, CUTKMarkupFrameworkElement, u"Image",
                      &CUTKMarkupImage::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupImage::s_sourceProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupImage::s_stretchProperty = nullptr;

namespace {

// Beyond this an available length counts as unbounded.
constexpr int kUnboundedImageLength = 32000;

// A scaled length in whole pixels: truncated, saturated, NaN as 0.
int ToLength(double value)
{
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return 2147483647;
    }
    if (value <= -2147483647.0) {
        return -2147483647;
    }
    return static_cast<int>(value);
}

}  // namespace

void CUTKMarkupImage::RegisterProperties()
{
    s_sourceProperty = CUTKMarkupDependencyProperty::Register(
        u"Source", CUTKMarkupString::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, CUTKMarkupPropertyMetadata::AffectsMeasure));
    s_stretchProperty = CUTKMarkupDependencyProperty::Register(
        u"Stretch", CUTKMarkupEnum::GetClassType(), GetClassType(),
        new CUTKMarkupPropertyMetadata(nullptr, &MarkupConvertStretch,
                                       CUTKMarkupPropertyMetadata::AffectsMeasure));
}

CUTKMarkupImage::CUTKMarkupImage() noexcept = default;

CUTKMarkupImage::~CUTKMarkupImage()
{
    ReleasePicture();
}

void CUTKMarkupImage::ReleasePicture()
{
    m_pPicture.reset();
}

int CUTKMarkupImage::GetStretch() const
{
    const auto* value = static_cast<const CUTKMarkupEnum*>(GetValue(s_stretchProperty));
    return value != nullptr ? value->GetValue() : StretchNone;
}

void CUTKMarkupImage::LoadSource(int width)
{
    const auto* source = static_cast<const CUTKMarkupString*>(GetValue(s_sourceProperty));
    if (source == nullptr) {
        return;
    }
    ReleasePicture();
    CUTKMarkupContextBase* context = GetContext();
    if (IUTKMarkupImageSource* images = context != nullptr ? context->GetImageSource() : nullptr) {
        m_pPicture = images->LoadPicture(source->GetText(), source->GetLength(), width);
    }
}

MarkupSize CUTKMarkupImage::GetPictureSize() const
{
    return m_pPicture != nullptr ? m_pPicture->GetSize() : MarkupSize{};
}

MarkupSize CUTKMarkupImage::ComputeImageSize(int width, int height) const
{
    // Without a picture (always without an image source) the size is (0, 0).
    const MarkupSize picture = GetPictureSize();
    const int iconWidth = picture.cx;
    const int iconHeight = picture.cy;
    if (iconWidth == 0 || iconHeight == 0) {
        return MarkupSize{iconWidth, iconHeight};
    }
    const int stretch = GetStretch();
    if (stretch == StretchNone ||
        (width > kUnboundedImageLength && height > kUnboundedImageLength)) {
        return MarkupSize{iconWidth, iconHeight};
    }
    double sx = static_cast<double>(width) / iconWidth;
    double sy = static_cast<double>(height) / iconHeight;
    if (width > kUnboundedImageLength) {
        sx = sy;
    } else if (height > kUnboundedImageLength) {
        sy = sx;
    } else if (stretch == StretchUniform) {
        sx = sy = sx < sy ? sx : sy;
    } else if (stretch == StretchUniformToFill) {
        sx = sy = sx > sy ? sx : sy;
    }
    return MarkupSize{ToLength(iconWidth * sx), ToLength(iconHeight * sy)};
}

MarkupSize CUTKMarkupImage::MeasureOverride(CUTKMarkupDrawingContext* /*dc*/, int availableWidth,
                                            int availableHeight)
{
    LoadSource(availableWidth);
    return ComputeImageSize(availableWidth, availableHeight);
}

MarkupSize CUTKMarkupImage::ArrangeOverride(int finalWidth, int finalHeight)
{
    return ComputeImageSize(finalWidth, finalHeight);
}

void CUTKMarkupImage::OnRender(CUTKMarkupDrawingContext* dc)
{
    // A picture reads a size of 0 as its own size: an image arranged to nothing draws nothing.
    if (m_pPicture == nullptr || GetRenderSize().cx <= 0 || GetRenderSize().cy <= 0) {
        return;
    }
    m_pPicture->Draw(dc, GetRenderSize());
}
