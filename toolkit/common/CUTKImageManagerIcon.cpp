// Icons of the image manager: state images, the generated variants and drawing.
#include "toolkit/common/CUTKImageManagerIcon.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/CUTKColorManager.h"
#include "toolkit/common/CUTKImageManager.h"

#include <commctrl.h>

#include <cmath>
#include <cstring>
#include <functional>

IMPLEMENT_DYNAMIC(CUTKImageManagerIcon, CCmdTarget)

namespace {

// Stands for "no colour given". RGB() leaves the top byte zero, so it cannot produce this value.
constexpr COLORREF kUnset = static_cast<COLORREF>(-1);

// Pixels are 0x AA RR GG BB words (a DIB's blue, green, red, alpha bytes).
uint32_t Channel(uint32_t pixel, int shift)
{
    // Shift 24 gives alpha, 16 red, 8 green and 0 blue.
    return (pixel >> shift) & 0xFF;
}

// Nothing is masked here, so each part must be within 0 to 255; a larger one would spill into its
// neighbour.
uint32_t MakePixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Changes the opaque pixels (mask 0) of an icon and builds it again; null when the icon
// cannot be read.
HICON TransformIcon(HICON icon, const std::function<uint32_t(uint32_t)>& change)
{
    // GetIconInfo hands out new bitmaps, which are deleted at the end on every path that got them.
    // A returned icon belongs to the caller.
    ICONINFO info = {};
    if (icon == nullptr || !::GetIconInfo(icon, &info)) {
        return nullptr;
    }
    HICON result = nullptr;
    int width = 0;
    int height = 0;
    int maskWidth = 0;
    int maskHeight = 0;
    std::vector<uint32_t> colour;
    std::vector<uint32_t> mask;
    // An icon without a colour bitmap gives null. The mask must be as wide as the colours and at
    // least as tall, so that one index is valid in both arrays.
    if (info.hbmColor != nullptr && ReadBitmapPixels32(info.hbmColor, width, height, colour) &&
        ReadBitmapPixels32(info.hbmMask, maskWidth, maskHeight, mask) && maskWidth == width &&
        maskHeight >= height) {
        for (size_t i = 0; i < colour.size(); ++i) {
            // Where the mask is set, the colour is combined with the screen by XOR instead of
            // replacing it, so changing it would show up around the icon.
            if ((mask[i] & 0xFFFFFF) == 0) {
                colour[i] = change(colour[i]);
            }
        }
        void* bits = nullptr;
        HBITMAP rebuilt = Create32BitDIBSection(nullptr, width, height, &bits);
        if (rebuilt != nullptr) {
            std::memcpy(bits, colour.data(), colour.size() * 4);
            // The original mask is used again, so the shape stays the same. CreateIconIndirect
            // copies both bitmaps, which is why the rebuilt one can be deleted right after.
            ICONINFO made = {TRUE, 0, 0, info.hbmMask, rebuilt};
            result = ::CreateIconIndirect(&made);
            ::DeleteObject(rebuilt);
        }
    }
    if (info.hbmColor != nullptr) {
        ::DeleteObject(info.hbmColor);
    }
    if (info.hbmMask != nullptr) {
        ::DeleteObject(info.hbmMask);
    }
    return result;
}

// Changes the premultiplied pixels of an alpha image in place.
void TransformBits(IconImageHandle& image, const std::function<uint32_t(uint32_t)>& change)
{
    // An image without bits is left as it is.
    auto* bits = reinterpret_cast<uint32_t*>(image.GetBits());
    if (bits == nullptr) {
        return;
    }
    const CSize size = image.GetExtent();
    const size_t count = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    ::GdiFlush();
    for (size_t i = 0; i < count; ++i) {
        bits[i] = change(bits[i]);
    }
}

// A copy of image in its own form, with premultiplied bits when it is an alpha image.
void CopyDetached(IconImageHandle& copy, const IconImageHandle& image)
{
    copy.SetManager(nullptr);
    copy.CopyHandle(image);
    // Called for its effect on the copy; TransformBits fetches the pointer again.
    if (copy.GetBitmap() != nullptr) {
        (void)copy.GetBits();
    }
}

// Applies change to a detached copy of source (icon form: opaque pixels; alpha form: every
// pixel, premultiplied) and stores the result into target.
void MakeVariant(IconImageHandle& target, const IconImageHandle& source,
                 const std::function<uint32_t(uint32_t)>& iconChange,
                 const std::function<uint32_t(uint32_t)>& alphaChange)
{
    // A classic image in a resource is changed there, from cell to cell: the icons the copy
    // would go through cost far more than the pixels.
    if (const UTK_IMAGERESOURCE_INFO* slot = source.GetSlot();
        slot != nullptr && !slot->bAlpha && iconChange && target.GetManager() != nullptr &&
        target.GetManager()->m_bUseResources &&
        target.GetManager()->GetResource(source.GetExtent().cx, source.GetExtent().cy) ==
            slot->pResource) {
        // A null result is not final: control falls through to the detached copy below.
        if (UTK_IMAGERESOURCE_INFO* changed = slot->pResource->AddChangedCell(slot, iconChange)) {
            IconImageHandle made;
            made.SetManager(target.GetManager());
            made.AttachSlot(changed, source.GetExtent());
            target.TakeHandle(made);
            return;
        }
    }
    IconImageHandle copy;
    CopyDetached(copy, source);
    // An empty source leaves the target as it was, so the getters can still find it empty.
    if (copy.IsEmpty()) {
        return;
    }
    if (copy.GetIcon() != nullptr) {
        // An empty iconChange means that the classic form is copied unchanged; CreateFadedIcon
        // relies on this for palette screens.
        if (iconChange) {
            // If the icon cannot be rebuilt, the copy keeps its original look and the target still
            // gets a picture.
            if (HICON changed = TransformIcon(copy.GetIcon(), iconChange)) {
                copy = changed;
            }
        }
    } else {
        TransformBits(copy, alphaChange);
    }
    target.CopyHandle(copy);
}

// Weighted brightness from 0.0 for black to 1.0 for white; the three weights add up to 1.
double Luminance(uint32_t r, uint32_t g, uint32_t b)
{
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0;
}

// The disabled look of one colour: grey by luminance, or a blend from dark to light.
uint32_t DisabledColour(uint32_t r, uint32_t g, uint32_t b, COLORREF light, COLORREF dark,
                        bool blend)
{
    const double lum = Luminance(r, g, b);
    if (!blend) {
        // The square root lifts the middle tones while black and white stay put: luminance 0.25
        // gives 127 rather than 63. The alpha part of the result is 0, and the callers put the
        // pixel's own alpha back.
        const auto value = static_cast<uint32_t>(255.0 * std::sqrt(lum));
        return MakePixel(0, value, value, value);
    }
    auto mix = [lum](int d, int l) {
        // Luminance 0 gives the dark colour and 1 the light one; with dark 0, light 200 and
        // luminance 0.25 the channel is 50.
        return static_cast<uint32_t>(d * (1.0 - lum) + l * lum);
    };
    return MakePixel(0, mix(GetRValue(dark), GetRValue(light)),
                     mix(GetGValue(dark), GetGValue(light)),
                     mix(GetBValue(dark), GetBValue(light)));
}

}  // namespace

