// The docking stickers without their windows (see the header).
#include "toolkit/dockingpane/StickerRegion.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/text/UTKTopDownDib.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <memory>

namespace StickerRegion {

namespace {

constexpr COLORREF kTransparent = RGB(0, 255, 0);

const Sprite kStyle0[] = {
    {25, 0, {0, 0, 43, 30}},     {0, 25, {30, 33, 60, 76}},   {25, 63, {43, 0, 86, 30}},
    {63, 25, {0, 33, 30, 76}},   {25, 0, {0, 76, 43, 106}},   {0, 25, {90, 33, 120, 76}},
    {25, 63, {43, 76, 86, 106}}, {63, 25, {60, 33, 90, 76}},  {30, 30, {86, 0, 119, 33}},
    {30, 30, {86, 76, 119, 109}}, {25, 25, {0, 0, 43, 43}},
};

const Sprite kStyle1[] = {
    {30, 0, {61, 29, 90, 59}},   {0, 30, {90, 30, 120, 59}},  {30, 59, {91, 0, 120, 30}},
    {60, 30, {62, 0, 92, 29}},   {30, 0, {61, 90, 90, 120}},  {0, 30, {90, 91, 120, 120}},
    {30, 59, {91, 61, 120, 91}}, {60, 30, {62, 61, 92, 90}},  {30, 30, {120, 82, 148, 111}},
    {24, 24, {120, 41, 161, 82}}, {24, 24, {120, 0, 161, 41}}, {0, 0, {0, 29, 29, 61}},
    {0, 0, {29, 32, 61, 61}},    {0, 0, {32, 0, 61, 32}},     {0, 0, {0, 0, 32, 29}},
    {0, 0, {0, 90, 29, 122}},    {0, 0, {29, 93, 61, 122}},   {0, 0, {32, 61, 61, 93}},
    {0, 0, {0, 61, 32, 90}},
};

// The four edge parts in the order the tables and the drawing use.
const UINT kEdgeOrder[] = {kPartTop, kPartLeft, kPartBottom, kPartRight};

Piece MakePiece(UINT bitmap, int style, int index, bool positioned, UINT part)
{
    const Sprite* sprite = GetSprite(style, index);
    Piece piece{bitmap, sprite->source, CPoint(0, 0), part};
    if (positioned) {
        piece.at = CPoint(sprite->x, sprite->y);
    }
    return piece;
}

// A top-down 32-bit DIB section selected into its own memory DC, filled black.
class BlackCanvas {
public:
    BlackCanvas(int width, int height) : m_width(width), m_height(height)
    {
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = UTKCreateTopDownDib(nullptr, width, height, &bits);
        m_bits = static_cast<DWORD*>(bits);
        if (m_dc != nullptr && m_bitmap != nullptr) {
            m_old = ::SelectObject(m_dc, m_bitmap);
        }
    }
    BlackCanvas(const BlackCanvas&) = delete;
    BlackCanvas& operator=(const BlackCanvas&) = delete;
    ~BlackCanvas()
    {
        if (m_old != nullptr) {
            ::SelectObject(m_dc, m_old);
        }
        if (m_bitmap != nullptr) {
            ::DeleteObject(m_bitmap);
        }
        if (m_dc != nullptr) {
            ::DeleteDC(m_dc);
        }
    }
    bool IsValid() const { return m_old != nullptr && m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    const DWORD* Bits()
    {
        ::GdiFlush();
        return m_bits;
    }
    DWORD Pixel(CPoint point)
    {
        return Bits()[point.y * m_width + point.x] & 0x00FFFFFF;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// Draws one sprite through a masked 24-bit image list, green transparent.
void DrawPiece(HDC dc, HDC sourceDc, const BITMAP& size, const Piece& piece)
{
    const RECT& src = piece.source;
    const int width = src.right - src.left;
    const int height = src.bottom - src.top;
    if (width <= 0 || height <= 0 || src.left < 0 || src.top < 0 || src.right > size.bmWidth ||
        src.bottom > size.bmHeight) {
        return;
    }
    HIMAGELIST list = ::ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (list == nullptr) {
        return;
    }
    HDC cutDc = ::CreateCompatibleDC(dc);
    HBITMAP cut = ::CreateCompatibleBitmap(dc, width, height);
    if (cutDc != nullptr && cut != nullptr) {
        {
            CSelectGuard select(cutDc, cut);
            ::BitBlt(cutDc, 0, 0, width, height, sourceDc, src.left, src.top, SRCCOPY);
        }
        if (::ImageList_AddMasked(list, cut, kTransparent) >= 0) {
            ::ImageList_Draw(list, 0, dc, piece.at.x, piece.at.y, ILD_TRANSPARENT);
        }
    }
    if (cut != nullptr) {
        ::DeleteObject(cut);
    }
    if (cutDc != nullptr) {
        ::DeleteDC(cutDc);
    }
    ::ImageList_Destroy(list);
}

}  // namespace

const Sprite* GetSprite(int style, int index)
{
    if (index < 0 || index >= GetSpriteCount(style)) {
        return nullptr;
    }
    return style == 0 ? &kStyle0[index] : &kStyle1[index];
}

int GetSpriteCount(int style)
{
    return style == 0 ? static_cast<int>(std::size(kStyle0)) : static_cast<int>(std::size(kStyle1));
}

bool IsSticker(UINT kind)
{
    return (kind & kAllParts) != 0;
}

CSize GetStickerSize(UINT kind, int style)
{
    if (!IsSticker(kind)) {
        return CSize(0, 0);
    }
    if (kind & kCross) {
        return style == 0 ? CSize(93, 93) : CSize(89, 89);
    }
    if (kind & (kPartLeft | kPartRight)) {
        return style == 0 ? CSize(30, 43) : CSize(32, 29);
    }
    if (kind & (kPartTop | kPartBottom)) {
        return style == 0 ? CSize(43, 30) : CSize(29, 32);
    }
    // A centre alone is only ever part of a cross; give it the cross's size.
    return style == 0 ? CSize(93, 93) : CSize(89, 89);
}

UINT GetPartsBitmap(int style, int colourScheme)
{
    if (style != 0) {
        return kBitmapStyle1;
    }
    return colourScheme == 2 ? kBitmapPartsOlive
                             : colourScheme == 3 ? kBitmapPartsSilver : kBitmapParts;
}

std::vector<Piece> GetDrawList(UINT kind, UINT highlighted, int style, int colourScheme)
{
    std::vector<Piece> pieces;
    if (!IsSticker(kind)) {
        return pieces;
    }
    const bool cross = (kind & kCross) != 0;
    const UINT parts = GetPartsBitmap(style, colourScheme);
    if (style == 0) {
        if (cross) {
            pieces.push_back(MakePiece(kBitmapCrossBack, 0, 10, true, 0));
        }
        for (int i = 0; i < 4; ++i) {
            if (kind & kEdgeOrder[i]) {
                const int index = (highlighted == kEdgeOrder[i] ? 4 : 0) + i;
                pieces.push_back(MakePiece(parts, 0, index, cross, kEdgeOrder[i]));
            }
        }
        if (kind & kPartCentre) {
            pieces.push_back(
                MakePiece(parts, 0, highlighted == kPartCentre ? 9 : 8, true, kPartCentre));
        }
        return pieces;
    }
    if (cross) {
        pieces.push_back(MakePiece(parts, 1, highlighted == kPartCentre ? 9 : 10, true, 0));
    }
    for (int i = 0; i < 4; ++i) {
        if (kind & kEdgeOrder[i]) {
            const bool lit = highlighted == kEdgeOrder[i];
            const int index = cross ? (lit ? 4 : 0) + i : (lit ? 15 : 11) + i;
            pieces.push_back(MakePiece(parts, 1, index, cross, kEdgeOrder[i]));
        }
    }
    if (kind & kPartCentre) {
        pieces.push_back(MakePiece(parts, 1, 8, true, kPartCentre));
    }
    return pieces;
}

std::vector<Piece> GetHitTestList(UINT kind, int style)
{
    std::vector<Piece> pieces;
    if (!IsSticker(kind)) {
        return pieces;
    }
    const bool cross = (kind & kCross) != 0;
    const UINT parts = style == 0 ? kBitmapParts : kBitmapStyle1;
    for (int i = 0; i < 4; ++i) {
        if (kind & kEdgeOrder[i]) {
            pieces.push_back(MakePiece(parts, style, i, cross, kEdgeOrder[i]));
        }
    }
    if (kind & kPartCentre) {
        // The centre answers wherever the cross's background lies under the point.
        pieces.push_back(MakePiece(style == 0 ? kBitmapCrossBack : kBitmapStyle1, style, 10, true,
                                   kPartCentre));
    }
    return pieces;
}

std::vector<RECT> GetNonBlackRuns(const DWORD* pixels, int width, int height)
{
    std::vector<RECT> runs;
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return runs;
    }
    for (int y = 0; y < height; ++y) {
        const DWORD* row = pixels + static_cast<size_t>(y) * width;
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0x00FFFFFF) == 0) {
                ++x;
            }
            const int start = x;
            while (x < width && (row[x] & 0x00FFFFFF) != 0) {
                ++x;
            }
            if (x > start) {
                runs.push_back(RECT{start, y, x, y + 1});
            }
        }
    }
    return runs;
}

