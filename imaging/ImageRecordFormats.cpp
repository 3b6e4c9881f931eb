// Readers of the stored image layouts: every field is read through bounds-checked helpers.
#include "imaging/ImageRecordFormats.h"

#include <cstring>

namespace orvane {

namespace {

constexpr uint32_t kPlainPixels = 0;      // BI_RGB
constexpr uint32_t kBitFieldPixels = 3;   // BI_BITFIELDS
constexpr size_t kInfoHeaderSize = 40;

// Joins the bytes in little-endian order, whatever the host's order or the pointer's alignment:
// 0x34, 0x12 gives 0x1234. Neither helper knows the block's size, so callers check the range
// first.
uint16_t Word(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Dword(const uint8_t* p)
{
    // The casts come before the shifts so that a top byte of 0x80 or more does not reach the sign
    // bit of an int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool ParseToolBarResource(const uint8_t* data, size_t size, ToolBarResource& out)
{
    out = ToolBarResource{};
    if (data == nullptr || size < 8) {
        return false;
    }
    const int count = Word(data + 6);
    // The size is known to be at least 8, so the subtraction cannot wrap. Three items need 8 + 6 =
    // 14 bytes.
    if (size - 8 < static_cast<size_t>(count) * 2) {
        return false;
    }
    out.buttonWidth = Word(data + 2);
    out.buttonHeight = Word(data + 4);
    out.itemCount = count;
    out.ids.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const uint16_t id = Word(data + 8 + 2 * static_cast<size_t>(i));
        // Zero marks a separator. It is left out of ids but still counted in itemCount, so the two
        // can differ and ids cannot be indexed by toolbar position.
        if (id != 0) {
            out.ids.push_back(id);
        }
    }
    return true;
}

bool ParseIconDirectory(const uint8_t* data, size_t size, std::vector<IconDirectoryEntry>& entries)
{
    entries.clear();
    // The directory starts with a reserved zero and a type, where 1 means icons. Cursor
    // directories, type 2, are refused.
    if (data == nullptr || size < 6 || Word(data) != 0 || Word(data + 2) != 1) {
        return false;
    }
    const size_t count = Word(data + 4);
    // Counts how many whole 14-byte entries fit after the 6-byte head: 34 bytes hold (34 - 6) / 14
    // = 2.
    if ((size - 6) / 14 < count) {
        return false;
    }
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + 14 * i;
        IconDirectoryEntry entry;
        // A size of 256 does not fit in a byte and is stored as 0.
        entry.width = e[0] == 0 ? 256 : e[0];
        entry.height = e[1] == 0 ? 256 : e[1];
        entry.colourCount = e[2];
        entry.planes = Word(e + 4);
        entry.bitCount = Word(e + 6);
        entry.bytesInResource = Dword(e + 8);
        entry.id = Word(e + 12);
        entries.push_back(entry);
    }
    return true;
}

// Checks a DIB header with its masks and colour table and works out the layout; whether the pixels
// themselves are there is left to the callers. The layout may be filled even when the final size
// limit fails, so it counts only after true.
bool ValidateDibHeader(const uint8_t* block, size_t blockSize, DibLayout& layout)
{
    layout = DibLayout{};
    if (block == nullptr || blockSize < kInfoHeaderSize) {
        return false;
    }
    const uint32_t headerSize = Dword(block);
    const auto width = static_cast<int32_t>(Dword(block + 4));
    const auto height = static_cast<int32_t>(Dword(block + 8));
    const uint16_t planes = Word(block + 12);
    const uint16_t bitCount = Word(block + 14);
    const uint32_t compression = Dword(block + 16);
    const uint32_t coloursUsed = Dword(block + 32);
    // This rules out the older, shorter core header. The upper bound also keeps blockSize -
    // headerSize below from wrapping.
    if (headerSize < kInfoHeaderSize || headerSize > blockSize || planes != 1) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return false;
    }
    // Bit masks are accepted only for 16 and 32 bits, and run-length compression is refused.
    if (compression != kPlainPixels &&
        !(compression == kBitFieldPixels && (bitCount == 16 || bitCount == 32))) {
        return false;
    }
    // A negative height means top-down rows. The lower bound also makes the later negation of
    // height fit in its type.
    if (width < 1 || width > kImageMaxDimension || height == 0 || height < -kImageMaxDimension ||
        height > kImageMaxDimension) {
        return false;
    }
    size_t tableBytes = 0;
    // Longer headers contain the masks themselves, so nothing is added for them.
    if (compression == kBitFieldPixels && headerSize == kInfoHeaderSize) {
        tableBytes += 12;  // the three masks follow a plain info header
    }
    if (bitCount <= 8) {
        const uint32_t most = 1u << bitCount;
        if (coloursUsed > most) {
            return false;
        }
        // A count of 0 stands for the full table: 8 bits gives 256 entries of 4 bytes, 1024 in
        // all.
        tableBytes += 4 * static_cast<size_t>(coloursUsed != 0 ? coloursUsed : most);
    } else if (coloursUsed > 256) {
        return false;
    } else {
        // Deeper images need no table but may carry an optional one, which has to be skipped to
        // reach the pixels.
        tableBytes += 4 * static_cast<size_t>(coloursUsed);
    }
    if (blockSize - headerSize < tableBytes) {
        return false;
    }
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.compression = compression;
    layout.headerSize = headerSize;
    layout.colourTableBytes = tableBytes;
    // Rows are rounded up to 32-bit units: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16
    // bytes.
    layout.stride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    layout.imageBytes = layout.stride * static_cast<size_t>(height < 0 ? -height : height);
    return layout.imageBytes <= kImageMaxPixelBytes;
}

bool Check32BitBitmapResource(const uint8_t* data, size_t size, DibLayout& layout,
                              size_t& pixelOffset)
{
    pixelOffset = 0;
    if (!ValidateDibHeader(data, size, layout) || layout.bitCount != 32) {
        return false;
    }
    // The pixels follow the header and its tables directly: at 40 for a plain header, at 52 when
    // three masks follow it. Validation has shown that this offset lies within size, so the
    // subtraction below cannot wrap.
    pixelOffset = layout.headerSize + layout.colourTableBytes;
    return size - pixelOffset >= layout.imageBytes;
}

bool Check32BitIconResource(const uint8_t* data, size_t size, DibLayout& layout,
                            size_t& pixelOffset)
{
    pixelOffset = 0;
    // Requiring a height of at least 2 leaves a row after halving and also refuses top-down icons.
    if (!ValidateDibHeader(data, size, layout) || layout.bitCount != 32 || layout.height < 2) {
        return false;
    }
    // The stored height counts the colour rows and the mask rows.
    layout.height /= 2;
    // Computed again from the halved height: a stored height of 64 means 32 colour rows, and the
    // size test covers just those.
    layout.imageBytes = layout.stride * static_cast<size_t>(layout.height);
    pixelOffset = layout.headerSize + layout.colourTableBytes;
    return size - pixelOffset >= layout.imageBytes;
}

bool HasPngSignature(const uint8_t* data, size_t size)
{
    // Compares only the first four signature bytes, 89 50 4E 47, read as a little-endian number.
    // It tells formats apart and does not show that the rest is a valid PNG.
    return data != nullptr && size >= 4 && Dword(data) == 0x474E5089u;
}

bool IsBmpFile32(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 14 + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    // The DIB header starts after the 14-byte file header, with its bit count another 14 bytes in.
    // This is a quick test of the depth, while CheckBmpFile checks the whole layout.
    return Dword(data + 14) >= kInfoHeaderSize && Word(data + 14 + 14) == 32;
}

// Needs only the start of the file, as long as it holds the headers and colour table. The pixels
// are checked by arithmetic against fileSize.
bool CheckBmpFile(const uint8_t* head, size_t headSize, uint64_t fileSize)
{
    DibLayout layout;
    if (head == nullptr || headSize < 14 + kInfoHeaderSize || headSize > fileSize ||
        head[0] != 'B' || head[1] != 'M' ||
        !ValidateDibHeader(head + 14, headSize - 14, layout)) {
        return false;
    }
    const uint64_t pixels = Dword(head + 10);
    // Space between the tables and the pixels is allowed, overlap is not: a plain 24-bit file
    // without a table must start its pixels at 54 or later. Testing pixels against fileSize first
    // keeps the subtraction from wrapping.
    return pixels >= 14 + layout.headerSize + layout.colourTableBytes && pixels <= fileSize &&
           fileSize - pixels >= layout.imageBytes;
}

bool IsDibResource32(const uint8_t* data, size_t size)
{
    return data != nullptr && size >= kInfoHeaderSize && Dword(data) >= kInfoHeaderSize &&
           Word(data + 14) == 32;
}

int StoredImageCount(int32_t schema)
{
    // Schema 7 gives 3 images, 8 gives 4 and 17 gives 5.
    return 3 + (schema > 7 ? 1 : 0) + (schema > 16 ? 1 : 0);
}

bool MemoryRecordSource::Read(void* buffer, size_t size)
{
    // m_pos stays at or below m_size, so this subtraction cannot wrap, whereas m_pos + size could
    // overflow.
    if (m_size - m_pos < size) {
        // Moving to the end makes later non-empty reads fail too, so parsing cannot resume in the
        // middle of a record.
        m_pos = m_size;
        return false;
    }
    if (size != 0) {
        std::memcpy(buffer, m_data + m_pos, size);
    }
    m_pos += size;
    return true;
}

bool ReadStoredCount(RecordSource& source, uint32_t& count)
{
    uint8_t word[2];
    if (!source.Read(word, 2)) {
        return false;
    }
    count = Word(word);
    // 0xFFFF is an escape for a 32-bit count that follows. The bytes 05 00 mean 5, and FF FF 00 00
    // 01 00 mean 65536.
    if (count != 0xFFFF) {
        return true;
    }
    uint8_t dword[4];
    if (!source.Read(dword, 4)) {
        return false;
    }
    count = Dword(dword);
    return true;
}

bool ReadStoredBitmap(RecordSource& source, StoredBitmap& bitmap)
{
    bitmap = StoredBitmap{};
    uint32_t headerCount = 0;
    if (!ReadStoredCount(source, headerCount)) {
        return false;
    }
    // A header count of 0 is a valid absent bitmap: the result is true with present false, and no
    // pixel count follows in the stream.
    if (headerCount == 0) {
        return true;
    }
    // Both limits are tested before the resize, so a damaged count cannot cause a huge allocation.
    if (headerCount > kImageMaxHeaderBlock || headerCount > source.Left()) {
        return false;
    }
    bitmap.header.resize(headerCount);
    if (!source.Read(bitmap.header.data(), headerCount) ||
        !ValidateDibHeader(bitmap.header.data(), headerCount, bitmap.layout)) {
        // Clearing the result on failure keeps callers from seeing a header without its pixels.
        bitmap = StoredBitmap{};
        return false;
    }
    uint32_t pixelCount = 0;
    if (!ReadStoredCount(source, pixelCount) || pixelCount > kImageMaxPixelBytes ||
        pixelCount > source.Left()) {
        bitmap = StoredBitmap{};
        return false;
    }
    // A header with no pixels also counts as absent, and its header is dropped.
    if (pixelCount == 0) {
        bitmap = StoredBitmap{};
        return true;
    }
    bitmap.pixels.resize(pixelCount);
    if (!source.Read(bitmap.pixels.data(), pixelCount)) {
        bitmap = StoredBitmap{};
        return false;
    }
    bitmap.present = true;
    return true;
}

bool ReadStoredIcon(RecordSource& source, StoredIcon& icon)
{
    icon = StoredIcon{};
    uint8_t head[8];
    if (!source.Read(head, sizeof(head))) {
        return false;
    }
    icon.height = static_cast<int32_t>(Dword(head));
    icon.schema = static_cast<int32_t>(Dword(head + 4));
    // The schema decides how many image pairs follow, so it must be read first. The result is at
    // most 5 for any stored value.
    const int count = StoredImageCount(icon.schema);
    icon.images.resize(static_cast<size_t>(count));
    for (StoredImage& image : icon.images) {
        // The calls follow the stream's order, first before second. An absent bitmap does not stop
        // the loop, but a failed read discards the whole icon, including images already read.
        if (!ReadStoredBitmap(source, image.first) || !ReadStoredBitmap(source, image.second)) {
            icon = StoredIcon{};
            return false;
        }
    }
    return true;
}

}  // namespace orvane
