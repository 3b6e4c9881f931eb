/*
 * Runs the image readers over arbitrary bytes and checks their answers against the size of the
 * input and the limits of the image code. A refusal is a good answer, though some readers must
 * then also leave their output empty. An accepted input has its counts, offsets and layouts
 * recomputed here, with SoundLayout as the shared test of a bitmap layout.
 */
#include "tests/toolkit/common/fuzz/ImageFuzzEntries.h"

#include "imaging/ImageRecordFormats.h"

namespace orvane::fuzz {

namespace {

// A negative height marks rows stored top down, so its magnitude is tested. Rows are padded to 4
// bytes: 3 pixels of 24 bits take 9 bytes, so the stride must be at least 12.
bool SoundLayout(const DibLayout& layout)
{
    const int32_t height = layout.height < 0 ? -layout.height : layout.height;
    return layout.width >= 1 && layout.width <= kImageMaxDimension && height >= 1 &&
           height <= kImageMaxDimension && layout.headerSize >= 40 &&
           layout.stride >= static_cast<size_t>(layout.width) * layout.bitCount / 8 &&
           layout.stride % 4 == 0 && layout.imageBytes <= kImageMaxPixelBytes;
}

}  // namespace

bool ToolBarEntry(const uint8_t* data, size_t size)
{
    ToolBarResource toolBar;
    if (!ParseToolBarResource(data, size, toolBar)) {
        return toolBar.ids.empty() && toolBar.itemCount == 0;
    }
    // The 8 byte header is followed by 2 bytes an item, so 5 items need 18 bytes. There may be
    // fewer ids than items, because separators count as items but give no id.
    if (8 + 2 * static_cast<size_t>(toolBar.itemCount) > size ||
        toolBar.ids.size() > static_cast<size_t>(toolBar.itemCount)) {
        return false;
    }
    for (uint32_t id : toolBar.ids) {
        if (id == 0 || id > 0xFFFF) {
            return false;
        }
    }
    return true;
}

bool IconDirectoryEntry(const uint8_t* data, size_t size)
{
    std::vector<orvane::IconDirectoryEntry> entries;
    if (!ParseIconDirectory(data, size, entries)) {
        return entries.empty();
    }
    // The directory has a 6 byte header and 14 bytes an entry, so 2 entries need 34 bytes.
    if (6 + 14 * entries.size() > size) {
        return false;
    }
    for (const auto& entry : entries) {
        if (entry.width < 1 || entry.width > 256 || entry.height < 1 || entry.height > 256) {
            return false;
        }
    }
    return true;
}

bool DibHeaderEntry(const uint8_t* data, size_t size)
{
    DibLayout layout;
    if (ValidateDibHeader(data, size, layout)) {
        if (!SoundLayout(layout) || layout.headerSize + layout.colourTableBytes > size) {
            return false;
        }
    }
    size_t offset = 0;
    if (Check32BitBitmapResource(data, size, layout, offset)) {
        if (layout.bitCount != 32 || offset + layout.imageBytes > size) {
            return false;
        }
    }
    // An icon's pixel size must match exactly, with a positive height: 32 by 32 at 4 bytes a pixel
    // is 4096 bytes.
    if (Check32BitIconResource(data, size, layout, offset)) {
        if (layout.bitCount != 32 || offset + layout.imageBytes > size ||
            layout.imageBytes != static_cast<size_t>(layout.width) * 4 *
                                     static_cast<size_t>(layout.height)) {
            return false;
        }
    }
    if (CheckBmpFile(data, size, size)) {
        DibLayout file;
        // The bitmap header follows the 14 byte file header, whose bytes 10 to 13 give the offset
        // of the pixels, lowest byte first.
        if (!ValidateDibHeader(data + 14, size - 14, file) || !SoundLayout(file)) {
            return false;
        }
        const size_t pixels = static_cast<size_t>(data[10]) | (static_cast<size_t>(data[11]) << 8) |
                              (static_cast<size_t>(data[12]) << 16) |
                              (static_cast<size_t>(data[13]) << 24);
        // The offset is compared with the size first, so that the unsigned subtraction cannot
        // wrap.
        if (pixels > size || size - pixels < file.imageBytes) {
            return false;
        }
    }
    (void)HasPngSignature(data, size);
    (void)IsBmpFile32(data, size);
    (void)IsDibResource32(data, size);
    return true;
}

bool IconRecordEntry(const uint8_t* data, size_t size)
{
    MemoryRecordSource source(data, size);
    StoredIcon icon;
    if (!ReadStoredIcon(source, icon)) {
        return icon.images.empty();
    }
    // The reader may not have moved past the end, and the schema it read decides how many images
    // there must be.
    if (source.Position() > size ||
        icon.images.size() != static_cast<size_t>(StoredImageCount(icon.schema))) {
        return false;
    }
    for (const StoredImage& image : icon.images) {
        for (const StoredBitmap* bitmap : {&image.first, &image.second}) {
            if (!bitmap->present) {
                continue;
            }
            DibLayout again;
            // The kept header must pass validation a second time on its own; the layout tested for
            // soundness is the one stored with the record.
            if (bitmap->pixels.empty() || bitmap->pixels.size() > kImageMaxPixelBytes ||
                !ValidateDibHeader(bitmap->header.data(), bitmap->header.size(), again) ||
                !SoundLayout(bitmap->layout)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace orvane::fuzz
