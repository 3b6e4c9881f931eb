// The saved form of an icon: its height, the schema, then two bitmap records per state image.
// Loading reads and checks the whole record before any bitmap is made.
#include "toolkit/common/CUTKImageManagerIcon.h"

#include "toolkit/common/CUTKImageManager.h"
#include "imaging/ImageRecordFormats.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

// Moves an icon's height and state images between the members and an archive. Storing turns each
// image into one bitmap, a colour and mask pair, or nothing, but takes two record slots in every
// case, so a reader can step through them blindly. Loading wraps the archive as a record source,
// lets the parser fill a plain structure, checks its height and schema, and only then builds GDI
// objects and copies them into the members. Both directions walk the same array of members, so its
// order is part of the saved form.
constexpr int kCurrentSchema = 36;
// Stored alpha pixels are premultiplied from this schema on.
constexpr int kPremultipliedSchema = 25;

// The archive as a record source; bytes left are what is buffered plus what the file holds.
class ArchiveRecordSource : public orvane::RecordSource {
public:
    explicit ArchiveRecordSource(CArchive& ar) : m_ar(ar) {}
    bool Read(void* buffer, size_t size) override
    {
        // A zero size succeeds without touching the archive, and a short read counts as failure.
        return size == 0 || m_ar.Read(buffer, static_cast<UINT>(size)) == size;
    }
    uint64_t Left() const override
    {
        // The archive reads the file ahead, so the file position is already past bytes not yet
        // handed out. With a 10000-byte file, 4096 bytes buffered and 96 of them consumed, the
        // answer is 4000 + 5904 = 9904.
        const uint64_t buffered = static_cast<uint64_t>(m_ar.m_lpBufMax - m_ar.m_lpBufCur);
        CFile* file = m_ar.GetFile();
        if (file == nullptr) {
            return buffered;
        }
        const ULONGLONG length = file->GetLength();
        const ULONGLONG position = file->GetPosition();
        // The comparison keeps the unsigned difference from wrapping when the position is at or
        // past the end.
        return buffered + (length > position ? length - position : 0);
    }

private:
    CArchive& m_ar;
};

void WriteBitmapRecord(CArchive& ar, HBITMAP bitmap)
{
    BITMAP object = {};
    // An absent or unreadable bitmap is a single zero count, with no pixel count after it.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(object), &object) == 0 ||
        object.bmWidth <= 0 || object.bmHeight <= 0) {
        ar.WriteCount(0);
        return;
    }
    const int depth = object.bmBitsPixel * object.bmPlanes;
    // Rounds up to a depth a DIB can have, so 15 bits become 16.
    const int bitCount = depth <= 1 ? 1 : depth <= 4 ? 4 : depth <= 8 ? 8 : depth <= 16 ? 16
                                                          : depth <= 24 ? 24 : 32;
    // Below 4 bits and above 8, three entries are reserved: enough for the two colours of a 1-bit
    // image, and for the three channel masks GetDIBits may write at 16 or 32 bits. The header is
    // then 40 + 12 = 52 bytes, against 40 + 1024 = 1064 at 8 bits.
    const size_t entries = bitCount == 4 ? 16 : bitCount == 8 ? 256 : 3;
    std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = object.bmWidth;
    info->bmiHeader.biHeight = object.bmHeight;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info->bmiHeader.biCompression = BI_RGB;
    HDC dc = ::CreateCompatibleDC(nullptr);
    bool ok = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(object.bmHeight), nullptr, info,
                          DIB_RGB_COLORS) != 0;
    // The query may have set bit fields; the record keeps plain pixels.
    info->bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to four bytes: 17 pixels at 24 bits are 408 bits, (408 + 31) / 32 = 13
    // words, so 52 bytes.
    const size_t stride = (static_cast<size_t>(object.bmWidth) * bitCount + 31) / 32 * 4;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(stride * static_cast<size_t>(object.bmHeight));
    std::vector<BYTE> pixels(info->bmiHeader.biSizeImage);
    // This call returns the number of rows copied, so anything short of the full height is a
    // failure.
    ok = ok && ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(object.bmHeight), pixels.data(),
                           info, DIB_RGB_COLORS) == object.bmHeight;
    ::DeleteDC(dc);
    // Nothing has been written up to here, so a failure can still be stored as an absent bitmap.
    if (!ok) {
        ar.WriteCount(0);
        return;
    }
    ar.WriteCount(header.size());
    ar.Write(header.data(), static_cast<UINT>(header.size()));
    ar.WriteCount(pixels.size());
    ar.Write(pixels.data(), static_cast<UINT>(pixels.size()));
}