CUTKImageManagerIcon::CUTKImageManagerIcon(UINT id, int width, int height,
                                           CUTKImageManagerIconSet* iconSet)
    : m_nID(id), m_nWidth(width), m_nHeight(height), m_pIconSet(iconSet)
{
    // Without an icon set the images get a null manager, and MakeVariant then goes through a
    // detached copy.
    CUTKImageManager* manager = iconSet != nullptr ? iconSet->GetImageManager() : nullptr;
    for (IconImageHandle* image :
         {&m_imageNormal, &m_imageFaded, &m_imageShadow, &m_imageHot, &m_imageChecked,
          &m_imagePressed, &m_imageDisabled, &m_imageDisabledAuto}) {
        image->SetManager(manager);
    }
}

// An icon of this kind keeps no pictures of its own: DrawImage sees m_pImageList and draws from
// the list, using the id to find the entry.
CUTKImageManagerIcon::CUTKImageManagerIcon(UINT id, int width, int height,
                                           CUTKImageManagerImageList* imageList)
    : m_nID(id), m_nWidth(width), m_nHeight(height), m_pImageList(imageList)
{
}

CUTKImageManagerIcon::~CUTKImageManagerIcon()
{
    Clear();
}

// Measures the normal image itself, not the stored m_nWidth and m_nHeight.
CSize CUTKImageManagerIcon::GetExtent() const
{
    return m_imageNormal.GetExtent();
}

