// The GDI+ device's memory bitmap: a top-down DIB section selected into a memory DC (the source
// of the blend), the same pixels as a GDI+ bitmap, and one graphics object over them.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using Loader = CUTKMarkupGdiPlusLoader;

// The bitmap kept between renders (markup draws on the user-interface thread only). A plain
// pointer, never destroyed with the statics: a markup context released by another static's
// destructor at exit still frees it through the loader.
CUTKMarkupGdiPlusScratch*& Kept()
{
    static CUTKMarkupGdiPlusScratch* kept = nullptr;
    return kept;
}

}  // namespace

CUTKMarkupGdiPlusScratch::~CUTKMarkupGdiPlusScratch()
{
    Free();
}

bool CUTKMarkupGdiPlusScratch::Bind()
{
    return Loader::Bind({Loader::entryCreateBitmapFromScan0, Loader::entryGetImageGraphicsContext,
                         Loader::entryDisposeImage, Loader::entryDeleteGraphics,
                         Loader::entrySetPageUnit});
}

std::unique_ptr<CUTKMarkupGdiPlusScratch> CUTKMarkupGdiPlusScratch::Take()
{
    std::unique_ptr<CUTKMarkupGdiPlusScratch> scratch(std::exchange(Kept(), nullptr));
    if (scratch == nullptr) {
        scratch = std::make_unique<CUTKMarkupGdiPlusScratch>();
    }
    return scratch;
}

void CUTKMarkupGdiPlusScratch::Keep(std::unique_ptr<CUTKMarkupGdiPlusScratch> scratch)
{
    if (scratch == nullptr || !scratch->IsCurrent() ||
        static_cast<long long>(scratch->m_width) * scratch->m_height > kKeptPixels) {
        return;
    }
    // Of two renders that ended, the later one's bitmap stays.
    delete std::exchange(Kept(), scratch.release());
}

void CUTKMarkupGdiPlusScratch::FreeKept()
{
    delete std::exchange(Kept(), nullptr);
}

bool CUTKMarkupGdiPlusScratch::IsCurrent() const noexcept
{
    return Loader::IsStarted() && m_startCount == Loader::GetStartCount();
}

void CUTKMarkupGdiPlusScratch::Free()
{
    // A device kept past the last markup context finds GDI+ shut down, and its objects with it
    // (also when GDI+ has been started again since).
    if (IsCurrent()) {
        auto deleteGraphics = Loader::Get<gdip::DeleteGraphicsFn>(Loader::entryDeleteGraphics);
        auto disposeImage = Loader::Get<gdip::DisposeImageFn>(Loader::entryDisposeImage);
        if (m_pGraphics != nullptr && deleteGraphics != nullptr) {
            deleteGraphics(m_pGraphics);
        }
        if (m_pImage != nullptr && disposeImage != nullptr) {
            disposeImage(m_pImage);
        }
    }
    m_pGraphics = nullptr;
    m_pImage = nullptr;
    if (m_hDC != nullptr) {
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
        m_hDC = nullptr;
    }
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
    m_pBits = nullptr;
    m_width = 0;
    m_height = 0;
}

bool CUTKMarkupGdiPlusScratch::Prepare(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (width > m_width || height > m_height) {
        // Grown by half again, so that a render's first shapes do not make it anew each time.
        const int newWidth = std::max(width, m_width + m_width / 2);
        const int newHeight = std::max(height, m_height + m_height / 2);
        Free();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = newWidth;
        info.bmiHeader.biHeight = -newHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_hDC = m_hBitmap != nullptr ? ::CreateCompatibleDC(nullptr) : nullptr;
        if (m_hDC == nullptr) {
            Free();
            return false;
        }
        m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
        m_pBits = static_cast<std::uint32_t*>(bits);
        m_width = newWidth;
        m_height = newHeight;
        m_startCount = Loader::GetStartCount();
        if (Loader::Get<gdip::CreateBitmapFromScan0Fn>(Loader::entryCreateBitmapFromScan0)(
                newWidth, newHeight, newWidth * 4, gdip::kPixelFormat32bppPARGB,
                static_cast<BYTE*>(bits), &m_pImage) != gdip::kOk ||
            m_pImage == nullptr ||
            Loader::Get<gdip::GetImageGraphicsContextFn>(Loader::entryGetImageGraphicsContext)(
                m_pImage, &m_pGraphics) != gdip::kOk ||
            m_pGraphics == nullptr) {
            Free();
            return false;
        }
        Loader::Get<gdip::SetPageUnitFn>(Loader::entrySetPageUnit)(m_pGraphics, gdip::kUnitPixel);
    }
    // GDI may still hold drawing for the bitmap's DC; GDI+ writes the memory itself.
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        std::memset(m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_width), 0,
                    static_cast<size_t>(width) * sizeof(std::uint32_t));
    }
    return true;
}

MarkupRect CUTKMarkupGdiPlusScratch::FindDrawn(int width, int height) const
{
    MarkupRect drawn{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_width);
        int left = 0;
        while (left < width && row[left] == 0) {
            ++left;
        }
        if (left == width) {
            continue;
        }
        int right = width;
        while (row[right - 1] == 0) {
            --right;
        }
        drawn.left = std::min(drawn.left, left);
        drawn.right = std::max(drawn.right, right);
        drawn.top = std::min(drawn.top, y);
        drawn.bottom = y + 1;
    }
    return drawn.left < drawn.right ? drawn : MarkupRect{};
}

std::vector<std::uint32_t> CUTKMarkupGdiPlusScratch::Copy(const MarkupRect& part) const
{
    const size_t width = static_cast<size_t>(part.right - part.left);
    std::vector<std::uint32_t> pixels(width * static_cast<size_t>(part.bottom - part.top));
    for (int y = part.top; y < part.bottom; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y - part.top) * width,
                    m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_width) + part.left,
                    width * sizeof(std::uint32_t));
    }
    return pixels;
}

void CUTKMarkupGdiPlusScratch::Put(const MarkupRect& part, const std::uint32_t* pixels)
{
    if (part.right > m_width || part.bottom > m_height) {
        return;
    }
    // GDI may still be reading the bitmap for the last blend.
    ::GdiFlush();
    const size_t width = static_cast<size_t>(part.right - part.left);
    for (int y = part.top; y < part.bottom; ++y) {
        std::memcpy(m_pBits + static_cast<size_t>(y) * static_cast<size_t>(m_width) + part.left,
                    pixels + static_cast<size_t>(y - part.top) * width,
                    width * sizeof(std::uint32_t));
    }
}

void CUTKMarkupGdiPlusScratch::BlendOnto(HDC target, int x, int y, const MarkupRect& part) const
{
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(target, x + part.left, y + part.top, width, height, m_hDC, part.left,
                    part.top, width, height, blend);
}
