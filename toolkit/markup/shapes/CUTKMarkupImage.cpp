// The image element: its source read into an icon of an image manager, the stretch rules,
// and the drawing of the icon scaled to the render size. Natively (fuzzing) the element parses
// and lays out but never has a picture.
#include "toolkit/markup/shapes/CUTKMarkupImage.h"

#ifdef _WIN32
#include "toolkit/common/CUTKImageManager.h"
#endif
#include "toolkit/markup/object/MarkupConverters.h"
#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupEnum.h"
#include "toolkit/markup/object/CUTKMarkupString.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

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

#ifdef _WIN32
// Green is never part of the pictures drawn with a mask.
constexpr COLORREF kImageMaskColor = RGB(0, 255, 0);

bool StartsWith(const char16_t* text, int length, const char16_t* prefix, int prefixLength)
{
    if (length < prefixLength) {
        return false;
    }
    for (int i = 0; i < prefixLength; ++i) {
        if (text[i] != prefix[i]) {
            return false;
        }
    }
    return true;
}

// A new manager holding the bitmap (if any) as the one icon of command 0.
CUTKImageManager* ManagerWithBitmap(HBITMAP bitmap, BOOL alpha)
{
    auto* manager = new CUTKImageManager();
    manager->SetMaskColor(kImageMaskColor);
    if (bitmap != nullptr) {
        CBitmap strip;
        strip.Attach(bitmap);
        (void)manager->SetIconsFromBitmap(&strip, nullptr, 1, 0, 0, 0, alpha);
    }
    return manager;
}
#endif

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
#ifdef _WIN32
    m_pIcon.Reset();
    m_pImageManager.Reset();
#endif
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
#ifdef _WIN32
    const char16_t* text = source->GetText();
    const int length = source->GetLength();
    if (StartsWith(text, length, u"file://", 7)) {
        BOOL alpha = FALSE;
        HBITMAP bitmap = LoadBitmapFromFile(MarkupWide(text + 7), &alpha);
        m_pImageManager = UTKAdoptRef(ManagerWithBitmap(bitmap, alpha));
    } else if (StartsWith(text, length, u"res://", 6)) {
        const char16_t* name = text + 6;
        LPCWSTR resource = MarkupWide(name);
        if (name[0] == u'#') {
            resource = MAKEINTRESOURCEW(static_cast<WORD>(MarkupReadInt(name + 1)));
        }
        BOOL alpha = FALSE;
        HBITMAP bitmap = LoadModuleResourceBitmap(AfxGetResourceHandle(), resource, &alpha);
        m_pImageManager = UTKAdoptRef(ManagerWithBitmap(bitmap, alpha));
        if (bitmap == nullptr) {
            (void)m_pImageManager->SetIconFromNameOrFile(resource, 0);
        }
    } else {
        const int command = MarkupReadInt(text);
        if (command <= 0) {
            return;
        }
        // Markup contexts keep no image manager of their own: command icons come from the
        // toolkit's shared one.
        m_pImageManager = GetImageManager();
        if (!m_pImageManager) {
            return;
        }
        m_pIcon = m_pImageManager->GetImage(static_cast<UINT>(command), width);
        return;
    }
    m_pIcon = m_pImageManager->GetImage(0, width);
#else
    (void)width;
#endif
}

MarkupSize CUTKMarkupImage::GetPictureSize() const
{
#ifdef _WIN32
    if (m_pIcon != nullptr) {
        return MarkupSize{m_pIcon->GetWidth(), m_pIcon->GetHeight()};
    }
#endif
    return MarkupSize{};
}

MarkupSize CUTKMarkupImage::ComputeImageSize(int width, int height) const
{
    // Without a picture (always, natively) the size is (0, 0).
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
#ifdef _WIN32
    // The icon reads a size of 0 as its own size: an image arranged to nothing draws nothing.
    if (m_pIcon == nullptr || GetRenderSize().cx <= 0 || GetRenderSize().cy <= 0) {
        return;
    }
    HDC handle = dc->GetDC();
    if (handle != nullptr) {
        CDC device;
        device.Attach(handle);
        m_pIcon->DrawScaled(&device, CPoint(0, 0),
                            CSize(GetRenderSize().cx, GetRenderSize().cy));
        device.Detach();
    }
    dc->ReleaseDC(handle);
#else
    (void)dc;
#endif
}
