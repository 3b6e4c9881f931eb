// Markup pictures read from files, the program's resources and the shared image manager.
#include "toolkit/markup/devices/CUTKMarkupImageLoader.h"

#include "imaging/UTKImageFunctions.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/markup/devices/CUTKMarkupIconPicture.h"
#include "toolkit/markup/devices/MarkupWideText.h"
#include "toolkit/markup/object/MarkupConverters.h"

namespace {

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

}  // namespace

std::unique_ptr<IUTKMarkupPicture> CUTKMarkupImageLoader::LoadPicture(const char16_t* text,
                                                                      int length, int width)
{
    CUTKRef<CUTKImageManager> manager;
    UINT command = 0;
    if (StartsWith(text, length, u"file://", 7)) {
        BOOL alpha = FALSE;
        HBITMAP bitmap = LoadBitmapFromFile(MarkupWide(text + 7), &alpha);
        manager = UTKAdoptRef(ManagerWithBitmap(bitmap, alpha));
    } else if (StartsWith(text, length, u"res://", 6)) {
        const char16_t* name = text + 6;
        LPCWSTR resource = MarkupWide(name);
        if (name[0] == u'#') {
            resource = MAKEINTRESOURCEW(static_cast<WORD>(MarkupReadInt(name + 1)));
        }
        BOOL alpha = FALSE;
        HBITMAP bitmap = LoadModuleResourceBitmap(AfxGetResourceHandle(), resource, &alpha);
        manager = UTKAdoptRef(ManagerWithBitmap(bitmap, alpha));
        if (bitmap == nullptr) {
            (void)manager->SetIconFromNameOrFile(resource, 0);
        }
    } else {
        const int number = MarkupReadInt(text);
        if (number <= 0) {
            return nullptr;
        }
        // Markup contexts keep no image manager of their own: command icons come from the
        // toolkit's shared one.
        manager = GetImageManager();
        if (!manager) {
            return nullptr;
        }
        command = static_cast<UINT>(number);
    }
    CUTKRef<CUTKImageManagerIcon> icon;
    icon = manager->GetImage(command, width);
    if (icon == nullptr) {
        return nullptr;
    }
    return std::make_unique<CUTKMarkupIconPicture>(std::move(manager), std::move(icon));
}
