// Helpers of the player's bars: the two images of the mute command and the split of a 32-bit
// image strip into its left and right halves.
#pragma once

#include <windows.h>

class CUTKImageManager;

// The mute command's resource: 32 x 16, normal picture left, checked (muted) picture right.
constexpr UINT IDR_MUTE_IMAGES = 144;
constexpr UINT ID_MUTE_COMMAND = 32861;

// Gives the mute command its normal (state 0) and checked (state 3) image from PNG 144. A
// missing resource or a failed split leaves the image manager unchanged.
void SetMuteButtonImages(CUTKImageManager* imageManager);

// Splits a bitmap into two 32-bit DIB sections of half its width (rounded down), rows in the
// source's order. FALSE for a null output array, a null or unreadable bitmap, a bitmap with no
// area or narrower than 2 pixels, and when memory or a DIB section cannot be had; then no bitmap
// is left behind. The caller deletes both halves.
BOOL SplitBitmapInTwo(HBITMAP bitmap, HBITMAP* halves);
