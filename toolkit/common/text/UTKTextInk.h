// Text a face draws in greys at interface sizes, its ink strengthened. A face smoothed at
// 11 or 12 pixels (the faces linked for Khmer, Thai, Devanagari and Arabic) draws strokes
// thinner than a pixel, whose pixels stop well short of the text's colour: a caption whose
// colour reads at 12 : 1 read at 3 : 1. Drawn in black and white the strokes are whole, but
// a joined script loses its dots and joins. So the text keeps the pixels its smoothing gave
// it, each taken two and a half times as far toward the text's colour: a pixel two fifths
// covered or more takes the colour itself, a fainter one (an edge, a small dot) stays grey and
// still shows, and no pixel is inked that the smoothing left alone.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class UTKTextInk {
public:
    // The tallest font (its em in pixels) whose smoothed text is strengthened: taller ones
    // draw their strokes a pixel wide or more.
    static constexpr int kStrengthenedEm = 16;

    // How far a pixel goes toward the text's colour once strengthened, from how far the
    // smoothing took it (0 none, 255 the colour itself).
    static int Strengthen(int share);

    // The pixels a text was drawn over (before) and the same pixels with the text drawn as the
    // face draws it (drawn, 0x00RRGGBB each, as a 32-bit DIB holds them), made strengthened in
    // place: each channel moves from its pixel before toward the ink as far as Strengthen
    // takes the share the drawing moved it. A pixel the text left alone stays as it is.
    static void StrengthenPixels(const std::uint32_t* before, std::uint32_t* drawn,
                                 std::size_t count, COLORREF ink);

    // Draws by draw (given a DC with the same coordinates, font, colours, background mode and
    // alignment as dc) on a copy of the DC's pixels inside box, strengthens them in the DC's
    // text colour and puts them back. FALSE, with nothing drawn, where the DC's pixels cannot
    // be read back as they stand: a printer or metafile, a mirrored or transformed DC, fewer
    // than 24 bits a pixel.
    static BOOL Draw(HDC dc, const RECT& box, const std::function<void(HDC)>& draw);
};
