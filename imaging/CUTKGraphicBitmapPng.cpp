/*
 * Turns PNG data into a 32-bit GDI bitmap owned by the object. The path and resource loaders wrap
 * their input as a framework file and pass it to LoadFromStream, where the decoding happens. There
 * an adapter feeds bytes to the decoder, the decoded pixels are copied into a new DIB section, and
 * the section is attached to the object. Each loader starts with Reset, so the object is free to
 * take the new handle, and the alpha flag is set only after the attach succeeds.
 */
#include "imaging/CUTKGraphicBitmapPng.h"

#include "imaging/PngDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads the stream through the framework file; its exceptions end the read (a short count
// makes libpng fail through its own error path).
class FileSource : public orvane::PngSource {
public:
    explicit FileSource(CFile* file) noexcept : m_file(file) {}
    size_t Read(void* buffer, size_t size) noexcept override
    {
        size_t done = 0;
        try {
            // A partial read is continued, and only a read of 0 bytes counts as the end. The limit
            // of 1 GiB per call keeps the size within UINT. After an exception, done still counts
            // the chunks completed before it.
            while (done < size) {
                const UINT chunk = static_cast<UINT>(std::min<size_t>(size - done, 1u << 30));
                const UINT got = m_file->Read(static_cast<BYTE*>(buffer) + done, chunk);
                if (got == 0) {
                    break;
                }
                done += got;
            }
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        return done;
    }

private:
    CFile* m_file;
};

}  // namespace

void CUTKGraphicBitmapPng::Reset() noexcept
{
    m_bAlpha = FALSE;
    DeleteObject();
}

BOOL CUTKGraphicBitmapPng::LoadFromFile(LPCWSTR path)
{
    Reset();
    CFile file;
    // Other programs may read the file during decoding but not write to it.
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite |
                                                CFile::typeBinary)) {
        return FALSE;
    }
    return LoadFromStream(&file);
}

BOOL CUTKGraphicBitmapPng::LoadFromResource(HMODULE module, HRSRC resource)
{
    Reset();
    if (resource == nullptr) {
        return FALSE;
    }
    const DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr || size <= 9) {
        return FALSE;
    }
    // The memory file only reads the resource's bytes.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(data)), size);
    return LoadFromStream(&file);
}

BOOL CUTKGraphicBitmapPng::LoadFromStream(CFile* file)
{
    Reset();
    if (file == nullptr) {
        return FALSE;
    }
    FileSource source(file);
    orvane::PngImage image;
    if (!orvane::DecodePngToBgra(source, image)) {
        return FALSE;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(image.width);
    // A negative height makes the DIB top-down, with the first row in memory at the top of the
    // picture.
    info.bmiHeader.biHeight = -static_cast<LONG>(image.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        return FALSE;
    }
    // One copy is enough because 32-bit rows need no padding: a width of 5 takes exactly 20 bytes
    // per row.
    std::memcpy(bits, image.bgra.data(), image.bgra.size());
    // Until Attach succeeds this function owns the handle and must delete it. Afterwards the
    // CBitmap base does.
    if (!Attach(bitmap)) {
        ::DeleteObject(bitmap);
        return FALSE;
    }
    m_bAlpha = image.hasAlpha ? TRUE : FALSE;
    return TRUE;
}
