// The GDI+ device's memory bitmap: a top-down DIB section selected into a memory DC (the source
// of the blend), the same pixels as a GDI+ bitmap, and one graphics object over them.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"

#include <algorithm>
#include <cstring>

namespace {

using Loader = CUTKMarkupGdiPlusLoader;

// The bitmap kept between renders (markup draws on the user-interface thread only).
std::unique_ptr<CUTKMarkupGdiPlusScratch>& Kept()
{
    static std::unique_ptr<CUTKMarkupGdiPlusScratch> kept;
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
    std::unique_ptr<CUTKMarkupGdiPlusScratch> scratch = std::move(Kept());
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
    Kept() = std::move(scratch);
}

void CUTKMarkupGdiPlusScratch::FreeKept()
{
    Kept().reset();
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

void CUTKMarkupGdiPlusScratch::BlendOnto(HDC target, int x, int y, int width, int height) const
{
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(target, x, y, width, height, m_hDC, 0, 0, width, height, blend);
}
