// Drawing an image of the Office 2007 image set: the nine-grid core draw through the set's
// staging bitmap, the key-colour and alpha-key variants, one piece by blend or blit.
#include "toolkit/common/CUTKOffice2007Image.h"

#include "imaging/UTKImageFunctions.h"
#include "toolkit/common/CUTKCompatibleDC.h"
#include "toolkit/common/CUTKDrawHelpers.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CriticalSectionLock.h"

#include <algorithm>

namespace {

// All four bytes are set, so no colour made by RGB, whose top byte is 0, can equal it.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// The colour as a DIB pixel (blue in the low byte), alpha byte 0.
uint32_t PixelOf(COLORREF color)
{
    // COLORREF has red in the low byte and a DIB pixel has blue there, so the two ends swap:
    // RGB(255, 0, 128) becomes 0x00FF0080.
    return (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

}  // namespace

// The observer hears of the request before any check, so it is told even when DrawCore then finds
// nothing to draw.
void CUTKOffice2007Image::DrawImage(CDC* dc, const CRect& dest, const CRect& src)
{
    NotifyDrawn(src, CRect());
    DrawCore(dc, dest, src, CRect());
}

void CUTKOffice2007Image::DrawImagePart(CDC* dc, const CRect& dest, const CRect& src,
                                        const CRect& margins)
{
    NotifyDrawn(src, margins);
    DrawCore(dc, dest, src, margins);
}

void CUTKOffice2007Image::DrawImageTransparent(CDC* dc, const CRect& dest, const CRect& src,
                                               const CRect& margins, COLORREF transparent)
{
    NotifyDrawn(src, margins);
    DrawKeyed(dc, dest, src, margins, transparent);
}

void CUTKOffice2007Image::DrawImageFlags(CDC* dc, const CRect& dest, const CRect& src,
                                         const CRect& margins, COLORREF transparent, DWORD flags)
{
    NotifyDrawn(src, margins);
    // Without the flag the key is handled by a colour-key blit. With it, an alpha image is drawn
    // as it is, since its own alpha already decides what shows, and only an opaque image needs the
    // alpha layer.
    if ((flags & kDrawAlphaKey) == 0) {
        DrawKeyed(dc, dest, src, margins, transparent);
    } else if (m_bAlpha) {
        DrawCore(dc, dest, src, margins);
    } else {
        DrawAlphaKeyed(dc, dest, src, margins, transparent);
    }
}

// Draws into a temporary layer of the destination's size and then copies all but the key colour.
// The detour is needed because DrawCore copies opaque pixels without regard to a key.
void CUTKOffice2007Image::DrawKeyed(CDC* dc, const CRect& dest, const CRect& src,
                                    const CRect& margins, COLORREF transparent)
{
    if (!CanDraw(src, margins)) {
        return;
    }
    if (transparent == kNoColor || m_bAlpha) {
        DrawCore(dc, dest, src, margins);
        return;
    }
    if (dc == nullptr || dest.IsRectEmpty()) {
        return;
    }
    const CRect layerRect(0, 0, dest.Width(), dest.Height());
    HBITMAP layer = ::CreateCompatibleBitmap(dc->GetSafeHdc(), layerRect.right, layerRect.bottom);
    if (layer == nullptr) {
        return;
    }
    {
        CUTKCompatibleDC layerDC(dc, layer);
        // The layer starts out wholly in the key colour, so whatever DrawCore leaves uncovered
        // stays transparent instead of showing undefined pixels.
        layerDC.FillSolidRect(layerRect, transparent);
        DrawCore(&layerDC, layerRect, src, margins);
        CUTKImageManager::TransparentBlt(dc->GetSafeHdc(), dest, layerDC.GetSafeHdc(), layerRect,
                                         transparent);
    }
    ::DeleteObject(layer);
}

void CUTKOffice2007Image::DrawAlphaKeyed(CDC* dc, const CRect& dest, const CRect& src,
                                         const CRect& margins, COLORREF transparent)
{
    if (!CanDraw(src, margins) || dc == nullptr || dest.IsRectEmpty()) {
        return;
    }
    const CRect layerRect(0, 0, dest.Width(), dest.Height());
    void* bits = nullptr;
    // A DIB section is used here because the alpha bytes are edited directly through bits once GDI
    // has drawn.
    HBITMAP layer = Create32BitDIBSection(dc->GetSafeHdc(), layerRect.right, layerRect.bottom,
                                          &bits);
    if (layer == nullptr) {
        return;
    }
    {
        CUTKCompatibleDC layerDC(dc, layer);
        if (transparent != kNoColor) {
            layerDC.FillSolidRect(layerRect, transparent);
        }
        DrawCore(&layerDC, layerRect, src, margins);
        ::GdiFlush();
        // With no key this value is meaningless, which is why the loop tests for kNoColor before
        // comparing.
        const uint32_t key = PixelOf(transparent);
        // The flush above must come first: GDI may batch its calls, and the loop would otherwise
        // read pixels not yet drawn.
        auto* pixel = static_cast<uint32_t*>(bits);
        const size_t count =
            static_cast<size_t>(layerRect.right) * static_cast<size_t>(layerRect.bottom);
        for (size_t i = 0; i < count; ++i) {
            // GDI leaves the alpha byte as it likes: the key is compared on colour alone.
            if (transparent != kNoColor && (pixel[i] & 0x00FFFFFF) == key) {
                // The colour is cleared along with the alpha, because the blend takes
                // premultiplied pixels and would add any colour left here to the destination.
                pixel[i] = 0;
            } else {
                pixel[i] |= 0xFF000000;
            }
        }
        CUTKImageManager::AlphaBlend(dc->GetSafeHdc(), dest, layerDC.GetSafeHdc(), layerRect);
    }
    ::DeleteObject(layer);
}

// Copies the needed rows into the shared staging bitmap, then draws them as one piece or nine. src
// and margins are taken by value because both are adjusted on the way.
void CUTKOffice2007Image::DrawCore(CDC* dc, const CRect& dest, CRect src, CRect margins)
{
    if (!CanDraw(src, margins) || dc == nullptr || m_pImages == nullptr) {
        return;
    }
    // Held to the end of the draw: the staging bitmap and its context are shared by every image of
    // the set, and MirrorBits changes the pixels in place.
    CriticalSectionLock lock(&m_pImages->m_lock);

    // An axis that is not stretched needs no fixed borders. Zeroing its margins makes the outer
    // pieces empty, and with both axes at equal size the whole image goes out in one piece.
    if (dest.Width() == src.Width()) {
        margins.left = 0;
        margins.right = 0;
    }
    if (dest.Height() == src.Height()) {
        margins.top = 0;
        margins.bottom = 0;
    }
    int dl = margins.left;
    int dt = margins.top;
    int dr = margins.right;
    int db = margins.bottom;

    // COLORONCOLOR drops or repeats pixels without mixing them, so a stretched key colour stays
    // exact and can still be matched afterwards.
    dc->SetStretchBltMode(COLORONCOLOR);
    if (dest.left >= dest.right || dest.top >= dest.bottom) {
        return;
    }
    const BOOL rtl = CUTKDrawHelpers::IsContextRTL(dc);
    // The pixels stay mirrored between draws, so the reversal is paid for only when the direction
    // of the context changes.
    if (m_bAlpha && m_bMirrorInRTL && m_bMirrored != rtl) {
        MirrorBits();
    }
    constexpr int kStaging = CUTKOffice2007Images::kStagingSize;
    // The loader accepts larger images, but one wider or higher than the staging bitmap is not
    // drawn at all.
    if (m_nWidth > kStaging || m_nHeight > kStaging || m_pImages->m_pStagingBits == nullptr ||
        m_pImages->m_dc.GetSafeHdc() == nullptr) {
        return;
    }
    // Only rows of the image are copied; a source reaching outside it is cut to it.
    src.IntersectRect(src, CRect(0, 0, m_nWidth, m_nHeight));
    if (src.IsRectEmpty() || src.Height() < margins.top + margins.bottom) {
        return;
    }

    // The source's rows go to the top of the staging bitmap, columns where they are.
    ::GdiFlush();
    uint32_t* staging = m_pImages->m_pStagingBits;
    for (int y = src.top; y < src.bottom; ++y) {
        // Both buffers are bottom-up. For an image 30 rows high and a source starting at row 10,
        // the first pass reads stored row 19 and writes stored row 511, which GDI sees as the top
        // row of the staging bitmap.
        const uint32_t* from = m_pixels.data() + static_cast<size_t>(m_nHeight - 1 - y) * m_nWidth;
        uint32_t* to = staging + static_cast<size_t>(kStaging - 1 - (y - src.top)) * kStaging;
        std::copy_n(from, m_nWidth, to);
    }
    src.OffsetRect(0, -src.top);

    const int destWidth = dest.Width();
    const int destHeight = dest.Height();
    const int vertical = margins.top + margins.bottom;
    // There is no middle band when the destination is too low for both borders or the source
    // consists only of borders. The height is then shared out in the ratio of the margins: 20 rows
    // with margins 3 and 3 give 10 and 10.
    if (vertical > 0 && (destHeight <= vertical || src.Height() == vertical)) {
        dt = ::MulDiv(destHeight, margins.top, vertical);
        db = destHeight - dt;
        // The bottom band keeps the parity of its margin. With 5 rows and margins 3 and 3, dt
        // rounds to 3 and db is 2, which becomes 3, so row 2 is drawn twice. The middle band then
        // has a negative height and DrawPart skips it.
        if (db > 0 && db % 2 != margins.bottom % 2) {
            ++db;  // the bottom band then overlaps the top one by a row
        }
    }
    const int horizontal = margins.left + margins.right;
    if (horizontal > 0 && (destWidth <= horizontal || src.Width() == horizontal)) {
        // The columns truncate and take no parity step: 5 columns with margins 3 and 3 give 2 on
        // the left and 3 on the right.
        dl = destWidth * margins.left / horizontal;
        dr = destWidth - dl;
    }

    CUTKOffice2007Images::CBitmapDC& stagingDC = m_pImages->m_dc;
    stagingDC.SetBitmap(m_pImages->m_hStagingBitmap);
    HDC stagingHdc = stagingDC.GetSafeHdc();
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0) {
        DrawPart(dc, stagingHdc, dest, src);
    } else {
        // Four edges bound three source bands per axis; the outer ones keep the original margins,
        // while dl, dt, dr and db may have shrunk or grown to fit the destination.
        const int sx[4] = {src.left, src.left + margins.left, src.right - margins.right,
                           src.right};
        const int sy[4] = {src.top, src.top + margins.top, src.bottom - margins.bottom,
                           src.bottom};
        const int dy[4] = {dest.top, dest.top + dt, dest.bottom - db, dest.bottom};
        int dx[3][2] = {{dest.left, dest.left + dl},
                        {dest.left + dl, dest.right - dr},
                        {dest.right - dr, dest.right}};
        if (rtl && m_bAlpha) {
            // The columns swap ends: the source's left border goes to the destination's
            // right end, dl wide, and its right border to the left end, dr wide.
            dx[0][0] = dest.right - dl;
            dx[0][1] = dest.right;
            dx[1][0] = dest.left + dr;
            dx[1][1] = dest.right - dl;
            dx[2][0] = dest.left;
            dx[2][1] = dest.left + dr;
        }
        // Rows go top to bottom, so where the bands overlap the bottom one wins.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                DrawPart(dc, stagingHdc,
                         CRect(dx[column][0], dy[row], dx[column][1], dy[row + 1]),
                         CRect(sx[column], sy[row], sx[column + 1], sy[row + 1]));
            }
        }
    }
    // No path returns between the selection and this line, so the staging bitmap is never left
    // selected after a draw.
    stagingDC.SetBitmap(nullptr);
}

// Expects the staging bitmap to be selected and the set's lock held, as DrawCore arranges.
// Negative sizes are skipped like empty ones, because StretchBlt would take them as a request to
// mirror.
void CUTKOffice2007Image::DrawPart(CDC* dc, HDC staging, const CRect& dest,
                                   const CRect& src) const
{
    if (dest.Width() <= 0 || dest.Height() <= 0 || src.Width() <= 0 || src.Height() <= 0) {
        return;
    }
    HDC target = dc->GetSafeHdc();
    if (m_bAlpha) {
        CUTKImageManager::AlphaBlend(target, dest, staging, src);
    } else if (dest.Width() == src.Width() && dest.Height() == src.Height()) {
        ::BitBlt(target, dest.left, dest.top, dest.Width(), dest.Height(), staging, src.left,
                 src.top, SRCCOPY);
    } else {
        ::StretchBlt(target, dest.left, dest.top, dest.Width(), dest.Height(), staging, src.left,
                     src.top, src.Width(), src.Height(), SRCCOPY);
    }
}