BOOL CUTKImageManagerIcon::IsAlpha() const
{
    return m_imageNormal.IsAlpha();
}

// The getters fall back in a chain: checked and pressed go to hot, and hot goes to normal. They
// return references to the members, so a later Clear or setter changes what the caller holds.
IconImageHandle& CUTKImageManagerIcon::GetHotIcon()
{
    return m_imageHot.IsEmpty() ? m_imageNormal : m_imageHot;
}

IconImageHandle& CUTKImageManagerIcon::GetCheckedIcon()
{
    return m_imageChecked.IsEmpty() ? GetHotIcon() : m_imageChecked;
}

IconImageHandle& CUTKImageManagerIcon::GetPressedIcon()
{
    return m_imagePressed.IsEmpty() ? GetHotIcon() : m_imagePressed;
}

// Only looks; unlike GetDisabledIcon it never builds the image.
BOOL CUTKImageManagerIcon::HasDisabledIcon() const
{
    return !m_imageDisabled.IsEmpty() || !m_imageDisabledAuto.IsEmpty() ? TRUE : FALSE;
}

// A disabled image that was set explicitly wins over the generated one. With create FALSE, or when
// generating fails, the returned handle may be empty.
IconImageHandle& CUTKImageManagerIcon::GetDisabledIcon(BOOL create)
{
    if (!m_imageDisabled.IsEmpty()) {
        return m_imageDisabled;
    }
    if (m_imageDisabledAuto.IsEmpty() && create) {
        CreateDisabledIcon(kUnset, kUnset);
    }
    return m_imageDisabledAuto;
}

IconImageHandle& CUTKImageManagerIcon::GetFadedIcon()
{
    if (m_imageFaded.IsEmpty()) {
        CreateFadedIcon();
    }
    // If no faded image could be made, the normal one stands in. GetShadowIcon has no such
    // fallback and may return an empty handle.
    return m_imageFaded.IsEmpty() ? m_imageNormal : m_imageFaded;
}

IconImageHandle& CUTKImageManagerIcon::GetShadowIcon()
{
    if (m_imageShadow.IsEmpty()) {
        CreateShadowIcon();
    }
    return m_imageShadow;
}

// Uses the state numbers of the image manager; an unknown state gives the normal image. Only state
// 1 may generate an image on the way.
IconImageHandle& CUTKImageManagerIcon::GetIconForState(int state)
{
    switch (state) {
    case 1:
        return GetDisabledIcon(TRUE);
    case 2:
        return GetHotIcon();
    case 3:
        return GetCheckedIcon();
    case 4:
        return GetPressedIcon();
    default:
        return m_imageNormal;
    }
}

// Drops just the generated images, which their getters build again on demand; images that were set
// explicitly stay.
void CUTKImageManagerIcon::Refresh()
{
    m_imageFaded.Clear();
    m_imageShadow.Clear();
    m_imageDisabledAuto.Clear();
}

void CUTKImageManagerIcon::Clear()
{
    for (IconImageHandle* image :
         {&m_imageNormal, &m_imageFaded, &m_imageShadow, &m_imageHot, &m_imageChecked,
          &m_imagePressed, &m_imageDisabled, &m_imageDisabledAuto}) {
        image->Clear();
    }
}

// Clears every state image too, so the normal image has to be set first and the others after it.
// The argument must not be one of this icon's own handles, as those are emptied before the copy.
void CUTKImageManagerIcon::SetNormalIcon(const IconImageHandle& image)
{
    Clear();
    m_imageNormal.CopyHandle(image);
    NormalChanged();
}

// Called after each change of the normal image, so that the stored size, which DrawSize uses for
// missing measures, follows it.
void CUTKImageManagerIcon::NormalChanged()
{
    const CSize size = m_imageNormal.GetExtent();
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    if (m_pIconSet != nullptr) {
        m_pIconSet->RefreshAll();
    }
}

// The shadow is made from the hot image, so the generated images are dropped before a new one is
// set.
void CUTKImageManagerIcon::SetHotIcon(const IconImageHandle& image)
{
    Refresh();
    m_imageHot.CopyHandle(image);
}

void CUTKImageManagerIcon::SetCheckedIcon(const IconImageHandle& image)
{
    Refresh();
    m_imageChecked.CopyHandle(image);
}

void CUTKImageManagerIcon::SetPressedIcon(const IconImageHandle& image)
{
    Refresh();
    m_imagePressed.CopyHandle(image);
}