// A DIB section of a validated stored bitmap; null when it cannot be made.
HBITMAP MakeBitmap(const orvane::StoredBitmap& stored)
{
    if (!stored.present) {
        return nullptr;
    }
    // A copy, because the stored bitmap is const and the image size is overwritten with the one
    // computed for the layout.
    std::vector<BYTE> header = stored.header;
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    info->bmiHeader.biSizeImage = static_cast<DWORD>(stored.layout.imageBytes);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        return nullptr;
    }
    // The smaller size bounds the copy, so it neither reads past the stored pixels nor writes past
    // the computed image size.
    std::memcpy(bits, stored.pixels.data(),
                std::min(stored.pixels.size(), stored.layout.imageBytes));
    ::GdiFlush();
    return bitmap;
}

// A pair of bitmaps becomes a masked icon and a lone first bitmap is used only at 32 bits. In the
// lone case the bitmap is handed to the image and not deleted here; in the others both are
// deleted.
void MakeImage(IconImageHandle& image, const orvane::StoredImage& stored, int schema)
{
    image.Clear();
    HBITMAP first = MakeBitmap(stored.first);
    HBITMAP second = MakeBitmap(stored.second);
    if (first != nullptr && second != nullptr) {
        const orvane::DibLayout& layout = stored.first.layout;
        // A negative height marks rows stored top down; the image list needs the plain size, so
        // -32 gives 32.
        const int height = layout.height < 0 ? -layout.height : layout.height;
        HIMAGELIST list =
            ::ImageList_Create(layout.width, height, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (list != nullptr) {
            // The list was just made empty, so success returns index 0 and failure -1. The list
            // copies both bitmaps and the icon taken from it stands alone, which is why all three
            // can be destroyed afterwards.
            if (::ImageList_Add(list, first, second) == 0) {
                image = ::ImageList_GetIcon(list, 0, ILD_NORMAL);
            }
            ::ImageList_Destroy(list);
        }
        ::DeleteObject(first);
        ::DeleteObject(second);
    } else if (first != nullptr && stored.first.layout.bitCount == 32) {
        // Schema 24 takes the plain assignment, schema 25 and later the premultiplied one.
        if (schema >= kPremultipliedSchema) {
            image.SetPremultipliedBitmap(first);
        } else {
            image = first;
        }
    } else {
        // A colour bitmap that is no alpha bitmap, or a mask alone: no image.
        if (first != nullptr) {
            ::DeleteObject(first);
        }
        if (second != nullptr) {
            ::DeleteObject(second);
        }
    }
}

}  // namespace

void CUTKImageManagerIcon::SerializeImage(CArchive& ar, IconImageHandle& image, int)
{
    IconImageHandle copy;
    copy.CopyHandle(image);  // no manager: the image's own form, never a resource
    if (copy.GetBitmap() != nullptr && copy.GetBits() != nullptr) {
        WriteBitmapRecord(ar, copy.GetBitmap());
        // The empty second record is what sends the image to the lone-bitmap branch of MakeImage
        // on loading.
        ar.WriteCount(0);
        return;
    }
    ICONINFO info = {};
    if (copy.GetIcon() != nullptr && ::GetIconInfo(copy.GetIcon(), &info)) {
        // GetIconInfo creates both bitmaps for the caller, hence the deletes below. A monochrome
        // icon has no colour bitmap, which is stored as an empty record.
        WriteBitmapRecord(ar, info.hbmColor);
        WriteBitmapRecord(ar, info.hbmMask);
        if (info.hbmColor != nullptr) {
            ::DeleteObject(info.hbmColor);
        }
        if (info.hbmMask != nullptr) {
            ::DeleteObject(info.hbmMask);
        }
        return;
    }
    ar.WriteCount(0);
    ar.WriteCount(0);
}

void CUTKImageManagerIcon::Serialize(CArchive& ar)
{
    // Loading pairs stored image i with entry i, so reordering these would swap the states of
    // icons already saved. The generated images are not stored.
    IconImageHandle* order[] = {&m_imageNormal, &m_imageDisabled, &m_imageHot, &m_imageChecked,
                                &m_imagePressed};
    if (ar.IsStoring()) {
        // The width is not written here; the image manager stores it beside the icon as its key.
        ar << static_cast<LONG>(m_nHeight);
        ar << static_cast<LONG>(kCurrentSchema);
        for (IconImageHandle* image : order) {
            SerializeImage(ar, *image, kCurrentSchema);
        }
        return;
    }
    ArchiveRecordSource source(ar);
    orvane::StoredIcon stored;
    // Throwing here leaves every member as it was. Schemas 0 to 36 pass; a higher one is refused.
    if (!orvane::ReadStoredIcon(source, stored) || stored.height < 1 ||
        stored.height > orvane::kImageMaxDimension || stored.schema < 0 ||
        stored.schema > kCurrentSchema) {
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    }
    m_nHeight = stored.height;
    // This relies on the parser's image count not exceeding the five entries of order. MakeImage
    // reports no failure: an image that cannot be made leaves loaded empty and the loop goes on.
    for (size_t i = 0; i < stored.images.size(); ++i) {
        IconImageHandle loaded;
        MakeImage(loaded, stored.images[i], stored.schema);
        order[i]->CopyHandle(loaded);
    }
}
