// The docking stickers without their windows: the two sprite tables that cut the sticker
// buttons out of their bitmaps, what a sticker of a kind draws and in which order, its shape
// as one-pixel-high runs of non-black pixels, and which part lies under a point. Drawing goes
// to memory bitmaps only, so all of it is tested headless with synthetic bitmaps.
#pragma once

#include "platform/framework/CPoint.h"
#include "platform/framework/CSize.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace StickerRegion {

// Sticker kind bits: the parts it has, and whether it is the cross over a container.
enum : UINT {
    kPartLeft = 1,
    kPartRight = 2,
    kPartTop = 4,
    kPartBottom = 8,
    kPartCentre = 16,
    kCross = 32,
    kAllParts = kPartLeft | kPartRight | kPartTop | kPartBottom | kPartCentre
};

// Bitmap resources of the images.
enum : UINT {
    kBitmapCrossBack = 9451,    // style 0's cross background
    kBitmapParts = 9452,        // style 0's buttons
    kBitmapPartsOlive = 9453,   // ... in the olive colour scheme
    kBitmapPartsSilver = 9454,  // ... in the silver colour scheme
    kBitmapStyle1 = 9455        // everything of style 1
};

// A sprite: drawn at (x, y) of the sticker (or at 0, 0 when not positioned), cut from source.
struct Sprite {
    int x;
    int y;
    RECT source;
};

// One image to draw: a sprite of a bitmap at a point of the sticker.
struct Piece {
    UINT bitmap;
    RECT source;
    CPoint at;
    UINT part;  // the part it stands for (0 for a background)
};

// The sprite tables: style 0 has 11 sprites, style 1 has 19. Null outside them.
const Sprite* GetSprite(int style, int index);
int GetSpriteCount(int style);

// A sticker's size by kind and style; empty for a kind that makes no sticker (0, 32 alone).
CSize GetStickerSize(UINT kind, int style);
bool IsSticker(UINT kind);

// Style 0's button bitmap for a colour scheme (2 olive, 3 silver, else the default).
UINT GetPartsBitmap(int style, int colourScheme);

// What a sticker draws, in order: its background (a cross), the parts top, left, bottom,
// right, then the centre; highlighted is the part drawn lit (0 for none).
std::vector<Piece> GetDrawList(UINT kind, UINT highlighted, int style, int colourScheme);

// What the hit test draws, part by part in the order top, left, bottom, right, centre.
std::vector<Piece> GetHitTestList(UINT kind, int style);

// The runs of non-black pixels of a top-down 32-bit image (0x00RRGGBB, the top byte ignored),
// each a one-pixel-high rectangle, row by row.
std::vector<RECT> GetNonBlackRuns(const DWORD* pixels, int width, int height);

// Gives the bitmap of a resource id, or null when it is missing. The bitmap stays the
// caller's.
using BitmapSource = std::function<HBITMAP(UINT id)>;

// Draws the pieces on dc with green (0, 255, 0) transparent. A piece whose bitmap is missing,
// or whose source lies outside its bitmap, draws nothing.
void DrawPieces(HDC dc, const std::vector<Piece>& pieces, const BitmapSource& source);

// The sticker's window shape: its unlit drawing on black, the non-black pixels. Null when the
// kind makes no sticker; a sticker without images gets an empty region.
HRGN CreateStickerRegion(UINT kind, int style, int colourScheme, const BitmapSource& source);

// The part under point (sticker client coordinates), 0 for none.
UINT HitTest(UINT kind, int style, CPoint point, const BitmapSource& source);

}  // namespace StickerRegion