void CUTKImageManagerIcon::SetDisabledIcon(const IconImageHandle& image)
{
    Refresh();
    m_imageDisabled.CopyHandle(image);
}

// Does the same as the setters but takes the handle over instead of copying it. State 0 again
// clears all the other images.
void CUTKImageManagerIcon::TakeImage(int state, IconImageHandle& image)
{
    if (state == 0) {
        Clear();
        m_imageNormal.TakeHandle(image);
        NormalChanged();
        return;
    }
    Refresh();
    switch (state) {
    case 1:
        m_imageDisabled.TakeHandle(image);
        break;
    case 2:
        m_imageHot.TakeHandle(image);
        break;
    case 3:
        m_imageChecked.TakeHandle(image);
        break;
    // State 4, and also any value not listed above, so the caller has to rule out unknown states.
    default:
        m_imagePressed.TakeHandle(image);
        break;
    }
}

void CUTKImageManagerIcon::CreateFadedIcon()
{
    if (!m_imageFaded.IsEmpty()) {
        return;
    }
    HDC screen = ::GetDC(nullptr);
    // At 8 bits per pixel or fewer, lighten stays empty and a classic icon is kept unchanged;
    // alpha images are faded all the same.
    const bool palette = ::GetDeviceCaps(screen, BITSPIXEL) <= 8;
    ::ReleaseDC(nullptr, screen);
    std::function<uint32_t(uint32_t)> lighten;
    if (!palette) {
        lighten = [](uint32_t p) {
            // Moves each channel 30 percent towards white: 100 becomes 146.
            auto light = [](uint32_t c) { return static_cast<uint32_t>(0.3 * 255 + 0.7 * c); };
            return MakePixel(Channel(p, 24), light(Channel(p, 16)), light(Channel(p, 8)),
                             light(Channel(p, 0)));
        };
    }
    MakeVariant(m_imageFaded, m_imageNormal, lighten, [](uint32_t p) {
        const uint32_t a = Channel(p, 24);
        if (a == 0) {
            return p;
        }
        // In premultiplied form white equals the alpha, so the fade moves towards a and not 255:
        // at alpha 128, a channel of 64 becomes 83, still within the alpha.
        auto fade = [a](uint32_t c) { return static_cast<uint32_t>(0.3 * a + 0.7 * c); };
        return MakePixel(a, fade(Channel(p, 16)), fade(Channel(p, 8)), fade(Channel(p, 0)));
    });
}

void CUTKImageManagerIcon::CreateShadowIcon()
{
    // The shadow has one flat colour, three quarters of the colour manager's entry 31; only the
    // shape comes from the picture. A channel of 200 there becomes 150.
    const COLORREF base = GetColorManager()->GetColor(31);
    const auto r = static_cast<uint32_t>(GetRValue(base) * 0.75);
    const auto g = static_cast<uint32_t>(GetGValue(base) * 0.75);
    const auto b = static_cast<uint32_t>(GetBValue(base) * 0.75);
    MakeVariant(
        m_imageShadow, GetHotIcon(),
        [r, g, b](uint32_t p) { return MakePixel(Channel(p, 24), r, g, b); },
        [r, g, b](uint32_t p) {
            const uint32_t a = Channel(p, 24);
            // Multiplied by alpha to stay premultiplied: at alpha 128 a channel of 150 is stored
            // as 75.
            return MakePixel(a, a * r / 255, a * g / 255, a * b / 255);
        });
}

void CUTKImageManagerIcon::CreateDisabledIcon(COLORREF light, COLORREF dark)
{
    // An existing image is kept even if other colours are passed; Refresh has to drop it first.
    if (!m_imageDisabledAuto.IsEmpty()) {
        return;
    }
    // Both colours are needed for the blend; with either one unset the result is grey.
    const bool blend = light != kUnset && dark != kUnset;
    MakeVariant(
        m_imageDisabledAuto, m_imageNormal,
        [light, dark, blend](uint32_t p) {
            const uint32_t made = DisabledColour(Channel(p, 16), Channel(p, 8), Channel(p, 0),
                                                 light, dark, blend);
            return (p & 0xFF000000u) | made;
        },
        [light, dark, blend](uint32_t p) {
            const uint32_t a = Channel(p, 24);
            // Returned early, because the next step divides by the alpha.
            if (a == 0) {
                return p;
            }
            // Undoes the premultiplication so that luminance is measured on the true colour: 64 at
            // alpha 128 gives 127. The limit of 255 holds channels that exceed their alpha. The
            // result is multiplied by alpha again below.
            auto plain = [a](uint32_t c) { return std::min<uint32_t>(c * 255 / a, 255); };
            const uint32_t made = DisabledColour(plain(Channel(p, 16)), plain(Channel(p, 8)),
                                                 plain(Channel(p, 0)), light, dark, blend);
            return MakePixel(a, Channel(made, 16) * a / 255, Channel(made, 8) * a / 255,
                             Channel(made, 0) * a / 255);
        });
}