void DrawPieces(HDC dc, const std::vector<Piece>& pieces, const BitmapSource& source)
{
    if (dc == nullptr || !source) {
        return;
    }
    HDC sourceDc = ::CreateCompatibleDC(dc);
    if (sourceDc == nullptr) {
        return;
    }
    for (const Piece& piece : pieces) {
        HBITMAP bitmap = source(piece.bitmap);
        BITMAP size = {};
        if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(size), &size) == 0) {
            continue;
        }
        CSelectGuard select(sourceDc, bitmap);
        DrawPiece(dc, sourceDc, size, piece);
    }
    ::DeleteDC(sourceDc);
}

HRGN CreateStickerRegion(UINT kind, int style, int colourScheme, const BitmapSource& source)
{
    const CSize size = GetStickerSize(kind, style);
    if (size.cx <= 0 || size.cy <= 0) {
        return nullptr;
    }
    BlackCanvas canvas(size.cx, size.cy);
    if (!canvas.IsValid()) {
        return nullptr;
    }
    DrawPieces(canvas.Dc(), GetDrawList(kind, 0, style, colourScheme), source);
    const std::vector<RECT> runs = GetNonBlackRuns(canvas.Bits(), size.cx, size.cy);
    // The region data: a header, then the rectangles.
    const size_t bytes = sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT);
    std::unique_ptr<BYTE[]> buffer(new BYTE[bytes]());
    auto* data = reinterpret_cast<RGNDATA*>(buffer.get());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(runs.size());
    data->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    data->rdh.rcBound = RECT{0, 0, size.cx, size.cy};
    if (!runs.empty()) {
        memcpy(data->Buffer, runs.data(), runs.size() * sizeof(RECT));
    }
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(bytes), data);
}

UINT HitTest(UINT kind, int style, CPoint point, const BitmapSource& source)
{
    const CSize size = GetStickerSize(kind, style);
    if (point.x < 0 || point.y < 0 || point.x >= size.cx || point.y >= size.cy) {
        return 0;
    }
    BlackCanvas canvas(size.cx, size.cy);
    if (!canvas.IsValid()) {
        return 0;
    }
    for (const Piece& piece : GetHitTestList(kind, style)) {
        DrawPieces(canvas.Dc(), {piece}, source);
        if (canvas.Pixel(point) != 0) {
            return piece.part;
        }
    }
    return 0;
}

}  // namespace StickerRegion
