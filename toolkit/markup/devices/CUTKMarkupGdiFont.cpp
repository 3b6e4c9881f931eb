// A markup font's GDI font, and the description read from and turned into a logical font.
#include "toolkit/markup/devices/CUTKMarkupGdiFont.h"

// Ties a GDI font handle to a markup font's lifetime and converts between the core's description
// and LOGFONTW field by field. These asserts keep the face arrays equally long and their
// characters equally wide, which both face loops rely on.
static_assert(MarkupFontDescription::kFaceLength == LF_FACESIZE);
static_assert(sizeof(char16_t) == sizeof(WCHAR));

// The base is given the description as asked while the handle is made from the other logical font,
// so the two may differ.
CUTKMarkupGdiFont::CUTKMarkupGdiFont(Cache* cache, const MarkupFontDescription& described,
                                     const LOGFONTW& made, std::shared_ptr<DrawnShifts> shifts)
    : CUTKMarkupFont(cache, described, std::move(shifts)), m_hFont(::CreateFontIndirectW(&made))
{
}

CUTKMarkupGdiFont::~CUTKMarkupGdiFont()
{
    // CreateFontIndirectW gives null on failure, so there may be nothing to delete.
    if (m_hFont != nullptr) {
        ::DeleteObject(m_hFont);
    }
}

LOGFONTW CUTKMarkupGdiFont::ToLogFont(const MarkupFontDescription& font) noexcept
{
    LOGFONTW result{};
    result.lfHeight = font.height;
    result.lfWidth = font.width;
    result.lfEscapement = font.escapement;
    result.lfOrientation = font.orientation;
    result.lfWeight = font.weight;
    result.lfItalic = font.italic;
    result.lfUnderline = font.underline;
    result.lfStrikeOut = font.strikeOut;
    result.lfCharSet = font.charSet;
    result.lfOutPrecision = font.outPrecision;
    result.lfClipPrecision = font.clipPrecision;
    result.lfQuality = font.quality;
    result.lfPitchAndFamily = font.pitchAndFamily;
    // The whole array is copied, including what follows the terminator, and no terminator is
    // added: the face must already carry one.
    for (int i = 0; i < LF_FACESIZE; ++i) {
        result.lfFaceName[i] = static_cast<WCHAR>(font.face[i]);
    }
    return result;
}

MarkupFontDescription CUTKMarkupGdiFont::FromLogFont(const LOGFONTW& font) noexcept
{
    MarkupFontDescription result;
    result.height = font.lfHeight;
    result.width = font.lfWidth;
    result.escapement = font.lfEscapement;
    result.orientation = font.lfOrientation;
    result.weight = font.lfWeight;
    result.italic = font.lfItalic;
    result.underline = font.lfUnderline;
    result.strikeOut = font.lfStrikeOut;
    result.charSet = font.lfCharSet;
    result.outPrecision = font.lfOutPrecision;
    result.clipPrecision = font.lfClipPrecision;
    result.quality = font.lfQuality;
    result.pitchAndFamily = font.lfPitchAndFamily;
    for (int i = 0; i < LF_FACESIZE; ++i) {
        result.face[i] = static_cast<char16_t>(font.lfFaceName[i]);
    }
    return result;
}