// A zero measure means "not given". The width is settled first, because a missing height follows
// from it: a 32 by 16 icon asked for at 16 by 0 is drawn at 16 by 8.
CSize CUTKImageManagerIcon::DrawSize(CSize size) const
{
    if (size.cx == 0) {
        size.cx = m_nWidth;
    }
    if (size.cy == 0) {
        // Guarded: an icon of no width keeps no proportions.
        size.cy = m_nWidth != 0 ? ::MulDiv(size.cx, m_nHeight, m_nWidth) : 0;
    }
    return size;
}

// Null for an icon that draws from an image list, since it has no icon set.
CUTKImageManager* CUTKImageManagerIcon::GetImageManager() const
{
    return m_pIconSet != nullptr ? m_pIconSet->GetImageManager() : nullptr;
}

void CUTKImageManagerIcon::Draw(CDC* dc, CPoint point)
{
    DrawImage(dc, point, m_imageNormal, CSize(m_nWidth, m_nHeight));
}

void CUTKImageManagerIcon::DrawScaled(CDC* dc, CPoint point, CSize size)
{
    DrawImage(dc, point, m_imageNormal, size);
}

// The two colours and the style matter only for image-list icons; those in turn ignore the image
// argument, so every state looks the same.
void CUTKImageManagerIcon::DrawImage(CDC* dc, CPoint point, IconImageHandle& image, CSize size,
                                     COLORREF background, COLORREF foreground, UINT style)
{
    if (dc == nullptr) {
        return;
    }
    size = DrawSize(size);
    if (size.cx == 0 || size.cy == 0) {
        return;
    }
    // The entry is the distance of the id from the list's base: base 100 and id 103 draw entry 3.
    if (m_pImageList != nullptr) {
        ::ImageList_DrawEx(m_pImageList->GetImageList(),
                           static_cast<int>(m_nID - m_pImageList->GetBaseId()), dc->m_hDC,
                           point.x, point.y, size.cx, size.cy, background, foreground,
                           style | ILD_TRANSPARENT);
        return;
    }
    image.Draw(dc, point, size, m_bDrawComposited);
}

// Paints the image's shape in one colour. Alpha images are not drawn at all, and unlike DrawImage
// it also refuses negative sizes.
void CUTKImageManagerIcon::DrawMono(CDC* dc, CPoint point, IconImageHandle& image, CSize size,
                                    COLORREF colour)
{
    if (dc == nullptr || image.IsAlpha()) {
        return;
    }
    size = DrawSize(size);
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    // A cell of a shared resource keeps its silhouette: no bitmaps made per drawing.
    if (UTK_IMAGERESOURCE_INFO* slot = image.GetSlot();
        slot != nullptr && m_pImageList == nullptr && !m_bDrawComposited &&
        size == slot->pResource->GetExtent() &&
        slot->pResource->DrawSilhouette(dc, slot, point, colour)) {
        return;
    }
    // The general way, used when no shared cell could draw its silhouette: the image is drawn into
    // a temporary bitmap that DrawStateW then turns into one colour.
    HBITMAP silhouette = ::CreateCompatibleBitmap(dc->m_hDC, size.cx, size.cy);
    if (silhouette == nullptr) {
        return;
    }
    {
        // The inner block ends the selection before DrawStateW gets the bitmap, because a bitmap
        // can be selected into only one DC at a time.
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CSelectGuard select(memory.m_hDC, silhouette);
        // A new bitmap has no defined contents, so it is filled with white first for the shape to
        // stand out from.
        memory.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
        DrawImage(&memory, CPoint(0, 0), image, size);
    }
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::DrawStateW(dc->m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(silhouette), 0, point.x,
                 point.y, size.cx, size.cy, DST_BITMAP | DSS_MONO);
    ::DeleteObject(brush);
    ::DeleteObject(silhouette);
}
